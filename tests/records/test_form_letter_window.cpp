/*
 * Runs Qt Test checks on the form letter window, TFrmLetr1, against a temporary database folder.
 * The checks cover its layout, its colours, and how each control writes its FormLetter field. They
 * also cover the save checks, the Edit menu's routing to the body, Find, Delete, and what happens
 * to changes when the window is closed, hidden or destroyed. Before every test function and data
 * row, init builds a fresh folder and fixes the clock at `created`. Each test seeds rows with
 * exec, opens the window, drives it with clicks and key presses, then reads the rows back with
 * rows or column.
 */
#include "RecordTestSupport.h"
#include "LayoutChecks.h"
#include "app/Clock.h"
#include "app/DisplayFormats.h"
#include "data/OleDateTime.h"
#include "records/StateCodes.h"
#include "records/TFrmLetr1.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>

using namespace recordtest;

namespace {

// The clock's fixed time from init onward, so a row the window inserts gets DateCreated equal to
// toOleDateTime(created).
const QDateTime created(QDate(2024, 6, 1), QTime(9, 0, 0));
// Set only after the window is open, so a later save's LastUpdated can be told apart from the
// creation stamp.
const QDateTime updated(QDate(2024, 6, 3), QTime(14, 30, 15));
// The OLE stamp given to every seeded row; it matches neither fixed time, so a test can tell
// whether the window rewrote a stamp.
const double oldStamp = 40000.25;

// Gathers the combo's item texts in index order so QCOMPARE can check both the contents and the
// order; an empty combo yields an empty list.
QStringList itemsOf(QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Every item's text fits beside the list's scroll bar.
bool itemsFit(QListWidget* list)
{
    // Measured with the list's own font, so bold type set in the settings makes the texts wider
    // here too.
    const QFontMetrics metrics(list->font());
    // Leaves a 4-pixel margin: a 150-pixel viewport gives room 146, and a text 147 pixels wide
    // fails the check.
    const int room = list->viewport()->width() - 4;
    for (int i = 0; i < list->count(); ++i) {
        if (metrics.horizontalAdvance(list->item(i)->text()) > room)
            return false;
    }
    // An empty list passes.
    return true;
}

} // namespace

// The form letters window, built alone on a real database file.
class TestFormLetterWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDataDir> dir;
    // Declared after dir, and cleanup also resets it first, so the window is gone before its data
    // folder is removed.
    std::unique_ptr<TFrmLetr1> window;

    // Each name gets the description "<name> letter", the memo "Body of <name>" and oldStamp for
    // both stamps; later tests compare against exactly these values.
    void addLetters(const QStringList& names)
    {
        for (const QString& name : names)
            exec(*dir,
                 "INSERT INTO FormLetter (FrmLtrName, FrmLtrDesc, FrmLtrMemo, DateCreated, LastUpdated)"
                 " VALUES (?, ?, ?, ?, ?)",
                 {name, name + " letter", "Body of " + name, oldStamp, oldStamp});
    }

    // Every test seeds its rows before calling this, because what the window does on opening
    // depends on what the table holds (an empty table gets a first letter).
    TFrmLetr1* open()
    {
        window = std::make_unique<TFrmLetr1>();
        window->show();
        return window.get();
    }

    QLineEdit* entry(const char* name) { return child<QLineEdit>(window.get(), name); }
    QPlainTextEdit* body() { return child<QPlainTextEdit>(window.get(), "DBMemo1"); }
    // Returns the first value of the first column; when the query returns no row, value(0) gives
    // an empty QString.
    QString stored(const QString& sql) { return column(*dir, sql).value(0); }

    // The anchor goes to `from` and the position to `to`, so the selection covers [from, to). For
    // example, 6..10 in "Thank you for coming" selects "you ". textCursor() returns a copy, so it
    // must be set back for the selection to take effect.
    void selectInBody(int from, int to)
    {
        QTextCursor cursor = body()->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        body()->setTextCursor(cursor);
    }

private slots:
    // Runs before each test function and each data row, so no rows or fixed times leak between
    // cases.
    void init()
    {
        dir = std::make_unique<TempDataDir>();
        prepareFolder(*dir);
        Clock::setFixed(created);
    }

    // The window goes first so that anything it writes while being destroyed still finds its
    // folder. The clock is then given a null QDateTime in place of `created`.
    void cleanup()
    {
        window.reset();
        dir.reset();
        Clock::setFixed(QDateTime());
    }

