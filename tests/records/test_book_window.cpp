/*
 * Drives the address book window (TBookMain1) through its named controls against a fresh database
 * folder, and checks its layout, colours, focus, save checks, delete rules, fill bar, clipboard
 * actions, find box, icon picking, closing and ending. Before each test function, init makes and
 * prepares a new TempDataDir and fixes the clock at `created`. After each, cleanup destroys the
 * window before the folder, then clears the clock and the picture chooser. Tests seed rows with
 * plain SQL through addBooks and addAddress, then call open to build and show a new window. They
 * act through the click, typeInto and trigger helpers and read results back from the widgets and
 * from SQL; a Boxes object collects the message boxes shown, as "title|text" strings, and answers
 * them with the button it was given.
 */
#include "RecordTestSupport.h"
#include "LayoutChecks.h"
#include "app/Clock.h"
#include "app/DisplayFormats.h"
#include "data/OleDateTime.h"
#include "mainwin/PictureView.h"
#include "records/RecordDialogs.h"
#include "records/TBookMain1.h"
#include "mainwin/WindowStyle.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>

using namespace recordtest;

namespace {

// The time init fixes on the clock, so a row added during a test gets this DateCreated.
const QDateTime created(QDate(2024, 3, 5), QTime(9, 15, 30));
// Set on the clock just before a save or move, so a written DateUpdated can be told apart from
// DateCreated and from oldStamp.
const QDateTime updated(QDate(2024, 3, 6), QTime(17, 45, 10));
// Both stamps of every seeded row, as an OLE date number, so a row that was written differs from
// one that was only looked at.
const double oldStamp = 40000.5; // a stamp from long before the test

} // namespace

// The address books window, the model of the record maintenance pattern,
// driven through its controls on a real database file.
class TestBookWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDataDir> dir;
    // Owned by the test and replaced by each call to open; cleanup resets it before the folder, so
    // the window is gone before its database files are.
    std::unique_ptr<TBookMain1> window;

    // Inserts one AddrBook row per name, with the description set to the name plus " description",
    // which is where "Family description" in later checks comes from.
    void addBooks(const QStringList& names)
    {
        // Names are bound as parameters, so a name holding a quote such as "Pat's" is stored as
        // typed.
        for (const QString& name : names)
            exec(*dir, "INSERT INTO AddrBook (AddrBookName, AddrBookDesc, DateCreated, DateUpdated) VALUES (?, ?, ?, ?)",
                 {name, name + " description", oldStamp, oldStamp});
    }

    // Adds one address whose ADBOOKID holds the book's name as text, which is what the delete
    // check matches against.
    void addAddress(const QString& book)
    {
        exec(*dir, "INSERT INTO Addresses (ADBOOKID, LASTNAME) VALUES (?, 'Smith')", {book});
    }

    // Any earlier window is destroyed when the new one is assigned; showing it is the step the
    // tests treat as opening the table.
    TBookMain1* open()
    {
        window = std::make_unique<TBookMain1>();
        window->show();
        return window.get();
    }

    QLineEdit* entry(const char* name) { return child<QLineEdit>(window.get(), name); }
    // The fill bar's value, 0 to 100, as the window sets it for the current row.
    int fill() { return child<QProgressBar>(window.get(), "TProgressFill1")->value(); }
    // The window's own focus widget, so the check works whether or not the window is active.
    QWidget* focused() { return window->focusWidget(); }

    // Writes a 16 x 16 red PNG into the temporary folder and returns its path, for checks that
    // need a real picture file.
    QString picture(const QString& name)
    {
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = dir->file(name);
        image.save(path, "PNG");
        return path;
    }

