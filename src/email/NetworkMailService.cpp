/*
 * Connects one mail account to its servers: sending goes over SMTP through `transfer_`, and
 * receiving and deleting go over IMAP through `imap_` or over POP3 through `transfer_`. `signOn`
 * checks the user name and password against the receiving server, and only on success keeps the
 * password in a process-wide table, keyed by account, so later instances of the same account start
 * with it. `fetch` fills `cache_` with downloaded messages keyed by IMAP UID or POP3 UIDL, then
 * replaces `list_` with the ids to show. `message`, `saveAttachment` and `deleteMessage` take
 * indexes into `list_`, so they refer to the last fetch. Signing on again or off empties both.
 */
#include "NetworkMailService.h"

#include "MimeMessage.h"
#include "SaveAttachment.h"

#include <QCoreApplication>
#include <QMutex>
#include <QRegularExpression>
#include <QUrl>

namespace {

// The helpers in this namespace belong to no class, so they translate under the class's context
// name by hand.
QString tr(const char* text)
{
    return QCoreApplication::translate("NetworkMailService", text);
}

// Passwords of this run, by account, in memory only.
QMutex passwordsLock;
// One table for all instances of the process; every caller takes `passwordsLock` first, because
// services of different accounts may run on different threads.
QHash<QString, QString>& passwords()
{
    static QHash<QString, QString> held;
    return held;
}

// The separator keeps user "ab" on server "c" apart from user "a" on server "bc". Ports are not
// part of the key, so accounts that differ only in port share a password.
QString accountKey(const MailAccount& account)
{
    return account.userName + QLatin1Char('\n') + account.receiveServer + QLatin1Char('\n') + account.sendServer;
}

// Gives "host:port" for a URL. A bare IPv6 address such as "::1" with port 993 becomes
// "[::1]:993", so its colons are not read as the port. A name with non-ASCII letters is turned
// into its ASCII (ACE) form, and when `QUrl::toAce` returns empty the UTF-8 text is used instead.
QByteArray hostPart(const QString& server, int port)
{
    QString host = server.trimmed();
    if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('[')))
        host = QLatin1Char('[') + host + QLatin1Char(']'); // an IPv6 address
    return QUrl::toAce(host).isEmpty() ? host.toUtf8() + ':' + QByteArray::number(port)
                                        : QUrl::toAce(host) + ':' + QByteArray::number(port);
}

} // namespace

// Both transports get the same CA file, time-out and cancel check. Only `transfer_` reports
// progress by itself; for IMAP, `fetchImap` reports progress from the bodies it counts. A password
// remembered from an earlier sign-on in this run is picked up here, so `needsPassword` can be
// false at once.
NetworkMailService::NetworkMailService(const MailAccount& account) : account_(account)
{
    transfer_.setCaFile(account.caFile);
    transfer_.setTimeout(account.timeoutSeconds);
    transfer_.setCancelFlag([this] { return cancelRequested(); });
    transfer_.setProgress([this](qint64 done, qint64 total) { reportProgress(done, total); });
    imap_.transfer().setCaFile(account.caFile);
    imap_.transfer().setTimeout(account.timeoutSeconds);
    imap_.transfer().setCancelFlag([this] { return cancelRequested(); });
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
    // The first `arg` call fills %1 and %2 together and the second fills %3 with the port, so the
    // result reads "IMAP server:993".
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
    // An account with no user name never asks for a password.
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
    return receiveFailure(what, transfer_.error());
}

MailResult NetworkMailService::receiveFailure(const QString& what, const QString& error) const
{
    return MailResult::failure(tr("%1 at %2:%3 failed: %4")
                                   .arg(what, account_.receiveServer.trimmed())
                                   .arg(account_.receivePort)
                                   .arg(error));
}

// An empty `password` keeps the one already held, which is how `ensureSignedOn` signs on again.
// Clearing the cache and list makes indexes from an earlier session count for nothing.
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
        // Signing on proves the user name and password. IMAP: the connection the fetches
        // use; POP3: the listing its URL gives by default.
        const bool imap = account_.receiveProtocol == MailAccount::Protocol::Imap;
        bool on = false;
        QString error;
        bool refused = false;
        if (imap) {
            imap_.transfer().setLogin(account_.userName.trimmed(), password_);
            on = imap_.open(receiveRequest());
            error = imap_.error();
            refused = imap_.loginRefused();
        } else {
            QByteArray ignored;
            on = transfer_.perform(receiveRequest(), &ignored);
            error = transfer_.error();
            refused = transfer_.loginRefused();
        }
        // Only a refusal of the login drops the password, from this instance and from the table. A
        // network failure keeps it, so trying again does not ask for it.
        if (!on) {
            signedOn_ = false;
            if (refused) {
                password_.clear();
                forgetPassword(account_);
            }
            return receiveFailure(tr("Signing on"), error);
        }
        signedOn_ = true;
    }
    // The password is kept only after a sign-on that worked, or one with no receiving server,
    // where nothing was checked.
    if (!password_.isEmpty()) {
        QMutexLocker lock(&passwordsLock);
        passwords().insert(accountKey(account_), password_);
    }
    return MailResult::success();
}

