#pragma once

#include <QString>
#include <QVariant>

// The texts of the main window's tree items and the rules that read names
// back out of them. The trees keep nothing but these texts, so a click finds
// the current book, schedule or note by cutting its item's text.
namespace TreeText {

// name " - " description " - " date, the date being the row's DateUpdated in
// short date and long time (no time when exactly midnight; nothing when the
// row has no date).
QString rootItem(const QString& name, const QString& description, const QVariant& dateUpdated);

// HOMEPHONE as a whole number (an empty field gives "0"); longer than seven
// digits it becomes "(123) 456-7890", cut short when it has fewer digits.
QString phone(const QVariant& homePhone);

// LASTNAME " - " FIRSTNAME " - " phone " - " ID.
QString addressItem(const QString& lastName, const QString& firstName, const QVariant& homePhone,
                    qint64 id);

// "yyyymmdd" shown as month "/" day "/" year.
QString scheduleDay(const QString& scheduleDate);

// event " - " day " - " begin time " - " schedule name.
QString scheduleEntryItem(const QString& event, const QString& scheduleDate,
                          const QString& beginTime, const QString& scheduleName);

// The first q - 2 characters of `text`, q being the 1-based position of its
// first "-": a book, schedule or note name without the blank before " - ".
// Empty when the text has no "-".
QString nameBeforeFirstDash(const QString& text);

// An address item's text without its last " - " and the ID: the first p - 2
// characters, p being the 1-based position of the last "-".
QString withoutLastPart(const QString& text);

// A top-level item's text up to, not including, the first " - ".
QString rootItemKey(const QString& text);

// ASCII letters compared without regard to case, everything else exactly.
bool sameNameIgnoringAsciiCase(const QString& a, const QString& b);

} // namespace TreeText
