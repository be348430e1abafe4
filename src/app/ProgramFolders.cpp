/*
 * Decides where the program reads its own files and keeps the user's. A copy counts as installed
 * only when no Help folder stands beside the executable and one stands in ../share/quillery.
 * programFile tries the data folder, then that resource folder. defaultDataDir prefers a writable
 * executable folder over the user's data folder.
 */
#include "ProgramFolders.h"
#include "FilePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <unistd.h>

namespace ProgramFolders {

namespace {

QString installedShare(const QString& executableDir)
{
    return QDir::cleanPath(executableDir + QStringLiteral("/../share/quillery"));
}

} // namespace

bool isInstalled(const QString& executableDir)
{
    return !QFileInfo(executableDir + QStringLiteral("/Help")).isDir()
        && QFileInfo(installedShare(executableDir) + QStringLiteral("/Help")).isDir();
}

QString resourceDir(const QString& executableDir)
{
    return isInstalled(executableDir) ? installedShare(executableDir) : executableDir;
}

QString programFile(const QString& appDir, const QString& executableDir, const QString& name)
{
    const QString inData = resolveFileName(appDir, name);
    if (QFileInfo::exists(inData))
        return inData;
    const QString inProgram = resolveFileName(resourceDir(executableDir), name);
    return QFileInfo::exists(inProgram) ? inProgram : inData;
}

QString defaultDataDir(const QString& executableDir)
{
    // access with W_OK tests write permission on the folder itself, and an installed copy never
    // keeps data beside its executable.
    if (!isInstalled(executableDir) && ::access(QFile::encodeName(executableDir).constData(), W_OK) == 0)
        return executableDir;
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (dir.isEmpty() || !QDir().mkpath(dir))
        return {};
    return dir;
}

} // namespace ProgramFolders
