/*
 * Checks the schedule rules that need no window: slot labels in both clock forms, side-by-side
 * placement of overlapping spans, date keys, stored colours and text splitting, and saving and
 * loading ScheduleDetail rows. init gives each test function a fresh temporary folder with a newly
 * created database file, and cleanup drops it, so no rows carry over between tests. The store
 * tests go through a TableCursor that openDetails sets up with the store's sort and filter. exec
 * and rows open a separate SqlConnection for each call, so rows are planted or read back without
 * going through the cursor under test.
 */
#include "TempDir.h"
#include "data/ConnectionStrings.h"
#include "data/DatabaseFile.h"
#include "data/OleDateTime.h"
#include "data/SqlConnection.h"
#include "data/TableCursor.h"
#include "schedules/PlannerColumns.h"
#include "schedules/ScheduleDayStore.h"
#include "schedules/ScheduleTimes.h"

#include <QtTest>

using namespace ScheduleTimes;

// The rules of a schedule's day without any window: slot labels, date keys,
// stored colours, and entries written to ScheduleDetail and read back on a
// real database file.
class TestScheduleDayRules : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDataDir> dir;

    // Path of the database file in the current temporary folder; dir is only set between init and
    // cleanup.
    QString file() const { return dir->file(QStringLiteral("Quillery.Mdb")); }

    // Opens a new connection for each call, so setup statements do not touch the TableCursor a
    // test is checking.
    void exec(const QString& sql, const std::vector<QVariant>& params = {})
    {
        SqlConnection c(file(), QString());
        c.query(sql, params);
    }

    // Returns every result row as a vector of column values in SELECT order; tests index the
    // result as [row][column].
    std::vector<std::vector<QVariant>> rows(const QString& sql)
    {
        SqlConnection c(file(), QString());
        return c.query(sql);
    }

    // The window's cursor: ScheduleDetail in its order, one schedule shown.
    void openDetails(TableCursor& cursor, const QString& schedule)
    {
        cursor.setConnectionString(PlainConnectionString(dir->path()));
        cursor.setTableName(QStringLiteral("ScheduleDetail"));
        cursor.open();
        // Sort and filter are applied after open, using the store's own sort order and a filter on
        // the one schedule name, so loadDay and saveDay see only that schedule's rows.
        cursor.setSort(ScheduleDayStore::SortOrder);
        cursor.setFilter(ScheduleDayStore::filterFor(schedule));
        cursor.setFiltered(true);
    }

    // Writes a row straight into the table with whatever label text is given, bypassing
    // ScheduleDayStore, so tests can plant labels the planner cannot read; no other columns are
    // set.
    void insertRow(const QString& schedule, const QString& date, const QString& begin, const QString& end,
                   const QString& event)
    {
        exec(QStringLiteral("INSERT INTO ScheduleDetail (ScheduleName, ScheduleDate, ScheduleBeginTime, "
                            "ScheduleEndTime, ScheduleEvent) VALUES (?, ?, ?, ?, ?)"),
             {schedule, date, begin, end, event});
    }

