/*
 * Defines the three default name-table rows and appends one through the cursor when its table is
 * empty, stamping both dates from a single reading of the clock.
 */
#include "DefaultRows.h"

#include "OleDateTime.h"
#include "TableCursor.h"

const DefaultRow DefaultAddressBook{"AddrBook", "AddrBookName", "*Default", "AddrBookDesc",
                                    "Default Address Book 1 Description"};
const DefaultRow DefaultSchedule{"Schedule", "ScheduleName", "Schedule 1", "ScheduleDesc",
                                 "Schedule 1 Description"};
const DefaultRow DefaultNote{"NoteBook", "NoteBookName", "Note 1", "NoteBookDesc",
                             "Note 1 Description"};

bool ensureDefaultRow(TableCursor& cursor, const DefaultRow& row)
{
    // Any existing row means nothing is added, so repeated calls add at most one row.
    if (cursor.recordCount() > 0)
        return false;
    // Both stamps use the same reading of the clock, so DateCreated equals DateUpdated on the new
    // row.
    const double now = nowOleDateTime();
    cursor.append();
    cursor.fieldByName(QLatin1String(row.nameField)).setAsString(QLatin1String(row.name));
    cursor.fieldByName(QLatin1String(row.descriptionField)).setAsString(QLatin1String(row.description));
    cursor.fieldByName(QStringLiteral("DateCreated")).setAsDateTime(now);
    cursor.fieldByName(QStringLiteral("DateUpdated")).setAsDateTime(now);
    cursor.post();
    return true;
}
