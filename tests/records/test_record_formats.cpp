/*
 * Table-driven Qt Test cases for the rules the record windows apply without a widget:
 * PhoneFormat's telephone picture, value and keystroke editing, RecordRules::fillPosition for the
 * fill bar, and DateEntryFormat's parsing and display. Each _data slot adds one row per case, and
 * its partner slot fetches that row with QFETCH and checks the function's result. The date slots
 * fix Clock so two-digit years resolve against a known day and release it afterwards, and main
 * sets the locale variables before the application object exists.
 */
#include "app/Clock.h"
#include "records/DateEntryFormat.h"
#include "records/PhoneFormat.h"
#include "records/RecordRules.h"

#include <QtTest>

// The rules of the record windows that need no window: the telephone
// picture, the date entry and the fill bar.
class TestRecordFormats : public QObject
{
    Q_OBJECT

private slots:
    void phoneShown_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty field") << QVariant() << "";
        // The digits fill the picture from the right: the last four follow the dash, the three
        // before them precede it, and the rest go inside the parentheses. So 12345678 gives 5678,
        // 234 and 1, which is "(1) 234-5678". Seven digits or fewer leave the parentheses empty,
        // and a stored zero still shows "() -0", unlike the null value of the first row, which
        // shows nothing.
        QTest::newRow("ten digits") << QVariant(5551234567.0) << "(555) 123-4567";
        QTest::newRow("seven digits") << QVariant(5551234.0) << "() 555-1234";
        QTest::newRow("eight digits") << QVariant(12345678.0) << "(1) 234-5678";
        QTest::newRow("five digits") << QVariant(12345.0) << "() 1-2345";
        QTest::newRow("three digits") << QVariant(123.0) << "() -123";
        QTest::newRow("zero") << QVariant(0.0) << "() -0";
        QTest::newRow("eleven digits keep the extra one") << QVariant(12345678901.0) << "(1234) 567-8901";
        QTest::newRow("a fraction is rounded") << QVariant(5551234567.4) << "(555) 123-4567";
        QTest::newRow("stored as an integer") << QVariant(qlonglong(5551234567)) << "(555) 123-4567";
    }

    void phoneShown()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        QCOMPARE(PhoneFormat::format(stored), shown);
    }

    // The user types digits only; the entry formats them at once.
    void phoneTyped_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("caretAfter");
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        // In each row the expected caret sits after as many digits as stood before caretAfter in
        // the edited text, capped at ten. For "a digit in front", one digit precedes caret 1, and
        // in "(9) 555-1234" the spot after the first digit is 2, past the parenthesis. For the
        // long paste, twelve digits are capped to the end of the picture, 14.
        QTest::newRow("first digit") << "" << "5" << 1 << "5" << "() -5" << 5;
        QTest::newRow("second digit") << "() -5" << "() -55" << 6 << "55" << "() -55" << 6;
        QTest::newRow("a letter is dropped") << "() -55" << "() -5a5" << 5 << "55" << "() -55" << 5;
        QTest::newRow("a digit in front") << "() 555-1234" << "9() 555-1234" << 1 << "95551234" << "(9) 555-1234" << 2;
        QTest::newRow("a full number takes no more") << "(555) 123-4567" << "(555) 123-45679" << 15
                                                      << "5551234567" << "(555) 123-4567" << 14;
        QTest::newRow("backspace over a literal moves the caret") << "(555) 123-4567" << "(555) 1234567" << 9
                                                                  << "5551234567" << "(555) 123-4567" << 9;
        QTest::newRow("last digit deleted empties") << "() -5" << "() -" << 4 << "" << "" << 0;
        QTest::newRow("long paste keeps ten digits") << "" << "555-123-4567-89" << 15 << "5551234567"
                                                     << "(555) 123-4567" << 14;
    }

    void phoneTyped()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, caretAfter);
        QFETCH(QString, digits);
        QFETCH(QString, text);
        QFETCH(int, caret);
        // edit takes the text before and after a keystroke plus the caret, and returns the kept
        // digits, the formatted text and the new caret. The check below it needs valueOf of the
        // empty digits, in the last-digit-deleted row, to format as empty text.
        const PhoneFormat::Edit edit = PhoneFormat::edit(before, after, caretAfter);
        QCOMPARE(edit.digits, digits);
        QCOMPARE(edit.text, text);
        QCOMPARE(edit.caret, caret);
        // What is shown is what the digits are worth.
        QCOMPARE(PhoneFormat::format(PhoneFormat::valueOf(edit.digits)), edit.text);
    }

    void phoneValue()
    {
        // A null string gives a null value, which shows as empty text rather than the "() -0" of a
        // stored zero.
        QVERIFY(PhoneFormat::valueOf(QString()).isNull());
        QCOMPARE(PhoneFormat::valueOf("5551234567").toDouble(), 5551234567.0);
    }

    void fillPosition_data()
    {
        QTest::addColumn<int>("recNo");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("position");
        // The expected position is recNo * 100 / count, rounded with halves going to the even
        // neighbour: 1 of 8 is 12.5 → 12, 3 of 8 is 37.5 → 38, and 5 of 200 is 2.5 → 2. A count or
        // recNo of zero gives 0.
        QTest::newRow("1 of 8, half goes down to even") << 1 << 8 << 12;
        QTest::newRow("3 of 8, half goes up to even") << 3 << 8 << 38;
        QTest::newRow("5 of 8") << 5 << 8 << 62;
        QTest::newRow("7 of 8") << 7 << 8 << 88;
        QTest::newRow("2 of 8") << 2 << 8 << 25;
        QTest::newRow("8 of 8") << 8 << 8 << 100;
        QTest::newRow("1 of 3") << 1 << 3 << 33;
        QTest::newRow("2 of 3") << 2 << 3 << 67;
        QTest::newRow("1 of 200, half to 0") << 1 << 200 << 0;
        QTest::newRow("3 of 200, half to 2") << 3 << 200 << 2;
        QTest::newRow("5 of 200, half to 2") << 5 << 200 << 2;
        QTest::newRow("empty table") << 0 << 0 << 0;
        QTest::newRow("new row") << 0 << 8 << 0;
    }

    void fillPosition()
    {
        QFETCH(int, recNo);
        QFETCH(int, count);
        QFETCH(int, position);
        QCOMPARE(RecordRules::fillPosition(recNo, count), position);
    }

    // The process runs in the en_US locale (see main): short date "M/d/yy",
    // which the entry widens to four year digits.
    void dateEntry_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date"); // invalid: not a date
        // With the clock fixed at 1 June 2025 by dateEntry, the two-digit years 24 and 44 stay in
        // this century while 45 falls in the last one.
        QTest::newRow("entry format") << "3/5/2024" << QDate(2024, 3, 5);
        QTest::newRow("two-digit year, recent") << "3/5/24" << QDate(2024, 3, 5);
        QTest::newRow("two-digit year, up to 19 years ahead") << "3/5/44" << QDate(2044, 3, 5);
        QTest::newRow("two-digit year, last century") << "3/5/45" << QDate(1945, 3, 5);
        QTest::newRow("ISO") << "1961-12-24" << QDate(1961, 12, 24);
        QTest::newRow("blanks around") << "  12/24/1961 " << QDate(1961, 12, 24);
        // These are rejected: 30 February does not exist, and with the month first, 24/12/1961
        // would need a 24th month.
        QTest::newRow("no such day") << "2/30/2024" << QDate();
        QTest::newRow("words") << "next tuesday" << QDate();
        QTest::newRow("day first") << "24/12/1961" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }

    void dateEntry()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        // Fixing the clock makes the two-digit-year rows independent of the real date; the null
        // QDateTime at the end releases it.
        Clock::setFixed(QDateTime(QDate(2025, 6, 1), QTime(9, 0)));
        const auto parsed = DateEntryFormat::parse(typed);
        QCOMPARE(parsed.has_value(), date.isValid());
        if (date.isValid()) {
            QCOMPARE(*parsed, date);
            // Shown again, the date reads back as itself.
            const QString shown = DateEntryFormat::text(DateEntryFormat::storedValue(date));
            // text writes four year digits, so "3/5/44" comes back as "3/5/2044" and parses to the
            // same date without the century rule.
            QCOMPARE(DateEntryFormat::parse(shown), std::optional<QDate>(date));
        }
        Clock::setFixed(QDateTime());
    }

    void dateEntryShowsFourDigitYears()
    {
        QCOMPARE(DateEntryFormat::format(), QString("M/d/yyyy"));
        QCOMPARE(DateEntryFormat::text(DateEntryFormat::storedValue(QDate(1961, 12, 24))), QString("12/24/1961"));
        QCOMPARE(DateEntryFormat::text(QVariant()), QString());
    }
};

int main(int argc, char** argv)
{
    // The user's date format comes from the locale; fix it for the run.
    qputenv("LC_ALL", "en_US.UTF-8");
    qputenv("LANG", "en_US.UTF-8");
    // Because the locale variables are set before the application object exists, the locale the
    // tests read is en_US.
    QCoreApplication app(argc, argv);
    TestRecordFormats test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_record_formats.moc"
