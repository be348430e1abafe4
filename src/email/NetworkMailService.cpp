#include "NetworkMailService.h"

#include "MimeMessage.h"
#include "SaveAttachment.h"

#include <QCoreApplication>
#include <QMutex>
#include <QRegularExpression>
#include <QUrl>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("NetworkMailService", text);
}

// Passwords of this run, by account, in memory only.
QMutex passwordsLock;
QHash<QString, QString>& passwords()
{
    static QHash<QString, QString> held;
    return held;
}

QString accountKey(const MailAccount& account)
{
    return account.userName + QLatin1Char('\n') + account.receiveServer + QLatin1Char('\n') + account.sendServer;
}

QByteArray hostPart(const QString& server, int port)
{
    QString host = server.trimmed();
    if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('[')))
        host = QLatin1Char('[') + host + QLatin1Char(']'); // an IPv6 address
    return QUrl::toAce(host).isEmpty() ? host.toUtf8() + ':' + QByteArray::number(port)
                                        : QUrl::toAce(host) + ':' + QByteArray::number(port);
}

QString uidSet(const QList<qint64>& uids)
{
    QStringList parts;
    for (const qint64 uid : uids)
        parts << QString::number(uid);
    return parts.join(QLatin1Char(','));
}

} // namespace

NetworkMailService::NetworkMailService(const MailAccount& account) : account_(account)
{
    transfer_.setCaFile(account.caFile);
    transfer_.setTimeout(account.timeoutSeconds);
    transfer_.setCancelFlag([this] { return cancelRequested(); });
    transfer_.setProgress([this](qint64 done, qint64 total) { reportProgress(done, total); });
    password_ = rememberedPassword(account);
}

QString NetworkMailService::rememberedPassword(const MailAccount& account)
{
    QMutexLocker lock(&passwordsLock);
    return passwords().value(accountKey(account));
}

void NetworkMailService::forgetPassword(const MailAccount& account)
{
    QMutexLocker lock(&passwordsLock);
    passwords().remove(accountKey(account));
}

QString NetworkMailService::describe() const
{
    const QString receive = account_.receiveServer.trimmed().isEmpty()
                                ? tr("no server to receive from")
                                : tr("%1 %2:%3").arg(account_.receiveProtocol == MailAccount::Protocol::Imap
                                                         ? QStringLiteral("IMAP")
                                                         : QStringLiteral("POP3"),
                                                     account_.receiveServer.trimmed())
                                      .arg(account_.receivePort);
    const QString send = account_.sendServer.trimmed().isEmpty()
                             ? tr("no server to send with")
                             : tr("SMTP %1:%2").arg(account_.sendServer.trimmed()).arg(account_.sendPort);
    return tr("Mail account %1: receives from %2, sends with %3.").arg(account_.userName, receive, send);
}

bool NetworkMailService::needsPassword() const
{
    return !account_.userName.trimmed().isEmpty() && password_.isEmpty();
}

QByteArray NetworkMailService::receiveUrl(const QByteArray& path) const
{
    const bool imap = account_.receiveProtocol == MailAccount::Protocol::Imap;
    const bool tls = account_.receiveSecurity == MailAccount::Security::Tls;
    const QByteArray scheme = imap ? (tls ? "imaps" : "imap") : (tls ? "pop3s" : "pop3");
    return scheme + "://" + hostPart(account_.receiveServer, account_.receivePort) + '/' + path;
}

QByteArray NetworkMailService::sendUrl() const
{
    const bool tls = account_.sendSecurity == MailAccount::Security::Tls;
    return QByteArray(tls ? "smtps" : "smtp") + "://" + hostPart(account_.sendServer, account_.sendPort);
}

CurlTransfer::Request NetworkMailService::receiveRequest(const QByteArray& path, const QByteArray& command) const
{
    CurlTransfer::Request request;
    request.url = receiveUrl(path);
    request.customCommand = command;
    request.startTls = account_.receiveSecurity == MailAccount::Security::StartTls;
    return request;
}

