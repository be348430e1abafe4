/*
 * Drives start-up end to end on a temporary data folder. createWindows builds the main window,
 * optionally taking a loading window to destroy later, and each test then checks the database
 * file, the global settings and the files left behind. Globals() is shared across the process, so
 * init resets it before each test, and a test that starts twice resets it between starts. Answers
 * to modal dialogs are registered before show(), because start-up raises its dialogs from inside
 * it. ConnectionWatch hooks every SQLite connection opened meanwhile to record the file and the
 * override cursor.
 */
#include "app/Startup.h"
#include "app/TGlobals.h"
#include "data/DatabaseBackup.h"
#include "data/Schema.h"
#include "data/SqlConnection.h"
#include "mainwin/TAddrBook1.h"
#include "mainwin/TLoadForm1.h"
#include "ModalAnswer.h"
#include "TempDir.h"

#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <sqlite3.h>

namespace {

// Returns an empty array when the file cannot be opened.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opens its own connection with the given password and turns the first column of each row into
// text, so a count comes back as a string such as "1".
QStringList names(const QString& path, const QString& password, const QString& sql)
{
    SqlConnection c(path, password);
    QStringList result;
    for (const auto& row : c.query(sql))
        result << row[0].toString();
    return result;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // QVERIFY returns only from this helper, so a failed open leaves the calling test running; the
    // failure is still recorded.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Every connection the engine opens while it watches, with the file it names
// and the shape of the override cursor at that moment (-1 for none): the
// engine runs its automatic extensions on each connection it opens.
class ConnectionWatch
{
public:
    struct Opened
    {
        QString file;
        int cursor;
    };

    // Clears the shared list so this watch sees only connections opened during its lifetime, then
    // registers note with SQLite to run on every later open in the process.
    ConnectionWatch()
    {
        opened().clear();
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&note));
    }
    ~ConnectionWatch() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&note)); }
    // Copying is disabled: each copy's destructor would cancel the single registration they share.
    ConnectionWatch(const ConnectionWatch&) = delete;
    ConnectionWatch& operator=(const ConnectionWatch&) = delete;

    // The cursors of the connections opened on `file`, in order.
    QList<int> cursorsOn(const QString& file) const
    {
        QList<int> cursors;
        for (const Opened& o : opened()) {
            if (o.file == file)
                cursors << o.cursor;
        }
        return cursors;
    }

private:
    // A function-local static, because note is a plain callback with no object to write into.
    static QList<Opened>& opened()
    {
        static QList<Opened> all;
        return all;
    }

    // Records the main database file's name and the current override cursor shape, then returns
    // SQLITE_OK so the open goes on.
    static int note(sqlite3* db, const char**, const sqlite3_api_routines*)
    {
        const QCursor* cursor = QApplication::overrideCursor();
        opened() << Opened{QString::fromUtf8(sqlite3_db_filename(db, "main")), cursor ? int(cursor->shape()) : -1};
        return SQLITE_OK;
    }
};

} // namespace

