#include "data/ConnectionStrings.h"
#include "data/DbError.h"
#include "data/SqlConnection.h"
#include "data/TableCursor.h"
#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// A table read ahead on a thread of its own: the opening that takes it shows
// what an ordinary opening would, and takes nothing stale.
namespace {

const QString peopleTable = QStringLiteral(
    "CREATE TABLE People (ID INTEGER PRIMARY KEY AUTOINCREMENT, NAME TEXT(20), CITY TEXT(20))");

QString databasePath(const TempDataDir& dir)
{
    return dir.file(QStringLiteral("Quillery.Mdb"));
}

// People in this order, half of them in Leeds, in a file with the given
// journal mode.
void createPeople(const TempDataDir& dir, const QString& journalMode, const QString& password = {})
{
    SqlConnection connection(databasePath(dir), password, true);
    connection.exec(QStringLiteral("PRAGMA journal_mode = %1").arg(journalMode));
    connection.exec(peopleTable);
    const QStringList names{"mary", "Carl", "anne", "Bob", "carl", "Zoe", "bob"};
    for (int i = 0; i < names.size(); ++i) {
        connection.query(QStringLiteral("INSERT INTO People (NAME, CITY) VALUES (?, ?)"),
                         {names[i], i % 2 ? QStringLiteral("Leeds") : QStringLiteral("York")});
    }
}

void setUp(TableCursor& cursor, const QString& filter, const QString& sort)
{
    cursor.setTableName(QStringLiteral("People"));
    cursor.setFilter(filter);
    cursor.setFiltered(!filter.isEmpty());
    cursor.setSort(sort);
}

// The rows from first to last, the current one marked, without moving.
QString shown(TableCursor& cursor)
{
    QStringList names;
    const int current = cursor.recNo();
    const int name = cursor.fieldIndex(QStringLiteral("NAME"));
    for (int row = 0; row < cursor.recordCount(); ++row) {
        const QString text = cursor.visibleValue(row, name).toString();
        names << (row + 1 == current ? QLatin1Char('*') + text : text);
    }
    return names.join(QLatin1Char(','));
}

void waitForRead(const TableCursor& cursor)
{
    QTRY_VERIFY_WITH_TIMEOUT(cursor.prefetchReady(), 10000);
}

// Moves the file away, so that only a connection opened before can read it.
void hideFile(const TempDataDir& dir)
{
    QVERIFY(QFile::rename(databasePath(dir), dir.file(QStringLiteral("elsewhere.db"))));
}

// What a cursor shows once opened, and after `sortAhead` is set (when one
// is given).
struct Shown
{
    QString opened;
    QString sorted;
    bool operator==(const Shown&) const = default;
};

Shown showOpened(TableCursor& cursor, const QString& connection, const QString& sortAhead)
{
    cursor.setConnectionString(connection);
    cursor.open();
    Shown views{shown(cursor), {}};
    if (!sortAhead.isEmpty())
        cursor.setSort(sortAhead);
    views.sorted = shown(cursor);
    return views;
}

// An ordinary opening, for comparison.
Shown openPlainly(const QString& connection, const QString& filter, const QString& sort, const QString& sortAhead)
{
    TableCursor cursor;
    setUp(cursor, filter, sort);
    return showOpened(cursor, connection, sortAhead);
}

// An opening on the rows read ahead: the file is gone when the cursor opens,
// so the rows can only be the ones read before.
Shown openReadAhead(TableCursor& cursor, const TempDataDir& dir, const QString& connection,
                    const QString& filter, const QString& sort, const QString& sortAhead)
{
    setUp(cursor, filter, sort);
    cursor.prefetch({connection}, sortAhead);
    waitForRead(cursor);
    hideFile(dir);
    return showOpened(cursor, connection, sortAhead);
}

char* toString(const Shown& views)
{
    return QTest::toString(views.opened + QStringLiteral(" | ") + views.sorted);
}

} // namespace

class TestCursorPrefetch : public QObject
{
    Q_OBJECT

private slots:
    void openingTakesTheRowsReadAhead_data()
    {
        QTest::addColumn<QString>("journal");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("sort");      // set before the read
        QTest::addColumn<QString>("sortAhead"); // set once open
        QTest::newRow("whole table") << "DELETE" << "" << "" << "";
        QTest::newRow("sorted before") << "WAL" << "" << "NAME" << "";
        QTest::newRow("book, sort after") << "WAL" << "[CITY] = 'leeds'" << "" << "NAME";
        QTest::newRow("sorted, then another sort") << "DELETE" << "[CITY] = 'York'" << "ID" << "CITY;NAME";
    }

    // The rows, their order and the current row are those of an ordinary
    // opening followed by the same sort.
    void openingTakesTheRowsReadAhead()
    {
        QFETCH(QString, journal);
        QFETCH(QString, filter);
        QFETCH(QString, sort);
        QFETCH(QString, sortAhead);
        TempDataDir dir;
        createPeople(dir, journal);
        const QString connection = PlainConnectionString(dir.path());
        const Shown expected = openPlainly(connection, filter, sort, sortAhead);
        TableCursor ahead;
        QCOMPARE(openReadAhead(ahead, dir, connection, filter, sort, sortAhead), expected);
    }

