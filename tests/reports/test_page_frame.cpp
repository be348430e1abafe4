/*
 * Checks PageFrame's layout arithmetic by drawing onto a RecordingCanvas, which keeps each drawn
 * text with its pixel position, point size and page, and then looking those texts up. The clock is
 * fixed in init, so the header's date and time texts are known in advance. The tests make calls in
 * the order a report uses: BeginPrintJob, PrintPageHeader, then AdvanceRow per row or
 * StartNextPage per page, and finally EndPrintJob. Positions are in pixels at 300 per inch unless
 * a test builds the canvas at 96.
 */
#include "app/Clock.h"
#include "app/DisplayFormats.h"
#include "reports/PageFrame.h"
#include "reports/RecordingCanvas.h"

#include <QtTest>

namespace {

// The second value is the column's left edge in inches: 0.2 and 1.6 inches become 60 and 480
// pixels at 300 per inch.
const QList<ColumnHeading> headings{{"Address Book", 0.2}, {"Name", 1.6}};
const QDateTime moment(QDate(2024, 3, 5), QTime(9, 15, 30));

} // namespace

// The page frame's arithmetic at 300 pixels per inch, on the recording canvas.
class TestPageFrame : public QObject
{
    Q_OBJECT

private slots:
    void init() { Clock::setFixed(moment); }
    void cleanup() { Clock::setFixed(QDateTime()); }