private slots:
    // Runs before every test function, and before each data row of a data-driven one, so no row or
    // window carries over.
    void init()
    {
        dir = std::make_unique<TempDataDir>();
        prepareFolder(*dir);
        // With the clock fixed, a new row's creation stamp is always toOleDateTime(created).
        Clock::setFixed(created);
    }

    // Also runs after a failed check, so the fixed clock and the replaced chooser never leak into
    // the next test.
    void cleanup()
    {
        window.reset();
        dir.reset();
        Clock::setFixed(QDateTime());
        // An empty function restores the default picture file dialog after
        // iconEntryPicksAndPreviews replaced it.
        RecordDialogs::setPictureFileChooser({});
    }

    // Checks the designed size, position, stay-on-top flag, tooltips, hidden find box and menu,
    // then closes the window from the menu.
    void layoutAsDesigned()
    {
        addBooks({"Family"});
        open();
        QCOMPARE(window->windowTitle(), QString("Create and Maintain Address Books"));
        // 564 x 410 outside as designed, or larger where the type needs it:
        // at least 558 x 357 inside the frame, below the menu.
        QVERIFY(window->centralWidget()->width() >= 558);
        // A minimum, not an exact size, because a larger font may make the window grow.
        QVERIFY(window->centralWidget()->height() >= 357);
        // The position the window opens at, checked in screen coordinates.
        QCOMPARE(window->pos(), QPoint(50, 25));
        QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(entry("DBEdit3")->toolTip(),
                 QString("Enter Path of Icon for Address Book - Double Click for File Dialog"));
        QCOMPARE(child<QToolButton>(window.get(), "TFindBtn")->toolTip(), QString("Refresh Address Book Table"));
        // The find box and its label stay hidden until Find is clicked.
        QVERIFY(!entry("Edit2")->isVisible());
        QVERIFY(!child<QLabel>(window.get(), "Label7")->isVisible());
        // Both helpers return a list of problems found, so an empty list means none.
        QCOMPARE(recordLayoutFaults(window.get()), QStringList());
        QCOMPARE(unnamedControls(window.get()), QStringList());
        // With the find box open, too.
        click(window.get(), "TFindBtn");
        QVERIFY(entry("Edit2")->isVisible());
        // Checked again because showing the find box changes what has to fit.
        QVERIFY_LAYOUT(window.get());
        // Every button is enabled, whatever the state.
        for (QToolButton* button : window->findChildren<QToolButton*>())
            QVERIFY(button->isEnabled());

        // Each menu action by object name, with its text (the & marks the mnemonic) and its
        // shortcut.
        const struct
        {
            const char* name;
            const char* text;
            QKeySequence keys;
        } menu[] = {
            {"Close1", "C&lose", QKeySequence(Qt::Key_F12)},
            {"Cut1", "C&ut", QKeySequence(Qt::CTRL | Qt::Key_X)},
            {"Copy1", "C&opy", QKeySequence(Qt::CTRL | Qt::Key_C)},
            {"Paste1", "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V)},
        };
        for (const auto& item : menu) {
            QAction* action = window->findChild<QAction*>(item.name);
            // Stops the test with the action's name if it is missing, before it could be
            // dereferenced.
            QVERIFY2(action, item.name);
            QCOMPARE(action->text(), QString(item.text));
            QCOMPARE(action->shortcut(), item.keys);
        }
        trigger(window.get(), "Close1");
        // Close1 only hides the window; the object stays for the rest of the test.
        QVERIFY(!window->isVisible());
    }

    // Colours come from the settings in 0x00BBGGRR form; for example EntryColor 0x0000C0FF reads
    // as blue 00, green C0, red FF, so the entry's pixel must be QColor(0xFF, 0xC0, 0x00).
    void colorsAndBoldFollowTheSettings()
    {
        addBooks({"Family"});
        TGlobals& g = Globals();
        // Start and end set to the same value so the frame's gradient shows one colour: 0x00204060
        // gives red 60, green 40, blue 20, as checked on Frame1.
        g.SelectionStartColor = 0x00204060; // stored as 0x00BBGGRR
        g.SelectionEndColor = 0x00204060;
        g.EntryColor = 0x0000C0FF;
        g.ListColor = 0x00C08000;
        g.UseBoldType = true;
        open();
        // One grab of the whole window serves every pixel check below.
        const QImage shot = window->grab().toImage();
        const auto pixelOf = [&](QWidget* w, QPoint at) {
            // Maps the point into window coordinates, then scales it by the device pixel ratio,
            // because the grabbed image is in device pixels.
            return shot.pixelColor(w->mapTo(window.get(), at) * shot.devicePixelRatio());
        };
        QCOMPARE(pixelOf(entry("DBEdit2"), {entry("DBEdit2")->width() - 4, 10}), QColor(0xFF, 0xC0, 0x00));
        QWidget* bar = child<QProgressBar>(window.get(), "TProgressFill1");
        // ListColor 0x00C08000 reads as red 00, green 80, blue C0.
        QCOMPARE(pixelOf(bar, {8, 4}), QColor(0x00, 0x80, 0xC0));
        QWidget* frame = window->findChild<QWidget*>("Frame1");
        QCOMPARE(pixelOf(frame, {4, frame->height() / 2}), QColor(0x60, 0x40, 0x20));

        // Labels, entries, stamp lines and the find box turn bold; buttons keep their type.
        for (const char* name : {"Label1", "Label7", "DBText4", "DBEdit1", "DBMemo1", "Edit2"})
            QVERIFY2(child<QWidget>(window.get(), name)->font().bold(), name);
        // Buttons are the exception to bold type.
        QVERIFY(!child<QToolButton>(window.get(), "TSaveBtn")->font().bold());
        QVERIFY_LAYOUT(window.get()); // bold still fits

        // The shown window follows the settings at once.
        g.UseBoldType = false;
        // The settings changed while the window was shown; this call is what makes the open window
        // take them up.
        WindowStyle::settingsApplied();
        for (const char* name : {"Label1", "DBText4", "DBEdit1", "DBMemo1"})
            QVERIFY2(!child<QWidget>(window.get(), name)->font().bold(), name);
        QVERIFY_LAYOUT(window.get());
    }

    // The toolbar, its buttons and the fill bar are painted in their colours,
    // and a field's scroll bars keep the desktop's.
    void toolbarButtonsAndFillBarTakeTheirColours()
    {
        // Each colour is stored as 0x00BBGGRR, so 0x000000FF is red and 0x00FF0000 is blue, as the
        // trailing notes say.
        addBooks({"Family"});
        TGlobals& g = Globals();
        g.ToolbarStartColor = 0x000000FF; // red; stored as 0x00BBGGRR
        g.ToolbarEndColor = 0x00FF0000;   // blue
        g.ButtonStartColor = 0x0000FF00;  // green
        g.ButtonEndColor = 0x00FFFF00;    // cyan
        g.ListColor = 0x0000FFFF;         // yellow
        g.ListTextColor = 0x00800080;     // purple
        g.SelectionTextColor = 0x00008000;
        g.EntryColor = 0x00C0C0FF;
        open();
        // Allows 12 per channel, since gradient and smoothed edges rarely land on the exact value.
        const auto near = [](QColor a, QColor b) {
            return std::abs(a.red() - b.red()) <= 12 && std::abs(a.green() - b.green()) <= 12
                && std::abs(a.blue() - b.blue()) <= 12;
        };
        // Scales the grab back to the widget's logical size, so widget coordinates index the
        // pixels directly.
        const auto shotOf = [](QWidget* w) { return w->grab().toImage().scaled(w->size()); };
        // Counts the pixels near a colour; a count above zero shows the colour was painted
        // somewhere, for example in text.
        const auto colourCount = [&](QWidget* w, QColor c) {
            const QImage shot = shotOf(w);
            int count = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    count += near(shot.pixelColor(x, y), c);
            return count;
        };

        QWidget* toolbar = window->findChild<QWidget*>("ToolBar1");
        const QImage strip = shotOf(toolbar);
        // The toolbar gradient runs from the start colour in the top row to the end colour in the
        // bottom row.
        QVERIFY(near(strip.pixelColor(2, 0), Qt::red));
        QVERIFY(near(strip.pixelColor(2, strip.height() - 1), Qt::blue));
        QVERIFY(!window->menuBar()->isHidden()); // a window of its own: its menu bar in the toolbar's colours
        // Sampled 3 pixels in from the right edge of the top row, where the menu bar shows the
        // toolbar's start colour.
        QVERIFY(near(shotOf(window->menuBar()).pixelColor(window->menuBar()->width() - 3, 0), Qt::red));

        // A face's blue tells green (0) from cyan (255).
        auto* button = child<QToolButton>(window.get(), "TSaveBtn");
        // Samples column 3 of the button's face; green has blue 0 and cyan has blue 255, so the
        // blue channel shows where the gradient stands.
        const auto blueAt = [&](int y) { return shotOf(button).pixelColor(3, y).blue(); };
        const int middle = button->height() / 2;
        // The middle of the top row is a grey border line, not part of the gradient.
        QVERIFY(near(shotOf(button).pixelColor(button->width() / 2, 0), QColor(0x6d, 0x6d, 0x6d)));
        // At rest the face runs from green at the top to cyan by the middle.
        QVERIFY(blueAt(1) < 60);
        QVERIFY(blueAt(middle) > 240);
        // Hovering swaps the direction: cyan near the top, green by the middle.
        button->setAttribute(Qt::WA_UnderMouse, true); // the face turns over
        QVERIFY(blueAt(1) > 195);
        QVERIFY(blueAt(middle) < 15);
        // Pressed, the face is one flat colour with blue 0, with no gradient.
        button->setDown(true); // pressed: flat
        QCOMPARE(blueAt(3), 0);
        QCOMPARE(blueAt(middle), 0);
        button->setDown(false);
        button->setAttribute(Qt::WA_UnderMouse, false);

        // A lowered bevel round the list colour, filled from steel blue, the
        // percentage in the list text colour.
        auto* bar = child<QProgressBar>(window.get(), "TProgressFill1");
        // At 0 the bar shows only its bevel, its list-colour inside and the percentage text.
        bar->setValue(0);
        QImage fill = shotOf(bar);
        // Grey 0x80 on the top and left edges and white on the bottom edge give the lowered look.
        QCOMPARE(fill.pixelColor(bar->width() / 3, 0), QColor(0x80, 0x80, 0x80));
        QCOMPARE(fill.pixelColor(0, bar->height() / 2), QColor(0x80, 0x80, 0x80));
        QCOMPARE(fill.pixelColor(bar->width() / 3, bar->height() - 1), QColor(Qt::white));
        // ListColor 0x0000FFFF reads as red FF, green FF, blue 00, which is yellow.
        QCOMPARE(fill.pixelColor(4, bar->height() / 2), QColor(Qt::yellow));
        // ListTextColor 0x00800080 gives red 80, green 00, blue 80; some pixels of it show that
        // the percentage text is drawn in that colour.
        QVERIFY(colourCount(bar, QColor(0x80, 0x00, 0x80)) > 0);
        bar->setValue(100);
        fill = shotOf(bar);
        // Full, the left end is near steel blue (0x4682B4) and the right end near 0xC0C0C0.
        QVERIFY(near(fill.pixelColor(2, 4), QColor(0x46, 0x82, 0xb4)));
        QVERIFY(near(fill.pixelColor(bar->width() - 3, 4), QColor(0xc0, 0xc0, 0xc0)));

        // Captions in the selection text colour; the memo's scroll bars in
        // the desktop's colours, not the entry colour.
        QVERIFY(colourCount(child<QLabel>(window.get(), "Label1"), QColor(0x00, 0x80, 0x00)) > 0);
        auto* memo = child<QPlainTextEdit>(window.get(), "DBMemo1");
        // EntryColor 0x00C0C0FF becomes red FF, green C0, blue C0 as the memo's base.
        QCOMPARE(memo->palette().color(QPalette::Base), QColor(0xFF, 0xC0, 0xC0));
        // The scroll bar's palette must match the application default for that widget, so the
        // entry colour did not spread to it.
        QCOMPARE(memo->verticalScrollBar()->palette().color(QPalette::Window),
                 QApplication::palette(memo->verticalScrollBar()).color(QPalette::Window));
    }

    // The focus starts in the first field the user fills: the name of a new
    // book, the description of a saved one (its name cannot change).
    void focusStartsInTheFirstFieldToFill()
    {
        // No rows are seeded, so the window opens on a new row and the name comes first.
        open();
        QCOMPARE(focused(), entry("DBEdit1"));
        typeInto(window.get(), "DBEdit1", "Family");
        typeInto(window.get(), "DBEdit2", "Relatives");
        click(window.get(), "TSaveBtn");
        // Closing and showing again reopens on the saved row, whose name is read-only, so the
        // focus goes to the description.
        window->close();
        window->show();
        QCOMPARE(focused(), entry("DBEdit2"));
    }

    // Asked to open off the screen, the window comes back inside it.
    void opensInsideTheScreen()
    {
        open();
        // Waits until the window is on screen, so screen() and its available area are real.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QRect desk = window->screen()->availableGeometry();
        window->hide();
        // 50 pixels beyond the bottom-right corner of the available area, fully off screen.
        window->move(desk.right() + 50, desk.bottom() + 50);
        window->show();
        // The whole frame, title bar included, has to be inside the available area.
        QVERIFY(desk.contains(window->frameGeometry()));
    }

    // Add starts a row stamped from the clock, and Save writes both stamps, moves the fill bar and
    // sets TreeChanged.
    void addAndSaveStampsTheRow()
    {
        addBooks({"Family"});
        open();
        QVERIFY(entry("DBEdit1")->isReadOnly());
        click(window.get(), "TAddBtn");
        QVERIFY(!entry("DBEdit1")->isReadOnly()); // a new row's name can be typed
        QCOMPARE(focused(), entry("DBEdit1"));
        // DBText5 shows the creation stamp as soon as Add is clicked, formatted by dateTimeText.
        QCOMPARE(child<QLabel>(window.get(), "DBText5")->text(), dateTimeText(toOleDateTime(created)));
        // DBText4 holds the update stamp, blank until the row is saved.
        QCOMPARE(child<QLabel>(window.get(), "DBText4")->text(), QString());
        typeInto(window.get(), "DBEdit1", "Work");
        typeInto(window.get(), "DBEdit2", "Work contacts");

        Clock::setFixed(updated);
        {
            // Scoped so the box collector ends right after Save; an empty list means Save showed
            // no message.
            Boxes boxes;
            click(window.get(), "TSaveBtn");
            QCOMPARE(boxes.seen(), QStringList());
        }
        const auto saved = rows(*dir, "SELECT AddrBookDesc, DateCreated, DateUpdated FROM AddrBook WHERE AddrBookName = 'Work'");
        // Exactly one row named Work, so the save did not insert twice.
        QCOMPARE(saved.size(), std::size_t(1));
        QCOMPARE(saved[0][0].toString(), QString("Work contacts"));
        QCOMPARE(saved[0][1].toDouble(), toOleDateTime(created));
        QCOMPARE(saved[0][2].toDouble(), toOleDateTime(updated));
        QCOMPARE(child<QLabel>(window.get(), "DBText4")->text(), dateTimeText(toOleDateTime(updated)));
        QCOMPARE(window->table().state(), TableCursor::State::Edit); // ready for typing again
        QVERIFY(window->TreeChanged());
        // Rows are in name order, Family then Work, so Work is row 2 of 2 and the bar shows 2 *
        // 100 / 2 = 100.
        QCOMPARE(fill(), 100); // Work is row 2 of 2

        // Saved, the name is a key: read-only, also after moving away and back.
        QVERIFY(entry("DBEdit1")->isReadOnly());
        click(window.get(), "TFirstBtn");
        QCOMPARE(textOf(window.get(), "DBEdit1"), QString("Family"));
        click(window.get(), "TNextBtn");
        QCOMPARE(textOf(window.get(), "DBEdit1"), QString("Work"));
        QVERIFY(entry("DBEdit1")->isReadOnly());
        // Edit on an existing row keeps it read-only as well.
        click(window.get(), "TEditBtn");
        QVERIFY(entry("DBEdit1")->isReadOnly());
    }

    void emptyTableOpensOnANewRow()
    {
        open();
        // With no rows, the table opens in Insert state instead of browsing.
        QCOMPARE(window->table().state(), TableCursor::State::Insert);
        QVERIFY(!entry("DBEdit1")->isReadOnly());
        // The opening insert is cleared by the show, so nothing counts as changed yet.
        QVERIFY(!window->TreeChanged()); // the show clears it after opening
        QCOMPARE(fill(), 0);
    }

    // Rows walk the checks in order: name, then description, then icon; each message carries a
    // trailing space, and an empty message means the row is saved.
    void saveChecksTheEntriesInOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("icon"); // "PICTURE" and "TEXTFILE" name real files
        QTest::addColumn<QString>("message"); // empty: saved
        QTest::addColumn<QString>("focus");
        QTest::newRow("nothing typed") << "" << "" << "" << "Address Book Name cannot be Blank. " << "DBEdit1";
        QTest::newRow("name of blanks") << "   " << "Desc" << "" << "Address Book Name cannot be Blank. " << "DBEdit1";
        QTest::newRow("name before icon") << "" << "Desc" << "/no/such.ico" << "Address Book Name cannot be Blank. " << "DBEdit1";
        QTest::newRow("description of blanks") << "Work" << "  " << "" << "Address Book Description cannot be Blank. " << "DBEdit2";
        QTest::newRow("description before icon") << "Work" << "" << "/no/such.ico" << "Address Book Description cannot be Blank. " << "DBEdit2";
        QTest::newRow("missing icon") << "Work" << "Desc" << "/no/such.ico" << "Address Book Icon cannot be Found. " << "DBEdit3";
        // A blank icon is allowed and is saved.
        QTest::newRow("empty icon") << "Work" << "Desc" << "" << "" << "";
        QTest::newRow("existing picture") << "Work" << "Desc" << "PICTURE" << "" << "";
        // An existing file passes the icon check even if it is not a picture.
        QTest::newRow("existing file, not a picture") << "Work" << "Desc" << "TEXTFILE" << "" << "";
    }

    void saveChecksTheEntriesInOrder()
    {
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(QString, icon);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        // Swaps the markers for real files made inside the temporary folder.
        if (icon == "PICTURE") {
            icon = picture("book.png");
        } else if (icon == "TEXTFILE") {
            icon = dir->file("notes.txt");
            // The file is written and closed when f leaves the block, before the window reads the
            // path.
            QFile f(icon);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a picture");
        }
        open();
        typeInto(window.get(), "DBEdit1", name);
        typeInto(window.get(), "DBEdit2", description);
        typeInto(window.get(), "DBEdit3", icon);
        // Moves the focus away from the field expected to get it, so the check afterwards shows
        // the failing check moved it there.
        entry(focus == "DBEdit3" ? "DBEdit1" : "DBEdit3")->setFocus(); // away from the answer

        Boxes boxes;
        click(window.get(), "TSaveBtn");
        // Read before the branch; only the failing branch checks it, where no row may have been
        // written.
        const QStringList count = column(*dir, "SELECT count(*) FROM AddrBook");
        if (message.isEmpty()) {
            QCOMPARE(boxes.seen(), QStringList());
            QCOMPARE(column(*dir, "SELECT AddrBookIcon FROM AddrBook"), QStringList{icon});
            // An existing file that is not a picture shows no preview.
            QCOMPARE(child<PictureView>(window.get(), "Image1")->isVisible(), icon.endsWith(".png"));
        } else {
            // Each failed check shows one box with the title "Error! " followed by the message.
            QCOMPARE(boxes.seen(), QStringList{"Error! |" + message});
            QCOMPARE(focused()->objectName(), focus);
            QCOMPARE(count, QStringList{"0"});
            // The row stays as typed, still a new row.
            QCOMPARE(window->table().state(), TableCursor::State::Insert);
            QCOMPARE(textOf(window.get(), "DBEdit2"), description);
        }
    }

    // Delete is blocked only when an address holds exactly the book's name, after trimming the
    // book name and matching letter case; a prefix or a longer name does not block.
    void deleteIsBlockedByAddressesWithTheExactName_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("addressBook");
        QTest::addColumn<bool>("blocked");
        QTest::newRow("same name") << "Family" << "Family" << true;
        QTest::newRow("book name with blanks, trimmed") << "  Family " << "Family" << true;
        QTest::newRow("other letter case") << "Family" << "family" << false;
        QTest::newRow("address holds a prefix") << "Family" << "Fam" << false;
        QTest::newRow("address holds a longer name") << "Family" << "Family Friends" << false;
        // A quote in the name is matched like any other character.
        QTest::newRow("name with a quote") << "Pat's" << "Pat's" << true;
        QTest::newRow("quote, other letter case") << "Pat's" << "PAT'S" << false;
    }

    void deleteIsBlockedByAddressesWithTheExactName()
    {
        QFETCH(QString, book);
        QFETCH(QString, addressBook);
        QFETCH(bool, blocked);
        addBooks({book});
        addAddress(addressBook);
        open();
        QCOMPARE(textOf(window.get(), "DBEdit1"), book);

        // Answering No means that, where delete is not blocked, the confirmation leaves the book
        // in place, so every row ends with the book still stored.
        Boxes boxes(QMessageBox::No);
        click(window.get(), "TDeleteBtn");
        // The blocked message starts with three blanks before the name; both messages carry the
        // name as stored, blanks included.
        const QString expected = blocked
            ? "Quillery|   " + book + " contains Addresses - Please Delete Addresses from Address Book."
            : "Quillery|Do You want to Delete Address Book - " + book + " ?";
        QCOMPARE(boxes.seen(), QStringList{expected});
        QCOMPARE(column(*dir, "SELECT AddrBookName FROM AddrBook"), QStringList{book});
        // Neither a blocked delete nor a declined one counts as a change to the tree.
        QVERIFY(!window->TreeChanged());
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QString>("shown");
        // Books are inserted Work then Family, but the window opens on Family, the first by name,
        // so Delete targets Family.
        QTest::newRow("No keeps the book") << int(QMessageBox::No) << QStringList{"Family", "Work"} << "Family";
        QTest::newRow("Yes deletes it") << int(QMessageBox::Yes) << QStringList{"Work"} << "Work";
    }

    void deleteAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, left);
        QFETCH(QString, shown);
        addBooks({"Work", "Family"});
        open();
        Boxes boxes(static_cast<QMessageBox::StandardButton>(answer));
        click(window.get(), "TDeleteBtn");
        QCOMPARE(boxes.seen(), QStringList{"Quillery|Do You want to Delete Address Book - Family ?"});
        QCOMPARE(column(*dir, "SELECT AddrBookName FROM AddrBook ORDER BY AddrBookName"), left);
        QCOMPARE(textOf(window.get(), "DBEdit1"), shown);
        // Only a delete that really happened sets TreeChanged.
        QCOMPARE(window->TreeChanged(), answer == QMessageBox::Yes);
    }

    // Deleting an unsaved row still asks, but nothing is removed from the table; the window goes
    // back to a saved row.
    void deletingANewRowOnlyDropsIt()
    {
        addBooks({"Family"});
        open();
        click(window.get(), "TAddBtn");
        typeInto(window.get(), "DBEdit1", "Draft");
        Boxes boxes(QMessageBox::Yes);
        click(window.get(), "TDeleteBtn");
        QCOMPARE(boxes.seen(), QStringList{"Quillery|Do You want to Delete Address Book - Draft ?"});
        QCOMPARE(column(*dir, "SELECT AddrBookName FROM AddrBook"), QStringList{"Family"});
        QCOMPARE(textOf(window.get(), "DBEdit1"), QString("Family"));
        QVERIFY(entry("DBEdit1")->isReadOnly());
    }

    // The bar shows the row number times 100 over the row count, rounded half to even, while
    // First, Add and showing set 0: row 1 of 8 by Previous is 12.5, giving 12, and row 7 is 87.5,
    // giving 88.
    void fillBarShowsThePosition()
    {
        addBooks({"A", "B", "C", "D", "E", "F", "G", "H"});
        open();
        QCOMPARE(fill(), 0); // reset when shown
        const struct
        {
            const char* button;
            const char* book;
            int fill;
        } steps[] = {
            {"TNextBtn", "B", 25},     // row 2 of 8
            {"TPreviousBtn", "A", 12}, // row 1 of 8 by Previous
            {"TLastBtn", "H", 100},    // row 8 of 8
            {"TPreviousBtn", "G", 88}, // 87.5 goes to the even 88
            {"TFirstBtn", "A", 0},     // row 1 of 8 by First
            {"TNextBtn", "B", 25},
            {"TNextBtn", "C", 38},     // 37.5 goes to the even 38
            {"TAddBtn", "", 0},        // a new row is not in the table yet
            {"TCancelBtn", "C", 38},   // back on the row it was started from
        };
        // The steps run in order, each starting from the row the last one left.
        for (const auto& step : steps) {
            click(window.get(), step.button);
            QCOMPARE(textOf(window.get(), "DBEdit1"), QString(step.book));
            // Names the button in the failure message, so the failing step can be found.
            QVERIFY2(fill() == step.fill, step.button);
        }
    }

    // Typed changes are written when moving to another row, with DateUpdated taken from the clock
    // at the time of the move.
    void moveWritesTypedChangesWithAFreshStamp()
    {
        addBooks({"Family", "Work"});
        open();
        Clock::setFixed(updated);
        typeInto(window.get(), "DBEdit2", "Relatives");
        Boxes boxes;
        click(window.get(), "TNextBtn");
        QCOMPARE(boxes.seen(), QStringList());
        // Ordered by name, so index 0 is Family, the row that was edited.
        const auto stored = rows(*dir, "SELECT AddrBookName, AddrBookDesc, DateUpdated FROM AddrBook ORDER BY AddrBookName");
        QCOMPARE(stored[0][1].toString(), QString("Relatives"));
        QCOMPARE(stored[0][2].toDouble(), toOleDateTime(updated));
        QCOMPARE(stored[1][2].toDouble(), oldStamp); // the row only looked at is not written
        QCOMPARE(textOf(window.get(), "DBEdit1"), QString("Work"));
        // After the move the window browses; it does not start editing the next row.
        QCOMPARE(window->table().state(), TableCursor::State::Browse);
    }

    // A move writes without the checks of Save; a new row nobody typed into
    // is dropped.
    void moveSettlesANewRow_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QStringList>("books");
        QTest::newRow("untouched, dropped") << "" << QStringList{"Family"};
        // The blank name is stored as NULL or empty; the query turns it into "" so it sorts before
        // Family.
        QTest::newRow("description only, written with a blank name") << "Misc" << QStringList{"", "Family"};
    }

    void moveSettlesANewRow()
    {
        QFETCH(QString, description);
        QFETCH(QStringList, books);
        addBooks({"Family"});
        open();
        click(window.get(), "TAddBtn");
        if (!description.isEmpty())
            typeInto(window.get(), "DBEdit2", description);
        Boxes boxes;
        click(window.get(), "TFirstBtn");
        QCOMPARE(boxes.seen(), QStringList());
        // coalesce lets an unnamed row compare as an empty string.
        QCOMPARE(column(*dir, "SELECT coalesce(AddrBookName, '') FROM AddrBook ORDER BY 1"), books);
        QVERIFY(entry("DBEdit1")->isReadOnly());
    }

    void cutTakesTheWholeField_data()
    {
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("Edit menu") << false;
        QTest::newRow("Ctrl+X") << true;
    }

    // Cut takes the whole field, not only the selection, both from the menu and by Ctrl+X.
    void cutTakesTheWholeField()
    {
        QFETCH(bool, byKeyboard);
        addBooks({"Family"});
        exec(*dir, "UPDATE AddrBook SET Comments = 'one two three'");
        open();
        auto* memo = child<QPlainTextEdit>(window.get(), "DBMemo1");
        QCOMPARE(memo->toPlainText(), QString("one two three"));
        memo->setFocus();
        QTextCursor selection = memo->textCursor();
        selection.setPosition(4);
        // Selects "two", positions 4 to 7, yet the clipboard must get all of "one two three".
        selection.setPosition(7, QTextCursor::KeepAnchor); // "two"
        memo->setTextCursor(selection);
        if (byKeyboard)
            QTest::keyClick(memo, Qt::Key_X, Qt::ControlModifier);
        else
            trigger(window.get(), "Cut1");
        QCOMPARE(QApplication::clipboard()->text(), QString("one two three"));
        QCOMPARE(memo->toPlainText(), QString());
        // The emptied memo is saved; coalesce lets a NULL or an empty value both read as "".
        click(window.get(), "TSaveBtn");
        QCOMPARE(column(*dir, "SELECT coalesce(Comments, '') FROM AddrBook"), QStringList{""});
    }

    // On the read-only name, Cut copies the name but leaves the field as it is.
    void cutLeavesASavedNameAlone()
    {
        addBooks({"Family"});
        open();
        entry("DBEdit1")->setFocus();
        trigger(window.get(), "Cut1");
        QCOMPARE(QApplication::clipboard()->text(), QString("Family"));
        QCOMPARE(textOf(window.get(), "DBEdit1"), QString("Family"));
        click(window.get(), "TNextBtn");
        // Moving away writes nothing that would change the stored name.
        QCOMPARE(column(*dir, "SELECT AddrBookName FROM AddrBook"), QStringList{"Family"});
    }

    void copyAndPasteActOnTheFocusedEntry()
    {
        addBooks({"Family"});
        open();
        QLineEdit* description = entry("DBEdit2");
        description->setFocus();
        // Selects the six letters "Family" at the start of "Family description".
        description->setSelection(0, 6); // "Family"
        // Copy, unlike Cut, takes only the selection.
        trigger(window.get(), "Copy1");
        QCOMPARE(QApplication::clipboard()->text(), QString("Family"));
        click(window.get(), "TNextBtn"); // leaves edit mode
        QCOMPARE(window->table().state(), TableCursor::State::Browse);
        description->setFocus();
        // Moves the cursor to the end without selecting, so the paste appends.
        description->end(false);
        trigger(window.get(), "Paste1");
        QCOMPARE(description->text(), QString("Family descriptionFamily"));
        // Pasting while browsing puts the table into Edit and passes the new text on to the field.
        QCOMPARE(window->table().state(), TableCursor::State::Edit);
        QCOMPARE(window->table().fieldByName("AddrBookDesc").asString(), QString("Family descriptionFamily"));
    }

    void findBoxLocatesByNamePrefix()
    {
        addBooks({"Family", "Work", "Wood club"});
        open();
        QLineEdit* box = entry("Edit2");
        // With an empty box, Find only shows the box and focuses it; the current row stays.
        click(window.get(), "TFindBtn"); // empty box: only shown and focused
        QVERIFY(box->isVisible());
        QVERIFY(child<QLabel>(window.get(), "Label7")->isVisible());
        QCOMPARE(focused(), box);
        QCOMPARE(textOf(window.get(), "DBEdit1"), QString("Family"));

        // Find goes to the first name, in name order, that starts with the typed text, letter case
        // counting; with no match it stays where it is.
        const struct
        {
            const char* typed;
            bool byButton;
            const char* book;
        } finds[] = {
            {"Wo", false, "Wood club"}, // first in name order
            {"Wor", true, "Work"},
            {"zz", false, "Work"},      // no match: stays
            {"", false, "Family"},      // Enter in an empty box: the first name
            {"wo", false, "Family"},    // letter case counts
        };
        for (const auto& find : finds) {
            box->setText(find.typed);
            if (find.byButton)
                click(window.get(), "TFindBtn");
            else
                QTest::keyClick(box, Qt::Key_Return);
            QCOMPARE(textOf(window.get(), "DBEdit1"), QString(find.book));
        }
        QVERIFY(box->isVisible());
    }

    void iconEntryPicksAndPreviews()
    {
        addBooks({"Family"});
        open();
        auto* preview = child<PictureView>(window.get(), "Image1");
        QVERIFY(!preview->isVisible());
        const QString path = picture("family.png");
        QString answer;
        // Replaces the file dialog with a function returning whatever answer holds, so the test
        // decides what the user picked.
        RecordDialogs::setPictureFileChooser([&answer](QWidget*) { return answer; });

        // An empty answer acts as a cancelled dialog: the field and the preview stay as they were.
        QTest::mouseDClick(entry("DBEdit3"), Qt::LeftButton); // cancelled
        QCOMPARE(textOf(window.get(), "DBEdit3"), QString());
        QVERIFY(!preview->isVisible());

        answer = path;
        QTest::mouseDClick(entry("DBEdit3"), Qt::LeftButton);
        QCOMPARE(textOf(window.get(), "DBEdit3"), path);
        QVERIFY(preview->isVisible());
        QVERIFY(preview->hasPicture());
        click(window.get(), "TSaveBtn");
        QCOMPARE(column(*dir, "SELECT AddrBookIcon FROM AddrBook"), QStringList{path});

        // Typing a path to a file that does not exist hides the preview.
        typeInto(window.get(), "DBEdit3", dir->file("gone.png"));
        QVERIFY(!preview->isVisible());
    }

    // Typed changes are not lost when the window closes, or when the
    // program ends with the window open.
    // Closing with typed changes asks whether to save them. Yes saves with
    // every check of Save: a check that fails keeps the window open with the
    // user's entries. No drops the changes; Cancel keeps the window.
    void closingWithChangesAsks_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("stays");
        QTest::addColumn<QString>("stored");
        const QString question = "Quillery|Do You want to Save - Family ?";
        QTest::newRow("Yes saves") << "Relatives" << int(QMessageBox::Yes) << QStringList{question} << false
                                   << "Relatives";
        QTest::newRow("Yes with a blank description keeps the window")
            << "  " << int(QMessageBox::Yes)
            << QStringList{question, "Error! |Address Book Description cannot be Blank. "} << true
            << "Family description";
        QTest::newRow("No drops the changes") << "Relatives" << int(QMessageBox::No) << QStringList{question} << false
                                              << "Family description";
        QTest::newRow("Cancel keeps the window") << "Relatives" << int(QMessageBox::Cancel) << QStringList{question}
                                                 << true << "Family description";
    }

    void closingWithChangesAsks()
    {
        QFETCH(QString, description);
        QFETCH(int, answer);
        QFETCH(QStringList, boxes);
        QFETCH(bool, stays);
        QFETCH(QString, stored);
        addBooks({"Family"});
        open();
        Clock::setFixed(updated);
        typeInto(window.get(), "DBEdit2", description);
        {
            // Scoped so this collector ends before the later check for a close that asks nothing.
            Boxes shown(static_cast<QMessageBox::StandardButton>(answer));
            window->close();
            QCOMPARE(shown.seen(), boxes);
        }
        QCOMPARE(window->isVisible(), stays);
        // The table stays open only while the window does.
        QCOMPARE(window->table().isActive(), stays);
        const auto row = rows(*dir, "SELECT AddrBookDesc, DateUpdated FROM AddrBook");
        QCOMPARE(row[0][0].toString(), stored);
        // DateUpdated moves to the clock's time only when the new description was written;
        // otherwise the seeded stamp remains.
        QCOMPARE(row[0][1].toDouble(), stored == "Relatives" ? toOleDateTime(updated) : oldStamp);
        if (stays) {
            QCOMPARE(textOf(window.get(), "DBEdit2"), description); // the entries as the user left them
            // A window kept open still holds the typed changes as unsaved.
            QVERIFY(window->hasUnsavedChanges());
        }
        // Closed without changes, nothing is asked.
        if (!stays) {
            // Shown again, the window reopens from the table, so there is nothing to ask about on
            // the next close.
            window->show();
            Boxes none;
            window->close();
            QCOMPARE(none.seen(), QStringList());
            QVERIFY(!window->isVisible());
        }
    }

    // The program ending while the window holds changes nobody was asked
    // about keeps them only when they pass the checks.
    void endingKeepsChangesThatPassTheChecks_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("stored");
        QTest::newRow("passing") << "Relatives" << "Relatives";
        QTest::newRow("blank") << "" << "Family description";
    }

    // Destroying the window stands in for the program ending: no question is shown, and the
    // changes are kept only if the Save checks pass.
    void endingKeepsChangesThatPassTheChecks()
    {
        QFETCH(QString, description);
        QFETCH(QString, stored);
        addBooks({"Family"});
        open();
        Clock::setFixed(updated);
        typeInto(window.get(), "DBEdit2", description);
        Boxes none;
        // The window is destroyed here while it still holds the typed description.
        window.reset();
        QCOMPARE(none.seen(), QStringList());
        const auto row = rows(*dir, "SELECT AddrBookDesc, DateUpdated FROM AddrBook");
        QCOMPARE(row[0][0].toString(), stored);
        QCOMPARE(row[0][1].toDouble(), stored == "Relatives" ? toOleDateTime(updated) : oldStamp);
    }

    // After Last, closing and showing again opens on the first row, Family, and not on the row
    // left.
    void showingAgainOpensFromScratch()
    {
        addBooks({"Family", "Work"});
        open();
        click(window.get(), "TLastBtn");
        window->close();
        window->show();
        QVERIFY(window->table().isActive());
        QCOMPARE(textOf(window.get(), "DBEdit1"), QString("Family"));
        // Opening on a saved row leaves the table in Edit, ready for typing.
        QCOMPARE(window->table().state(), TableCursor::State::Edit);
    }

    // TreeChanged: set by every insert, a cancelled one too, and every
    // delete; not by changes to an existing book; cleared when shown.
    void treeChangedFollowsInsertsAndDeletes()
    {
        addBooks({"Family", "Work"});
        open();
        typeInto(window.get(), "DBEdit2", "Relatives");
        // Saving a change to an existing book does not count as a change to the tree.
        click(window.get(), "TSaveBtn");
        QVERIFY(!window->TreeChanged());
        click(window.get(), "TAddBtn");
        // The insert sets TreeChanged even though it is cancelled.
        click(window.get(), "TCancelBtn");
        QVERIFY(window->TreeChanged());
        window->close();
        window->show();
        // Showing the window again clears the flag.
        QVERIFY(!window->TreeChanged());
    }
};

// Builds the application and runs every private slot as a test, with init and cleanup around each
// one.
QTEST_MAIN(TestBookWindow)
#include "test_book_window.moc"
