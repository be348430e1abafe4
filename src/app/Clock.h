#pragma once

#include <QDateTime>

// The program's one source of the current time. Tests set a fixed moment so
// that stamps and the status bar clock are predictable.
namespace Clock {

QDateTime now();                       // local time
void setFixed(const QDateTime& moment); // an invalid moment goes back to the system clock

} // namespace Clock
