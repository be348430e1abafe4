/*
 * Tests the address types window built on its own, without the main window, on a fresh database
 * file for each test. init makes a temporary folder with a new database and fixes the clock. Each
 * test puts AddrType rows straight into the file before open builds and shows the window, then
 * drives its buttons and entries while Boxes answers every message box. The results are read back
 * from the file with column and rows. cleanup destroys the window before the folder and clears the
 * fixed time.
 */
#include "RecordTestSupport.h"
#include "LayoutChecks.h"
#include "app/Clock.h"
#include "data/OleDateTime.h"
#include "records/TAddrType1.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>

using namespace recordtest;

// The address types window: the pattern in its lighter form, built alone on
// a real database file.
class TestAddrTypeWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDataDir> dir;
    // Owned by the test and reset in cleanup before dir, so the window is gone while its database
    // folder still exists.
    std::unique_ptr<TAddrType1> window;

    // Each type's description is the name plus " people", so "Friends" gets "Friends people";
    // editMenuActsOnTheSelection depends on that text.
    void addTypes(const QStringList& types)
    {
        for (const QString& type : types)
            exec(*dir, "INSERT INTO AddrType (TPTYPE, TPDESC) VALUES (?, ?)", {type, type + " people"});
    }

    // Replaces any window built earlier, so tests add their rows before calling it.
    TAddrType1* open()
    {
        window = std::make_unique<TAddrType1>();
        window->show();
        return window.get();
    }

    QLineEdit* entry(const char* name) { return child<QLineEdit>(window.get(), name); }

