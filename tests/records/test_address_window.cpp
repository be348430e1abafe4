#include "RecordTestSupport.h"
#include "LayoutChecks.h"
#include "app/Clock.h"
#include "app/Startup.h"
#include "mainwin/PictureView.h"
#include "mainwin/TAddrBook1.h"
#include "records/DateEntryFormat.h"
#include "records/RecordDialogs.h"
#include "records/TAddrPict1.h"
#include "records/TAddress1.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabBar>
#include <QTreeWidget>

using namespace recordtest;

namespace {

struct Address
{
    QString book;
    QString last;
    QString first;
    QVariant phone;
    QString picture;
};

// Family, sorted by last and first name: Brown Bob, Miller Mary, Smith Adam,
// Smith John, Smith-Jones Ann. Work: Adams Al, Zimmer Zoe.
const QList<Address> someAddresses{
    {"Family", "Smith", "John", 5551234567.0, {}},
    {"Family", "Smith-Jones", "Ann", {}, {}},
    {"Family", "Brown", "Bob", 5550001111.0, {}},
    {"Family", "Smith", "Adam", {}, {}},
    {"Family", "Miller", "Mary", 3125550199.0, {}},
    {"Work", "Zimmer", "Zoe", {}, {}},
    {"Work", "Adams", "Al", {}, {}},
};

} // namespace

// The names and addresses window inside the whole program: opened from the
// main window's tree and commands, on a real database file.
class TestAddressWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDataDir> dir;
    std::unique_ptr<TAddrBook1> main;

    void addBook(const QString& name)
    {
        exec(*dir, "INSERT INTO AddrBook (AddrBookName, AddrBookDesc) VALUES (?, ?)", {name, name + " book"});
    }

    void addAddresses(const QList<Address>& addresses)
    {
        for (const Address& a : addresses)
            exec(*dir,
                 "INSERT INTO Addresses (ADBOOKID, LASTNAME, FIRSTNAME, HOMEPHONE, PicturePath) VALUES (?, ?, ?, ?, ?)",
                 {a.book, a.last, a.first, a.phone, a.picture.isNull() ? QVariant() : QVariant(a.picture)});
    }

    void start()
    {
        main = createWindows(dir->path(), nullptr);
        main->show();
        QVERIFY(main->startedUp());
    }

    // The usual program: two books and their addresses.
    void startWithAddresses(const QList<Address>& extra = {})
    {
        addBook("Family");
        addBook("Work");
        addAddresses(someAddresses + extra);
        start();
    }

    QTreeWidget* tree() { return main->addressTree(); }

    QTreeWidgetItem* bookItem(const QString& book)
    {
        for (int i = 0; i < tree()->topLevelItemCount(); ++i) {
            if (tree()->topLevelItem(i)->text(0).startsWith(book + " - "))
                return tree()->topLevelItem(i);
        }
        return nullptr;
    }

    QTreeWidgetItem* addressItem(const QString& book, const QString& text)
    {
        QTreeWidgetItem* parent = bookItem(book);
        if (parent)
            parent->setExpanded(true); // its addresses are read when it is opened
        for (int i = 0; parent && i < parent->childCount(); ++i) {
            if (parent->child(i)->text(0).startsWith(text + " - "))
                return parent->child(i);
        }
        return nullptr;
    }

    QStringList addressTexts(const QString& book)
    {
        QStringList texts;
        QTreeWidgetItem* parent = bookItem(book);
        if (parent)
            parent->setExpanded(true);
        for (int i = 0; parent && i < parent->childCount(); ++i)
            texts << parent->child(i)->text(0).section(" - ", 0, 2);
        return texts;
    }

    // A click and a double click on an item, as a user opens an address.
    TAddress1* openFromTree(QTreeWidgetItem* item)
    {
        const int before = main->MDIArea()->subWindowList().size();
        tree()->setCurrentItem(item);
        emit tree()->itemClicked(item, 0);
        emit tree()->itemDoubleClicked(item, 0);
        return newestWindow(before);
    }

    // The Addresses command on the toolbar.
    TAddress1* openFromToolbar()
    {
        const int before = main->MDIArea()->subWindowList().size();
        main->findChild<QToolButton*>("TAddrBtn")->click();
        return newestWindow(before);
    }

    TAddress1* newestWindow(int before)
    {
        const QList<QMdiSubWindow*> frames = main->MDIArea()->subWindowList(QMdiArea::CreationOrder);
        if (frames.size() != before + 1)
            return nullptr;
        auto* window = qobject_cast<TAddress1*>(frames.last()->widget());
        // Shown and activated, as the window is once the event loop has run.
        if (window && !QTest::qWaitFor([window] { return !window->opening(); }, 2000))
            qWarning("the new window was not activated");
        return window;
    }

    QMdiSubWindow* frameOf(QWidget* window)
    {
        for (QMdiSubWindow* frame : main->MDIArea()->subWindowList())
            if (frame->widget() == window)
                return frame;
        return nullptr;
    }

    void closeWindow(QWidget* window)
    {
        QPointer<QMdiSubWindow> frame = frameOf(window);
        QVERIFY(frame);
        frame->close();
        QTRY_VERIFY(frame.isNull());
    }

    static QString shown(TAddress1* window) { return textOf(window, "DBEdit2") + " " + textOf(window, "DBEdit3"); }

    QString picture(const QString& name, Qt::GlobalColor color)
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(color);
        const QString path = dir->file(name);
        image.save(path, "PNG");
        return path;
    }

