/*
 * Checks the address window's rules that need no window: splitting the picked tree text into last
 * and first names, preferring the clicked item's keys over that text, quoting a book name into a
 * filter, the salutation and letter lists, caption and delete texts, and placing the lower panel
 * from the window height. Each `_data` function feeds rows to the test of the same name. That test
 * calls one AddressRules function and compares the fields it returns.
 */
#include "records/AddressRules.h"

#include <QtTest>

// The rules of the names and addresses window that need no window: how it
// reads the picked address, how it limits itself to one book, its lists and
// how its lower panel follows the window's height.
class TestAddressRules : public QObject
{
    Q_OBJECT

private slots:
    void namesFromSelectedAddress_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("first");
        // The text joins book, last name, first name and telephone with " - "; only the second and
        // third parts come back as names.
        QTest::newRow("picked in the tree") << "Family - Smith - John - (555) 123-4567" << "Smith" << "John";
        QTest::newRow("no telephone") << "Family - Brown - Bob - 0" << "Brown" << "Bob";
        // Two spaces between separators make an empty part, read as an empty name rather than
        // shifting the later fields.
        QTest::newRow("empty first name") << "Family - Smith -  - 0" << "Smith" << "";
        QTest::newRow("empty last name") << "Family -  - Ann - 0" << "" << "Ann";
        // A hyphen inside a name stays part of the name.
        QTest::newRow("hyphenated last name") << "Family - Smith-Jones - Ann - 0" << "Smith-Jones" << "Ann";
        QTest::newRow("hyphenated first name") << "Family - Smith - Mary-Lou - 0" << "Smith" << "Mary-Lou";
        QTest::newRow("hyphenated book") << "A-B - Dash - Dot - 0" << "Dash" << "Dot";
        QTest::newRow("nothing picked") << "" << "" << "";
        // With no separator there is no last name, so both names are empty instead of the book's
        // name being taken for one.
        QTest::newRow("no separator at all") << "Family" << "" << "";
        QTest::newRow("book and last name only") << "Family - Smith" << "Smith" << "";
    }

    void namesFromSelectedAddress()
    {
        QFETCH(QString, selected);
        QFETCH(QString, last);
        QFETCH(QString, first);
        const AddressRules::OpeningNames names = AddressRules::namesFromSelectedAddress(selected);
        QCOMPARE(names.lastName, last);
        QCOMPARE(names.firstName, first);
    }

    // A book whose name holds the separator is taken off whole.
    void bookNameHoldingTheSeparator()
    {
        // The second argument names the book. When the text starts with it, the whole book prefix
        // is taken off, so "Zane" is the last name rather than "Dad".
        const AddressRules::OpeningNames names =
            AddressRules::namesFromSelectedAddress("Mum - Dad - Zane - Zed - 0", "Mum - Dad");
        QCOMPARE(names.lastName, QString("Zane"));
        QCOMPARE(names.firstName, QString("Zed"));
        // Text that does not start with the given book is split at each separator, as in the table
        // above.
        const AddressRules::OpeningNames other =
            AddressRules::namesFromSelectedAddress("Family - Smith - John - 0", "Mum - Dad");
        QCOMPARE(other.lastName, QString("Smith"));
        QCOMPARE(other.firstName, QString("John"));
    }

    // The names the window opens on: the clicked item's keys whole, even
    // when they hold the separator; the text only when no keys came with it.
    void openingNames_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("lastKey");
        QTest::addColumn<QString>("firstKey");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("first");
        QTest::newRow("separator in the last name")
            << "Family - Lee - Ross - Ann - 0" << "Lee - Ross" << "Ann" << "Lee - Ross" << "Ann";
        QTest::newRow("separator in the first name")
            << "Family - Lee - Jean - Paul - 0" << "Lee" << "Jean - Paul" << "Lee" << "Jean - Paul";
        QTest::newRow("separator in both")
            << "Family - A - B - C - D - 0" << "A - B" << "C - D" << "A - B" << "C - D";
        QTest::newRow("empty first name key") << "Family - Smith -  - 0" << "Smith" << "" << "Smith" << "";
        // With both keys empty, the names are read from the text as in namesFromSelectedAddress.
        QTest::newRow("text without keys") << "Family - Smith - John - 0" << "" << "" << "Smith" << "John";
        // An empty selection wins over keys: keys left from an earlier item do not bring back its
        // names.
        QTest::newRow("nothing picked, stale keys") << "" << "Lee - Ross" << "Ann" << "" << "";
    }

    void openingNames()
    {
        QFETCH(QString, selected);
        QFETCH(QString, lastKey);
        QFETCH(QString, firstKey);
        QFETCH(QString, last);
        QFETCH(QString, first);
        const AddressRules::OpeningNames names = AddressRules::openingNames(selected, lastKey, firstKey, "Family");
        QCOMPARE(names.lastName, last);
        QCOMPARE(names.firstName, first);
    }

    void bookFilter_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("filter");
        QTest::newRow("plain") << "Family" << "[ADBOOKID] = 'Family'";
        // Each single quote is doubled, so the whole name stays one quoted literal in the filter.
        QTest::newRow("one quote") << "O'Brien" << "[ADBOOKID] = 'O''Brien'";
        QTest::newRow("quotes at both ends") << "'x'" << "[ADBOOKID] = '''x'''";
        QTest::newRow("empty") << "" << "[ADBOOKID] = ''";
    }

    void bookFilter()
    {
        QFETCH(QString, book);
        QFETCH(QString, filter);
        QCOMPARE(AddressRules::bookFilter(book), filter);
    }

    void lists()
    {
        QCOMPARE(AddressRules::salutations(), (QStringList{"Mr.", "Mrs.", "Ms.", "None"}));
        const QStringList letters = AddressRules::letterTabs();
        QCOMPARE(letters.size(), 26);
        QCOMPARE(letters.first(), QString("A"));
        // The tabs run A to Z in order, so index 12 is "M".
        QCOMPARE(letters.at(12), QString("M"));
        QCOMPARE(letters.last(), QString("Z"));
    }

    void texts()
    {
        QCOMPARE(AddressRules::rowCaption("Family", "Smyth", "John", "(555) 123-4567"),
                 QString("Family - Smyth - John - (555) 123-4567"));
        // Empty parts keep their separators, which gives two spaces and a trailing " - ".
        QCOMPARE(AddressRules::rowCaption("Family", "Smith", "", ""), QString("Family - Smith -  - "));
        QCOMPARE(AddressRules::deleteQuestion("Smith"), QString("Do You want to Delete Address - Smith ?"));
    }

    void lowerPanel_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("memo");
        QTest::addColumn<int>("checks");
        // With 246 as the fixed part, the memo gets height minus 410. At 600 high that is 190, and
        // the check boxes start at 246 + 190 + 5 = 441.
        QTest::newRow("600 high") << 600 << 190 << 246 + 190 + 5;
        QTest::newRow("as designed") << 562 << 152 << 246 + 152 + 5;
        // At 410 nothing is left for the memo. A smaller height also gives 0, never a negative
        // memo, and the check boxes stay at 251.
        QTest::newRow("just the fixed part") << 410 << 0 << 251;
        QTest::newRow("smaller: no room for the memo") << 300 << 0 << 251;
    }

    void lowerPanel()
    {
        QFETCH(int, height);
        QFETCH(int, memo);
        QFETCH(int, checks);
        const AddressRules::LowerPanel p = AddressRules::lowerPanel(height, 246);
        QCOMPARE(p.memoHeight, memo);
        QCOMPARE(p.checksTop, checks);
        // The labels and stamps below keep fixed offsets from checksTop: 20, 22, 40 and 42.
        QCOMPARE(p.updatedLabelTop, checks + 20);
        QCOMPARE(p.updatedStampTop, checks + 22);
        QCOMPARE(p.createdLabelTop, checks + 40);
        QCOMPARE(p.createdStampTop, checks + 42);
    }
};

// The rules need no window, so the run creates no GUI application.
QTEST_GUILESS_MAIN(TestAddressRules)
#include "test_address_rules.moc"
