#pragma once

#include "PlannerEntry.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class TableCursor;

// Reading a schedule's days from ScheduleDetail and writing one day back.
// The cursor is the window's own: sorted by
// "ScheduleName;ScheduleDate;ScheduleBeginTime" and filtered to one
// schedule. An entry keeps its row's ID as its tag, and a day is written
// back by those tags: a moved or stretched entry updates its own row, and
// rows the planner does not show (an unknown begin label, another tool's
// row) are never touched.
namespace ScheduleDayStore {

inline const QString SortOrder = QStringLiteral("ScheduleName;ScheduleDate;ScheduleBeginTime");
// "[ScheduleName] = '...'", a quote in the name doubled.
QString filterFor(const QString& scheduleName);

// The lines an entry's text is made of, and its text from its lines. Rows
// written by other tools may end lines with LF alone.
QStringList linesOfText(const QString& text);
QString textOfLines(const QStringList& lines);

// The entry the cursor's current row makes; none when its begin label is not
// one of the 96 (the row still shows in the grid).
std::optional<PlannerEntry> entryFromRow(TableCursor& cursor);

struct Day
{
    // Every distinct ScheduleDate of the schedule, in cursor order.
    QStringList dateKeys;
    // The entries of the day asked for, in cursor order.
    std::vector<PlannerEntry> entries;
};
// Walks the cursor from its first row to its last. The cursor ends on its
// last row.
Day loadDay(TableCursor& cursor, const QString& dateKey);

// Whether Save writes the entry: not when the first line of its text is
// blank.
bool isWorthSaving(const PlannerEntry& entry);

// Writes the entries of `day` that are worth saving, each into the row its
// tag names, or into a new row (stamped `createdAt`) when it has none or its
// row is gone; a new row's ID becomes the entry's tag. Nothing else is
// changed. Throws DbError when the engine refuses a write.
void saveDay(TableCursor& cursor, const QString& scheduleName, const QDate& day,
             std::vector<PlannerEntry>& entries, double createdAt);

// Moves the cursor to the row with this ID; false (and no move) when there
// is none.
bool locateId(TableCursor& cursor, qint64 id);

// Writes an entry's font or colours into its own row, when it has one.
// False when there is no row to write.
bool writeFont(TableCursor& cursor, const PlannerEntry& entry);
bool writeTextColor(TableCursor& cursor, const PlannerEntry& entry);
bool writeBackgroundColor(TableCursor& cursor, const PlannerEntry& entry);

} // namespace ScheduleDayStore
