/*
 * Checks the exact text of the plain and login connection strings. It also checks that
 * parseConnectionString reads the database path and password back out of both, even when these
 * contain the strings' own separators, equals signs or quotes. Text that is empty or lacks the
 * full form parses as invalid.
 */
#include "data/ConnectionStrings.h"

#include <QtTest>

class TestConnectionStrings : public QObject
{
    Q_OBJECT

private slots:
    void plainStringExact()
    {
        QCOMPARE(PlainConnectionString("/home/ann/My Organiser"),
                 QString("Provider=MSDASQL.1;Persist Security Info=False;Extended Properties=\""
                         "DBQ=/home/ann/My Organiser/Quillery.Mdb;DefaultDir=/home/ann/My Organiser"
                         ";Driver={Microsoft Access Driver (*.mdb)};DriverId=51;FIL=MS Access"
                         ";FILEDSN=C:\\Program Files\\Common Files\\ODBC\\Data Sources\\Microsoft Access "
                         "Files.dsn;MaxBufferSize=2048;MaxScanRows=8;PageTimeout=5;SafeTransactions=0;"
                         "Threads=3;UID=admin;UserCommitSync=Yes;\""));
    }

    void loginStringExact()
    {
        // The password appears unescaped twice: as Password, and as PWD inside the quoted part.
        QCOMPARE(LoginConnectionString("se;cr\"et", "Admin", "/d/Quillery.Mdb", "/d"),
                 QString("Provider=MSDASQL.1;Password=se;cr\"et;Persist Security Info=True;"
                         "User ID=Admin;Extended Properties=\"DSN=MS Access 97 Database;"
                         "DBQ=/d/Quillery.Mdb;DefaultDir=/d;DriverId=281;FIL=MS Access;"
                         "FILEDSN=C:\\Program Files\\Common Files\\ODBC\\Data Sources\\MS Access 97 "
                         "Database (not sharable).dsn;MaxBufferSize=2048;PageTimeout=5;"
                         "PWD=se;cr\"et;UID=admin;\""));
    }

    void parseRoundTrip_data()
    {
        QTest::addColumn<QString>("appDir");
        QTest::addColumn<QString>("password");
        QTest::newRow("plain words") << "/opt/quillery" << "secret";
        QTest::newRow("blanks and letters") << "/home/zoë/Mes Données" << "pässwörd";
        // These rows put the string's own separators into the password or the path; the round trip
        // must still recover them exactly.
        QTest::newRow("separators in password")
            << "/tmp/a" << ";Persist Security Info=True;User ID=x;PWD=y;UID=admin;\"";
        QTest::newRow("separators in path") << "/tmp/a;DefaultDir=b;c" << "p=q;r";
        QTest::newRow("empty password") << "/tmp/x" << "";
    }

    void parseRoundTrip()
    {
        QFETCH(QString, appDir);
        QFETCH(QString, password);
        const QString db = appDir + "/Quillery.Mdb";

        const ConnectionTarget plain = parseConnectionString(PlainConnectionString(appDir));
        QVERIFY(plain.valid);
        QCOMPARE(plain.databasePath, db);
        // The plain string carries no password, so the parsed one is empty.
        QCOMPARE(plain.password, QString());

        const ConnectionTarget login = parseConnectionString(LoginConnectionString(password, "Admin", db, appDir));
        QVERIFY(login.valid);
        QCOMPARE(login.databasePath, db);
        QCOMPARE(login.password, password);
    }

    void rejectsForeignText()
    {
        QVERIFY(!parseConnectionString("").valid);
        // A lone DBQ key without the rest of the string is not accepted.
        QVERIFY(!parseConnectionString("DBQ=/x/y.mdb").valid);
    }
};

// Only strings are compared, so no GUI application object is needed.
QTEST_GUILESS_MAIN(TestConnectionStrings)
#include "test_connection_strings.moc"
