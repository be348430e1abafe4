/*
 * Drives the main window's table-opening path against a real database file in a temporary folder.
 * init resets the globals, points them at that file and builds a main window with its login
 * dialog. Each test creates the file with or without a password, sets answers for any modal
 * dialogs that appear, and opens AddrBook through OpenWindowTable in variant A or B, sometimes
 * after PrefetchWindowTable. The tests then check how many times the login dialog was shown, what
 * the globals hold afterwards, and, for a cancel or a wrong password, that the file's bytes did
 * not change. The last test checks the dialog's layout.
 */
#include "data/ConnectionStrings.h"
#include "data/DbError.h"
#include "data/OpenWindowTable.h"
#include "data/Schema.h"
#include "data/SqlConnection.h"
#include "data/TableCursor.h"
#include "mainwin/TAddrBook1.h"
#include "mainwin/TDBLogin1.h"
#include "app/TGlobals.h"
#include "ModalAnswer.h"
#include "TempDir.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Types `password` into the login dialog and presses the named button.
std::function<void(QWidget*)> typeAndPress(const QString& password, const char* button)
{
    // Captures by value because the lambda runs later, when the modal dialog shows up.
    return [password, button](QWidget* modal) {
        QCOMPARE(modal->objectName(), QString("TDBLogin1"));
        auto* entry = modal->findChild<QLineEdit*>("Edit2");
        QVERIFY(entry);
        entry->setText(password);
        modal->findChild<QPushButton*>(button)->click();
    };
}

} // namespace

// Opening tables on a real file, with and without a password, through the
// main window's login step and its password dialog.
class TestLoginFlow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDataDir> dir;
    std::unique_ptr<TAddrBook1> main;

    void makeDatabase(const QString& password)
    {
        // Creates the tables with one AddrBook row, so every successful open below counts exactly
        // 1 record.
        SqlConnection c(dir->file("Quillery.Mdb"), password, true);
        schema::createTables(c);
        c.exec("INSERT INTO AddrBook (AddrBookName) VALUES ('Family')");
    }