    // Checks the window's static design: title, size, menus, tooltips, list and combo contents,
    // and the initial date.
    void layoutAsDesigned()
    {
        addLetters({"Thanks"});
        open();
        QCOMPARE(window->windowTitle(), QString("Create Form Letter"));
        // Designed 594 x 546 outside (588 x 493 inside the frame, below the
        // menu), or larger where the type needs it; an ordinary window the
        // user may size.
        QVERIFY(window->centralWidget()->width() >= 588);
        QVERIFY(window->centralWidget()->height() >= 493);
        // Unequal minimum and maximum sizes mean the user can resize the window.
        QVERIFY(window->minimumSize() != window->maximumSize());
        QVERIFY(!(window->windowFlags() & Qt::WindowStaysOnTopHint));
        QCOMPARE(child<QToolButton>(window.get(), "TFindBtn")->toolTip(), QString("Find Form Letter Record"));
        QCOMPARE(child<QLabel>(window.get(), "Label1")->text(), QString("Enter Form Letter  Name:"));
        // The find box stays hidden until the Find button is clicked.
        QVERIFY(!entry("Edit2")->isVisible());
        QCOMPARE(recordLayoutFaults(window.get()), QStringList());
        QCOMPARE(unnamedControls(window.get()), QStringList());
        // The greeting formats show all three lines, whole.
        auto* greetingList = child<QListWidget>(window.get(), "LISTSAL");
        // Each format's item rectangle must lie wholly inside the viewport, so no line needs
        // scrolling. The item's text names the failing line.
        for (int i = 0; i < greetingList->count(); ++i)
            QVERIFY2(greetingList->viewport()->rect().contains(greetingList->visualItemRect(greetingList->item(i))),
                     qPrintable(greetingList->item(i)->text()));
        QVERIFY(itemsFit(greetingList));

        // The state combo lists exactly stateCodes() and is not editable, while the greeting combo
        // is editable so free text such as "Hello" can be typed.
        QCOMPARE(itemsOf(child<QComboBox>(window.get(), "CMBSTATE")), stateCodes());
        QVERIFY(!child<QComboBox>(window.get(), "CMBSTATE")->isEditable());
        QCOMPARE(itemsOf(child<QComboBox>(window.get(), "CMBGREET")),
                 (QStringList{"Dear", "Attention", "Greetings", "Welcome"}));
        QVERIFY(child<QComboBox>(window.get(), "CMBGREET")->isEditable());
        QCOMPARE(itemsOf(child<QComboBox>(window.get(), "CMBCLOSE")),
                 (QStringList{"Sincerely", "Yours Truly", "Regards", "Best Regards", "Thank You"}));
        QStringList formats;
        for (int i = 0; i < child<QListWidget>(window.get(), "LISTSAL")->count(); ++i)
            formats << child<QListWidget>(window.get(), "LISTSAL")->item(i)->text();
        // The formats must appear in this order; the stored value is the chosen line's text.
        QCOMPARE(formats, (QStringList{"First Name", "First Name + Last Name", "Salutation + Last Name"}));
        QVERIFY(itemsFit(child<QListWidget>(window.get(), "LISTSAL")));
        // The date picker starts at the date of the fixed clock.
        QCOMPARE(child<QDateEdit>(window.get(), "DateTimePicker1")->date(), created.date());

        // "&Edit" only, with the three commands.
        QStringList menus;
        for (QAction* menu : window->menuBar()->actions())
            menus << menu->text();
        QCOMPARE(menus, QStringList{"&Edit"});
        // Each expected Edit command: its object name, its text with the & mnemonic, and its
        // shortcut.
        const struct
        {
            const char* name;
            const char* text;
            QKeySequence keys;
        } items[] = {
            {"Cut1", "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X)},
            {"Copy1", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C)},
            {"Paste1", "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V)},
        };
        for (const auto& item : items) {
            QAction* action = window->findChild<QAction*>(item.name);
            // Fails with the command's name before a null action would be used.
            QVERIFY2(action, item.name);
            QCOMPARE(action->text(), QString(item.text));
            QCOMPARE(action->shortcut(), item.keys);
        }
    }

    // The settings are applied before open(), so the window picks them up when it is built.
    void colorsAndBoldFollowTheSettings()
    {
        addLetters({"Thanks"});
        TGlobals& g = Globals();
        // With this byte order, 0x00204060 becomes red 0x60, green 0x40, blue 0x20, which is the
        // `selection` colour below.
        g.SelectionStartColor = 0x00204060; // stored as 0x00BBGGRR
        g.SelectionEndColor = 0x00204060;
        // Read the same way: 0x0000C0FF gives red FF, green C0, blue 00, which is entryColor.
        g.EntryColor = 0x0000C0FF;
        g.ListColor = 0x00C08000;
        g.UseBoldType = true;
        open();
        const QImage shot = window->grab().toImage();
        // A negative x counts from the widget's right edge, so {-4, 10} on a 200-pixel-wide widget
        // samples x 196. The point is mapped into the window and scaled by devicePixelRatio,
        // because the grabbed image is in device pixels.
        const auto pixelOf = [&](const char* name, QPoint at) {
            auto* w = child<QWidget>(window.get(), name);
            if (at.x() < 0)
                at.setX(w->width() + at.x());
            return shot.pixelColor(w->mapTo(window.get(), at) * shot.devicePixelRatio());
        };
        const QColor entryColor(0xFF, 0xC0, 0x00), listColor(0x00, 0x80, 0xC0), selection(0x60, 0x40, 0x20);
        QCOMPARE(pixelOf("DBEdit8", {-4, 10}), entryColor);
        QCOMPARE(pixelOf("DBMemo1", {30, 100}), entryColor);
        QCOMPARE(pixelOf("LISTSAL", {75, 4}), listColor);
        QCOMPARE(pixelOf("Label6", {-3, 8}), selection); // the caption on the panel's gradient
        // Every listed control must take the bold font; the greeting checkbox below must not.
        for (const char* name : {"Label1", "Label6", "DBEdit1", "DBEdit7", "CMBSTATE", "DBMemo1", "CMBGREET", "CMBCLOSE",
                                 "LISTSAL", "DateTimePicker1", "DBText4", "DBText5"})
            QVERIFY2(child<QWidget>(window.get(), name)->font().bold(), name);
        QVERIFY(!child<QCheckBox>(window.get(), "CHKGREET")->font().bold());
        QVERIFY_LAYOUT(window.get()); // bold still fits
        QVERIFY(itemsFit(child<QListWidget>(window.get(), "LISTSAL")));
    }

    // Opening on an empty FormLetter table inserts a first letter with fixed texts and both stamps
    // at `created`. It leaves that letter in Edit state with its name read-only.
    void emptyTableReceivesTheFirstLetter()
    {
        open();
        const auto letters = rows(*dir, "SELECT FrmLtrName, FrmLtrDesc, DateCreated, LastUpdated FROM FormLetter");
        QCOMPARE(letters.size(), std::size_t(1));
        QCOMPARE(letters[0][0].toString(), QString("First Form Letter"));
        QCOMPARE(letters[0][1].toString(), QString("First Form Letter Description"));
        QCOMPARE(letters[0][2].toDouble(), toOleDateTime(created));
        QCOMPARE(letters[0][3].toDouble(), toOleDateTime(created));
        QCOMPARE(textOf(window.get(), "DBEdit1"), QString("First Form Letter"));
        QCOMPARE(window->table().state(), TableCursor::State::Edit);
        QVERIFY(entry("DBEdit1")->isReadOnly());
        // DBText4 shows the LastUpdated stamp, which here equals `created`; after a save elsewhere
        // it shows `updated`.
        QCOMPARE(child<QLabel>(window.get(), "DBText4")->text(), dateTimeText(toOleDateTime(created)));
    }

    // A new letter's sender block comes from the first row of the personal
    // information, by last name and then first name, each value cut to the
    // width of its field.
    void newLetterTakesTheSenderBlock_data()
    {
        // Each person row inserted into PersonalInfo, in the column order noted.
        QTest::addColumn<QList<QStringList>>("people"); // last, first, address, city, state, zip, extension
        QTest::addColumn<QStringList>("sender");         // name, address, city, state, zip
        // The name is first plus space plus last, and the zip is zip plus space plus extension cut
        // to nine characters: "62701 1234" becomes "62701 123".
        QTest::newRow("one row") << QList<QStringList>{{"Smith", "John", "12 Main St", "Springfield", "IL", "62701", "1234"}}
                                 << QStringList{"John Smith", "12 Main St", "Springfield", "IL", "62701 123"};
        // Adams sorts before Brown, so Adams is taken even though it was inserted second.
        QTest::newRow("first by last name")
            << QList<QStringList>{{"Brown", "Bob", "1 Elm St", "Dover", "DE", "19901", ""},
                                  {"Adams", "Ann", "9 Oak Rd", "Salem", "OR", "97301", "55"}}
            << QStringList{"Ann Adams", "9 Oak Rd", "Salem", "OR", "97301 55"};
        // With equal last names, Al sorts before Zoe.
        QTest::newRow("then by first name")
            << QList<QStringList>{{"Adams", "Zoe", "2 Bay St", "Erie", "PA", "16501", ""},
                                  {"Adams", "Al", "3 Bay St", "Erie", "PA", "16502", ""}}
            << QStringList{"Al Adams", "3 Bay St", "Erie", "PA", "16502 "};
        // Values are cut to 25 characters, so "Maximilian Featherstonehaugh" keeps 10 + 1 + 14
        // characters. The nine-digit zip fills its field, so the space and extension are dropped
        // altogether.
        QTest::newRow("longer than the letter keeps")
            << QList<QStringList>{{"Featherstonehaugh", "Maximilian", "1234 Extraordinarily Long Boulevard",
                                   "Rancho Santa Margarita Heights", "CA", "926881234", "5678"}}
            << QStringList{"Maximilian Featherstoneha", "1234 Extraordinarily Long", "Rancho Santa Margarita He",
                           "CA", "926881234"};
        // With no person row, only the joining spaces of the name and the zip remain.
        QTest::newRow("no personal information") << QList<QStringList>{} << QStringList{" ", "", "", "", " "};
    }

    void newLetterTakesTheSenderBlock()
    {
        QFETCH(QList<QStringList>, people);
        QFETCH(QStringList, sender);
        for (const QStringList& p : people)
            exec(*dir,
                 "INSERT INTO PersonalInfo (UserLastName, UserFirstName, UserAddress, UserCity, UserState,"
                 " UserZipCode, UserZipCodeExt) VALUES (?, ?, ?, ?, ?, ?, ?)",
                 {p[0], p[1], p[2], p[3], p[4], p[5], p[6]});
        addLetters({"Thanks"});
        open();
        // Set after opening and before Add, so DBText5 on the new row shows the `updated` stamp.
        Clock::setFixed(updated);
        click(window.get(), "TAddBtn");
        QCOMPARE(window->table().state(), TableCursor::State::Insert);
        // A new letter's name stays editable until it is saved, and focus goes straight to it.
        QVERIFY(!entry("DBEdit1")->isReadOnly());
        QCOMPARE(window->focusWidget(), entry("DBEdit1"));
        QCOMPARE(child<QLabel>(window.get(), "DBText5")->text(), dateTimeText(toOleDateTime(updated)));
        const QStringList shown{textOf(window.get(), "DBEdit3"), textOf(window.get(), "DBEdit4"),
                                textOf(window.get(), "DBEdit5"), child<QComboBox>(window.get(), "CMBSTATE")->currentText(),
                                textOf(window.get(), "DBEdit7")};
        QCOMPARE(shown, sender);

        typeInto(window.get(), "DBEdit1", "Welcome");
        typeInto(window.get(), "DBEdit2", "For new members");
        click(window.get(), "TSaveBtn");
        // coalesce turns null address, city and state into empty strings, so the no-person row
        // compares against its blanks.
        const auto saved = rows(*dir,
                                "SELECT FrmLtrAName, coalesce(FrmLtrAddress, ''), coalesce(FrmLtrCity, ''),"
                                " coalesce(FrmLtrState, ''), FrmLtrZip FROM FormLetter WHERE FrmLtrName = 'Welcome'");
        QCOMPARE(saved.size(), std::size_t(1));
        QStringList written;
        for (const QVariant& value : saved[0])
            written << value.toString();
        QCOMPARE(written, sender);
        // The personal information is only read.
        QCOMPARE(column(*dir, "SELECT count(*) FROM PersonalInfo"), QStringList{QString::number(people.size())});
    }

    void saveChecksNameThenDescription_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        // An empty message means the save is expected to succeed; `focus` names the control that
        // must hold focus after a rejected save.
        QTest::addColumn<QString>("message"); // empty: saved
        QTest::addColumn<QString>("focus");
        // The name is checked first: with both fields blank, only the name's message appears.
        QTest::newRow("nothing typed") << "" << "" << "Form Letter Name cannot be Blank. " << "DBEdit1";
        // A name made only of spaces counts as blank; the description is not checked once the name
        // fails.
        QTest::newRow("name of blanks") << "  " << "Desc" << "Form Letter Name cannot be Blank. " << "DBEdit1";
        QTest::newRow("description of blanks") << "Invite" << "   " << "Form Letter Description cannot be Blank. "
                                               << "DBEdit2";
        QTest::newRow("both given") << "Invite" << "Party" << "" << "";
    }

