/*
 * Checks the table cursor against real database files in temporary folders. Each test builds a
 * People table through SqlConnection and opens a TableCursor on it. It then drives the cursor
 * directly or through the run() step script. Finally it compares the cursor's state, current row,
 * record number and event log with what a separate connection reads back from the file.
 * Data-driven tests pair a name_data slot that fills QTest rows with a same-named slot that
 * QFETCHes them once per row, and every test makes its own TempDataDir so no file carries over
 * between tests.
 */
#include "data/ConnectionStrings.h"
#include "data/CursorValues.h"
#include "data/DbError.h"
#include "data/SqlConnection.h"
#include "data/TableCursor.h"
#include "TempDir.h"

#include <QFile>
#include <QtTest>
#include <functional>
#include <stdexcept>

// Registers the State enum with Qt's meta-type system; QTest::addColumn<TableCursor::State> and
// QFETCH in beforePostThrowingStopsThePost cannot carry the value without it.
Q_DECLARE_METATYPE(TableCursor::State)

// The table cursor on real database files: how pending rows are settled,
// the events and their order, sort, filter and locate, the width cut, empty
// fields, what reaches the file, query cursors and encrypted files.
namespace {

// Each test uses this schema. fieldsFromDeclaredTypes expects TEXT(10) to map to a Text field of
// size 10, and VARCHAR(5) to a Text field of size 0. NAME's width of 10 is the one
// textIsCutToItsWidth expects values to be cut to.
const QString peopleTable = QStringLiteral(
    "CREATE TABLE People (ID INTEGER PRIMARY KEY AUTOINCREMENT, NAME TEXT(10), CITY TEXT(20), "
    "PHONE DOUBLE, BORN DATETIME, VIP BOOLEAN, VISITS INTEGER, NOTES LONGTEXT, ODD VARCHAR(5))");

QString databasePath(const TempDataDir& dir)
{
    // Helper connections reach the file through this name, and the tests expect a cursor given
    // only the folder through PlainConnectionString to find the same file.
    return dir.file(QStringLiteral("Quillery.Mdb"));
}

// A "People" table holding one row per name, in this order.
void createPeople(const TempDataDir& dir, const QStringList& names, const QString& password = {})
{
    // Each test that needs a table calls this first on a fresh folder; execOn, namesOnDisk and the
    // cursors all open the file it leaves behind.
    SqlConnection connection(databasePath(dir), password, true);
    connection.exec(peopleTable);
    // Names are bound as parameters, so a quote in them, as in O'Brien for filterValueQuotes,
    // reaches the table as typed. The AUTOINCREMENT key gives the rows rising IDs in list order,
    // which is the order namesOnDisk reads and the cursor shows unsorted.
    for (const QString& name : names)
        connection.query(QStringLiteral("INSERT INTO People (NAME) VALUES (?)"), {name});
}

void execOn(const TempDataDir& dir, const QString& sql)
{
    // Opens with an empty password, so the tests only call this on files made without one.
    SqlConnection connection(databasePath(dir), QString());
    connection.exec(sql);
}

void openPeople(TableCursor& cursor, const TempDataDir& dir)
{
    // The connection string and table name must both be set before open(); openFailures shows a
    // failed open leaves the cursor inactive.
    cursor.setConnectionString(PlainConnectionString(dir.path()));
    cursor.setTableName(QStringLiteral("People"));
    cursor.open();
}

// What a separate connection reads from the file, in key order.
QStringList namesOnDisk(const TempDataDir& dir, const QString& password = {})
{
    // Reading through a second connection shows only what the cursor actually wrote to the file,
    // never its pending in-memory row.
    SqlConnection connection(databasePath(dir), password);
    QStringList names;
    for (const auto& row : connection.query(QStringLiteral("SELECT NAME FROM People ORDER BY ID")))
        names << (row[0].isNull() ? QStringLiteral("<null>") : row[0].toString());
    return names;
}

QString nameOf(TableCursor& cursor)
{
    // fieldByName throws DbError for an unknown field; emptyFieldsReadAsEmptyValues shows that
    // with no visible row this returns empty text rather than throwing.
    return cursor.fieldByName(QStringLiteral("NAME")).asString();
}

// The visible rows' names from first to last (moves the cursor).
QStringList visibleNames(TableCursor& cursor)
{
    QStringList names;
    // The loop ends because next() on the last row sets eof() and stays put, as navigationFlags
    // checks. Each next() also settles a pending row, so calling this during an edit posts or
    // drops that row first.
    for (cursor.first(); !cursor.eof(); cursor.next())
        names << nameOf(cursor);
    return names;
}

QStringList listOf(const QString& commaSeparated)
{
    // SkipEmptyParts makes an empty string give an empty list, so a data row whose disk column is
    // "" expects no rows: listOf("") has size 0, and "every row" in deleteMakesTheNextRowCurrent
    // expects recordCount 0.
    return commaSeparated.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// Runs a blank-separated script of cursor operations, so that a data table
// can say what a user's sequence of clicks does: "edit set:NAME=Abe next".
void run(TableCursor& cursor, const QString& script)
{
    // Splitting on blanks means a step's value can never hold a space.
    for (const QString& step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // For "set:NAME=Abe" the argument is "NAME=Abe", name "NAME" and value "Abe". For
        // "recno:2" the argument is "2" and name is also "2", unused. For a bare word such as
        // "next" all three are empty.
        const QString argument = step.section(QLatin1Char(':'), 1);
        const QString name = argument.section(QLatin1Char('='), 0, 0);
        const QString value = argument.section(QLatin1Char('='), 1);
        // Bare words are matched whole, and the three steps with arguments by prefix. An unknown
        // word throws std::logic_error rather than DbError, so errorOf lets a typo in a data row
        // escape and fail the test instead of passing as an expected refusal.
        if (step == QLatin1String("append"))
            cursor.append();
        else if (step == QLatin1String("edit"))
            cursor.edit();
        else if (step == QLatin1String("post"))
            cursor.post();
        else if (step == QLatin1String("cancel"))
            cursor.cancel();
        else if (step == QLatin1String("remove"))
            cursor.remove();
        else if (step == QLatin1String("first"))
            cursor.first();
        else if (step == QLatin1String("prior"))
            cursor.prior();
        else if (step == QLatin1String("next"))
            cursor.next();
        else if (step == QLatin1String("last"))
            cursor.last();
        else if (step.startsWith(QLatin1String("recno:")))
            cursor.setRecNo(argument.toInt());
        else if (step.startsWith(QLatin1String("set:")))
            cursor.fieldByName(name).setAsString(value);
        else if (step.startsWith(QLatin1String("locate:")))
            cursor.locate(name, value);
        else
            throw std::logic_error("unknown step " + step.toStdString());
    }
}

// Returns the DbError message, or an empty string when the work did not throw. Tests therefore
// write !errorOf(...).isEmpty() for "must fail", and any other exception type passes straight
// through.
QString errorOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const DbError& e) {
        return e.message();
    }
    return {};
}

// Each handler appends its own name, so the joined log shows firing order. The lambdas hold log by
// reference, and both log and cursor live in the same test body. OnRowsRead is not recorded here.
void recordEvents(TableCursor& cursor, QStringList& log)
{
    cursor.BeforePost = [&log](TableCursor&) { log << QStringLiteral("BeforePost"); };
    cursor.OnNewRecord = [&log](TableCursor&) { log << QStringLiteral("OnNewRecord"); };
    cursor.AfterInsert = [&log](TableCursor&) { log << QStringLiteral("AfterInsert"); };
    cursor.AfterEdit = [&log](TableCursor&) { log << QStringLiteral("AfterEdit"); };
    cursor.AfterDelete = [&log](TableCursor&) { log << QStringLiteral("AfterDelete"); };
    cursor.OnMoveComplete = [&log](TableCursor&) { log << QStringLiteral("OnMoveComplete"); };
}

