#pragma once

#include <Qt>

// Every tree item carries the key of the row it shows as item data, so a
// click never has to cut a name out of a display text (a book named
// "Smith-Jones" holds the separator's "-" too).
namespace TreeItemKeys {

// Address book items and address items: the book's AddrBookName.
constexpr int BookName = Qt::UserRole + 1;
// Address items: the row's LASTNAME and FIRSTNAME.
constexpr int LastName = Qt::UserRole + 2;
constexpr int FirstName = Qt::UserRole + 3;
// Schedule items and their entry items: the schedule's ScheduleName.
constexpr int ScheduleName = Qt::UserRole + 4;
// Clip note items: the note's NoteBookName.
constexpr int NoteName = Qt::UserRole + 5;

} // namespace TreeItemKeys
