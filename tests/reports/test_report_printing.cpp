/*
 * Runs each print routine in ReportPrinting against rows written into a database in the fixture's
 * directory, drawing through a PageFrame onto a RecordingCanvas at 300 pixels per inch. Every test
 * follows the same path: init() calls start(), rows are seeded with add, addMany or exec, select()
 * opens the fixture's selection, a print routine draws into the frame, and the canvas is then
 * asked for texts, positions, page counts and whether the job began, ended or was aborted. The
 * schedule tests also open their own TableCursor over ScheduleDetail and close it before leaving.
 * Positions are given as px(inches) or as pixels, so 0.45 inch is 135.
 */
#include "ReportTestData.h"
#include "app/Clock.h"
#include "reports/PageFrame.h"
#include "reports/RecordingCanvas.h"
#include "reports/ReportPrinting.h"
#include "reports/ReportStatements.h"

#include <QtTest>

// Lets LabelLayout travel through a QTest data column and QFETCH, as labelPages needs.
Q_DECLARE_METATYPE(LabelLayout)

using namespace reporttest;
using namespace ReportPrinting;

namespace {

// Turns inches into canvas pixels at 300 per inch, rounding to the nearest: px(0.45) is 135, and
// px(1.321875) is 397 from 396.5625.
int px(double inches)
{
    return qRound(inches * 300);
}

} // namespace

// Every printed report drawn from a real database file onto the recording
// canvas at 300 pixels per inch.
class TestReportPrinting : public QObject, ReportFixture
{
    Q_OBJECT

    void select(const QString& sql = allAddresses()) { openQuery(selection, *dir, sql); }

    // A value-initialized layout, whatever its members default to; the tests that use it pin down
    // the positions it produces.
    LabelLayout defaults() { return LabelLayout{}; }

    // The schedule entries as the print schedules window reads them.
    void openDetails(TableCursor& details)
    {
        details.setConnectionString(PlainConnectionString(dir->path()));
        details.setTableName("ScheduleDetail");
        details.open();
        // Begin time sorts as text, so "10:00 Am" comes before "9:30 Am" on the same date, as
        // scheduleWithEntries expects.
        details.setSort("ScheduleName;ScheduleDate;ScheduleBeginTime");
    }

private slots:
    // Each test gets a fresh fixture from start(), and cleanup() releases it with stop().
    void init() { start(); }
    void cleanup() { stop(); }

    void nameListColumns()
    {
        // "Smith " has a trailing space that the list trims before printing "Smith, John"; the
        // phone is a double, printed as "(555) 123-4567", while the seven-digit 5551234 comes out
        // as "(555) 123-4".
        add(*dir, {"Family", "Smith ", "John", "12 Elm St", "Springfield", "IL", "62704", 5551234567.0});
        add(*dir, {"Work", "Jones", "", "", "", "NY", "10001", 5551234.0});
        add(*dir, {"Work", "", "Nobody", "1 Way", "Nowhere"}); // never selected: no last name
        select();
        RecordingCanvas canvas;
        PageFrame frame(canvas);
        QString error;
        QVERIFY2(PrintNameList(frame, selection, &error), qPrintable(error));
        QCOMPARE(canvas.title(), QString("Print Names and Addresses"));
        QCOMPARE(canvas.pageCount(), 1);
        QVERIFY(canvas.ended());
        // Rows follow last-name order, so Jones prints before Smith. The header sits at 1.1 inches
        // (330), and rows start at 1.4 (420) and fall 0.15 inch (45 px) apart.
        const QList<QPair<QString, QPoint>> expected{
            {"Address Book", {60, 330}}, {"Name", {480, 330}}, {"Address", {1140, 330}},
            {"City,State,Zip", {1590, 330}}, {"Phone No.", {2190, 330}},
            {"Work", {60, 420}}, {"Jones", {480, 420}}, {"(555) 123-4", {2100, 420}},
            {"Family", {60, 465}}, {"Smith, John", {480, 465}}, {"12 Elm St", {1140, 465}},
            {"Springfield,IL,62704", {1590, 465}}, {"(555) 123-4567", {2100, 465}}};
        for (const auto& [text, at] : expected) {
            const RecordingCanvas::Text drawn = canvas.find(text);
            QVERIFY2(drawn.text == text, qPrintable(text));
            QCOMPARE(QPoint(drawn.x, drawn.y), at);
        }
        QVERIFY(!canvas.textsOn().contains("Nobody"));
        // Row text is set in 10-point type.
        QVERIFY(canvas.find("Smith, John").points == 10);
    }