private slots:
    void init()
    {
        dir = std::make_unique<TempDataDir>();
        // Starts each test from default globals, so a connection string, password or cancel flag
        // left by an earlier test cannot change the login path.
        Globals() = TGlobals{};
        Globals().AppDir = dir->path();
        Globals().DatabasePath = dir->file("Quillery.Mdb");
        // Set to "Administrator" so the tests can see the login step replace it with "Admin".
        Globals().DbUserId = "Administrator";
        main = std::make_unique<TAddrBook1>(dir->path(), nullptr);
        // Parented to the main window, so the dialog goes when main is reset.
        main->setLoginDialog(new TDBLogin1(main.get()));
    }

    void cleanup()
    {
        // The window is destroyed before the folder holding its database file is removed.
        main.reset();
        dir.reset();
    }

    void plainFileNeverAsks()
    {
        makeDatabase("");
        // This answer would cancel, but a count of 0 shows that a file with no password never
        // shows the dialog.
        ModalAnswerer answerer(typeAndPress("x", "CancelBtn"));
        TableCursor a, b;
        OpenWindowTable(a, "AddrBook", OpenVariant::A);
        OpenWindowTable(b, "AddrBook", OpenVariant::B);
        QCOMPARE(a.recordCount(), 1);
        QCOMPARE(b.recordCount(), 1);
        QCOMPARE(answerer.count(), 0);
        // Without a password, no login connection string is kept.
        QCOMPARE(Globals().ConnectionString, QString());
    }

    void passwordAskedOnceThenReused()
    {
        // A semicolon separates connection-string fields, so this password tests that it survives
        // being put into the string.
        makeDatabase("s;cret");
        int asked = 0;
        // Answers one modal dialog and counts it in asked.
        answerNextModal(typeAndPress("s;cret", "OKBtn"), &asked);
        TableCursor first;
        OpenWindowTable(first, "AddrBook", OpenVariant::B);
        QCOMPARE(asked, 1);
        QCOMPARE(first.recordCount(), 1);
        // The login step replaces the user id that init set.
        QCOMPARE(Globals().DbUserId, QString("Admin"));
        QCOMPARE(Globals().ConnectionString,
                 LoginConnectionString("s;cret", "Admin", dir->file("Quillery.Mdb"), dir->path()));

        // The second open, in the other variant, reuses the stored connection string without
        // asking.
        ModalAnswerer never(typeAndPress("x", "CancelBtn"));
        TableCursor second;
        OpenWindowTable(second, "AddrBook", OpenVariant::A);
        QCOMPARE(second.recordCount(), 1);
        QCOMPARE(never.count(), 0);
    }

    // A table read ahead for a window asks nothing itself: before the login
    // the window's opening asks once, as without the read; after it, the
    // read opens with the login string and nothing is asked.
    void aTableReadAheadAsksNoMoreThanTheOpening()
    {
        makeDatabase("secret");
        int asked = 0;
        answerNextModal(typeAndPress("secret", "OKBtn"), &asked);
        TableCursor first;
        // A read ahead before the login asks nothing; the single prompt comes from the opening.
        PrefetchWindowTable(first, "AddrBook");
        OpenWindowTable(first, "AddrBook", OpenVariant::A);
        QCOMPARE(asked, 1);
        QCOMPARE(first.recordCount(), 1);

        ModalAnswerer never(typeAndPress("x", "CancelBtn"));
        TableCursor second;
        second.setFilter("[AddrBookName] = 'family'");
        second.setFiltered(true);
        PrefetchWindowTable(second, "AddrBook", "AddrBookName");
        // Waits until the read ahead has finished before opening, so the opening follows a
        // completed read.
        QTRY_VERIFY(second.prefetchReady());
        OpenWindowTable(second, "AddrBook", OpenVariant::A);
        second.setSort("AddrBookName");
        QCOMPARE(second.recordCount(), 1);
        QCOMPARE(second.fieldByName("AddrBookName").asString(), QString("Family"));
        QCOMPARE(never.count(), 0);
    }

    void cancelLeavesVariantBClosed()
    {
        makeDatabase("secret");
        // Taken before any open, so that later comparisons can show a cancel writes nothing.
        const QByteArray before = fileBytes(dir->file("Quillery.Mdb"));
        answerNextModal(typeAndPress("ignored", "CancelBtn"));
        TableCursor cursor;
        OpenWindowTable(cursor, "AddrBook", OpenVariant::B);
        QVERIFY(!cursor.isActive());
        // A cursor left closed throws DbError when asked for its count.
        QVERIFY_THROWS_EXCEPTION(DbError, cursor.recordCount());
        QVERIFY(!Globals().DialogCancelled); // read and cleared by the login step
        QCOMPARE(Globals().ConnectionString, QString());
        QCOMPARE(fileBytes(dir->file("Quillery.Mdb")), before);
    }

    void cancelMakesVariantARetryAndFail()
    {
        makeDatabase("secret");
        answerNextModal(typeAndPress("ignored", "CancelBtn"));
        TableCursor cursor;
        // Unlike variant B, variant A retries after the cancel and ends by throwing DbError.
        QVERIFY_THROWS_EXCEPTION(DbError, OpenWindowTable(cursor, "AddrBook", OpenVariant::A));
    }

    // A wrong or empty password is said to be wrong and asked again, so the
    // user can still open the file; nothing is written meanwhile.
    void wrongPasswordIsSaidAndAskedAgain_data()
    {
        QTest::addColumn<QString>("typedFirst");
        QTest::newRow("wrong") << "wrong";
        QTest::newRow("empty") << "";
    }

    void wrongPasswordIsSaidAndAskedAgain()
    {
        QFETCH(QString, typedFirst);
        makeDatabase("secret");
        const QByteArray before = fileBytes(dir->file("Quillery.Mdb"));
        QStringList seen;
        ModalAnswerer answerer([&](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                seen << box->text();
                box->accept();
                return;
            }
            QCOMPARE(modal->objectName(), QString("TDBLogin1"));
            // The first login gets typedFirst; any later one gets the right password, because seen
            // is no longer empty by then.
            modal->findChild<QLineEdit*>("Edit2")->setText(seen.isEmpty() ? typedFirst : "secret");
            seen << "login";
            modal->findChild<QPushButton*>("OKBtn")->click();
        });
        TableCursor cursor;
        OpenWindowTable(cursor, "AddrBook", OpenVariant::B);
        QCOMPARE(cursor.recordCount(), 1);
        // Expected order: the login, the message about the wrong password, then a second login
        // that succeeds.
        QCOMPARE(seen, (QStringList{"login", "The password is not right. Type it again, or press Cancel.",
                                    "login"}));
        QCOMPARE(Globals().DbPassword, QString("secret"));
        cursor.close();
        QCOMPARE(fileBytes(dir->file("Quillery.Mdb")), before);
    }

    void dialogLooksAsDesigned()
    {
        TDBLogin1 dialog;
        // Set before show, to check that showing the dialog puts the held password in the entry
        // and clears the cancel flag.
        Globals().DbPassword = "held";
        Globals().DialogCancelled = true;
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QString("Login to Database File"));
        QVERIFY(dialog.width() >= 293 && dialog.height() >= 126); // the designed size, or more
        QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
        auto* entry = dialog.findChild<QLineEdit*>("Edit2");
        QCOMPARE(entry->echoMode(), QLineEdit::Password);
        QCOMPARE(entry->text(), QString("held"));
        QVERIFY(entry->width() >= 121);
        auto* label = dialog.findChild<QLabel*>("Label2");
        QCOMPARE(label->buddy(), entry);
        QVERIFY(label->geometry().right() < entry->x()); // the label just before its entry
        QCOMPARE(label->geometry().center().y(), entry->geometry().center().y());
        // Edit1 exists but stays hidden, so only the password entry is shown.
        QVERIFY(!dialog.findChild<QLineEdit*>("Edit1")->isVisible());
        QVERIFY(!Globals().DialogCancelled);
        const struct { const char* name; const char* caption; int x; const char* hint; } buttons[] = {
            {"OKBtn", "OK", 17, "Click OK to Open the Database File"},
            {"CancelBtn", "Cancel", 110, "Cancel opening the Database File"},
            {"HelpBtn", "Help", 203, "Help with Entering User ID and Password to Open Database File"},
        };
        for (const auto& b : buttons) {
            auto* button = dialog.findChild<QPushButton*>(b.name);
            QVERIFY(button);
            QCOMPARE(button->text(), QString(b.caption));
            QCOMPARE(button->toolTip(), QString(b.hint));
            QVERIFY(button->width() >= 75 && button->height() >= 25);
            QVERIFY(button->y() > entry->geometry().bottom()); // the buttons below the entry
        }
        auto* ok = dialog.findChild<QPushButton*>("OKBtn");
        auto* cancel = dialog.findChild<QPushButton*>("CancelBtn");
        auto* help = dialog.findChild<QPushButton*>("HelpBtn");
        // The buttons run OK, Cancel, Help from left to right on one row.
        QVERIFY(ok->x() < cancel->x() && cancel->x() < help->x());
        QVERIFY(ok->y() == cancel->y() && cancel->y() == help->y());
        dialog.close();
    }
};

QTEST_MAIN(TestLoginFlow)
#include "test_login_flow.moc"