MailResult NetworkMailService::receiveFailure(const QString& what) const
{
    return MailResult::failure(tr("%1 at %2:%3 failed: %4")
                                   .arg(what, account_.receiveServer.trimmed())
                                   .arg(account_.receivePort)
                                   .arg(transfer_.error()));
}

MailResult NetworkMailService::signOn(const QString& password)
{
    if (!password.isEmpty())
        password_ = password;
    transfer_.setLogin(account_.userName.trimmed(), password_);
    cache_.clear();
    list_.clear();
    if (account_.receiveServer.trimmed().isEmpty()) {
        signedOn_ = true; // nothing to check until the first send
    } else {
        // A command that needs the login proves the user name and password.
        // IMAP: NOOP; POP3: the listing its URL gives by default.
        const bool imap = account_.receiveProtocol == MailAccount::Protocol::Imap;
        QByteArray ignored;
        if (!transfer_.perform(receiveRequest({}, imap ? QByteArray("NOOP") : QByteArray()), &ignored)) {
            signedOn_ = false;
            if (transfer_.loginRefused()) {
                password_.clear();
                forgetPassword(account_);
            }
            return receiveFailure(tr("Signing on"));
        }
        signedOn_ = true;
    }
    if (!password_.isEmpty()) {
        QMutexLocker lock(&passwordsLock);
        passwords().insert(accountKey(account_), password_);
    }
    return MailResult::success();
}

void NetworkMailService::signOff()
{
    transfer_.disconnect(); // libcurl says LOGOUT / QUIT when it closes the connection
    signedOn_ = false;
    cache_.clear();
    list_.clear();
}

MailResult NetworkMailService::ensureSignedOn()
{
    return signedOn_ ? MailResult::success() : signOn({});
}

MailMessage NetworkMailService::message(int n) const
{
    if (n < 0 || n >= list_.size())
        return {};
    return cache_.value(list_.at(n)).fields;
}

bool NetworkMailService::imapSearch(const QByteArray& criteria, QList<qint64>* uids)
{
    QByteArray answer;
    if (!transfer_.perform(receiveRequest("INBOX", "UID SEARCH " + criteria), &answer))
        return false;
    uids->clear();
    for (const QByteArray& line : answer.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (!trimmed.startsWith("* SEARCH"))
            continue;
        for (const QByteArray& word : trimmed.mid(8).simplified().split(' ')) {
            bool ok = false;
            const qint64 uid = word.toLongLong(&ok);
            if (ok)
                uids->append(uid);
        }
    }
    std::sort(uids->begin(), uids->end());
    return true;
}

MailResult NetworkMailService::fetch(bool unreadOnly)
{
    if (account_.receiveServer.trimmed().isEmpty())
        return MailResult::failure(tr("No server to receive mail from is set up: enter one under Set "
                                      "Program Options, Email Settings."));
    MailResult on = ensureSignedOn();
    if (!on)
        return on;
    return account_.receiveProtocol == MailAccount::Protocol::Imap ? fetchImap(unreadOnly) : fetchPop3(unreadOnly);
}

