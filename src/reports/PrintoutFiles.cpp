/*
 * Builds an unused PDF path for a job from its title and start time, inside a "Printouts" folder
 * that it creates when missing.
 */
#include "PrintoutFiles.h"

#include "app/FilePaths.h"

#include <QDir>
#include <QFileInfo>

namespace PrintoutFiles {

QString folderName()
{
    return QStringLiteral("Printouts");
}

QString newPrintoutPath(const QString& appDir, const QString& title, const QDateTime& when, QString* error)
{
    const QString folder = resolveFileName(appDir, folderName());
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
        if (error)
            *error = QStringLiteral("The folder \"%1\" for printouts could not be made.")
                         .arg(QDir::toNativeSeparators(folder));
        return {};
    }
    QString base = title.trimmed();
    for (QChar& c : base)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 32)
            c = QLatin1Char('-');
    if (base.isEmpty())
        base = QStringLiteral("Printout");
    base += QLatin1Char(' ') + when.toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
    QString path = folder + QLatin1Char('/') + base + QStringLiteral(".pdf");
    // Numbered names are tried from 2 up until one is free, e.g. "... 09.15.30 (2).pdf".
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder + QLatin1Char('/') + base + QStringLiteral(" (%1).pdf").arg(n);
    return path;
}

} // namespace PrintoutFiles
