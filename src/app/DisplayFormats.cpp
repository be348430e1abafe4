/*
 * Turns dates, times and stored date-time values into text in the system locale's short date and
 * long time formats; dateTimeText converts the stored value with fromOleDateTime and joins the two
 * parts with a blank.
 */
#include "DisplayFormats.h"

#include "data/OleDateTime.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

QString longTimeFormat()
{
    // Locales put the zone in their long format ("HH:mm:ss t"); the program
    // shows local times only.
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    // Takes out the zone letters with the blanks around them: "HH:mm:ss t" becomes "HH:mm:ss " and
    // the trim leaves "HH:mm:ss".
    static const QRegularExpression zone(QStringLiteral("\\s*t+\\s*"));
    format.replace(zone, QStringLiteral(" "));
    return format.trimmed();
}

} // namespace

QString shortDateText(const QDate& date)
{
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

QString longTimeText(const QTime& time)
{
    return QLocale::system().toString(time, longTimeFormat());
}

QString dateTimeText(double value, bool omitMidnight)
{
    const QDateTime moment = fromOleDateTime(value);
    if (omitMidnight && moment.time() == QTime(0, 0))
        return shortDateText(moment.date());
    return shortDateText(moment.date()) + QLatin1Char(' ') + longTimeText(moment.time());
}