    void saveChecksNameThenDescription()
    {
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        addLetters({"Thanks"});
        open();
        click(window.get(), "TAddBtn");
        typeInto(window.get(), "DBEdit1", name);
        typeInto(window.get(), "DBEdit2", description);
        // Moving focus elsewhere proves that a rejected save moves focus to the failing field,
        // rather than leaving it where the typing ended.
        entry("DBEdit8")->setFocus(); // away from the answer
        Clock::setFixed(updated);
        // Records the message boxes shown while it lives; the comparisons below read each one as
        // title and text joined by "|".
        Boxes boxes;
        click(window.get(), "TSaveBtn");
        if (message.isEmpty()) {
            QCOMPARE(boxes.seen(), QStringList());
            const auto saved = rows(*dir, "SELECT DateCreated, LastUpdated FROM FormLetter WHERE FrmLtrName = 'Invite'");
            QCOMPARE(saved.size(), std::size_t(1));
            // Add ran while the clock was still at `created`, and the save ran after `updated` was
            // set.
            QCOMPARE(saved[0][0].toDouble(), toOleDateTime(created));
            QCOMPARE(saved[0][1].toDouble(), toOleDateTime(updated));
            QVERIFY(entry("DBEdit1")->isReadOnly()); // saved, the name is fixed
            QCOMPARE(window->table().state(), TableCursor::State::Edit);
        } else {
            QCOMPARE(boxes.seen(), QStringList{"Error! |" + message});
            QCOMPARE(window->focusWidget()->objectName(), focus);
            // Only the seeded row exists, and the window stays in Insert so the user can correct
            // the entry and save again.
            QCOMPARE(column(*dir, "SELECT count(*) FROM FormLetter"), QStringList{"1"});
            QCOMPARE(window->table().state(), TableCursor::State::Insert);
        }
    }

