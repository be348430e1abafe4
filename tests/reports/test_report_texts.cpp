/*
 * Checks the pure text helpers that turn a row's values into the printed lines of the reports:
 * names, towns, phone numbers, letter greetings, memo openings, schedule dates and wrapped text
 * bodies. Each helper gets a value and returns a QString or QStringList, with no window or
 * database behind it. Table-driven slots pair an input row with the exact text expected, so
 * blanks, trimming and missing parts are pinned down case by case.
 */
#include "reports/ReportTexts.h"

#include <QtTest>

using namespace ReportTexts;

// The texts made from a row's values for the printed reports.
class TestReportTexts : public QObject
{
    Q_OBJECT

private slots:
    void lines()
    {
        // Both parts are trimmed before joining with ", ": a blank first name drops the comma, and
        // a blank last name empties the whole line.
        QCOMPARE(nameLine("Smith ", " John"), QString("Smith, John"));
        QCOMPARE(nameLine("Smith", ""), QString("Smith"));
        QCOMPARE(nameLine("", "John"), QString());
        // City, state and zip are joined by bare commas with no spaces, and a blank state or zip
        // is skipped. Without a city nothing is printed.
        QCOMPARE(townLine("Springfield", "IL", "62704"), QString("Springfield,IL,62704"));
        QCOMPARE(townLine("Springfield", "", "62704"), QString("Springfield,62704"));
        QCOMPARE(townLine("Springfield", "IL", ""), QString("Springfield,IL"));
        QCOMPARE(townLine("", "IL", "62704"), QString());
    }

    void phones_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("printed");
        // The first three digits go in parentheses, the next three follow a space, and the rest
        // follow a dash. Shorter input leaves those parts empty but keeps their marks, so "555"
        // still prints "(555) -".
        QTest::newRow("ten digits") << "5551234567" << "(555) 123-4567";
        QTest::newRow("seven digits") << "5551234" << "(555) 123-4";
        QTest::newRow("three digits") << "555" << "(555) -";
        QTest::newRow("none") << "" << "";
    }
    void phones()
    {
        QFETCH(QString, digits);
        QFETCH(QString, printed);
        QCOMPARE(listPhone(digits), printed);
    }

    void greetings_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("colon");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("salutation");
        QTest::addColumn<QString>("greeting");
        // The flag picks the closing mark: a colon when true, otherwise a comma. Whenever the
        // chosen form lacks the name it needs, or the form is unknown or empty, only the greeting
        // word is left, with no mark.
        QTest::newRow("first and last, colon") << "Dear" << "First Name + Last Name" << true << "John" << "Smith" << ""
                                               << "Dear John Smith:";
        QTest::newRow("first and last without a first name")
            << "Dear" << "First Name + Last Name" << true << "" << "Smith" << "" << "Dear";
        QTest::newRow("first name, comma") << "Hello" << "First Name" << false << " John " << "Smith" << ""
                                           << "Hello John,";
        QTest::newRow("first name missing") << "Hello" << "First Name" << false << "" << "Smith" << "" << "Hello";
        QTest::newRow("salutation") << "Dear" << "Salutation + Last Name" << false << "John" << "Smith" << "Mr."
                                    << "Mr. Smith,";
        QTest::newRow("salutation, colon") << "Dear" << "Salutation + Last Name" << true << "" << " Smith " << " Dr. "
                                           << "Dr. Smith:";
        QTest::newRow("no salutation: the greeting word and the name")
            << "Dear" << "Salutation + Last Name" << true << "John" << "Smith" << "" << "Dear John Smith:";
        QTest::newRow("no salutation, no first name")
            << "Dear" << "Salutation + Last Name" << false << "" << "Smith" << "" << "Dear Smith,";
        QTest::newRow("unknown form") << "Dear" << "Nickname" << true << "John" << "Smith" << "Mr." << "Dear";
        QTest::newRow("no form") << "Dear" << "" << true << "John" << "Smith" << "" << "Dear";
    }
    void greetings()
    {
        QFETCH(QString, word);
        QFETCH(QString, form);
        QFETCH(bool, colon);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, salutation);
        QFETCH(QString, greeting);
        QCOMPARE(ReportTexts::greeting(word, form, colon, {first, last, salutation}), greeting);
    }

    void memosAndDates()
    {
        // At most 30 characters are kept. "Buy milk, eggs, bread, butter " is exactly 30, trailing
        // blank included, and a CRLF pair becomes a single space.
        QCOMPARE(memoStart("Buy milk, eggs, bread, butter and cheese"), QString("Buy milk, eggs, bread, butter "));
        QCOMPARE(memoStart("Line one\r\nLine two"), QString("Line one Line two"));
        QCOMPARE(memoStart("short"), QString("short"));
        // Each of LF, CR and CRLF becomes one space, so the CRLF between c and d does not give two
        // spaces.
        QCOMPARE(oneLine("a\nb\rc\r\nd"), QString("a b c d"));
        // YYYYMMDD becomes MM/DD/YYYY. Text of any other length, here seven characters, comes back
        // unchanged.
        QCOMPARE(scheduleDate("20240305"), QString("03/05/2024"));
        QCOMPARE(scheduleDate("2024035"), QString("2024035"));
        QCOMPARE(scheduleDate(""), QString());
    }

    void wrapping_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("own line breaks kept") << "Hello\r\n\r\nSee you" << 20 << QStringList{"Hello", "", "See you"};
        // Lines break at blanks when the next word would pass the width: "one two" is 7, and
        // adding " three" would make 13, past 9.
        QTest::newRow("wrapped at blanks") << "one two three four" << 9 << QStringList{"one two", "three", "four"};
        // A word longer than the width is cut into width-sized pieces: "abcdefghij" at 4 gives
        // abcd, efgh, ij.
        QTest::newRow("long word cut") << "abcdefghij xy" << 4 << QStringList{"abcd", "efgh", "ij", "xy"};
        QTest::newRow("exactly the width") << "abcd efgh" << 9 << QStringList{"abcd efgh"};
        QTest::newRow("empty") << "" << 10 << QStringList{};
        // A final line break adds no empty last line, while the blank line between two breaks in
        // the first row is kept.
        QTest::newRow("trailing line break") << "Bye\n" << 10 << QStringList{"Bye"};
    }
    void wrapping()
    {
        QFETCH(QString, body);
        QFETCH(int, width);
        QFETCH(QStringList, lines);
        // The measure counts characters, so the width here is a character count.
        QCOMPARE(wrapLines(body, width, [](const QString& s) { return int(s.size()); }), lines);
    }
};

// No widgets are made, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestReportTexts)
#include "test_report_texts.moc"
