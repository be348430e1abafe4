/*
 * Runs the start-up check of the data folder and the steps that create, re-key, back up and
 * restore the database file, all on real files in a temporary folder. Cases that depend on file
 * permissions run in a child process as an ordinary user, so the mode bits apply even when the
 * tests run as root. The crash cases install a fault hook in a child that calls _exit(9) at a
 * named step. The parent then checks that the file left behind still opens with the old or the new
 * password, and that leftover cleanup keeps it whole. The helpers read raw bytes, list the folder
 * and read back book names to compare files before and after each step.
 */
#include "data/DatabaseBackup.h"
#include "data/DatabaseFile.h"
#include "data/DatabasePassword.h"
#include "data/DbError.h"
#include "data/FileSteps.h"
#include "data/Schema.h"
#include "data/SqlConnection.h"
#include "data/TableCursor.h"
#include "data/ConnectionStrings.h"
#include "ChildProcess.h"
#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QtTest>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// makeDatabase inserts these three names in this order, and books() reads them back ordered by ID,
// so a whole file always gives exactly this list.
const QStringList bookNames = {"Zanzibar Family", "Quetzal Friends", "Yodel Club"};

// A file that is missing or cannot be opened reads as empty bytes, so a before-and-after
// comparison also holds when no file exists, as in the missing-file case.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncate makes the new bytes replace any earlier content completely, and comparing the written
// count with the size catches a short write.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Each extra row adds a 400-character memo, cycling through the letters a to z, so the file grows
// across many pages; the damaged-file cases use 60 rows to get past eight 4096-byte pages.
void makeDatabase(const QString& path, const QString& password, int extraRows = 0)
{
    SqlConnection c(path, password, true);
    schema::createTables(c);
    for (const QString& name : bookNames)
        c.query("INSERT INTO AddrBook (AddrBookName) VALUES (?)", {name});
    for (int i = 0; i < extraRows; ++i)
        c.query("INSERT INTO NoteBook (NoteBookName, NoteBookMemo) VALUES (?, ?)",
                {QString("Note %1").arg(i), QString(400, QChar('a' + i % 26))});
}

// Reads in ID order, which is insertion order; booksWithEither catches the DbError thrown when the
// password does not open the file.
QStringList books(const QString& path, const QString& password)
{
    SqlConnection c(path, password);
    QStringList names;
    for (const auto& row : c.query("SELECT AddrBookName FROM AddrBook ORDER BY ID"))
        names << row[0].toString();
    return names;
}

// The books, read with whichever of the passwords opens the file; empty
// when none does.
QStringList booksWithEither(const QString& path, const QStringList& passwords, QString* which = nullptr)
{
    // Passwords are tried in the order given and the first that reads the file wins; `which` is
    // set only on success, so it keeps its old value when none of them opens the file.
    for (const QString& password : passwords) {
        try {
            const QStringList names = books(path, password);
            if (which)
                *which = password;
            return names;
        } catch (const DbError&) {
        }
    }
    return {};
}

// Hidden entries are included and the list is sorted by name, so any companion or leftover file,
// including one whose name starts with a dot, makes two listings differ.
QStringList entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// Files beside the database that start like a plain database file.
QStringList plainCopiesBeside(const QString& dir)
{
    // The database itself is skipped; any other file here that is a plain database counts as an
    // unencrypted copy.
    QStringList plain;
    for (const QString& name : entries(dir)) {
        if (name != "Quillery.Mdb" && sqlcipher::isPlaintextDatabase(dir + "/" + name))
            plain << name;
    }
    return plain;
}

// The array must follow the enum's order, because s.kind indexes it directly; a status with no
// message and no notice prints as "Ready||".
QString statusText(const DatabaseFileStatus& s)
{
    static const char* kinds[] = {"Ready", "Created", "Protected", "Unusable"};
    return QString("%1|%2|%3").arg(kinds[s.kind], s.message, s.readOnlyNotice);
}

// Stops the process dead at `point`, as kill -9 would.
void dieAt(const QByteArray& point)
{
    // The hook receives the name of each step point reached; _exit runs no destructors or exit
    // handlers, so files stay exactly as that step left them, and exit code 9 tells the parent the
    // point was reached.
    filesteps::setFaultHook([point](const char* reached) {
        if (point == reached)
            ::_exit(9);
    });
}

