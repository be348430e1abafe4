#pragma once

// The mail service the e-mail window talks to.
//
// In short (what the window codes against):
//
//   auto service = makeMailService(appDir);      // local Maildir until an account is set up
//   service->needsPassword()                      // ask for it (MailPasswordDialog) when true
//   MailResult r = service->signOn(password);     // r.ok, r.message names the server's answer
//   service->fetch(/*unreadOnly=*/true);          // the fetched list replaces the last one
//   service->messageCount(); service->message(n)  // n = 0 .. count-1, in the mailbox's order
//   service->saveAttachment(n, a, folder, &path)  // attachment a of message n, bare safe name
//   service->newMessage(); service->outgoing()    // one outgoing message, kept across fetches
//       .recipientAddress = ...; .subject = ...; .text = ...; .attachments = {...};
//   service->send();                              // one message to outgoing().recipientAddress
//   service->deleteMessage(n);                    // removes message n (by its id, never another)
//   service->signOff();
//
// Every operation that can fail returns a MailResult: ok, plus a message for the user
// that names the server and its answer. A success may carry a notice too (a message
// that could not be read fully); nothing fails silently.
//
// The calls block. A window never calls them on its own thread: it uses MailClient
// (MailClient.h), which runs them one after another on a worker thread and reports
// each result with a signal. Progress and cancel work from any thread.
//
// Fetch does not change the mailbox's read flags; `unread` says what the server
// says. Attachments are never written where a sender's name points: the caller
// chooses the folder, the service writes the attachment's bare file name into it.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

struct MailResult
{
    bool ok = true;
    QString message; // for the user: what went wrong, or a notice on success

    static MailResult success(const QString& notice = {}) { return {true, notice}; }
    static MailResult failure(const QString& why) { return {false, why}; }
    explicit operator bool() const { return ok; }
};

struct MailAttachmentInfo
{
    QString name;     // bare file name, safe to create inside a folder (never empty)
    QString mimeType; // "application/zip", "image/jpeg", ...
    qint64 size = 0;  // decoded size in bytes
};

// The fields of one received message.
struct MailMessage
{
    QString id;           // stable key of the message in its mailbox (IMAP UID, Maildir name)
    QString fromName;     // sender's display name (the address when the name is missing)
    QString fromAddress;  // sender's address
    QString toName;       // first recipient's name (the address when the name is missing)
    QString toAddress;    // first recipient's address
    QString subject;      // decoded
    QString text;         // the plain text of the message (HTML turned into plain text)
    QDateTime date;       // the Date header (or the time it arrived); invalid when unknown
    bool unread = false;
    QList<MailAttachmentInfo> attachments;
    QString problem;      // why the message could not be read fully; empty when fine
};

struct OutgoingAttachment
{
    QString path;         // a file on disk; it travels under its bare file name
    bool isZip = false;   // sent as application/zip
};

struct OutgoingMessage
{
    QString fromAddress;  // empty: the account's address
    QString recipientAddress;
    QString recipientName; // empty or equal to the address: no display name
    QString subject;
    QString text;
    QList<OutgoingAttachment> attachments;
};

class MailService
{
public:
    // done and total in bytes (total 0 when unknown)
    using ProgressHandler = std::function<void(qint64 done, qint64 total)>;

    virtual ~MailService() = default;

    // One line for the status bar: where mail comes from and goes to.
    virtual QString describe() const = 0;
    // True for the local folder used while no mail account is set up.
    virtual bool isLocal() const = 0;
    // True when signOn needs a password the program has not been given yet.
    virtual bool needsPassword() const = 0;

    virtual MailResult signOn(const QString& password) = 0;
    virtual void signOff() = 0;
    virtual bool isSignedOn() const = 0;

    // Loads the mailbox's messages (or only the unread ones); the list replaces the last one.
    virtual MailResult fetch(bool unreadOnly) = 0;
    virtual int messageCount() const = 0;
    // Message n of the last fetch; an empty MailMessage when n is out of range.
    virtual MailMessage message(int n) const = 0;
    // Writes attachment `attachment` of message n into `folder` (made when missing) under its
    // bare safe name; an existing file of that name is replaced. *savedPath gets the full path.
    virtual MailResult saveAttachment(int n, int attachment, const QString& folder, QString* savedPath) = 0;
    // Removes message n of the last fetch from the mailbox and from the list.
    virtual MailResult deleteMessage(int n) = 0;

    // The outgoing message: newMessage() empties it; it survives fetches and can be sent
    // again and again with another recipient.
    void newMessage() { outgoing_ = OutgoingMessage{}; }
    OutgoingMessage& outgoing() { return outgoing_; }
    const OutgoingMessage& outgoing() const { return outgoing_; }
    // Sends the outgoing message to its one recipient.
    MailResult send() { return sendMessage(outgoing_); }
    virtual MailResult sendMessage(const OutgoingMessage& message) = 0;

    // May be called from another thread while an operation runs.
    void setProgressHandler(ProgressHandler handler) { progress_ = std::move(handler); }
    void requestCancel() { cancelled_ = true; }
    void clearCancel() { cancelled_ = false; }
    bool cancelRequested() const { return cancelled_; }

protected:
    void reportProgress(qint64 done, qint64 total) const
    {
        if (progress_)
            progress_(done, total);
    }

private:
    OutgoingMessage outgoing_;
    ProgressHandler progress_;
    std::atomic_bool cancelled_{false};
};

// The service for the data folder `appDir`: the network service when the account file
// there names servers, otherwise the local Maildir appDir/"Mail".
std::unique_ptr<MailService> makeMailService(const QString& appDir);

// True when the account file in `appDir` names a server to send or receive with.
bool mailAccountIsSetUp(const QString& appDir);
