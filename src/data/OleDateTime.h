#pragma once

#include <QDateTime>

// Date-time values in the file are doubles counting days since 30 December
// 1899 at midnight; the fraction is the time of day. Before that day the
// whole part counts backwards while the fraction still counts forwards
// (-1.25 is 29 December 1899, 06:00).
double toOleDateTime(const QDateTime& local);
QDateTime fromOleDateTime(double value); // local time, to the millisecond

// The current local date and time from the program's clock.
double nowOleDateTime();
