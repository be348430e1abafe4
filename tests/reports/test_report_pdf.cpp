/*
 * Prints each report through a PainterCanvas into a real PDF in the fixture's temporary folder,
 * reads it back with pdftotext, and checks that chosen words stand at the expected inch positions
 * to within 0.01 inch. ReportFixture supplies a fresh database, a fixed clock and the selection
 * cursor, through start() in init and stop() in cleanup. pdftotext splits text at spaces, so a
 * multi-word text is checked by its first word, such as "Page" for "Page No.:" or "Smith," for a
 * name. The last tests check how PrintoutFiles names printouts and where the printouts-folder
 * canvas writes.
 */
#include "PdfReadBack.h"
#include "ReportTestData.h"
#include "app/Clock.h"
#include "reports/PageFrame.h"
#include "reports/PainterCanvas.h"
#include "reports/PrintoutFiles.h"
#include "reports/ReportPrinting.h"
#include "reports/ReportStatements.h"

#include <QGuiApplication>
#include <QtTest>

using namespace reporttest;
using pdfreadback::Document;

namespace {

// About 0.72 point, enough to absorb rounding in the PDF coordinates.
constexpr double tolerance = 0.01; // inch

} // namespace

// The reports printed into real PDF files and read back with pdftotext:
// the texts stand where the page frame put them.
class TestReportPdf : public QObject, ReportFixture
{
    Q_OBJECT

    Document print(const std::function<bool(PageFrame&, QString*)>& report)
    {
        // Every call prints to out.pdf; scheduleAndNotesPositions prints twice and reads each file
        // back before the next print.
        const QString pdf = dir->file("out.pdf");
        auto canvas = PainterCanvas::forPdfFile(pdf);
        PageFrame frame(*canvas);
        QString error;
        // A failed report only logs its reason; the position checks that follow then fail on the
        // missing words.
        if (!report(frame, &error))
            qWarning("printing failed: %s", qPrintable(error));
        const Document doc = pdfreadback::read(pdf);
        // Setting SHOW_WORDS dumps every word with its page and position, which helps when working
        // out expected coordinates.
        if (qEnvironmentVariableIsSet("SHOW_WORDS"))
            for (const auto& w : doc.words)
                qDebug() << w.page << w.x << w.y << w.text;
        return doc;
    }

    // Whether some word `text` stands at (x, y) inches.
    static bool standsAt(const Document& doc, const QString& text, double x, double y, QString* seen)
    {
        QStringList places;
        // Every copy of the word is tried, so a text that appears more than once, such as "1",
        // passes if any copy stands at the spot.
        for (const pdfreadback::Word& w : doc.findAll(text)) {
            if (qAbs(w.x - x) <= tolerance && qAbs(w.y - y) <= tolerance)
                return true;
            places << QString("%1,%2").arg(w.x).arg(w.y);
        }
        *seen = QString("%1 not at %2,%3 but at: %4").arg(text).arg(x).arg(y).arg(places.join(" "));
        return false;
    }

// The do-while lets the macro act as one statement; QVERIFY2 returns from the test function when
// the word is not found.
#define QVERIFY_AT(doc, what, atX, atY)                                                                     \
    do {                                                                                                  \
        QString seen_;                                                                                    \
        QVERIFY2(standsAt(doc, what, atX, atY, &seen_), qPrintable(seen_));                              \
    } while (0)

private slots:
    void init() { start(); }
    void cleanup() { stop(); }

    void nameListPositions()
    {
        // The phone is stored as a number; its first printed word is "(555)".
        add(*dir, {"Family", "Smith", "John", "12 Elm St", "Springfield", "IL", "62704", 5551234567.0});
        openQuery(selection, *dir, allAddresses());
        const Document doc = print([&](PageFrame& f, QString* e) { return ReportPrinting::PrintNameList(f, selection, e); });
        QCOMPARE(doc.pages, 1);
        QVERIFY_AT(doc, "Date:", 0.2, 0.2);
        QVERIFY_AT(doc, "Time:", 0.2, 0.32);
        // "Page No.:" splits into two words, so only "Page" is checked; 7.0 inches matches the
        // 2100 pixels of the frame test.
        QVERIFY_AT(doc, "Page", 7.0, 0.2);
        QVERIFY_AT(doc, "1", 7.8, 0.2);
        QVERIFY_AT(doc, "Address", 3.8, 1.1);
        QVERIFY_AT(doc, "City,State,Zip", 5.3, 1.1);
        QVERIFY_AT(doc, "Phone", 7.3, 1.1);
        // 1.40 inches is the first row's height, the same 420 pixels the frame test expects.
        QVERIFY_AT(doc, "Family", 0.2, 1.40);
        QVERIFY_AT(doc, "Smith,", 1.6, 1.40);
        QVERIFY_AT(doc, "12", 3.8, 1.40);
        QVERIFY_AT(doc, "Springfield,IL,62704", 5.3, 1.40);
        QVERIFY_AT(doc, "(555)", 7.0, 1.40);
        // The title is centred on the 8.3-inch line.
        const pdfreadback::Word title = doc.find("Print");
        QVERIFY(qAbs(title.y - 0.6) <= tolerance);
        // Only a range for x, because the title's width depends on the PDF font.
        QVERIFY(title.x > 2.0 && title.x < 3.5);
    }

