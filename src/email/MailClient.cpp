/*
 * Runs the blocking MailService calls on a thread of their own and brings each answer back to the
 * thread this object lives on. Each operation records the generation counter and posts a job to
 * worker_, which lives on thread_. The job calls the service and posts a second lambda back here.
 * That lambda updates the cached flags and messages_, calls finishOne and emits the signal.
 * cancel() raises the generation, so jobs queued before it answer with cancelledResult() without
 * calling the service.
 */
#include "MailClient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>

namespace {

// The failure given to every job whose recorded generation no longer matches, because cancel() or
// the destructor ran after it was queued.
MailResult cancelledResult()
{
    return MailResult::failure(QCoreApplication::translate("MailClient", "Cancelled."));
}

} // namespace

MailClient::MailClient(std::unique_ptr<MailService> service, QObject* parent)
    : QObject(parent), service_(std::move(service)), generation_(std::make_shared<std::atomic_int>(0))
{
    // Copied before the worker starts, so the header's getters answer from these copies and never
    // call the service from this thread.
    describe_ = service_->describe();
    isLocal_ = service_->isLocal();
    needsPassword_ = service_->needsPassword();
    // Made without a parent so that it can be moved to thread_; the finished connection deletes it
    // when the thread ends.
    worker_ = new QObject;
    worker_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    // libcurl reports progress many times a transfer, and a receive is a transfer per
    // message: the window hears of it a few times a second, not thousands of times.
    auto lastReport = std::make_shared<QElapsedTimer>(); // used on the worker thread only
    // Drops any report that comes less than 100 ms after the last forwarded one; the first always
    // passes because the timer is not yet valid. Reports at 0, 40 and 120 ms forward the ones at 0
    // and 120. The queued call emits progress on this object's thread.
    service_->setProgressHandler([this, lastReport](qint64 done, qint64 total) {
        if (lastReport->isValid() && lastReport->elapsed() < 100)
            return;
        lastReport->start();
        QMetaObject::invokeMethod(this, [this, done, total] { emit progress(done, total); },
                                  Qt::QueuedConnection);
    });
    thread_.setObjectName(QStringLiteral("mail"));
    thread_.start();
}

// Raising the generation turns jobs still queued into cancelled ones, and requestCancel stops the
// running one, so wait() does not sit through a whole transfer. The handler is cleared only after
// the thread has ended, so no running job calls it while it is replaced.
MailClient::~MailClient()
{
    ++*generation_;
    service_->requestCancel();
    thread_.quit();
    thread_.wait();
    service_->setProgressHandler({});
}

// busyChanged(true) fires only when the count goes from 0 to 1; every job must end with exactly
// one finishOne() on this thread to keep the count balanced.
void MailClient::enqueue(std::function<void()> work)
{
    if (pending_++ == 0)
        emit busyChanged(true);
    QMetaObject::invokeMethod(worker_, std::move(work), Qt::QueuedConnection);
}

void MailClient::finishOne()
{
    if (--pending_ == 0)
        emit busyChanged(false);
}

// The generation is read here, on the caller's thread, so a cancel() between this call and the
// job's start makes the job answer "Cancelled.".
void MailClient::signOn(const QString& password)
{
    const int generation = *generation_;
    enqueue([this, password, generation] {
        MailResult result = *generation_ != generation ? cancelledResult() : service_->signOn(password);
        const bool on = service_->isSignedOn();
        const bool needs = service_->needsPassword();
        QMetaObject::invokeMethod(this, [this, result, on, needs] {
            signedOn_ = on;
            needsPassword_ = needs;
            finishOne();
            emit signedOn(result);
        });
    });
}

// Has no generation check, so it runs even when cancel() came after it was queued; it emits no
// signal of its own, only busyChanged.
void MailClient::signOff()
{
    enqueue([this] {
        service_->signOff();
        QMetaObject::invokeMethod(this, [this] {
            signedOn_ = false;
            finishOne();
        });
    });
}