    void nameListPages_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pages");
        // 54 rows fill one page, so 55 rows need two pages, and 109, one more than 108, need
        // three. An empty selection still prints the header page.
        QTest::newRow("none: the header alone") << 0 << 1;
        QTest::newRow("one page full") << 54 << 1;
        QTest::newRow("one more") << 55 << 2;
        QTest::newRow("three pages") << 109 << 3;
    }
    void nameListPages()
    {
        QFETCH(int, rows);
        QFETCH(int, pages);
        addMany(*dir, rows);
        select();
        RecordingCanvas canvas;
        PageFrame frame(canvas);
        QVERIFY(PrintNameList(frame, selection, nullptr));
        QCOMPARE(canvas.pageCount(), pages);
        QVERIFY(canvas.textsOn(pages).contains(QString::number(pages))); // its page number
        if (rows == 0)
            QCOMPARE(canvas.texts().size(), 13); // header texts only
    }

    // The selection is never opened here, so the routine fails before beginning the job and says
    // why.
    void closedSelectionPrintsNothingAndSaysWhy()
    {
        RecordingCanvas canvas;
        PageFrame frame(canvas);
        QString error;
        QVERIFY(!PrintNameList(frame, selection, &error));
        QVERIFY(error.contains("could not be opened"));
        QVERIFY(!canvas.begun());
    }

    void errorHalfWayDropsTheJob()
    {
        add(*dir, {"Family", "Smith", "John"});
        // A selection without the columns the list prints.
        select("SELECT [ADBOOKID],[LASTNAME] FROM Addresses");
        RecordingCanvas canvas;
        PageFrame frame(canvas);
        QString error;
        // The job has already begun when the missing columns are found, so it is aborted instead
        // of ended.
        QVERIFY(!PrintNameList(frame, selection, &error));
        QVERIFY(canvas.begun());
        QVERIFY(canvas.aborted());
        QVERIFY(!canvas.ended());
        QVERIFY2(error.startsWith("Printing was stopped"), qPrintable(error));
    }

    // A job cancelled while its second page is about to start: no page
    // starts after that, every routine leaves its row loop at once (the last
    // rows are never drawn) and the job is dropped rather than ended.
    void cancelStopsTheJobAtTheNextPage_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("rowStart"); // how each of the 120 rows begins
        QTest::newRow("name list") << "names" << "Name ";
        QTest::newRow("labels") << "labels" << "Name ";
        QTest::newRow("form letters") << "letters" << "Dear Pat Name ";
        QTest::newRow("schedule entries") << "schedule" << "Event ";
        QTest::newRow("notes") << "notes" << "Note ";
    }
    void cancelStopsTheJobAtTheNextPage()
    {
        QFETCH(QString, report);
        QFETCH(QString, rowStart);
        // 120 of each kind of row is more than one page holds for these reports, so every report
        // reaches a second page.
        addMany(*dir, 120);
        SqlConnection c(dir->file("Quillery.Mdb"), QString());
        c.exec("BEGIN");
        c.query("INSERT INTO Schedule (ScheduleName, ScheduleDesc) VALUES ('Work', 'Work plans')");
        for (int i = 0; i < 120; ++i) {
            // Dates run from 20241000 to 20241119 as text, and events are padded to three digits,
            // so sorting keeps insertion order and every event starts with "Event ".
            c.query("INSERT INTO ScheduleDetail (ScheduleName, ScheduleDate, ScheduleBeginTime, ScheduleEvent) "
                    "VALUES ('Work', ?, '9:00 Am', ?)",
                    {QString("2024%1").arg(1000 + i), QString("Event %1").arg(i, 3, 10, QChar('0'))});
            c.query("INSERT INTO NoteBook (NoteBookName, NoteBookDesc) VALUES ('Work', ?)",
                    {QString("Note %1").arg(i + 1, 3, 10, QChar('0'))});
        }
        c.exec("COMMIT");
        TableCursor details;
        openDetails(details);

        RecordingCanvas canvas;
        PageFrame frame(canvas);
        QList<int> told;
        // The callback is not called for the first page, so told holds only 2. Cancelling from
        // inside it keeps that page from starting.
        frame.onNewPage = [&](int page) {
            told << page;
            if (page == 2)
                frame.CancelPrintJob();
        };
        QString error;
        bool printed = true;
        if (report == "names" || report == "labels" || report == "letters") {
            select();
            if (report == "names")
                printed = PrintNameList(frame, selection, &error);
            else if (report == "labels")
                printed = PrintLabels(frame, selection, defaults(), &error);
            else
                printed = PrintFormLetters(frame, selection, sampleLetter("Pat Writer", "9 Oak Ave", "Hello."), &error);
        } else if (report == "schedule") {
            select(ReportStatements::scheduleSelection("Work"));
            printed = PrintSchedule(frame, selection, details, "Work", &error);
        } else {
            select(ReportStatements::noteSelection("Work", {"Work"}));
            printed = PrintNotes(frame, selection, "Work", &error);
        }
        // Closed before the checks, because a failing QVERIFY returns from the test and would
        // otherwise leave the cursor open.
        details.close();
        QVERIFY(!printed);
        QVERIFY2(error.contains("cancelled"), qPrintable(error));
        QCOMPARE(told, QList<int>({2}));
        QCOMPARE(canvas.pageCount(), 1);
        QVERIFY(canvas.aborted());
        QVERIFY(!canvas.ended());
        // The first page's rows and at most the one that broke the page.
        const qsizetype drawn = std::count_if(canvas.texts().cbegin(), canvas.texts().cend(),
                                              [&](const RecordingCanvas::Text& t) { return t.text.startsWith(rowStart); });
        // 60 is more than a page's worth of rows for these reports (54 for the name list, for
        // example), so a higher count would mean rows went on being drawn after the cancel.
        QVERIFY2(drawn > 0 && drawn < 60, qPrintable(QString::number(drawn)));
    }

    void labelsDefaultLayout()
    {
        // Zero-padded names make "Last01" sort before "Last10".
        for (int i = 1; i <= 10; ++i)
            add(*dir, {"Family", QString("Last%1").arg(i, 2, 10, QChar('0')), "Ann", "1 Elm St", "Town", "IL", "60000"});
        select();
        RecordingCanvas canvas;
        PageFrame frame(canvas);
        QVERIFY(PrintLabels(frame, selection, defaults(), nullptr));
        QCOMPARE(canvas.title(), QString("Print Names and Address Labels"));
        QCOMPARE(canvas.pageCount(), 1);
        // Ten labels with three texts each.
        QCOMPARE(canvas.texts().size(), 30);
        const RecordingCanvas::Text first = canvas.find("Last01, Ann");
        QCOMPARE(first.points, 14);
        QCOMPARE(QPoint(first.x, first.y), QPoint(36, 135));       // 0.12, 0.45
        QCOMPARE(canvas.texts()[1].y, 180);                          // 0.60
        QCOMPARE(canvas.texts()[2].y, 225);                          // 0.75
        // With this layout, label columns are 2.95 inches apart: 0.12, 3.07, 6.02.
        QCOMPARE(canvas.find("Last02, Ann").x, 921);                 // 3.07
        QCOMPARE(canvas.find("Last03, Ann").x, 1806);                // 6.02
        QCOMPARE(canvas.find("Last04, Ann").y, 397);                 // 1.321875
        QCOMPARE(canvas.find("Last04, Ann").x, 36);
        // The tenth starts a fourth row; the rest of it stays empty.
        const RecordingCanvas::Text tenth = canvas.find("Last10, Ann");
        // 0.3 + 2.015625 + 0.35 gives 2.665625 inches, which is 799.6875 pixels and rounds to 800.
        QCOMPARE(QPoint(tenth.x, tenth.y), QPoint(36, px(0.3 + 3 * 10.75 / 16 + 0.2 + 0.15)));
    }

    void labelLinesMoveUp()
    {
        add(*dir, {"Family", "Alone", "", "", "", "IL"});
        add(*dir, {"Family", "Bare", "Bo", "", "Town", "", "60000"});
        select();
        RecordingCanvas canvas;
        PageFrame frame(canvas);
        QVERIFY(PrintLabels(frame, selection, defaults(), nullptr));
        // Blank fields leave no line or comma behind. Alone's label prints only its name. Bo's
        // label has no street, so "Town,60000" moves up to the second line at 180, and the empty
        // state adds no second comma.
        QCOMPARE(canvas.textsOn(), QStringList({"Alone", "Bare, Bo", "Town,60000"}));
        QCOMPARE(canvas.find("Alone").y, 135);
        QCOMPARE(canvas.find("Town,60000").y, 180);
    }

    void labelPages_data()
    {
        QTest::addColumn<LabelLayout>("layout");
        QTest::addColumn<int>("addresses");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("lastPageFirstLabel");
        // Layout values are columns, rows, shift right and shift down, the same field order that
        // labelFileReadForPrinting compares.
        QTest::newRow("16 rows fill a page") << LabelLayout{3, 16, 2, 2} << 48 << 1 << 1;
        QTest::newRow("the 17th row goes over") << LabelLayout{3, 16, 2, 2} << 49 << 2 << 49;
        // One column of two rows puts labels 1–2, 3–4 and 5 on three pages.
        QTest::newRow("one column, two rows") << LabelLayout{1, 2, 0, 0} << 5 << 3 << 5;
        // A large shift down moves the last configured row to the next page.
        QTest::newRow("shift down 3") << LabelLayout{3, 16, 2, 3} << 48 << 2 << 46;
        // lastPageFirstLabel is not used when nothing is printed.
        QTest::newRow("no addresses: one blank page") << LabelLayout{3, 16, 2, 2} << 0 << 1 << 0;
    }
    void labelPages()
    {
        QFETCH(LabelLayout, layout);
        QFETCH(int, addresses);
        QFETCH(int, pages);
        QFETCH(int, lastPageFirstLabel);
        addMany(*dir, addresses);
        select();
        RecordingCanvas canvas;
        PageFrame frame(canvas);
        QVERIFY(PrintLabels(frame, selection, layout, nullptr));
        QVERIFY(canvas.ended());
        QCOMPARE(canvas.pageCount(), pages);
        if (addresses == 0) {
            QVERIFY(canvas.texts().isEmpty());
            return;
        }
        // Labels are named "Name 001, Pat" and onward, so the number picks out the first label on
        // the last page.
        const QString name = QString("Name %1, Pat").arg(lastPageFirstLabel, 3, 10, QChar('0'));
        QCOMPARE(canvas.textsOn(pages).first(), name);
        // The first line of a page's first label sits 0.15 inch below the layout's top().
        QCOMPARE(canvas.find(name).y, px(layout.top() + 0.15));
    }

    void labelFileReadForPrinting_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<int>>("layout");
        QTest::newRow("four values") << QByteArray("1\r\n20\r\n0\r\n5\r\n") << QList<int>{1, 20, 0, 5};
        // Reading stops at "ten", so the two 7s that follow are ignored, and rows and both shifts
        // keep their defaults of 16, 2 and 2.
        QTest::newRow("stops at the first that is not a number")
            << QByteArray("2\r\nten\r\n7\r\n7\r\n") << QList<int>{2, 16, 2, 2};
        QTest::newRow("short file") << QByteArray("1\n") << QList<int>{1, 16, 2, 2};
        // Values out of range are clamped: 9 columns become 3, 0 rows become 1, a shift of -3
        // becomes 0 and a shift of 50 becomes 40.
        QTest::newRow("edited by hand: brought into range")
            << QByteArray("9\r\n0\r\n-3\r\n50\r\n") << QList<int>{3, 1, 0, 40};
        // A null array writes no file, so every value keeps its default of 3, 16, 2, 2.
        QTest::newRow("no file") << QByteArray() << QList<int>{3, 16, 2, 2};
    }
    void labelFileReadForPrinting()
    {
        QFETCH(QByteArray, file);
        QFETCH(QList<int>, layout);
        if (!file.isNull()) {
            QFile f(dir->file("LablSet.Ini"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(file);
        }
        const LabelLayout read = LabelSetup::readLayout(dir->path());
        QCOMPARE((QList<int>{read.LabelColumns, read.LabelRows, read.LabelShiftRight, read.LabelShiftDown}), layout);
    }

    void labelsWithoutSpacing()
    {
        addMany(*dir, 4);
        select();
        RecordingCanvas canvas;
        PageFrame frame(canvas);
        // With no shifts, columns start at 0.12 inch and are exactly 2.75 apart. The top is 0.1,
        // rows are 10.75/16 inch apart, and a label's first line is 0.15 below its top.
        QVERIFY(PrintLabels(frame, selection, LabelLayout{3, 16, 0, 0}, nullptr));
        QCOMPARE(canvas.find("Name 001, Pat").x, 36);
        QCOMPARE(canvas.find("Name 002, Pat").x, px(0.12 + 2.75));
        QCOMPARE(canvas.find("Name 003, Pat").x, px(0.12 + 5.5));
        QCOMPARE(canvas.find("Name 001, Pat").y, px(0.25));
        QCOMPARE(canvas.find("Name 004, Pat").y, px(0.1 + 10.75 / 16 + 0.15));
    }

    void formLettersFollowEachOther()
    {
        add(*dir, {"Family", "Smith", "John"});
        add(*dir, {"Family", "Young", ""});
        select();
        // The body splits into lines at "\r\n".
        const FormLetterText letter = sampleLetter("Pat Writer", "9 Oak Ave", "Thank you.\r\nSee you soon.");
        RecordingCanvas canvas;
        PageFrame frame(canvas);
        QVERIFY(PrintFormLetters(frame, selection, letter, nullptr));
        QCOMPARE(canvas.title(), QString("Print Form Letter"));
        QCOMPARE(canvas.pageCount(), 1);
        const QList<RecordingCanvas::Text>& t = canvas.texts();
        // Eight texts per letter: three return-address lines, the greeting, two body lines, the
        // closing and the signature.
        QCOMPARE(t.size(), 16);
        // Body lines are 0.18 inch apart. The closing sits 0.43 below the last body line, and the
        // signature 0.45 below the closing.
        const QList<QPair<QString, QPoint>> first{
            {"Pat Writer", {px(5.8), px(2.65)}}, {"9 Oak Ave", {px(5.8), px(2.80)}},
            {"Salem, OR 97301", {px(5.8), px(2.95)}}, {"Dear John Smith:", {300, px(3.20)}},
            {"Thank you.", {300, px(3.70)}}, {"See you soon.", {300, px(3.88)}},
            {"Sincerely,", {px(4.5), px(3.88 + 0.43)}}, {"Pat", {px(4.5), px(3.88 + 0.43 + 0.45)}}};
        for (int i = 0; i < first.size(); ++i) {
            QCOMPARE(t[i].text, first[i].first);
            QCOMPARE(QPoint(t[i].x, t[i].y), first[i].second);
            QCOMPARE(t[i].points, 12);
        }
        // The second letter starts 0.15 below the first one's signature; an
        // address without a first name gets the greeting word alone.
        QCOMPARE(t[8].text, QString("Pat Writer"));
        QCOMPARE(t[8].y, px(3.88 + 0.43 + 0.45 + 0.15));
        QCOMPARE(t[11].text, QString("Dear"));
    }

    void formLetterNeverSplit()
    {
        addMany(*dir, 3);
        select();
        FormLetterText letter;
        letter.greetingWord = "Hi";
        // A greetingForm of "First Name" turns the greeting into "Hi Pat,".
        letter.greetingForm = "First Name";
        letter.closing = "Bye";
        letter.signature = "Me";
        QStringList body;
        for (int i = 0; i < 15; ++i)
            body << QString("Line %1").arg(i);
        letter.body = body.join("\n"); // 1.9 + 2.7 inches a letter
        RecordingCanvas canvas;
        PageFrame frame(canvas);
        QVERIFY(PrintFormLetters(frame, selection, letter, nullptr));
        // The first letter ends at 2.5 + 4.6; a second would end at 11.7, so
        // each starts on a page of its own, at the top of the letter area.
        QCOMPARE(canvas.pageCount(), 3);
        for (int page = 1; page <= 3; ++page) {
            const QStringList texts = canvas.textsOn(page);
            QCOMPARE(texts.count("Hi Pat,"), 1);
            QCOMPARE(texts.last(), QString("Me"));
        }
    }

    void longLetterGoesOnNextPage()
    {
        addMany(*dir, 1);
        select();
        FormLetterText letter;
        letter.greetingWord = "Hi";
        letter.closing = "Bye";
        letter.signature = "Me";
        QStringList body;
        for (int i = 0; i < 60; ++i)
            body << QString("Line %1").arg(i);
        letter.body = body.join("\r\n");
        RecordingCanvas canvas;
        PageFrame frame(canvas);
        QVERIFY(PrintFormLetters(frame, selection, letter, nullptr));
        QCOMPARE(canvas.pageCount(), 2);
        // No line is lost below the page: all 60 are printed, those that do
        // not fit from 1 inch down on the next page.
        int lines = 0;
        for (const RecordingCanvas::Text& t : canvas.texts()) {
            if (t.text.startsWith("Line ")) {
                ++lines;
                // Each line's bottom, 0.2 inch below its y, stays above 10.8 inches.
                QVERIFY(t.y + px(0.2) <= px(10.8));
            }
        }
        QCOMPARE(lines, 60);
        QCOMPARE(canvas.textsOn(2).first(), QString("Line 39"));
        QCOMPARE(canvas.find("Line 39").y, px(1.0));
        QCOMPARE(canvas.textsOn(2).last(), QString("Me"));
    }

    void emptySelectionLetterJobIsBlank()
    {
        select();
        RecordingCanvas canvas;
        PageFrame frame(canvas);
        // With a blank letter and no addresses, the job still begins one page and ends, with
        // nothing drawn.
        QVERIFY(PrintFormLetters(frame, selection, FormLetterText{}, nullptr));
        QCOMPARE(canvas.pageCount(), 1);
        QVERIFY(canvas.texts().isEmpty());
        QVERIFY(canvas.ended());
    }

    void scheduleWithEntries()
    {
        // The description has spaces and a quote, and the memo is longer than 30 characters, so
        // the print shows both trimming and cutting.
        exec(*dir, "INSERT INTO Schedule (ScheduleName, ScheduleDesc, ScheduleIcon, ScheduleMemo) VALUES (?, ?, ?, ?)",
             {"Mary's", " Mary's plans ", "/pics/m.bmp", "A memo that is longer than thirty characters"});
        exec(*dir, "INSERT INTO Schedule (ScheduleName, ScheduleDesc) VALUES ('Work', 'Work plans')");
        const QList<QStringList> entries{{"Mary's", "20240306", "9:00 Am", "Dentist"},
                                         {"Mary's", "20240305", "9:30 Am", "Shop\r\nfor food"},
                                         {"Mary's", "20240305", "10:00 Am", "Call"},
                                         {"Work", "20240301", "8:00 Am", "Meeting"}};
        for (const QStringList& e : entries)
            exec(*dir, "INSERT INTO ScheduleDetail (ScheduleName, ScheduleDate, ScheduleBeginTime, ScheduleEvent) "
                       "VALUES (?, ?, ?, ?)",
                 {e[0], e[1], e[2], e[3]});
        select(ReportStatements::scheduleSelection("Mary's"));
        TableCursor details;
        openDetails(details);
        // Filtered to Mary's entries, so the Work meeting is left out.
        details.setFilter(ReportStatements::scheduleDetailFilter("Mary's"));
        details.setFiltered(true);

        RecordingCanvas canvas;
        PageFrame frame(canvas);
        QVERIFY(PrintSchedule(frame, selection, details, "Mary's", nullptr));
        QCOMPARE(canvas.title(), QString("Print Schedule - Mary's"));
        // mid(7) skips the first seven header texts. The description is trimmed, the memo is cut
        // to 30 characters, the event's line break becomes a space, and dates print as MM/DD/YYYY.
        QCOMPARE(canvas.textsOn().mid(7),
                 QStringList({"Schedule Description", "Schedule Icon Path", "Schedule Memo", QString(154, '-'),
                              "Mary's plans", "/pics/m.bmp", "A memo that is longer than thi",
                              // Date order, then begin time as text ("10:00" before "9:30").
                              "03/05/2024", "10:00 Am", "Call", "03/05/2024", "9:30 Am", "Shop for food",
                              "03/06/2024", "9:00 Am", "Dentist"}));
        // The description line is at 1.40 inches, and entries start 0.19 + 0.15 below it, one
        // every 0.15: Call is at 1.74, and Dentist, the third entry, is at 2.04.
        QCOMPARE(canvas.find("Mary's plans").y, 420);
        QCOMPARE(canvas.find("Call").y, px(1.40 + 0.19 + 0.15));
        QCOMPARE(canvas.find("Call").x, px(2.6));
        QCOMPARE(canvas.find("10:00 Am").x, px(1.6));
        QCOMPARE(canvas.find("Dentist").y, px(1.40 + 0.19 + 0.45));
        // Text 17 is the second entry's date, in the date column at 0.6 inch.
        QCOMPARE(canvas.texts()[17].x, px(0.6));
        details.close();
    }

    void scheduleContinuesOnNextPage()
    {
        exec(*dir, "INSERT INTO Schedule (ScheduleName, ScheduleDesc) VALUES ('Work', 'Work plans')");
        SqlConnection c(dir->file("Quillery.Mdb"), QString());
        // Dates from 20241000 upward sort in insertion order, and events are padded to two digits.
        for (int i = 0; i < 60; ++i)
            c.query("INSERT INTO ScheduleDetail (ScheduleName, ScheduleDate, ScheduleBeginTime, ScheduleEvent) "
                    "VALUES ('Work', ?, '9:00 Am', ?)",
                    {QString("2024%1").arg(1000 + i), QString("Event %1").arg(i, 2, 10, QChar('0'))});
        select(ReportStatements::scheduleSelection("Work"));
        TableCursor details;
        openDetails(details);
        RecordingCanvas canvas;
        PageFrame frame(canvas);
        QVERIFY(PrintSchedule(frame, selection, details, "Work", nullptr));
        QCOMPARE(canvas.pageCount(), 2);
        // Entries from 1.74 inches every 0.15: the 52nd lies at 9.39, below
        // 9.3, and ends the page; the next page repeats the schedule line.
        QCOMPARE(canvas.find("Event 51").page, 1);
        QCOMPARE(canvas.find("Event 51").y, px(1.59 + 52 * 0.15));
        QCOMPARE(canvas.find("Event 52").page, 2);
        QCOMPARE(canvas.textsOn(2).count("Work plans"), 1);
        QCOMPARE(canvas.find("Event 52").y, px(1.40 + 0.19 + 0.15));
        details.close();
    }

    void notesList()
    {
        // The Work notebook's empty icon draws no text, so its row shows only its description and
        // memo.
        exec(*dir, "INSERT INTO NoteBook (NoteBookName, NoteBookDesc, NoteBookIcon, NoteBookMemo) VALUES "
                   "('Work', 'Work notes', '', 'Short'), ('Shopping', ' Shopping list ', '/pics/s.ico', "
                   "'Milk\r\nEggs\r\nBread and a lot more besides')");
        // Shopping sorts first; Work is the choice that also names the report in its title.
        select(ReportStatements::noteSelection("Work", {"Shopping", "Work"}));
        RecordingCanvas canvas;
        PageFrame frame(canvas);
        QVERIFY(PrintNotes(frame, selection, "Work", nullptr));
        QCOMPARE(canvas.title(), QString("Print Notes - Work"));
        // The description is trimmed, and the memo's line breaks become spaces before it is cut to
        // 28 characters.
        QCOMPARE(canvas.textsOn().mid(7),
                 QStringList({"Notes Description", "Notes Icon Path", "Notes Memo", QString(154, '-'),
                              "Shopping list", "/pics/s.ico", "Milk Eggs Bread and a lot mo", "Work notes", "Short"}));
        // Second row, 0.15 below the first at 1.40 inches: 1.55 inches is 465.
        QCOMPARE(canvas.find("Work notes").y, 465);
        QCOMPARE(canvas.find("Short").x, px(5.8));
        QCOMPARE(canvas.find("/pics/s.ico").x, px(2.8));
    }
};

QTEST_GUILESS_MAIN(TestReportPrinting)
#include "test_report_printing.moc"