private slots:
    void init()
    {
        dir = std::make_unique<TempDataDir>();
        prepareFolder(*dir);
        // A fixed time lets saveHasNoChecks compare the stored DateUpdated exactly with
        // Clock::now().
        Clock::setFixed(QDateTime(QDate(2024, 5, 1), QTime(8, 0)));
    }

    void cleanup()
    {
        window.reset();
        dir.reset();
        Clock::setFixed(QDateTime());
    }

    void layoutAsDesigned()
    {
        addTypes({"Friends"});
        open();
        QCOMPARE(window->windowTitle(), QString("Create and Change Name and Address Types"));
        // The designed size, or larger where the type needs it.
        QVERIFY(window->centralWidget()->width() >= 545 - 6);
        QVERIFY(window->centralWidget()->height() >= 218 - 53);
        QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(child<QToolButton>(window.get(), "TAddBtn")->toolTip(), QString("Add New Address Type"));
        QVERIFY(!window->findChild<QToolButton*>("TFindBtn"));
        QVERIFY(!window->findChild<QLineEdit*>("Edit2"));
        QCOMPARE(child<QLabel>(window.get(), "DBText4")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(recordLayoutFaults(window.get()), QStringList());
        QCOMPARE(unnamedControls(window.get()), QStringList());
        QCOMPARE(textOf(window.get(), "DBEdit1"), QString("Friends"));
        QCOMPARE(child<QProgressBar>(window.get(), "TProgressFill1")->value(), 0);
    }

    // Addresses of any book hold a type by name; the check compares the
    // whole trimmed name exactly, and ADTYPE keeps only ten characters.
    void deleteIsBlockedByAddressesOfTheType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("addressType");
        QTest::addColumn<bool>("blocked");
        QTest::newRow("used") << "Friends" << "Friends" << true;
        QTest::newRow("other letter case") << "Friends" << "friends" << false;
        QTest::newRow("longer than ADTYPE holds") << "Acquaintances" << "Acquaintances" << false;
        // A null addressType stores NULL in ADTYPE; a type with an empty name still counts as used
        // by such an address.
        QTest::newRow("no name: addresses without a type") << "" << QString() << true;
        QTest::newRow("quote in the name") << "Pat's" << "Pat's" << true;
    }

    void deleteIsBlockedByAddressesOfTheType()
    {
        QFETCH(QString, type);
        QFETCH(QString, addressType);
        QFETCH(bool, blocked);
        addTypes({type});
        exec(*dir, "INSERT INTO Addresses (ADBOOKID, LASTNAME, ADTYPE) VALUES ('Work', 'Smith', ?)",
             {addressType.isNull() ? QVariant() : QVariant(addressType.left(10))});
        open();
        {
            // No declines the confirmation question; the blocking message is answered by Boxes
            // with its own button, since it is not a question box.
            Boxes boxes(QMessageBox::No);
            click(window.get(), "TDeleteBtn");
            QCOMPARE(boxes.seen(),
                     QStringList{blocked ? "Quillery|   " + type
                                         + " uses Addresses - Please Delete Address or change Type from Address Book."
                                         : "Quillery|Do You want to Delete Address Type - " + type + " ?"});
        }
        // Whether blocked or declined, the type must still be in the file.
        QCOMPARE(column(*dir, "SELECT TPTYPE FROM AddrType"), QStringList{type});
        // Only an unblocked type is tried again, this time answering Yes to see the row removed.
        if (!blocked) {
            Boxes boxes(QMessageBox::Yes);
            click(window.get(), "TDeleteBtn");
            QCOMPARE(column(*dir, "SELECT count(*) FROM AddrType"), QStringList{"0"});
        }
    }

    void savedTypeCanBeRenamedUntilAMove()
    {
        addTypes({"Business"});
        open();
        // A saved row opened from the file shows its name read-only; only a new row opens the name
        // to typing.
        QVERIFY(entry("DBEdit1")->isReadOnly());
        click(window.get(), "TAddBtn");
        QVERIFY(!entry("DBEdit1")->isReadOnly());
        QCOMPARE(window->focusWidget(), entry("DBEdit1"));
        typeInto(window.get(), "DBEdit1", "Friends");
        click(window.get(), "TSaveBtn");
        QCOMPARE(column(*dir, "SELECT TPTYPE FROM AddrType ORDER BY 1"), (QStringList{"Business", "Friends"}));

        // Still open after Save: a second Save writes the new name.
        QVERIFY(!entry("DBEdit1")->isReadOnly());
        typeInto(window.get(), "DBEdit1", "Family");
        click(window.get(), "TSaveBtn");
        QCOMPARE(column(*dir, "SELECT TPTYPE FROM AddrType ORDER BY 1"), (QStringList{"Business", "Family"}));

        // After moving away and back it is read-only.
        click(window.get(), "TFirstBtn");
        QCOMPARE(textOf(window.get(), "DBEdit1"), QString("Business"));
        click(window.get(), "TNextBtn");
        QCOMPARE(textOf(window.get(), "DBEdit1"), QString("Family"));
        QVERIFY(entry("DBEdit1")->isReadOnly());
    }

    void saveHasNoChecks()
    {
        open(); // an empty table opens on a new row
        Boxes boxes;
        click(window.get(), "TSaveBtn");
        QCOMPARE(boxes.seen(), QStringList());
        const auto saved = rows(*dir, "SELECT coalesce(TPTYPE, ''), DateCreated, DateUpdated FROM AddrType");
        QCOMPARE(saved.size(), std::size_t(1));
        QCOMPARE(saved[0][0].toString(), QString());
        // Column 2 is DateUpdated, stored as an OLE date number, so it is compared as a double
        // with the converted fixed time.
        QCOMPARE(saved[0][2].toDouble(), toOleDateTime(Clock::now()));
    }

    // Built alone, without the main window, the Edit menu still acts on
    // the selection of the focused entry.
    void editMenuActsOnTheSelection()
    {
        addTypes({"Friends"});
        open();
        QLineEdit* description = entry("DBEdit2");
        description->setFocus();
        description->setSelection(0, 8); // "Friends "
        QAction* cut = nullptr;
        // The first action of the window's own Edit menu is taken as Cut, then checked by its
        // text.
        for (QAction* menu : window->menuBar()->actions()) {
            if (menu->text() == "&Edit")
                cut = menu->menu()->actions().value(0);
        }
        QVERIFY(cut);
        QCOMPARE(cut->text(), QString("Cu&t"));
        cut->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QString("Friends "));
        // Cutting the first eight characters of "Friends people" leaves "people", which Save then
        // writes to TPDESC.
        QCOMPARE(description->text(), QString("people"));
        click(window.get(), "TSaveBtn");
        QCOMPARE(column(*dir, "SELECT TPDESC FROM AddrType"), QStringList{"people"});
    }
};

// Builds the application and runs each private slot in turn, with init before and cleanup after
// every test.
QTEST_MAIN(TestAddrTypeWindow)
#include "test_addr_type_window.moc"