void NetworkMailService::signOff()
{
    imap_.close();
    // After this, `messageCount` is 0 and the next fetch or delete signs on again through
    // `ensureSignedOn`.
    transfer_.disconnect(); // libcurl says QUIT when it closes the connection
    signedOn_ = false;
    cache_.clear();
    list_.clear();
}

MailResult NetworkMailService::ensureSignedOn()
{
    // Signs on with the password already held, which may be empty.
    return signedOn_ ? MailResult::success() : signOn({});
}

MailMessage NetworkMailService::message(int n) const
{
    // Returns an empty message for an index outside the last fetch; `cache_.value` also gives an
    // empty one for an id that is no longer cached.
    if (n < 0 || n >= list_.size())
        return {};
    return cache_.value(list_.at(n)).fields;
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

// Opens the connection again when it was closed (a failure, a cancel), and selects the
// inbox: the server brings its view up to date then (mail that came since the last
// fetch, mail another program deleted). *exists: the count of messages, -1 when unsaid.
// A connection the server closed while it lay idle (servers sign off quiet clients after
// a while) is found out here and opened once more.
MailResult NetworkMailService::selectInbox(qint64* exists)
{
    // The loop runs at most twice: `again` is false on the first pass and true on the second.
    for (bool again = false;; again = true) {
        if (!imap_.isOpen()) {
            imap_.transfer().setLogin(account_.userName.trimmed(), password_);
            if (!imap_.open(receiveRequest()))
                return receiveFailure(tr("Signing on"), imap_.error());
        }
        *exists = -1;
        const bool selected = imap_.run("SELECT INBOX", [exists](const ImapResponse& r) {
            if (r.text.endsWith(" EXISTS")) {
                bool ok = false;
                // The count sits between the leading "* " (2 characters) and " EXISTS" (7). For "*
                // 12 EXISTS" (11 characters), `mid(2, 2)` gives "12".
                const qint64 n = r.text.mid(2, r.text.size() - 9).toLongLong(&ok);
                if (ok)
                    *exists = n;
            }
        });
        if (selected)
            return MailResult::success();
        // A refusal (the connection stays open), a time-out or a cancel is not tried again.
        if (again || imap_.isOpen() || imap_.transfer().timedOut() || cancelRequested())
            return receiveFailure(tr("Opening the inbox"), imap_.error());
    }
}

MailResult NetworkMailService::fetchImap(bool unreadOnly)
{
    qint64 exists = -1;
    MailResult selected = selectInbox(&exists);
    if (!selected)
        return selected;

    // Every message's UID, read flag and size in one answer.
    struct Listed
    {
        qint64 uid;
        bool seen;
        qint64 size;
    };
    QList<Listed> listed;
    // An inbox said to hold no messages is not listed. An unknown count (-1) is still listed.
    if (exists != 0) {
        const bool ok = imap_.run("UID FETCH 1:* (UID FLAGS RFC822.SIZE)", [&listed](const ImapResponse& r) {
            ImapFetchItem item;
            // Answers without a UID or flags are dropped. A missing or negative size counts as 0,
            // so the progress total cannot shrink.
            if (readFetchResponse(r, &item) && item.uid > 0 && item.hasFlags)
                listed.append({item.uid, item.seen, std::max<qint64>(item.size, 0)});
        });
        if (!ok)
            return receiveFailure(tr("Listing the mailbox"), imap_.error());
    }
    // Sorting and then removing duplicates keeps one entry per UID, in rising UID order, which is
    // the order `list_` takes.
    std::sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) { return a.uid < b.uid; });
    listed.erase(std::unique(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) { return a.uid == b.uid; }),
                 listed.end());

    // The bodies not downloaded before in this session, in one answer. PEEK: reading
    // them leaves them unread on the server.
    QList<qint64> missing;
    QSet<qint64> missingSet;
    qint64 total = 0;
    for (const Listed& l : std::as_const(listed)) {
        // Bodies cached in this session are not downloaded again, so a second fetch asks only for
        // new mail.
        if ((unreadOnly && l.seen) || cache_.contains(QString::number(l.uid)))
            continue;
        missing.append(l.uid);
        missingSet.insert(l.uid);
        total += l.size;
    }
    QStringList problems;
    if (!missing.isEmpty()) {
        qint64 done = 0;
        reportProgress(0, total);
        const bool ok = imap_.run("UID FETCH " + imapUidSet(missing) + " (UID BODY.PEEK[])", [&](const ImapResponse& r) {
            ImapFetchItem item;
            // `remove` returns false for a UID that was not asked for or has already arrived, so a
            // stray or repeated body is ignored.
            if (!readFetchResponse(r, &item) || !item.hasBody || !missingSet.remove(item.uid))
                return;
            const QString id = QString::number(item.uid);
            Stored stored{item.body, readMailMessage(item.body)};
            stored.fields.id = id;
            if (!stored.fields.problem.isEmpty())
                problems << tr("%1 (%2): %3").arg(stored.fields.subject, stored.fields.fromAddress,
                                                  stored.fields.problem);
            cache_.insert(id, std::move(stored));
            done += item.body.size();
            // Bodies can be larger than the listed sizes, so `done` is capped at `total`.
            reportProgress(std::min(done, total), total);
        });
        // Bodies received before a failure stay in `cache_`, but `list_` keeps the previous fetch.
        if (!ok)
            return cancelRequested() ? MailResult::failure(tr("Cancelled."))
                                     : receiveFailure(tr("Downloading the messages"), imap_.error());
    }

    // A message deleted between the listing and the download is left out.
    QList<QString> ids;
    for (const Listed& l : std::as_const(listed)) {
        if (unreadOnly && l.seen)
            continue;
        const QString id = QString::number(l.uid);
        const auto stored = cache_.find(id);
        if (stored == cache_.end())
            continue;
        // The read state comes from the server's flag on every fetch, even for a cached body.
        stored->fields.unread = !l.seen;
        ids.append(id);
    }
    list_ = ids;
    return MailResult::success(problems.isEmpty() ? QString()
                                                   : tr("Some messages could not be read fully:\n%1")
                                                         .arg(problems.join(QLatin1Char('\n'))));
}

