#pragma once

#include "BusyCursor.h"

#include <QElapsedTimer>
#include <QString>

// A longer job started from a window: the busy cursor for as long as the
// object lives and, once the job has run the delay (a second), "WHAT: N"
// in the main window's status bar each time it reports N; the line is
// cleared when the job ends.
class StatusProgress
{
public:
    explicit StatusProgress(QString what);
    ~StatusProgress();
    StatusProgress(const StatusProgress&) = delete;
    StatusProgress& operator=(const StatusProgress&) = delete;

    void done(int count);
    bool shown() const { return shown_; }

    // For tests: how long a job runs before its progress shows.
    static void setDelay(int milliseconds);

private:
    BusyCursor busy_;
    QString what_;
    QElapsedTimer clock_;
    bool shown_ = false;
};