    void headerPositions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("points");
        // At 300 pixels per inch, 60 is 0.2 inch, 96 is 0.32, 2100 is 7.0 and 2340 is 7.8.
        QTest::newRow("date label") << "Date:" << 60 << 60 << 8;
        QTest::newRow("date") << shortDateText(moment.date()) << 210 << 60 << 8;
        QTest::newRow("time label") << "Time:" << 60 << 96 << 8;
        QTest::newRow("time") << longTimeText(moment.time()) << 210 << 96 << 8;
        QTest::newRow("page label") << "Page No.:" << 2100 << 60 << 8;
        QTest::newRow("page number") << "1" << 2340 << 60 << 8;
        // 15 points: 10 title characters measure 312 pixels on this canvas.
        QTest::newRow("title") << "Title Text" << 0 << 180 << 15;
        // Headings sit at 330 pixels, which is 1.1 inches.
        QTest::newRow("heading 1") << "Address Book" << 60 << 330 << 10;
        QTest::newRow("heading 2") << "Name" << 480 << 330 << 10;
        // The rule under the headings is 154 hyphens at 1.25 inches, the same height CurrentY
        // holds once the header is done.
        QTest::newRow("rule") << QString(154, '-') << 60 << 375 << 10;
    }
    void headerPositions()
    {
        QFETCH(QString, text);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, points);
        RecordingCanvas canvas;
        PageFrame frame(canvas);
        QVERIFY(frame.BeginPrintJob("Title Text", nullptr));
        frame.PrintPageHeader(headings);
        const RecordingCanvas::Text drawn = canvas.find(text);
        QCOMPARE(drawn.text, text);
        QCOMPARE(drawn.y, y);
        QCOMPARE(drawn.points, points);
        if (text == "Title Text") {
            // Centred on the 8.3-inch line from the width measured at 15
            // points: 10 characters of 31.25 pixels on this canvas.
            QCOMPARE(frame.TitleWidth, 313);
            // 8.3 inches is 2490 pixels; 2490 less 313, halved, is 1088.5, which rounds to 1089.
            QCOMPARE(drawn.x, 1089);
        } else {
            QCOMPARE(drawn.x, x);
        }
        QCOMPARE(frame.CurrentY, 375.0);
        // PageNo is already 2 after page 1's header, so it holds the number the next page will
        // get.
        QCOMPARE(frame.PageNo, 2);
    }

    void rowsAndPageBreaks()
    {
        RecordingCanvas canvas;
        PageFrame frame(canvas);
        QVERIFY(frame.BeginPrintJob("Rows", nullptr));
        frame.PrintPageHeader(headings);
        QList<int> rows;
        for (int i = 0; i < 55; ++i) {
            // AdvanceRow returns the row's y in pixels, and the text is then drawn at that height.
            rows << frame.AdvanceRow(headings);
            frame.drawAt(60, rows.last(), QString("row %1").arg(i + 1));
        }
        QVERIFY(frame.EndPrintJob(nullptr));
        // Rows advance by 45 pixels, which is 0.15 inch: 420 + 53 × 45 = 2805.
        QCOMPARE(rows.first(), 420);          // 1.40 inches
        QCOMPARE(rows[53], 2805);             // the 54th and last row of page 1, 9.35 inches
        QCOMPARE(canvas.find("row 54").page, 1);
        QCOMPARE(canvas.find("row 55").page, 2);
        QCOMPARE(rows[54], 420);
        QCOMPARE(canvas.pageCount(), 2);
        QVERIFY(canvas.ended());
        // The second page's header numbers it 2.
        QStringList pageTwo = canvas.textsOn(2);
        QVERIFY(pageTwo.contains("2"));
        QVERIFY(pageTwo.contains("Page No.:"));
    }

    void rowAfterOneExactlyAtTheBreakStaysOnThePage()
    {
        RecordingCanvas canvas;
        PageFrame frame(canvas);
        QVERIFY(frame.BeginPrintJob("Edge", nullptr));
        frame.PrintPageHeader(headings);
        // 9.3 inches is 2790 pixels, the last CurrentY that still leaves room for another row.
        frame.CurrentY = 9.3 * frame.PixelsPerInchY;
        // At exactly 2790 the row stays on the page, 45 pixels lower at 2835.
        QCOMPARE(frame.AdvanceRow(headings), 2835);
        QCOMPARE(canvas.pageCount(), 1);
        frame.CurrentY = 9.3 * frame.PixelsPerInchY + 0.01;
        // A hundredth of a pixel past 2790 starts page 2, reprints its header, and puts the row at
        // 420.
        QCOMPARE(frame.AdvanceRow(headings), 420);
        QCOMPARE(canvas.pageCount(), 2);
    }

    void positionsAreRoundedOnlyWhenDrawn()
    {
        // At 96 pixels per inch a row is 14.4 pixels: rounding each step
        // would drift by 0.4 pixel a row.
        RecordingCanvas canvas(96);
        PageFrame frame(canvas);
        QVERIFY(frame.BeginPrintJob("Drift", nullptr));
        frame.PrintPageHeader(headings);
        int y = 0;
        for (int i = 0; i < 10; ++i)
            y = frame.AdvanceRow(headings);
        // The header ends at 120 pixels and ten rows add 144.
        QCOMPARE(y, qRound(1.25 * 96 + 10 * 0.15 * 96)); // 264, not 260 or 270
    }

    void emptyJobIsOnePageWithTheHeader()
    {
        RecordingCanvas canvas;
        PageFrame frame(canvas);
        QVERIFY(frame.BeginPrintJob("Empty", nullptr));
        frame.PrintPageHeader(headings);
        QVERIFY(frame.EndPrintJob(nullptr));
        QCOMPARE(canvas.pageCount(), 1);
        // The header's 10 texts: date and time with their labels, the page label and number, the
        // title, two headings and the rule.
        QCOMPARE(canvas.texts().size(), 10);
    }

    void pageNumbersStartAgainWithEachJob()
    {
        RecordingCanvas canvas;
        PageFrame frame(canvas);
        QList<int> told; // what a progress line is told
        // Told the new page's number on each StartNextPage; page 1 is never reported.
        frame.onNewPage = [&](int page) { told << page; };
        for (int job = 0; job < 2; ++job) {
            told.clear();
            QVERIFY(frame.BeginPrintJob("Pages", nullptr));
            frame.PrintPageHeader(headings);
            frame.StartNextPage();
            frame.PrintPageHeader(headings);
            frame.StartNextPage();
            frame.PrintPageHeader(headings);
            QVERIFY(frame.EndPrintJob(nullptr));
            QStringList numbers;
            for (const RecordingCanvas::Text& t : canvas.texts())
                if (t.x == 2340)
                    numbers << t.text;
            // The second pass must see 1, 2, 3 again, not 4, 5, 6.
            QCOMPARE(numbers, QStringList({"1", "2", "3"}));
            QCOMPARE(told, QList<int>({2, 3}));
        }
    }

    // A cancelled job starts no further page, and is not told of one; the
    // next job starts uncancelled.
    void cancelledJobStartsNoPage()
    {
        RecordingCanvas canvas;
        PageFrame frame(canvas);
        QList<int> told;
        frame.onNewPage = [&](int page) { told << page; };
        QVERIFY(frame.BeginPrintJob("Cancelled", nullptr));
        frame.PrintPageHeader(headings);
        QVERIFY(!frame.PrintJobCancelled());
        frame.CancelPrintJob();
        QVERIFY(frame.PrintJobCancelled());
        frame.StartNextPage();
        // 100 rows would cross the 54-row page break at least once if the job were still live.
        for (int i = 0; i < 100; ++i)
            frame.AdvanceRow(headings);
        QCOMPARE(canvas.pageCount(), 1);
        QVERIFY(told.isEmpty());
        QCOMPARE(canvas.textsOn().count("Page No.:"), 1);

        QVERIFY(frame.BeginPrintJob("Next", nullptr));
        QVERIFY(!frame.PrintJobCancelled());
        frame.StartNextPage();
        QCOMPARE(canvas.pageCount(), 2);
        // The new job numbers its pages from 1 again, so its first extra page is reported as 2.
        QCOMPARE(told, QList<int>({2}));
    }

    void wideTitleStartsLeftOfThePage()
    {
        RecordingCanvas canvas;
        PageFrame frame(canvas);
        const QString title(200, 'W'); // 200 × 31.25 pixels, far over 8.3 inches
        QVERIFY(frame.BeginPrintJob(title, nullptr));
        frame.PrintPageHeader(headings);
        // 6250 pixels of title against the 2490-pixel line: centring gives a negative x, which is
        // not clamped to the margin.
        QVERIFY(canvas.find(title).x < 0);
    }

    void jobThatCannotStartSaysWhy()
    {
        RecordingCanvas canvas;
        canvas.failToBegin("no paper");
        PageFrame frame(canvas);
        QString error;
        // The canvas's reason for refusing to begin is passed through in error.
        QVERIFY(!frame.BeginPrintJob("Nothing", &error));
        QCOMPARE(error, QString("no paper"));
        QVERIFY(!canvas.begun());
    }
};

// Runs under a QCoreApplication; the recording canvas needs no window system.
QTEST_GUILESS_MAIN(TestPageFrame)
#include "test_page_frame.moc"
