// The e-mail window's work with the mail service: signing on, receiving into
// the message tree, showing a message, sending, answering, forwarding and
// deleting. Every call goes through MailClient, which runs it on a worker
// thread and reports back with a signal.
#include "TEMail1.h"

#include "MailClient.h"
#include "MailKeyring.h"
#include "MailPasswordDialog.h"
#include "RecipientRules.h"
#include "app/DisplayFormats.h"
#include "app/TGlobals.h"
#include "records/RecordDialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QStyle>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// What a message item carries: the message's key in its mailbox.
constexpr int MessageIdRole = Qt::UserRole + 1;

enum TreePicture { InBoxPicture, UnReadPicture, UnReadMessagePicture, MessagePicture };

QIcon treePicture(const QWidget* w, TreePicture picture)
{
    switch (picture) {
    case InBoxPicture:
        return w->style()->standardIcon(QStyle::SP_DirOpenIcon);
    case UnReadPicture:
        return w->style()->standardIcon(QStyle::SP_DirClosedIcon);
    case UnReadMessagePicture:
        return w->style()->standardIcon(QStyle::SP_FileDialogInfoView);
    case MessagePicture:
        break;
    }
    return w->style()->standardIcon(QStyle::SP_FileIcon);
}

// One item per message under `branch`, added at once: a mailbox of thousands is one
// change of the tree, and the picture is looked up once.
void addMessageItems(QTreeWidgetItem* branch, const QList<MailMessage>& messages, const QIcon& picture)
{
    QList<QTreeWidgetItem*> items;
    items.reserve(messages.size());
    for (const MailMessage& m : messages) {
        auto* item = new QTreeWidgetItem(QStringList{RecipientRules::messageItemText(m.fromName, m.subject)});
        item->setIcon(0, picture);
        item->setData(0, MessageIdRole, m.id);
        items.append(item);
    }
    branch->addChildren(items);
}

QString receivedText(const MailMessage& m)
{
    if (!m.date.isValid())
        return QString();
    const QDateTime local = m.date.toLocalTime();
    return shortDateText(local.date()) + QLatin1Char(' ') + longTimeText(local.time());
}

} // namespace

MailClient& TEMail1::client()
{
    if (!client_) {
        account_ = readMailAccount(Globals().AppDir);
        client_ = new MailClient(makeMailService(Globals().AppDir), this);
        connect(client_, &MailClient::signedOn, this, &TEMail1::signOnFinished);
        connect(client_, &MailClient::fetched, this, &TEMail1::receiveFetched);
        connect(client_, &MailClient::sent, this, &TEMail1::messageSent);
        connect(client_, &MailClient::deleted, this, &TEMail1::messageDeleted);
        connect(client_, &MailClient::attachmentSaved, this, &TEMail1::attachmentSaved);
        connect(client_, &MailClient::busyChanged, this, &TEMail1::busyChanged);
        connect(client_, &MailClient::progress, this, [this](qint64 done, qint64 total) {
            progress_->setRange(0, total > 0 ? 1000 : 0);
            if (total > 0)
                progress_->setValue(int(done * 1000 / total));
        });
        if (client_->isLocal())
            showStatus(QStringLiteral("No mail account is set up: ") + client_->describe()
                       + QStringLiteral(". Set one up in Utilities, Set Program Options, page EMail."));
        else
            showStatus(client_->describe());
    }
    return *client_;
}

bool TEMail1::isBusy() const
{
    return client_ && client_->isBusy();
}

// Runs `work` once signed on: at once while a session is open, otherwise
// after the sign-on (the password asked first when the service has none).
// False when the user declined to give a password; `work` is dropped then.
bool TEMail1::NewSession(std::function<void()> work)
{
    MailClient& mail = client();
    if (!signingOn_ && sessionOpen_ && mail.isSignedOn()) {
        work();
        return true;
    }
    if (formShowing_ && passwordDeclined_)
        return false;
    afterSignOn_.append(std::move(work));
    if (signingOn_)
        return true;
    if (askPasswordAndSignOn(QString()))
        return true;
    afterSignOn_.clear();
    return false;
}

