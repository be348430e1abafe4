/*
 * Turns each keyring call into a QtKeychain job under the key made by keyOf, and turns the job's
 * outcome into an Answer for the handler.
 */
#include "MailKeyring.h"

#include "MailAccount.h"

#include <QObject>
#include <qt6keychain/keychain.h>

namespace MailKeyring {

namespace {

// Starts `job`, which frees itself once it has answered, and hands its answer to `done`
// on `context`'s thread.
void run(QKeychain::Job* job, const MailAccount& account, QObject* context, Handler done)
{
    // The job frees itself once it has finished, and the fallback to plain storage is turned off.
    // Giving context to connect runs the lambda on context's thread and drops it if context is
    // destroyed first.
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(keyOf(account));
    QObject::connect(job, &QKeychain::Job::finished, context, [done = std::move(done)](QKeychain::Job* finished) {
        Answer answer;
        // NoError becomes Done, and only a read job fills the password. EntryNotFound becomes
        // NotFound. Any other error becomes Unavailable, with the library's text, or a fixed text
        // when it gives none.
        switch (finished->error()) {
        case QKeychain::NoError:
            answer.status = Answer::Done;
            if (auto* reading = qobject_cast<QKeychain::ReadPasswordJob*>(finished))
                answer.password = reading->textData();
            break;
        case QKeychain::EntryNotFound:
            answer.status = Answer::NotFound;
            break;
        default:
            answer.status = Answer::Unavailable;
            answer.why = finished->errorString().isEmpty() ? QObject::tr("the keyring did not answer")
                                                           : finished->errorString();
            break;
        }
        done(answer);
    });
    job->start();
}

} // namespace

// Every part is trimmed, so stray spaces do not make another entry. With user "jo", no receive
// server, send server "smtp" and sendPort 587 the key is "jo@smtp:587".
QString keyOf(const MailAccount& account)
{
    const bool receives = !account.receiveServer.trimmed().isEmpty();
    const QString server = receives ? account.receiveServer.trimmed() : account.sendServer.trimmed();
    const int port = receives ? account.receivePort : account.sendPort;
    return account.userName.trimmed() + QLatin1Char('@') + server + QLatin1Char(':') + QString::number(port);
}

void read(const MailAccount& account, QObject* context, Handler done)
{
    // All three calls use the same service name, so read, store and remove reach the same entry
    // for the same key.
    run(new QKeychain::ReadPasswordJob(QString::fromLatin1(ServiceName)), account, context, std::move(done));
}

void store(const MailAccount& account, const QString& password, QObject* context, Handler done)
{
    auto* job = new QKeychain::WritePasswordJob(QString::fromLatin1(ServiceName));
    job->setTextData(password);
    run(job, account, context, std::move(done));
}

void remove(const MailAccount& account, QObject* context, Handler done)
{
    run(new QKeychain::DeletePasswordJob(QString::fromLatin1(ServiceName)), account, context, std::move(done));
}

} // namespace MailKeyring
