/*
 * Builds the names for zip archives made from e-mail attachments and for the folders that received
 * archives are unpacked into. Every function works only on the strings it is given and touches no
 * files. bareName is also the step that lets archiveFromDialog check the extension of the file
 * name alone.
 */
#include "ZipNaming.h"

namespace ZipNaming {

QString archiveForFirstAttachment(const QString& firstAttachment)
{
    const qsizetype dot = firstAttachment.indexOf(QLatin1Char('.'));
    // For example, "notes.txt" gives "notes.Zip", and "readme" gives "readme.Zip".
    return (dot < 0 ? firstAttachment : firstAttachment.left(dot)) + QStringLiteral(".Zip");
}

QString archiveFromDialog(const QString& pickedPath)
{
    // The extension is taken from the bare name, so a dot in a folder name is not read as one:
    // "out.d/report" has no extension and becomes "out.d/report.Zip".
    const QString file = bareName(pickedPath);
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : file.mid(dot).toUpper();
    if (extension == QStringLiteral(".ZIP"))
        return pickedPath;
    return pickedPath + QStringLiteral(".Zip");
}

QString bareName(const QString& entryPath)
{
    // If neither separator is present, both searches give -1 and mid(0) returns the whole path.
    // For example, "a\\b/c.txt" cuts at the "/" and gives "c.txt".
    const qsizetype cut = std::max(entryPath.lastIndexOf(QLatin1Char('/')), entryPath.lastIndexOf(QLatin1Char('\\')));
    return entryPath.mid(cut + 1);
}

QString folderForMessage(const QString& messageKey)
{
    QString name;
    for (const QChar c : messageKey) {
        // Only the ASCII ranges are tested, so accented letters and other non-ASCII characters
        // become "_" as well.
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
                           || c == u'.' || c == u'-' || c == u'_';
        name += plain ? c : QLatin1Char('_');
        if (name.size() == 80)
            break;
    }
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        name.prepend(QLatin1Char('m'));
    return name.left(80);
}

} // namespace ZipNaming