// The password of an account whose password is not held yet comes from the
// keyring when the user asked us to remember it, otherwise from our own
// dialog; the service holds it in memory for the run. `problem` says why it
// is asked again. The keyring answers later: the waiting work waits for it.
bool TEMail1::askPasswordAndSignOn(const QString& problem)
{
    MailClient& mail = client();
    if (!mail.needsPassword()) {
        startSignOn(QString());
        return true;
    }
    if (!keyringRead_) {
        keyringRead_ = true;
        signingOn_ = true;
        showStatus(QStringLiteral("Looking for the password in the keyring..."));
        const MailAccount asked = account_;
        MailKeyring::read(account_, this, [this, asked](const MailKeyring::Answer& answer) {
            if (asked == account_)
                keyringAnswered(answer);
        });
        return true;
    }
    return askPassword(problem);
}

void TEMail1::keyringAnswered(const MailKeyring::Answer& answer)
{
    signingOn_ = false;
    keyringProblem_ = answer.status == MailKeyring::Answer::Unavailable ? answer.why : QString();
    if (afterSignOn_.isEmpty())
        return; // the window was closed meanwhile
    if (answer.status == MailKeyring::Answer::Done && !answer.password.isEmpty()) {
        passwordFromKeyring_ = true;
        startSignOn(answer.password);
        return;
    }
    if (!askPassword(QString()))
        abandonWork();
}

bool TEMail1::askPassword(const QString& problem)
{
    const QString server = account_.receiveServer.trimmed().isEmpty() ? account_.sendServer.trimmed()
                                                                       : account_.receiveServer.trimmed();
    QString password;
    bool remember = false;
    if (!MailPasswordDialog::ask(this, account_.userName.trimmed(), server, &password, problem, keyringProblem_,
                                 &remember)) {
        showStatus(QStringLiteral("Not signed on: no password was given."));
        passwordDeclined_ = true;
        return false;
    }
    passwordFromKeyring_ = false;
    passwordToRemember_ = remember ? password : QString();
    startSignOn(password);
    return true;
}

void TEMail1::startSignOn(const QString& password)
{
    signingOn_ = true;
    showStatus(QStringLiteral("Signing on..."));
    client().signOn(password);
}

// The server took the password: one the user asked us to remember goes to
// the keyring now, and only now, so that a mistyped one is never kept.
void TEMail1::passwordTaken()
{
    if (passwordToRemember_.isEmpty())
        return;
    const QString password = std::exchange(passwordToRemember_, QString());
    MailKeyring::store(account_, password, this, [this](const MailKeyring::Answer& answer) {
        if (answer.status != MailKeyring::Answer::Done)
            showStatus(QStringLiteral("The password could not be kept in the keyring: ") + answer.why);
    });
}

// The server refused the password it was given: one from the keyring is
// taken out of it, so that the next sign-on asks the user.
void TEMail1::passwordRefused()
{
    passwordToRemember_.clear();
    if (!passwordFromKeyring_)
        return;
    passwordFromKeyring_ = false;
    MailKeyring::remove(account_, this, [this](const MailKeyring::Answer& answer) {
        if (answer.status == MailKeyring::Answer::Unavailable)
            showStatus(QStringLiteral("The refused password could not be taken out of the keyring: ") + answer.why);
    });
}

