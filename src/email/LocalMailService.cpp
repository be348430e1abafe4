/*
 * Serves mail from a local Maildir folder when no account is set up. signOn and sendMessage create
 * cur, new, tmp and Sent under the folder. fetch reads every file of new and cur into entries_,
 * and message, saveAttachment and deleteMessage address those entries by their index in that list.
 * An index holds only until the next fetch or deletion: fetch replaces the list, and deleteMessage
 * shifts later entries down by one.
 */
#include "LocalMailService.h"

#include "MimeMessage.h"
#include "SaveAttachment.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("LocalMailService", text);
}

// Maildir flags follow ":2," in a file name; "S" marks a message as seen.
bool isSeen(const QFileInfo& file)
{
    // Only a file in cur counts as seen; a file in new is unread whatever its name says. The flags
    // are the text after the last ":2,", so "1.host:2,RS" is seen and "1.host:2,R" is not.
    const QString name = file.fileName();
    const qsizetype info = name.lastIndexOf(QStringLiteral(":2,"));
    return file.dir().dirName() == QLatin1String("cur") && info >= 0 && name.mid(info + 3).contains(QLatin1Char('S'));
}

QString uniqueName()
{
    // The counter keeps names apart within one process when two messages are sent in the same
    // millisecond; the time and the process id keep runs apart.
    static std::atomic_int counter{0};
    return QStringLiteral("%1.P%2Q%3.quillery")
        .arg(QDateTime::currentMSecsSinceEpoch())
        .arg(QCoreApplication::applicationPid())
        .arg(++counter);
}

} // namespace

LocalMailService::LocalMailService(const QString& mailFolder) : folder_(QDir::cleanPath(mailFolder)) {}

QString LocalMailService::describe() const
{
    return tr("No mail account is set up: mail is read from the folder %1 and sent mail is kept in its "
              "Sent folder. Set up an account under Set Program Options, Email Settings.")
        .arg(QDir::toNativeSeparators(folder_));
}

MailResult LocalMailService::makeFolders() const
{
    // mkpath succeeds for a folder that already exists, so this can run before every send; the
    // first failure stops the loop and names the whole mail folder.
    QDir dir;
    for (const char* sub : {"cur", "new", "tmp", "Sent"})
        if (!dir.mkpath(folder_ + QLatin1Char('/') + QLatin1String(sub)))
            return MailResult::failure(tr("The mail folder %1 cannot be made.").arg(QDir::toNativeSeparators(folder_)));
    return MailResult::success();
}

MailResult LocalMailService::signOn(const QString&)
{
    // The password is ignored: signing on only makes sure the folders exist.
    MailResult made = makeFolders();
    signedOn_ = made.ok;
    return made;
}

MailResult LocalMailService::fetch(bool unreadOnly)
{
    if (!signedOn_) {
        MailResult on = signOn({});
        if (!on)
            return on;
    }
    QList<QFileInfo> files;
    for (const char* sub : {"new", "cur"})
        files += QDir(folder_ + QLatin1Char('/') + QLatin1String(sub))
                     .entryInfoList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden);
    // Oldest first, as a mailbox lists them; the name breaks ties so the order is stable.
    std::sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const QDateTime ta = a.lastModified(), tb = b.lastModified();
        return ta != tb ? ta < tb : a.fileName() < b.fileName();
    });
    QList<Entry> entries;
    QStringList problems;
    qint64 done = 0;
    for (const QFileInfo& info : std::as_const(files)) {
        // A cancel returns before entries_ is assigned, so the list from the previous fetch stays
        // in place.
        if (cancelRequested())
            return MailResult::failure(tr("Cancelled."));
        const bool seen = isSeen(info);
        if (unreadOnly && seen)
            continue;
        QFile file(info.filePath());
        // An unreadable file is left out of the list and noted, and the fetch still succeeds with
        // the rest.
        if (!file.open(QIODevice::ReadOnly)) {
            problems << tr("%1 cannot be read: %2").arg(info.fileName(), file.errorString());
            continue;
        }
        const QByteArray raw = file.readAll();
        done += raw.size();
        reportProgress(done, 0);
        Entry entry{info.filePath(), readMailMessage(raw)};
        // The file name is the message's id, and a message without a valid date takes the file's
        // modification time.
        entry.fields.id = info.fileName();
        entry.fields.unread = !seen;
        if (!entry.fields.date.isValid())
            entry.fields.date = info.lastModified();
        if (!entry.fields.problem.isEmpty())
            problems << tr("%1: %2").arg(info.fileName(), entry.fields.problem);
        entries.append(entry);
    }
    entries_ = entries;
    return MailResult::success(problems.isEmpty() ? QString()
                                                  : tr("Some messages could not be read fully:\n%1")
                                                        .arg(problems.join(QLatin1Char('\n'))));
}

MailMessage LocalMailService::message(int n) const
{
    // An index out of range gives an empty MailMessage rather than a failure.
    return n >= 0 && n < entries_.size() ? entries_.at(n).fields : MailMessage{};
}

MailResult LocalMailService::saveAttachment(int n, int attachment, const QString& folder, QString* savedPath)
{
    if (n < 0 || n >= entries_.size())
        return MailResult::failure(tr("There is no message number %1.").arg(n + 1));
    const Entry& entry = entries_.at(n);
    // The file is read again for each save, so the attachment comes from the file as it is on disk
    // now.
    QFile file(entry.path);
    if (!file.open(QIODevice::ReadOnly))
        return MailResult::failure(tr("The message file %1 cannot be read: %2").arg(entry.path, file.errorString()));
    return saveAttachmentBytes(file.readAll(), entry.fields, attachment, folder, savedPath);
}

MailResult LocalMailService::deleteMessage(int n)
{
    if (n < 0 || n >= entries_.size())
        return MailResult::failure(tr("There is no message number %1.").arg(n + 1));
    QFile file(entries_.at(n).path);
    // A file that is already gone counts as deleted, and its entry is still removed from the list.
    if (file.exists() && !file.remove())
        return MailResult::failure(tr("The message file %1 cannot be deleted: %2")
                                       .arg(entries_.at(n).path, file.errorString()));
    entries_.removeAt(n);
    return MailResult::success();
}

MailResult LocalMailService::sendMessage(const OutgoingMessage& outgoing)
{
    MailResult made = makeFolders();
    if (!made)
        return made;
    QByteArray bytes;
    QString error;
    // A blank sender becomes me@localhost, so the written message always has a sender.
    const QString from = outgoing.fromAddress.trimmed().isEmpty() ? QStringLiteral("me@localhost")
                                                                  : outgoing.fromAddress;
    if (!writeMailMessage(outgoing, from, &bytes, &error))
        return MailResult::failure(error);
    // Written under a temporary name and renamed, so a half-written message never shows.
    QSaveFile file(folder_ + QStringLiteral("/Sent/") + uniqueName() + QStringLiteral(".eml"));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return MailResult::failure(tr("The sent message cannot be kept in %1: %2")
                                       .arg(QDir::toNativeSeparators(folder_), file.errorString()));
    reportProgress(bytes.size(), bytes.size());
    return MailResult::success();
}