    // Every control of the letter writes its field; each write stamps
    // LastUpdated and leaves DateCreated alone.
    void lettersControlsWriteTheirFields()
    {
        addLetters({"Thanks"});
        open();
        typeInto(window.get(), "DBEdit8", "Jane Doe");
        auto* greeting = child<QComboBox>(window.get(), "CMBGREET");
        // Selecting the seeded text first makes the typing replace it rather than append to it.
        greeting->lineEdit()->selectAll();
        QTest::keyClicks(greeting->lineEdit(), "Hello");
        auto* closing = child<QComboBox>(window.get(), "CMBCLOSE");
        closing->setFocus();
        // The closing is written through the Down key; index 0 is only the starting point, so Down
        // lands on index 1, "Yours Truly".
        closing->setCurrentIndex(0);
        QTest::keyClick(closing, Qt::Key_Down); // Yours Truly
        auto* state = child<QComboBox>(window.get(), "CMBSTATE");
        state->setFocus();
        QTest::keyClick(state, Qt::Key_Down); // the first code
        auto* formats = child<QListWidget>(window.get(), "LISTSAL");
        // Row 2 is "Salutation + Last Name", stored as the line's text.
        formats->setCurrentRow(2);
        // One click checks the box, which is stored as FrmLtrSemiC = 1.
        QTest::mouseClick(child<QCheckBox>(window.get(), "CHKGREET"), Qt::LeftButton, {}, QPoint(6, 10));
        body()->setFocus();
        body()->selectAll();
        QTest::keyClicks(body(), "Line one");
        Clock::setFixed(updated);
        click(window.get(), "TSaveBtn");

        const auto saved = rows(*dir,
                                "SELECT FrmLtrSingtre, FrmLtrSal, FrmLtrClose, FrmLtrState, FrmLtrSalFmt, FrmLtrSemiC,"
                                " FrmLtrMemo, DateCreated, LastUpdated FROM FormLetter");
        QCOMPARE(saved.size(), std::size_t(1));
        QCOMPARE(saved[0][0].toString(), QString("Jane Doe"));
        QCOMPARE(saved[0][1].toString(), QString("Hello"));
        QCOMPARE(saved[0][2].toString(), QString("Yours Truly"));
        QCOMPARE(saved[0][3].toString(), QString("AK"));
        QCOMPARE(saved[0][4].toString(), QString("Salutation + Last Name"));
        QCOMPARE(saved[0][5].toInt(), 1);
        QCOMPARE(saved[0][6].toString(), QString("Line one"));
        // DateCreated keeps the seeded oldStamp, while LastUpdated takes the save time.
        QCOMPARE(saved[0][7].toDouble(), oldStamp);
        QCOMPARE(saved[0][8].toDouble(), toOleDateTime(updated));
        QCOMPARE(child<QLabel>(window.get(), "DBText4")->text(), dateTimeText(toOleDateTime(updated)));
    }

