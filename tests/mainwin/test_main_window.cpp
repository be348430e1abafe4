#include "app/Clock.h"
#include "app/Startup.h"
#include "app/TGlobals.h"
#include "data/DatabaseFile.h"
#include "data/SqlConnection.h"
#include "mainwin/TAddrBook1.h"
#include "mainwin/SystemColors.h"
#include "mainwin/TSelAdbk1.h"
#include "records/RecordWindow.h"
#include "ModalAnswer.h"
#include "TempDir.h"

#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

void exec(const QString& dbPath, const QString& sql)
{
    SqlConnection c(dbPath, QString());
    c.exec(sql);
}

QStringList topTexts(QTreeWidget* tree)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts << tree->topLevelItem(i)->text(0);
    return texts;
}

QStringList childTexts(QTreeWidgetItem* item)
{
    QStringList texts;
    for (int i = 0; i < item->childCount(); ++i)
        texts << item->child(i)->text(0);
    return texts;
}

void writeLines(const QString& path, const QStringList& lines)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write((lines.join("\r\n") + "\r\n").toUtf8());
}

// A stand-in child window for the window list: the real record windows
// register themselves the same way.
QWidget* makeChild(MainWindowServices* main)
{
    auto* child = new QWidget;
    child->setWindowTitle("Child");
    main->addChildWindow(child);
    return child;
}

} // namespace

// The main window as a user meets it: the trees filled from the database,
// clicks that make books, schedules and notes current, the window list and
// the picture area.
class TestMainWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDataDir> dir;
    std::unique_ptr<TAddrBook1> main;

    QString db() const { return dir->file("Quillery.Mdb"); }

    // A data folder with a database holding `sql`, then the program started on it.
    void start(const QStringList& sql = {}, const QStringList& options = {})
    {
        if (!sql.isEmpty()) {
            QCOMPARE(prepareDatabaseFile(dir->path()).kind, DatabaseFileStatus::Created);
            for (const QString& statement : sql)
                exec(db(), statement);
        }
        if (!options.isEmpty())
            writeLines(dir->file("Options.INI"), options);
        main = createWindows(dir->path(), nullptr);
        main->show();
        QVERIFY(main->startedUp());
    }

    void click(QTreeWidget* tree, QTreeWidgetItem* item)
    {
        tree->setCurrentItem(item);
        emit tree->itemClicked(item, 0);
    }