// Gives an empty array when the file cannot be opened, which is why encryptedFile checks the first
// read is non-empty before using it as the baseline.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Five rows whose names, cities and phones tell a case-blind order from a
// case-sensitive one, a numeric order from a text one, and where nulls go.
void createTown(const TempDataDir& dir)
{
    // An empty name list makes only the table; the five rows come from one INSERT so that CITY and
    // PHONE can hold nulls.
    createPeople(dir, {});
    // Table order is bob, Alice, carl, alice, Dave. Sorting PHONE as numbers gives carl (null)
    // first, then Alice 9 and Dave 9 in table order, alice 10 and bob 100. A text sort would
    // instead put 100 before 10 and 9.
    execOn(dir, QStringLiteral("INSERT INTO People (NAME, CITY, PHONE) VALUES "
                               "('bob', 'Paris', 100), ('Alice', 'paris', 9), ('carl', 'Rome', NULL), "
                               "('alice', 'PARIS', 10), ('Dave', NULL, 9)"));
}

} // namespace

// Each private slot is one test. Qt Test runs a slot ending in _data first and then its partner
// once per data row.
class TestTableCursor : public QObject
{
    Q_OBJECT

private slots:
    // Checks that open() maps each declared column type to a field kind and width, and that field
    // lookup by name ignores case.
    void fieldsFromDeclaredTypes()
    {
        TempDataDir dir;
        createPeople(dir, {});
        TableCursor cursor;
        openPeople(cursor, dir);
        // One pair per CREATE TABLE column in declaration order; size is 0 wherever no width
        // applies, including VARCHAR(5).
        const QList<QPair<FieldKind, int>> expected = {
            {FieldKind::AutoInc, 0}, {FieldKind::Text, 10},    {FieldKind::Text, 20},
            {FieldKind::Float, 0},   {FieldKind::DateTime, 0}, {FieldKind::Boolean, 0},
            {FieldKind::Integer, 0}, {FieldKind::Memo, 0},     {FieldKind::Text, 0},
        };
        QCOMPARE(cursor.fieldCount(), int(expected.size()));
        for (int i = 0; i < cursor.fieldCount(); ++i) {
            QCOMPARE(cursor.field(i).kind(), expected[i].first);
            QCOMPARE(cursor.field(i).size(), expected[i].second);
        }
        // "city" finds CITY at index 2, so lookup ignores case. A miss gives -1 from fieldIndex,
        // while fieldByName throws.
        QCOMPARE(cursor.fieldIndex(QStringLiteral("city")), 2);
        QCOMPARE(cursor.fieldIndex(QStringLiteral("missing")), -1);
        QVERIFY_THROWS_EXCEPTION(DbError, cursor.fieldByName(QStringLiteral("missing")));
    }

    // Three ways an open must fail: a folder holding no database file, a "DBQ=" string the tests
    // treat as no connection string, and a table that does not exist.
    void openFailures_data()
    {
        QTest::addColumn<QString>("connection");
        QTest::addColumn<QString>("table");
        QTest::newRow("no file in the folder") << QStringLiteral("empty") << QStringLiteral("People");
        QTest::newRow("not a connection string") << QStringLiteral("garbage") << QStringLiteral("People");
        QTest::newRow("no such table") << QStringLiteral("plain") << QStringLiteral("Nobody");
    }

    void openFailures()
    {
        QFETCH(QString, connection);
        QFETCH(QString, table);
        TempDataDir dir;
        TempDataDir emptyDir;
        createPeople(dir, {QStringLiteral("Ann")});
        TableCursor cursor;
        // Picks the connection string for the row: the empty folder, a bare DBQ= path to the real
        // file, or the real folder for the missing-table case.
        cursor.setConnectionString(connection == QLatin1String("empty") ? PlainConnectionString(emptyDir.path())
                                   : connection == QLatin1String("garbage")
                                   ? QStringLiteral("DBQ=%1").arg(databasePath(dir))
                                   : PlainConnectionString(dir.path()));
        cursor.setTableName(table);
        QVERIFY(!errorOf([&] { cursor.open(); }).isEmpty());
        QVERIFY(!cursor.isActive());
        // A failed open on the empty folder must not leave a database file behind there.
        QVERIFY(!QFile::exists(databasePath(emptyDir)));
    }

    // Every move writes a changed row first and drops an untouched one; a
    // new row holding only what the new-record step put in counts as
    // untouched.
    void movesSettleThePendingRow_data()
    {
        // Each script starts on row 1 of Ann, Bob, Cid, and every script ends with a move or
        // locate that must settle the pending row.
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("disk");
        QTest::addColumn<int>("beforePosts");
        QTest::addColumn<QString>("current");
        // The name is typed, so the row is changed: next posts it once (one BeforePost), writes
        // Abe and lands on Bob.
        QTest::newRow("changed row, next") << "edit set:NAME=Abe next" << "Abe,Bob,Cid" << 1 << "Bob";
        // The locate finds no Zed, yet it still posts Abe first; the cursor stays on the same row,
        // now named Abe.
        QTest::newRow("changed row, failed locate")
            << "edit set:NAME=Abe locate:NAME=Zed" << "Abe,Bob,Cid" << 1 << "Abe";
        // Edit with nothing typed is dropped by prior: no post, and the file keeps Ann.
        QTest::newRow("unchanged row, prior") << "recno:2 edit prior" << "Ann,Bob,Cid" << 0 << "Ann";
        // Append from row 3, where OnNewRecord stamps CITY. NAME is then typed, so first posts Dan
        // as a fourth row and lands on Ann.
        QTest::newRow("typed new row, first") << "recno:3 append set:NAME=Dan first" << "Ann,Bob,Cid,Dan" << 1 << "Ann";
        QTest::newRow("typed new row, record number")
            << "append set:NAME=Dan recno:2" << "Ann,Bob,Cid,Dan" << 1 << "Bob";
        // The new row holds only the CITY stamp, so last drops it without a post and lands on Cid,
        // the last stored row.
        QTest::newRow("untouched new row, last") << "append last" << "Ann,Bob,Cid" << 0 << "Cid";
        QTest::newRow("untouched new row, locate")
            << "recno:2 append locate:NAME=Ann" << "Ann,Bob,Cid" << 0 << "Ann";
    }

