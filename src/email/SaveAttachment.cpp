/*
 * Saves one attachment of a raw message. It checks the number against the parsed fields, asks
 * readAttachmentBytes for the bytes, makes the folder, keeps the name inside that folder and
 * writes through QSaveFile; each failure comes back as a translated MailResult.
 */
#include "SaveAttachment.h"

#include "MimeMessage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("SaveAttachment", text);
}

} // namespace

MailResult saveAttachmentBytes(const QByteArray& raw, const MailMessage& fields, int attachment,
                               const QString& folder, QString* savedPath)
{
    if (attachment < 0 || attachment >= fields.attachments.size())
        return MailResult::failure(tr("The message has no attachment number %1.").arg(attachment + 1));
    QByteArray bytes;
    QString error;
    if (!readAttachmentBytes(raw, attachment, &bytes, &error))
        return MailResult::failure(error);
    QDir dir(folder);
    // mkpath(".") makes the folder and any missing parents, and succeeds when it already exists.
    if (!dir.mkpath(QStringLiteral(".")))
        return MailResult::failure(tr("The folder %1 cannot be made.").arg(QDir::toNativeSeparators(folder)));
    // The name is bare already; checked again so that nothing lands outside the folder.
    const QString name = safeAttachmentName(fields.attachments.at(attachment).name, attachment);
    const QString path = dir.absoluteFilePath(name);
    // A name holding a separator or ".." would resolve into another directory, whose absolute path
    // differs from the folder's.
    if (QFileInfo(path).absolutePath() != dir.absolutePath())
        return MailResult::failure(tr("The attachment name %1 is refused.").arg(name));
    // An existing link at the path is removed so the save makes an ordinary file there; if it
    // cannot be removed, nothing is written.
    if (QFileInfo(path).isSymLink() && !QFile::remove(path))
        return MailResult::failure(tr("%1 is a link and cannot be replaced.").arg(QDir::toNativeSeparators(path)));
    QSaveFile file(path);
    // A short write also fails; without commit() the QSaveFile drops its data, so an existing file
    // of that name stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return MailResult::failure(tr("The attachment cannot be saved as %1: %2")
                                       .arg(QDir::toNativeSeparators(path), file.errorString()));
    if (savedPath)
        *savedPath = path;
    return MailResult::success();
}
