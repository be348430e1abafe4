#include "data/CaseFold.h"
#include "data/ConnectionStrings.h"
#include "data/PackedRows.h"
#include "data/SqlConnection.h"
#include "data/TableCursor.h"
#include "TempDir.h"

#include <QtTest>

// How the cursor keeps its rows (packed values), the case-insensitive text
// comparison the engine and the cursor share, and a filter set before
// opening, which the statement applies: the rows shown, their order and the
// locates must be exactly those of a filter set after opening.
namespace {

const QString addressTable = QStringLiteral(
    "CREATE TABLE Addresses (ID INTEGER PRIMARY KEY AUTOINCREMENT, ADBOOKID TEXT(50), LASTNAME TEXT(50), "
    "FIRSTNAME TEXT(50), HOMEPHONE DOUBLE, VISITS INTEGER, NOTES LONGTEXT)");

struct Row
{
    QVariant book;
    QVariant last;
    QVariant first;
};

// Books whose names differ only in letter case, inside and outside ASCII
// (the Kelvin sign folds to "k"), last names in every case, empty and unset.
const QList<Row> trickyRows{
    {"Family", "smith", "Ann"},    {"family", "Smith", "Bob"},  {"FAMILY", "Åberg", "Cy"},
    {"Work", "Adams", "Al"},       {"Family", "", "Empty"},     {"Family", QVariant(), "Unset"},
    {"Zoë", "Zane", "Zed"},        {"ZOË", "zane", "Zia"},      {"Kelvin", "Kay", "Kim"},
    {QString(QChar(0x212A)) + "elvin", "Kay", "Kit"},           {"Family", "SMITH", "Abe"},
    {"Family", "Smith-Jones", "Di"}, {"Family", "O'Brien", "Ed"}, {"Familyx", "Smith", "Fay"},
    {QVariant(), "Nobody", "Nil"}, {"Family", "élan", "Eve"},    {"Family", "Élan", "Eli"},
};

QString databasePath(const TempDataDir& dir)
{
    return dir.file(QStringLiteral("Quillery.Mdb"));
}

void createAddresses(const TempDataDir& dir, const QList<Row>& rows)
{
    SqlConnection connection(databasePath(dir), QString(), true);
    connection.exec(addressTable);
    for (const Row& row : rows)
        connection.query(QStringLiteral("INSERT INTO Addresses (ADBOOKID, LASTNAME, FIRSTNAME) VALUES (?, ?, ?)"),
                         {row.book, row.last, row.first});
}

void openAddresses(TableCursor& cursor, const TempDataDir& dir)
{
    cursor.setConnectionString(PlainConnectionString(dir.path()));
    cursor.setTableName(QStringLiteral("Addresses"));
    cursor.open();
}

QString filterFor(const QString& book)
{
    QString quoted = book;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QStringLiteral("[ADBOOKID] = '") + quoted + QLatin1Char('\'');
}

// Every visible row's ID, first to last.
QList<qint64> visibleIds(TableCursor& cursor)
{
    QList<qint64> ids;
    for (cursor.first(); !cursor.eof(); cursor.next())
        ids << cursor.fieldByName(QStringLiteral("ID")).asInteger();
    return ids;
}

} // namespace

