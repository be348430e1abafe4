#include "data/DbError.h"
#include "data/SqlConnection.h"
#include "TempDir.h"

#include <QFile>
#include <QtTest>

// The connection layer on real files: plaintext and encrypted, the raw-key
// reuse for later connections, and the failure a missing key gives.
class TestSqlConnection : public QObject
{
    Q_OBJECT

private slots:
    void linksSqlCipher() { QVERIFY(sqlcipher::isCipherLibrary()); }

    void plaintextRoundTrip()
    {
        TempDataDir dir;
        const QString path = dir.file("plain.db");
        {
            SqlConnection c(path, QString(), true);
            c.exec("CREATE TABLE t (ID INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT(5))");
            c.query("INSERT INTO t (name) VALUES (?)", {QString("Ann")});
        }
        QVERIFY(sqlcipher::isPlaintextDatabase(path));
        SqlConnection c(path, QString());
        const auto rows = c.query("SELECT ID, name FROM t");
        QCOMPARE(rows.size(), std::size_t(1));
        QCOMPARE(rows[0][1].toString(), QString("Ann"));
    }

    void encryptedFileNeedsItsKey()
    {
        TempDataDir dir;
        const QString path = dir.file("secret.db");
        {
            SqlConnection c(path, "pa;ss\"word", true);
            c.exec("CREATE TABLE t (x INTEGER)");
            c.exec("INSERT INTO t VALUES (42)");
        }
        QVERIFY(!sqlcipher::isPlaintextDatabase(path));

        // Opening succeeds; the first read fails with the engine's message.
        SqlConnection noKey(path, QString());
        try {
            noKey.query("SELECT x FROM t");
            QFAIL("read without key succeeded");
        } catch (const DbError& e) {
            QCOMPARE(e.engineCode(), 26);
            QCOMPARE(e.message(), QString("file is encrypted or is not a database"));
        }
        SqlConnection wrong(path, "other");
        QVERIFY_THROWS_EXCEPTION(DbError, wrong.query("SELECT x FROM t"));

        // The first keyed open derives the key; later ones reuse the raw key.
        for (int i = 0; i < 3; ++i) {
            SqlConnection c(path, "pa;ss\"word");
            QCOMPARE(c.query("SELECT x FROM t")[0][0].toLongLong(), 42);
        }
    }

    void missingFileIsAnError()
    {
        TempDataDir dir;
        QVERIFY_THROWS_EXCEPTION(DbError, SqlConnection(dir.file("none.db"), QString()));
        QVERIFY(!QFile::exists(dir.file("none.db")));
    }
};

QTEST_GUILESS_MAIN(TestSqlConnection)
#include "test_sqlconnection.moc"
