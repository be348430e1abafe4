/*
 * Exercises the Utilities menu commands that act on the whole database file: setting, changing and
 * removing the password, backing up and restoring. It also covers start-up's daily backup and its
 * damage check. Each test triggers the real action, and a ModalScript answers each modal window in
 * turn with the next step; message steps record the text they saw for later comparison. Results
 * are read from outside the program through SqlConnection, the sqlcipher tool or the raw file
 * bytes. init and cleanup give each test fresh globals, a new temporary folder and no leftover
 * window.
 */
#include "app/Startup.h"
#include "app/TGlobals.h"
#include "data/DatabaseBackup.h"
#include "data/Schema.h"
#include "data/SqlConnection.h"
#include "mainwin/TAddrBook1.h"
#include "mainwin/TreeItemKeys.h"
#include "ModalAnswer.h"
#include "TempDir.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QtTest>
#include <cstring>
#include <deque>

namespace {

// The order matters: both readers sort by ID, and startOn inserts the books in this order.
const QStringList bookNames = {"Zanzibar Family", "Quetzal Friends"};

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file reads as an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads through the program's own connection type, leaving out the '*Default' book.
QStringList books(const QString& path, const QString& password)
{
    SqlConnection c(path, password);
    QStringList names;
    for (const auto& row : c.query("SELECT AddrBookName FROM AddrBook WHERE AddrBookName <> '*Default' ORDER BY ID"))
        names << row[0].toString();
    return names;
}

// The books as the sqlcipher tool reads them with `password`.
QStringList booksByTool(const QString& path, const QString& password)
{
    // Pipes a script to the tool's standard input. Without a password, the file is read as plain
    // SQLite. If the tool cannot start, the result is a single line with the reason, so any
    // comparison with book names fails and shows why.
    QProcess tool;
    tool.start(QStandardPaths::findExecutable("sqlcipher"), {path});
    if (!tool.waitForStarted())
        return {"the sqlcipher tool (scripts/packages.txt) did not start"};
    QByteArray script;
    if (!password.isEmpty())
        script += "PRAGMA key = '" + password.toUtf8() + "';\nPRAGMA cipher_page_size = 4096;\n";
    script += "SELECT AddrBookName FROM AddrBook WHERE AddrBookName <> '*Default' ORDER BY ID;\n";
    tool.write(script);
    tool.closeWriteChannel();
    // Waits up to Qt's default of 30 seconds. Empty lines are dropped, so a key that reads no rows
    // gives an empty list.
    tool.waitForFinished();
    return QString::fromUtf8(tool.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// Answers the modal windows in order, each with the next step; a step
// records what it saw.
class ModalScript
{
public:
    using Step = std::function<void(QWidget*)>;
    // answerer_ is declared after steps_, so the queue already exists when the answering lambda is
    // first called.
    explicit ModalScript(std::deque<Step> steps)
        : steps_(std::move(steps)), answerer_([this](QWidget* modal) {
              // A modal window with no step left is recorded in unexpected and closed, so the test
              // does not hang. Tests then check that list is empty.
              if (steps_.empty()) {
                  unexpected << modal->objectName();
                  modal->close();
                  return;
              }
              // Answered from a fresh event: a step that opens a nested modal
              // window must not run inside the answerer's own timer, which
              // does not fire again until it returns.
              QTimer::singleShot(0, modal, [step = std::move(steps_.front()), modal] { step(modal); });
              // The step was moved into the timer's lambda, so popping it now is fine, and a
              // nested modal window opened by that step gets the following step.
              steps_.pop_front();
          })
    {
    }
    // True once every step has been handed to a window, even if its queued call has not run yet.
    bool done() const { return steps_.empty(); }
    QStringList unexpected;

private:
    std::deque<Step> steps_;
    ModalAnswerer answerer_;
};

// Fills the dialog and clicks OK. The current password is typed only while its field is visible:
// on an unprotected file it is hidden.
ModalScript::Step passwordDialog(const QString& current, const QString& wanted, const QString& again)
{
    return [=](QWidget* modal) {
        // On a mismatch QCOMPARE records the failure and returns from the lambda, so nothing is
        // typed or clicked.
        QCOMPARE(modal->objectName(), QString("TSetPassword1"));
        if (auto* entry = modal->findChild<QLineEdit*>("CurrentEdit"); entry && entry->isVisible())
            entry->setText(current);
        modal->findChild<QLineEdit*>("NewEdit")->setText(wanted);
        modal->findChild<QLineEdit*>("ConfirmEdit")->setText(again);
        modal->findChild<QPushButton*>("OKBtn")->click();
    };
}

ModalScript::Step cancelDialog()
{
    return [](QWidget* modal) { modal->findChild<QPushButton*>("CancelBtn")->click(); };
}

// Records the box's text, then clicks the given button, which defaults to Ok.
ModalScript::Step message(QStringList* seen, QMessageBox::StandardButton button = QMessageBox::Ok)
{
    return [=](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY2(box, qPrintable(modal->objectName()));
        *seen << box->text();
        box->button(button)->click();
    };
}

ModalScript::Step loginWith(const QString& password)
{
    return [=](QWidget* modal) {
        QCOMPARE(modal->objectName(), QString("TDBLogin1"));
        modal->findChild<QLineEdit*>("Edit2")->setText(password);
        modal->findChild<QPushButton*>("OKBtn")->click();
    };
}

ModalScript::Step chooseFile(const QString& path)
{
    return [=](QWidget* modal) {
        // The dialog must be Qt's own widget dialog, so its name entry can be found by the object
        // name Qt gives it.
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY2(dialog, qPrintable(modal->objectName()));
        // Typed into the name entry, as a person would: selectFile() in an
        // Open dialog waits for the folder to be listed.
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(name);
        name->setText(path);
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog::accept, as its Save or Open button
    };
}

} // namespace

// The commands of the Utilities menu that act on the whole database file,
// through their real dialogs, with the file read back by the sqlcipher tool.
class TestDatabaseCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDataDir> dir;
    std::unique_ptr<TAddrBook1> main;

    QString db() const { return dir->file("Quillery.Mdb"); }

    // The inner block closes the setup connection before the program starts. With a password, the
    // login dialog is the one expected modal window.
    void startOn(const QString& password)
    {
        {
            SqlConnection c(db(), password, true);
            schema::createTables(c);
            for (const QString& name : bookNames)
                c.query("INSERT INTO AddrBook (AddrBookName) VALUES (?)", {name});
        }
        std::deque<ModalScript::Step> steps;
        if (!password.isEmpty())
            steps.push_back(loginWith(password));
        ModalScript script(std::move(steps));
        main = createWindows(dir->path(), nullptr);
        main->show();
        QVERIFY(main->startedUp());
        QVERIFY(script.done());
    }

    // Starts the program again on the damaged file and takes the one offer
    // to restore the newest backup, whether it comes before the window
    // appears or just after.
    void restartAcceptingTheRestoreOffer()
    {
        QStringList seen;
        ModalScript script({message(&seen, QMessageBox::Yes)});
        // Globals go back to their defaults so the previous run's password and settings do not
        // carry over into this start.
        Globals() = TGlobals{};
        main = createWindows(dir->path(), nullptr);
        main->show();
        QVERIFY(main->startedUp());
        QTRY_COMPARE(seen.size(), 1);
        QVERIFY2(seen[0].contains("is damaged") && seen[0].contains("restore the newest backup"),
                 qPrintable(seen[0]));
        QTRY_VERIFY(script.done());
        QVERIFY(script.unexpected.isEmpty());
    }

    // Finds the action by object name among the main window's children. If it is missing, QVERIFY
    // records a failure and returns before triggering anything.
    void run(const char* action)
    {
        auto* command = main->findChild<QAction*>(action);
        QVERIFY(command);
        command->trigger();
    }

private slots:
    void init()
    {
        Globals() = TGlobals{};
        dir = std::make_unique<TempDataDir>();
    }

    void cleanup()
    {
        if (main)
            main->close();
        // The window and its connections go before the temporary folder is deleted.
        main.reset();
        dir.reset();
    }

    void setChangeAndRemoveThePassword()
    {
        startOn("");
        // A window holding the file open is closed first, so no connection
        // is left on the file that is replaced.
        main->showWindow("TBookMain1");
        QVERIFY(main->window("TBookMain1")->isVisible());
        // With the address books window shown, one connection to the file is open; the command
        // must close that window before replacing the file.
        QCOMPARE(SqlConnection::openCount(db()), 1);

        QStringList seen;
        {
            // The first try mistypes the confirmation, so the differ message comes and the dialog
            // opens again. The second try matches.
            ModalScript script({passwordDialog("", "first pw", "frist pw"), message(&seen),
                                passwordDialog("", "first pw", "first pw"), message(&seen)});
            run("SetDatabasePassword1");
            QVERIFY(script.done());
            QCOMPARE(script.unexpected.join(","), QString());
        }
        QCOMPARE(seen, (QStringList{"The two new passwords differ. Type the new password twice.",
                                    "The database file is now protected by a password."}));
        // The command hid the window, and the tree was filled again afterwards.
        QVERIFY(!main->window("TBookMain1")->isVisible());
        QVERIFY(!sqlcipher::isPlaintextDatabase(db()));
        QCOMPARE(booksByTool(db(), "first pw"), bookNames);
        QVERIFY(main->addressTree()->topLevelItemCount() > 0);

        // Rows written under the new password, held in the log, stay secret too.
        main->showWindow("TBookMain1");
        {
            // A connection held open under the new key writes a row. None of the book names
            // appears as plain bytes in the file, its -wal log or its -shm file.
            SqlConnection held(db(), "first pw");
            held.query("INSERT INTO AddrBook (AddrBookName) VALUES ('Xylophone Society')");
            for (const QString& file : {db(), db() + "-wal", db() + "-shm"})
                for (const QString& name : bookNames + QStringList{"Xylophone Society"})
                    QVERIFY2(!fileBytes(file).contains(name.toUtf8()), qPrintable(file + ": " + name));
        }

        seen.clear();
        {
            // A wrong current password is refused first; the right one then changes the key.
            ModalScript script({passwordDialog("wrong", "second", "second"), message(&seen),
                                passwordDialog("first pw", "second", "second"), message(&seen)});
            run("SetDatabasePassword1");
            QVERIFY(script.done());
        }
        QCOMPARE(seen, (QStringList{"The current password is not right.", "The password was changed."}));
        QCOMPARE(booksByTool(db(), "second"), bookNames + QStringList{"Xylophone Society"});
        // The old key now reads no rows at all.
        QCOMPARE(booksByTool(db(), "first pw"), QStringList());
        QCOMPARE(Globals().DbPassword, QString("second"));

        seen.clear();
        {
            // Empty new passwords remove the encryption.
            ModalScript script({passwordDialog("second", "", ""), message(&seen)});
            run("SetDatabasePassword1");
            QVERIFY(script.done());
        }
        QCOMPARE(seen, QStringList{"The password was removed: the database file is no longer encrypted."});
        QVERIFY(sqlcipher::isPlaintextDatabase(db()));
        QCOMPARE(booksByTool(db(), ""), bookNames + QStringList{"Xylophone Society"});
        // No side file whose name starts with the database file's name and a dot is left in the
        // folder.
        QCOMPARE(QDir(dir->path()).entryList({"Quillery.Mdb.*"}), QStringList());

        // Cancel changes nothing.
        const QByteArray before = fileBytes(db());
        {
            ModalScript script({cancelDialog()});
            run("SetDatabasePassword1");
            QVERIFY(script.done());
        }
        // Cancel leaves the file byte for byte as it was.
        QCOMPARE(fileBytes(db()), before);
    }

    // The form letter window keeps its table open while hidden, where the
    // user cannot close it: the commands that replace the file let the table
    // go, and the window opens it again when shown.
    void hiddenFormLetterWindowDoesNotHoldTheFile()
    {
        startOn("");
        main->showWindow("TFrmLetr1");
        QWidget* letters = main->window("TFrmLetr1");
        QVERIFY(letters && letters->isVisible());
        letters->close();
        QVERIFY(!letters->isVisible());
        // The window is closed but still holds its table, so the count stays at 1.
        QCOMPARE(SqlConnection::openCount(db()), 1);

        QStringList seen;
        {
            ModalScript script({passwordDialog("", "letters pw", "letters pw"), message(&seen)});
            run("SetDatabasePassword1");
            QVERIFY(script.done());
            QCOMPARE(script.unexpected.join(","), QString());
        }
        QCOMPARE(seen, QStringList{"The database file is now protected by a password."});
        QCOMPARE(booksByTool(db(), "letters pw"), bookNames);

        main->showWindow("TFrmLetr1");
        QVERIFY(letters->isVisible());
        // The reopened table still reads its first row after the key change.
        QCOMPARE(letters->findChild<QLineEdit*>("DBEdit1")->text(), QString("First Form Letter"));
        letters->close();

        // The plain copy taken at start-up comes back over the protected file.
        const QStringList kept = backup::automaticBackups(db());
        QCOMPARE(kept.size(), 1);
        seen.clear();
        {
            // Choose the backup, answer Yes to replacing the file, then take the result message.
            ModalScript script({chooseFile(kept.first()), message(&seen, QMessageBox::Yes), message(&seen)});
            run("RestoreDatabase1");
            QVERIFY(script.done());
            QCOMPARE(script.unexpected.join(","), QString());
        }
        QCOMPARE(seen.size(), 2);
        QVERIFY2(seen[1].startsWith("The backup was restored."), qPrintable(seen[1]));
        QVERIFY(sqlcipher::isPlaintextDatabase(db()));
        main->showWindow("TFrmLetr1");
        QCOMPARE(letters->findChild<QLineEdit*>("DBEdit1")->text(), QString("First Form Letter"));
    }

    void backUpAndRestoreGiveBackEveryRow_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("plain") << "";
        QTest::newRow("encrypted") << "secret";
    }

