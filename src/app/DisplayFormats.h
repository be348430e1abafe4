#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// Dates and times as the user's desktop writes them: the short date format
// and the long time format of the system locale. The long time is shown
// without a time zone.
QString shortDateText(const QDate& date);
QString longTimeText(const QTime& time);
// A stored date-time value (days since 30 December 1899): short date, a
// blank, long time. With `omitMidnight` the time is left out when it is
// exactly midnight.
QString dateTimeText(double value, bool omitMidnight = false);
