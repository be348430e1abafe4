#pragma once

#include "MailAccount.h"
#include "MailKeyring.h"
#include "MailService.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <functional>

class MailClient;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QTextEdit;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TMailAddr1;

// "Send and Receive EMail with Pictures": receives the mailbox into a tree,
// shows the chosen message, writes messages to one or more recipients (one
// message each), answers, forwards and deletes; sends attachments zipped or
// one by one and keeps a log of what went to whom.
//
// The mail service runs on a worker thread (MailClient): the window never
// waits for a server, shows a progress line and a busy cursor meanwhile, and
// can cancel.
class TEMail1 : public QMainWindow
{
    Q_OBJECT

public:
    explicit TEMail1(QWidget* parent = nullptr);
    ~TEMail1() override;

    // The quick address window this window shows and fills; by default the
    // one the main window made at start-up.
    void setAddressWindow(TMailAddr1* window);

    // --- what the quick address window uses ----------------------------------
    QString toText() const;
    void setToText(const QString& text);
    QStringList toList() const;
    void addToList(const QString& address);
    // The number of the recipient in the To text that equals `text` ignoring
    // case (0 for an empty text), -1 when none does; "9999" gives the number
    // of recipients. Fills Recipients.
    int FindRecipient(const QString& text);
    void setClipboardCommandsEnabled(bool enabled);

    // The To text cut into recipients by the last FindRecipient.
    const QStringList& recipients() const { return Recipients; }
    // True while mail moves (tests wait for it).
    bool isBusy() const;

signals:
    // A receive, send, reply, forward or delete has finished (also when it
    // failed); tests wait for it.
    void mailWorkFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // --- layout and colours (TEMail1.cpp) -----------------------------------
    void buildToolbar();
    void buildPanel();
    void buildStatusLine();
    void fitToContent();
    void ApplyColors();

    // --- the window's handlers (TEMail1.cpp) --------------------------------
    void FormCreate();
    void FormShow();
    void FormClose();
    void SRModeBtnClick();
    void RecvBtnClick();
    void PreparetoSend();
    void CMBTOADRKeyPress();
    bool ChkListEMailAddr(const QString& text) const;
    void AllToBtnClick();
    void AddrBtnClick();
    void AddrAddBtnClick();
    void GoBtnClick();
    void HelpBtnClick();
    void OpnMsgBtnClick();
    void Copy1Click();
    void Cut1Click();
    void Paste1Click();
    QWidget* focusedTextField() const;

    // --- mail (TEMail1Mail.cpp) ---------------------------------------------
    MailClient& client();
    bool NewSession(std::function<void()> work);
    bool askPasswordAndSignOn(const QString& problem);
    void keyringAnswered(const MailKeyring::Answer& answer);
    bool askPassword(const QString& problem);
    void startSignOn(const QString& password);
    void passwordTaken();
    void passwordRefused();
    void signOnFinished(const MailResult& result);
    void abandonWork();
    void ReceiveMail();
    void receiveFetched(bool unreadOnly, const MailResult& result);
    void ShowSelectedMessage();
    void TreeView1Change();
    void GetMessage(int index);
    void SendBtnClick();
    void ReplyBtnClick();
    void ForwardBtnClick();
    void sendOne(const OutgoingMessage& message);
    void messageSent(const OutgoingMessage& message, const MailResult& result);
    void finishSending();
    void TreeView1KeyDown();
    void messageDeleted(const QString& id, const MailResult& result);
    void attachmentSaved(int n, int attachment, const QString& path, const MailResult& result);
    void busyChanged(bool busy);
    void reportFailure(const QString& what, const MailResult& result);
    void showStatus(const QString& text);
    int messageIndexOf(const QString& id) const;

