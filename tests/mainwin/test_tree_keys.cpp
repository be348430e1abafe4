#include "ModalAnswer.h"
#include "TempDir.h"
#include "app/Startup.h"
#include "app/TGlobals.h"
#include "data/DatabaseFile.h"
#include "data/ConnectionStrings.h"
#include "data/SqlConnection.h"
#include "data/TableCursor.h"
#include "mainwin/TAddrBook1.h"
#include "mainwin/TreeItemKeys.h"
#include "mainwin/TreeText.h"
#include "records/TAddress1.h"
#include "schedules/TSchdDetl1.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

// Names that hold the tree texts' separator: every click, every window opened
// from the tree and every start-up reads the rows' keys that the items carry,
// so such names stay whole.
class TestTreeKeys : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDataDir> dir;
    std::unique_ptr<TAddrBook1> main;

    QString db() const { return dir->file("Quillery.Mdb"); }

    void exec(const QString& sql, const std::vector<QVariant>& params = {})
    {
        SqlConnection c(db(), QString());
        c.query(sql, params);
    }

    std::vector<std::vector<QVariant>> rows(const QString& sql)
    {
        SqlConnection c(db(), QString());
        return c.query(sql);
    }

    void start()
    {
        Globals() = TGlobals{};
        main = createWindows(dir->path(), nullptr);
        main->show();
        QVERIFY(main->startedUp());
    }

    // Closes the program as a user does (the options are written), then
    // starts it again on the same folder.
    void restart()
    {
        main->close();
        main.reset();
        start();
    }

    QTreeWidget* tree() { return main->addressTree(); }
    QString label() { return main->findChild<QLabel*>("TLabel2")->text(); }

    QTreeWidgetItem* book(const QString& name)
    {
        for (int i = 0; i < tree()->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = tree()->topLevelItem(i);
            if (item->data(0, TreeItemKeys::BookName).toString() == name)
                return item;
        }
        return nullptr;
    }

    // The address items of a book, opened as a user opens them.
    QTreeWidgetItem* address(const QString& bookName, const QString& lastName)
    {
        QTreeWidgetItem* parent = book(bookName);
        if (!parent)
            return nullptr;
        parent->setExpanded(true);
        for (int i = 0; i < parent->childCount(); ++i) {
            if (parent->child(i)->data(0, TreeItemKeys::LastName).toString() == lastName)
                return parent->child(i);
        }
        return nullptr;
    }

    void click(QTreeWidgetItem* item)
    {
        tree()->setCurrentItem(item);
        emit tree()->itemClicked(item, 0);
    }

    TAddress1* newestAddressWindow(int before)
    {
        const QList<QMdiSubWindow*> frames = main->MDIArea()->subWindowList(QMdiArea::CreationOrder);
        if (frames.size() != before + 1)
            return nullptr;
        auto* window = qobject_cast<TAddress1*>(frames.last()->widget());
        if (window && !QTest::qWaitFor([window] { return !window->opening(); }, 2000))
            qWarning("the new window was not activated");
        return window;
    }

    TAddress1* openAddresses()
    {
        const int before = main->MDIArea()->subWindowList().size();
        main->findChild<QToolButton*>("TAddrBtn")->click();
        return newestAddressWindow(before);
    }

    TAddress1* openFromTree(QTreeWidgetItem* item)
    {
        const int before = main->MDIArea()->subWindowList().size();
        click(item);
        emit tree()->itemDoubleClicked(item, 0);
        return newestAddressWindow(before);
    }

    static QString entry(QWidget* window, const char* name)
    {
        auto* e = window->findChild<QLineEdit*>(QLatin1String(name));
        return e ? e->text() : QStringLiteral("<missing>");
    }

    void closeChild(QWidget* window)
    {
        QPointer<QMdiSubWindow> frame;
        for (QMdiSubWindow* f : main->MDIArea()->subWindowList())
            if (f->widget() == window)
                frame = f;
        QVERIFY(frame);
        frame->close();
        QTRY_VERIFY(frame.isNull());
    }

