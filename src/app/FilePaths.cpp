#include "FilePaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

QString joined(const QString& folder, const QString& name)
{
    if (folder.isEmpty() || folder.endsWith('/'))
        return folder + name;
    return folder + '/' + name;
}

// One part of a path: the exact spelling if it exists, else the first case
// variant found in the folder, else the part as written.
QString resolvePart(const QString& folder, const QString& part)
{
    const QString exact = joined(folder, part);
    if (part == "." || part == ".." || QFileInfo::exists(exact))
        return exact;

    // An empty folder means the current folder, as for any relative path.
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    entries.sort(Qt::CaseSensitive);
    for (const QString& entry : entries) {
        if (entry.compare(part, Qt::CaseInsensitive) == 0)
            return joined(folder, entry);
    }
    return exact;
}

} // namespace

QString resolveFileName(const QString& folder, const QString& name)
{
    QString path = folder;
    // Doubled or trailing separators carry no name to look up.
    for (const QString& part : name.split('/', Qt::SkipEmptyParts))
        path = resolvePart(path, part);
    return path;
}