private slots:
    void init()
    {
        Globals() = TGlobals{};
        dir = std::make_unique<TempDataDir>();
    }

    void cleanup()
    {
        main.reset();
        dir.reset();
    }

    void firstStartShowsTheDefaultRows()
    {
        start();
        QCOMPARE(main->windowTitle(), QString("Quillery"));
        QCOMPARE(main->findChild<QTabWidget*>("PageControl1")->currentIndex(), 0);
        const QStringList books = topTexts(main->addressTree());
        QCOMPARE(books.size(), 1);
        QVERIFY(books[0].startsWith("*Default - Default Address Book 1 Description - "));
        QVERIFY(topTexts(main->scheduleTree())[0].startsWith("Schedule 1 - Schedule 1 Description - "));
        QVERIFY(topTexts(main->noteTree())[0].startsWith("Note 1 - Note 1 Description - "));
        QCOMPARE(main->findChild<QLabel*>("TLabel2")->text(), QString("*Default"));
        QCOMPARE(main->findChild<QLabel*>("TLabel4")->text(), QString("Note 1"));
        QVERIFY(!main->pictureAreaVisible());
        QCOMPARE(main->windowList()->count(), 0);
    }

    void addressTreeAndClicks()
    {
        start({"INSERT INTO AddrBook (AddrBookName, AddrBookDesc) VALUES ('Family', 'Relatives')",
               "INSERT INTO AddrBook (AddrBookName, AddrBookDesc) VALUES ('A-B', 'Hyphen book')",
               "INSERT INTO Addresses (ID, ADBOOKID, LASTNAME, FIRSTNAME, HOMEPHONE) VALUES (12, 'Family', 'Smith', 'John', 5551234567)",
               "INSERT INTO Addresses (ID, ADBOOKID, LASTNAME, FIRSTNAME) VALUES (13, 'family', 'Smith-Jones', 'Ann')",
               "INSERT INTO Addresses (ID, ADBOOKID, LASTNAME, FIRSTNAME) VALUES (14, 'Nowhere', 'Lost', 'Lee')",
               "INSERT INTO Addresses (ID, ADBOOKID, LASTNAME, FIRSTNAME) VALUES (15, 'A-B', 'Dash', 'Dot')"});
        QTreeWidget* tree = main->addressTree();
        QCOMPARE(tree->topLevelItemCount(), 2); // "A-B", "Family": no default row needed
        QTreeWidgetItem* family = tree->topLevelItem(1);
        family->setExpanded(true); // a book's addresses are read when it is opened
        tree->topLevelItem(0)->setExpanded(true);
        QCOMPARE(childTexts(family), (QStringList{"Smith - John - (555) 123-4567 - 12", "Smith-Jones - Ann - 0 - 13"}));
        QCOMPARE(childTexts(tree->topLevelItem(0)), QStringList{"Dash - Dot - 0 - 15"});
        // Start-up makes the first book current, by its key: a book named
        // "A-B" keeps its whole name.
        QCOMPARE(Globals().CurrentAddressBook, QString("A-B"));

        // A click on an address: book from its parent, address without the ID.
        click(tree, family->child(0));
        QCOMPARE(Globals().CurrentAddressBook, QString("Family"));
        QCOMPARE(Globals().SelectedAddressName, QString("Family - Smith - John - (555) 123-4567"));
        click(tree, family->child(1));
        QCOMPARE(Globals().SelectedAddressName, QString("Family - Smith-Jones - Ann - 0"));
        QCOMPARE(main->findChild<QLabel*>("TLabel2")->text(), QString("Family"));

        // A click on a book changes the book but keeps the last address.
        click(tree, tree->topLevelItem(0));
        QCOMPARE(Globals().CurrentAddressBook, QString("A-B"));
        QCOMPARE(Globals().SelectedAddressName, QString("Family - Smith-Jones - Ann - 0"));
    }

    // Closing a window that changed addresses refills the tree: the books
    // the user had open stay open, with their rows read again; the others
    // stay closed and unread.
    void refillKeepsOpenBooksOpen()
    {
        start({"INSERT INTO AddrBook (AddrBookName) VALUES ('Family')",
               "INSERT INTO AddrBook (AddrBookName) VALUES ('Work')",
               "INSERT INTO Addresses (ID, ADBOOKID, LASTNAME, FIRSTNAME) VALUES (1, 'Family', 'Smith', 'John')",
               "INSERT INTO Addresses (ID, ADBOOKID, LASTNAME, FIRSTNAME) VALUES (2, 'Work', 'Baker', 'Bo')"});
        QTreeWidget* tree = main->addressTree();
        QCOMPARE(topTexts(tree).size(), 2);
        tree->topLevelItem(0)->setExpanded(true); // Family
        exec(db(), "INSERT INTO Addresses (ID, ADBOOKID, LASTNAME, FIRSTNAME) VALUES (3, 'Family', 'Adams', 'Amy')");

        main->FillAddressBookTree();
        main->FillAddressItems();
        QTreeWidgetItem* family = tree->topLevelItem(0);
        QTreeWidgetItem* work = tree->topLevelItem(1);
        QVERIFY(family->isExpanded());
        QCOMPARE(childTexts(family), (QStringList{"Adams - Amy - 0 - 3", "Smith - John - 0 - 1"}));
        QVERIFY(!work->isExpanded());
        QCOMPARE(work->childCount(), 0);
        QCOMPARE(work->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);

        // A book gone since is simply not there; the others keep their state.
        exec(db(), "DELETE FROM Addresses WHERE ADBOOKID = 'Family'");
        exec(db(), "DELETE FROM AddrBook WHERE AddrBookName = 'Family'");
        work->setExpanded(true);
        main->FillAddressBookTree();
        main->FillAddressItems();
        QCOMPARE(tree->topLevelItemCount(), 1);
        QVERIFY(tree->topLevelItem(0)->isExpanded());
        QCOMPARE(childTexts(tree->topLevelItem(0)), QStringList{"Baker - Bo - 0 - 2"});
    }

    // A tree's one column is as wide as its widest shown item, so a long
    // text scrolls sideways instead of being cut short: when its page is
    // first shown, and after every change of its items or its type.
    void treeColumnsFitTheirWidestItems()
    {
        const QString longBook(40, 'b');
        const QString longName(50, 'n');
        start({"INSERT INTO AddrBook (AddrBookName, AddrBookDesc) VALUES ('Family', '" + longBook + "')",
               "INSERT INTO Addresses (ID, ADBOOKID, LASTNAME, FIRSTNAME) VALUES (1, 'Family', '" + longName + "', '" + longName + "')",
               "INSERT INTO NoteBook (NoteBookName, NoteBookDesc) VALUES ('Long', '" + QString(80, 'd') + "')"});
        auto* tabs = main->findChild<QTabWidget*>("PageControl1");
        QTreeWidget* tree = main->addressTree();
        const auto columnWidth = [](QTreeWidget* t) { return t->header()->sectionSize(0); };
        const auto textWidth = [](QTreeWidget* t, QTreeWidgetItem* item) {
            return t->fontMetrics().horizontalAdvance(item->text(0));
        };

        // Right in the page's first picture: no event runs between.
        tabs->setCurrentIndex(3);
        QTreeWidget* notes = main->noteTree();
        QTreeWidgetItem* longNote = notes->topLevelItem(notes->topLevelItemCount() - 1);
        QVERIFY(longNote->text(0).startsWith("Long - "));
        QVERIFY2(columnWidth(notes) >= textWidth(notes, longNote), qPrintable(longNote->text(0)));

        tabs->setCurrentIndex(1);
        QTreeWidgetItem* book = tree->topLevelItem(0);
        const int bookWidth = columnWidth(tree);
        QVERIFY(bookWidth >= textWidth(tree, book));
        QVERIFY(bookWidth < textWidth(tree, book) + 100); // as wide as needed, not wider

        book->setExpanded(true); // an address longer than its book, one step in
        QCOMPARE(book->childCount(), 1);
        QTRY_VERIFY(columnWidth(tree) >= textWidth(tree, book->child(0)) + tree->indentation());
        tree->resize(150, tree->height());
        QTRY_VERIFY(tree->horizontalScrollBar()->maximum() > 0);

        book->setExpanded(false);
        QTRY_COMPARE(columnWidth(tree), bookWidth);

        book->setText(0, book->text(0) + QString(40, 'x')); // a text changed in place
        QTRY_VERIFY(columnWidth(tree) >= textWidth(tree, book));

        QFont bold = tree->font();
        bold.setBold(true);
        tree->setFont(bold);
        QTRY_VERIFY(columnWidth(tree) >= textWidth(tree, book));
        QVERIFY(textWidth(tree, book) > bookWidth + 40);
    }

    void scheduleAndNoteClicks()
    {
        start({"INSERT INTO Schedule (ScheduleName, ScheduleDesc) VALUES ('Work', 'Office')",
               "INSERT INTO ScheduleDetail (ScheduleName, ScheduleDate, ScheduleBeginTime, ScheduleEvent) "
               "VALUES ('Work', '20261213', '9:00 Am', 'Standup')",
               "INSERT INTO NoteBook (NoteBookName, NoteBookDesc) VALUES ('Ideas', 'Loose thoughts')",
               "INSERT INTO NoteBook (NoteBookName, NoteBookDesc) VALUES ('Books', 'To read')"});
        QTreeWidget* schedules = main->scheduleTree();
        schedules->topLevelItem(0)->setExpanded(true); // a schedule's entries are read when it is opened
        QCOMPARE(childTexts(schedules->topLevelItem(0)), QStringList{"Standup - 12/13/2026 - 9:00 Am - Work"});
        click(schedules, schedules->topLevelItem(0)->child(0));
        QCOMPARE(Globals().CurrentSchedule, QString("Work"));
        QCOMPARE(main->findChild<QLabel*>("TLabel3")->text(), QString("Work"));

        QTreeWidget* notes = main->noteTree();
        QCOMPARE(notes->topLevelItemCount(), 2);
        click(notes, notes->topLevelItem(1));
        QCOMPARE(Globals().CurrentNote, QString("Ideas"));
    }

    void optionFileNamesTheCurrentBook_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("current");
        QTest::newRow("another book") << "zoo" << "Zoo";
        QTest::newRow("a stale name") << "Gone" << "Alpha";
    }

    // The tree selects and labels the stored book, and that book is the
    // current one; a name no book has gives the first book.
    void optionFileNamesTheCurrentBook()
    {
        QFETCH(QString, stored);
        QFETCH(QString, current);
        start({"INSERT INTO AddrBook (AddrBookName) VALUES ('Alpha')",
               "INSERT INTO AddrBook (AddrBookName) VALUES ('Zoo')"},
              {stored, "", "Note 9"});
        QCOMPARE(main->findChild<QLabel*>("TLabel2")->text(), current);
        QTreeWidgetItem* selected = main->addressTree()->currentItem();
        QVERIFY(selected);
        QVERIFY(selected->text(0).startsWith(current + " - "));
        QCOMPARE(Globals().CurrentAddressBook, current);
        QCOMPARE(Globals().CurrentNote, QString("Note 9")); // kept: no such note, nothing selected
        QCOMPARE(main->findChild<QLabel*>("TLabel4")->text(), QString()); // never its object name
    }

    void windowListFollowsItsWindows()
    {
        start();
        main->registerChildFactory("TAddress1", makeChild);
        QComboBox* list = main->windowList();
        auto* addresses = main->findChild<QToolButton*>("TAddrBtn");
        addresses->click();
        addresses->click();
        QCOMPARE(list->count(), 2);
        QMdiArea* area = main->MDIArea();
        QList<QMdiSubWindow*> frames = area->subWindowList(QMdiArea::CreationOrder);
        frames[0]->widget()->setWindowTitle("Name & Address - First");
        frames[1]->widget()->setWindowTitle("Name & Address - Second");
        QCOMPARE(list->itemText(0), QString("Name & Address - First"));
        QCOMPARE(list->itemText(1), QString("Name & Address - Second"));

        // A click on a line shows the window with that caption.
        area->setActiveSubWindow(frames[1]);
        list->setCurrentIndex(0);
        emit list->activated(0);
        QCOMPARE(area->activeSubWindow(), frames[0]);
        QCOMPARE(main->findChild<QLabel*>("StatusPanel1")->text(), QString("Name & Address - First"));

        // Closing a window takes away its own line, even when captions repeat.
        frames[1]->widget()->setWindowTitle("Name & Address - First");
        frames[0]->close();
        QTRY_COMPARE(list->count(), 1);
        QCOMPARE(list->itemText(0), QString("Name & Address - First"));
        QCOMPARE(area->subWindowList().size(), 1);

        // The status bar shows the active child's caption, and nothing once
        // the last child is closed.
        auto* status = main->findChild<QLabel*>("StatusPanel1");
        frames[1]->widget()->setWindowTitle("Name & Address - Last");
        area->setActiveSubWindow(frames[1]);
        QCOMPARE(status->text(), QString("Name & Address - Last"));
        frames[1]->close();
        QTRY_COMPARE(area->subWindowList().size(), 0);
        QCOMPARE(status->text(), QString());
    }

    void windowMenuListsTheChildWindows()
    {
        start();
        main->registerChildFactory("TNoteBook1", makeChild);
        auto* notes = main->findChild<QToolButton*>("TNotesBtn");
        notes->click();
        notes->click();
        QList<QMdiSubWindow*> frames = main->MDIArea()->subWindowList(QMdiArea::CreationOrder);
        frames[1]->widget()->setWindowTitle("Clip Notes - Second");
        auto* menu = main->menuBar()->findChild<QMenu*>("Window1");
        emit menu->aboutToShow();
        auto* first = menu->findChild<QAction*>("WindowMenuChild1");
        auto* second = menu->findChild<QAction*>("WindowMenuChild2");
        QVERIFY(first && second);
        QCOMPARE(first->text(), QString("&1 Clip Notes - Note 1"));
        QCOMPARE(second->text(), QString("&2 Clip Notes - Second"));
        // An ampersand in a caption is shown, not taken for an access key.
        frames[1]->widget()->setWindowTitle("Name & Address - Smith");
        emit menu->aboutToShow();
        const auto listed = [menu](const QString& name) -> QAction* {
            for (QAction* action : menu->actions())
                if (action->objectName() == name)
                    return action;
            return nullptr;
        };
        second = listed("WindowMenuChild2");
        QCOMPARE(second->text(), QString("&2 Name && Address - Smith"));
        first = listed("WindowMenuChild1");
        QVERIFY(second->isChecked() && !first->isChecked()); // the newest is active
        first->trigger();
        QCOMPARE(main->MDIArea()->activeSubWindow(), frames[0]);
        main->findChild<QToolButton*>("TNextBtn")->click();
        QCOMPARE(main->MDIArea()->activeSubWindow(), frames[1]);
        main->findChild<QToolButton*>("TPrevBtn")->click();
        QCOMPARE(main->MDIArea()->activeSubWindow(), frames[0]);

        // Showing the menu again lists the windows anew, without old lines.
        frames[1]->close();
        QTRY_COMPARE(main->MDIArea()->subWindowList().size(), 1);
        emit menu->aboutToShow();
        QTRY_VERIFY(!menu->findChild<QAction*>("WindowMenuChild2"));
        QVERIFY(menu->findChild<QAction*>("WindowMenuChild1"));
    }

    void arrangementsKeepChildrenUsable_data()
    {
        QTest::addColumn<QString>("arrangement");
        QTest::newRow("cascade") << "Cascade1";
        QTest::newRow("tile horizontally") << "TileHorizontally1";
        QTest::newRow("tile vertically") << "TileVertically1";
        QTest::newRow("arrange all") << "ArrangeAll1";
    }

    // Even after "Minimize All", an arrangement shows every child at no less
    // than the size its controls need; the frame scrolls when they do not fit.
    void arrangementsKeepChildrenUsable()
    {
        QFETCH(QString, arrangement);
        start();
        main->registerChildFactory("TNoteBook1", [](MainWindowServices* services) -> QWidget* {
            auto* child = new QWidget;
            child->setMinimumSize(420, 300);
            child->setWindowTitle("Child");
            services->addChildWindow(child);
            return child;
        });
        auto* notes = main->findChild<QToolButton*>("TNotesBtn");
        for (int i = 0; i < 4; ++i)
            notes->click();
        main->menuBar()->findChild<QAction*>("MinimizeAll1")->trigger();
        const QList<QMdiSubWindow*> frames = main->MDIArea()->subWindowList();
        QCOMPARE(frames.size(), 4);
        QVERIFY(frames.first()->isMinimized());

        main->menuBar()->findChild<QAction*>(arrangement)->trigger();
        for (QMdiSubWindow* frame : frames) {
            QVERIFY(!frame->isMinimized());
            QVERIFY2(frame->widget()->width() >= 420 && frame->widget()->height() >= 300,
                     qPrintable(QStringLiteral("%1 x %2").arg(frame->widget()->width()).arg(frame->widget()->height())));
        }
    }

    void pictureAreaGivesWayToChildWindows()
    {
        const QString picture = dir->file("sunset.png");
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(picture));
        start({}, {"", "", "", picture});
        QVERIFY(main->pictureAreaVisible());
        main->registerChildFactory("TNoteBook1", makeChild);
        main->findChild<QToolButton*>("TNotesBtn")->click();
        QVERIFY(!main->pictureAreaVisible());
        QCOMPARE(main->windowList()->itemText(0), QString("Clip Notes - Note 1"));
        main->MDIArea()->subWindowList()[0]->close();
        QTRY_VERIFY(main->pictureAreaVisible());
    }

    void selectAddressBookDialog()
    {
        start({"INSERT INTO AddrBook (AddrBookName) VALUES ('Family')",
               "INSERT INTO AddrBook (AddrBookName) VALUES ('Work')"});
        auto* dialog = qobject_cast<TSelAdbk1*>(main->window("TSelAdbk1"));
        QVERIFY(dialog);
        main->menuBar()->findChild<QAction*>("SelectCurrentAddressBook1")->trigger();
        QVERIFY(dialog->isVisible());
        auto* list = dialog->findChild<QListWidget*>("ListView1");
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(1)->text(), QString("Work"));
        QVERIFY(Globals().DialogCancelled);

        dialog->findChild<QPushButton*>("OKBtn")->click(); // nothing selected: nothing happens
        QVERIFY(dialog->isVisible());
        list->setCurrentRow(1);
        emit list->itemClicked(list->item(1));
        QCOMPARE(dialog->findChild<QLabel*>("Label1")->text(), QString("Address Book: Work"));
        dialog->findChild<QPushButton*>("OKBtn")->click();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(Globals().CurrentAddressBook, QString("Work"));
        QVERIFY(!Globals().DialogCancelled);
        QCOMPARE(main->findChild<QLabel*>("TLabel2")->text(), QString("Work"));
        // The tree's selection stays where it was.
        QVERIFY(main->addressTree()->currentItem()->text(0).startsWith("Family"));

        dialog->show();
        dialog->findChild<QPushButton*>("CancelBtn")->click();
        QVERIFY(Globals().DialogCancelled);
    }

    void boldTypeKeepsSelectionLabelsWhole()
    {
        QStringList options(27);
        for (int line = 5; line <= 12; ++line) // geometry lines hold numbers
            options[line - 1] = "0";
        options[23] = "TRUE"; // Use Bold Type on Program Text
        start({}, options);
        QVERIFY(Globals().UseBoldType);
        for (int i = 1; i <= 5; ++i) {
            auto* label = main->findChild<QLabel*>(QString("Label%1").arg(i));
            QVERIFY(label->font().bold());
            QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(label->text()),
                     qPrintable(label->text()));
            QVERIFY(label->geometry().right() < label->parentWidget()->width());
        }
    }

    // A window opened in the work area keeps its own type, whatever the
    // desktop's type, as the windows outside it do; the main window's own
    // colour still fills the splitter's handle and the strip beside the tabs.
    void workAreaWindowsKeepTheirOwnType()
    {
        const QFont desktopType = QApplication::font();
        QFont large = desktopType;
        large.setPointSize(RecordWindow::designedFont().pointSize() + 5);
        QApplication::setFont(large);
        start();
        main->findChild<QToolButton*>("TAddrBtn")->click();
        QCOMPARE(main->MDIArea()->subWindowList().size(), 1);
        QWidget* names = main->MDIArea()->subWindowList()[0]->widget();
        const QList<QLabel*> labels = names->findChildren<QLabel*>();
        QVERIFY(!labels.isEmpty());
        for (QLabel* label : labels) {
            if (!label->property("colorRole").isValid())
                continue;
            QVERIFY2(label->font().pointSize() == RecordWindow::designedFont().pointSize(),
                     qPrintable(label->objectName() + ": " + label->font().toString()));
        }
        QApplication::setFont(desktopType);

        const QColor mainColor = toQColor(Globals().MainStartColor);
        QWidget* handle = main->findChild<QSplitter*>("Splitter1")->handle(1);
        const QImage handleImage = handle->grab().toImage();
        QCOMPARE(handleImage.pixelColor(0, 2).name(), mainColor.name()); // clear of its grip in the middle
        auto* tabs = main->findChild<QTabWidget*>("PageControl1");
        const QImage tabsImage = tabs->grab().toImage();
        const int besideTabs = tabs->tabBar()->geometry().right() + 2;
        QVERIFY(besideTabs < tabsImage.width());
        QCOMPARE(tabsImage.pixelColor(besideTabs, tabs->tabBar()->height() / 2).name(), mainColor.name());
    }

    // The pane's pages run from the main start colour at the top to the end
    // colour at the bottom, with labels in the main text colour; the trees
    // take the list colours, their scroll bars the desktop's; new colours
    // are followed at once.
    void panePagesAndTreesTakeTheirColours()
    {
        start({"INSERT INTO AddrBook (AddrBookName, AddrBookDesc) VALUES ('Family', 'Relatives')"});
        auto* tabs = main->findChild<QTabWidget*>("PageControl1");
        auto* tree = main->findChild<QTreeWidget*>("TreeView1");
        tabs->setCurrentWidget(tree->parentWidget());
        for (const auto& [start, end, text, list, listText] :
             {std::tuple{0x000000FFu, 0x00FF0000u, 0x00008000u, 0x0080FFFFu, 0x00800080u},
              std::tuple{0x00004000u, 0x00FFFF00u, 0x00FFFFFFu, 0x00202020u, 0x0000FFFFu}}) {
            TGlobals& g = Globals();
            g.MainStartColor = start;
            g.MainEndColor = end;
            g.MainTextColor = text;
            g.ListColor = list;
            g.ListTextColor = listText;
            main->ApplyColors();
            QWidget* page = tree->parentWidget();
            const QImage pageImage = page->grab().toImage();
            // Beside the current name at the top, and in the margin under the
            // tree: near the ends of the gradient.
            const auto near = [](const QColor& seen, TColor wanted) {
                const QColor w = toQColor(wanted);
                return qAbs(seen.red() - w.red()) < 8 && qAbs(seen.green() - w.green()) < 8
                    && qAbs(seen.blue() - w.blue()) < 8;
            };
            const QColor top = pageImage.pixelColor(page->width() - 1, 0);
            QVERIFY2(near(top, start), qPrintable(top.name()));
            const QColor bottom = pageImage.pixelColor(page->width() / 2, page->height() - 1);
            QVERIFY2(near(bottom, end), qPrintable(bottom.name()));

            const QImage treeImage = tree->viewport()->grab().toImage();
            QCOMPARE(treeImage.pixelColor(treeImage.width() - 2, treeImage.height() - 2).name(),
                     toQColor(list).name());
            QCOMPARE(tree->palette().color(QPalette::Text).name(), toQColor(listText).name());
            QCOMPARE(tree->verticalScrollBar()->palette().color(QPalette::Window).name(),
                     QApplication::palette().color(QPalette::Window).name());

            auto* label = main->findChild<QLabel*>("TLabel2");
            QCOMPARE(label->text(), QString("Family"));
            const QImage labelImage = label->grab().toImage();
            bool textInMainTextColour = false;
            for (int y = 0; y < labelImage.height() && !textInMainTextColour; ++y) {
                for (int x = 0; x < labelImage.width() && !textInMainTextColour; ++x)
                    textInMainTextColour = labelImage.pixelColor(x, y).name() == toQColor(text).name();
            }
            QVERIFY(textInMainTextColour);
        }
    }

    // The toolbar's buttons are faces running from the button start colour
    // to the end colour at their middle and back, in a grey border that takes
    // the text colour under the mouse; the toolbar runs from the toolbar
    // start colour to its end colour, and the status bar has the main colour.
    void toolbarAndStatusBarTakeTheirColours()
    {
        start();
        TGlobals& g = Globals();
        g.ButtonStartColor = 0x00FF0000; // blue
        g.ButtonEndColor = 0x0000FFFF;   // yellow
        g.ButtonTextColor = 0x00008000;  // green
        g.ToolbarStartColor = 0x000000FF;
        g.ToolbarEndColor = 0x00FF00FF;
        g.MainStartColor = 0x00808000;
        main->ApplyColors();
        const auto near = [](const QColor& seen, TColor wanted) {
            const QColor w = toQColor(wanted);
            return qAbs(seen.red() - w.red()) < 12 && qAbs(seen.green() - w.green()) < 12
                && qAbs(seen.blue() - w.blue()) < 12;
        };

        auto* button = main->findChild<QToolButton*>("TAddrBtn");
        QImage face = button->grab().toImage();
        const int middle = face.height() / 2;
        // Just inside the border at the top, the face is still mostly the start colour.
        const QColor top = face.pixelColor(3, 1);
        QVERIFY2(top.blue() > 200 && top.red() < 60 && top.green() < 60, qPrintable(top.name()));
        QVERIFY2(near(face.pixelColor(3, middle), g.ButtonEndColor), qPrintable(face.pixelColor(3, middle).name()));
        QCOMPARE(face.pixelColor(0, middle).name(), QString("#6d6d6d"));
        int captionPixels = 0;
        for (int y = 0; y < face.height(); ++y) {
            for (int x = 0; x < face.width(); ++x)
                captionPixels += near(face.pixelColor(x, y), g.ButtonTextColor);
        }
        QVERIFY2(captionPixels > 10, qPrintable(QString::number(captionPixels)));
        button->setAttribute(Qt::WA_UnderMouse, true);
        face = button->grab().toImage();
        button->setAttribute(Qt::WA_UnderMouse, false);
        QCOMPARE(face.pixelColor(0, middle).name(), toQColor(g.ButtonTextColor).name());
        // Its caption has its room, with the border round it.
        QVERIFY(button->width() >= button->fontMetrics().horizontalAdvance(button->text()) + 2);

        auto* bar = main->findChild<QToolBar*>("ToolBar1");
        const QImage barImage = bar->grab().toImage();
        QVERIFY2(near(barImage.pixelColor(bar->width() - 1, 0), g.ToolbarStartColor),
                 qPrintable(barImage.pixelColor(bar->width() - 1, 0).name()));
        QVERIFY2(near(barImage.pixelColor(bar->width() - 1, bar->height() - 1), g.ToolbarEndColor),
                 qPrintable(barImage.pixelColor(bar->width() - 1, bar->height() - 1).name()));

        // The button that holds what the toolbar has no room for is a face too.
        auto* extension = bar->findChild<QToolButton*>("qt_toolbar_ext_button");
        QVERIFY(extension);
        extension->resize(20, 30);
        const QImage extensionImage = extension->grab().toImage();
        QVERIFY2(near(extensionImage.pixelColor(3, 15), g.ButtonEndColor),
                 qPrintable(extensionImage.pixelColor(3, 15).name()));

        QCOMPARE(main->statusBar()->grab().toImage().pixelColor(2, 2).name(), toQColor(g.MainStartColor).name());
    }

    void clockShowsDateAndTime()
    {
        Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(9, 5, 7)));
        start();
        QTRY_VERIFY(main->findChild<QLabel*>("StatusPanel0")->text().startsWith("         "));
        QVERIFY(main->findChild<QLabel*>("StatusPanel0")->text().contains("05:07")
                || main->findChild<QLabel*>("StatusPanel0")->text().contains("5:07"));
        Clock::setFixed(QDateTime());
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