private slots:
    void init()
    {
        dir = std::make_unique<TempDataDir>();
        // The test fails here unless prepareDatabaseFile reports that it created the file.
        QCOMPARE(prepareDatabaseFile(dir->path()).kind, DatabaseFileStatus::Created);
    }

    void cleanup() { dir.reset(); }

    // Slots are quarter hours counted from midnight, so slot = hour * 4 + minutes / 15: 52 = 13 *
    // 4 gives 1:00 Pm and 13:00. The 12-hour form has no leading zero, writes Am and Pm with a
    // lowercase m, and calls midnight 12:00 Am and noon 12:00 Pm.
    void slotLabels_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("twelve");
        QTest::addColumn<QString>("twentyFour");
        QTest::newRow("midnight") << 0 << "12:00 Am" << "0:00";
        QTest::newRow("quarter past midnight") << 1 << "12:15 Am" << "0:15";
        QTest::newRow("one in the night") << 4 << "1:00 Am" << "1:00";
        QTest::newRow("nine") << 36 << "9:00 Am" << "9:00";
        QTest::newRow("ten") << 40 << "10:00 Am" << "10:00";
        QTest::newRow("before noon") << 47 << "11:45 Am" << "11:45";
        QTest::newRow("noon") << 48 << "12:00 Pm" << "12:00";
        QTest::newRow("one in the afternoon") << 52 << "1:00 Pm" << "13:00";
        QTest::newRow("last slot") << 95 << "11:45 Pm" << "23:45";
    }

    // Checks both directions for each row: the tables are indexed by slot, and the label lookups
    // return that slot again.
    void slotLabels()
    {
        QFETCH(int, slot);
        QFETCH(QString, twelve);
        QFETCH(QString, twentyFour);
        QCOMPARE(TimeLabels12().at(slot), twelve);
        QCOMPARE(TimeLabels24().at(slot), twentyFour);
        QCOMPARE(slotOfLabel12(twelve), slot);
        QCOMPARE(slotOfLabel24(twentyFour), slot);
    }

    // Spans as (begin, end) slots; places as (column, columns).
    void sideBySidePlaces_data()
    {
        QTest::addColumn<QList<QPoint>>("spans");
        QTest::addColumn<QList<QPoint>>("places");
        using P = QList<QPoint>;
        QTest::newRow("none") << P{} << P{};
        QTest::newRow("one alone") << P{{36, 40}} << P{{0, 1}};
        QTest::newRow("apart") << P{{36, 40}, {50, 52}} << P{{0, 1}, {0, 1}};
        // End slots are exclusive, so a span that ends at 40 and one that begins at 40 do not
        // overlap, and each keeps a column of its own.
        QTest::newRow("one ends where the next begins") << P{{36, 40}, {40, 44}} << P{{0, 1}, {0, 1}};
        // 36-44 overlaps both inner spans, so the group needs two columns; 38-40 and 42-46 do not
        // overlap each other, so both take column 1.
        QTest::newRow("two inside one share a column")
            << P{{36, 44}, {38, 40}, {42, 46}} << P{{0, 2}, {1, 2}, {1, 2}};
        // 0-4 and 5-8 do not overlap, but 3-6 overlaps both, so all three form one group of two
        // columns; 5-8 can reuse column 0 because 0-4 has ended by slot 5.
        QTest::newRow("a chain through others is one group")
            << P{{0, 4}, {3, 6}, {5, 8}} << P{{0, 2}, {1, 2}, {0, 2}};
        // Spans with the same begin slot are placed longer first, so 10-16 takes column 0 even
        // though it is given second.
        QTest::newRow("same beginning: the longer first") << P{{10, 12}, {10, 16}} << P{{1, 2}, {0, 2}};
        QTest::newRow("three in one slot") << P{{50, 51}, {50, 51}, {50, 51}} << P{{0, 3}, {1, 3}, {2, 3}};
        // Places come back in the order the spans were given, not in the order they were placed;
        // 60-61 overlaps nothing and gets a single column.
        QTest::newRow("given out of order") << P{{42, 46}, {36, 44}, {60, 61}} << P{{1, 2}, {0, 2}, {0, 1}};
    }

    // Turns the QPoint pairs into Span values and each returned Place into a (column, columns)
    // point, so QCOMPARE can print both lists when they differ.
    void sideBySidePlaces()
    {
        QFETCH(QList<QPoint>, spans);
        QFETCH(QList<QPoint>, places);
        std::vector<PlannerColumns::Span> given;
        for (const QPoint& span : spans)
            given.push_back({span.x(), span.y()});
        QList<QPoint> got;
        for (const PlannerColumns::Place& place : PlannerColumns::placeSideBySide(given))
            got.append(QPoint(place.column, place.columns));
        QCOMPARE(got, places);
    }

    // Both tables have exactly SlotCount entries and no label repeats, which the reverse lookups
    // need in order to give one slot per label.
    void labelTablesHoldEverySlotOnce()
    {
        QCOMPARE(TimeLabels12().size(), SlotCount);
        QCOMPARE(TimeLabels24().size(), SlotCount);
        QCOMPARE(QSet<QString>(TimeLabels12().begin(), TimeLabels12().end()).size(), SlotCount);
        QCOMPARE(QSet<QString>(TimeLabels24().begin(), TimeLabels24().end()).size(), SlotCount);
    }

    // A 12-hour lookup matches only the exact stored text: another case, padding, minutes off the
    // quarter, empty text and the 24-hour form all give -1.
    void lookupsCompareWholeTextsExactly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("capital M") << "9:00 AM";
        QTest::newRow("leading zero") << "09:00 Am";
        QTest::newRow("trailing blank") << "9:00 Am ";
        QTest::newRow("not on a quarter") << "9:10 Am";
        QTest::newRow("empty") << "";
        QTest::newRow("24-hour text") << "13:00";
    }

    void lookupsCompareWholeTextsExactly()
    {
        QFETCH(QString, text);
        QCOMPARE(slotOfLabel12(text), -1);
    }

    // An end label of 12:00 Am after a begin slot reads as slot 96, the end of the day. A label
    // that is unknown, or not after the begin, falls back to one slot past the begin: begin 40
    // with 9:00 Am gives 41.
    void endLabels_data()
    {
        QTest::addColumn<int>("begin");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("end");
        QTest::newRow("an hour") << 36 << "10:00 Am" << 40;
        QTest::newRow("to midnight") << 92 << "12:00 Am" << 96;
        QTest::newRow("whole day") << 0 << "12:00 Am" << 96;
        QTest::newRow("unknown label") << 36 << "10:00 AM" << 37;
        QTest::newRow("before the beginning") << 40 << "9:00 Am" << 41;
        QTest::newRow("at the beginning") << 40 << "10:00 Am" << 41;
    }

    void endLabels()
    {
        QFETCH(int, begin);
        QFETCH(QString, stored);
        QFETCH(int, end);
        QCOMPARE(endSlotOfLabel12(stored, begin), end);
    }

    // Checks every begin and end pair with the end after the begin, up to SlotCount.
    // endLabel12(96) is 12:00 Am, the same text as slot 0's label, so the begin slot is what lets
    // the reader return 96.
    void endLabelOfEverySlotReadsBack()
    {
        for (int begin = 0; begin < SlotCount; ++begin)
            for (int end = begin + 1; end <= SlotCount; ++end)
                QCOMPARE(endSlotOfLabel12(endLabel12(end), begin), end);
    }

    // Keys are written yyyyMMdd, so sorting them as text puts them in date order; the display form
    // is MM/dd/yyyy with leading zeros.
    void dateKeys_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("display");
        QTest::newRow("april") << QDate(2008, 4, 5) << "20080405" << "04/05/2008";
        QTest::newRow("december") << QDate(2024, 12, 31) << "20241231" << "12/31/2024";
        QTest::newRow("new year") << QDate(2025, 1, 1) << "20250101" << "01/01/2025";
        QTest::newRow("leap day") << QDate(2024, 2, 29) << "20240229" << "02/29/2024";
    }

    void dateKeys()
    {
        QFETCH(QDate, date);
        QFETCH(QString, key);
        QFETCH(QString, display);
        QCOMPARE(DateKey(date), key);
        QCOMPARE(dateKeyDisplayText(key), display);
        QCOMPARE(dateOfKey(key), date);
    }

    // The display text only moves characters around: the empty key and a two-character key give
    // empty text, while eight characters are rearranged without checking, so letters or the 31st
    // of February still show. dateOfKey gives an invalid date for every row.
    void shortAndBrokenKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("display");
        QTest::newRow("empty") << "" << "";
        QTest::newRow("two characters") << "20" << "";
        QTest::newRow("letters") << "2024ab01" << "ab/01/2024";
        QTest::newRow("no such day") << "20240231" << "02/31/2024";
    }

    void shortAndBrokenKeys()
    {
        QFETCH(QString, key);
        QFETCH(QString, display);
        QCOMPARE(dateKeyDisplayText(key), display);
        QVERIFY(!dateOfKey(key).isValid());
    }

    // The stored integer keeps red in the low byte, green in the next and blue in the third, with
    // the top byte zero: 0x12, 0x34, 0x56 are stored as 0x00563412.
    void storedColors_data()
    {
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        QTest::addColumn<uint>("stored");
        QTest::newRow("red") << 255 << 0 << 0 << 0x000000FFu;
        QTest::newRow("green") << 0 << 255 << 0 << 0x0000FF00u;
        QTest::newRow("blue") << 0 << 0 << 255 << 0x00FF0000u;
        QTest::newRow("mixed") << 0x12 << 0x34 << 0x56 << 0x00563412u;
    }

    void storedColors()
    {
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        QFETCH(uint, stored);
        // storedColor packs the Rgb into a TColor, and rgbOfStored unpacks the raw value; each row
        // checks both directions.
        QCOMPARE(storedColor({red, green, blue}), TColor(stored));
        QCOMPARE(rgbOfStored(stored), (Rgb{red, green, blue}));
    }

    void textLines()
    {
        // linesOfText accepts both CRLF and LF breaks, and empty text gives no lines rather than
        // one empty line; textOfLines joins the lines with CRLF.
        QCOMPARE(ScheduleDayStore::linesOfText("one\r\ntwo\nthree"), QStringList({"one", "two", "three"}));
        QCOMPARE(ScheduleDayStore::linesOfText(""), QStringList());
        QCOMPARE(ScheduleDayStore::textOfLines({"one", "two"}), QString("one\r\ntwo"));
        // filterFor doubles a quote inside the name, so the whole name stays one quoted literal in
        // the filter.
        QCOMPARE(ScheduleDayStore::filterFor("O'Neil"), QString("[ScheduleName] = 'O''Neil'"));
    }

    // Every part of an entry comes back from its row; the row holds the
    // stored forms.
    void saveAndLoadRoundTrip()
    {
        std::vector<PlannerEntry> entries(3);
        entries[0].beginSlot = 36;
        entries[0].endSlot = 40;
        entries[0].lines = QStringList{"Dentist", "bring the card", ""};
        entries[0].backgroundColor = 0x00C0FFEE;
        entries[0].textColor = 0x00102030;
        entries[0].fontName = "DejaVu Serif";
        entries[0].fontSize = 14;
        entries[0].bold = true;
        entries[0].underline = true;
        entries[1].beginSlot = 92;
        entries[1].endSlot = 96;
        entries[1].lines = QStringList{"Late call"};
        entries[1].italic = true;
        // This entry begins in the same slot as entry 0, and it must get a row and tag of its own
        // instead of replacing that entry.
        entries[2].beginSlot = 36;
        entries[2].endSlot = 37;
        entries[2].lines = QStringList{"Same start, own row"};

        // The creation time is passed in as an OLE date value and must reach DateCreated
        // unchanged.
        const double created = toOleDateTime(QDateTime(QDate(2008, 1, 2), QTime(8, 0)));
        {
            TableCursor cursor;
            openDetails(cursor, "Work");
            ScheduleDayStore::saveDay(cursor, "Work", QDate(2008, 4, 5), entries, created);
        }
        // saveDay writes each new row's ID back into the entry's tag, so the tags are zero before
        // the save and positive after it.
        for (const PlannerEntry& e : entries)
            QVERIFY(e.tag > 0);
        QVERIFY(entries[0].tag != entries[2].tag);

        const auto stored = rows("SELECT ScheduleName, ScheduleDate, ScheduleBeginTime, ScheduleEndTime, "
                                 "ScheduleDateTimeDisp, ScheduleEvent, EventBkStrClr, DateCreated "
                                 "FROM ScheduleDetail WHERE ID = " + QString::number(entries[0].tag));
        QCOMPARE(stored.size(), std::size_t(1));
        QCOMPARE(stored[0][0].toString(), QString("Work"));
        QCOMPARE(stored[0][1].toString(), QString("20080405"));
        // 9:00 Am and 10:00 Am are the 12-hour labels of slots 36 and 40; ScheduleDateTimeDisp
        // holds the day together with the begin time as an OLE value.
        QCOMPARE(stored[0][2].toString(), QString("9:00 Am"));
        QCOMPARE(stored[0][3].toString(), QString("10:00 Am"));
        QCOMPARE(stored[0][4].toDouble(), toOleDateTime(QDateTime(QDate(2008, 4, 5), QTime(9, 0))));
        // The lines are joined with CRLF, so the trailing empty line leaves a final CRLF in the
        // stored text.
        QCOMPARE(stored[0][5].toString(), QString("Dentist\r\nbring the card\r\n"));
        QCOMPARE(stored[0][6].toLongLong(), 0x00C0FFEELL);
        QCOMPARE(stored[0][7].toDouble(), created);
        // Entry 1 ends at slot 96, the end of the day, which is stored as the label 12:00 Am.
        QCOMPARE(rows("SELECT ScheduleEndTime FROM ScheduleDetail WHERE ID = " + QString::number(entries[1].tag))[0][0]
                     .toString(),
                 QString("12:00 Am"));

        TableCursor cursor;
        openDetails(cursor, "Work");
        const ScheduleDayStore::Day day = ScheduleDayStore::loadDay(cursor, "20080405");
        QCOMPARE(day.dateKeys, QStringList({"20080405"}));
        QCOMPARE(day.entries.size(), std::size_t(3));
        // In the cursor's order: by begin label as text.
        const auto byTag = [&](qint64 tag) {
            return *std::find_if(day.entries.begin(), day.entries.end(),
                                 [tag](const PlannerEntry& e) { return e.tag == tag; });
        };
        for (const PlannerEntry& e : entries)
            QCOMPARE(byTag(e.tag), e);
    }

    // A saved entry moved to another time or stretched keeps its one row.
    void movedEntryUpdatesItsOwnRow()
    {
        std::vector<PlannerEntry> entries(1);
        entries[0].beginSlot = 36;
        entries[0].endSlot = 40;
        entries[0].lines = QStringList{"Dentist"};
        TableCursor cursor;
        openDetails(cursor, "Work");
        ScheduleDayStore::saveDay(cursor, "Work", QDate(2008, 4, 5), entries, 0);
        const qint64 tag = entries[0].tag;
        // The entry already has a tag, so the second saveDay updates that row instead of inserting
        // another one.
        entries[0].beginSlot = 40;
        entries[0].endSlot = 46;
        ScheduleDayStore::saveDay(cursor, "Work", QDate(2008, 4, 5), entries, 0);
        QCOMPARE(entries[0].tag, tag);
        const auto stored = rows("SELECT ID, ScheduleBeginTime, ScheduleEndTime FROM ScheduleDetail");
        QCOMPARE(stored.size(), std::size_t(1));
        QCOMPARE(stored[0][0].toLongLong(), tag);
        QCOMPARE(stored[0][1].toString(), QString("10:00 Am"));
        // Slot 46 is 11 * 4 + 2 quarters, which is 11:30 Am.
        QCOMPARE(stored[0][2].toString(), QString("11:30 Am"));
    }

    // An entry whose first line is missing, empty or only blanks is skipped on save: it gets no
    // row, and its tag stays zero.
    void blankFirstLineIsNotSaved_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("no lines") << QStringList();
        QTest::newRow("empty first line") << QStringList{"", "second"};
        QTest::newRow("blanks") << QStringList{"   ", "second"};
    }

    void blankFirstLineIsNotSaved()
    {
        QFETCH(QStringList, lines);
        std::vector<PlannerEntry> entries(1);
        // The slots keep PlannerEntry's defaults, so only the lines decide whether the entry is
        // saved.
        entries[0].lines = lines;
        TableCursor cursor;
        openDetails(cursor, "Work");
        ScheduleDayStore::saveDay(cursor, "Work", QDate(2008, 4, 5), entries, 0);
        QCOMPARE(entries[0].tag, qint64(0));
        QVERIFY(rows("SELECT ID FROM ScheduleDetail").empty());
    }

    // Rows with labels the planner cannot place stay in the schedule (and
    // count as dates) but make no entry; saving the day leaves them alone.
    void unknownLabelsAreLeftUntouched()
    {
        // Of these five rows only the second becomes an entry: the first has an unreadable begin
        // label, the third is on another date, the fourth belongs to another schedule and the
        // fifth has no date.
        insertRow("Work", "20080405", "9:00 AM", "10:00 Am", "Capital M");
        insertRow("Work", "20080405", "10:00 Am", "soon", "Odd end");
        insertRow("Work", "20080407", "8:00 Am", "9:00 Am", "Later day");
        insertRow("Home", "20080405", "9:00 Am", "10:00 Am", "Other schedule");
        insertRow("Work", "", "9:00 Am", "10:00 Am", "Undated");

        TableCursor cursor;
        openDetails(cursor, "Work");
        ScheduleDayStore::Day day = ScheduleDayStore::loadDay(cursor, "20080405");
        // Every dated row of the schedule adds its date to dateKeys, including rows that make no
        // entry; the empty date is left out.
        QCOMPARE(day.dateKeys, QStringList({"20080405", "20080407"}));
        QCOMPARE(day.entries.size(), std::size_t(1));
        QCOMPARE(day.entries[0].lines, QStringList{"Odd end"});
        // The end label "soon" cannot be read, so the end falls back to one slot after the begin:
        // 10:00 Am is slot 40, so the end is 41.
        QCOMPARE(day.entries[0].beginSlot, 40);
        QCOMPARE(day.entries[0].endSlot, 41);

        const auto before = rows("SELECT * FROM ScheduleDetail ORDER BY ID");
        // Saving the loaded entries must not delete or rewrite the capital M row, because the
        // planner never loaded it.
        ScheduleDayStore::saveDay(cursor, "Work", QDate(2008, 4, 5), day.entries, 0);
        const auto after = rows("SELECT * FROM ScheduleDetail ORDER BY ID");
        QCOMPARE(after.size(), before.size());
        QCOMPARE(after[0], before[0]); // the capital M row
        // The Odd end row now holds the end label of slot 41, the one-slot span it was loaded as.
        QCOMPARE(after[1][4].toString(), QString("10:15 Am")); // shown one slot long, saved so
    }

    // More than 101 distinct days: every one is kept.
    void everyDistinctDateIsKept()
    {
        {
            // Inserts 150 consecutive days with two rows each, all at 9:00 Am.
            SqlConnection c(file(), QString());
            for (int i = 0; i < 150; ++i)
                for (int k = 0; k < 2; ++k)
                    c.query("INSERT INTO ScheduleDetail (ScheduleName, ScheduleDate, ScheduleBeginTime) "
                            "VALUES ('Work', ?, '9:00 Am')",
                            {DateKey(QDate(2020, 1, 1).addDays(i))});
        }
        TableCursor cursor;
        openDetails(cursor, "Work");
        const ScheduleDayStore::Day day = ScheduleDayStore::loadDay(cursor, DateKey(QDate(2020, 1, 1)));
        // Each date is listed once even though it has two rows, and the last key is the 150th day.
        QCOMPARE(day.dateKeys.size(), 150);
        QCOMPARE(day.dateKeys.last(), DateKey(QDate(2020, 1, 1).addDays(149)));
        // Only the requested first day's two rows become entries.
        QCOMPARE(day.entries.size(), std::size_t(2));
    }

    // writeFont, writeTextColor and writeBackgroundColor update the row whose ID is the entry's
    // tag, and each reports success.
    void fontAndColorsGoToTheEntrysRowOnly()
    {
        insertRow("Work", "20080405", "9:00 Am", "10:00 Am", "Dentist");
        TableCursor cursor;
        openDetails(cursor, "Work");
        PlannerEntry entry = ScheduleDayStore::loadDay(cursor, "20080405").entries.at(0);
        entry.fontName = "DejaVu Sans Mono";
        entry.fontSize = 11;
        entry.italic = true;
        entry.textColor = 0x000000FF;
        entry.backgroundColor = 0x0000FF00;
        QVERIFY(ScheduleDayStore::writeFont(cursor, entry));
        QVERIFY(ScheduleDayStore::writeTextColor(cursor, entry));
        QVERIFY(ScheduleDayStore::writeBackgroundColor(cursor, entry));
        const auto stored = rows("SELECT EventFont, EventFSize, EventFItalic, EventFBold, EventTextClr, EventBkStrClr "
                                 "FROM ScheduleDetail");
        QCOMPARE(stored[0][0].toString(), QString("DejaVu Sans Mono"));
        QCOMPARE(stored[0][1].toInt(), 11);
        // Italic is stored as 1, and bold, which was not set, as 0.
        QCOMPARE(stored[0][2].toInt(), 1);
        QCOMPARE(stored[0][3].toInt(), 0);
        QCOMPARE(stored[0][4].toLongLong(), 0xFFLL);
        QCOMPARE(stored[0][5].toLongLong(), 0xFF00LL);

        // An entry with tag zero has no row, so the writes return false and add no row.
        PlannerEntry unsaved;
        unsaved.lines = QStringList{"new"};
        QVERIFY(!ScheduleDayStore::writeFont(cursor, unsaved));
        QVERIFY(!ScheduleDayStore::writeTextColor(cursor, unsaved));
        QCOMPARE(rows("SELECT ID FROM ScheduleDetail").size(), std::size_t(1));
    }
};

// Only a core application object is created, since no test here opens a window.
QTEST_GUILESS_MAIN(TestScheduleDayRules)
#include "test_schedule_day_rules.moc"
