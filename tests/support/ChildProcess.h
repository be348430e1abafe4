#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs work in a forked child of the test, for what cannot be tried in the
// test's own process: being stopped dead at some step (as by kill -9), or
// meeting permission bits that root would ignore.
namespace ChildProcess {

// True when this process ignores permission bits (root): tests of
// unreadable or read-only files then run their work as "nobody".
inline bool privileged()
{
    return ::geteuid() == 0;
}

struct Result
{
    int exitCode = -1; // the child's exit status; -1 when it did not exit normally
    QString output;    // what `work` returned
};

// Runs `work` in a child and waits for it. With `unprivileged`, a root test
// drops to the user and group "nobody" (65534) first. `work` may end the
// child itself with _exit.
inline Result run(const std::function<QString()>& work, bool unprivileged = false)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        if (unprivileged && privileged()) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(3);
        }
        const QByteArray out = work().toUtf8();
        if (::write(fds[1], out.constData(), static_cast<size_t>(out.size())) < 0)
            ::_exit(4);
        ::_exit(0);
    }
    ::close(fds[1]);
    QByteArray out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<qsizetype>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    Result result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.output = QString::fromUtf8(out);
    return result;
}

} // namespace ChildProcess
