#pragma once

#include "LabelLayout.h"

#include <QString>

class PageFrame;
class TableCursor;

// The printed reports, drawn through a page frame from open cursors. Each
// runs a whole job: it starts it, draws every row and ends it. A selection
// that is not open prints nothing and says so; an error half-way through
// drops the job. Each returns false with the reason in `error`.
namespace ReportPrinting {

// The list of names, addresses and home phones, one row per address.
bool PrintNameList(PageFrame& frame, TableCursor& selection, QString* error);

// Mailing labels across and down the sheet.
bool PrintLabels(PageFrame& frame, TableCursor& selection, const LabelLayout& layout, QString* error);

// One form letter, as stored in the letters table.
struct FormLetterText
{
    QString senderName, senderAddress, senderCity, senderState, senderZip;
    QString greetingWord, greetingForm;
    bool colon = false;
    QString body, closing, signature;
};
// The letter at the current row of `letters`; an empty letter when there is
// none.
FormLetterText readFormLetter(TableCursor& letters);
// The width the body is wrapped to, right of its 1-inch margin: the page
// less a 1-inch margin on each side.
inline constexpr double LetterBodyWidth = 6.3;
// One letter per selected address, following each other down the page.
bool PrintFormLetters(PageFrame& frame, TableCursor& selection, const FormLetterText& letter, QString* error);

// The schedule rows of the selection, each followed by its entries from
// `details` (filtered to the schedule and in date and time order).
bool PrintSchedule(PageFrame& frame, TableCursor& selection, TableCursor& details,
                   const QString& scheduleText, QString* error);

// One line per selected clip note.
bool PrintNotes(PageFrame& frame, TableCursor& selection, const QString& choiceText, QString* error);

} // namespace ReportPrinting