// The list is copied out of the service on the worker, since messages_ is only touched on this
// thread. A failed fetch leaves the previous messages_ in place.
void MailClient::fetch(bool unreadOnly)
{
    const int generation = *generation_;
    enqueue([this, unreadOnly, generation] {
        MailResult result = *generation_ != generation ? cancelledResult() : service_->fetch(unreadOnly);
        QList<MailMessage> list;
        if (result.ok) {
            const int count = service_->messageCount();
            list.reserve(count);
            for (int i = 0; i < count; ++i)
                list.append(service_->message(i));
        }
        const bool on = service_->isSignedOn();
        const bool needs = service_->needsPassword();
        QMetaObject::invokeMethod(this, [this, unreadOnly, result, list, on, needs] {
            if (result.ok)
                messages_ = list;
            signedOn_ = on;
            needsPassword_ = needs;
            finishOne();
            emit fetched(unreadOnly, result);
        });
    });
}

// Only a password refusal changes signedOn_ here; a successful send leaves the sign-on state as it
// was.
void MailClient::send(const OutgoingMessage& message)
{
    const int generation = *generation_;
    enqueue([this, message, generation] {
        MailResult result =
            *generation_ != generation ? cancelledResult() : service_->sendMessage(message);
        const bool needs = service_->needsPassword();
        QMetaObject::invokeMethod(this, [this, message, result, needs] {
            needsPassword_ = needs;
            // The sending server refused the password: the next need asks for another.
            if (needs)
                signedOn_ = false;
            finishOne();
            emit sent(message, result);
        });
    });
}

// The message is named by the id it has in messages_ now, on this thread; an out-of-range n gives
// an empty id and the answer "No such message.".
void MailClient::deleteMessage(int n)
{
    const QString id = n >= 0 && n < messages_.size() ? messages_.at(n).id : QString();
    const int generation = *generation_;
    enqueue([this, id, generation] {
        MailResult result;
        if (*generation_ != generation) {
            result = cancelledResult();
        } else if (id.isEmpty()) {
            result = MailResult::failure(QCoreApplication::translate("MailClient", "No such message."));
        } else {
            // The list may have changed since the window read it: find the message by its id.
            int index = -1;
            // The index < 0 condition stops the search at the first matching id.
            for (int i = 0; i < service_->messageCount() && index < 0; ++i)
                if (service_->message(i).id == id)
                    index = i;
            result = index < 0 ? MailResult::failure(QCoreApplication::translate(
                                     "MailClient", "The message is no longer in the mailbox."))
                               : service_->deleteMessage(index);
        }
        QMetaObject::invokeMethod(this, [this, id, result] {
            if (result.ok)
                messages_.removeIf([&id](const MailMessage& m) { return m.id == id; });
            finishOne();
            emit deleted(id, result);
        });
    });
}

// An empty id, from an out-of-range n, matches nothing and answers "no longer in the mailbox". n
// is sent back unchanged so the receiver can match the answer to its request.
void MailClient::saveAttachment(int n, int attachment, const QString& folder)
{
    const QString id = n >= 0 && n < messages_.size() ? messages_.at(n).id : QString();
    const int generation = *generation_;
    enqueue([this, n, id, attachment, folder, generation] {
        MailResult result;
        QString path;
        if (*generation_ != generation) {
            result = cancelledResult();
        } else {
            int index = -1;
            for (int i = 0; i < service_->messageCount() && index < 0; ++i)
                if (!id.isEmpty() && service_->message(i).id == id)
                    index = i;
            result = index < 0 ? MailResult::failure(QCoreApplication::translate(
                                     "MailClient", "The message is no longer in the mailbox."))
                               : service_->saveAttachment(index, attachment, folder, &path);
        }
        QMetaObject::invokeMethod(this, [this, n, attachment, path, result] {
            finishOne();
            emit attachmentSaved(n, attachment, path, result);
        });
    });
}

void MailClient::cancel()
{
    ++*generation_;
    service_->requestCancel();
    // The flag is cleared by the worker once the running job has seen it.
    QMetaObject::invokeMethod(worker_, [this] { service_->clearCancel(); }, Qt::QueuedConnection);
}