    // The Edit menu's commands act on the body whatever has the focus; the
    // keyboard's own keys inside an entry act on that entry.
    void clipboardActsOnTheBody()
    {
        addLetters({"Thanks"});
        exec(*dir, "UPDATE FormLetter SET FrmLtrMemo = 'Thank you for coming', FrmLtrSingtre = 'Jane Doe'");
        open();
        QLineEdit* signature = entry("DBEdit8");
        signature->setFocus();
        // Selects a part of the signature that the menu's Cut must leave untouched.
        signature->setSelection(0, 4); // "Jane"
        selectInBody(6, 10);           // "you "
        // Removes positions 6..10 from "Thank you for coming", leaving "Thank " + "for coming".
        trigger(window.get(), "Cut1");
        QCOMPARE(QApplication::clipboard()->text(), QString("you "));
        QCOMPARE(body()->toPlainText(), QString("Thank for coming"));
        QCOMPARE(signature->text(), QString("Jane Doe"));

        child<QComboBox>(window.get(), "CMBGREET")->setFocus();
        // In "Thank for coming", positions 6..9 are "for".
        selectInBody(6, 9); // "for"
        trigger(window.get(), "Copy1");
        QCOMPARE(QApplication::clipboard()->text(), QString("for"));
        selectInBody(0, 5); // "Thank"
        // Replaces "Thank" (0..5) with the copied "for", giving "for for coming".
        trigger(window.get(), "Paste1");
        QCOMPARE(body()->toPlainText(), QString("for for coming"));
        QCOMPARE(textOf(window.get(), "DBEdit8"), QString("Jane Doe"));

        // Ctrl+X in the signature takes the signature's selection.
        signature->setFocus();
        // Selects four characters from position 4, " Doe", in "Jane Doe".
        signature->setSelection(4, 4); // " Doe"
        QTest::keyClick(signature, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(signature->text(), QString("Jane"));
        QCOMPARE(QApplication::clipboard()->text(), QString(" Doe"));
        // From a control without text of its own the keys are the menu's.
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        child<QListWidget>(window.get(), "LISTSAL")->setFocus();
        // In "for for coming", 0..4 is "for ", and cutting it leaves "for coming".
        selectInBody(0, 4); // "for "
        QTest::keyClick(child<QListWidget>(window.get(), "LISTSAL"), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(body()->toPlainText(), QString("for coming"));
        // In the saved letter's read-only name they change nothing.
        QLineEdit* name = entry("DBEdit1");
        QVERIFY(name->isReadOnly());
        name->setFocus();
        name->selectAll();
        selectInBody(0, 3);
        // Neither key alters the read-only name, nor does either reach the body's selection.
        QTest::keyClick(name, Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(body()->toPlainText(), QString("for coming"));
        QCOMPARE(name->text(), QString("Thanks"));

        // The save stores both the menu's edits to the body and the signature's own Ctrl+X cut.
        click(window.get(), "TSaveBtn");
        QCOMPARE(stored("SELECT FrmLtrMemo FROM FormLetter"), QString("for coming"));
        QCOMPARE(stored("SELECT FrmLtrSingtre FROM FormLetter"), QString("Jane"));
    }

    // Passing the focus through every control, the greeting formats with no
    // line chosen among them, changes nothing and starts no edit.
    void passingTheFocusThroughChangesNothing()
    {
        addLetters({"Birthday", "Christmas"});
        // Gives Birthday set greeting values, so tabbing past controls that hold data must also
        // leave them unchanged.
        exec(*dir, "UPDATE FormLetter SET FrmLtrSal = 'Dear', FrmLtrSemiC = 1 WHERE FrmLtrName = 'Birthday'");
        const auto before = rows(*dir, "SELECT * FROM FormLetter ORDER BY ID");
        open();
        // Reports a fault whenever any format line becomes selected while tabbing; an empty list
        // means no fault.
        const auto noFormatChosen = [this] {
            return child<QListWidget>(window.get(), "LISTSAL")->selectedItems().isEmpty()
                ? QStringList()
                : QStringList{"a greeting format was chosen"};
        };
        QCOMPARE(tabThroughFaults(window.get(), {"DBEdit2", "CMBSTATE", "LISTSAL", "CMBGREET", "CHKGREET", "DBMemo1", "CMBCLOSE"},
                                  noFormatChosen),
                 QStringList());
        // A Yes answer is prepared but must not be needed: no box is expected, because nothing was
        // changed.
        Boxes boxes(QMessageBox::Yes);
        window->close();
        QCOMPARE(boxes.seen(), QStringList());
        window.reset(); // the program ends
        // The whole table, stamps included, must match the snapshot taken before opening.
        QCOMPARE(rows(*dir, "SELECT * FROM FormLetter ORDER BY ID"), before);
    }

    // Closing with typed changes asks about them like every record window;
    // hidden, the window keeps its table open on the same row, and showing
    // it again lands on the first letter.
    void tableStaysOpenWhileHidden()
    {
        addLetters({"Birthday", "Christmas"});
        open();
        click(window.get(), "TNextBtn");
        QCOMPARE(textOf(window.get(), "DBEdit1"), QString("Christmas"));
        // Christmas is row 2 of 2, so the bar is full.
        QCOMPARE(child<QProgressBar>(window.get(), "TProgressFill1")->value(), 100);
        body()->setFocus();
        body()->selectAll();
        QTest::keyClicks(body(), "Merry Christmas");
        Clock::setFixed(updated);
        {
            Boxes boxes(QMessageBox::Yes);
            window->close();
            QCOMPARE(boxes.seen(), QStringList{"Quillery|Do You want to Save - Christmas ?"});
        }
        QVERIFY(!window->isVisible());
        // Closing hides the window rather than destroying it; the table stays active, in Edit,
        // with nothing modified after the Yes save.
        QVERIFY(window->table().isActive());
        QCOMPARE(window->table().state(), TableCursor::State::Edit);
        QVERIFY(!window->table().modified());
        const auto christmas = rows(*dir, "SELECT FrmLtrMemo, LastUpdated FROM FormLetter WHERE FrmLtrName = 'Christmas'");
        QCOMPARE(christmas[0][0].toString(), QString("Merry Christmas"));
        QCOMPARE(christmas[0][1].toDouble(), toOleDateTime(updated));

        window->show();
        QCOMPARE(textOf(window.get(), "DBEdit1"), QString("Birthday"));
        QCOMPARE(window->table().state(), TableCursor::State::Edit);
        // Not reset on showing: row 1 of 2.
        QCOMPARE(child<QProgressBar>(window.get(), "TProgressFill1")->value(), 50);

        // A new letter the user says No to is dropped.
        click(window.get(), "TAddBtn");
        typeInto(window.get(), "DBEdit1", "Draft");
        {
            Boxes boxes(QMessageBox::No);
            window->close();
            // The prompt names the unsaved new letter; answering No drops it, so only the two
            // seeded names remain.
            QCOMPARE(boxes.seen(), QStringList{"Quillery|Do You want to Save - Draft ?"});
        }
        QVERIFY(!window->isVisible());
        QVERIFY(!window->hasUnsavedChanges());
        window.reset();
        QCOMPARE(column(*dir, "SELECT FrmLtrName FROM FormLetter ORDER BY 1"), (QStringList{"Birthday", "Christmas"}));
    }

    // The program ending while the hidden window still holds typed changes
    // nobody was asked about: they are kept when they pass the checks of
    // Save, and dropped otherwise.
    void endingKeepsChangesThatPassTheChecks_data()
    {
        // Whether the changes are made on a new letter (Draft) or on the seeded Birthday.
        QTest::addColumn<bool>("newLetter");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("kept");
        QTest::newRow("changed letter") << false << "Cards" << true;
        QTest::newRow("new letter") << true << "Cards" << true;
        // A description of one space fails Save's description check, so every change, the memo
        // included, is dropped.
        QTest::newRow("blank description") << false << " " << false;
    }

    void endingKeepsChangesThatPassTheChecks()
    {
        QFETCH(bool, newLetter);
        QFETCH(QString, description);
        QFETCH(bool, kept);
        addLetters({"Birthday"});
        open();
        if (newLetter) {
            click(window.get(), "TAddBtn");
            typeInto(window.get(), "DBEdit1", "Draft");
        }
        typeInto(window.get(), "DBEdit2", description);
        body()->setFocus();
        body()->selectAll();
        QTest::keyClicks(body(), "Kept");
        // Hidden, the window asks nothing on destruction, so `none` must stay empty.
        window->hide(); // as the main window leaves it at the program's end
        Clock::setFixed(updated);
        Boxes none;
        window.reset();
        QCOMPARE(none.seen(), QStringList());
        const QString name = newLetter ? "Draft" : "Birthday";
        const auto letter = rows(*dir, "SELECT FrmLtrMemo, LastUpdated, FrmLtrDesc FROM FormLetter WHERE FrmLtrName = '"
                                           + name + "'");
        QCOMPARE(letter.size(), std::size_t(1));
        // Kept changes carry the typed memo and description and the `updated` stamp; dropped ones
        // leave the seeded values from addLetters.
        QCOMPARE(letter[0][0].toString(), QString(kept ? "Kept" : "Body of Birthday"));
        QCOMPARE(letter[0][1].toDouble(), kept ? toOleDateTime(updated) : oldStamp);
        QCOMPARE(letter[0][2].toString(), QString(kept ? "Cards" : "Birthday letter"));
    }

    // The Find button opens a find box that looks letters up by the start
    // of their name, in letter case as typed.
    void findLocatesByNamePrefix()
    {
        addLetters({"Birthday", "Christmas", "Thank you"});
        open();
        // The find box stays hidden until Find is clicked, as the layout test checks.
        QLineEdit* find = entry("Edit2");
        click(window.get(), "TFindBtn");
        QVERIFY(find->isVisible());
        QVERIFY(child<QLabel>(window.get(), "Label7")->isVisible());
        QCOMPARE(window->focusWidget(), find);
        QCOMPARE(textOf(window.get(), "DBEdit1"), QString("Birthday"));

        const struct
        {
            const char* typed;
            const char* found;
        } searches[] = {
            {"Chr", "Christmas"},
            {"thank", "Christmas"}, // other letter case: not found, stays
            {"Thank", "Thank you"},
            {"", "Birthday"},       // an empty name matches the first letter
        };
        for (const auto& search : searches) {
            find->selectAll();
            // Typing nothing would not clear the selected text, so Delete empties the box instead.
            if (*search.typed)
                QTest::keyClicks(find, search.typed);
            else
                QTest::keyClick(find, Qt::Key_Delete);
            // Return runs the search; a miss leaves the current letter as it was.
            QTest::keyClick(find, Qt::Key_Return);
            QVERIFY2(textOf(window.get(), "DBEdit1") == search.found, search.typed);
        }
        // The button searches with what the box holds.
        find->setText("Th");
        click(window.get(), "TFindBtn");
        QCOMPARE(textOf(window.get(), "DBEdit1"), QString("Thank you"));
    }

    void deleteAsksByName_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("left");
        // The answer is stored as an int and cast back to a StandardButton for Boxes.
        QTest::newRow("No keeps the letter") << int(QMessageBox::No) << QStringList{"Birthday", "Christmas"};
        QTest::newRow("Yes deletes it") << int(QMessageBox::Yes) << QStringList{"Christmas"};
    }

    void deleteAsksByName()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, left);
        addLetters({"Birthday", "Christmas"});
        open();
        Boxes boxes(static_cast<QMessageBox::StandardButton>(answer));
        click(window.get(), "TDeleteBtn");
        // The prompt names the current letter, the first one shown on opening.
        QCOMPARE(boxes.seen(), QStringList{"Quillery|Do You want to Delete Form Letter - Birthday ?"});
        QCOMPARE(column(*dir, "SELECT FrmLtrName FROM FormLetter ORDER BY 1"), left);
        // After either answer, the first remaining name is the letter shown.
        QCOMPARE(textOf(window.get(), "DBEdit1"), left.first());
    }
};

// Generates a main that builds the QApplication these widget tests need and runs each private
// slot. The .moc include is required because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestFormLetterWindow)
#include "test_form_letter_window.moc"