void TEMail1::signOnFinished(const MailResult& result)
{
    signingOn_ = false;
    sessionOpen_ = result.ok;
    if (result.ok) {
        // Without a server to receive from, a sign-on proves nothing: the first send does.
        if (!account_.receiveServer.trimmed().isEmpty())
            passwordTaken();
        const QList<std::function<void()>> work = std::exchange(afterSignOn_, {});
        for (const std::function<void()>& w : work)
            w();
        return;
    }
    if (client_->needsPassword())
        passwordRefused();
    if (cancelled_) {
        abandonWork();
        return;
    }
    // A refused password is asked again at once, with the server's answer;
    // the waiting work goes on with the new one.
    if (client_->needsPassword() && !afterSignOn_.isEmpty()) {
        showStatus(QStringLiteral("Signing on failed: ") + result.message);
        if (askPasswordAndSignOn(result.message))
            return;
    } else {
        reportFailure(QStringLiteral("Signing on"), result);
    }
    abandonWork();
}

// Work that waited for a sign-on that did not come: the window is left as
// it was before the command, ready for the next one.
void TEMail1::abandonWork()
{
    afterSignOn_.clear();
    if (receiving_) {
        receiving_ = false;
        FillingTree = false;
    }
    emit mailWorkFinished();
}

void TEMail1::ReceiveMail()
{
    if (receiving_)
        return;
    receiving_ = true;
    failureShown_ = false;
    cancelled_ = false;
    FillingTree = true;
    ListBox1->clear();
    TreeView1->clear();
    auto* inBox = new QTreeWidgetItem(TreeView1, {QStringLiteral("InBox")});
    inBox->setIcon(0, treePicture(this, InBoxPicture));
    auto* unRead = new QTreeWidgetItem(TreeView1, {QStringLiteral("UnRead")});
    unRead->setIcon(0, treePicture(this, UnReadPicture));
    auto* sent = new QTreeWidgetItem(TreeView1, {QStringLiteral("Sent Messages")});
    sent->setIcon(0, treePicture(this, MessagePicture));
    const bool asked = NewSession([this] {
        showStatus(QStringLiteral("Receiving mail..."));
        pendingFetches_ += 2;
        client().fetch(true);
        client().fetch(false);
    });
    if (!asked) {
        FillingTree = false;
        receiving_ = false;
        emit mailWorkFinished();
    }
}

void TEMail1::receiveFetched(bool unreadOnly, const MailResult& result)
{
    --pendingFetches_;
    // A receive cut short by closing the window ends here.
    if (fetchesToIgnore_ > 0) {
        --fetchesToIgnore_;
        return;
    }
    if (!result.ok) {
        // The next need signs on again.
        sessionOpen_ = false;
        if (client_->needsPassword())
            passwordRefused();
        reportFailure(QStringLiteral("Receiving mail"), result);
    }
    else if (!result.message.isEmpty())
        showStatus(result.message);
    if (!receiving_ || TreeView1->topLevelItemCount() < 3)
        return;
    const QList<MailMessage>& list = client_->messages();
    if (unreadOnly) {
        if (result.ok)
            unread_ = list;
        addMessageItems(TreeView1->topLevelItem(1), unread_, treePicture(this, UnReadMessagePicture));
        return;
    }
    QTreeWidgetItem* branch = TreeView1->topLevelItem(0);
    addMessageItems(branch, list, treePicture(this, MessagePicture));
    branch->setExpanded(true);
    TreeView1->setCurrentItem(TreeView1->topLevelItem(2));
    // In send mode the last message fills the fields only while the user has
    // not begun to write: a slow server must not overwrite what was typed.
    const bool writing = SRModeBtn->isChecked()
                         && (!toText().isEmpty() || !Text3->text().isEmpty() || !Text4->toPlainText().isEmpty());
    if (!list.isEmpty() && !writing)
        GetMessage(int(list.size()) - 1);
    FillingTree = false;
    receiving_ = false;
    if (result.ok)
        showStatus(QStringLiteral("%1 messages, %2 unread.").arg(list.size()).arg(unread_.size()));
    emit mailWorkFinished();
}

int TEMail1::messageIndexOf(const QString& id) const
{
    if (!client_ || id.isEmpty())
        return -1;
    const QList<MailMessage>& list = client_->messages();
    for (int i = 0; i < list.size(); ++i)
        if (list.at(i).id == id)
            return i;
    return -1;
}

