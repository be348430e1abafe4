/*
 * Reads a schedule's day entries from the ScheduleDetail table and writes them back, through a
 * TableCursor. Fields looks up the table's columns once per walk, and its fields are then read
 * from and written to whatever row the cursor is on. entryFrom turns the current row into a
 * PlannerEntry. saveDay edits the row whose ID matches an entry's tag, or appends a new row and
 * stores its ID in the tag. Times are kept as 12-hour labels from ScheduleTimes and text as lines
 * joined by CRLF; each write* helper locates the row by ID first and returns false when no row
 * matches.
 */
#include "ScheduleDayStore.h"

#include "ScheduleTimes.h"
#include "data/OleDateTime.h"
#include "data/TableCursor.h"

#include <QDateTime>

namespace ScheduleDayStore {

namespace {

// The fields of ScheduleDetail by position, looked up once per walk.
struct Fields
{
    // Built once, before a walk; loadDay then reads these fields at each row the cursor moves to.
    explicit Fields(TableCursor& c)
        : id(c.fieldByName(QStringLiteral("ID")))
        , name(c.fieldByName(QStringLiteral("ScheduleName")))
        , date(c.fieldByName(QStringLiteral("ScheduleDate")))
        , begin(c.fieldByName(QStringLiteral("ScheduleBeginTime")))
        , end(c.fieldByName(QStringLiteral("ScheduleEndTime")))
        , shown(c.fieldByName(QStringLiteral("ScheduleDateTimeDisp")))
        , event(c.fieldByName(QStringLiteral("ScheduleEvent")))
        , background(c.fieldByName(QStringLiteral("EventBkStrClr")))
        , textColor(c.fieldByName(QStringLiteral("EventTextClr")))
        , font(c.fieldByName(QStringLiteral("EventFont")))
        , italic(c.fieldByName(QStringLiteral("EventFItalic")))
        , bold(c.fieldByName(QStringLiteral("EventFBold")))
        , underline(c.fieldByName(QStringLiteral("EventFUndr")))
        , size(c.fieldByName(QStringLiteral("EventFSize")))
        , created(c.fieldByName(QStringLiteral("DateCreated")))
    {
    }
    Field id, name, date, begin, end, shown, event, background, textColor, font, italic, bold, underline,
        size, created;
};

std::optional<PlannerEntry> entryFrom(const Fields& f)
{
    // A row whose begin label does not parse gives a negative slot and is left out.
    const int begin = ScheduleTimes::slotOfLabel12(f.begin.asString());
    if (begin < 0)
        return std::nullopt;
    PlannerEntry entry;
    entry.beginSlot = begin;
    entry.endSlot = ScheduleTimes::endSlotOfLabel12(f.end.asString(), begin);
    entry.lines = linesOfText(f.event.asString());
    // The row's ID becomes the tag, so a later saveDay edits this row instead of appending a new
    // one.
    entry.tag = f.id.asInteger();
    entry.fontName = f.font.asString();
    entry.textColor = static_cast<TColor>(f.textColor.asInteger());
    // A row another tool wrote without a background keeps the planner's
    // white rather than reading as black under black text.
    if (!f.background.isNull())
        entry.backgroundColor = static_cast<TColor>(f.background.asInteger());
    // A negative stored size becomes 0, which means the planner's own size.
    entry.fontSize = static_cast<int>(std::max<qint64>(0, f.size.asInteger()));
    entry.bold = f.bold.asBoolean();
    entry.italic = f.italic.asBoolean();
    entry.underline = f.underline.asBoolean();
    return entry;
}

void writeFontFields(Fields& f, const PlannerEntry& entry)
{
    f.font.setAsString(entry.fontName);
    f.size.setAsInteger(entry.fontSize);
    f.bold.setAsBoolean(entry.bold);
    f.italic.setAsBoolean(entry.italic);
    f.underline.setAsBoolean(entry.underline);
}

double dayAtSlot(const QDate& day, int slot)
{
    // Each slot is 15 minutes, so slot 34 is 34 × 15 = 510 minutes, 8:30, on that day.
    return toOleDateTime(QDateTime(day, QTime(0, 0).addSecs(slot * 15 * 60)));
}

} // namespace

QString filterFor(const QString& scheduleName)
{
    QString quoted = scheduleName;
    // Single quotes are doubled, so Bob's gives [ScheduleName] = 'Bob''s'.
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QStringLiteral("[ScheduleName] = '") + quoted + QLatin1Char('\'');
}

QStringList linesOfText(const QString& text)
{
    // Empty text gives no lines rather than one empty line.
    if (text.isEmpty())
        return {};
    QString plain = text;
    // CRLF is replaced before lone CRs, so "a\r\nb" gives two lines, not three.
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return plain.split(QLatin1Char('\n'));
}

QString textOfLines(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

std::optional<PlannerEntry> entryFromRow(TableCursor& cursor)
{
    return entryFrom(Fields(cursor));
}

Day loadDay(TableCursor& cursor, const QString& dateKey)
{
    Day day;
    const Fields f(cursor);
    QString lastKey;
    // Collects the date keys as the rows come; a key is skipped only when it repeats the key of
    // the row before.
    for (cursor.first(); !cursor.eof(); cursor.next()) {
        const QString key = f.date.asString();
        if (!key.isEmpty() && key != lastKey) {
            day.dateKeys << key;
            lastKey = key;
        }
        // Only rows of the wanted day become entries.
        if (key == dateKey) {
            if (std::optional<PlannerEntry> entry = entryFrom(f))
                day.entries.push_back(std::move(*entry));
        }
    }
    return day;
}

bool isWorthSaving(const PlannerEntry& entry)
{
    // The first line must have more than blanks; an entry whose text starts on a later line is not
    // saved.
    return !entry.lines.isEmpty() && !entry.lines.first().trimmed().isEmpty();
}

void saveDay(TableCursor& cursor, const QString& scheduleName, const QDate& day,
             std::vector<PlannerEntry>& entries, double createdAt)
{
    Fields f(cursor);
    const QString key = ScheduleTimes::DateKey(day);
    for (PlannerEntry& entry : entries) {
        if (!isWorthSaving(entry))
            continue;
        // locateId moves the cursor to the row it finds, so edit() then works on that row.
        const bool ownRow = entry.tag > 0 && locateId(cursor, entry.tag);
        if (ownRow) {
            cursor.edit();
        } else {
            cursor.append();
            // DateCreated is only set on new rows; an edited row keeps its own.
            f.created.setAsDateTime(createdAt);
        }
        f.name.setAsString(scheduleName);
        f.date.setAsString(key);
        f.begin.setAsString(ScheduleTimes::label12(entry.beginSlot));
        f.end.setAsString(ScheduleTimes::endLabel12(entry.endSlot));
        f.shown.setAsDateTime(dayAtSlot(day, entry.beginSlot));
        f.event.setAsString(textOfLines(entry.lines));
        f.background.setAsInteger(entry.backgroundColor);
        f.textColor.setAsInteger(entry.textColor);
        writeFontFields(f, entry);
        cursor.post();
        // Read after post, the new row's ID goes into the tag, which is why the entries are taken
        // non-const.
        if (!ownRow)
            entry.tag = f.id.asInteger();
    }
}

bool locateId(TableCursor& cursor, qint64 id)
{
    // An ID of 0 or less is never searched for.
    return id > 0 && cursor.locate(QStringLiteral("ID"), QVariant::fromValue<qlonglong>(id));
}

bool writeFont(TableCursor& cursor, const PlannerEntry& entry)
{
    // False for an entry not yet written (tag 0) or whose row is gone.
    if (!locateId(cursor, entry.tag))
        return false;
    Fields f(cursor);
    cursor.edit();
    writeFontFields(f, entry);
    cursor.post();
    return true;
}

bool writeTextColor(TableCursor& cursor, const PlannerEntry& entry)
{
    if (!locateId(cursor, entry.tag))
        return false;
    cursor.edit();
    // Only the text colour column changes; the rest of the row stays as it is.
    cursor.fieldByName(QStringLiteral("EventTextClr")).setAsInteger(entry.textColor);
    cursor.post();
    return true;
}

bool writeBackgroundColor(TableCursor& cursor, const PlannerEntry& entry)
{
    if (!locateId(cursor, entry.tag))
        return false;
    cursor.edit();
    // Only the background column changes.
    cursor.fieldByName(QStringLiteral("EventBkStrClr")).setAsInteger(entry.backgroundColor);
    cursor.post();
    return true;
}

} // namespace ScheduleDayStore
