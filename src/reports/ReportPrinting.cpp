/*
 * Draws the name list, mailing labels, form letters, schedules and clip notes onto a PageFrame,
 * reading rows from cursors that are already open. Each public report first checks that its
 * selection is active, then hands a drawing lambda to runJob, which begins the job, runs the
 * lambda and then either ends or aborts the job. Inside each lambda the Field handles are looked
 * up once by column name and read again on every row as the cursor moves. The row texts come from
 * ReportTexts, and the vertical position is carried in frame.CurrentY or returned by AdvanceRow.
 */
#include "ReportPrinting.h"

#include "PageFrame.h"
#include "PrintCanvas.h"
#include "ReportTexts.h"
#include "data/TableCursor.h"

#include <functional>

namespace ReportPrinting {

namespace {

// A field's text; "" for null, so "has a value" is simply "not empty".
QString text(const Field& field)
{
    // Null maps to an empty QString, so callers test for a value with isEmpty; a null field and a
    // field holding an empty string print alike.
    return field.isNull() ? QString() : field.asString();
}

// Only checks that the cursor is open. An open selection with no rows passes, and the report then
// runs a job that draws no rows.
bool selectionReady(TableCursor& selection, QString* error)
{
    if (selection.isActive())
        return true;
    // error may be null when the caller does not want the reason.
    if (error)
        *error = QStringLiteral("The selection could not be opened, so there is nothing to print. "
                                "Check the names typed in the window.");
    return false;
}

// Starts the job, runs `body` and ends the job. An error of the data layer
// while drawing, or a cancel, drops the job instead of leaving it half done.
bool runJob(PageFrame& frame, const QString& title, QString* error, const std::function<void()>& body)
{
    // A job that cannot begin returns false at once and body never runs; error is passed to
    // BeginPrintJob for its own reason.
    if (!frame.BeginPrintJob(title, error))
        return false;
    // Only DbError is caught here. It aborts the job, so a job with only part of its rows drawn is
    // never ended.
    try {
        body();
    } catch (const DbError& e) {
        frame.AbortPrintJob();
        if (error)
            *error = QStringLiteral("Printing was stopped and nothing was printed: %1").arg(e.message());
        return false;
    }
    // The body's loops stop early on a cancel. Checking again here turns that stop into an abort,
    // so a cancelled job is never ended as if it were complete.
    if (frame.PrintJobCancelled()) {
        frame.AbortPrintJob();
        if (error)
            *error = QStringLiteral("Printing was cancelled and nothing was printed.");
        return false;
    }
    // The result now rests on EndPrintJob, which receives error for its own failure.
    return frame.EndPrintJob(error);
}

} // namespace

// Prints the headings, then one row per record with each column at its inch offset, until the
// cursor ends or the job is cancelled.
bool PrintNameList(PageFrame& frame, TableCursor& selection, QString* error)
{
    if (!selectionReady(selection, error))
        return false;
    // Each heading carries the inch offset of its column. The same list is handed to AdvanceRow on
    // every row, and the offsets match the drawAtInch x positions below, except for the phone
    // column.
    const QList<ColumnHeading> headings{{QStringLiteral("Address Book"), 0.2},
                                        {QStringLiteral("Name"), 1.6},
                                        {QStringLiteral("Address"), 3.8},
                                        {QStringLiteral("City,State,Zip"), 5.3},
                                        {QStringLiteral("Phone No."), 7.3}};
    return runJob(frame, QStringLiteral("Print Names and Addresses"), error, [&] {
        frame.PrintPageHeader(headings);
        // The fields are looked up once, before the loop, and read again for each row.
        const Field book = selection.fieldByName(QStringLiteral("ADBOOKID"));
        const Field last = selection.fieldByName(QStringLiteral("LASTNAME"));
        const Field first = selection.fieldByName(QStringLiteral("FIRSTNAME"));
        const Field street = selection.fieldByName(QStringLiteral("ADDRESS1"));
        const Field city = selection.fieldByName(QStringLiteral("CITY"));
        const Field state = selection.fieldByName(QStringLiteral("STATE"));
        const Field zip = selection.fieldByName(QStringLiteral("ZIP"));
        const Field phone = selection.fieldByName(QStringLiteral("HOMEPHONE"));
        // Cancellation is checked before each row, so a cancel stops between rows and runJob then
        // aborts the job.
        for (selection.first(); !selection.eof() && !frame.PrintJobCancelled(); selection.next()) {
            const int y = frame.AdvanceRow(headings);
            frame.drawAtInch(0.2, y, text(book).trimmed());
            frame.drawAtInch(1.6, y, ReportTexts::nameLine(text(last), text(first)));
            frame.drawAtInch(3.8, y, text(street));
            frame.drawAtInch(5.3, y, ReportTexts::townLine(text(city), text(state), text(zip)));
            // The numbers stand left of their heading, where ten digits fit.
            frame.drawAtInch(7.0, y, ReportTexts::listPhone(text(phone)));
        }
    });
}

// Lays labels out in rows of layout.LabelColumns across. Each label moves right by the column
// width plus a tenth of an inch per LabelShiftRight; for example, a width of 2.6 with a shift of 1
// puts the columns at x = 0.12, 2.82 and 5.52 inches.
bool PrintLabels(PageFrame& frame, TableCursor& selection, const LabelLayout& layout, QString* error)
{
    if (!selectionReady(selection, error))
        return false;
    const double w = layout.columnWidth();
    const double h = layout.rowHeight();
    const bool ok = runJob(frame, QStringLiteral("Print Names and Address Labels"), error, [&] {
        // Labels use a fixed 14-point font, set inside the job.
        frame.setFontSize(14);
        const Field last = selection.fieldByName(QStringLiteral("LASTNAME"));
        const Field first = selection.fieldByName(QStringLiteral("FIRSTNAME"));
        const Field street = selection.fieldByName(QStringLiteral("ADDRESS1"));
        const Field city = selection.fieldByName(QStringLiteral("CITY"));
        const Field state = selection.fieldByName(QStringLiteral("STATE"));
        const Field zip = selection.fieldByName(QStringLiteral("ZIP"));
        // All lengths in inches, turned into pixels only when drawn.
        const double t = layout.top();
        // r is the top of the current label row without the down shift, and o adds the shift;
        // lines are drawn from o. Because o is recomputed from r on each row, the shift never adds
        // up: with a top of 0.5, h = 1.0 and LabelShiftDown = 2, the rows start at 0.5, 1.7 and
        // 2.7 inches.
        double r = t;
        double o = t;
        selection.first();
        while (!selection.eof() && !frame.PrintJobCancelled()) {
            // A new page starts when the next row would begin within 0.1 inch of the page height,
            // and both r and o go back to the layout's top.
            if (o > PageFrame::PageHeight - 0.1) {
                frame.StartNextPage();
                r = t;
                o = t;
            }
            double x = 0.12;
            // The inner loop moves the cursor itself. A last row with fewer records than columns
            // therefore stops early, and the outer eof check then ends the job.
            for (int column = 0; column < layout.LabelColumns && !selection.eof(); ++column) {
                double y = o + 0.15;
                // Empty lines are skipped and do not advance y, so a label without a street prints
                // its town line directly under the name.
                const auto line = [&](const QString& value) {
                    if (value.isEmpty())
                        return;
                    frame.drawAt(frame.xPixels(x), frame.yPixels(y), value);
                    y += 0.15;
                };
                line(ReportTexts::nameLine(text(last), text(first)));
                line(text(street));
                line(ReportTexts::townLine(text(city), text(state), text(zip)));
                x += w + 0.1 * layout.LabelShiftRight;
                // next() is called once per label, so each column takes the following record.
                selection.next();
            }
            r += h;
            o = r + 0.1 * layout.LabelShiftDown;
        }
    });
    return ok;
}

// Reads the current row of the letters cursor. An inactive or empty cursor gives a default letter:
// every text is empty and colon is false.
FormLetterText readFormLetter(TableCursor& letters)
{
    FormLetterText letter;
    if (!letters.isActive() || letters.isEmpty())
        return letter;
    // Each value goes through text(), so a null column becomes an empty string, as it does in the
    // reports.
    const auto value = [&](const char* name) { return text(letters.fieldByName(QLatin1String(name))); };
    letter.senderName = value("FrmLtrAName");
    letter.senderAddress = value("FrmLtrAddress");
    letter.senderCity = value("FrmLtrCity");
    letter.senderState = value("FrmLtrState");
    letter.senderZip = value("FrmLtrZip");
    letter.greetingWord = value("FrmLtrSal");
    letter.greetingForm = value("FrmLtrSalFmt");
    // The colon option is read with asBoolean directly, not through text().
    letter.colon = letters.fieldByName(QStringLiteral("FrmLtrSemiC")).asBoolean();
    letter.body = value("FrmLtrMemo");
    letter.closing = value("FrmLtrClose");
    letter.signature = value("FrmLtrSingtre");
    return letter;
}

// Wraps the body once, then draws one letter per record. The sender block is at 5.8 inches, the
// greeting and body at 1 inch, and the closing and signature at 4.5 inches, and each step moves
// frame.CurrentY down in pixels.
bool PrintFormLetters(PageFrame& frame, TableCursor& selection, const FormLetterText& letter, QString* error)
{
    if (!selectionReady(selection, error))
        return false;
    // The font is set before the body is wrapped, so textWidth measures the lines at the size they
    // are drawn.
    frame.setFontSize(12);
    return runJob(frame, QStringLiteral("Print Form Letter"), error, [&] {
        // Every letter shares one body, so it is wrapped once. The width is LetterBodyWidth
        // converted to pixels, and each candidate line is measured by the canvas.
        const QStringList body = ReportTexts::wrapLines(
            letter.body, int(frame.xPixels(LetterBodyWidth)),
            [&](const QString& line) { return frame.canvas().textWidth(line); });
        // A letter reaches 1.9 inches plus its body lines below where it
        // starts, and its signature needs a line's room below that.
        const double lineRoom = 0.2;
        // Example: a 10-line body reserves 1.9 + 0.18 × 10 + 0.2 = 3.9 inches per letter.
        const double letterHeight = 1.9 + 0.18 * body.size() + lineRoom;
        const double pageEnd = frame.yPixels(PageFrame::PageHeight);
        const auto down = [&](double inches) {
            // down moves CurrentY by the given inches. If less than a line's room is then left, it
            // starts a new page and continues 1 inch from the top.
            frame.CurrentY += frame.yPixels(inches);
            // Only a letter longer than a whole page gets here: it goes on
            // at the top of the next page instead of losing its lines.
            if (frame.CurrentY + frame.yPixels(lineRoom) > pageEnd) {
                frame.StartNextPage();
                frame.CurrentY = frame.yPixels(1.0);
            }
        };
        const Field last = selection.fieldByName(QStringLiteral("LASTNAME"));
        const Field first = selection.fieldByName(QStringLiteral("FIRSTNAME"));
        const Field salutation = selection.fieldByName(QStringLiteral("SALUTATION"));

        // The first letter starts 2.5 inches down, and every page break taken between letters
        // returns to the same place.
        frame.CurrentY = frame.yPixels(2.5);
        // pageHasLetter stops noRoom from pushing the first letter of a page onward. A letter
        // taller than a page is therefore still started, and down() continues it on the next page.
        bool pageHasLetter = false;
        for (selection.first(); !selection.eof() && !frame.PrintJobCancelled(); selection.next()) {
            // A letter is never split: one that would not end on this page
            // starts on the next.
            const bool pastBreak = frame.CurrentY > frame.yPixels(PageFrame::PageHeight - 1.5);
            const bool noRoom = frame.CurrentY + frame.yPixels(letterHeight) > pageEnd;
            if (pastBreak || (pageHasLetter && noRoom)) {
                frame.StartNextPage();
                frame.CurrentY = frame.yPixels(2.5);
            }
            pageHasLetter = true;
            down(0.15);
            frame.drawAtInch(5.8, frame.CurrentY, letter.senderName);
            down(0.15);
            frame.drawAtInch(5.8, frame.CurrentY, letter.senderAddress);
            down(0.15);
            frame.drawAtInch(5.8, frame.CurrentY,
                             letter.senderCity + QStringLiteral(", ") + letter.senderState + QLatin1Char(' ')
                                 + letter.senderZip);
            down(0.25);
            frame.drawAtInch(1.0, frame.CurrentY,
                             ReportTexts::greeting(letter.greetingWord, letter.greetingForm, letter.colon,
                                                   {text(first), text(last), text(salutation)}));
            // This gap after the greeting moves CurrentY without down's page check.
            frame.CurrentY += frame.yPixels(0.5);
            // down(0) moves nothing, but it starts a new page when the previous line left less
            // than a line's room.
            for (const QString& line : body) {
                down(0);
                frame.drawAtInch(1.0, frame.CurrentY, line);
                frame.CurrentY += frame.yPixels(0.18);
            }
            down(0.25);
            frame.drawAtInch(4.5, frame.CurrentY, letter.closing + QLatin1Char(','));
            down(0.45);
            frame.drawAtInch(4.5, frame.CurrentY, letter.signature);
        }
    });
}

namespace {

// A schedule's or a note's row: description, icon path and the memo's start,
// under the headings at 0.2, 2.8 and 5.8 inches.
void drawDescriptionRow(PageFrame& frame, double y, const Field& desc, const Field& icon, const Field& memo)
{
    // The description is trimmed. The icon and memo are drawn only when they have text, and the
    // memo shows only its first 30 characters, on one line.
    frame.drawAtInch(0.2, y, text(desc).trimmed());
    if (!text(icon).isEmpty())
        frame.drawAtInch(2.8, y, text(icon));
    if (!text(memo).isEmpty())
        frame.drawAtInch(5.8, y, ReportTexts::memoStart(text(memo)));
}

} // namespace

// For each schedule row, draws its description line. It then walks details from their first row
// for as long as each detail's ScheduleName equals this schedule's, drawing the date, begin time
// and event at 0.6, 1.6 and 2.6 inches.
bool PrintSchedule(PageFrame& frame, TableCursor& selection, TableCursor& details,
                   const QString& scheduleText, QString* error)
{
    if (!selectionReady(selection, error))
        return false;
    const QList<ColumnHeading> headings{{QStringLiteral("Schedule Description"), 0.2},
                                        {QStringLiteral("Schedule Icon Path"), 2.8},
                                        {QStringLiteral("Schedule Memo"), 5.8}};
    return runJob(frame, QStringLiteral("Print Schedule - ") + scheduleText, error, [&] {
        frame.PrintPageHeader(headings);
        const Field name = selection.fieldByName(QStringLiteral("ScheduleName"));
        const Field desc = selection.fieldByName(QStringLiteral("ScheduleDesc"));
        const Field icon = selection.fieldByName(QStringLiteral("ScheduleIcon"));
        const Field memo = selection.fieldByName(QStringLiteral("ScheduleMemo"));
        const auto scheduleLine = [&](double y) { drawDescriptionRow(frame, y, desc, icon, memo); };
        for (selection.first(); !selection.eof() && !frame.PrintJobCancelled(); selection.next()) {
            scheduleLine(frame.AdvanceRow(headings));
            // Leaves 0.19 inch under the schedule line before its first detail.
            frame.CurrentY += frame.yPixels(0.19);
            // When the details cursor is not open, only the schedule lines are printed.
            if (!details.isActive())
                continue;
            const Field detailName = details.fieldByName(QStringLiteral("ScheduleName"));
            const Field date = details.fieldByName(QStringLiteral("ScheduleDate"));
            const Field begin = details.fieldByName(QStringLiteral("ScheduleBeginTime"));
            const Field event = details.fieldByName(QStringLiteral("ScheduleEvent"));
            // The walk restarts at the first detail row for every schedule and stops at the first
            // row with another name. Only details at the front of the cursor that carry this
            // schedule's name are printed.
            for (details.first(); !details.eof() && text(detailName) == text(name) && !frame.PrintJobCancelled();
                 details.next()) {
                frame.CurrentY += frame.yPixels(0.15);
                frame.drawAtInch(0.6, frame.CurrentY, ReportTexts::scheduleDate(text(date)));
                frame.drawAtInch(1.6, frame.CurrentY, text(begin));
                frame.drawAtInch(2.6, frame.CurrentY, ReportTexts::oneLine(text(event)));
                // The check comes after a detail is drawn. The new page repeats the headings and
                // the schedule line, so the remaining details still stand under their schedule.
                if (frame.CurrentY > frame.yPixels(PageFrame::PageHeight - 1.5)) {
                    frame.StartNextPage();
                    frame.PrintPageHeader(headings);
                    frame.CurrentY += frame.yPixels(0.15);
                    scheduleLine(frame.CurrentY);
                    frame.CurrentY += frame.yPixels(0.19);
                }
            }
        }
    });
}

// Draws one row per note under the headings, with the same row layout as the schedule lines.
bool PrintNotes(PageFrame& frame, TableCursor& selection, const QString& choiceText, QString* error)
{
    if (!selectionReady(selection, error))
        return false;
    const QList<ColumnHeading> headings{{QStringLiteral("Notes Description"), 0.2},
                                        {QStringLiteral("Notes Icon Path"), 2.8},
                                        {QStringLiteral("Notes Memo"), 5.8}};
    return runJob(frame, QStringLiteral("Print Notes - ") + choiceText, error, [&] {
        frame.PrintPageHeader(headings);
        const Field desc = selection.fieldByName(QStringLiteral("NoteBookDesc"));
        const Field icon = selection.fieldByName(QStringLiteral("NoteBookIcon"));
        const Field memo = selection.fieldByName(QStringLiteral("NoteBookMemo"));
        for (selection.first(); !selection.eof() && !frame.PrintJobCancelled(); selection.next()) {
            drawDescriptionRow(frame, frame.AdvanceRow(headings), desc, icon, memo);
        }
    });
}

} // namespace ReportPrinting
