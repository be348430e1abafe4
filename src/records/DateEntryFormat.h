#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

// How a date entry shows and reads a date field: the user's short date
// format, with the year always written in four digits, so that what the
// entry shows reads back as the same date.
namespace DateEntryFormat {

// The short date format of the system locale with "yy" widened to "yyyy".
QString format();

// The stored value (days since 30 December 1899, or null) as the entry shows
// it; null shows nothing.
QString text(const QVariant& stored);

// The date the user typed, in the entry's format, in the locale's own short
// format (a two-digit year falls within the 80 years before and the 19 after
// the current year) or as yyyy-MM-dd. Nothing when the text is not a date;
// empty text is no date either (callers treat it as "clear the field").
std::optional<QDate> parse(const QString& typed);

// The value stored for `date`: the whole day number, at midnight.
double storedValue(const QDate& date);

} // namespace DateEntryFormat
