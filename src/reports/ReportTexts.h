#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The texts the reports print, made from a row's values. A value "has a
// value" when it is neither null nor empty; callers pass "" for null.
namespace ReportTexts {

// "Smith, John"; "Smith" without a first name; "" without a last name.
QString nameLine(const QString& lastName, const QString& firstName);
// "Springfield,IL,62704", no blanks; "" without a city.
QString townLine(const QString& city, const QString& state, const QString& zip);
// The stored home phone's digits as "(555) 123-4567", filled from the left:
// a seven-digit number prints "(555) 123-4". "" for an empty value.
QString listPhone(const QString& digits);

// The greeting of a form letter: `word` is the letter's greeting word,
// `form` one of "First Name", "First Name + Last Name" and
// "Salutation + Last Name", `colon` the letter's colon option.
struct Addressee
{
    QString firstName;
    QString lastName;
    QString salutation;
};
QString greeting(const QString& word, const QString& form, bool colon, const Addressee& to);

// The first 30 characters of a memo, on one line (line breaks become
// blanks).
QString memoStart(const QString& memo);
// A text drawn on one line: each line break becomes a blank.
QString oneLine(const QString& text);
// A stored date key "yyyymmdd" as "mm/dd/yyyy"; anything else as stored.
QString scheduleDate(const QString& key);

// A letter body broken at its own line breaks, and each line wrapped at
// blanks to `width` as `measure` measures it; a word wider than `width`
// alone is broken between characters. Empty lines stay.
QStringList wrapLines(const QString& body, int width, const std::function<int(const QString&)>& measure);

} // namespace ReportTexts
