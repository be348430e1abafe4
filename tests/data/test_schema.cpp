/*
 * Covers prepareDatabaseFile, which looks in a folder for Quillery.Mdb and reports through
 * DatabaseFileStatus a kind, the path it used and a message. For an empty folder it gives Created
 * and a file with every table, the schema version stamp and WAL journaling. For a file that
 * exists, the result depends on what the file holds: Ready, Protected when it looks encrypted, or
 * Unusable with a message that names the path. The tests compare the file's bytes before and after
 * to show that a refused file is not written. checkTables with a password returns an empty string
 * when every table is present, and the engine's message otherwise.
 */
#include "data/DatabaseFile.h"
#include "data/DbError.h"
#include "data/Schema.h"
#include "data/SqlConnection.h"
#include "TempDir.h"

#include <QFile>
#include <QtTest>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // An open that fails also gives an empty array, so a missing file compares equal to an empty
    // one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// The database file beside the program: made with every table on a first
// start, found ignoring letter case, and never overwritten when it is not
// what the program expects.
class TestSchema : public QObject
{
    Q_OBJECT

private slots:
    // Each row lists a table's columns in declared order as "name TYPE", matched exactly by the
    // test below.
    void newFileHasEveryColumnInOrder_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("AddrBook") << "AddrBook"
            << QStringList{"ID INTEGER PRIMARY KEY AUTOINCREMENT", "AddrBookName TEXT(50)",
                           "AddrBookDesc TEXT(150)", "AddrBookIcon TEXT(150)", "Comments LONGTEXT",
                           "DateCreated DATETIME", "DateUpdated DATETIME"};
        QTest::newRow("Addresses") << "Addresses"
            << QStringList{"ID INTEGER PRIMARY KEY AUTOINCREMENT", "ADBOOKID TEXT(50)",
                           "LASTNAME TEXT(50)", "FIRSTNAME TEXT(50)", "MIDDLENAME TEXT(30)",
                           "ADDRESS1 TEXT(50)", "ADDRESS2 TEXT(50)", "CITY TEXT(50)", "STATE TEXT(2)",
                           "COUNTRY TEXT(25)", "ZIP TEXT(9)", "ZIPEXT TEXT(4)", "HOMEPHONE DOUBLE",
                           "BUSIPHONE DOUBLE", "BUSPHNEEXT DOUBLE", "FAXNO DOUBLE", "CARPHONE DOUBLE",
                           "BRTHCD BOOLEAN", "BRTHGF BOOLEAN", "XMASCD BOOLEAN", "XMASGF BOOLEAN",
                           "BIRTHDATE DATETIME", "ADTYPE TEXT(10)", "SUBTYPE TEXT(10)",
                           "SALUTATION TEXT(4)", "ADEMAIL1 TEXT(50)", "ADEMAIL2 TEXT(50)",
                           "COMMENTS LONGTEXT", "PicturePath TEXT(150)", "DateCreated DATETIME",
                           "DateUpdated DATETIME"};
        QTest::newRow("AddrType") << "AddrType"
            << QStringList{"ID INTEGER PRIMARY KEY AUTOINCREMENT", "TPTYPE TEXT(20)",
                           "TPDESC TEXT(150)", "DateCreated DATETIME", "DateUpdated DATETIME"};
        QTest::newRow("PersonalInfo") << "PersonalInfo"
            << QStringList{"ID INTEGER PRIMARY KEY AUTOINCREMENT", "UserLastName TEXT(25)",
                           "UserFirstName TEXT(25)", "UserMiddleName TEXT(25)", "UserAddress TEXT(50)",
                           "UserCity TEXT(50)", "UserState TEXT(2)", "UserZipCode TEXT(9)",
                           "UserZipCodeExt TEXT(4)", "UserCountry TEXT(25)", "UserEMail1 TEXT(25)",
                           "UserEMail2 TEXT(25)", "UserPhone DOUBLE", "UserCellPhoneNo DOUBLE",
                           "UserBusPhone DOUBLE", "UserBusPhoneExt DOUBLE", "UserFaxNo DOUBLE",
                           "UserEmergencyContact TEXT(25)", "UserEmergencyPhone DOUBLE",
                           "UserDoctorName TEXT(25)", "UserDoctorPhone DOUBLE",
                           "UserInsuranceNo TEXT(35)", "UserBloodType TEXT(20)",
                           "UserBirthDate TEXT(25)", "UserBirthDateDsp DATETIME",
                           "DateCreated DATETIME", "DateUpdated DATETIME"};
        QTest::newRow("Schedule") << "Schedule"
            << QStringList{"ID INTEGER PRIMARY KEY AUTOINCREMENT", "ScheduleName TEXT(25)",
                           "ScheduleDesc TEXT(150)", "ScheduleIcon TEXT(250)", "ScheduleMemo LONGTEXT",
                           "DateCreated DATETIME", "DateUpdated DATETIME"};
        QTest::newRow("ScheduleDetail") << "ScheduleDetail"
            << QStringList{"ID INTEGER PRIMARY KEY AUTOINCREMENT", "ScheduleName TEXT(25)",
                           "ScheduleDate TEXT(8)", "ScheduleBeginTime TEXT(15)",
                           "ScheduleEndTime TEXT(15)", "ScheduleDateTimeDisp DATETIME",
                           "ScheduleEvent LONGTEXT", "EventBkStrClr INTEGER", "EventTextClr INTEGER",
                           "EventFont TEXT(25)", "EventFItalic BOOLEAN", "EventFBold BOOLEAN",
                           "EventFUndr BOOLEAN", "EventFSize INTEGER", "DateCreated DATETIME"};
        QTest::newRow("NoteBook") << "NoteBook"
            << QStringList{"ID INTEGER PRIMARY KEY AUTOINCREMENT", "NoteBookName TEXT(25)",
                           "NoteBookDesc TEXT(150)", "NoteBookIcon TEXT(250)", "NoteBookMemo LONGTEXT",
                           "DateCreated DATETIME", "DateUpdated DATETIME"};
        QTest::newRow("FormLetter") << "FormLetter"
            << QStringList{"ID INTEGER PRIMARY KEY AUTOINCREMENT", "FrmLtrName TEXT(50)",
                           "FrmLtrDesc TEXT(150)", "FrmLtrSal TEXT(25)", "FrmLtrSalFmt TEXT(25)",
                           "FrmLtrSemiC BOOLEAN", "FrmLtrAName TEXT(25)", "FrmLtrAddress TEXT(25)",
                           "FrmLtrCity TEXT(25)", "FrmLtrState TEXT(2)", "FrmLtrZip TEXT(9)",
                           "FrmLtrHdr TEXT(25)", "FrmLtrSingtre TEXT(25)", "FrmLtrClose TEXT(25)",
                           "FrmLtrMemo LONGTEXT", "DateCreated DATETIME", "LastUpdated DATETIME"};
    }

    void newFileHasEveryColumnInOrder()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        TempDataDir dir;
        const DatabaseFileStatus status = prepareDatabaseFile(dir.path());
        // In an empty folder the file is created under the exact name Quillery.Mdb.
        QCOMPARE(status.kind, DatabaseFileStatus::Created);
        QCOMPARE(status.path, dir.file("Quillery.Mdb"));

        SqlConnection c(status.path, QString());
        QStringList actual;
        // table_info gives one row per column: index 1 is the name, 2 the declared type, 5 the
        // primary-key position.
        for (const auto& row : c.query(QString("PRAGMA table_info([%1])").arg(table))) {
            QString type = row[2].toString();
            if (row[5].toInt() == 1) // the key's AUTOINCREMENT is not in table_info's type
                type += " PRIMARY KEY AUTOINCREMENT";
            // For example, ID with type INTEGER and pk 1 becomes "ID INTEGER PRIMARY KEY
            // AUTOINCREMENT".
            actual << row[1].toString() + " " + type;
        }
        // A list comparison fails on any column that is missing, extra, renamed or out of order.
        QCOMPARE(actual, columns);
    }

    void newFileIsStampedAndLogged()
    {
        TempDataDir dir;
        QCOMPARE(prepareDatabaseFile(dir.path()).kind, DatabaseFileStatus::Created);
        SqlConnection c(dir.file("Quillery.Mdb"), QString());
        QCOMPARE(c.query("PRAGMA user_version")[0][0].toInt(), schema::Version);
        QCOMPARE(c.query("PRAGMA journal_mode")[0][0].toString(), QString("wal"));
        // Eight tables, matching the eight data rows of the column test.
        QCOMPARE(int(schema::tables().size()), 8);
        // table_info drops AUTOINCREMENT, so the stored CREATE statement is searched for it.
        QVERIFY(c.query("SELECT sql FROM sqlite_master WHERE name = 'Addresses'")[0][0]
                    .toString().contains("AUTOINCREMENT"));
    }

    void existingFileFoundIgnoringCase()
    {
        TempDataDir dir;
        QCOMPARE(prepareDatabaseFile(dir.path()).kind, DatabaseFileStatus::Created);
        // Only the letter case of the name changes, so the lookup has to ignore case to find it.
        QVERIFY(QFile::rename(dir.file("Quillery.Mdb"), dir.file("QUILLERY.MDB")));
        const DatabaseFileStatus status = prepareDatabaseFile(dir.path());
        QCOMPARE(status.kind, DatabaseFileStatus::Ready);
        // The status keeps the name found on disk, and no second file with the default name is
        // made.
        QCOMPARE(status.path, dir.file("QUILLERY.MDB"));
        QVERIFY(!QFile::exists(dir.file("Quillery.Mdb")));
    }

    // A file that is there but is not ours is named in the message and left
    // exactly as it was.
    void foreignFilesAreNeverTouched_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");
        // A text file and an empty file each get their own wording in the Unusable message.
        QTest::newRow("text file") << QByteArray("Dear diary,\nnot a database.\n") << "is not a database";
        QTest::newRow("empty file") << QByteArray() << "is empty: it is not a database";
        // An empty expected text marks the case that must come back as Protected.
        QTest::newRow("page-sized noise") << QByteArray(4096, 'x') << "";
    }

    void foreignFilesAreNeverTouched()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        TempDataDir dir;
        writeFile(dir.file("Quillery.Mdb"), content);
        const DatabaseFileStatus status = prepareDatabaseFile(dir.path());
        if (expected.isEmpty()) {
            // Whole pages of noise look like an encrypted file: the password
            // dialog decides, and the engine's error follows.
            QCOMPARE(status.kind, DatabaseFileStatus::Protected);
        } else {
            QCOMPARE(status.kind, DatabaseFileStatus::Unusable);
            QVERIFY2(status.message.contains(expected), qPrintable(status.message));
            // The message carries the full path of the file, so the user can see which file was
            // refused.
            QVERIFY(status.message.contains(dir.file("Quillery.Mdb")));
        }
        // The bytes must match exactly after the check, the empty file included.
        QCOMPARE(readAll(dir.file("Quillery.Mdb")), content);
    }

    void databaseLackingATableIsRefused()
    {
        TempDataDir dir;
        {
            // The inner block closes this connection before the file is read and checked.
            SqlConnection c(dir.file("Quillery.Mdb"), QString(), true);
            schema::createTables(c);
            // Dropping one table leaves a real database that the check must still refuse.
            c.exec("DROP TABLE NoteBook");
        }
        const QByteArray before = readAll(dir.file("Quillery.Mdb"));
        const DatabaseFileStatus status = prepareDatabaseFile(dir.path());
        QCOMPARE(status.kind, DatabaseFileStatus::Unusable);
        // The message names the missing table in double quotes.
        QVERIFY2(status.message.contains("has no table \"NoteBook\""), qPrintable(status.message));
        QCOMPARE(readAll(dir.file("Quillery.Mdb")), before);
    }

    void encryptedFileIsLeftToTheLogin()
    {
        TempDataDir dir;
        {
            // The file is created encrypted with the password "secret".
            SqlConnection c(dir.file("Quillery.Mdb"), "secret", true);
            schema::createTables(c);
        }
        // Without a password the tables cannot be read, so the file is left to the password prompt
        // as Protected.
        QCOMPARE(prepareDatabaseFile(dir.path()).kind, DatabaseFileStatus::Protected);
        // With the right password every table is present, so no message comes back.
        QCOMPARE(checkTables(dir.file("Quillery.Mdb"), "secret"), QString());
        // A wrong password gives the engine's own text for an unreadable file.
        QVERIFY(checkTables(dir.file("Quillery.Mdb"), "wrong").contains("file is encrypted or is not a database"));
    }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "test_schema.moc"