    void backUpAndRestoreGiveBackEveryRow()
    {
        QFETCH(QString, password);
        startOn(password);
        Globals().DbPassword = password; // as after the first window asked for it
        const QString copy = dir->file("saved/copy.Mdb");
        QVERIFY(QDir().mkpath(dir->file("saved")));
        QStringList seen;
        {
            // Choose the copy's path, then take the message that names it.
            ModalScript script({chooseFile(copy), message(&seen)});
            run("BackUpDatabase1");
            QVERIFY(script.done());
        }
        QCOMPARE(seen, QStringList{QString("The database was copied to \"%1\".").arg(copy)});
        QCOMPARE(books(copy, password), bookNames);

        {
            SqlConnection c(db(), password);
            // One book is deleted after the copy, so the restore has something to give back.
            c.exec("DELETE FROM AddrBook WHERE AddrBookName = 'Quetzal Friends'");
        }
        main->showWindow("TBookMain1");
        seen.clear();
        {
            ModalScript script({chooseFile(copy), message(&seen, QMessageBox::Yes), message(&seen)});
            run("RestoreDatabase1");
            QVERIFY(script.done());
            QCOMPARE(script.unexpected.join(","), QString());
        }
        QCOMPARE(seen.size(), 2);
        QVERIFY2(seen[0].startsWith("Do You want to replace the database file"), qPrintable(seen[0]));
        QVERIFY2(seen[1].startsWith("The backup was restored. The file it replaced is kept as"), qPrintable(seen[1]));
        QVERIFY(!main->window("TBookMain1")->isVisible());
        QCOMPARE(books(db(), password), bookNames);
        // The file the restore replaced is kept in the backup folder and holds the state before
        // the restore: only the book that was left.
        const QStringList replaced =
            QDir(backup::backupFolder(db())).entryList({"Quillery-replaced-*.Mdb"}, QDir::Files);
        QCOMPARE(replaced.size(), 1);
        QCOMPARE(books(backup::backupFolder(db()) + "/" + replaced.first(), password), QStringList{"Zanzibar Family"});
    }