// As root, the permission rows run as "nobody", who owns the folder and
// the file, so their mode bits count as they do for an ordinary user.
void giveToNobody(const QString& path)
{
    // Nothing happens without privileges, because the files already belong to the user running the
    // test; 65534 is the user and group id given to the folder and file.
    if (ChildProcess::privileged())
        QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
}

void setMode(const QString& path, mode_t mode)
{
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

} // namespace

// What start-up finds in the data folder, and the steps that replace the
// database file, on real files; the steps are stopped dead at each point to
// prove every moment leaves a usable file.
class TestDatabaseFile : public QObject
{
    Q_OBJECT

private slots:
    // Clears the fault hook after each test so that a point set by one row cannot end a later test
    // in the same process.
    void cleanup() { filesteps::setFaultHook({}); }

    void filesStartUpFinds_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("expected");
        // Expected values are compared as prefixes of the status text, and DB and DIR are
        // placeholders for the real paths; the damaged rows stop before the end of the message, so
        // no closing bar appears there.
        QTest::newRow("empty") << "empty" << "Unusable|The file \"DB\" is empty: it is not a database.|";
        QTest::newRow("truncated") << "truncated" << "Unusable|The database file \"DB\" is damaged";
        QTest::newRow("damaged page") << "damaged page" << "Unusable|The database file \"DB\" is damaged";
        QTest::newRow("random bytes") << "random bytes" << "Unusable|The file \"DB\" is not a database.|";
        QTest::newRow("text file") << "text file" << "Unusable|The file \"DB\" is not a database.|";
        QTest::newRow("directory") << "directory" << "Unusable|\"DB\" is a folder, not a database file.|";
        QTest::newRow("unreadable") << "unreadable"
                                    << "Unusable|There is no permission to read the database file \"DB\".|";
        QTest::newRow("read-only") << "read-only"
                                   << "Ready||The database file \"DB\" is read-only: its records are shown, "
                                      "but changes cannot be saved.";
        QTest::newRow("folder not writable")
            << "folder not writable"
            << "Ready||The folder \"DIR\" is not writable: the records of \"Quillery.Mdb\" are shown, "
               "but changes cannot be saved.";
        QTest::newRow("missing, folder not writable")
            << "missing in unwritable folder"
            << "Unusable|The database file \"DB\" cannot be created: the folder \"DIR\" is not writable.|";
        QTest::newRow("encrypted") << "encrypted" << "Protected||";
        QTest::newRow("plain") << "plain" << "Ready||";
    }

    void filesStartUpFinds()
    {
        QFETCH(QString, setup);
        QFETCH(QString, expected);
        TempDataDir dir;
        const QString db = dir.file("Quillery.Mdb");
        expected.replace("DB", db).replace("DIR", dir.path());
        // Every setup named with "folder" counts, including the missing-file one, so those cases
        // also run as an ordinary user.
        const bool byPermission = setup == "unreadable" || setup == "read-only" || setup.contains("folder");

        if (setup == "empty") {
            writeBytes(db, {});
        } else if (setup == "truncated" || setup == "damaged page") {
            // Sixty note rows make the file longer than eight pages; truncating it leaves three
            // pages, and the damaged-page case overwrites 64 bytes at the start of the third page
            // with 0x5a.
            makeDatabase(db, "", 60);
            QByteArray bytes = fileBytes(db);
            QVERIFY(bytes.size() > 8 * 4096);
            if (setup == "truncated")
                bytes.truncate(3 * 4096);
            else
                std::memset(bytes.data() + 2 * 4096, 0x5a, 64); // a table's page header
            writeBytes(db, bytes);
        } else if (setup == "random bytes") {
            QByteArray bytes(3000, '\0');
            // The fixed seed gives the same 3000 bytes on every run.
            QRandomGenerator generator(13);
            for (char& c : bytes)
                c = static_cast<char>(generator.bounded(256));
            writeBytes(db, bytes);
        } else if (setup == "text file") {
            writeBytes(db, "Dear friends,\r\nthis is a letter, not a database.\r\n");
        } else if (setup == "directory") {
            QVERIFY(QDir().mkdir(db));
        } else if (setup == "encrypted") {
            makeDatabase(db, "secret");
        } else if (setup != "missing in unwritable folder") {
            makeDatabase(db, "");
        }
        // Ownership is handed over first, then the modes are set: 0200 makes the file writable but
        // unreadable, 0444 read-only, and the folder gets 0555 in the folder cases and 0755
        // otherwise.
        if (byPermission) {
            giveToNobody(dir.path());
            if (QFile::exists(db))
                giveToNobody(db);
            if (setup == "unreadable")
                setMode(db, 0200);
            if (setup == "read-only")
                setMode(db, 0444);
            setMode(dir.path(), setup.contains("folder") ? 0555 : 0755);
        }
        // Start-up must change no bytes and add no files, companion files included, whatever it
        // finds.
        const QByteArray before = fileBytes(db);
        const QStringList filesBefore = entries(dir.path());

        // In a child, so root can look at the file as an ordinary user.
        const auto result = ChildProcess::run([&] { return statusText(prepareDatabaseFile(dir.path())); },
                                              byPermission);
        // The folder goes back to 0700 before any check, because a failed check returns at once
        // and would leave a folder that the parent cannot list or remove.
        setMode(dir.path(), 0700);
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(result.output.startsWith(expected), qPrintable(result.output));
        QCOMPARE(fileBytes(db), before);
        QCOMPARE(entries(dir.path()), filesBefore);
    }

    // Post must fail with the read-only message while the typed value and the Edit state stay in
    // place; once write permission returns, start-up reports Ready and an update goes through, so
    // nothing from the read-only session got in the way.
    void readOnlyFileShowsRowsAndRefusesChanges()
    {
        TempDataDir dir;
        const QString db = dir.file("Quillery.Mdb");
        makeDatabase(db, "");
        giveToNobody(dir.path());
        giveToNobody(db);
        setMode(db, 0444);
        const QStringList filesBefore = entries(dir.path());

        const auto result = ChildProcess::run([&] {
            TableCursor cursor;
            cursor.setConnectionString(PlainConnectionString(dir.path()));
            cursor.setTableName("AddrBook");
            cursor.open();
            // The three books of makeDatabase make the count 3.
            QString out = QString::number(cursor.recordCount());
            cursor.edit();
            cursor.fieldByName("AddrBookName").setAsString("Typed by the user");
            try {
                cursor.post();
                out += "|posted";
            } catch (const DbError& e) {
                out += "|" + e.message();
            }
            out += "|" + cursor.fieldByName("AddrBookName").asString();
            out += cursor.state() == TableCursor::State::Edit ? "|edit" : "|not editing";
            return out;
        }, true);
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.output, QString("3|The database file \"%1\" is read-only: changes cannot be saved."
                                        "|Typed by the user|edit").arg(db));
        // No companion files that a later writable start could not use.
        QCOMPARE(entries(dir.path()), filesBefore);

        setMode(db, 0644);
        QCOMPARE(prepareDatabaseFile(dir.path()).kind, DatabaseFileStatus::Ready);
        SqlConnection c(db, "");
        c.exec("UPDATE AddrBook SET AddrBookName = 'Written' WHERE ID = 1");
        QCOMPARE(books(db, "").first(), QString("Written"));
    }

    // A zero-filled, read-only -shm file owned like the database must not block later writes:
    // start-up reports Ready and the insert in the child reaches the file.
    void companionsLeftUnwritableAreRepaired()
    {
        TempDataDir dir;
        const QString db = dir.file("Quillery.Mdb");
        makeDatabase(db, "");
        writeBytes(db + "-shm", QByteArray(32768, '\0'));
        setMode(db + "-shm", 0444);
        giveToNobody(dir.path());
        giveToNobody(db);
        giveToNobody(db + "-shm");
        const auto result = ChildProcess::run([&] {
            const DatabaseFileStatus status = prepareDatabaseFile(dir.path());
            SqlConnection c(db, "");
            c.exec("INSERT INTO AddrBook (AddrBookName) VALUES ('After')");
            return statusText(status);
        }, true);
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.output, QString("Ready||"));
        QCOMPARE(books(db, "").last(), QString("After"));
    }

    void creationStoppedAtEachStep_data()
    {
        QTest::addColumn<QByteArray>("point");
        // Each row stops file creation at one of the hook points that prepareDatabaseFile reports
        // while creating the file.
        QTest::newRow("tables made") << QByteArray("create:tables");
        QTest::newRow("closed") << QByteArray("create:closed");
        QTest::newRow("renamed") << QByteArray("create:renamed");
    }

    void creationStoppedAtEachStep()
    {
        QFETCH(QByteArray, point);
        TempDataDir dir;
        const auto stopped = ChildProcess::run([&] {
            dieAt(point);
            return statusText(prepareDatabaseFile(dir.path()));
        });
        // Exit code 9 shows the child died at the point; a normal return would mean the point was
        // never reached.
        QCOMPARE(stopped.exitCode, 9);
        // Never a file that every later start refuses: none, or a whole one.
        const QString db = dir.file("Quillery.Mdb");
        if (QFile::exists(db))
            QCOMPARE(checkTables(db, ""), QString());

        // The next start either finds the whole file (Ready) or makes a new one (Created), and in
        // both cases leaves nothing but the database in the folder.
        const DatabaseFileStatus next = prepareDatabaseFile(dir.path());
        QVERIFY2(next.kind == DatabaseFileStatus::Ready || next.kind == DatabaseFileStatus::Created,
                 qPrintable(next.message));
        QCOMPARE(entries(dir.path()), QStringList{"Quillery.Mdb"});
        QCOMPARE(checkTables(db, ""), QString());
    }

    void passwordChangeStoppedAtEachStep_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QByteArray>("point");
        // Five points, each used for setting, changing and removing a password, give fifteen rows;
        // an empty string means no password.
        const QByteArray points[] = {"password:backup", "password:exported", "password:verified",
                                     "password:logs-removed", "password:replaced"};
        for (const QByteArray& point : points) {
            QTest::addRow("set, %s", point.constData()) << "" << "new pw" << point;
            QTest::addRow("change, %s", point.constData()) << "old pw" << "new pw" << point;
            QTest::addRow("remove, %s", point.constData()) << "old pw" << "" << point;
        }
    }

    void passwordChangeStoppedAtEachStep()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QByteArray, point);
        TempDataDir dir;
        const QString db = dir.file("Quillery.Mdb");
        makeDatabase(db, from, 20);

        const auto stopped = ChildProcess::run([&] {
            dieAt(point);
            QString error;
            // The returned text is never checked, because the child is expected to die before it
            // returns.
            return changeDatabasePassword(db, from, to, &error) ? QString("done") : error;
        });
        QCOMPARE(stopped.exitCode, 9);

        // The file is the old one or the new one, whole.
        QString opened;
        // Whichever password opens the file must give all three books, and `opened` keeps that
        // password for the final whole-file check.
        QCOMPARE(booksWithEither(db, {from, to}, &opened), bookNames);
        const bool encrypted = !sqlcipher::isPlaintextDatabase(db);
        // Setting a password never leaves a plain copy beside the encrypted file.
        if (encrypted && from.isEmpty())
            QCOMPARE(plainCopiesBeside(dir.path()), QStringList());

        // Cleanup must keep the file that opened before; after it only the database and its -wal
        // and -shm companions may remain.
        cleanUpLeftovers(db);
        QCOMPARE(booksWithEither(db, {from, to}), bookNames);
        const QStringList left = entries(dir.path());
        for (const QString& name : left)
            QVERIFY2(name == "Quillery.Mdb" || name == "Quillery.Mdb-wal" || name == "Quillery.Mdb-shm",
                     qPrintable(left.join(", ")));
        QCOMPARE(plainCopiesBeside(dir.path()), QStringList());
        QCOMPARE(checkWholeFile(db, opened), QString());
    }

    void passwordChangeRefusesAWrongPasswordAndOpenFile()
    {
        TempDataDir dir;
        const QString db = dir.file("Quillery.Mdb");
        makeDatabase(db, "right");
        const QByteArray before = fileBytes(db);
        QString error;
        // A wrong current password is refused before anything is written.
        QVERIFY(!changeDatabasePassword(db, "wrong", "other", &error));
        QCOMPARE(error, QString("The current password is not right."));
        {
            SqlConnection held(db, "right");
            // An open connection on the same file makes the change refuse, and both refusals leave
            // the bytes and the folder listing unchanged.
            QVERIFY(!changeDatabasePassword(db, "right", "other", &error));
            QVERIFY2(error.contains("still open in a window"), qPrintable(error));
        }
        QCOMPARE(fileBytes(db), before);
        QCOMPARE(entries(dir.path()), QStringList{"Quillery.Mdb"});
    }

    // The sqlcipher tool reads what the program wrote, and the program reads
    // what the tool made with its own defaults (1 KiB pages).
    void sqlcipherToolAgrees()
    {
        const QString tool = QStandardPaths::findExecutable("sqlcipher");
        // The test fails rather than skips when the tool cannot be found.
        QVERIFY2(!tool.isEmpty(), "the sqlcipher tool is in scripts/packages.txt");
        TempDataDir dir;
        const QString db = dir.file("Quillery.Mdb");
        makeDatabase(db, "", 30);
        QString error;
        QVERIFY2(changeDatabasePassword(db, "", "tool's pw", &error), qPrintable(error));

        // Rows written and held in the log, as while the program runs.
        SqlConnection held(db, "tool's pw");
        held.query("INSERT INTO AddrBook (AddrBookName) VALUES (?)", {"Xylophone Society"});
        QVERIFY(QFile::exists(db + "-wal"));
        // Neither the database nor its log nor its shared-memory file may contain any book name or
        // the table name as readable UTF-8.
        for (const QString& file : {db, db + "-wal", db + "-shm"}) {
            const QByteArray bytes = fileBytes(file);
            for (const QString& name : bookNames + QStringList{"Xylophone Society", "AddrBook"})
                QVERIFY2(!bytes.contains(name.toUtf8()), qPrintable(file + ": " + name));
        }

        QProcess sqlcipher;
        sqlcipher.start(tool, {db});
        QVERIFY(sqlcipher.waitForStarted());
        // The doubled quote escapes the apostrophe in the SQL string, and the page size of 4096
        // must be given because the tool's own default differs; the tool must list all four books,
        // the one still in the log included.
        sqlcipher.write("PRAGMA key = 'tool''s pw';\nPRAGMA cipher_page_size = 4096;\n"
                        "SELECT AddrBookName FROM AddrBook ORDER BY ID;\n");
        sqlcipher.closeWriteChannel();
        QVERIFY(sqlcipher.waitForFinished());
        QCOMPARE(QString::fromUtf8(sqlcipher.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
                 bookNames + QStringList{"Xylophone Society"});

        const QString made = dir.file("tool.db");
        QProcess maker;
        maker.start(tool, {made});
        QVERIFY(maker.waitForStarted());
        maker.write("PRAGMA key = 'pw';\nCREATE TABLE AddrBook (ID INTEGER PRIMARY KEY, AddrBookName TEXT);\n"
                    "INSERT INTO AddrBook (AddrBookName) VALUES ('From the tool');\n");
        maker.closeWriteChannel();
        QVERIFY(maker.waitForFinished());
        // A file made with the tool's defaults has a size that is a multiple of 1024, and the
        // program must still open it.
        QCOMPARE(QFileInfo(made).size() % 1024, 0);
        QCOMPARE(books(made, "pw"), QStringList{"From the tool"});
        bool wrong = false;
        // Only the flag counts here: a wrong password must be reported as wrong.
        checkWholeFile(made, "not it", &wrong);
        QVERIFY(wrong);

        // Backed up like the program's own files, its password kept.
        const QString copy = dir.file("tool copy.db");
        // The copy must keep the tool file's password: it opens with "pw" and flags "not it" as
        // wrong.
        QVERIFY2(backup::copyDatabase(made, "pw", copy, &error), qPrintable(error));
        try {
            QCOMPARE(books(copy, "pw"), QStringList{"From the tool"});
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.message()));
        }
        wrong = false;
        checkWholeFile(copy, "not it", &wrong);
        QVERIFY(wrong);
    }

    void backupRestoredGivesBackEveryRow_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("plain") << "";
        QTest::newRow("encrypted") << "secret";
    }

    void backupRestoredGivesBackEveryRow()
    {
        QFETCH(QString, password);
        TempDataDir dir;
        const QString db = dir.file("Quillery.Mdb");
        makeDatabase(db, password, 40);
        const QString copy = dir.file("copy.Mdb");
        QString error;
        {
            // Taken while another connection holds the file open.
            SqlConnection held(db, password);
            held.query("SELECT count(*) FROM AddrBook");
            QVERIFY2(backup::copyDatabase(db, password, copy, &error), qPrintable(error));
        }
        // The copy is encrypted exactly when the source has a password.
        QCOMPARE(sqlcipher::isPlaintextDatabase(copy), password.isEmpty());
        {
            SqlConnection c(db, password);
            c.exec("DELETE FROM AddrBook WHERE AddrBookName = 'Quetzal Friends'");
            c.exec("DELETE FROM NoteBook");
            c.exec("INSERT INTO AddrBook (AddrBookName) VALUES ('Added later')");
        }
        QString keptAs;
        // After the restore, the database again has its three books and 40 notes; keptAs is the
        // replaced file, holding the later state with Quetzal deleted and the new book last in ID
        // order.
        QVERIFY2(backup::restoreDatabase(copy, password, db, password, &keptAs, &error), qPrintable(error));
        QCOMPARE(books(db, password), bookNames);
        SqlConnection restored(db, password);
        QCOMPARE(restored.query("SELECT count(*) FROM NoteBook")[0][0].toInt(), 40);
        QCOMPARE(books(keptAs, password), (QStringList{"Zanzibar Family", "Yodel Club", "Added later"}));
        QVERIFY(keptAs.startsWith(backup::backupFolder(db) + "/Quillery-replaced-"));
    }

    void restoreStoppedAtEachStep_data()
    {
        QTest::addColumn<QByteArray>("point");
        QTest::newRow("copied") << QByteArray("restore:copied");
        QTest::newRow("kept") << QByteArray("restore:kept");
        QTest::newRow("replaced") << QByteArray("restore:replaced");
    }

    void restoreStoppedAtEachStep()
    {
        QFETCH(QByteArray, point);
        TempDataDir dir;
        const QString db = dir.file("Quillery.Mdb");
        const QString copy = dir.file("copy.Mdb");
        // The copy has all three books and the database has none, so after a stop the database
        // reads either empty or all three books, never a mix.
        makeDatabase(copy, "");
        makeDatabase(db, "");
        {
            SqlConnection c(db, "");
            c.exec("DELETE FROM AddrBook");
        }
        const auto stopped = ChildProcess::run([&] {
            dieAt(point);
            QString error;
            return backup::restoreDatabase(copy, "", db, "", nullptr, &error) ? QString("done") : error;
        });
        QCOMPARE(stopped.exitCode, 9);
        const QStringList now = books(db, "");
        QVERIFY2(now.isEmpty() || now == bookNames, qPrintable(now.join(", ")));
        // Cleanup must not switch the database to the other version, and it removes the restoring
        // marker.
        cleanUpLeftovers(db);
        QCOMPARE(books(db, ""), now);
        QVERIFY(!QFile::exists(leftovers::restoring(db)));
    }

    void dailyBackupsKeepTheNewest()
    {
        TempDataDir dir;
        const QString db = dir.file("Quillery.Mdb");
        makeDatabase(db, "secret");
        QString error;
        const QDate first(2026, 3, 1);
        for (int day = 0; day < 7; ++day) {
            // Returns the new file's path, or an empty string when none was taken; a second call
            // for the same day takes none.
            const QString made = backup::takeDailyBackup(db, "secret", first.addDays(day), 5, &error);
            QVERIFY2(!made.isEmpty(), qPrintable(error));
            // The second start of the same day takes none.
            QCOMPARE(backup::takeDailyBackup(db, "secret", first.addDays(day), 5, &error), QString());
        }
        // Seven daily backups with a limit of five leave the newest five, listed newest first;
        // they keep the password and stay encrypted.
        const QStringList kept = backup::automaticBackups(db);
        QCOMPARE(kept.size(), 5);
        QVERIFY(kept.first().endsWith("/Backups/Quillery-2026-03-07.Mdb"));
        QVERIFY(kept.last().endsWith("/Backups/Quillery-2026-03-03.Mdb"));
        QCOMPARE(books(kept.first(), "secret"), bookNames);
        QVERIFY(!sqlcipher::isPlaintextDatabase(kept.first()));
    }
};

QTEST_GUILESS_MAIN(TestDatabaseFile)
#include "test_database_file.moc"