    void movesSettleThePendingRow()
    {
        QFETCH(QString, script);
        QFETCH(QString, disk);
        QFETCH(int, beforePosts);
        QFETCH(QString, current);
        TempDataDir dir;
        createPeople(dir, {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cid")});
        TableCursor cursor;
        openPeople(cursor, dir);
        int posts = 0;
        cursor.BeforePost = [&posts](TableCursor&) { ++posts; };
        // Gives every new row a change made by the new-record step, which the cursor must not
        // count as a user's change.
        cursor.OnNewRecord = [](TableCursor& c) { c.fieldByName(QStringLiteral("CITY")).setAsString(QStringLiteral("Stamp")); };

        run(cursor, script);
        // Even the failed locate leaves Browse, since settling the row happens before the search.
        QCOMPARE(cursor.state(), TableCursor::State::Browse);
        QCOMPARE(posts, beforePosts);
        QCOMPARE(nameOf(cursor), current);
        QCOMPARE(namesOnDisk(dir), listOf(disk));
        // The count matches the file, so a dropped new row leaves no extra row in the cursor
        // either.
        QCOMPARE(cursor.recordCount(), int(listOf(disk).size()));
    }

    void eventsAndTheirOrder_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("events");
        // Append fires OnNewRecord then AfterInsert, and post fires BeforePost. There is no
        // OnMoveComplete, since post does not move.
        QTest::newRow("new row posted") << "append set:NAME=Dan post" << "OnNewRecord AfterInsert BeforePost";
        QTest::newRow("new row cancelled") << "append set:NAME=Dan cancel" << "OnNewRecord AfterInsert";
        // The untouched new row is dropped without BeforePost, but the move is still reported.
        QTest::newRow("untouched new row, next") << "append next" << "OnNewRecord AfterInsert OnMoveComplete";
        QTest::newRow("changed row, next") << "edit set:NAME=Abe next" << "AfterEdit BeforePost OnMoveComplete";
        QTest::newRow("unchanged row, next") << "edit next" << "AfterEdit OnMoveComplete";
        // A second edit while already editing fires nothing more.
        QTest::newRow("edit twice") << "edit edit" << "AfterEdit";
        QTest::newRow("post does not move") << "edit set:NAME=Abe post" << "AfterEdit BeforePost";
        QTest::newRow("delete") << "remove" << "AfterDelete OnMoveComplete";
        // Removing an unposted row only drops it: no AfterDelete and no OnMoveComplete.
        QTest::newRow("delete of a new row") << "append remove" << "OnNewRecord AfterInsert";
        QTest::newRow("locate found") << "locate:NAME=Cid" << "OnMoveComplete";
        // A locate that finds nothing fires no event at all, so the expected joined log is the
        // empty string.
        QTest::newRow("locate not found") << "locate:NAME=Zed" << "";
    }

    void eventsAndTheirOrder()
    {
        QFETCH(QString, script);
        QFETCH(QString, events);
        TempDataDir dir;
        createPeople(dir, {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cid")});
        TableCursor cursor;
        openPeople(cursor, dir);
        QStringList log;
        recordEvents(cursor, log);
        run(cursor, script);
        QCOMPARE(log.join(QLatin1Char(' ')), events);
    }

    void deleteMakesTheNextRowCurrent_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("disk");
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("recNo");
        // Removing row 1 makes the next row, Bob, current at record number 1.
        QTest::newRow("first row") << "remove" << "Bob,Cid" << "Bob" << 1;
        // There is no row after the last, so the previous one, Bob, becomes current at record
        // number 2.
        QTest::newRow("last row") << "last remove" << "Ann,Bob" << "Bob" << 2;
        // Remove during an edit deletes the stored Bob row; the typed Zed is never written.
        QTest::newRow("row being edited") << "recno:2 edit set:NAME=Zed remove" << "Ann,Cid" << "Cid" << 2;
        // Remove on an unposted row only cancels it, going back to Bob at record number 2 with the
        // file unchanged.
        QTest::newRow("new row only dropped") << "recno:2 append set:NAME=Dan remove" << "Ann,Bob,Cid" << "Bob" << 2;
        // With no rows left the record number is 0, the name reads empty, and isEmpty and eof are
        // both true.
        QTest::newRow("every row") << "remove remove remove" << "" << "" << 0;
    }

    void deleteMakesTheNextRowCurrent()
    {
        QFETCH(QString, script);
        QFETCH(QString, disk);
        QFETCH(QString, current);
        QFETCH(int, recNo);
        TempDataDir dir;
        createPeople(dir, {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cid")});
        TableCursor cursor;
        openPeople(cursor, dir);
        run(cursor, script);
        QCOMPARE(cursor.state(), TableCursor::State::Browse);
        QCOMPARE(namesOnDisk(dir), listOf(disk));
        QCOMPARE(nameOf(cursor), current);
        QCOMPARE(cursor.recNo(), recNo);
        QCOMPARE(cursor.recordCount(), int(listOf(disk).size()));
        QCOMPARE(cursor.isEmpty(), disk.isEmpty());
        QCOMPARE(cursor.eof(), disk.isEmpty());
    }

    // Edit with no rows turns into an insert: the new-record events fire instead of AfterEdit.
    void editOnAnEmptyTableStartsANewRow()
    {
        TempDataDir dir;
        createPeople(dir, {});
        TableCursor cursor;
        openPeople(cursor, dir);
        QVERIFY(cursor.isEmpty());
        QVERIFY(cursor.eof() && cursor.bof());
        QCOMPARE(cursor.recNo(), 0);
        QStringList log;
        recordEvents(cursor, log);

        cursor.edit();
        QCOMPARE(cursor.state(), TableCursor::State::Insert);
        QCOMPARE(log.join(QLatin1Char(' ')), QStringLiteral("OnNewRecord AfterInsert"));
        // An unposted new row has record number 0; it becomes 1 once the post gives the cursor a
        // stored row.
        QCOMPARE(cursor.recNo(), 0);
        cursor.fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("First"));
        cursor.post();

        QCOMPARE(namesOnDisk(dir), QStringList{QStringLiteral("First")});
        QCOMPARE(cursor.recordCount(), 1);
        QCOMPARE(cursor.recNo(), 1);
        // After the post the cursor holds the key the file assigned, so ID reads above 0.
        QVERIFY(cursor.fieldByName(QStringLiteral("ID")).asInteger() > 0);
    }

    void cancelRestoresTheRow()
    {
        TempDataDir dir;
        createPeople(dir, {QStringLiteral("Ann"), QStringLiteral("Bob")});
        TableCursor cursor;
        openPeople(cursor, dir);
        run(cursor, QStringLiteral("recno:2 edit set:NAME=Zed"));
        QVERIFY(cursor.modified());
        QCOMPARE(nameOf(cursor), QStringLiteral("Zed"));
        // Cancel puts back the stored value and clears modified().
        cursor.cancel();
        QCOMPARE(nameOf(cursor), QStringLiteral("Bob"));
        QVERIFY(!cursor.modified());

        run(cursor, QStringLiteral("append set:NAME=Dan"));
        QCOMPARE(nameOf(cursor), QStringLiteral("Dan"));
        // Cancelling an append returns to the row the append started from, Bob at record number 2,
        // with the count unchanged.
        cursor.cancel();
        QCOMPARE(nameOf(cursor), QStringLiteral("Bob"));
        QCOMPARE(cursor.recNo(), 2);
        QCOMPARE(cursor.recordCount(), 2);
        QCOMPARE(namesOnDisk(dir), (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob")}));
    }

    void beforePostMaySetFields()
    {
        TempDataDir dir;
        createPeople(dir, {QStringLiteral("Ann")});
        TableCursor cursor;
        openPeople(cursor, dir);
        // The handler stamps BORN on every post, on both edited and new rows.
        cursor.BeforePost = [](TableCursor& c) { c.fieldByName(QStringLiteral("BORN")).setAsDateTime(45000.25); };
        // An explicit post writes even when nothing was typed: the stamp is the change.
        cursor.edit();
        cursor.post();
        run(cursor, QStringLiteral("append set:NAME=Ben post"));

        SqlConnection connection(databasePath(dir), QString());
        const auto rows = connection.query(QStringLiteral("SELECT NAME, BORN FROM People ORDER BY ID"));
        QCOMPARE(rows.size(), std::size_t(2));
        // Ann got the stamp through the edit with nothing typed, and Ben through the append.
        QCOMPARE(rows[0][1].toDouble(), 45000.25);
        QCOMPARE(rows[1][1].toDouble(), 45000.25);
    }

    void beforePostThrowingStopsThePost_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<TableCursor::State>("state");
        QTest::newRow("edited row") << "recno:2 edit set:NAME=Zed" << TableCursor::State::Edit;
        QTest::newRow("new row") << "recno:2 append set:NAME=Zed" << TableCursor::State::Insert;
    }

    void beforePostThrowingStopsThePost()
    {
        QFETCH(QString, script);
        QFETCH(TableCursor::State, state);
        TempDataDir dir;
        createPeople(dir, {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cid")});
        TableCursor cursor;
        openPeople(cursor, dir);
        // Throwing DbError from BeforePost is the way to refuse a post.
        cursor.BeforePost = [](TableCursor&) { throw DbError(QStringLiteral("refused")); };
        run(cursor, script);

        // The handler's message comes out of post() unchanged, and the cursor stays in Edit or
        // Insert with Zed still pending.
        QCOMPARE(errorOf([&] { cursor.post(); }), QStringLiteral("refused"));
        QCOMPARE(cursor.state(), state);
        // A move has to post first, so it is refused too and goes nowhere.
        QCOMPARE(errorOf([&] { cursor.next(); }), QStringLiteral("refused"));
        QCOMPARE(cursor.state(), state);
        QCOMPARE(nameOf(cursor), QStringLiteral("Zed"));
        // Nothing was written: the file still holds the three original names.
        QCOMPARE(namesOnDisk(dir), (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cid")}));

        // With the handler removed, the same pending row now posts and stays current.
        cursor.BeforePost = nullptr;
        cursor.post();
        QCOMPARE(nameOf(cursor), QStringLiteral("Zed"));
        QVERIFY(namesOnDisk(dir).contains(QStringLiteral("Zed")));
    }

    // After a post the row goes where its keys put it and stays current.
    void postedRowTakesItsPlaceInTheOrder_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("order");
        QTest::addColumn<int>("recNo");
        // Sorted, the order is Ann, Bob, Cid, and first() is on Ann. Renaming it zed moves it
        // after Cid in the case-blind order, so it is current at record number 3.
        QTest::newRow("edited key") << "edit set:NAME=zed post" << "Bob,Cid,zed" << 3;
        // "bz" sorts after Bob ('o' before 'z') and before Cid ('b' before 'c'), so the posted row
        // is third.
        QTest::newRow("new row") << "append set:NAME=bz post" << "Ann,Bob,bz,Cid" << 3;
    }

    void postedRowTakesItsPlaceInTheOrder()
    {
        QFETCH(QString, script);
        QFETCH(QString, order);
        QFETCH(int, recNo);
        TempDataDir dir;
        // Inserted out of order so that the NAME sort differs from table order.
        createPeople(dir, {QStringLiteral("Cid"), QStringLiteral("Ann"), QStringLiteral("Bob")});
        TableCursor cursor;
        openPeople(cursor, dir);
        cursor.setSort(QStringLiteral("NAME"));
        cursor.first();
        run(cursor, script);
        QCOMPARE(cursor.recNo(), recNo);
        QCOMPARE(nameOf(cursor), listOf(order).at(recNo - 1));
        QCOMPARE(visibleNames(cursor), listOf(order));
    }

    void sortAndFilter_data()
    {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("filtered");
        QTest::addColumn<QString>("order");
        QTest::newRow("table order") << "" << "" << false << "bob,Alice,carl,alice,Dave";
        QTest::newRow("text ignores case, ties keep table order") << "NAME" << "" << false << "Alice,alice,bob,carl,Dave";
        // Traced in createTown: null phone first, equal 9s in table order, and numeric rather than
        // text order.
        QTest::newRow("numbers by value, nulls first") << "PHONE" << "" << false << "carl,Alice,Dave,alice,bob";
        // Dave's null city comes first. Paris, paris and PARIS form one case-blind group ordered
        // by NAME as Alice, alice, bob, and Rome's carl comes last.
        QTest::newRow("two fields") << "CITY;NAME" << "" << false << "Dave,Alice,alice,bob,carl";
        // The filter matches Paris, paris and PARIS alike, so the three rows with those cities
        // show, sorted by name.
        QTest::newRow("filter ignores case") << "NAME" << "[CITY] = 'paris'" << true << "Alice,alice,bob";
        QTest::newRow("filter without brackets") << "" << "CITY='ROME'" << true << "carl";
        // The filter text is kept, but with setFiltered(false) every row shows.
        QTest::newRow("filter switched off") << "NAME" << "[CITY] = 'paris'" << false << "Alice,alice,bob,carl,Dave";
        // Turning filtering on with an empty filter hides nothing.
        QTest::newRow("empty filter") << "NAME" << "" << true << "Alice,alice,bob,carl,Dave";
        // The quoted '9' compares against PHONE's numbers, matching Alice and Dave.
        QTest::newRow("filter on a number") << "" << "[PHONE] = '9'" << true << "Alice,Dave";
    }

    void sortAndFilter()
    {
        QFETCH(QString, sort);
        QFETCH(QString, filter);
        QFETCH(bool, filtered);
        QFETCH(QString, order);
        TempDataDir dir;
        createTown(dir);
        const QStringList expected = listOf(order);

        // Set after opening, as the windows do, and before, as the trees do.
        for (const bool beforeOpen : {false, true}) {
            TableCursor cursor;
            if (!beforeOpen)
                openPeople(cursor, dir);
            cursor.setSort(sort);
            cursor.setFilter(filter);
            cursor.setFiltered(filtered);
            if (beforeOpen)
                openPeople(cursor, dir);
            QCOMPARE(visibleNames(cursor), expected);
            QCOMPARE(cursor.recordCount(), int(expected.size()));
            // Locating each expected name must land on its position, which shows recNo counts
            // visible rows in sort order. Alice and alice are told apart because locate is
            // case-sensitive.
            for (int i = 0; i < expected.size(); ++i) {
                QVERIFY(cursor.locate(QStringLiteral("NAME"), expected[i]));
                QCOMPARE(cursor.recNo(), i + 1);
            }
        }
    }

    void equalKeysKeepTableOrder()
    {
        // Enough rows that an unstable sort shows: small ranges are sorted
        // by insertion, which keeps ties by luck.
        TempDataDir dir;
        createPeople(dir, {});
        QStringList expected;
        {
            SqlConnection connection(databasePath(dir), QString());
            // Sixty rows n01 to n60: every third city is "Same", the rest "same". A case-blind
            // sort sees all the cities as equal, so the expected order is simply insertion order.
            for (int i = 1; i <= 60; ++i) {
                // Zero-padding keeps text order and insertion order the same for names.
                const QString name = QStringLiteral("n%1").arg(i, 2, 10, QLatin1Char('0'));
                const QString city = i % 3 == 0 ? QStringLiteral("Same") : QStringLiteral("same");
                connection.query(QStringLiteral("INSERT INTO People (NAME, CITY) VALUES (?, ?)"), {name, city});
                expected << name;
            }
        }
        TableCursor cursor;
        openPeople(cursor, dir);
        cursor.setSort(QStringLiteral("CITY"));
        QCOMPARE(visibleNames(cursor), expected);
    }

    // A new sort orders the rows the filter shows, those a write took out of
    // it staying out, and no sort gives table order back; a field the rows
    // all hold alike leaves the order to the next.
    void aNewSortOrdersTheFilteredRows()
    {
        TempDataDir dir;
        createTown(dir);
        // Three Oslo rows whose name order (Cy, dan, Eve) differs from their phone order (Eve 5,
        // Cy 6, dan 7).
        execOn(dir, QStringLiteral("INSERT INTO People (NAME, CITY, PHONE) VALUES ('Eve', 'Oslo', 5), "
                                   "('dan', 'Oslo', 7), ('Cy', 'Oslo', 6)"));
        TableCursor cursor;
        openPeople(cursor, dir);
        cursor.setFilter(QStringLiteral("[CITY] = 'paris'"));
        cursor.setFiltered(true);
        cursor.setSort(QStringLiteral("NAME"));
        QCOMPARE(visibleNames(cursor), listOf("Alice,alice,bob"));
        QVERIFY(cursor.locate(QStringLiteral("NAME"), QStringLiteral("alice")));
        cursor.edit();
        cursor.fieldByName(QStringLiteral("CITY")).setValue(QStringLiteral("Rome"));
        // Moving alice to Rome takes her out of the paris filter.
        cursor.post();
        cursor.setSort(QStringLiteral("PHONE"));
        // Ordered by phone, Alice 9 comes before bob 100; alice stays out after the re-sort.
        QCOMPARE(visibleNames(cursor), listOf("Alice,bob"));
        cursor.setSort(QString());
        // With no sort, the order is table order: bob was inserted before Alice.
        QCOMPARE(visibleNames(cursor), listOf("bob,Alice"));

        // The new filter applies at once, since filtering is still on.
        cursor.setFilter(QStringLiteral("[CITY] = 'Oslo'"));
        cursor.setSort(QStringLiteral("CITY;NAME"));
        // Every visible city is Oslo, so NAME decides: Cy, dan, Eve case-blind.
        QCOMPARE(visibleNames(cursor), listOf("Cy,dan,Eve"));
        cursor.setSort(QStringLiteral("CITY;PHONE"));
        // Now PHONE decides the ties on CITY: Eve 5, Cy 6, dan 7.
        QCOMPARE(visibleNames(cursor), listOf("Eve,Cy,dan"));
    }

    void sortAndUnusedFilterKeepTheCurrentRow()
    {
        TempDataDir dir;
        createTown(dir);
        TableCursor cursor;
        openPeople(cursor, dir);
        // carl is third in table order; after the NAME sort he stays current but becomes fourth,
        // behind Alice, alice and bob.
        QVERIFY(cursor.locate(QStringLiteral("NAME"), QStringLiteral("carl")));
        cursor.setSort(QStringLiteral("NAME"));
        QCOMPARE(nameOf(cursor), QStringLiteral("carl"));
        QCOMPARE(cursor.recNo(), 4);
        cursor.setFilter(QStringLiteral("[CITY] = 'paris'")); // filtering is off
        QCOMPARE(nameOf(cursor), QStringLiteral("carl"));
        QCOMPARE(cursor.recordCount(), 5);
        // An unknown sort field throws and leaves the previous sort in place.
        QVERIFY_THROWS_EXCEPTION(DbError, cursor.setSort(QStringLiteral("NOPE")));
        QCOMPARE(cursor.sort(), QStringLiteral("NAME"));
    }

    // Locate is case-sensitive even where the sort order ignores case, and
    // finds the first match in the visible order, sorted or not.
    void locateByName_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("partial");
        QTest::addColumn<int>("sortedRecNo");
        QTest::addColumn<int>("tableRecNo");
        // Sorted: Adams, smith, Smith, SMITH, Smithers, Smythe.
        // Table:  Smythe, smith, Smith, Adams, Smithers, SMITH.
        QTest::newRow("exact, one case") << "Smith" << false << 3 << 3;
        QTest::newRow("exact, upper case") << "SMITH" << false << 4 << 6;
        QTest::newRow("exact, lower case") << "smith" << false << 2 << 2;
        QTest::newRow("exact is not a prefix") << "Smi" << false << 0 << 0;
        // Case-sensitive "Sm" skips smith and SMITH. Sorted, the first match is Smith at 3, before
        // Smithers and Smythe; in table order Smythe at 1 comes first.
        QTest::newRow("prefix") << "Sm" << true << 3 << 1;
        QTest::newRow("prefix, lower case") << "sm" << true << 2 << 2;
        QTest::newRow("prefix, whole name") << "Smith" << true << 3 << 3;
        // Only Smythe starts with "Smy": it is last sorted and first in table order.
        QTest::newRow("prefix near the end") << "Smy" << true << 6 << 1;
        // Smithers starts with "Smithe", not "smithe", so nothing matches.
        QTest::newRow("prefix in another case") << "smithe" << true << 0 << 0;
        // An empty prefix matches every name, so the first visible row is found.
        QTest::newRow("empty prefix") << "" << true << 1 << 1;
        QTest::newRow("nothing like it") << "Zed" << true << 0 << 0;
    }

    void locateByName()
    {
        QFETCH(QString, value);
        QFETCH(bool, partial);
        QFETCH(int, sortedRecNo);
        QFETCH(int, tableRecNo);
        TempDataDir dir;
        createPeople(dir, {QStringLiteral("Smythe"), QStringLiteral("smith"), QStringLiteral("Smith"),
                           QStringLiteral("Adams"), QStringLiteral("Smithers"), QStringLiteral("SMITH")});
        // The same file is checked once sorted by NAME and once in table order.
        for (const QString& sort : {QStringLiteral("NAME"), QString()}) {
            TableCursor cursor;
            openPeople(cursor, dir);
            cursor.setSort(sort);
            // Starting on row 5 shows that a failed locate leaves the cursor where it was.
            cursor.setRecNo(5);
            const int expected = sort.isEmpty() ? tableRecNo : sortedRecNo;
            QCOMPARE(cursor.locate(QStringLiteral("NAME"), value, partial), expected > 0);
            QCOMPARE(cursor.recNo(), expected > 0 ? expected : 5);
        }
    }

    void locateOnSeveralFields_data()
    {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<bool>("partial");
        QTest::addColumn<QString>("found");
        const QString leading = QStringLiteral("CITY;NAME");
        // In CITY;NAME order the rows are Dave, Alice (paris), alice (PARIS), bob (Paris), carl.
        // Only alice has city PARIS and a name starting "al".
        QTest::newRow("sorted, city case differs") << leading << "CITY;NAME" << QVariantList{"PARIS", "al"} << true << "alice";
        QTest::newRow("sorted, both match") << leading << "CITY;NAME" << QVariantList{"paris", "A"} << true << "Alice";
        // bob's city is Paris but his name does not start "al", and alice's city is PARIS, so no
        // row has both.
        QTest::newRow("sorted, no row has both") << leading << "CITY;NAME" << QVariantList{"Paris", "al"} << true << "";
        // The fields are given in a different order from the sort, with values in matching
        // positions.
        QTest::newRow("fields in another order") << leading << "NAME;CITY" << QVariantList{"alice", "PARIS"} << false << "alice";
        QTest::newRow("number, sorted") << "PHONE" << "PHONE" << QVariantList{10} << false << "alice";
        // Text "9" compared with PHONE in table order finds Alice before Dave.
        QTest::newRow("number as text, unsorted") << "" << "PHONE" << QVariantList{"9"} << false << "Alice";
        // A null value finds the row whose CITY is null.
        QTest::newRow("empty city, sorted") << "CITY" << "CITY" << QVariantList{QVariant()} << false << "Dave";
    }

    void locateOnSeveralFields()
    {
        QFETCH(QString, sort);
        QFETCH(QString, fields);
        QFETCH(QVariantList, values);
        QFETCH(bool, partial);
        QFETCH(QString, found);
        TempDataDir dir;
        createTown(dir);
        TableCursor cursor;
        openPeople(cursor, dir);
        cursor.setSort(sort);
        // Moving to the last row first lets a failed locate be seen to leave that row current.
        cursor.last();
        const QString before = nameOf(cursor);
        QCOMPARE(cursor.locate(fields, values, partial), !found.isEmpty());
        QCOMPARE(nameOf(cursor), found.isEmpty() ? before : found);
    }

    void navigationFlags()
    {
        TempDataDir dir;
        createPeople(dir, {QStringLiteral("Ann"), QStringLiteral("Bob")});
        TableCursor cursor;
        openPeople(cursor, dir);
        // An open cursor starts on row 1 with neither flag set.
        QVERIFY(!cursor.eof() && !cursor.bof());
        QCOMPARE(cursor.recNo(), 1);
        cursor.next();
        QVERIFY(!cursor.eof());
        cursor.next();
        // next on the last row sets eof() but stays on Bob.
        QVERIFY(cursor.eof());
        QCOMPARE(nameOf(cursor), QStringLiteral("Bob"));
        cursor.prior();
        QVERIFY(!cursor.eof());
        QCOMPARE(cursor.recNo(), 1);
        cursor.prior();
        // prior on row 1 sets bof() and stays on row 1.
        QVERIFY(cursor.bof());
        QCOMPARE(cursor.recNo(), 1);
        // A record number past the end stops at the last row, 2.
        cursor.setRecNo(99);
        QCOMPARE(cursor.recNo(), 2);
        cursor.append();
        QCOMPARE(cursor.recNo(), 0);
    }

    void textIsCutToItsWidth_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("stored");
        const QString nine = QStringLiteral("abcdefghi");
        const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
        QTest::newRow("longer") << "NAME" << "ABCDEFGHIJKLMN" << "ABCDEFGHIJ";
        QTest::newRow("exact width") << "NAME" << "exactly10!" << "exactly10!";
        // Width counts characters: nine letters, the emoji and z make eleven characters (twelve
        // UTF-16 units), and the first ten characters are kept, so the surrogate pair is never
        // split.
        QTest::newRow("wide character at the edge") << "NAME" << nine + smile + "z" << nine + smile;
        // A Memo field has no width, so 5000 characters stay whole.
        QTest::newRow("memo is never cut") << "NOTES" << QString(5000, QLatin1Char('x')) << QString(5000, QLatin1Char('x'));
        // VARCHAR(5) was read as size 0, so no cut applies.
        QTest::newRow("no width declared") << "ODD" << "longer than five" << "longer than five";
    }

    void textIsCutToItsWidth()
    {
        QFETCH(QString, field);
        QFETCH(QString, input);
        QFETCH(QString, stored);
        TempDataDir dir;
        createPeople(dir, {});
        TableCursor cursor;
        openPeople(cursor, dir);
        cursor.append();
        cursor.fieldByName(field).setAsString(input);
        // The cut shows as soon as the value is set, before the post.
        QCOMPARE(cursor.fieldByName(field).asString(), stored);
        cursor.post();

        // A second cursor reads the file, proving the cut value is what was stored.
        TableCursor fresh;
        openPeople(fresh, dir);
        QCOMPARE(fresh.fieldByName(field).asString(), stored);
    }

    void emptyFieldsReadAsEmptyValues()
    {
        TempDataDir dir;
        createPeople(dir, {QStringLiteral("Ann")});
        TableCursor cursor;
        openPeople(cursor, dir);
        // An empty text makes a number field empty rather than zero.
        cursor.edit();
        cursor.fieldByName(QStringLiteral("PHONE")).setAsString(QString());
        cursor.post();

        // These are the fields the row never set; ODD is left out of the check.
        const QStringList empty = {"CITY", "PHONE", "BORN", "VIP", "VISITS", "NOTES"};
        for (const QString& name : empty) {
            const Field field = cursor.fieldByName(name);
            QVERIFY2(field.isNull(), qPrintable(name));
            QCOMPARE(field.asString(), QString());
            // Every reader gives its zero on a null field: empty text, 0, 0.0 and false.
            QCOMPARE(field.asInteger(), qint64(0));
            QCOMPARE(field.asFloat(), 0.0);
            QCOMPARE(field.asBoolean(), false);
            QCOMPARE(field.asDateTime(), 0.0);
        }
        // No row at all reads the same.
        cursor.setFilter(QStringLiteral("[NAME] = 'nobody'"));
        cursor.setFiltered(true);
        QVERIFY(cursor.isEmpty());
        QCOMPARE(nameOf(cursor), QString());
        QCOMPARE(cursor.fieldByName(QStringLiteral("VISITS")).asInteger(), qint64(0));
    }

    void valuesReadBackAsText_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<QString>("text");
        // A large whole number reads back without an exponent.
        QTest::newRow("telephone number") << "PHONE" << QVariant(5551234567.0) << "5551234567";
        QTest::newRow("telephone as text") << "PHONE" << QVariant(QStringLiteral("5551234567")) << "5551234567";
        // The double 0.1 + 0.2 is not exactly 0.3, yet it reads back as "0.3".
        QTest::newRow("sum with a binary tail") << "PHONE" << QVariant(0.1 + 0.2) << "0.3";
        QTest::newRow("negative") << "PHONE" << QVariant(-2.5) << "-2.5";
        // 1e20 reads back in full digits.
        QTest::newRow("huge") << "PHONE" << QVariant(1e20) << "100000000000000000000";
        QTest::newRow("date and time") << "BORN" << QVariant(45000.75) << "45000.75";
        QTest::newRow("whole day") << "BORN" << QVariant(45000.0) << "45000";
        // Booleans read back as "True" and "False".
        QTest::newRow("boolean") << "VIP" << QVariant(true) << "True";
        QTest::newRow("boolean from text") << "VIP" << QVariant(QStringLiteral("false")) << "False";
        // Surrounding blanks are dropped before the text is read as an integer.
        QTest::newRow("integer from text") << "VISITS" << QVariant(QStringLiteral(" 42 ")) << "42";
        // A number set into a text field is stored as its text.
        QTest::newRow("number into text") << "CITY" << QVariant(12.5) << "12.5";
    }

    void valuesReadBackAsText()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, input);
        QFETCH(QString, text);
        TempDataDir dir;
        createPeople(dir, {});
        {
            TableCursor cursor;
            openPeople(cursor, dir);
            cursor.append();
            cursor.fieldByName(field).setValue(input);
            cursor.post();
        }
        TableCursor fresh;
        openPeople(fresh, dir);
        QCOMPARE(fresh.fieldByName(field).asString(), text);
    }

    void refusedOperations_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("message");
        // Setting a field is refused unless the cursor is editing or inserting.
        QTest::newRow("set while browsing") << "set:NAME=x" << "Dataset not in edit or insert mode";
        QTest::newRow("post while browsing") << "post" << "Dataset not in edit or insert mode";
        // The AutoInc key cannot be set, even during an edit.
        QTest::newRow("set the key") << "edit set:ID=7" << "Field 'ID' cannot be modified";
        QTest::newRow("text into an integer") << "edit set:VISITS=many" << "'many' is not a valid integer value";
        QTest::newRow("text into a boolean") << "edit set:VIP=maybe" << "'maybe' is not a valid boolean value";
        // locate names the missing field in its message.
        QTest::newRow("unknown field") << "locate:NOPE=1" << "Field 'NOPE' not found";
    }

    void refusedOperations()
    {
        QFETCH(QString, script);
        QFETCH(QString, message);
        TempDataDir dir;
        createPeople(dir, {QStringLiteral("Ann")});
        TableCursor cursor;
        openPeople(cursor, dir);
        QCOMPARE(errorOf([&] { run(cursor, script); }), message);
        // After each refusal the current row still reads Ann and the file is unchanged.
        QCOMPARE(nameOf(cursor), QStringLiteral("Ann"));
        QCOMPARE(namesOnDisk(dir), QStringList{QStringLiteral("Ann")});
    }

    void deleteOnAnEmptyCursorIsAnError()
    {
        TempDataDir dir;
        createPeople(dir, {QStringLiteral("Ann")});
        TableCursor cursor;
        openPeople(cursor, dir);
        // The filter hides the only row, so the cursor is empty although the table is not.
        cursor.setFilter(QStringLiteral("[NAME] = 'nobody'"));
        cursor.setFiltered(true);
        QCOMPARE(errorOf([&] { cursor.remove(); }), QStringLiteral("Cannot perform this operation on an empty dataset"));
        QCOMPARE(namesOnDisk(dir), QStringList{QStringLiteral("Ann")});
    }

    void closedCursorRefusesCountAndMoves()
    {
        TempDataDir dir;
        createPeople(dir, {QStringLiteral("Ann")});
        TableCursor cursor;
        // A cursor that was never opened refuses to count as well.
        QVERIFY_THROWS_EXCEPTION(DbError, cursor.recordCount());
        openPeople(cursor, dir);
        run(cursor, QStringLiteral("edit set:NAME=Zed"));
        cursor.close(); // drops the pending change
        QVERIFY(!cursor.isActive());
        QVERIFY_THROWS_EXCEPTION(DbError, cursor.recordCount());
        QVERIFY_THROWS_EXCEPTION(DbError, cursor.next());
        QVERIFY_THROWS_EXCEPTION(DbError, cursor.locate(QStringLiteral("NAME"), QStringLiteral("Ann")));
        // The pending Zed was never written.
        QCOMPARE(namesOnDisk(dir), QStringList{QStringLiteral("Ann")});

        cursor.open(); // settings survive a close
        QCOMPARE(cursor.recordCount(), 1);
    }

    void postedRowIsOnDiskForOtherCursors()
    {
        TempDataDir dir;
        createPeople(dir, {QStringLiteral("Ann"), QStringLiteral("Bob")});
        TableCursor a;
        TableCursor b;
        openPeople(a, dir);
        openPeople(b, dir);

        run(a, QStringLiteral("append set:NAME=Cid post"));
        // Kept to check that a fresh cursor sees the same key the post gave this cursor.
        const qint64 id = a.fieldByName(QStringLiteral("ID")).asInteger();
        QCOMPARE(namesOnDisk(dir), (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cid")}));
        // b renames Ann to Abe in the file while a still holds Ann.
        run(b, QStringLiteral("edit set:NAME=Abe post"));
        // `a` still shows the old name; changing another field of that row
        // must not write the old name back.
        run(a, QStringLiteral("locate:NAME=Ann edit set:CITY=Rome next"));

        TableCursor fresh;
        openPeople(fresh, dir);
        // Abe from b and Rome from a both survive, so a wrote only its changed field.
        QCOMPARE(visibleNames(fresh), (QStringList{QStringLiteral("Abe"), QStringLiteral("Bob"), QStringLiteral("Cid")}));
        QVERIFY(fresh.locate(QStringLiteral("NAME"), QStringLiteral("Cid")));
        QCOMPARE(fresh.fieldByName(QStringLiteral("ID")).asInteger(), id);
        QVERIFY(fresh.locate(QStringLiteral("NAME"), QStringLiteral("Abe")));
        QCOMPARE(fresh.fieldByName(QStringLiteral("CITY")).asString(), QStringLiteral("Rome"));
    }

    void quotesRoundTrip()
    {
        TempDataDir dir;
        createPeople(dir, {});
        const QString name = QStringLiteral("O'Brien");
        // Brackets, both quote kinds, a semicolon and comment dashes must all come back unchanged.
        const QString city = QStringLiteral("a] \"b\" 'c'; --");
        {
            TableCursor cursor;
            openPeople(cursor, dir);
            cursor.append();
            cursor.fieldByName(QStringLiteral("NAME")).setAsString(name);
            cursor.fieldByName(QStringLiteral("CITY")).setAsString(city);
            cursor.post();
        }
        TableCursor fresh;
        openPeople(fresh, dir);
        QCOMPARE(fresh.recordCount(), 1);
        QVERIFY(fresh.locate(QStringLiteral("NAME"), name));
        QCOMPARE(fresh.fieldByName(QStringLiteral("CITY")).asString(), city);
    }

    void filterValueQuotes_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("names");
        // A doubled quote stands for one quote, and the compare ignores case, so 'o''brien'
        // matches O'Brien only.
        QTest::newRow("doubled quote") << "[NAME] = 'o''brien'" << "O'Brien";
        // Four quotes in a row stand for two, matching O''Brien.
        QTest::newRow("two doubled quotes") << "[NAME] = 'O''''Brien'" << "O''Brien";
        QTest::newRow("no quote") << "[NAME] = 'OBrien'" << "OBrien";
    }

    void filterValueQuotes()
    {
        QFETCH(QString, filter);
        QFETCH(QString, names);
        TempDataDir dir;
        createPeople(dir, {QStringLiteral("O'Brien"), QStringLiteral("OBrien"), QStringLiteral("O''Brien")});
        TableCursor cursor;
        openPeople(cursor, dir);
        cursor.setFilter(filter);
        cursor.setFiltered(true);
        QCOMPARE(visibleNames(cursor), listOf(names));
    }

    void unreadableFilterIsRefused()
    {
        TempDataDir dir;
        createPeople(dir, {QStringLiteral("Ann"), QStringLiteral("Bob")});
        TableCursor cursor;
        openPeople(cursor, dir);
        cursor.setFiltered(true);
        // An unclosed quote, an unknown field and a LIKE form are each refused.
        for (const QString& bad : {QStringLiteral("[NAME] = 'open"), QStringLiteral("[NOPE] = 'x'"),
                                   QStringLiteral("NAME LIKE 'A%'")}) {
            QVERIFY2(!errorOf([&] { cursor.setFilter(bad); }).isEmpty(), qPrintable(bad));
            // After each refusal the previous, empty filter still shows both rows.
            QCOMPARE(cursor.recordCount(), 2); // the old filter stands
        }
    }

    void booleanLiteralsOutsideQuotes_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("rewritten");
        // Bare True and False words become 1 and 0 whatever their case.
        QTest::newRow("bare words") << "WHERE a = True AND b=false" << "WHERE a = 1 AND b=0";
        QTest::newRow("in parentheses") << "WHERE (TRUE)" << "WHERE (1)";
        // Text inside single quotes is kept, including a doubled quote that must not end the
        // literal early.
        QTest::newRow("quoted text") << "WHERE a = 'True' OR b = 'it''s false'" << "WHERE a = 'True' OR b = 'it''s false'";
        // Double-quoted and bracketed names are kept as written.
        QTest::newRow("quoted and bracketed names") << "SELECT \"true\", [False] FROM t" << "SELECT \"true\", [False] FROM t";
        // A word that only contains True or False is not changed.
        QTest::newRow("part of a name") << "WHERE TrueName = x_false" << "WHERE TrueName = x_false";
        QTest::newRow("after a quote") << "WHERE a = 'x' AND b = True" << "WHERE a = 'x' AND b = 1";
        // An apostrophe inside a line comment opens no quote, and a block comment is kept, so the
        // bare True after them still becomes 1.
        QTest::newRow("comments") << "-- don't\n/* True */ a = True" << "-- don't\n/* True */ a = 1";
    }

    void booleanLiteralsOutsideQuotes()
    {
        QFETCH(QString, sql);
        QFETCH(QString, rewritten);
        QCOMPARE(cursorvalues::withBooleanLiterals(sql), rewritten);
    }

    void queryCursor()
    {
        TempDataDir dir;
        createPeople(dir, {});
        // Ann's city is the text 'True', which must not be rewritten while the bare True in the
        // query is.
        execOn(dir, QStringLiteral("INSERT INTO People (NAME, CITY, VIP) VALUES "
                                   "('Ann', 'True', 0), ('Bob', 'Rome', 1), ('Cid', 'Oslo', 1)"));
        TableCursor query;
        query.setConnectionString(PlainConnectionString(dir.path()));
        // VIP = True becomes VIP = 1 and CITY <> 'True' stays text. That drops Ann, leaving Bob
        // and Cid in name order.
        query.setCommandText(QStringLiteral("SELECT NAME, VIP, PHONE + 1 AS NEXT FROM People "
                                            "WHERE VIP = True AND CITY <> 'True' ORDER BY NAME"));
        query.open();
        QCOMPARE(visibleNames(query), (QStringList{QStringLiteral("Bob"), QStringLiteral("Cid")}));
        // A query column keeps its Boolean kind and reads back as "True".
        QCOMPARE(query.fieldByName(QStringLiteral("VIP")).kind(), FieldKind::Boolean);
        QCOMPARE(query.fieldByName(QStringLiteral("VIP")).asString(), QStringLiteral("True"));
        // A query cursor refuses append, edit and remove.
        QVERIFY_THROWS_EXCEPTION(DbError, query.append());
        QVERIFY_THROWS_EXCEPTION(DbError, query.edit());
        QVERIFY_THROWS_EXCEPTION(DbError, query.remove());
        query.close();

        // false becomes 0; Ann matches on both conditions.
        query.setCommandText(QStringLiteral("SELECT NAME FROM People WHERE CITY = 'True' OR VIP = false"));
        query.open();
        QCOMPARE(visibleNames(query), QStringList{QStringLiteral("Ann")});
        query.close();

        // A statement that writes is not a query.
        query.setCommandText(QStringLiteral("DELETE FROM People"));
        // A writing statement is refused at open, and the file keeps all three rows.
        QVERIFY_THROWS_EXCEPTION(DbError, query.open());
        QCOMPARE(namesOnDisk(dir).size(), 3);
    }

    // A long read says how far it is: every 1024 rows, on a table, a table
    // filtered by the statement and a query alike, with the rows read so far.
    void openReportsRowsRead_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QList<int>>("reported");
        QTest::addColumn<int>("rows");
        // 2500 rows are reported at 1024 and 2048 only; the final 2500 is not reported.
        QTest::newRow("table") << "People" << "" << "" << QList<int>{1024, 2048} << 2500;
        // The filter keeps the 1250 even-numbered Rome rows, so one report is made.
        QTest::newRow("table filtered on open") << "People" << "[CITY] = 'Rome'" << "" << QList<int>{1024} << 1250;
        QTest::newRow("query") << "" << "" << "SELECT NAME FROM People ORDER BY NAME DESC" << QList<int>{1024, 2048}
                               << 2500;
        // VISITS below 1000 keeps 1000 rows, fewer than one step of 1024, so no report is made.
        QTest::newRow("fewer rows than a step") << "" << "" << "SELECT NAME FROM People WHERE VISITS < 1000"
                                                << QList<int>{} << 1000;
    }
    void openReportsRowsRead()
    {
        QFETCH(QString, table);
        QFETCH(QString, filter);
        QFETCH(QString, query);
        QFETCH(QList<int>, reported);
        QFETCH(int, rows);
        TempDataDir dir;
        createPeople(dir, {});
        // A recursive select makes rows 0 to 2499 named N0000 to N2499, with even rows in Rome and
        // odd rows in Oslo, and VISITS equal to the row number.
        execOn(dir, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2499) "
                                   "INSERT INTO People (NAME, CITY, VISITS) "
                                   "SELECT printf('N%04d', i), CASE i % 2 WHEN 0 THEN 'Rome' ELSE 'Oslo' END, i FROM n"));
        TableCursor cursor;
        cursor.setConnectionString(PlainConnectionString(dir.path()));
        // Each data row leaves either the table name or the command text empty, and the cursor
        // opens on whichever is set.
        cursor.setTableName(table);
        cursor.setCommandText(query);
        cursor.setFilter(filter);
        cursor.setFiltered(!filter.isEmpty());
        QList<int> seen;
        cursor.OnRowsRead = [&seen](int read) { seen << read; };
        cursor.open();
        QCOMPARE(seen, reported);
        QCOMPARE(cursor.recordCount(), rows);
    }

    void encryptedFile()
    {
        TempDataDir dir;
        // The password holds a semicolon, and the test still expects LoginConnectionString to open
        // the file with it.
        const QString password = QStringLiteral("pa;ss");
        createPeople(dir, {QStringLiteral("Ann")}, password);
        // Baseline bytes, so the later failed opens can be shown to leave the file byte for byte
        // as it was.
        const QByteArray before = bytesOf(databasePath(dir));
        QVERIFY(!before.isEmpty());

        // Without the key, or with a wrong one, the open fails the way that
        // makes the program ask for the password, and the file is untouched.
        for (const QString& connection :
             {PlainConnectionString(dir.path()),
              LoginConnectionString(QStringLiteral("wrong"), QStringLiteral("Admin"), databasePath(dir), dir.path())}) {
            TableCursor cursor;
            cursor.setConnectionString(connection);
            cursor.setTableName(QStringLiteral("People"));
            try {
                cursor.open();
                QFAIL("an encrypted file opened without its key");
            } catch (const DbError& e) {
                // Engine code and message are both checked exactly.
                QCOMPARE(e.engineCode(), 26);
                QCOMPARE(e.message(), QStringLiteral("file is encrypted or is not a database"));
            }
            QVERIFY(!cursor.isActive());
            QCOMPARE(bytesOf(databasePath(dir)), before);
        }

        TableCursor cursor;
        cursor.setConnectionString(LoginConnectionString(password, QStringLiteral("Admin"), databasePath(dir), dir.path()));
        cursor.setTableName(QStringLiteral("People"));
        cursor.open();
        QCOMPARE(nameOf(cursor), QStringLiteral("Ann"));
        run(cursor, QStringLiteral("append set:NAME=Bob post"));
        // A connection given the password reads both rows, so the post reached the encrypted file.
        QCOMPARE(namesOnDisk(dir, password), (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob")}));
    }
};

// Runs the tests without a GUI application object; the moc include supplies the meta-object code
// Q_OBJECT needs for a class declared in a .cpp file.
QTEST_GUILESS_MAIN(TestTableCursor)
#include "test_table_cursor.moc"