private slots:
    void init()
    {
        dir = std::make_unique<TempDataDir>();
        prepareFolder(*dir);
    }

    void cleanup()
    {
        main.reset();
        dir.reset();
        RecordDialogs::setPictureFileChooser({});
    }

    // The tree item's text picks the row: by book, last and first name, each
    // a prefix; a text that finds nothing leaves the window on the book's
    // first address.
    void opensOnTheAddressPickedInTheTree_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("opensOn");
        QTest::newRow("last and first name") << "Family" << "Smith - John - (555) 123-4567"
                                             << "Name & Address - Family - Smith - John - (555) 123-4567" << "Smith John";
        QTest::newRow("the first name tells two Smiths apart") << "Family" << "Smith - Adam - 0"
                                                               << "Name & Address - Family - Smith - Adam - 0" << "Smith Adam";
        QTest::newRow("hyphen in the last name") << "Family" << "Smith-Jones - Ann - 0"
                                                 << "Name & Address - Family - Smith-Jones - Ann - 0" << "Smith-Jones Ann";
        QTest::newRow("another book") << "Work" << "Zimmer - Zoe - 0" << "Name & Address - Work - Zimmer - Zoe - 0"
                                      << "Zimmer Zoe";
    }

    void opensOnTheAddressPickedInTheTree()
    {
        QFETCH(QString, book);
        QFETCH(QString, item);
        QFETCH(QString, caption);
        QFETCH(QString, opensOn);
        startWithAddresses();
        QTreeWidgetItem* picked = addressItem(book, item);
        QVERIFY(picked);
        TAddress1* window = openFromTree(picked);
        QVERIFY(window);
        QCOMPARE(shown(window), opensOn);
        QCOMPARE(window->bookName(), book);
        QCOMPARE(textOf(window, "DBEdit1"), book);
        QCOMPARE(window->windowTitle(), caption);
        QCOMPARE(main->windowList()->count(), 1);
        QCOMPARE(main->windowList()->itemText(0), caption);
        QCOMPARE(main->findChild<QLabel*>("StatusPanel1")->text(), caption);
        QCOMPARE(window->table().state(), TableCursor::State::Edit); // ready for typing
        QVERIFY(!main->pictureAreaVisible());
        QVERIFY(frameOf(window)->isMaximized());
    }

    // The tree is built at start-up; an address deleted since then is not
    // found, and the window shows the book's first address.
    void anAddressNoLongerThereOpensOnTheFirstOfTheBook()
    {
        startWithAddresses();
        exec(*dir, "DELETE FROM Addresses WHERE LASTNAME = 'Smith' AND FIRSTNAME = 'John'");
        TAddress1* window = openFromTree(addressItem("Family", "Smith - John - (555) 123-4567"));
        QVERIFY(window);
        QCOMPARE(shown(window), QString("Brown Bob"));
        QCOMPARE(child<QProgressBar>(window, "TProgressFill1")->value(), 25); // row 1 of 4
    }

    // The Addresses command shows the current book from its first address
    // and keeps the window's own caption.
    void addressesCommandOpensTheCurrentBook()
    {
        startWithAddresses();
        tree()->setCurrentItem(bookItem("Work"));
        emit tree()->itemClicked(bookItem("Work"), 0);
        Globals().SelectedAddressName = "Family - Smith - John - (555) 123-4567";
        TAddress1* window = openFromToolbar();
        QVERIFY(window);
        QVERIFY(Globals().SelectedAddressName.isEmpty());
        QCOMPARE(shown(window), QString("Adams Al"));
        QCOMPARE(window->windowTitle(), QString("Name and Address Maintenance"));
        QCOMPARE(main->windowList()->itemText(0), QString("Name and Address Maintenance"));
    }

    // The window reads its book while it builds its controls; an address
    // written meanwhile is still there when it opens.
    void anAddressWrittenWhileTheWindowIsBuiltIsShown()
    {
        startWithAddresses();
        Globals().CurrentAddressBook = "Work";
        Globals().SelectedAddressName.clear();
        auto* window = new TAddress1;
        QTRY_VERIFY(window->table().prefetchReady());
        addAddresses({{"Work", "Aaron", "Abe", {}, {}}});
        main->addChildWindow(window)->showMaximized();
        QCOMPARE(window->table().recordCount(), 3);
        QCOMPARE(shown(window), QString("Aaron Abe"));
    }

    // Only the book's rows, also when the book's name holds quotes.
    void showsOnlyItsBook_data()
    {
        QTest::addColumn<QString>("book");
        QTest::newRow("plain name") << "Family";
        QTest::newRow("a quote in the name") << "O'Brien's";
    }

    void showsOnlyItsBook()
    {
        QFETCH(QString, book);
        addBook(book);
        addBook("Other");
        addAddresses({{book, "Kelly", "Kim", {}, {}},
                      {"Other", "Lee", "Lou", {}, {}},
                      {book, "Adams", "Al", {}, {}},
                      {"O", "Quinn", "Quin", {}, {}},
                      {"Other", "Baker", "Bea", {}, {}}});
        start();
        TAddress1* window = openFromTree(addressItem(book, "Kelly - Kim - 0"));
        QVERIFY(window);
        QCOMPARE(window->table().filter(), "[ADBOOKID] = '" + QString(book).replace("'", "''") + "'");
        QCOMPARE(window->table().recordCount(), 2);
        QCOMPARE(shown(window), QString("Kelly Kim"));
        click(window, "TFirstBtn");
        QCOMPARE(shown(window), QString("Adams Al"));
        click(window, "TLastBtn");
        QCOMPARE(shown(window), QString("Kelly Kim"));
        // A new address goes into the book.
        click(window, "TAddBtn");
        typeInto(window, "DBEdit2", "Young");
        click(window, "TSaveBtn");
        QCOMPARE(column(*dir, "SELECT ADBOOKID FROM Addresses WHERE LASTNAME = 'Young'"), QStringList{book});
        QCOMPARE(window->table().recordCount(), 3);
    }

    // An empty book opens on a new row that already holds the book's name;
    // its book entry can be typed until the row is written.
    void anEmptyBookOpensOnANewRow()
    {
        addBook("Empty");
        start();
        tree()->setCurrentItem(bookItem("Empty"));
        emit tree()->itemClicked(bookItem("Empty"), 0);
        TAddress1* window = openFromToolbar();
        QVERIFY(window);
        QCOMPARE(window->table().state(), TableCursor::State::Insert);
        QCOMPARE(textOf(window, "DBEdit1"), QString("Empty"));
        QVERIFY(!child<QLineEdit>(window, "DBEdit1")->isReadOnly());
        // Typing starts in the last name, never in the book's name.
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(window, "DBEdit2"));
        typeInto(window, "DBEdit2", "First");
        click(window, "TSaveBtn");
        QCOMPARE(column(*dir, "SELECT ADBOOKID || '/' || LASTNAME FROM Addresses"), QStringList{"Empty/First"});
        QVERIFY(child<QLineEdit>(window, "DBEdit1")->isReadOnly());
        // Started beside a shown row, a new row's book entry is read-only at once.
        click(window, "TAddBtn");
        QVERIFY(child<QLineEdit>(window, "DBEdit1")->isReadOnly());
        QCOMPARE(textOf(window, "DBEdit1"), QString("Empty"));
    }

    // With no current book the window shows no rows and starts a new row
    // whose book is empty.
    void noCurrentBookStartsARowWithoutABook()
    {
        startWithAddresses();
        Globals().CurrentAddressBook.clear();
        TAddress1* window = openFromToolbar();
        QVERIFY(window);
        QCOMPARE(window->table().recordCount(), 0);
        QCOMPARE(window->table().state(), TableCursor::State::Insert);
        QCOMPARE(textOf(window, "DBEdit1"), QString());
        QCOMPARE(textOf(window, "DBEdit2"), QString());
    }

    // A letter tab moves to the book's first last name with that letter;
    // with none, the row stays.
    void letterTabs_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("opensOn");
        QTest::newRow("M") << "M" << "Miller Mary";
        QTest::newRow("S: the first of several") << "S" << "Smith Adam";
        QTest::newRow("Z is only in another book") << "Z" << "Smith John";
        QTest::newRow("no name with Q") << "Q" << "Smith John";
    }

    void letterTabs()
    {
        QFETCH(QString, letter);
        QFETCH(QString, opensOn);
        startWithAddresses();
        TAddress1* window = openFromTree(addressItem("Family", "Smith - John - (555) 123-4567"));
        QVERIFY(window);
        auto* tabs = child<QTabBar>(window, "TabSet1");
        QCOMPARE(tabs->count(), 26);
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(tabs->tabText(0), QString("A"));
        QCOMPARE(tabs->toolTip(), QString("Set Lastname to Letter Selected"));
        // The strip runs along the bottom of the window, below the panel.
        auto* strip = child<QWidget>(window, "TabPanel");
        QVERIFY(strip->height() >= tabs->sizeHint().height());
        QCOMPARE(strip->geometry().bottom(), child<QWidget>(window, "Client")->height() - 1);
        QVERIFY(strip->y() > child<QWidget>(window, "Frame1")->geometry().bottom());

        tabs->setCurrentIndex(letter.at(0).unicode() - 'A');
        QCOMPARE(tabs->tabText(tabs->currentIndex()), letter);
        QCOMPARE(shown(window), opensOn);
        QCOMPARE(textOf(window, "DBEdit1"), QString("Family"));
    }

    // The letter tabs in the toolbar's colours: each a box of the strip
    // colour, the chosen one in the end colour, grey at its sides and foot,
    // its letter in the text colour and the room the letter needs.
    void letterTabsTakeTheToolbarColours()
    {
        startWithAddresses();
        TGlobals& g = Globals();
        g.ToolbarStartColor = 0x0000FFFF; // yellow; stored as 0x00BBGGRR
        g.ToolbarEndColor = 0x00FF00FF;   // magenta
        g.ToolbarTextColor = 0x00008000;  // green
        TAddress1* window = openFromTree(addressItem("Family", "Smith - John - (555) 123-4567"));
        QVERIFY(window);
        auto* tabs = child<QTabBar>(window, "TabSet1");
        const QImage shot = tabs->grab().toImage().scaled(tabs->size());
        const QColor grey(0x80, 0x80, 0x80);
        const QRect chosen = tabs->tabRect(0);
        const QRect next = tabs->tabRect(1);
        QCOMPARE(shot.pixelColor(chosen.left() + 2, 2), QColor(Qt::magenta));
        QCOMPARE(shot.pixelColor(next.left() + 2, 2), QColor(Qt::yellow));
        QCOMPARE(shot.pixelColor(next.left(), 2), grey);
        QCOMPARE(shot.pixelColor(next.left() + 2, next.bottom()), grey);
        int letterPixels = 0;
        for (int y = next.top(); y <= next.bottom(); ++y)
            for (int x = next.left(); x <= next.right(); ++x)
                letterPixels += shot.pixelColor(x, y) == QColor(0x00, 0x80, 0x00);
        QVERIFY(letterPixels > 0);
        for (int i = 0; i < tabs->count(); ++i) {
            const int letter = tabs->fontMetrics().horizontalAdvance(tabs->tabText(i));
            QVERIFY2(tabs->tabRect(i).width() >= letter + 10, qPrintable(tabs->tabText(i)));
            QVERIFY2(tabs->tabRect(i).width() <= letter + 13, qPrintable(tabs->tabText(i)));
        }
        // The strip beside the tabs.
        auto* strip = child<QWidget>(window, "TabPanel");
        QCOMPARE(strip->grab().toImage().scaled(strip->size()).pixelColor(strip->width() - 2, 2), QColor(Qt::yellow));
    }

    // The find box finds by last name within the book; Enter does nothing.
    void findBoxFindsByLastName()
    {
        startWithAddresses();
        TAddress1* window = openFromTree(addressItem("Family", "Brown - Bob - (555) 000-1111"));
        QVERIFY(window);
        auto* box = child<QLineEdit>(window, "Edit2");
        QVERIFY(!box->isVisible());
        click(window, "TFindBtn");
        QVERIFY(box->isVisible());
        QVERIFY(child<QLabel>(window, "Label12")->isVisible());
        QCOMPARE(shown(window), QString("Brown Bob"));
        QTest::keyClicks(box, "Smith-");
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(shown(window), QString("Brown Bob"));
        click(window, "TFindBtn");
        QCOMPARE(shown(window), QString("Smith-Jones Ann"));
        box->setText("Zimmer"); // another book's name
        click(window, "TFindBtn");
        QCOMPARE(shown(window), QString("Smith-Jones Ann"));
    }

    // Telephone numbers are shown and typed with "(###) ###-####"; the user
    // types digits only, at most ten.
    void telephoneEntries_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shownAfter");
        QTest::addColumn<QVariant>("storedAfter");
        QTest::newRow("home, ten digits") << "DBEdit8" << "HOMEPHONE" << QVariant(5551234567.0) << "(555) 123-4567"
                                          << "3125550199" << "(312) 555-0199" << QVariant(3125550199.0);
        QTest::newRow("business, seven digits") << "DBEdit13" << "BUSIPHONE" << QVariant(5551234.0) << "() 555-1234"
                                                << "5550000" << "() 555-0000" << QVariant(5550000.0);
        QTest::newRow("fax, empty") << "DBEdit9" << "FAXNO" << QVariant() << "" << "42" << "() -42" << QVariant(42.0);
        QTest::newRow("cell, only digits taken") << "DBEdit15" << "CARPHONE" << QVariant() << ""
                                                 << "(800) 555-12ab34" << "(800) 555-1234" << QVariant(8005551234.0);
        QTest::newRow("home, no more than ten digits") << "DBEdit8" << "HOMEPHONE" << QVariant() << ""
                                                       << "123456789012" << "(123) 456-7890" << QVariant(1234567890.0);
        QTest::newRow("home, emptied") << "DBEdit8" << "HOMEPHONE" << QVariant(5551234567.0) << "(555) 123-4567"
                                       << "" << "" << QVariant();
    }

    void telephoneEntries()
    {
        QFETCH(QString, entry);
        QFETCH(QString, field);
        QFETCH(QVariant, stored);
        QFETCH(QString, display);
        QFETCH(QString, typed);
        QFETCH(QString, shownAfter);
        QFETCH(QVariant, storedAfter);
        addBook("Family");
        addAddresses({{"Family", "Smith", "John", {}, {}}});
        exec(*dir, "UPDATE Addresses SET " + field + " = ?", {stored});
        start();
        TAddress1* window = openFromTree(bookItem("Family")->child(0));
        QVERIFY(window);
        QCOMPARE(textOf(window, qPrintable(entry)), display);
        typeInto(window, qPrintable(entry), typed);
        QCOMPARE(textOf(window, qPrintable(entry)), shownAfter);
        click(window, "TSaveBtn");
        const auto saved = rows(*dir, "SELECT " + field + " FROM Addresses");
        QCOMPARE(saved[0][0].isNull(), storedAfter.isNull());
        if (!storedAfter.isNull())
            QCOMPARE(saved[0][0].toDouble(), storedAfter.toDouble());
        QCOMPARE(textOf(window, qPrintable(entry)), shownAfter);
    }

    // The other bound controls: lists, check boxes, the date and the memo.
    void otherControlsWriteTheirFields()
    {
        addBook("Family");
        exec(*dir, "INSERT INTO AddrType (TPTYPE) VALUES ('Friend')");
        exec(*dir, "INSERT INTO AddrType (TPTYPE) VALUES ('Business')");
        addAddresses({{"Family", "Smith", "John", {}, {}}});
        exec(*dir, "UPDATE Addresses SET ADTYPE = 'Friend', SALUTATION = 'Mr.', XMASCD = 1");
        start();
        TAddress1* window = openFromTree(bookItem("Family")->child(0));
        QVERIFY(window);
        auto* states = child<QComboBox>(window, "DBComboBox1");
        QCOMPARE(states->count(), 53);
        QCOMPARE(states->itemText(0), QString("AK"));
        QCOMPARE(states->itemText(52), QString("WY"));
        QCOMPARE(states->findText("VI"), states->findText("VA") + 1); // in list order
        QVERIFY(states->isEditable()); // other text may be typed
        // The type list holds the types in order and shows the first of them
        // until the row changes; the row keeps its own type meanwhile.
        auto* types = child<QComboBox>(window, "DBComboBox2");
        QCOMPARE(types->count(), 2);
        QCOMPARE(types->itemText(0), QString("Business"));
        QCOMPARE(types->currentText(), QString("Business"));
        auto* salutation = child<QListWidget>(window, "DBListBox1");
        QCOMPARE(salutation->count(), 4);
        QCOMPARE(salutation->currentItem()->text(), QString("Mr."));
        QVERIFY(child<QCheckBox>(window, "CHKXMASC")->isChecked());
        QVERIFY(!child<QCheckBox>(window, "CHKBRTHD")->isChecked());

        states->setFocus();
        states->lineEdit()->selectAll();
        QTest::keyClicks(states->lineEdit(), "IL");
        salutation->setCurrentRow(2);
        child<QCheckBox>(window, "CHKBRTHD")->click();
        child<QCheckBox>(window, "CHKXMASC")->click();
        typeInto(window, "DBEdit17", "7/4/1976");
        child<QPlainTextEdit>(window, "DBMemo1")->setPlainText("Met at the fair");
        click(window, "TSaveBtn");
        const auto saved = rows(*dir, "SELECT STATE, SALUTATION, BRTHCD, XMASCD, ADTYPE, COMMENTS, BIRTHDATE IS NOT NULL"
                                      " FROM Addresses");
        QCOMPARE(saved[0][0].toString(), QString("IL"));
        QCOMPARE(saved[0][1].toString(), QString("Ms."));
        QCOMPARE(saved[0][2].toInt(), 1);
        QCOMPARE(saved[0][3].toInt(), 0);
        QCOMPARE(saved[0][4].toString(), QString("Friend")); // untouched by the list's display
        QCOMPARE(saved[0][5].toString(), QString("Met at the fair"));
        QCOMPARE(saved[0][6].toInt(), 1);
    }

    // Passing the focus through every control changes nothing: an empty
    // salutation stays empty, the memo takes no tab, and neither the row
    // opened (in edit mode) nor a row reached by a move (in browse mode) is
    // marked as changed. Read back from the file, the row is as it was.
    void passingTheFocusThroughChangesNothing()
    {
        addBook("Family");
        exec(*dir, "INSERT INTO AddrType (TPTYPE) VALUES ('Friend')");
        exec(*dir,
             "INSERT INTO Addresses (ADBOOKID, LASTNAME, FIRSTNAME, HOMEPHONE, BUSIPHONE, STATE, BIRTHDATE, XMASCD,"
             " COMMENTS, DateCreated, DateUpdated) VALUES ('Family', 'Adams', 'Ann', 5551234567, 3125550199, 'IL', ?, 1,"
             " 'first line\nsecond line', 40000.5, 40001.5)",
             {DateEntryFormat::storedValue(QDate(1980, 12, 31))});
        addAddresses({{"Family", "Baker", "Ben", {}, {}}});
        start();
        const auto before = rows(*dir, "SELECT * FROM Addresses ORDER BY ID");
        TAddress1* window = openFromTree(bookItem("Family")->child(0));
        QVERIFY(window);
        for (const bool moved : {false, true}) {
            if (moved) {
                click(window, "TNextBtn");
                click(window, "TPreviousBtn");
            }
            QCOMPARE(shown(window), QString("Adams Ann"));
            const TableCursor::State state = window->table().state();
            QCOMPARE(state, moved ? TableCursor::State::Browse : TableCursor::State::Edit);
            const QStringList passed = tabThrough(window);
            for (const char* control : {"DBEdit2", "DBComboBox2", "DBListBox1", "DBEdit17", "DBComboBox1", "DBEdit8",
                                        "DBMemo1", "CHKBRTHD", "CHKXMASG"})
                QVERIFY2(passed.contains(control), qPrintable(passed.join(' ')));
            QVERIFY2(!passed.contains("ClientScroller"), qPrintable(passed.join(' ')));
            QVERIFY(!passed.contains("DBEdit1")); // the book is not a tab stop
            QCOMPARE(window->table().state(), state);
            QVERIFY(!window->table().modified());
            QVERIFY(child<QListWidget>(window, "DBListBox1")->selectedItems().isEmpty());
            QCOMPARE(child<QPlainTextEdit>(window, "DBMemo1")->toPlainText(), QString("first line\nsecond line"));
        }
        Boxes boxes(QMessageBox::Yes);
        closeWindow(window);
        QCOMPARE(boxes.seen(), QStringList()); // nothing to ask about
        QCOMPARE(rows(*dir, "SELECT * FROM Addresses ORDER BY ID"), before);
    }

    // A date entry holding text that is not a date says so and keeps the text.
    void aBirthdayThatIsNotADateIsKept()
    {
        startWithAddresses();
        TAddress1* window = openFromTree(addressItem("Family", "Smith - John - (555) 123-4567"));
        QVERIFY(window);
        typeInto(window, "DBEdit17", "next week");
        {
            Boxes boxes;
            click(window, "TSaveBtn");
            QCOMPARE(boxes.seen(), QStringList{"Error! |\"next week\" is not a date. Enter a date like 12/31/2024."});
        }
        QCOMPARE(textOf(window, "DBEdit17"), QString("next week"));
        QCOMPARE(window->focusWidget()->objectName(), QString("DBEdit17"));
        QCOMPARE(column(*dir, "SELECT count(*) FROM Addresses WHERE BIRTHDATE IS NOT NULL"), QStringList{"0"});
    }

    // Two windows, each with its own line in the window list and a caption
    // that follows its own row once it has been activated.
    void captionsFollowTheirRows()
    {
        startWithAddresses();
        TAddress1* first = openFromTree(addressItem("Family", "Smith - John - (555) 123-4567"));
        TAddress1* second = openFromTree(addressItem("Work", "Zimmer - Zoe - 0"));
        QVERIFY(first && second);
        QComboBox* list = main->windowList();
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->itemText(0), QString("Name & Address - Family - Smith - John - (555) 123-4567"));
        QCOMPARE(list->itemText(1), QString("Name & Address - Work - Zimmer - Zoe - 0"));
        QCOMPARE(list->currentIndex(), 1);

        click(second, "TFirstBtn");
        QCOMPARE(second->windowTitle(), QString("Work - Adams - Al - "));
        QCOMPARE(list->itemText(1), QString("Work - Adams - Al - "));
        QCOMPARE(main->findChild<QLabel*>("StatusPanel1")->text(), QString("Work - Adams - Al - "));
        QCOMPARE(list->itemText(0), QString("Name & Address - Family - Smith - John - (555) 123-4567"));

        // Typing a last name retitles at once.
        main->MDIArea()->setActiveSubWindow(frameOf(first));
        QCOMPARE(list->currentIndex(), 0);
        typeInto(first, "DBEdit2", "Smyth");
        QCOMPARE(first->windowTitle(), QString("Family - Smyth - John - (555) 123-4567"));
        QCOMPARE(list->itemText(0), first->windowTitle());
        QCOMPARE(main->findChild<QLabel*>("StatusPanel1")->text(), first->windowTitle());
        click(first, "TNextBtn"); // Smyth is written and sorts last: the row stays
        QCOMPARE(column(*dir, "SELECT LASTNAME FROM Addresses WHERE FIRSTNAME = 'John'"), QStringList{"Smyth"});
        QCOMPARE(first->windowTitle(), QString("Family - Smyth - John - (555) 123-4567"));
        click(first, "TPreviousBtn");
        QCOMPARE(first->windowTitle(), QString("Family - Smith-Jones - Ann - "));
        click(first, "TNextBtn");
        QCOMPARE(first->windowTitle(), QString("Family - Smyth - John - (555) 123-4567"));

        // A new row keeps the previous title.
        click(first, "TAddBtn");
        QCOMPARE(first->windowTitle(), QString("Family - Smyth - John - (555) 123-4567"));
        typeInto(first, "DBEdit2", "Nobody");
        QCOMPARE(first->windowTitle(), QString("Family - Smyth - John - (555) 123-4567"));
        click(first, "TCancelBtn");

        // The list's click shows the window with that caption; closing one
        // takes away its own line.
        list->setCurrentIndex(1);
        emit list->activated(1);
        QCOMPARE(main->MDIArea()->activeSubWindow(), frameOf(second));
        closeWindow(second);
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->itemText(0), first->windowTitle());
        QVERIFY(!main->pictureAreaVisible() || main->MDIArea()->subWindowList().isEmpty());
    }

    // A new address marks the tree for a rebuild, which the closing window
    // does once; other changes leave the tree as it is.
    void closingRebuildsTheTreeAfterNewAddresses()
    {
        startWithAddresses();
        TAddress1* window = openFromTree(addressItem("Family", "Smith - John - (555) 123-4567"));
        QVERIFY(window);
        typeInto(window, "DBEdit8", "4445556666"); // a changed telephone number
        click(window, "TNextBtn");
        QVERIFY(!Globals().AddressesChanged);
        closeWindow(window);
        QVERIFY(addressTexts("Family").contains("Smith - John - (555) 123-4567")); // not rebuilt

        window = openFromTree(addressItem("Family", "Smith - John - (555) 123-4567"));
        QVERIFY(window);
        click(window, "TAddBtn");
        typeInto(window, "DBEdit2", "Newman");
        typeInto(window, "DBEdit3", "Nora");
        click(window, "TSaveBtn");
        QVERIFY(Globals().AddressesChanged);
        QVERIFY(!addressTexts("Family").contains("Newman - Nora - 0"));
        closeWindow(window);
        QVERIFY(!Globals().AddressesChanged);
        QVERIFY(addressTexts("Family").contains("Newman - Nora - 0"));
        QVERIFY(addressTexts("Family").contains("Smith - John - (444) 555-6666"));
        QVERIFY(main->pictureAreaVisible() || Globals().MainPicturePath.isEmpty());
        QCOMPARE(main->windowList()->count(), 0);
    }

    // A new row typed into and left open is saved when the window closes
    // and the user says Yes, and shows in the tree.
    void aNewRowLeftOpenIsSavedOnClosing()
    {
        startWithAddresses();
        TAddress1* window = openFromTree(addressItem("Work", "Zimmer - Zoe - 0"));
        QVERIFY(window);
        click(window, "TAddBtn");
        typeInto(window, "DBEdit2", "Open");
        Boxes boxes(QMessageBox::Yes);
        closeWindow(window);
        QCOMPARE(boxes.seen(), QStringList{"Quillery|Do You want to Save - Open ?"});
        QCOMPARE(addressTexts("Work"), (QStringList{"Adams - Al - 0", "Open -  - 0", "Zimmer - Zoe - 0"}));
    }

    // Closing the window, or the whole program, with a typed change asks by
    // the address's last name: No drops the change, Cancel keeps the window
    // (and the program running) with the change in it.
    void closingWithAChangeAsks_data()
    {
        QTest::addColumn<bool>("programEnds");
        QTest::newRow("window closed") << false;
        QTest::newRow("program ends") << true;
    }

    void closingWithAChangeAsks()
    {
        QFETCH(bool, programEnds);
        startWithAddresses();
        TAddress1* window = openFromTree(addressItem("Family", "Miller - Mary - (312) 555-0199"));
        QVERIFY(window);
        typeInto(window, "DBEdit3", "Marie");
        QPointer<QMdiSubWindow> frame = frameOf(window);
        const auto close = [&] {
            if (programEnds)
                main->close();
            else
                frame->close();
        };
        {
            Boxes boxes(QMessageBox::Cancel);
            close();
            QCOMPARE(boxes.seen(), QStringList{"Quillery|Do You want to Save - Miller ?"});
        }
        QApplication::processEvents();
        QVERIFY(frame);
        QVERIFY(main->isVisible());
        QCOMPARE(textOf(window, "DBEdit3"), QString("Marie"));
        {
            Boxes boxes(QMessageBox::No);
            close();
            QCOMPARE(boxes.seen().size(), 1);
        }
        QCOMPARE(main->isVisible(), !programEnds);
        if (programEnds)
            main.reset(); // the program's end takes the windows with it
        QTRY_VERIFY(frame.isNull());
        QCOMPARE(column(*dir, "SELECT FIRSTNAME FROM Addresses WHERE LASTNAME = 'Miller'"), QStringList{"Mary"});
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("shownAfter");
        QTest::addColumn<int>("left");
        QTest::newRow("No keeps the address") << int(QMessageBox::No) << "Miller Mary" << 5;
        QTest::newRow("Yes deletes it") << int(QMessageBox::Yes) << "Smith Adam" << 4;
    }

    void deleteAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(QString, shownAfter);
        QFETCH(int, left);
        startWithAddresses();
        TAddress1* window = openFromTree(addressItem("Family", "Miller - Mary - (312) 555-0199"));
        QVERIFY(window);
        {
            Boxes boxes(static_cast<QMessageBox::StandardButton>(answer));
            click(window, "TDeleteBtn");
            QCOMPARE(boxes.seen(), QStringList{"Quillery|Do You want to Delete Address - Miller ?"});
        }
        QCOMPARE(shown(window), shownAfter);
        QCOMPARE(column(*dir, "SELECT count(*) FROM Addresses WHERE ADBOOKID = 'Family'"),
                 QStringList{QString::number(left)});
        QVERIFY(!Globals().AddressesChanged); // a delete does not rebuild the tree
        closeWindow(window);
        QVERIFY(addressTexts("Family").contains("Miller - Mary - (312) 555-0199"));
    }

    // The row's picture shows in the picture box, and large in the picture
    // window on a double click.
    void pictureOfTheCurrentAddress()
    {
        const QString red = picture("red.png", Qt::red);
        const QString blue = picture("blue.png", Qt::blue);
        addBook("Family");
        addAddresses({{"Family", "Adams", "Ann", {}, red},
                      {"Family", "Baker", "Ben", {}, {}},
                      {"Family", "Clark", "Cy", {}, dir->file("missing.png")}});
        start();
        Globals().SelectionStartColor = 0x00204060;
        TAddress1* window = openFromTree(bookItem("Family")->child(0));
        QVERIFY(window);
        auto* box = child<PictureView>(window, "ImageEnView1");
        QVERIFY(box->isVisible());
        QVERIFY(box->hasPicture());
        click(window, "TNextBtn");
        QVERIFY(!box->isVisible());
        click(window, "TNextBtn");
        QVERIFY(!box->isVisible()); // a picture that cannot be found shows nothing

        // The picture button stores the chosen path with the row.
        RecordDialogs::setPictureFileChooser([&](QWidget*) { return blue; });
        click(window, "TPictureBtn");
        QVERIFY(box->isVisible());
        click(window, "TSaveBtn");
        QCOMPARE(column(*dir, "SELECT PicturePath FROM Addresses WHERE LASTNAME = 'Clark'"), QStringList{blue});

        auto* large = qobject_cast<TAddrPict1*>(main->window("TAddrPict1"));
        QVERIFY(large);
        QVERIFY(!large->isVisible());
        QTest::mouseDClick(box, Qt::LeftButton);
        QVERIFY(large->isVisible());
        QCOMPARE(Globals().PictureFile, blue);
        QCOMPARE(large->windowTitle(), "Family - Clark - Cy - " + blue);
        auto* view = child<PictureView>(large, "ImageEnView1");
        QTRY_VERIFY(view->hasPicture());
        QCOMPARE(view->grab().toImage().pixelColor(view->width() / 2, view->height() / 2), QColor(Qt::blue));
        QCOMPARE(view->grab().toImage().pixelColor(1, 1), QColor(0x60, 0x40, 0x20)); // the selection colour
        large->close();
        QVERIFY(!large->isVisible());

        // Another address, another picture.
        click(window, "TFirstBtn");
        QTest::mouseDClick(box, Qt::LeftButton);
        QTRY_COMPARE(large->windowTitle(), "Family - Adams - Ann - " + red);
        QCOMPARE(view->grab().toImage().pixelColor(view->width() / 2, view->height() / 2), QColor(Qt::red));

        // Add hides the box; Edit shows it.
        click(window, "TAddBtn");
        QVERIFY(!box->isVisible());
        click(window, "TCancelBtn");
        click(window, "TEditBtn");
        QVERIFY(box->isVisible());
    }

    // The window's Edit menu stands in the main window's menu bar while the
    // window is active, in place of the main window's own.
    void editMenuIsMergedWhileActive()
    {
        startWithAddresses();
        QMenuBar* bar = main->menuBar();
        QAction* mainEdit = main->findChild<QMenu*>("Edit1")->menuAction();
        TAddress1* first = openFromTree(addressItem("Family", "Smith - John - (555) 123-4567"));
        TAddress1* second = openFromTree(addressItem("Work", "Zimmer - Zoe - 0"));
        QVERIFY(first && second);
        auto editOf = [](QWidget* window) { return window->findChild<QMenu*>("Edit1")->menuAction(); };
        QVERIFY(!second->menuBar()->isVisible()); // no menu bar inside the child window
        QVERIFY(bar->actions().contains(editOf(second)));
        QVERIFY(!bar->actions().contains(editOf(first)));
        QVERIFY(!mainEdit->isVisible());
        QCOMPARE(bar->actions().indexOf(editOf(second)), 1); // between File and E-Mail
        QMenu* menu = editOf(second)->menu();
        QCOMPARE(menu->title(), QString("&Edit"));
        QStringList items;
        for (QAction* a : menu->actions())
            items << a->text() + "|" + a->shortcut().toString() + "|" + a->statusTip();
        QCOMPARE(items, (QStringList{"Cu&t|Ctrl+X|Cuts the selection and puts it on the Clipboard",
                                     "&Copy|Ctrl+C|Copies the selection and puts it on the Clipboard",
                                     "&Paste|Ctrl+V|Inserts Clipboard contents"}));

        main->MDIArea()->setActiveSubWindow(frameOf(first));
        QVERIFY(bar->actions().contains(editOf(first)));
        QVERIFY(!bar->actions().contains(editOf(second)));

        // The merged Cut takes the whole field of the focused entry.
        child<QLineEdit>(first, "DBEdit15")->setFocus();
        typeInto(first, "DBEdit15", "5550009999");
        QAction* cut = editOf(first)->menu()->actions().at(0);
        cut->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QString("(555) 000-9999"));
        QCOMPARE(textOf(first, "DBEdit15"), QString());
        typeInto(first, "DBEdit17", "7/4/1976");
        click(first, "TSaveBtn");
        QVERIFY(rows(*dir, "SELECT CARPHONE FROM Addresses WHERE FIRSTNAME = 'John'")[0][0].isNull());
        QVERIFY(!rows(*dir, "SELECT BIRTHDATE FROM Addresses WHERE FIRSTNAME = 'John'")[0][0].isNull());
        child<QLineEdit>(first, "DBEdit17")->setFocus();
        cut->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QString("7/4/1976"));
        click(first, "TSaveBtn");
        QVERIFY(rows(*dir, "SELECT BIRTHDATE FROM Addresses WHERE FIRSTNAME = 'John'")[0][0].isNull());
        // The book entry is read-only: Cut copies it and leaves the address in its book.
        child<QLineEdit>(first, "DBEdit1")->setFocus();
        cut->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QString("Family"));
        QCOMPARE(textOf(first, "DBEdit1"), QString("Family"));

        closeWindow(first);
        closeWindow(second);
        QVERIFY(mainEdit->isVisible());
        QCOMPARE(bar->actions().indexOf(mainEdit), 1);
    }

    // Everything on the panel as designed: nothing clipped, nothing on top of
    // another, in normal and bold type; the memo takes the height the window
    // gains; a window made small (tiled, cascaded) scrolls to every field.
    void layoutFollowsTheHeight_data()
    {
        QTest::addColumn<bool>("bold");
        QTest::newRow("normal") << false;
        QTest::newRow("bold") << true;
    }

    void layoutFollowsTheHeight()
    {
        QFETCH(bool, bold);
        startWithAddresses();
        Globals().UseBoldType = bold;
        TAddress1* window = openFromTree(addressItem("Family", "Smith - John - (555) 123-4567"));
        QVERIFY(window);
        QCOMPARE(child<QToolButton>(window, "TPictureBtn")->toolTip(), QString("Click to Add Picture"));
        QCOMPARE(child<QLineEdit>(window, "DBEdit1")->toolTip(), QString("Current Address Book "));
        QCOMPARE(child<QLineEdit>(window, "DBEdit1")->focusPolicy(), Qt::ClickFocus);
        for (const char* name : {"Label1", "Label14", "DBEdit4", "DBEdit5", "DBText4", "DBComboBox2", "DBListBox1"})
            QVERIFY2(child<QWidget>(window, name)->font().bold() == bold, name);
        QCOMPARE(child<QLabel>(window, "Label13")->buddy(), child<QLineEdit>(window, "DBEdit17"));
        QVERIFY(!child<QLineEdit>(window, "DBEditID")->isVisible());
        QVERIFY_LAYOUT(window);
        QCOMPARE(unnamedControls(window), QStringList());

        // The birthday entry holds its own date whole.
        auto* birthday = child<QLineEdit>(window, "DBEdit17");
        const QString longDate = QLocale::system().toString(QDate(1980, 12, 31), DateEntryFormat::format());
        QVERIFY(QFontMetrics(birthday->font()).horizontalAdvance(longDate) < birthday->width() - 4);
        // All the salutations show.
        auto* salutations = child<QListWidget>(window, "DBListBox1");
        for (int i = 0; i < salutations->count(); ++i)
            QVERIFY(salutations->viewport()->rect().contains(salutations->visualItemRect(salutations->item(i))));

        QMdiSubWindow* frame = frameOf(window);
        frame->showNormal();
        auto* memo = child<QPlainTextEdit>(window, "DBMemo1");
        frame->resize(frame->width(), 700 + (frame->height() - window->height()));
        QApplication::processEvents();
        const int tallMemo = memo->height();
        frame->resize(frame->width(), 600 + (frame->height() - window->height()));
        QApplication::processEvents();
        QCOMPARE(window->height(), 600);
        QCOMPARE(memo->height(), tallMemo - 100);
        QVERIFY_LAYOUT(window);

        // Tiled with others into a small area, every field is still reached
        // by scrolling.
        frame->setMinimumSize(0, 0); // whatever least size the main window keeps
        frame->resize(220, 160);
        QApplication::processEvents();
        QVERIFY_LAYOUT(window);
        auto* scroller = window->findChild<QScrollArea*>("ClientScroller");
        QVERIFY(scroller);
        QVERIFY(scroller->verticalScrollBar()->maximum() > 0);
        QVERIFY(scroller->horizontalScrollBar()->maximum() > 0);
    }

    void helpButtonShowsItsPage()
    {
        startWithAddresses();
        TAddress1* window = openFromToolbar();
        QVERIFY(window);
        click(window, "THelpBtn");
        QCOMPARE(Globals().HelpPagePath, dir->path() + "/Help/entering_and_maintaining_names_a.htm");
    }
};

int main(int argc, char** argv)
{
    // The user's date format comes from the locale; fix it for the run.
    qputenv("LC_ALL", "en_US.UTF-8");
    qputenv("LANG", "en_US.UTF-8");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestAddressWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_address_window.moc"