// `list` is cleared only after the command worked. Lines whose first word is not a number, such as
// an empty last line, are skipped, and words after the second are ignored.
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
        // A message counts as unread until a full fetch in this run has listed it.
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
        // The entry exists here, because it was either cached before or inserted just above.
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

// Message numbers in errors are one-based, so index 0 is reported as "message number 1".
MailResult NetworkMailService::saveAttachment(int n, int attachment, const QString& folder, QString* savedPath)
{
    if (n < 0 || n >= list_.size())
        return MailResult::failure(tr("There is no message number %1.").arg(n + 1));
    // Works from the cached copy without signing on. An id missing from the cache gives empty raw
    // bytes and fields.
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
    // Only a delete that worked removes the entry, and every later index then moves down by one.
    if (result) {
        list_.removeAt(n);
        cache_.remove(id);
    }
    return result;
}

MailResult NetworkMailService::deleteImap(const QString& id)
{
    // By UID, and only that UID is expunged: a message another program marked for deletion stays.
    qint64 exists = -1;
    // UID STORE and UID EXPUNGE act on the selected mailbox, so the inbox is selected, and
    // reopened if needed, first.
    MailResult selected = selectInbox(&exists);
    if (!selected)
        return selected;
    const QByteArray uid = id.toLatin1();
    const auto ignore = [](const ImapResponse&) {};
    if (!imap_.run("UID STORE " + uid + " +FLAGS.SILENT (\\Deleted)", ignore)
        || !imap_.run("UID EXPUNGE " + uid, ignore))
        return receiveFailure(tr("Deleting the message"), imap_.error());
    return MailResult::success();
}

MailResult NetworkMailService::deletePop3(const QString& id)
{
    QList<QPair<int, QString>> uidls;
    if (!pop3Uidls(&uidls))
        return receiveFailure(tr("Listing the mailbox"));
    int number = -1;
    // Message numbers change from session to session, so the number is looked up by UIDL on the
    // current connection. If a UIDL is listed twice, the last one wins.
    for (const auto& [n, uidl] : std::as_const(uidls))
        if (uidl == id)
            number = n;
    if (number < 0)
        return MailResult::failure(tr("The message is no longer in the mailbox."));
    // The number is valid on this connection only; the delete is kept when it closes (QUIT).
    CurlTransfer::Request request = receiveRequest({}, "DELE " + QByteArray::number(number));
    request.noBody = true;
    // Closing right after DELE ends the session at once, so the deletion is kept.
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
    // Without a sender address, the user name is used when it contains "@".
    if (from.isEmpty() && account_.userName.contains(QLatin1Char('@')))
        from = account_.userName.trimmed();
    QByteArray bytes;
    QString error;
    if (!writeMailMessage(outgoing, from, &bytes, &error))
        return MailResult::failure(error);
    // When signed on, `signOn` has already given `transfer_` the login; otherwise it is set here,
    // so sending works on an account with no receiving server.
    if (!signedOn_) {
        transfer_.setLogin(account_.userName.trimmed(), password_);
    }
    CurlTransfer::Request request;
    request.url = sendUrl();
    request.startTls = account_.sendSecurity == MailAccount::Security::StartTls;
    // SMTP takes the sender and recipient as paths in angle brackets.
    request.mailFrom = '<' + from.toUtf8() + '>';
    request.recipient = '<' + outgoing.recipientAddress.trimmed().toUtf8() + '>';
    request.upload = &bytes;
    QByteArray ignored;
    if (!transfer_.perform(request, &ignored)) {
        // As in `signOn`, only a refused login drops the password; other failures keep it.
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