    // --- attachments and the log (TEMail1Attachments.cpp) --------------------
    void OpenAttBtnClick();
    void ListBox1KeyDown();
    void ListBox2KeyDown();
    void ListBox1DblClick();
    void EMLogBtnClick();
    void Text5DblClick();
    bool MakeZipFile(QString* name);
    bool attachFiles(OutgoingMessage* message);
    void SetUpLog(const QStringList& sentTo);
    void GetEMailLog();
    void BuildEMailLog();
    void receiveAttachments(const MailMessage& message, int index);
    void firstAttachmentSaved(const QString& path);
    QStringList attachmentLines() const;
    QString logPath() const;

    // Controls.
    QToolButton* RecvBtn;
    QToolButton* SendBtn;
    QToolButton* SRModeBtn;
    QToolButton* ForwardBtn;
    QToolButton* ReplyBtn;
    QToolButton* AllToBtn;
    QToolButton* AddrBtn;
    QToolButton* AddrAddBtn;
    QToolButton* GoBtn;
    QToolButton* HelpBtn;
    QWidget* Frame1;
    QTreeWidget* TreeView1;
    QLabel* Label7;
    QLabel* Label1;
    QComboBox* CMBTOADR;
    QLabel* Label2;
    QLineEdit* Text2;
    QLabel* Label3;
    QLineEdit* Text3;
    QLabel* Label4;
    QTextEdit* Text4;
    QToolButton* OpnMsgBtn;
    QLabel* Label5;
    QListWidget* ListBox1;
    QListWidget* ListBox2;
    QToolButton* OpenAttBtn;
    QToolButton* EMLogBtn;
    QCheckBox* CHKOMITZIP;
    QLabel* Label6;
    QLineEdit* Text5;
    QMenu* PopupMenu1;
    QAction* Copy1;
    QAction* Cut1;
    QAction* Paste1;
    QToolBar* toolBar_;
    QLabel* statusText_;
    bool sizedOnce_ = false;
    QProgressBar* progress_;
    QToolButton* cancelButton_;

    // Window fields.
    QStringList Recipients;
    bool FillingTree = false;
    QString ZipFileName;
    int AttachFilterIndex = 0;
    bool LogToggle = true;
    QString dialogFilter_;   // the file dialog's filter, shared by its two uses
    int dialogFilterIndex_ = 0;

    // Mail state.
    MailClient* client_ = nullptr;
    MailAccount account_;           // the account client_ was made for
    QList<std::function<void()>> afterSignOn_; // work waiting for the sign-on
    bool open_ = false;             // shown and not yet closed: the log is still to be written
    bool formShowing_ = false;      // FormShow runs (send mode signs on, then the receive)
    bool passwordDeclined_ = false; // ... and the user declined the password once: not asked twice
    QPointer<TMailAddr1> addressWindow_;
    QList<MailMessage> unread_;     // the unread list of the last receive
    bool firstWasZip_ = false;      // the shown message's first attachment is a zip archive
    int shownIndex_ = -1;           // the message shown, in the whole mailbox list
    QString shownId_;
    bool receiving_ = false;
    bool signingOn_ = false;        // a sign-on (or the keyring's answer before it) is awaited
    bool keyringRead_ = false;      // the keyring was asked for the account's password
    QString keyringProblem_;        // why no keyring can keep the password; empty: one can
    bool passwordFromKeyring_ = false; // the password given at the sign-on came from the keyring
    QString passwordToRemember_;    // to keep in the keyring once the server takes it
    int pendingFetches_ = 0;
    int fetchesToIgnore_ = 0;
    bool sessionOpen_ = false;     // signed on since the window was shown
    bool cancelled_ = false;       // the user pressed Cancel: no box for what stopped
    QList<bool> sendKinds_;        // for each send asked for: part of a sending (true) or a reply/forward
    bool failureShown_ = false;     // one message box per piece of work
    int sendsPending_ = 0;
    QStringList sentTo_;            // the recipients that got the message
    QStringList failedTo_;          // "address: answer"
    QStringList logAttachments_;    // the attachment lines of the sending
};
