#pragma once

#include <QString>

class TableCursor;

// The row a name table receives whenever it is found empty, so the trees
// and the windows always have a current address book, schedule and note.
struct DefaultRow
{
    const char* table;
    const char* nameField;
    const char* name;
    const char* descriptionField;
    const char* description;
};

extern const DefaultRow DefaultAddressBook; // "AddrBook": "*Default"
extern const DefaultRow DefaultSchedule;    // "Schedule": "Schedule 1"
extern const DefaultRow DefaultNote;        // "NoteBook": "Note 1"

// When the open cursor holds no row, appends the default row with both
// stamps set to now and posts it. Returns true when a row was added.
// Throws DbError like any cursor operation.
bool ensureDefaultRow(TableCursor& cursor, const DefaultRow& row);
