#pragma once

#include <QString>
#include <QVariant>

// The texts of the main window's tree items. The texts are for reading
// only: each item also carries its row's key (TreeItemKeys.h), which is what
// a click reads, since a name may hold the separator's "-" itself.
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

// ASCII letters compared without regard to case, everything else exactly.
bool sameNameIgnoringAsciiCase(const QString& a, const QString& b);

} // namespace TreeText