MailResult NetworkMailService::fetchImap(bool unreadOnly)
{
    // The connection kept from the last fetch sees the mailbox as it was then; a NOOP
    // makes the server bring its view up to date (mail that came since, mail deleted
    // by another program) before the search.
    QByteArray ignored;
    if (!transfer_.perform(receiveRequest("INBOX", "NOOP"), &ignored))
        return receiveFailure(tr("Looking for new mail"));
    QList<qint64> unseen;
    QList<qint64> wanted;
    if (!imapSearch("UNSEEN", &unseen))
        return receiveFailure(tr("Looking for unread mail"));
    if (unreadOnly)
        wanted = unseen;
    else if (!imapSearch("ALL", &wanted))
        return receiveFailure(tr("Listing the mailbox"));
    const QSet<qint64> unseenSet(unseen.begin(), unseen.end());

    QList<qint64> downloaded; // unread ones the download marked as read
    QStringList problems;
    QList<QString> ids;
    MailResult failed = MailResult::success();
    for (const qint64 uid : std::as_const(wanted)) {
        const QString id = QString::number(uid);
        if (!cache_.contains(id)) {
            if (cancelRequested()) {
                failed = MailResult::failure(tr("Cancelled."));
                break;
            }
            QByteArray raw;
            // A download by UID marks the message as read; the flag is put back below.
            if (!transfer_.perform(receiveRequest("INBOX/;UID=" + QByteArray::number(uid)), &raw)) {
                failed = receiveFailure(tr("Downloading message %1").arg(uid));
                break;
            }
            if (unseenSet.contains(uid))
                downloaded.append(uid);
            Stored stored{raw, readMailMessage(raw)};
            stored.fields.id = id;
            if (!stored.fields.problem.isEmpty())
                problems << tr("%1 (%2): %3").arg(stored.fields.subject, stored.fields.fromAddress,
                                                  stored.fields.problem);
            cache_.insert(id, stored);
        }
        cache_[id].fields.unread = unseenSet.contains(uid);
        ids.append(id);
    }
    if (!downloaded.isEmpty()) {
        QByteArray ignored;
        const QByteArray command = "UID STORE " + uidSet(downloaded).toLatin1() + " -FLAGS.SILENT (\\Seen)";
        if (!transfer_.perform(receiveRequest("INBOX", command), &ignored) && failed.ok)
            failed = receiveFailure(tr("Keeping the unread messages unread"));
    }
    if (!failed)
        return failed;
    list_ = ids;
    return MailResult::success(problems.isEmpty() ? QString()
                                                   : tr("Some messages could not be read fully:\n%1")
                                                         .arg(problems.join(QLatin1Char('\n'))));
}

bool NetworkMailService::pop3Uidls(QList<QPair<int, QString>>* list)
{
    QByteArray answer;
    if (!transfer_.perform(receiveRequest({}, "UIDL"), &answer))
        return false;
    list->clear();
    for (const QByteArray& line : answer.split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        bool ok = false;
        const int number = words.value(0).toInt(&ok);
        if (ok && words.size() >= 2)
            list->append({number, QString::fromLatin1(words.at(1))});
    }
    return true;
}

MailResult NetworkMailService::fetchPop3(bool unreadOnly)
{
    // A POP3 session sees the mailbox as it was when it began: every fetch begins a new one.
    transfer_.disconnect();
    QList<QPair<int, QString>> uidls;
    if (!pop3Uidls(&uidls))
        return receiveFailure(tr("Listing the mailbox"));
    QStringList problems;
    QList<QString> ids;
    for (const auto& [number, uidl] : std::as_const(uidls)) {
        const bool unread = !pop3Seen_.contains(uidl);
        if (unreadOnly && !unread)
            continue;
        if (!cache_.contains(uidl)) {
            if (cancelRequested())
                return MailResult::failure(tr("Cancelled."));
            QByteArray raw;
            if (!transfer_.perform(receiveRequest(QByteArray::number(number)), &raw))
                return receiveFailure(tr("Downloading message %1").arg(number));
            Stored stored{raw, readMailMessage(raw)};
            stored.fields.id = uidl;
            if (!stored.fields.problem.isEmpty())
                problems << tr("%1 (%2): %3").arg(stored.fields.subject, stored.fields.fromAddress,
                                                  stored.fields.problem);
            cache_.insert(uidl, stored);
        }
        cache_[uidl].fields.unread = unread;
        ids.append(uidl);
    }
    // POP3 keeps no read flag: a message listed once counts as read for the rest of the run.
    if (!unreadOnly)
        for (const QString& id : std::as_const(ids))
            pop3Seen_.insert(id);
    list_ = ids;
    return MailResult::success(problems.isEmpty() ? QString()
                                                   : tr("Some messages could not be read fully:\n%1")
                                                         .arg(problems.join(QLatin1Char('\n'))));
}

