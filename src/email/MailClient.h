#pragma once

// MailClient runs a MailService on a worker thread so that a window never waits for a
// server. The window calls the operations below; they are queued and run one after
// another; each ends with its signal on the window's thread, carrying a MailResult
// (ok, plus a message for the user). `progress` reports bytes moved while one runs.
//
//   client.fetch(true);   ->  fetched(true, result); messages() then holds the list
//   client.send(message); ->  sent(message, result)   (one per call: one per recipient)
//   client.deleteMessage(n) -> deleted(id, result)    (message n of messages(), by its id)
//   client.cancel();      ->  the running operation stops with "cancelled", queued ones are
//                             dropped (their signals still come, with a failure)
//
// A slow or dead server ends the running operation with a time-out message; the client
// stays usable.

#include "MailService.h"

#include <QObject>
#include <QThread>

#include <functional>
#include <memory>

class MailClient : public QObject
{
    Q_OBJECT

public:
    explicit MailClient(std::unique_ptr<MailService> service, QObject* parent = nullptr);
    ~MailClient() override; // cancels what runs and waits for the worker to end

    QString describe() const { return describe_; }
    bool isLocal() const { return isLocal_; }
    // True when signOn needs a password the service has not been given, or the server
    // refused the last one. Kept on this thread: the service is asked on the worker only.
    bool needsPassword() const { return !signedOn_ && needsPassword_; }
    bool isSignedOn() const { return signedOn_; }
    bool isBusy() const { return pending_ > 0; }

    void signOn(const QString& password);
    void signOff();
    void fetch(bool unreadOnly);
    void send(const OutgoingMessage& message);
    void deleteMessage(int n);
    void saveAttachment(int n, int attachment, const QString& folder);
    void cancel();

    // The list of the last finished fetch.
    const QList<MailMessage>& messages() const { return messages_; }

signals:
    void busyChanged(bool busy);
    void progress(qint64 done, qint64 total);
    void signedOn(const MailResult& result);
    void fetched(bool unreadOnly, const MailResult& result);
    void sent(const OutgoingMessage& message, const MailResult& result);
    void deleted(const QString& id, const MailResult& result);
    void attachmentSaved(int n, int attachment, const QString& path, const MailResult& result);

private:
    // Runs `work` on the worker thread, then `done` on this object's thread.
    void enqueue(std::function<void()> work);
    void finishOne();

    std::unique_ptr<MailService> service_;
    QThread thread_;
    QObject* worker_ = nullptr; // lives on thread_
    QList<MailMessage> messages_;
    QString describe_;
    bool isLocal_ = true;
    bool signedOn_ = false;
    bool needsPassword_ = false;
    int pending_ = 0;
    std::shared_ptr<std::atomic_int> generation_; // cancel() drops jobs queued before it
};