    void pageCounts_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pages");
        // An empty selection still prints one page carrying the header.
        QTest::newRow("empty selection: the header alone") << 0 << 1;
        QTest::newRow("55 rows") << 55 << 2;
    }
    void pageCounts()
    {
        QFETCH(int, rows);
        QFETCH(int, pages);
        addMany(*dir, rows);
        openQuery(selection, *dir, allAddresses());
        const Document doc = print([&](PageFrame& f, QString* e) { return ReportPrinting::PrintNameList(f, selection, e); });
        QCOMPARE(doc.pages, pages);
        QVERIFY_AT(doc, "Date:", 0.2, 0.2);
        if (rows == 0) {
            QVERIFY_AT(doc, "Name", 1.6, 1.1);
            QCOMPARE(doc.find("Springfield,IL,62704").text, QString());
            return;
        }
        // "Name 055" prints as "Name" and "055,", so the row number identifies the row; the 55th
        // row must open page 2.
        const pdfreadback::Word last = doc.find("055,", 2);
        QCOMPARE(last.text, QString("055,"));
        QVERIFY(qAbs(last.y - 1.40) <= tolerance);
        const pdfreadback::Word lastOnOne = doc.find("054,", 1);
        // The 54th row at 9.35 inches is the last one on page 1, as in the frame test.
        QVERIFY(qAbs(lastOnOne.y - 9.35) <= tolerance);
        QVERIFY(doc.textsOn(2).contains("2")); // the second page's number
    }

    void labelPositions()
    {
        for (int i = 1; i <= 4; ++i)
            add(*dir, {"Family", QString("Last%1").arg(i), "Ann", "1 Elm St", "Town", "IL", "60000"});
        openQuery(selection, *dir, allAddresses());
        const Document doc =
            print([&](PageFrame& f, QString* e) { return ReportPrinting::PrintLabels(f, selection, LabelLayout{}, e); });
        QCOMPARE(doc.pages, 1);
        // With the default layout, three labels fit across at 2.95-inch steps, and the fourth
        // wraps to the next row 0.871875 inch lower.
        QVERIFY_AT(doc, "Last1,", 0.12, 0.45);
        QVERIFY_AT(doc, "Last2,", 3.07, 0.45);
        QVERIFY_AT(doc, "Last3,", 6.02, 0.45);
        QVERIFY_AT(doc, "Last4,", 0.12, 1.321875);
        QCOMPARE(doc.find("Town,IL,60000").text, QString("Town,IL,60000"));
        // The city line stands 0.30 inch below the name line.
        QVERIFY(qAbs(doc.find("Town,IL,60000").y - 0.75) <= tolerance);
    }

    void formLetterPositions()
    {
        add(*dir, {"Family", "Smith", "John"});
        openQuery(selection, *dir, allAddresses());
        const ReportPrinting::FormLetterText letter = sampleLetter("Writer", "Oak", "Thanks\nAgain");
        const Document doc = print(
            [&](PageFrame& f, QString* e) { return ReportPrinting::PrintFormLetters(f, selection, letter, e); });
        // The sender block sits at 5.8 inches, 0.15 inch per line.
        QVERIFY_AT(doc, "Writer", 5.8, 2.65);
        QVERIFY_AT(doc, "Oak", 5.8, 2.80);
        QVERIFY_AT(doc, "Salem,", 5.8, 2.95);
        QVERIFY_AT(doc, "Dear", 1.0, 3.20);
        // Only y is checked, because the word's x depends on the widths of the words before it.
        QVERIFY(qAbs(doc.find("Smith:").y - 3.20) <= tolerance);
        QVERIFY_AT(doc, "Thanks", 1.0, 3.70);
        QVERIFY_AT(doc, "Again", 1.0, 3.88);
        QVERIFY_AT(doc, "Sincerely,", 4.5, 4.31);
        QVERIFY_AT(doc, "Pat", 4.5, 4.76);
    }

    void scheduleAndNotesPositions()
    {
        // Rows go straight into the tables; the stored date text comes out in the display form
        // checked at 0.6 inch.
        exec(*dir, "INSERT INTO Schedule (ScheduleName, ScheduleDesc, ScheduleMemo) VALUES ('Work', 'Plans', 'Memo')");
        exec(*dir, "INSERT INTO ScheduleDetail (ScheduleName, ScheduleDate, ScheduleBeginTime, ScheduleEvent) "
                   "VALUES ('Work', '20240305', '9:00 Am', 'Dentist')");
        openQuery(selection, *dir, ReportStatements::scheduleSelection("Work"));
        // A second cursor over the whole ScheduleDetail table, apart from the schedule selection.
        TableCursor details;
        details.setConnectionString(PlainConnectionString(dir->path()));
        details.setTableName("ScheduleDetail");
        details.open();
        Document doc = print([&](PageFrame& f, QString* e) {
            return ReportPrinting::PrintSchedule(f, selection, details, "Work", e);
        });
        QVERIFY_AT(doc, "Plans", 0.2, 1.40);
        QVERIFY_AT(doc, "Memo", 5.8, 1.40);
        QVERIFY_AT(doc, "03/05/2024", 0.6, 1.74);
        QVERIFY_AT(doc, "9:00", 1.6, 1.74);
        QVERIFY_AT(doc, "Dentist", 2.6, 1.74);
        details.close();

        exec(*dir, "INSERT INTO NoteBook (NoteBookName, NoteBookDesc, NoteBookIcon, NoteBookMemo) VALUES "
                   "('Shopping', 'List', '/p/s.ico', 'Milk')");
        openQuery(selection, *dir, ReportStatements::noteSelection("Shopping", {}));
        doc = print([&](PageFrame& f, QString* e) { return ReportPrinting::PrintNotes(f, selection, "Shopping", e); });
        QVERIFY_AT(doc, "Notes", 0.2, 1.1);
        QVERIFY_AT(doc, "List", 0.2, 1.40);
        QVERIFY_AT(doc, "/p/s.ico", 2.8, 1.40);
        QVERIFY_AT(doc, "Milk", 5.8, 1.40);
    }

    void droppedJobLeavesNoFile()
    {
        add(*dir, {"Family", "Smith", "John"});
        // The cursor holds LASTNAME alone; PrintNameList must fail on it and must leave no PDF on
        // disk.
        openQuery(selection, *dir, "SELECT [LASTNAME] FROM Addresses");
        const QString pdf = dir->file("dropped.pdf");
        auto canvas = PainterCanvas::forPdfFile(pdf);
        PageFrame frame(*canvas);
        QString error;
        QVERIFY(!ReportPrinting::PrintNameList(frame, selection, &error));
        QVERIFY(!QFile::exists(pdf));
    }

    void printoutFilesNeverOverwrite()
    {
        const QDateTime when(QDate(2024, 3, 5), QTime(9, 15, 30));
        QString error;
        const QString first = PrintoutFiles::newPrintoutPath(dir->path(), "Print Schedule - A/B", when, &error);
        // The slash becomes a hyphen, and the moment is appended with dots in the time, inside a
        // Printouts subfolder.
        QCOMPARE(first, dir->path() + "/Printouts/Print Schedule - A-B 2024-03-05 09.15.30.pdf");
        QFile file(first);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // The name is taken already, so " (2)" is added rather than overwriting.
        const QString second = PrintoutFiles::newPrintoutPath(dir->path(), "Print Schedule - A/B", when, &error);
        QCOMPARE(second, dir->path() + "/Printouts/Print Schedule - A-B 2024-03-05 09.15.30 (2).pdf");

        // A file where the folder should be: the reason, and no path.
        TempDataDir blocked;
        // A plain file named Printouts stops the folder from being made.
        QFile plug(blocked.file("Printouts"));
        QVERIFY(plug.open(QIODevice::WriteOnly));
        plug.close();
        QVERIFY(PrintoutFiles::newPrintoutPath(blocked.path(), "X", when, &error).isEmpty());
        QVERIFY(error.contains("Printouts"));
    }

    void printoutsFolderTarget()
    {
        auto canvas = PainterCanvas::forPrintoutsFolder(dir->path());
        PageFrame frame(*canvas);
        QVERIFY(frame.BeginPrintJob("Print Notes - Work", nullptr));
        frame.PrintPageHeader({});
        QVERIFY(frame.EndPrintJob(nullptr));
        // The path comes from the job's title and the fixed clock, and is read after EndPrintJob.
        QCOMPARE(canvas->pdfPath(), dir->path() + "/Printouts/Print Notes - Work 2024-03-05 09.15.30.pdf");
        QCOMPARE(pdfreadback::read(canvas->pdfPath()).pages, 1);
    }
};

// With QGuiApplication included, QTEST_MAIN creates a QGuiApplication, which painting text into a
// PDF needs.
QTEST_MAIN(TestReportPdf)
#include "test_report_pdf.moc"