class TestCursorStorage : public QObject
{
    Q_OBJECT

private slots:
    // Values go in and come out as the cursor hands them out: null,
    // qlonglong, double or QString.
    void packedValuesRoundTrip()
    {
        const std::vector<QVariant> values{
            QVariant(),
            QVariant::fromValue<qlonglong>(0),
            QVariant::fromValue<qlonglong>(1),
            QVariant::fromValue<qlonglong>(-1),
            QVariant::fromValue<qlonglong>(std::numeric_limits<qlonglong>::min()),
            QVariant::fromValue<qlonglong>(5551234567LL),
            QVariant(0.0),
            QVariant(45000.75),
            QVariant(QString()),
            QVariant(QStringLiteral("Zoë O'Brien-Smith 😀")),
            QVariant(QString(200, QLatin1Char('x'))),   // a length of two bytes
            QVariant(QString(300000, QLatin1Char('y'))), // longer than a block
            QVariant(true),
        };
        packedrows::RowStore store;
        const char* first = store.addRow(values);
        const char* second = store.addRow({QVariant(QStringLiteral("after"))});
        const std::vector<QVariant> back = packedrows::unpack(first, static_cast<int>(values.size()));
        QCOMPARE(back.size(), values.size());
        for (std::size_t i = 0; i + 1 < values.size(); ++i) {
            QCOMPARE(back[i].isNull(), values[i].isNull());
            if (values[i].typeId() == QMetaType::QString) {
                QCOMPARE(back[i].typeId(), int(QMetaType::QString));
                QCOMPARE(back[i].toString(), values[i].toString());
            } else if (!values[i].isNull()) {
                QCOMPARE(back[i].typeId(), values[i].typeId());
                QCOMPARE(back[i], values[i]);
            }
        }
        QCOMPARE(back.back(), QVariant::fromValue<qlonglong>(1)); // a boolean is kept as 1
        QCOMPARE(packedrows::cellAt(first, 9).toVariant().toString(), QStringLiteral("Zoë O'Brien-Smith 😀"));
        QCOMPARE(packedrows::cellAt(second, 0).toVariant().toString(), QStringLiteral("after"));
        QVERIFY(packedrows::cellAt(nullptr, 3).isNull()); // a deleted row reads empty
    }

