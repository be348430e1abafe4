/*
 * Implements the file steps with POSIX open, fsync, rename and access on paths encoded by
 * QFile::encodeName. The fault hook lives in one function-local static, which stays empty until
 * setFaultHook installs one.
 */
#include "FileSteps.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace filesteps {

bool syncPath(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool replaceFile(const QString& from, const QString& to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return false;
    // The folder flush's result is ignored, so true means only that the rename succeeded.
    syncPath(QFileInfo(to).absolutePath());
    return true;
}

void removeWithCompanions(const QString& path)
{
    // The empty suffix comes last, so the file itself is removed after its companions.
    for (const char* suffix : {"-wal", "-shm", "-journal", ""})
        QFile::remove(path + QLatin1String(suffix));
}

bool isWritable(const QString& path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

bool isReadable(const QString& path)
{
    return ::access(QFile::encodeName(path).constData(), R_OK) == 0;
}

namespace {
FaultHook& installedHook()
{
    static FaultHook hook;
    return hook;
}
} // namespace

void setFaultHook(FaultHook hook)
{
    installedHook() = std::move(hook);
}

void faultPoint(const char* point)
{
    // An empty std::function tests false, so without a hook every fault point does nothing.
    if (const FaultHook& hook = installedHook())
        hook(point);
}

} // namespace filesteps
