#pragma once

#include <QDialog>
#include <QPointer>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class TEMail1;

// "EMail Address Book": a short list of named addresses kept in
// "MailAddr.MLS", from which addresses go into the e-mail window's To field.
class TMailAddr1 : public QDialog
{
    Q_OBJECT

public:
    explicit TMailAddr1(QWidget* parent = nullptr);
    ~TMailAddr1() override;

    // The e-mail window this list fills; by default the one the main window
    // made at start-up.
    void setMailWindow(TEMail1* mail) { mail_ = mail; }

    // The e-mail window's Add button fills the two fields.
    void setNameText(const QString& name);
    void setAddressText(const QString& address);

    bool LoadEMailList();
    bool SaveEMailList();
    bool ChkDuplicates(const QString& text) const;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void FormActivate();
    void FormDeactivate();
    void InitColors();
    void OKBtn1Click();
    void SelectBtnIBCHCButtonEvents_Click();
    void CancelBtnClick();
    void HelpBtnIBCHCButtonEvents_Click();
    void ListBox1Click();
    void ListBox1DblClick();
    void ListBox1KeyDown();
    void Copy1Click();
    void Cut1Click();
    void Paste1Click();

    TEMail1* mailWindow() const;
    QString filePath() const;
    QLineEdit* focusedField() const;

    QLabel* Label1;
    QLineEdit* Text1;
    QLabel* Label2;
    QLineEdit* Text2;
    QListWidget* ListBox1;
    QPushButton* OKBtn1;
    QPushButton* SelectBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;
    QMenu* PopupMenu1;
    QAction* Copy1;
    QAction* Cut1;
    QAction* Paste1;
    QPointer<TEMail1> mail_;
    QPointer<QLineEdit> lastField_;
    QMetaObject::Connection focusWatch_;
    bool sizedOnce_ = false;
};