    void firstStartOfTheDayKeepsABackup()
    {
        startOn("");
        const QStringList kept = backup::automaticBackups(db());
        QCOMPARE(kept.size(), 1);
        // The backup's name ends with today's date in ISO form and the extension.
        QVERIFY(kept.first().endsWith(QDate::currentDate().toString(Qt::ISODate) + ".Mdb"));
        QCOMPARE(books(kept.first(), ""), bookNames);
    }

    void damagedFileOffersTheNewestBackup()
    {
        startOn("");
        main->close();
        // The window and its connections are gone before the file is overwritten.
        main.reset();
        QFile file(db());
        QVERIFY(file.open(QIODevice::ReadWrite));
        file.seek(16);
        file.write("\x7f\x7f garbage over the header");
        file.close();
        const QByteArray damaged = fileBytes(db());

        restartAcceptingTheRestoreOffer();
        // A failed check inside the helper returns only from the helper, so the test stops here on
        // its own.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(books(db(), ""), bookNames);
        const QStringList replaced =
            QDir(backup::backupFolder(db())).entryList({"Quillery-replaced-*.Mdb"}, QDir::Files);
        QCOMPARE(replaced.size(), 1);
        // The replaced copy is byte for byte the damaged file.
        QCOMPARE(fileBytes(backup::backupFolder(db()) + "/" + replaced.first()), damaged);
    }

