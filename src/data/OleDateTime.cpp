#include "OleDateTime.h"

#include "app/Clock.h"

#include <cmath>

namespace {
// A function, not a namespace-scope QDate: other files' static initialisers
// may convert dates before this file's statics are made.
QDate epoch()
{
    return QDate(1899, 12, 30);
}
constexpr double msPerDay = 86400000.0;
} // namespace

double toOleDateTime(const QDateTime& local)
{
    const qint64 days = epoch().daysTo(local.date());
    const double fraction = local.time().msecsSinceStartOfDay() / msPerDay;
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime fromOleDateTime(double value)
{
    const double whole = std::trunc(value);
    const double fraction = std::fabs(value - whole);
    qint64 ms = std::llround(fraction * msPerDay);
    qint64 days = static_cast<qint64>(whole);
    if (ms >= static_cast<qint64>(msPerDay)) { // rounding reached the next midnight
        ms = 0;
        days += value >= 0 ? 1 : -1;
    }
    return QDateTime(epoch().addDays(days), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

double nowOleDateTime()
{
    return toOleDateTime(Clock::now());
}
