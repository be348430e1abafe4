/*
 * Checks, without a window system, the text helpers behind the tree items: phone numbers from
 * stored values, the address, schedule-entry and root item texts joined with " - ", and the name
 * comparison that folds only ASCII letter case. Phone cases are data-driven; the other slots
 * compare fixed expected strings.
 */
#include "mainwin/TreeText.h"
#include "data/OleDateTime.h"
#include "app/DisplayFormats.h"

#include <QtTest>

// Tree item texts and the name comparison the trees use.
class TestTreeText : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a stored field value with the expected text: an empty value shows "0", seven
    // digits pass unchanged, and eight or more are grouped three, three and the rest, so 12345678
    // gives "(123) 456-78".
    void phone_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty field") << QVariant() << "0";
        QTest::newRow("seven digits") << QVariant(5551234.0) << "5551234";
        QTest::newRow("eight digits") << QVariant(12345678.0) << "(123) 456-78";
        QTest::newRow("ten digits") << QVariant(5551234567.0) << "(555) 123-4567";
    }

    void phone()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        QCOMPARE(TreeText::phone(stored), shown);
    }

    void itemTexts()
    {
        QCOMPARE(TreeText::addressItem("Smith", "John", 5551234567.0, 12),
                 QString("Smith - John - (555) 123-4567 - 12"));
        // The date is given as eight digits and shown month first, 20261213 becoming 12/13/2026;
        // the line break inside the event is kept.
        QCOMPARE(TreeText::scheduleEntryItem("Dentist\nbring card", "20261213", "9:30 Am", "Home"),
                 QString("Dentist\nbring card - 12/13/2026 - 9:30 Am - Home"));
        // Midnight shows the date alone; any other time shows date and time.
        const QDate day(2026, 12, 13);
        QCOMPARE(TreeText::rootItem("Work", "Office", toOleDateTime(QDateTime(day, QTime(0, 0)))),
                 "Work - Office - " + shortDateText(day));
        QCOMPARE(TreeText::rootItem("Work", "Office", toOleDateTime(QDateTime(day, QTime(14, 5, 9)))),
                 "Work - Office - " + shortDateText(day) + " " + longTimeText(QTime(14, 5, 9)));
        // An absent date still leaves the last separator, with nothing after it.
        QCOMPARE(TreeText::rootItem("Work", "Office", QVariant()), QString("Work - Office - "));
    }

    void namesIgnoringAsciiCase()
    {
        QVERIFY(TreeText::sameNameIgnoringAsciiCase("*default", "*DEFAULT"));
        QVERIFY(!TreeText::sameNameIgnoringAsciiCase("Zoë", "ZOË")); // only ASCII letters fold
        QVERIFY(!TreeText::sameNameIgnoringAsciiCase("Work", "Works"));
    }
};

QTEST_GUILESS_MAIN(TestTreeText)
#include "test_tree_text.moc"