// The program coming up and going down on a real data folder, as a user
// meets it.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    // A fresh TGlobals per test keeps one test's settings from reaching the next.
    void init() { Globals() = TGlobals{}; }

    void firstStartOnAnEmptyFolder()
    {
        TempDataDir dir;
        // QPointer turns null once the loading window is deleted, which the check below waits for.
        QPointer<TLoadForm1> splash = new TLoadForm1;
        splash->show();
        auto main = createWindows(dir.path(), splash);
        main->show();
        QVERIFY(main->startedUp());
        QCOMPARE(main->windowTitle(), QString("Quillery"));
        QTRY_VERIFY(splash.isNull()); // destroyed at the end of the first showing

        const QString db = dir.file("Quillery.Mdb");
        QVERIFY(QFile::exists(db));
        // On an empty folder the database is created and given one starting row in each of these
        // three tables.
        QCOMPARE(names(db, "", "SELECT AddrBookName FROM AddrBook"), QStringList{"*Default"});
        QCOMPARE(names(db, "", "SELECT ScheduleDesc FROM Schedule"), QStringList{"Schedule 1 Description"});
        QCOMPARE(names(db, "", "SELECT NoteBookName FROM NoteBook"), QStringList{"Note 1"});
        // The starting row's creation stamp must be above 40000, and its update stamp must equal
        // it.
        QCOMPARE(names(db, "", "SELECT count(*) FROM AddrBook WHERE DateCreated > 40000 AND DateUpdated = DateCreated"),
                 QStringList{"1"});

        const TGlobals& g = Globals();
        QCOMPARE(g.CurrentAddressBook, QString("*Default"));
        QCOMPARE(g.CurrentSchedule, QString("Schedule 1"));
        QCOMPARE(g.CurrentNote, QString("Note 1"));
        QCOMPARE(g.AppDir, dir.path());
        QCOMPARE(g.DatabasePath, dir.file("Quillery.Mdb"));
        QCOMPARE(g.DbUserId, QString("Administrator"));
        QCOMPARE(g.SearchMode, QString("S"));
        QCOMPARE(g.AddressReportMode, QString("A"));
        QVERIFY(g.ShowWindowsMaximized);
        QCOMPARE(g.HelpLeft, 1500);
        QCOMPARE(g.MainStartColor, TColor(0xFF000003));

        // The options file is read only after close, once it is expected to be written.
        main->close();
        QFile options(dir.file("Options.INI"));
        QVERIFY(options.open(QIODevice::ReadOnly));
        // Splitting on LF alone leaves the CR on each line, and the final terminator yields an
        // empty last element.
        const QList<QByteArray> lines = options.readAll().split('\n');
        QCOMPARE(lines.size(), 28); // 27 lines, each ended by CR LF
        QCOMPARE(lines[0], QByteArray("*Default\r"));
        QCOMPARE(lines[2], QByteArray("Note 1\r"));
        QCOMPARE(lines[8], QByteArray("1500\r"));
        QCOMPARE(lines[25], QByteArray("TRUE\r"));
        QVERIFY(!QFile::exists(dir.file("Colors.Ini"))); // colours are written only by the settings dialog
    }

    // The first start moves and resizes the window before closing. The second must restore the
    // size and must not add a second default address book.
    void secondStartKeepsRowsAndGeometry()
    {
        TempDataDir dir;
        {
            // A null loading window: none is shown on this start.
            auto main = createWindows(dir.path(), nullptr);
            main->show();
            main->move(40, 30);
            main->resize(700, 500);
            main->close();
        }
        // Without this reset, the second start could take its values from the first start's
        // globals instead of from disk.
        Globals() = TGlobals{};
        auto main = createWindows(dir.path(), nullptr);
        main->show();
        QVERIFY(main->startedUp());
        QCOMPARE(main->size(), QSize(700, 500));
        QCOMPARE(names(dir.file("Quillery.Mdb"), "", "SELECT count(*) FROM AddrBook"), QStringList{"1"});
        main->close();
    }

    void protectedFileAsksOnceAndForgetsThePassword()
    {
        TempDataDir dir;
        {
            // Builds a password-protected database before start-up, so opening it needs the login
            // dialog.
            SqlConnection c(dir.file("Quillery.Mdb"), "secret", true);
            schema::createTables(c);
        }
        int asked = 0;
        // Checks the dialog is the login form, types the password and confirms; asked counts the
        // calls.
        answerNextModal([](QWidget* modal) {
            QCOMPARE(modal->objectName(), QString("TDBLogin1"));
            modal->findChild<QLineEdit*>("Edit2")->setText("secret");
            modal->findChild<QPushButton*>("OKBtn")->click();
        }, &asked);
        auto main = createWindows(dir.path(), nullptr);
        main->show();
        QVERIFY(main->startedUp());
        QCOMPARE(asked, 1);
        QCOMPARE(names(dir.file("Quillery.Mdb"), "secret", "SELECT AddrBookName FROM AddrBook"),
                 QStringList{"*Default"});
        // Held only during start-up: the next plain failure asks again.
        QCOMPARE(Globals().DbPassword, QString());
        // The user id stays set even though the password has been cleared.
        QCOMPARE(Globals().DbUserId, QString("Administrator"));

        // The first window opened afterwards asks once more; from then on the
        // typed password is held and no window asks again.
        ModalAnswerer answerer([](QWidget* modal) {
            // Other modal dialogs are left alone, so only logins are counted.
            if (modal->objectName() != "TDBLogin1")
                return;
            modal->findChild<QLineEdit*>("Edit2")->setText("secret");
            modal->findChild<QPushButton*>("OKBtn")->click();
        });
        main->showWindow("TBookMain1");
        // QTRY waits, since the login may come up through the event loop after showWindow returns.
        QTRY_COMPARE(answerer.count(), 1);
        QWidget* books = main->window("TBookMain1");
        QVERIFY(books && books->isVisible());
        QCOMPARE(books->findChild<QLineEdit*>("DBEdit1")->text(), QString("*Default"));
        main->showWindow("TAddrType1");
        QVERIFY(main->window("TAddrType1")->isVisible());
        // The count is still 1: the second window opened with the password held from the first.
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(Globals().DbPassword, QString("secret"));
        main->close();
    }

    // The first start of a day reads every page of the file and copies it
    // into Backups, which on a large file takes a moment: the busy cursor
    // shows meanwhile, and not over the password dialog before it.
    void dailyCopyIsMadeUnderTheBusyCursor_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("plain") << QString();
        QTest::newRow("protected") << QString("secret");
    }

    void dailyCopyIsMadeUnderTheBusyCursor()
    {
        QFETCH(QString, password);
        TempDataDir dir;
        const QString db = dir.file("Quillery.Mdb");
        {
            SqlConnection c(db, password, true);
            schema::createTables(c);
            c.exec("INSERT INTO AddrBook (AddrBookName) VALUES ('Family')");
        }
        QList<int> dialogCursors;
        // Only a protected file raises the login dialog. While it is up, the callback records the
        // override cursor, which must be none.
        if (!password.isEmpty()) {
            answerNextModal([&](QWidget* modal) {
                const QCursor* cursor = QApplication::overrideCursor();
                dialogCursors << (cursor ? int(cursor->shape()) : -1);
                modal->findChild<QLineEdit*>("Edit2")->setText(password);
                modal->findChild<QPushButton*>("OKBtn")->click();
            });
        }
        // Installed just before start-up, so only the connections opened by start-up are recorded.
        ConnectionWatch watch;
        auto main = createWindows(dir.path(), nullptr);
        main->show();
        QVERIFY(main->startedUp());

        // dailyBackupFile gives the copy's name for today's date.
        const QString copy = backup::dailyBackupFile(db, QDate::currentDate());
        QVERIFY(QFile::exists(copy));
        // The copy is written under a name of its own and then renamed.
        QCOMPARE(watch.cursorsOn(copy + ".part"), QList<int>{int(Qt::WaitCursor)});
        // -1 means no override cursor was set while the login dialog showed.
        QCOMPARE(dialogCursors, password.isEmpty() ? QList<int>{} : QList<int>{-1});
        // The busy cursor is gone once start-up has finished.
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(names(copy, password, "SELECT AddrBookName FROM AddrBook"), QStringList{"Family"});
        main->close();
    }

    // Start-up that cannot open the file says why and ends, leaving every
    // file as it was.
    void unusableFilesEndStartUpUntouched_data()
    {
        // An empty content means building a protected database instead of writing raw bytes. The
        // password column holds what the login callback types, and "cancel" means pressing Cancel.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("expected");
        QTest::newRow("not a database") << QByteArray("hello\n") << "" << "is not a database";
        QTest::newRow("cancelled login") << QByteArray() << "cancel" << "is protected by a password";
        QTest::newRow("wrong password, then cancelled") << QByteArray() << "wrong"
                                                        << "is protected by a password, and none was given";
        // Starts with the SQLite header text and its zero byte, followed by filler.
        QTest::newRow("damaged") << QByteArray("SQLite format 3").append('\0').append(QByteArray(4080, 'x'))
                                 << "" << "is damaged";
    }

    void unusableFilesEndStartUpUntouched()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, password);
        QFETCH(QString, expected);
        TempDataDir dir;
        const QString db = dir.file("Quillery.Mdb");
        if (content.isEmpty()) {
            SqlConnection c(db, "secret", true);
            schema::createTables(c);
        } else {
            writeFile(db, content);
        }
        // Snapshot for a byte-for-byte comparison at the end.
        const QByteArray before = fileBytes(db);

        QString shown;
        int logins = 0;
        ModalAnswerer answerer([&](QWidget* modal) {
            if (modal->objectName() == "TDBLogin1") {
                // A wrong password is said to be wrong and asked again; the
                // second time the user gives up.
                modal->findChild<QLineEdit*>("Edit2")->setText(password);
                // "cancel" cancels at once. Otherwise the first call confirms and later ones
                // cancel, since logins++ > 0 is false only the first time. For "wrong": OK, then
                // Cancel.
                const bool cancel = password == "cancel" || logins++ > 0;
                modal->findChild<QPushButton*>(cancel ? "CancelBtn" : "OKBtn")->click();
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                shown += box->text();
                box->accept();
            }
        });
        auto main = createWindows(dir.path(), nullptr);
        main->show();
        // Waits for the failed start-up to close the window through the event loop.
        QTRY_VERIFY(!main->isVisible());
        QVERIFY(!main->startedUp());
        QVERIFY2(shown.contains(expected), qPrintable(shown));
        if (password == "wrong")
            QVERIFY2(shown.contains("The password is not right."), qPrintable(shown));
        // The file must be unchanged and no options file may be written.
        QCOMPARE(fileBytes(db), before);
        QVERIFY(!QFile::exists(dir.file("Options.INI")));
    }

    void dataDirArgument_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("none") << QStringList{"quillery"} << true;
        QTest::newRow("separate") << QStringList{"quillery", "--data-dir", "DIR"} << true;
        QTest::newRow("joined") << QStringList{"quillery", "--data-dir=DIR"} << true;
        QTest::newRow("missing value") << QStringList{"quillery", "--data-dir"} << false;
        QTest::newRow("unknown") << QStringList{"quillery", "--colour"} << false;
    }

    void dataDirArgument()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, accepted);
        TempDataDir exe, data;
        // Each "DIR" in the arguments becomes the second temporary folder's path.
        arguments.replaceInStrings("DIR", data.path());
        QString error;
        // The executable's folder is passed as the default. Exactly one of the result and the
        // error is empty.
        const QString dir = appDirFromArguments(arguments, exe.path(), &error);
        QCOMPARE(dir.isEmpty(), !accepted);
        QCOMPARE(error.isEmpty(), accepted);
        // With no option the folder is the executable's; with --data-dir it is the given one.
        if (accepted)
            QCOMPARE(dir, arguments.size() > 1 ? data.path() : exe.path());
    }
};

// QTEST_MAIN builds a full application object, which the widget tests here need.
QTEST_MAIN(TestStartup)
#include "test_startup.moc"