void TEMail1::TreeView1Change()
{
    if (!FillingTree)
        ShowSelectedMessage();
}

// A message item shows its message, under "InBox" and under "UnRead" alike;
// the branch items show nothing new.
void TEMail1::ShowSelectedMessage()
{
    QTreeWidgetItem* item = TreeView1->currentItem();
    if (!item || !item->parent())
        return;
    const int index = messageIndexOf(item->data(0, MessageIdRole).toString());
    if (index >= 0)
        GetMessage(index);
}

void TEMail1::GetMessage(int index)
{
    if (!client_ || index < 0 || index >= client_->messages().size())
        return;
    const MailMessage m = client_->messages().at(index);
    shownIndex_ = index;
    shownId_ = m.id;
    Label7->show();
    setToText(m.toAddress);
    Text2->setText(m.fromAddress);
    Text3->setText(m.subject);
    Text4->setPlainText(m.text);
    Label7->setText(receivedText(m));
    Text5->clear();
    ListBox1->clear();
    if (!m.problem.isEmpty())
        showStatus(m.problem);
    if (!m.attachments.isEmpty()) {
        Label7->setText(receivedText(m) + QStringLiteral(" - Attachments - "));
        receiveAttachments(m, index);
    }
}

void TEMail1::SendBtnClick()
{
    OpenAttBtn->setEnabled(true);
    if (sendsPending_ > 0)
        return;
    const QStringList pieces = RecipientRules::cutRecipients(toText());
    if (pieces.isEmpty()) {
        showStatus(QStringLiteral("Nothing sent: the To field names no recipient."));
        return;
    }
    failureShown_ = false;
    cancelled_ = false;
    sentTo_.clear();
    failedTo_.clear();
    logAttachments_ = attachmentLines();
    OutgoingMessage message;
    message.fromAddress = Text2->text().trimmed();
    message.subject = Text3->text();
    message.text = Text4->toPlainText();
    if (!logAttachments_.isEmpty() && !attachFiles(&message))
        return;
    NewSession([this, message, pieces]() mutable {
        showStatus(QStringLiteral("Sending..."));
        for (const QString& piece : std::as_const(pieces)) {
            message.recipientAddress = piece.trimmed();
            message.recipientName = piece.trimmed();
            ++sendsPending_;
            sendKinds_.append(true);
            client().send(message);
        }
    });
}

void TEMail1::ReplyBtnClick()
{
    if (!client_ || client_->messages().isEmpty() || sendsPending_ > 0)
        return;
    OutgoingMessage message;
    message.fromAddress = Globals().FromEMailAddress.trimmed();
    message.recipientAddress = Text2->text().trimmed();
    message.recipientName = message.recipientAddress;
    message.subject = Text3->text();
    message.text = Text4->toPlainText();
    sendOne(message);
}

void TEMail1::ForwardBtnClick()
{
    if (!client_ || client_->messages().isEmpty() || sendsPending_ > 0)
        return;
    OutgoingMessage message;
    message.fromAddress = Globals().FromEMailAddress.trimmed();
    message.recipientAddress = toText().trimmed();
    message.recipientName = message.recipientAddress;
    message.subject = Text3->text();
    message.text = Text4->toPlainText();
    sendOne(message);
}

// A reply or a forward: one message, no attachments, no log line.
void TEMail1::sendOne(const OutgoingMessage& message)
{
    if (message.recipientAddress.isEmpty()) {
        showStatus(QStringLiteral("Nothing sent: no address to send to."));
        return;
    }
    failureShown_ = false;
    cancelled_ = false;
    NewSession([this, message] {
        showStatus(QStringLiteral("Sending..."));
        sendKinds_.append(false);
        client().send(message);
    });
}

