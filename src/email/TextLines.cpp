/*
 * Reads and writes whole files as lists of UTF-8 lines, first passing each path's folder and file
 * name through resolveFileName.
 */
#include "TextLines.h"

#include "app/FilePaths.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace TextLines {

namespace {

QString resolved(const QString& path)
{
    const QFileInfo info(path);
    return resolveFileName(info.path(), info.fileName());
}

} // namespace

bool read(const QString& path, QStringList* lines, QString* error)
{
    QFile file(resolved(path));
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // The output list is cleared only after a successful read, so a failure leaves the caller's
    // list as it was.
    lines->clear();
    if (bytes.isEmpty())
        return true;
    QString text = QString::fromUtf8(bytes);
    // The last terminator is dropped so it does not yield an extra empty line. "a\r\nb\r\n"
    // becomes "a\r\nb\r", which splits into "a\r" and "b\r", and both then lose the CR.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    const QStringList raw = text.split(QLatin1Char('\n'));
    for (QString line : raw) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        lines->append(line);
    }
    return true;
}

bool write(const QString& path, const QStringList& lines, QString* error)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    QSaveFile file(resolved(path));
    // When the file cannot be replaced through a temporary copy, QSaveFile writes the target
    // directly instead.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace TextLines