    // When today's backup was taken already, start-up reads only what it
    // needs, and the rest of the pages just after the window is up: damage
    // there gets the same offer, and the trees then show the backup.
    void pageDamageFoundOnceTheWindowIsUp()
    {
        startOn("");
        // Today's backup exists already, so the next start takes no new copy.
        QVERIFY(!backup::dailyBackupDue(db(), QDate::currentDate()));
        main->close();
        main.reset();
        {
            // Addresses fill the file's last pages; start-up never reads them.
            SqlConnection c(db(), "");
            // 300 rows of 200 characters, about 60 KB, spread over many 4096-byte pages at the end
            // of the file.
            for (int i = 0; i < 300; ++i)
                c.query("INSERT INTO Addresses (ADBOOKID, LASTNAME) VALUES ('Zanzibar Family', ?)",
                        {QString(200, QChar('a' + i % 26))});
        }
        QByteArray bytes = fileBytes(db());
        QVERIFY(bytes.size() > 20 * 4096);
        // Overwrites the first 64 bytes of the last 4096-byte page, which start-up does not read.
        std::memset(bytes.data() + bytes.size() - 4096, 0x5a, 64);
        {
            QFile file(db());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }

        restartAcceptingTheRestoreOffer();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(books(db(), ""), bookNames);
        QVERIFY(main->startedUp());
        QStringList shown;
        // Both books appear in the tree, read from the restored backup.
        for (int i = 0; i < main->addressTree()->topLevelItemCount(); ++i)
            shown << main->addressTree()->topLevelItem(i)->data(0, TreeItemKeys::BookName).toString();
        QVERIFY2(shown.contains("Zanzibar Family") && shown.contains("Quetzal Friends"), qPrintable(shown.join('|')));
    }

    // A whole file opened again the same day: no question at any time.
    void wholeFileAskedNothingAfterTheWindowIsUp()
    {
        startOn("");
        main->close();
        main.reset();
        // With no steps, any modal window at all ends up in unexpected.
        ModalScript script({});
        Globals() = TGlobals{};
        main = createWindows(dir->path(), nullptr);
        main->show();
        QVERIFY(main->startedUp());
        // Gives the check that runs after the window is up time to ask, if it were going to.
        QTest::qWait(200);
        QVERIFY(script.unexpected.isEmpty());
        QVERIFY(main->startedUp());
    }
};

// Creates the application, runs every private slot as a test, and includes the moc output that
// Q_OBJECT in this file needs.
QTEST_MAIN(TestDatabaseCommands)
#include "test_database_commands.moc"
