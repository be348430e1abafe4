/*
 * Runs changeDatabasePassword against a small file from makeFile that holds the full schema and
 * one AddrBook row named Family. firstBook reads that row back to show the data survived, and a
 * DbError from it shows a password was refused. The tests take a file from plaintext to encrypted,
 * to a new password and back to plaintext, record the progress callback's step names, and check
 * that a wrong current password leaves the file unchanged byte for byte.
 */
#include "data/DatabasePassword.h"
#include "data/DbError.h"
#include "data/Schema.h"
#include "data/SqlConnection.h"
#include "TempDir.h"

#include <QFile>
#include <QtTest>

// Protecting the file with a password encrypts all of it; changing or
// removing the password keeps every row.
class TestDatabasePassword : public QObject
{
    Q_OBJECT

    QString makeFile(const TempDataDir& dir)
    {
        const QString path = dir.file("Quillery.Mdb");
        // The true argument lets the connection create the file, and the empty password keeps it
        // plaintext.
        SqlConnection c(path, QString(), true);
        schema::createTables(c);
        c.exec("INSERT INTO AddrBook (AddrBookName) VALUES ('Family')");
        return path;
    }

    static QString firstBook(const QString& path, const QString& password)
    {
        SqlConnection c(path, password);
        // Indexing [0][0] relies on the single Family row that makeFile inserted.
        return c.query("SELECT AddrBookName FROM AddrBook")[0][0].toString();
    }

private slots:
    void setChangeAndRemove()
    {
        TempDataDir dir;
        const QString path = makeFile(dir);
        QString error;

        // The semicolon and double quotes check that the password reaches the engine whole.
        QVERIFY2(changeDatabasePassword(path, "", "first; \"pw\"", &error), qPrintable(error));
        QVERIFY(!sqlcipher::isPlaintextDatabase(path));
        QCOMPARE(firstBook(path, "first; \"pw\""), QString("Family"));
        // Once the file is encrypted, reading with no password must throw.
        QVERIFY_THROWS_EXCEPTION(DbError, firstBook(path, ""));
        {
            SqlConnection c(path, "first; \"pw\"");
            // Rewriting the file must keep the schema version stamp and WAL journaling.
            QCOMPARE(c.query("PRAGMA user_version")[0][0].toInt(), schema::Version);
            QCOMPARE(c.query("PRAGMA journal_mode")[0][0].toString(), QString("wal"));
        }

        QVERIFY2(changeDatabasePassword(path, "first; \"pw\"", "second", &error), qPrintable(error));
        QCOMPARE(firstBook(path, "second"), QString("Family"));
        QVERIFY_THROWS_EXCEPTION(DbError, firstBook(path, "first; \"pw\""));

        QVERIFY2(changeDatabasePassword(path, "second", "", &error), qPrintable(error));
        // An empty new password turns the file back into plaintext.
        QVERIFY(sqlcipher::isPlaintextDatabase(path));
        QCOMPARE(firstBook(path, ""), QString("Family"));
        // A successful change leaves no ".rekey" file beside the database.
        QVERIFY(!QFile::exists(path + ".rekey"));
    }

    // Each step is told as it begins, for the progress line; a refused
    // password stops after the first.
    void stepsAreToldInOrder()
    {
        TempDataDir dir;
        const QString path = makeFile(dir);
        QString error;
        QStringList steps;
        const auto note = [&steps](const QString& step) { steps << step; };
        QVERIFY2(changeDatabasePassword(path, "", "right", &error, note), qPrintable(error));
        QCOMPARE(steps, QStringList({"checking the file", "keeping a copy of the file",
                                     "writing the file with the new password", "reading the new file back"}));
        QCOMPARE(firstBook(path, "right"), QString("Family"));

        steps.clear();
        // The second call starts from the "right" password, so "wrong" is refused at the check.
        QVERIFY(!changeDatabasePassword(path, "wrong", "other", &error, note));
        QCOMPARE(steps, QStringList{"checking the file"});
        QCOMPARE(firstBook(path, "right"), QString("Family"));
    }

    void wrongOldPasswordChangesNothing()
    {
        TempDataDir dir;
        const QString path = makeFile(dir);
        QString error;
        QVERIFY(changeDatabasePassword(path, "", "right", &error));
        // The encrypted bytes are saved so the refused change can be compared against them.
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();

        QVERIFY(!changeDatabasePassword(path, "wrong", "other", &error));
        // The refusal reports this exact message through the error argument.
        QCOMPARE(error, QString("The current password is not right."));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        QCOMPARE(firstBook(path, "right"), QString("Family"));
        QVERIFY(!QFile::exists(path + ".rekey"));
    }
};

QTEST_GUILESS_MAIN(TestDatabasePassword)
#include "test_database_password.moc"