private slots:
    void init()
    {
        dir = std::make_unique<TempDataDir>();
        QCOMPARE(prepareDatabaseFile(dir->path()).kind, DatabaseFileStatus::Created);
    }

    void cleanup()
    {
        main.reset();
        dir.reset();
    }

    // The books show at once; a book's addresses are read when it is
    // opened, in the order of the whole table sorted by book and last name
    // (letter case ignored, equal names in the order written), each below
    // the book its ADBOOKID names with ASCII letters compared ignoring case.
    void addressesAreReadWhenABookIsOpened()
    {
        exec("INSERT INTO AddrBook (AddrBookName) VALUES ('Family')");
        exec("INSERT INTO AddrBook (AddrBookName) VALUES ('Zoë')");
        exec("INSERT INTO AddrBook (AddrBookName) VALUES ('Empty')");
        const QList<QStringList> addresses{
            {"Family", "smith", "Ann"}, {"family", "Smith", "Bob"}, {"FAMILY", "Åberg", "Cy"},
            {"Family", "", "Di"},       {"Family", "SMITH", "Abe"}, {"Family", "élan", "Eve"},
            {"Family", "Élan", "Eli"},  {"Familyx", "Adams", "Al"}, {"Zoë", "Zane", "Zed"},
            {"ZOË", "Zorn", "Zia"},     {"zoë", "Abel", "Ada"},     {"Family", "Smith-Jones", "Fay"}};
        for (const QStringList& a : addresses)
            exec("INSERT INTO Addresses (ADBOOKID, LASTNAME, FIRSTNAME, HOMEPHONE) VALUES (?, ?, ?, 5551234567)",
                 {a[0], a[1], a[2]});
        start();
        for (int i = 0; i < tree()->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = tree()->topLevelItem(i);
            QCOMPARE(item->childCount(), 0);
            QCOMPARE(item->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
        }

        // What the whole table, sorted, gives for each book.
        TableCursor all;
        all.setConnectionString(PlainConnectionString(dir->path()));
        all.setTableName("Addresses");
        all.open();
        all.setSort("ADBOOKID;LASTNAME");
        for (const QString name : {"Family", "Zoë", "Empty"}) {
            QStringList expected;
            for (all.first(); !all.eof(); all.next()) {
                if (TreeText::sameNameIgnoringAsciiCase(all.fieldByName("ADBOOKID").asString(), name))
                    expected << TreeText::addressItem(all.fieldByName("LASTNAME").asString(),
                                                      all.fieldByName("FIRSTNAME").asString(),
                                                      all.fieldByName("HOMEPHONE").value(),
                                                      all.fieldByName("ID").asInteger());
            }
            QTreeWidgetItem* item = book(name);
            item->setExpanded(true);
            QStringList shown;
            for (int i = 0; i < item->childCount(); ++i) {
                shown << item->child(i)->text(0);
                QCOMPARE(item->child(i)->data(0, TreeItemKeys::BookName).toString(), name);
                QCOMPARE(item->child(i)->icon(0).cacheKey(), item->icon(0).cacheKey());
            }
            QCOMPARE(shown, expected);
            QCOMPARE(item->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicatorWhenChildless);
        }
        QCOMPARE(book("Family")->childCount(), 8);
        QCOMPARE(book("Zoë")->childCount(), 2); // "ZOË" differs outside ASCII
        QCOMPARE(book("Empty")->childCount(), 0);

        // A rebuild reads the books again; a book open before stays open and
        // its addresses are read again at once.
        exec("INSERT INTO Addresses (ADBOOKID, LASTNAME, FIRSTNAME) VALUES ('Empty', 'New', 'Nia')");
        main->FillAddressBookTree();
        main->FillAddressItems();
        QVERIFY(book("Empty")->isExpanded());
        QCOMPARE(book("Empty")->childCount(), 1);
        QCOMPARE(book("Empty")->child(0)->data(0, TreeItemKeys::LastName).toString(), QString("New"));
    }

    QTreeWidgetItem* schedule(const QString& name)
    {
        QTreeWidget* schedules = main->scheduleTree();
        for (int i = 0; i < schedules->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = schedules->topLevelItem(i);
            if (item->data(0, TreeItemKeys::ScheduleName).toString() == name)
                return item;
        }
        return nullptr;
    }

    static QStringList childTexts(const QTreeWidgetItem* item)
    {
        QStringList texts;
        for (int i = 0; i < item->childCount(); ++i)
            texts << item->child(i)->text(0);
        return texts;
    }

    // The schedules show at once; a schedule's entries are read when it is
    // opened, with the texts and in the order of the whole table sorted by
    // schedule name (letter case ignored, equal names in the order written),
    // each below the first schedule its ScheduleName names with ASCII letters
    // compared ignoring case.
    void scheduleEntriesAreReadWhenAScheduleIsOpened()
    {
        for (const char* name : {"Home", "Zoë", "HOME", "Empty"})
            exec("INSERT INTO Schedule (ScheduleName, ScheduleDesc) VALUES (?, 'Plans')", {QString(name)});
        const QList<QStringList> entries{
            {"home", "20261214", "10:00 Am", "Walk - dog"},  {"Home", "20261213", "9:30 Am", "Dentist\nbring card"},
            {"Nowhere", "20261213", "9:00 Am", "Lost"},       {"HOME", "20250101", "12:00 Pm", "New year"},
            {"Zoë", "20261213", "8:00 Am", "Feed"},           {"ZOË", "20261213", "8:15 Am", "Not here"},
            {"Home", "20261213", "9:30 Am", "Same time"},     {"Homes", "20261213", "7:00 Am", "Not here"},
            {"", "20261213", "7:00 Am", "No schedule"}};
        for (const QStringList& e : entries)
            exec("INSERT INTO ScheduleDetail (ScheduleName, ScheduleDate, ScheduleBeginTime, ScheduleEvent) "
                 "VALUES (?, ?, ?, ?)",
                 {e[0], e[1], e[2], e[3]});
        exec("INSERT INTO ScheduleDetail (ScheduleDate, ScheduleEvent) VALUES ('20261213', 'No name')");
        start();
        QTreeWidget* schedules = main->scheduleTree();
        for (int i = 0; i < schedules->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = schedules->topLevelItem(i);
            QCOMPARE(item->childCount(), 0);
            QCOMPARE(item->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
        }

        // What the whole table, sorted, gives for each schedule.
        TableCursor all;
        all.setConnectionString(PlainConnectionString(dir->path()));
        all.setTableName("ScheduleDetail");
        all.open();
        all.setSort("ScheduleName");
        for (const QString name : {"Home", "Zoë", "Empty"}) {
            QStringList expected;
            for (all.first(); !all.eof(); all.next()) {
                if (TreeText::sameNameIgnoringAsciiCase(all.fieldByName("ScheduleName").asString(), name))
                    expected << TreeText::scheduleEntryItem(all.fieldByName("ScheduleEvent").asString(),
                                                            all.fieldByName("ScheduleDate").asString(),
                                                            all.fieldByName("ScheduleBeginTime").asString(),
                                                            all.fieldByName("ScheduleName").asString());
            }
            QTreeWidgetItem* item = schedule(name);
            item->setExpanded(true);
            for (int i = 0; i < item->childCount(); ++i) {
                QCOMPARE(item->child(i)->data(0, TreeItemKeys::ScheduleName).toString(), name);
                QCOMPARE(item->child(i)->icon(0).cacheKey(), item->icon(0).cacheKey());
            }
            QCOMPARE(childTexts(item), expected);
            QCOMPARE(item->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicatorWhenChildless);
        }
        // The rows in the order written, whatever their letter case.
        QCOMPARE(childTexts(schedule("Home")),
                 (QStringList{"Walk - dog - 12/14/2026 - 10:00 Am - home",
                              "Dentist\nbring card - 12/13/2026 - 9:30 Am - Home",
                              "New year - 01/01/2025 - 12:00 Pm - HOME", "Same time - 12/13/2026 - 9:30 Am - Home"}));
        QCOMPARE(schedule("Zoë")->childCount(), 1); // "ZOË" differs outside ASCII
        QCOMPARE(schedule("Empty")->childCount(), 0);
        // A second schedule whose name differs only in letter case: its
        // entries are below the first, where the schedule lookup finds them.
        schedule("HOME")->setExpanded(true);
        QCOMPARE(schedule("HOME")->childCount(), 0);

        // A refill: a schedule open at the time shows its entries at once,
        // the others read theirs when opened.
        exec("INSERT INTO ScheduleDetail (ScheduleName, ScheduleDate, ScheduleBeginTime, ScheduleEvent) "
             "VALUES ('HOME', '20261215', '11:00 Am', 'Added')");
        exec("INSERT INTO ScheduleDetail (ScheduleName, ScheduleDate, ScheduleBeginTime, ScheduleEvent) "
             "VALUES ('Empty', '20261215', '11:00 Am', 'Filled')");
        schedule("Empty")->setExpanded(false);
        main->FillScheduleItems();
        QCOMPARE(schedule("Home")->childCount(), 5);
        QCOMPARE(schedule("Home")->child(4)->text(0), QString("Added - 12/15/2026 - 11:00 Am - HOME"));
        QCOMPARE(schedule("Empty")->childCount(), 0);
        schedule("Empty")->setExpanded(true);
        QCOMPARE(childTexts(schedule("Empty")), QStringList{"Filled - 12/15/2026 - 11:00 Am - Empty"});

        // Rebuilt from the tables: the schedules open before are opened
        // again before their entries are filled in, and get them with the
        // fill; a closed one stays unread.
        schedule("Empty")->setExpanded(false);
        main->FillScheduleTree();
        QVERIFY(schedule("Zoë")->isExpanded());
        QCOMPARE(schedule("Zoë")->childCount(), 0);
        main->FillScheduleItems();
        QCOMPARE(childTexts(schedule("Zoë")), QStringList{"Feed - 12/13/2026 - 8:00 Am - Zoë"});
        QCOMPARE(schedule("Home")->childCount(), 5);
        QVERIFY(!schedule("Empty")->isExpanded());
        QCOMPARE(schedule("Empty")->childCount(), 0);
    }

    // A click on a schedule entry makes its schedule current; a double click
    // opens that schedule's window.
    void scheduleEntryClickAndDoubleClick()
    {
        exec("INSERT INTO Schedule (ScheduleName) VALUES ('Alpha')");
        exec("INSERT INTO Schedule (ScheduleName) VALUES ('Work - Home')");
        exec("INSERT INTO ScheduleDetail (ScheduleName, ScheduleDate, ScheduleBeginTime, ScheduleEvent) "
             "VALUES ('work - home', '20261213', '9:00 Am', 'Standup')");
        start();
        QCOMPARE(Globals().CurrentSchedule, QString("Alpha"));
        QTreeWidget* schedules = main->scheduleTree();
        QTreeWidgetItem* work = schedule("Work - Home");
        work->setExpanded(true);
        QCOMPARE(work->childCount(), 1);
        QTreeWidgetItem* entry = work->child(0);
        schedules->setCurrentItem(entry);
        emit schedules->itemClicked(entry, 0);
        QCOMPARE(Globals().CurrentSchedule, QString("Work - Home"));
        QCOMPARE(main->findChild<QLabel*>("TLabel3")->text(), QString("Work - Home"));

        const int before = main->MDIArea()->subWindowList().size();
        emit schedules->itemDoubleClicked(entry, 0);
        const QList<QMdiSubWindow*> frames = main->MDIArea()->subWindowList(QMdiArea::CreationOrder);
        QCOMPARE(frames.size(), before + 1);
        auto* window = qobject_cast<TSchdDetl1*>(frames.last()->widget());
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QString("Schedule - Work - Home"));
        QCOMPARE(window->ShownSchedule(), QString("Work - Home"));
        closeChild(window);
    }

    // A book named "Smith-Jones": the click makes the whole name current,
    // an address added through the Addresses command lands in that book, and
    // the rebuilt tree shows it below the book, from where it opens again.
    void hyphenatedBookEndToEnd()
    {
        exec("INSERT INTO AddrBook (AddrBookName, AddrBookDesc) VALUES ('Family', 'Relatives')");
        exec("INSERT INTO AddrBook (AddrBookName, AddrBookDesc) VALUES ('Smith-Jones', 'In-laws')");
        start();
        QTreeWidgetItem* smithJones = book("Smith-Jones");
        QVERIFY(smithJones);
        QVERIFY(smithJones->text(0).startsWith("Smith-Jones - In-laws - ")); // the text as designed
        click(smithJones);
        QCOMPARE(Globals().CurrentAddressBook, QString("Smith-Jones"));
        QCOMPARE(label(), QString("Smith-Jones"));

        TAddress1* window = openAddresses();
        QVERIFY(window);
        QCOMPARE(entry(window, "DBEdit1"), QString("Smith-Jones")); // the new row's book
        auto* lastName = window->findChild<QLineEdit*>("DBEdit2");
        lastName->setFocus();
        QTest::keyClicks(lastName, "Brown");
        auto* firstName = window->findChild<QLineEdit*>("DBEdit3");
        firstName->setFocus();
        QTest::keyClicks(firstName, "Bea");
        window->findChild<QToolButton*>("TSaveBtn")->click();
        const auto saved = rows("SELECT ADBOOKID FROM Addresses WHERE LASTNAME = 'Brown'");
        QCOMPARE(saved.size(), std::size_t(1));
        QCOMPARE(saved[0][0].toString(), QString("Smith-Jones"));
        closeChild(window);

        QTreeWidgetItem* brown = address("Smith-Jones", "Brown");
        QVERIFY(brown);
        QVERIFY(brown->text(0).startsWith("Brown - Bea - 0 - "));
        TAddress1* again = openFromTree(brown);
        QVERIFY(again);
        QCOMPARE(Globals().SelectedAddressName, QString("Smith-Jones - Brown - Bea - 0"));
        QCOMPARE(entry(again, "DBEdit1"), QString("Smith-Jones"));
        QCOMPARE(entry(again, "DBEdit2"), QString("Brown"));
        QCOMPARE(entry(again, "DBEdit3"), QString("Bea"));
    }

    // Names holding the separator itself: the book's addresses are listed
    // below it, and clicks give the names whole.
    void separatorInsideNames()
    {
        exec("INSERT INTO AddrBook (AddrBookName, AddrBookDesc) VALUES ('Mum - Dad', 'Parents')");
        exec("INSERT INTO Addresses (ID, ADBOOKID, LASTNAME, FIRSTNAME, HOMEPHONE) "
             "VALUES (7, 'mum - dad', 'Lee - Ross', 'Ann-Marie', 5551234567)");
        exec("INSERT INTO Addresses (ADBOOKID, LASTNAME, FIRSTNAME) VALUES ('Mum - Dad', 'Ames', 'Al')");
        exec("INSERT INTO Addresses (ADBOOKID, LASTNAME, FIRSTNAME) VALUES ('Mum - Dad', 'Zane', 'Zed')");
        exec("INSERT INTO Addresses (ADBOOKID, LASTNAME, FIRSTNAME) VALUES ('Mum - Dad', 'Zane - Ames', 'Jean - Paul')");
        exec("INSERT INTO Schedule (ScheduleName, ScheduleDesc) VALUES ('Day-to-day', 'Chores')");
        exec("INSERT INTO ScheduleDetail (ScheduleName, ScheduleDate, ScheduleBeginTime, ScheduleEvent) "
             "VALUES ('Day-to-day', '20261213', '9:00 Am', 'Sweep - floor')");
        exec("INSERT INTO NoteBook (NoteBookName, NoteBookDesc) VALUES ('To-do', 'Lists')");
        start();
        // Start-up makes the first book current by its key.
        QCOMPARE(Globals().CurrentAddressBook, QString("Mum - Dad"));

        QTreeWidgetItem* item = address("Mum - Dad", "Lee - Ross");
        QVERIFY(item);
        QCOMPARE(item->text(0), QString("Lee - Ross - Ann-Marie - (555) 123-4567 - 7"));
        click(item);
        QCOMPARE(Globals().CurrentAddressBook, QString("Mum - Dad"));
        QCOMPARE(Globals().SelectedAddressName, QString("Mum - Dad - Lee - Ross - Ann-Marie - (555) 123-4567"));
        QCOMPARE(label(), QString("Mum - Dad"));
        // Opened from the tree, the window shows that very address, not the
        // book's first: the names are the item's keys, not cut from its text.
        TAddress1* leeRoss = openFromTree(item);
        QVERIFY(leeRoss);
        QCOMPARE(entry(leeRoss, "DBEdit2"), QString("Lee - Ross"));
        QCOMPARE(entry(leeRoss, "DBEdit3"), QString("Ann-Marie"));
        closeChild(leeRoss);
        // The same for a first name holding the separator.
        QTreeWidgetItem* jeanPaul = address("Mum - Dad", "Zane - Ames");
        QVERIFY(jeanPaul);
        TAddress1* zane = openFromTree(jeanPaul);
        QVERIFY(zane);
        QCOMPARE(entry(zane, "DBEdit2"), QString("Zane - Ames"));
        QCOMPARE(entry(zane, "DBEdit3"), QString("Jean - Paul"));
        closeChild(zane);
        // The window opened from the tree finds the address after the book's
        // whole name, not at the book's first address.
        TAddress1* window = openFromTree(address("Mum - Dad", "Zane"));
        QVERIFY(window);
        QCOMPARE(entry(window, "DBEdit1"), QString("Mum - Dad"));
        QCOMPARE(entry(window, "DBEdit2"), QString("Zane"));
        closeChild(window);

        QTreeWidget* schedules = main->scheduleTree();
        QTreeWidgetItem* day = nullptr;
        for (int i = 0; i < schedules->topLevelItemCount(); ++i)
            if (schedules->topLevelItem(i)->data(0, TreeItemKeys::ScheduleName) == "Day-to-day")
                day = schedules->topLevelItem(i);
        QVERIFY(day);
        day->setExpanded(true);
        QCOMPARE(day->childCount(), 1);
        schedules->setCurrentItem(day->child(0));
        emit schedules->itemClicked(day->child(0), 0);
        QCOMPARE(Globals().CurrentSchedule, QString("Day-to-day"));

        QTreeWidget* notes = main->noteTree();
        QTreeWidgetItem* todo = nullptr;
        for (int i = 0; i < notes->topLevelItemCount(); ++i)
            if (notes->topLevelItem(i)->data(0, TreeItemKeys::NoteName) == "To-do")
                todo = notes->topLevelItem(i);
        QVERIFY(todo);
        notes->setCurrentItem(todo);
        emit notes->itemClicked(todo, 0);
        QCOMPARE(Globals().CurrentNote, QString("To-do"));
    }

    // The book the tree and its label show after a restart is the one the
    // Addresses command opens.
    void currentBookAfterRestart()
    {
        exec("INSERT INTO AddrBook (AddrBookName) VALUES ('Alpha')");
        exec("INSERT INTO AddrBook (AddrBookName) VALUES ('Zoo-keepers')");
        exec("INSERT INTO Addresses (ADBOOKID, LASTNAME, FIRSTNAME) VALUES ('Alpha', 'Ames', 'Al')");
        exec("INSERT INTO Addresses (ADBOOKID, LASTNAME, FIRSTNAME) VALUES ('Zoo-keepers', 'Zane', 'Zed')");
        start();
        QCOMPARE(Globals().CurrentAddressBook, QString("Alpha"));
        click(book("Zoo-keepers"));
        restart();

        QCOMPARE(label(), QString("Zoo-keepers"));
        QVERIFY(tree()->currentItem());
        QCOMPARE(tree()->currentItem()->data(0, TreeItemKeys::BookName).toString(), QString("Zoo-keepers"));
        QCOMPARE(Globals().CurrentAddressBook, QString("Zoo-keepers"));
        TAddress1* window = openAddresses();
        QVERIFY(window);
        QCOMPARE(entry(window, "DBEdit1"), QString("Zoo-keepers"));
        QCOMPARE(entry(window, "DBEdit2"), QString("Zane"));
        closeChild(window);

        // A book that has gone since: the first book is shown and used.
        exec("DELETE FROM AddrBook WHERE AddrBookName = 'Zoo-keepers'");
        restart();
        QCOMPARE(label(), QString("Alpha"));
        QCOMPARE(tree()->currentItem()->data(0, TreeItemKeys::BookName).toString(), QString("Alpha"));
        QCOMPARE(Globals().CurrentAddressBook, QString("Alpha"));
    }
};

QTEST_MAIN(TestTreeKeys)
#include "test_tree_keys.moc"
