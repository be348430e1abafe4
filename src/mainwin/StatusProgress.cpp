/*
 * Times the job from construction. Each done() after the shared delay writes "what: count" to the
 * status bar, and destruction clears the bar only if something was shown.
 */
#include "StatusProgress.h"

#include "MainWindowServices.h"

namespace {

// Shared by every instance, so setDelay changes it for all jobs.
int delay = 1000;

} // namespace

StatusProgress::StatusProgress(QString what) : what_(std::move(what))
{
    clock_.start();
}

StatusProgress::~StatusProgress()
{
    if (!shown_)
        return;
    if (MainWindowServices* main = MainServices())
        main->showStatusMessage(QString());
}

void StatusProgress::done(int count)
{
    if (clock_.elapsed() < delay)
        return;
    MainWindowServices* main = MainServices();
    if (!main)
        return;
    shown_ = true;
    main->showStatusMessage(QStringLiteral("%1: %2").arg(what_).arg(count));
}

void StatusProgress::setDelay(int milliseconds)
{
    delay = milliseconds;
}