    // The engine's collation and the cursor's comparison agree with
    // QString::compare ignoring case, inside ASCII and outside it.
    void caseFoldingComparesAsTheCursorDoes_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::newRow("same") << "Family" << "Family";
        QTest::newRow("ascii case") << "family" << "FAMILY";
        QTest::newRow("ascii order") << "Adams" << "adamson";
        QTest::newRow("punctuation against letters") << "O_Brien" << "Oa";
        QTest::newRow("umlaut case") << "Zoë" << "ZOË";
        QTest::newRow("kelvin sign") << QString(QChar(0x212A)) + "elvin" << "kelvin";
        QTest::newRow("accent after ascii") << "élan" << "Ezra";
        QTest::newRow("empty") << "" << "a";
        QTest::newRow("prefix") << "Smith" << "Smith-Jones";
        QTest::newRow("beyond the basic plane") << "a😀" << "A😁";
        QTest::newRow("ascii difference before others") << "Ab😀" << "ac";
        QTest::newRow("others after the same ascii") << "Smith" << "SMITHé";
        QTest::newRow("kelvin sign after ascii") << "a" + QString(QChar(0x212A)) + "b" << "AKb";
        QTest::newRow("the same outside ascii after ascii") << "Müller" << "MÜLLER";
        QTest::newRow("combining accent against one letter") << "Zoe\u0301" << "Zoé";
    }

    void caseFoldingComparesAsTheCursorDoes()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        const auto sign = [](int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); };
        const QByteArray x = a.toUtf8();
        const QByteArray y = b.toUtf8();
        const int expected = sign(QString::compare(a, b, Qt::CaseInsensitive));
        QCOMPARE(casefold::compareUtf8({x.constData(), std::size_t(x.size())}, {y.constData(), std::size_t(y.size())}),
                 expected);
        QCOMPARE(casefold::compareUtf8({y.constData(), std::size_t(y.size())}, {x.constData(), std::size_t(x.size())}),
                 -expected);
        QCOMPARE(casefold::equalsIgnoringCase({x.constData(), std::size_t(x.size())}, b), expected == 0);
    }

    // A book's rows read by the statement: the same rows, in the same order,
    // found by the same locates as when the cursor filters them itself.
    void filterBeforeOpeningShowsWhatFilteringAfterShows_data()
    {
        QTest::addColumn<QString>("book");
        QTest::newRow("mixed case") << "FAMILY";
        QTest::newRow("outside ascii") << "zoë";
        QTest::newRow("kelvin sign") << "kelvin";
        QTest::newRow("no such book") << "Nowhere";
        QTest::newRow("a quote") << "O'Brien's";
    }

    void filterBeforeOpeningShowsWhatFilteringAfterShows()
    {
        QFETCH(QString, book);
        TempDataDir dir;
        createAddresses(dir, trickyRows);

        TableCursor after;
        openAddresses(after, dir);
        after.setSort(QStringLiteral("ADBOOKID;LASTNAME;FIRSTNAME"));
        after.setFilter(filterFor(book));
        after.setFiltered(true);

        TableCursor before;
        before.setSort(QStringLiteral("ADBOOKID;LASTNAME;FIRSTNAME"));
        before.setFilter(filterFor(book));
        before.setFiltered(true);
        openAddresses(before, dir);

        QCOMPARE(visibleIds(before), visibleIds(after));
        QCOMPARE(before.recordCount(), after.recordCount());
        for (const QString& prefix : {QStringLiteral("S"), QStringLiteral("s"), QStringLiteral("Smith-"),
                                      QStringLiteral("é"), QStringLiteral("Z"), QString()}) {
            const bool found = after.locate(QStringLiteral("ADBOOKID;LASTNAME"), QVariantList{book, prefix}, true);
            QCOMPARE(before.locate(QStringLiteral("ADBOOKID;LASTNAME"), QVariantList{book, prefix}, true), found);
            if (found)
                QCOMPARE(before.recNo(), after.recNo());
        }
    }

    // Changing the filter of a cursor that read one book shows the other
    // rows as well; filtering off shows every row.
    void anotherFilterReadsTheOtherRows()
    {
        TempDataDir dir;
        createAddresses(dir, trickyRows);
        TableCursor cursor;
        cursor.setSort(QStringLiteral("LASTNAME;FIRSTNAME"));
        cursor.setFilter(filterFor(QStringLiteral("Work")));
        cursor.setFiltered(true);
        openAddresses(cursor, dir);
        QCOMPARE(cursor.recordCount(), 1);
        QCOMPARE(cursor.fieldByName(QStringLiteral("LASTNAME")).asString(), QStringLiteral("Adams"));

        // A new row of another book is written, and stays out of sight.
        cursor.append();
        cursor.fieldByName(QStringLiteral("ADBOOKID")).setAsString(QStringLiteral("Family"));
        cursor.fieldByName(QStringLiteral("LASTNAME")).setAsString(QStringLiteral("Young"));
        cursor.post();
        QCOMPARE(cursor.recordCount(), 1);

        cursor.setFilter(filterFor(QStringLiteral("family")));
        QCOMPARE(cursor.recordCount(), 11); // the new row included
        QVERIFY(cursor.locate(QStringLiteral("LASTNAME"), QStringLiteral("Young")));
        cursor.setFiltered(false);
        QCOMPARE(cursor.recordCount(), int(trickyRows.size()) + 1);
        cursor.setFilter(filterFor(QStringLiteral("Work")));
        cursor.setFiltered(true);
        QCOMPARE(cursor.recordCount(), 1);
    }

    // Edits and deletes on rows read by a filtered statement reach the file
    // and show at once.
    void writesOnAFilteredRead()
    {
        TempDataDir dir;
        createAddresses(dir, trickyRows);
        TableCursor cursor;
        cursor.setSort(QStringLiteral("LASTNAME;FIRSTNAME"));
        cursor.setFilter(filterFor(QStringLiteral("Zoë")));
        cursor.setFiltered(true);
        openAddresses(cursor, dir);
        QCOMPARE(cursor.recordCount(), 2);
        cursor.edit();
        cursor.fieldByName(QStringLiteral("NOTES")).setAsString(QStringLiteral("Zebra keeper"));
        cursor.fieldByName(QStringLiteral("VISITS")).setAsInteger(12);
        cursor.post();
        QCOMPARE(cursor.fieldByName(QStringLiteral("NOTES")).asString(), QStringLiteral("Zebra keeper"));
        QCOMPARE(cursor.fieldByName(QStringLiteral("VISITS")).asInteger(), 12LL);
        cursor.next();
        cursor.remove();
        QCOMPARE(cursor.recordCount(), 1);

        SqlConnection check(databasePath(dir), QString());
        const auto rows = check.query(QStringLiteral("SELECT NOTES, VISITS FROM Addresses WHERE NOTES IS NOT NULL"));
        QCOMPARE(rows.size(), std::size_t(1));
        QCOMPARE(rows[0][1].toLongLong(), 12LL);
        QCOMPARE(check.query(QStringLiteral("SELECT COUNT(*) FROM Addresses"))[0][0].toInt(), int(trickyRows.size()) - 1);
    }
};

QTEST_GUILESS_MAIN(TestCursorStorage)
#include "test_cursor_storage.moc"
