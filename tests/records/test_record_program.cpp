#include "RecordTestSupport.h"
#include "app/Startup.h"
#include "mainwin/TAddrBook1.h"
#include "records/TAddrType1.h"
#include "records/TBookMain1.h"

#include <QMenuBar>
#include <QTreeWidget>

using namespace recordtest;

namespace {

QStringList topLevelNames(QTreeWidget* tree)
{
    QStringList names;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        names << tree->topLevelItem(i)->text(0).section(" - ", 0, 0);
    return names;
}

} // namespace

// The record windows inside the whole program: made at start-up, shown by
// the main window's commands, and telling the main window what changed.
class TestRecordProgram : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDataDir> dir;
    std::unique_ptr<TAddrBook1> main;

    QTreeWidget* addressTree() { return main->findChild<QTreeWidget*>("TreeView1"); }

private slots:
    void init()
    {
        Globals() = TGlobals{};
        dir = std::make_unique<TempDataDir>();
        main = createWindows(dir->path(), nullptr);
        main->show();
        QVERIFY(main->startedUp());
    }

    void cleanup()
    {
        main.reset();
        dir.reset();
    }

    void registeredAtStartUpAndHidden()
    {
        auto* books = qobject_cast<TBookMain1*>(main->window("TBookMain1"));
        auto* types = qobject_cast<TAddrType1*>(main->window("TAddrType1"));
        QVERIFY(books);
        QVERIFY(types);
        QCOMPARE(books->parent(), main.get());
        QCOMPARE(types->parent(), main.get());
        QVERIFY(!books->isVisible());
        QVERIFY(!types->isVisible());
        // Registered in start-up order: the books window right after the main
        // window, the types window right after the settings dialog.
        const QStringList order = main->registeredWindows();
        QCOMPARE(order.indexOf("TBookMain1"), 0);
        QCOMPARE(order.indexOf("TAddrType1"), order.indexOf("TSetConf1") + 1);
    }

    // Closing rebuilds the address tree after a book was added or deleted,
    // also a cancelled new one, and not after other changes.
    void closingRebuildsTheAddressTree()
    {
        auto* books = qobject_cast<TBookMain1*>(main->window("TBookMain1"));
        QCOMPARE(topLevelNames(addressTree()), QStringList{"*Default"});
        // A book the tree does not know yet shows only when the tree is rebuilt.
        exec(*dir, "INSERT INTO AddrBook (AddrBookName, AddrBookDesc) VALUES ('Club', 'Chess club')");

        main->findChild<QAbstractButton*>("TAddrBkBtn")->click();
        QVERIFY(books->isVisible());
        typeInto(books, "DBEdit2", "Everyone");
        {
            Boxes boxes(QMessageBox::Yes);
            books->close();
            QCOMPARE(boxes.seen(), QStringList{"Quillery|Do You want to Save - *Default ?"});
        }
        QVERIFY(!books->TreeChanged());
        QCOMPARE(topLevelNames(addressTree()), QStringList{"*Default"});

        main->showWindow("TBookMain1");
        click(books, "TAddBtn");
        typeInto(books, "DBEdit1", "Work");
        typeInto(books, "DBEdit2", "Work contacts");
        click(books, "TSaveBtn");
        books->close();
        QCOMPARE(topLevelNames(addressTree()), (QStringList{"*Default", "Club", "Work"}));

        exec(*dir, "INSERT INTO AddrBook (AddrBookName, AddrBookDesc) VALUES ('Zoo', 'Keepers')");
        main->showWindow("TBookMain1");
        click(books, "TAddBtn");
        click(books, "TCancelBtn");
        books->close();
        QCOMPARE(topLevelNames(addressTree()), (QStringList{"*Default", "Club", "Work", "Zoo"}));
    }

    void helpButtonShowsThePage()
    {
        main->showWindow("TBookMain1");
        click(main->window("TBookMain1"), "THelpBtn");
        QCOMPARE(Globals().HelpPagePath, dir->path() + "/Help/creating_and_maintaining_addrBooks.htm");
        main->showWindow("TAddrType1");
        click(main->window("TAddrType1"), "THelpBtn");
        QCOMPARE(Globals().HelpPagePath, dir->path() + "/Help/name_and_address_types.htm");
    }

    void typesWindowUsesTheMainWindowsEditCommands()
    {
        main->findChild<QAction*>("EnterandMaintainAddressTypes1")->trigger();
        auto* types = qobject_cast<TAddrType1*>(main->window("TAddrType1"));
        QVERIFY(types->isVisible());
        QList<QAction*> edit;
        for (QAction* menu : types->menuBar()->actions()) {
            if (menu->text() == "&Edit")
                edit = menu->menu()->actions();
        }
        QCOMPARE(edit, (QList<QAction*>{main->cutAction(), main->copyAction(), main->pasteAction()}));
    }
};

QTEST_MAIN(TestRecordProgram)
#include "test_record_program.moc"
