/*
 * Converts between stored day numbers and the text of date entries. The format is the system short
 * date format widened to a four-digit year. parse tries that format first, then the locale's own
 * short format with a correction for two-digit years, then ISO. text and storedValue go through
 * the fromOleDateTime and toOleDateTime helpers.
 */
#include "DateEntryFormat.h"

#include "app/Clock.h"
#include "data/OleDateTime.h"

#include <QLocale>
#include <QRegularExpression>

namespace DateEntryFormat {

namespace {

bool hasFourDigitYear(const QString& format)
{
    return format.contains(QStringLiteral("yyyy"));
}

} // namespace

QString format()
{
    QString f = QLocale::system().dateFormat(QLocale::ShortFormat);
    if (!hasFourDigitYear(f)) {
        // Any run of y, even a single one, becomes yyyy: d/M/yy becomes d/M/yyyy.
        static const QRegularExpression twoDigitYear(QStringLiteral("y+"));
        f.replace(twoDigitYear, QStringLiteral("yyyy"));
    }
    return f;
}

QString text(const QVariant& stored)
{
    if (stored.isNull() || !stored.isValid())
        return {};
    return QLocale::system().toString(fromOleDateTime(stored.toDouble()).date(), format());
}

std::optional<QDate> parse(const QString& typed)
{
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const QLocale locale = QLocale::system();

    QDate date = locale.toDate(t, format());
    if (date.isValid())
        return date;

    const QString shortFormat = locale.dateFormat(QLocale::ShortFormat);
    if (!hasFourDigitYear(shortFormat)) {
        date = locale.toDate(t, shortFormat);
        if (date.isValid()) {
            // The parser puts a two-digit year into the 1900s; take the
            // century that brings it nearest the present instead.
            const int current = Clock::now().date().year();
            // The two typed digits are placed in the current century, then moved by 100 if they
            // land too far ahead or behind. If the current year ends in 25 and 98 was typed, the
            // year first lands 73 years ahead; that is more than 19, so it moves back a century.
            int year = current - current % 100 + date.year() % 100;
            if (year > current + 19)
                year -= 100;
            else if (year <= current - 81)
                year += 100;
            // The date is rebuilt, and checked again, because 29 February can become invalid under
            // its new year; an invalid date falls through to ISO.
            date = QDate(year, date.month(), date.day());
            if (date.isValid())
                return date;
        }
    }

    // yyyy-MM-dd is accepted in any locale.
    date = QDate::fromString(t, Qt::ISODate);
    if (date.isValid())
        return date;
    return std::nullopt;
}

double storedValue(const QDate& date)
{
    return toOleDateTime(QDateTime(date, QTime(0, 0)));
}

} // namespace DateEntryFormat