MailResult NetworkMailService::saveAttachment(int n, int attachment, const QString& folder, QString* savedPath)
{
    if (n < 0 || n >= list_.size())
        return MailResult::failure(tr("There is no message number %1.").arg(n + 1));
    const Stored stored = cache_.value(list_.at(n));
    return saveAttachmentBytes(stored.raw, stored.fields, attachment, folder, savedPath);
}

MailResult NetworkMailService::deleteMessage(int n)
{
    if (n < 0 || n >= list_.size())
        return MailResult::failure(tr("There is no message number %1.").arg(n + 1));
    MailResult on = ensureSignedOn();
    if (!on)
        return on;
    const QString id = list_.at(n);
    MailResult result = account_.receiveProtocol == MailAccount::Protocol::Imap ? deleteImap(id) : deletePop3(id);
    if (result) {
        list_.removeAt(n);
        cache_.remove(id);
    }
    return result;
}

MailResult NetworkMailService::deleteImap(const QString& id)
{
    // By UID, and only that UID is expunged: a message another program marked for deletion stays.
    QByteArray ignored;
    const QByteArray uid = id.toLatin1();
    if (!transfer_.perform(receiveRequest("INBOX", "UID STORE " + uid + " +FLAGS.SILENT (\\Deleted)"), &ignored)
        || !transfer_.perform(receiveRequest("INBOX", "UID EXPUNGE " + uid), &ignored))
        return receiveFailure(tr("Deleting the message"));
    return MailResult::success();
}

MailResult NetworkMailService::deletePop3(const QString& id)
{
    QList<QPair<int, QString>> uidls;
    if (!pop3Uidls(&uidls))
        return receiveFailure(tr("Listing the mailbox"));
    int number = -1;
    for (const auto& [n, uidl] : std::as_const(uidls))
        if (uidl == id)
            number = n;
    if (number < 0)
        return MailResult::failure(tr("The message is no longer in the mailbox."));
    // The number is valid on this connection only; the delete is kept when it closes (QUIT).
    CurlTransfer::Request request = receiveRequest({}, "DELE " + QByteArray::number(number));
    request.noBody = true;
    request.closeAfter = true;
    QByteArray ignored;
    if (!transfer_.perform(request, &ignored))
        return receiveFailure(tr("Deleting the message"));
    return MailResult::success();
}

MailResult NetworkMailService::sendMessage(const OutgoingMessage& outgoing)
{
    if (account_.sendServer.trimmed().isEmpty())
        return MailResult::failure(tr("No server to send mail with is set up: enter one under Set Program "
                                      "Options, Email Settings."));
    QString from = outgoing.fromAddress.trimmed();
    if (from.isEmpty() && account_.userName.contains(QLatin1Char('@')))
        from = account_.userName.trimmed();
    QByteArray bytes;
    QString error;
    if (!writeMailMessage(outgoing, from, &bytes, &error))
        return MailResult::failure(error);
    if (!signedOn_) {
        transfer_.setLogin(account_.userName.trimmed(), password_);
    }
    CurlTransfer::Request request;
    request.url = sendUrl();
    request.startTls = account_.sendSecurity == MailAccount::Security::StartTls;
    request.mailFrom = '<' + from.toUtf8() + '>';
    request.recipient = '<' + outgoing.recipientAddress.trimmed().toUtf8() + '>';
    request.upload = &bytes;
    QByteArray ignored;
    if (!transfer_.perform(request, &ignored)) {
        if (transfer_.loginRefused()) {
            password_.clear();
            forgetPassword(account_);
        }
        return MailResult::failure(tr("Sending to %1 with %2:%3 failed: %4")
                                       .arg(outgoing.recipientAddress.trimmed(), account_.sendServer.trimmed())
                                       .arg(account_.sendPort)
                                       .arg(transfer_.error()));
    }
    return MailResult::success();
}
