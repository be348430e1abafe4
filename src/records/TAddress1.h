#pragma once

#include "RecordWindow.h"

#include <QPointer>

class PictureView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMdiSubWindow;
class QPlainTextEdit;
class QTabBar;
class QToolButton;
class LetterTabs;
class MainWindowServices;

// "Name and Address Maintenance": the names and addresses of one address
// book, the rows of Addresses whose ADBOOKID is the book's name. A child
// window inside the main window, made anew for every opening and destroyed
// when closed; any number may be open at once, each with its own cursor and
// book.
//
// It opens on the address picked in the main window's tree, finds addresses
// by last name from a find box or a row of letter tabs, keeps a picture for
// each address (shown small here and large in TAddrPict1), retitles itself
// as the current row changes (its line in the main window's window list
// follows the caption), saves without checks, and marks new addresses so
// that the main window rebuilds its address tree when the window closes.
class TAddress1 : public RecordWindow
{
    Q_OBJECT

public:
    explicit TAddress1(QWidget* parent = nullptr);

    // The main window's factory: a new window put into the main window's
    // frame as a maximized child window, with its line in the window list.
    static TAddress1* create(MainWindowServices* main);

    // The book this window shows, fixed when it was shown.
    const QString& bookName() const { return BookName; }
    // True from the start of FormShow to the end of the first activation;
    // the window does not retitle itself meanwhile.
    bool opening() const { return Opening; }

protected:
    void FormShow() override;
    void FormClose() override;
    void ApplyColors() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Questions name an address by its last name.
    QString recordName() const override;

    // --- the departures from the record window --------------------------
    void TAddBtnClick() override;
    void TEditBtnClick() override;
    void TDeleteBtnClick() override;
    void TFindBtnClick() override;
    void Edit2KeyDown() override;

    void ADODataSet1NewRecord() override;
    void ADODataSet1BeforePost() override;
    void ADODataSet1AfterInsert() override {}
    void ADODataSet1AfterEdit() override {}
    void ADODataSet1AfterDelete() override {}
    void ADODataSet1MoveComplete() override {} // DBEditIDChange takes its place

private:
    void buildToolbar();
    void buildPanel();
    void buildTabs();
    void connectHandlers();

    void FormActivate();
    void setBookFilter(const QString& book);
    void OpenRecords(const QString& book, const QString& lastName, const QString& firstName);
    void LocateAddress(const QString& book, const QString& lastName, const QString& firstName);
    void LoadAddressTypes();
    void UpdateCaption();
    void locateLastName(const QString& prefix);

    void TPictureBtnClick();
    void TabSet1Change(int index);
    void DBEdit2Change();
    void DBEditIDChange();
    void ImageEnView1DblClick();
    void showPicture(const QString& path);

    QString BookName;
    bool Opening = false;
    bool shownOnce_ = false;
    bool captionPending_ = false;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr; // the find box's label
    QLabel* Label13 = nullptr; // "BirthDate:"
    QLabel* Label14 = nullptr;
    QLabel* Label15 = nullptr; // "Type:"
    QLabel* Label16 = nullptr; // "Salutation:"
    QLineEdit* DBEdit1 = nullptr;  // ADBOOKID
    QLineEdit* DBEdit2 = nullptr;  // LASTNAME
    QLineEdit* DBEdit3 = nullptr;  // FIRSTNAME
    QLineEdit* DBEdit4 = nullptr;  // MIDDLENAME
    QLineEdit* DBEdit5 = nullptr;  // ADDRESS1
    QLineEdit* DBEdit6 = nullptr;  // ADDRESS2
    QLineEdit* DBEdit7 = nullptr;  // CITY
    QLineEdit* DBEdit8 = nullptr;  // HOMEPHONE
    QLineEdit* DBEdit9 = nullptr;  // FAXNO
    QLineEdit* DBEdit10 = nullptr; // ADEMAIL1
    QLineEdit* DBEdit11 = nullptr; // ZIP
    QLineEdit* DBEdit12 = nullptr; // ZIPEXT
    QLineEdit* DBEdit13 = nullptr; // BUSIPHONE
    QLineEdit* DBEdit14 = nullptr; // BUSPHNEEXT
    QLineEdit* DBEdit15 = nullptr; // CARPHONE
    QLineEdit* DBEdit16 = nullptr; // ADEMAIL2
    QLineEdit* DBEdit17 = nullptr; // BIRTHDATE
    QLineEdit* DBEditID = nullptr; // ID, hidden
    QComboBox* DBComboBox1 = nullptr; // STATE
    QComboBox* DBComboBox2 = nullptr; // ADTYPE
    QListWidget* DBListBox1 = nullptr; // SALUTATION
    QCheckBox* CHKBRTHD = nullptr;
    QCheckBox* CHKBRTHG = nullptr;
    QCheckBox* CHKXMASC = nullptr;
    QCheckBox* CHKXMASG = nullptr;
    QPlainTextEdit* DBMemo1 = nullptr; // COMMENTS
    PictureView* ImageEnView1 = nullptr;
    QLabel* DBText4 = nullptr; // DateUpdated
    QLabel* DBText5 = nullptr; // DateCreated
    QLineEdit* Edit2 = nullptr; // the find box
    QToolButton* TPictureBtn = nullptr;
    QWidget* TabPanel = nullptr;
    LetterTabs* TabSet1 = nullptr;
};