    // A table whose rowids span more than a read in one part takes is read
    // in two halves at once; the halves join in table order, filtered and
    // ordered as one read would be.
    void aLargeTableIsReadInTwoParts_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("sortAhead");
        QTest::newRow("table order") << "" << "";
        QTest::newRow("one city, by name") << "[CITY] = 'leeds'" << "NAME";
    }

    void aLargeTableIsReadInTwoParts()
    {
        QFETCH(QString, filter);
        QFETCH(QString, sortAhead);
        TempDataDir dir;
        createPeople(dir, QStringLiteral("WAL"));
        {
            SqlConnection connection(databasePath(dir), QString());
            const QStringList names{"Yves", "abel", "Kim", "ada"};
            for (int i = 0; i < names.size(); ++i) {
                connection.query(QStringLiteral("INSERT INTO People (ID, NAME, CITY) VALUES (?, ?, ?)"),
                                 {40'000 + i, names[i], i % 2 ? QStringLiteral("York") : QStringLiteral("Leeds")});
            }
        }
        const QString connection = PlainConnectionString(dir.path());
        const Shown expected = openPlainly(connection, filter, QString(), sortAhead);
        TableCursor ahead;
        QCOMPARE(openReadAhead(ahead, dir, connection, filter, QString(), sortAhead), expected);
        QCOMPARE(ahead.recordCount(), filter.isEmpty() ? 11 : 5);
        // The joined rows are written as any others.
        ahead.last();
        ahead.edit();
        ahead.fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("Zed"));
        ahead.post();
        QCOMPARE(ahead.fieldByName(QStringLiteral("NAME")).asString(), QString("Zed"));
    }

    void aWriteAfterTheReadIsSeen_data()
    {
        QTest::addColumn<QString>("journal");
        QTest::newRow("rollback journal") << "DELETE";
        QTest::newRow("write-ahead log") << "WAL";
    }

    // A row written by another connection after the read is in the opened
    // cursor: the opening reads again.
    void aWriteAfterTheReadIsSeen()
    {
        QFETCH(QString, journal);
        TempDataDir dir;
        createPeople(dir, journal);
        const QString connection = PlainConnectionString(dir.path());
        TableCursor cursor;
        setUp(cursor, QString(), QStringLiteral("NAME"));
        cursor.prefetch({connection});
        waitForRead(cursor);
        {
            SqlConnection other(databasePath(dir), QString());
            other.query(QStringLiteral("INSERT INTO People (NAME, CITY) VALUES ('Abe', 'York')"));
        }
        cursor.setConnectionString(connection);
        cursor.open();
        QCOMPARE(shown(cursor), QString("*Abe,anne,Bob,bob,Carl,carl,mary,Zoe"));
    }

    // An encrypted file: the read opens with the login string after the
    // plain one fails; the window's opening with the plain string fails as
    // before and its opening with the login string takes the read.
    void theReadWaitsForTheOpeningWithItsString()
    {
        TempDataDir dir;
        const QString password = QStringLiteral("Read ahead 1");
        createPeople(dir, QStringLiteral("WAL"), password);
        const QString plain = PlainConnectionString(dir.path());
        const QString login =
            LoginConnectionString(password, QStringLiteral("Admin"), databasePath(dir), dir.path());
        TableCursor cursor;
        setUp(cursor, QStringLiteral("[CITY] = 'York'"), QString());
        cursor.prefetch({plain, login}, QStringLiteral("NAME"));
        waitForRead(cursor);
        hideFile(dir);
        cursor.setConnectionString(plain);
        QVERIFY_THROWS_EXCEPTION(DbError, cursor.open());
        QVERIFY(!cursor.isActive());
        cursor.setConnectionString(login);
        cursor.open();
        cursor.setSort(QStringLiteral("NAME"));
        QCOMPARE(shown(cursor), QString("anne,bob,carl,*mary"));
    }

    // The order made ahead is given up once a row changes: the sort then
    // places the changed row by its new name.
    void aChangedRowIsSortedByItsNewValue()
    {
        TempDataDir dir;
        createPeople(dir, QStringLiteral("WAL"));
        const QString connection = PlainConnectionString(dir.path());
        TableCursor cursor;
        setUp(cursor, QString(), QString());
        cursor.prefetch({connection}, QStringLiteral("NAME"));
        waitForRead(cursor);
        cursor.setConnectionString(connection);
        cursor.open();
        QCOMPARE(shown(cursor), QString("*mary,Carl,anne,Bob,carl,Zoe,bob"));
        cursor.edit();
        cursor.fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("Aaron"));
        cursor.post();
        cursor.setSort(QStringLiteral("NAME"));
        QCOMPARE(shown(cursor), QString("*Aaron,anne,Bob,bob,Carl,carl,Zoe"));
    }

    // Closing, or dropping the cursor, while the read is running waits for
    // it and leaves nothing open on the file.
    void aReadNotTakenLeavesTheFileFree()
    {
        TempDataDir dir;
        createPeople(dir, QStringLiteral("WAL"));
        const QString connection = PlainConnectionString(dir.path());
        {
            TableCursor cursor;
            setUp(cursor, QString(), QString());
            cursor.prefetch({connection});
        }
        QCOMPARE(SqlConnection::openCount(databasePath(dir)), 0);
        TableCursor cursor;
        setUp(cursor, QString(), QString());
        cursor.prefetch({connection});
        cursor.close();
        QCOMPARE(SqlConnection::openCount(databasePath(dir)), 0);
    }
};

QTEST_GUILESS_MAIN(TestCursorPrefetch)
#include "test_cursor_prefetch.moc"
