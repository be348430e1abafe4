#pragma once

#include "RecordWindow.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

// "Create Form Letter": the letter templates of FormLetter, which the name
// and address report prints once for each chosen address: a sender block, a
// greeting word and how it names the addressee, the body, a closing word and
// a signature.
//
// Departures from the other record windows: an ordinary window whose table
// stays open, on the same row, while it is hidden; an empty table receives
// the letter "First Form Letter" when the window is shown; a new letter
// takes its sender block from the first row of the personal information;
// the update stamp is LastUpdated; and Cut, Copy and Paste of the Edit menu
// act on the letter body whichever control has the focus. The Find button
// opens a find box that looks letters up by the start of their name.
class TFrmLetr1 : public RecordWindow
{
    Q_OBJECT

public:
    explicit TFrmLetr1(QWidget* parent = nullptr);

protected:
    void FormShow() override;
    void ApplyColors() override;
    void OpenRecords(const QString& name) override;
    void TAddBtnClick() override;
    void Cut1Click() override;
    void Copy1Click() override;
    void Paste1Click() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddDefaultLetter();
    // Opens `personal` on PersonalInfo in name order, on its first row.
    static void OpenPersonalInfo(TableCursor& personal);
    void addEditMenu();

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7; // the find box's label
    QLabel* Label8; // the sender block's captions
    QLabel* Label9;
    QLabel* Label10;
    QLabel* Label11;
    QLabel* Label12; // "Greeting:"
    QLabel* Label13; // "Letter Text:"
    QLabel* Label14; // the stamps' captions
    QLabel* Label15;
    QLineEdit* DBEdit1; // FrmLtrName
    QLineEdit* DBEdit2; // FrmLtrDesc
    QLineEdit* DBEdit3; // FrmLtrAName
    QLineEdit* DBEdit4; // FrmLtrAddress
    QLineEdit* DBEdit5; // FrmLtrCity
    QComboBox* CMBSTATE; // FrmLtrState
    QLineEdit* DBEdit7; // FrmLtrZip
    QListWidget* LISTSAL; // FrmLtrSalFmt
    QDateEdit* DateTimePicker1; // bound to nothing
    QComboBox* CMBGREET; // FrmLtrSal
    QCheckBox* CHKGREET; // FrmLtrSemiC
    QPlainTextEdit* DBMemo1; // FrmLtrMemo
    QComboBox* CMBCLOSE; // FrmLtrClose
    QLineEdit* DBEdit8; // FrmLtrSingtre
    QLabel* DBText4; // LastUpdated
    QLabel* DBText5; // DateCreated
    QLineEdit* Edit2; // the find box
};