void TEMail1::messageSent(const OutgoingMessage& message, const MailResult& result)
{
    const bool partOfSending = sendKinds_.isEmpty() ? false : sendKinds_.takeFirst();
    if (result.ok)
        passwordTaken();
    else if (client_->needsPassword())
        passwordRefused();
    if (!partOfSending) {
        if (!result.ok)
            reportFailure(QStringLiteral("Sending to ") + message.recipientAddress, result);
        else
            showStatus(QStringLiteral("Sent to ") + message.recipientAddress + QLatin1Char('.'));
        emit mailWorkFinished();
        return;
    }
    if (result.ok)
        sentTo_ << message.recipientAddress;
    else
        failedTo_ << message.recipientAddress + QStringLiteral(": ") + result.message;
    if (--sendsPending_ == 0)
        finishSending();
}

void TEMail1::finishSending()
{
    // The log records only the recipients the message went to.
    if (!logAttachments_.isEmpty() && !sentTo_.isEmpty())
        SetUpLog(sentTo_);
    if (failedTo_.isEmpty()) {
        showStatus(QStringLiteral("Sent to %1 recipients.").arg(sentTo_.size()));
    } else {
        QString text = QStringLiteral("The message was not sent to:\n") + failedTo_.join(QLatin1Char('\n'));
        if (!sentTo_.isEmpty())
            text += QStringLiteral("\n\nIt was sent to:\n") + sentTo_.join(QLatin1Char('\n'));
        reportFailure(QStringLiteral("Sending"), MailResult::failure(text));
    }
    emit mailWorkFinished();
}

void TEMail1::TreeView1KeyDown()
{
    QTreeWidgetItem* item = TreeView1->currentItem();
    if (!item || !item->parent())
        return;
    // The item names its own message: under "UnRead" too, never another one.
    const QString id = item->data(0, MessageIdRole).toString();
    const int index = messageIndexOf(id);
    if (index < 0) {
        showStatus(QStringLiteral("This message is no longer in the mailbox list; receive again."));
        return;
    }
    const MailMessage m = client_->messages().at(index);
    if (!RecordDialogs::askYesNo(this, QStringLiteral("Do You want to Delete the Message - ") + m.fromAddress + m.subject
                                           + QStringLiteral("?")))
        return;
    failureShown_ = false;
    cancelled_ = false;
    client().deleteMessage(index);
}

void TEMail1::messageDeleted(const QString& id, const MailResult& result)
{
    if (!result.ok) {
        reportFailure(QStringLiteral("Deleting the message"), result);
        emit mailWorkFinished();
        return;
    }
    // The message leaves both branches: an item left behind would name a
    // message that is gone.
    for (int b = 0; b < TreeView1->topLevelItemCount(); ++b) {
        QTreeWidgetItem* branch = TreeView1->topLevelItem(b);
        for (int i = branch->childCount() - 1; i >= 0; --i)
            if (branch->child(i)->data(0, MessageIdRole).toString() == id)
                delete branch->takeChild(i);
    }
    unread_.removeIf([&id](const MailMessage& m) { return m.id == id; });
    if (shownId_ == id)
        shownIndex_ = -1;
    else
        shownIndex_ = messageIndexOf(shownId_);
    showStatus(QStringLiteral("The message was deleted."));
    emit mailWorkFinished();
}

void TEMail1::busyChanged(bool busy)
{
    progress_->setVisible(busy);
    cancelButton_->setVisible(busy);
    progress_->setRange(0, 0);
    if (busy)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

// A failure is shown in the status line and, once for each piece of work,
// in a box naming the server's answer.
void TEMail1::reportFailure(const QString& what, const MailResult& result)
{
    showStatus(what + QStringLiteral(" failed: ") + result.message);
    if (failureShown_ || cancelled_)
        return;
    failureShown_ = true;
    RecordDialogs::operationError(this, what + QStringLiteral(" failed.\n\n") + result.message);
}

void TEMail1::showStatus(const QString& text)
{
    statusText_->setText(text);
}
