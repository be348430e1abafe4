#include "../records/RecordTestSupport.h"
#include "LayoutChecks.h"
#include "app/Clock.h"
#include "app/Startup.h"
#include "data/OleDateTime.h"
#include "mainwin/PictureView.h"
#include "mainwin/TAddrBook1.h"
#include "notes/TNoteBook1.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTreeWidget>

using namespace recordtest;

namespace {

const QDateTime created(QDate(2024, 3, 5), QTime(9, 15, 30));

QStringList lines(QComboBox* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

QStringList noteNames(QTreeWidget* tree)
{
    QStringList names;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        names << tree->topLevelItem(i)->text(0).section(" - ", 0, 0);
    return names;
}

} // namespace

// The clip notes window inside the whole program, on a real database file:
// one child window per opening, its caption and its line in the window list
// following the note shown, its Edit menu in the main menu bar while it is
// active, and the note tree rebuilt when notes were added or deleted.
class TestNoteWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDataDir> dir;
    std::unique_ptr<TAddrBook1> main;

    // The program started on a database holding `notes` ("name|description").
    void start(const QStringList& notes)
    {
        prepareFolder(*dir);
        for (const QString& note : notes)
            exec(*dir, "INSERT INTO NoteBook (NoteBookName, NoteBookDesc, NoteBookMemo) VALUES (?, ?, ?)",
                 {note.section('|', 0, 0), note.section('|', 1), "Text of " + note.section('|', 0, 0)});
        main = createWindows(dir->path(), nullptr);
        main->show();
        QVERIFY(main->startedUp());
    }

    // The clip notes command with `current` as the current note.
    TNoteBook1* openNote(const QString& current)
    {
        Globals().CurrentNote = current;
        main->findChild<QAbstractButton*>("TNotesBtn")->click();
        QMdiSubWindow* frame = main->MDIArea()->activeSubWindow();
        return frame ? qobject_cast<TNoteBook1*>(frame->widget()) : nullptr;
    }

    QComboBox* windowList() { return main->windowList(); }
    QString status() { return main->findChild<QLabel*>("StatusPanel1")->text(); }
    QMdiSubWindow* frameOf(QWidget* note) { return qobject_cast<QMdiSubWindow*>(note->parentWidget()); }

private slots:
    void init()
    {
        Globals() = TGlobals{};
        dir = std::make_unique<TempDataDir>();
        Clock::setFixed(created);
    }

    void cleanup()
    {
        main.reset();
        dir.reset();
        Clock::setFixed(QDateTime());
    }

    void opensAsAChildWindowOnTheCurrentNote_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no current note: the first") << "" << "Alpha";
        QTest::newRow("current note") << "Beta" << "Beta";
        QTest::newRow("the first whose name begins so") << "Ga" << "Gamma";
        QTest::newRow("no note begins so: the first") << "Zulu" << "Alpha";
    }

    void opensAsAChildWindowOnTheCurrentNote()
    {
        QFETCH(QString, current);
        QFETCH(QString, shown);
        start({"Gamma|Third", "Alpha|First", "Beta|Second"});
        TNoteBook1* note = openNote(current);
        QVERIFY(note);
        QCOMPARE(textOf(note, "DBEdit1"), shown);
        QCOMPARE(child<QPlainTextEdit>(note, "DBMemo1")->toPlainText(), "Text of " + shown);
        // The main window's caption stands until the row changes.
        QCOMPARE(note->windowTitle(), "Clip Notes - " + current);
        QCOMPARE(lines(windowList()), QStringList{"Clip Notes - " + current});
        QCOMPARE(note->table().state(), TableCursor::State::Edit);
        QVERIFY(!main->pictureAreaVisible());
    }

    void layoutAsDesigned()
    {
        start({"Alpha|First"});
        Globals().ShowWindowsMaximized = false; // at its designed size, with room for it
        main->resize(1200, 800);
        TNoteBook1* note = openNote("Alpha");
        QVERIFY(!frameOf(note)->isMaximized());
        QVERIFY(!note->menuBar()->isVisible()); // its menu goes into the main window's
        // The designed size, or larger where the type needs it.
        QVERIFY(note->centralWidget()->width() >= 585);
        QVERIFY(note->centralWidget()->height() >= 348);
        QCOMPARE(child<QToolButton>(note, "TSaveBtn")->toolTip(), QString("Save New Clipboard Note"));
        QCOMPARE(child<QToolButton>(note, "THelpBtn")->toolTip(), QString("Help with New Clipboard Note"));
        QVERIFY(!note->findChild<QToolButton*>("TFindBtn")); // no find button, no find box
        QVERIFY(!note->findChild<QLineEdit*>("Edit2"));
        QVERIFY(!note->findChild<QAction*>("Close1"));
        QVERIFY_LAYOUT(note);
        QVERIFY_LAYOUT_SHRUNK(note);
        QCOMPARE(unnamedControls(note), QStringList());

        click(note, "THelpBtn");
        QCOMPARE(QFileInfo(Globals().HelpPagePath).fileName(), QString("creating_and_using_clip_board_in.htm"));
    }

    // Once activated, the caption names the note shown, name and
    // description, and the window list's line and the status bar follow it;
    // a note being added does not retitle the window.
    void captionFollowsTheNoteShown()
    {
        start({"Alpha|First", "Beta|Second"});
        TNoteBook1* note = openNote("Alpha");
        const struct
        {
            const char* step; // a button, or "name:" / "description:" + typed text
            const char* caption;
        } steps[] = {
            {"TNextBtn", "Beta - Second"},
            {"TPreviousBtn", "Alpha - First"},
            {"name:Aleph", "Aleph - First"},       // typing the name retitles at once
            {"description:Initial", "Aleph - First"}, // the description waits
            {"TSaveBtn", "Aleph - Initial"},
            {"TAddBtn", "Aleph - Initial"},        // not while a note is added
            {"name:Omega", "Aleph - Initial"},
            {"description:Last", "Aleph - Initial"},
            {"TSaveBtn", "Omega - Last"},          // saved, it is the note shown
            {"TFirstBtn", "Aleph - Initial"},
            {"TAddBtn", "Aleph - Initial"},
            {"TCancelBtn", "Aleph - Initial"},
            {"TLastBtn", "Omega - Last"},
        };
        for (const auto& step : steps) {
            const QString s = step.step;
            if (s.startsWith("name:"))
                typeInto(note, "DBEdit1", s.mid(5));
            else if (s.startsWith("description:"))
                typeInto(note, "DBEdit2", s.mid(12));
            else
                click(note, step.step);
            QVERIFY2(note->windowTitle() == step.caption, qPrintable(s + ": " + note->windowTitle()));
            QCOMPARE(lines(windowList()), QStringList{step.caption});
            QCOMPARE(status(), QString(step.caption));
        }
        QCOMPARE(column(*dir, "SELECT NoteBookName || ' - ' || NoteBookDesc FROM NoteBook ORDER BY NoteBookName"),
                 (QStringList{"Aleph - Initial", "Beta - Second", "Omega - Last"}));
    }

    // Each window keeps its own line, also when two show the same caption,
    // and takes only its own line away when it closes.
    void twoWindowsEachWithTheirOwnLine()
    {
        start({"Alpha|First", "Beta|Second"});
        TNoteBook1* first = openNote("Alpha");
        TNoteBook1* second = openNote("Alpha");
        QVERIFY(first && second && first != second);
        QCOMPARE(lines(windowList()), (QStringList{"Clip Notes - Alpha", "Clip Notes - Alpha"}));
        QCOMPARE(windowList()->currentIndex(), 1);

        click(second, "TNextBtn");
        QCOMPARE(lines(windowList()), (QStringList{"Clip Notes - Alpha", "Beta - Second"}));
        main->MDIArea()->setActiveSubWindow(frameOf(first));
        QCOMPARE(windowList()->currentIndex(), 0);
        QCOMPARE(status(), QString("Clip Notes - Alpha"));
        click(first, "TNextBtn");
        QCOMPARE(lines(windowList()), (QStringList{"Beta - Second", "Beta - Second"}));

        // Each window reads and writes its own cursor.
        typeInto(first, "DBEdit2", "Changed");
        QCOMPARE(textOf(second, "DBEdit2"), QString("Second"));

        QPointer<TNoteBook1> gone = first;
        {
            Boxes boxes(QMessageBox::Yes); // the typed description is saved
            frameOf(first)->close();
            QCOMPARE(boxes.seen(), QStringList{"Quillery|Do You want to Save - Beta ?"});
        }
        QTRY_VERIFY(!gone);
        QCOMPARE(lines(windowList()), QStringList{"Beta - Second"});
        QCOMPARE(main->MDIArea()->subWindowList(), QList<QMdiSubWindow*>{frameOf(second)});
    }

    // Closing rebuilds the note tree after a note was added or deleted, not
    // after a note was renamed.
    void closingRebuildsTheNoteTree_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("tree");
        QTest::newRow("renamed") << "rename" << QStringList{"Alpha", "Beta"};
        QTest::newRow("added") << "add" << QStringList{"Beta", "Delta", "Gamma", "Zeta"};
        QTest::newRow("added, then cancelled") << "cancel" << QStringList{"Beta", "Delta", "Gamma"};
        QTest::newRow("deleted") << "delete" << QStringList{"Beta", "Delta"};
    }

    void closingRebuildsTheNoteTree()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, tree);
        start({"Alpha|First", "Beta|Second"});
        QCOMPARE(noteNames(main->noteTree()), (QStringList{"Alpha", "Beta"}));
        // A note the tree does not know yet shows only when the tree is rebuilt.
        exec(*dir, "INSERT INTO NoteBook (NoteBookName, NoteBookDesc) VALUES ('Delta', 'Fourth')");
        TNoteBook1* note = openNote("Alpha");
        Boxes boxes(QMessageBox::Yes);
        if (change == "rename") {
            typeInto(note, "DBEdit1", "Gamma");
            click(note, "TSaveBtn");
        } else if (change == "add" || change == "cancel") {
            click(note, "TAddBtn");
            QCOMPARE(note->focusWidget(), child<QLineEdit>(note, "DBEdit1"));
            typeInto(note, "DBEdit1", "Zeta");
            typeInto(note, "DBEdit2", "Last");
            click(note, change == "add" ? "TSaveBtn" : "TCancelBtn");
            exec(*dir, "UPDATE NoteBook SET NoteBookName = 'Gamma' WHERE NoteBookName = 'Alpha'");
        } else {
            click(note, "TDeleteBtn");
            exec(*dir, "INSERT INTO NoteBook (NoteBookName, NoteBookDesc) VALUES ('Beta', 'Again')");
            exec(*dir, "DELETE FROM NoteBook WHERE NoteBookName = 'Beta' AND NoteBookDesc = 'Second'");
        }
        QPointer<TNoteBook1> gone = note;
        frameOf(note)->close();
        QTRY_VERIFY(!gone);
        QCOMPARE(noteNames(main->noteTree()), tree);
        QCOMPARE(boxes.seen().size(), change == "delete" ? 1 : 0);
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QString>("caption");
        QTest::newRow("No keeps the note") << int(QMessageBox::No) << QStringList{"Alpha", "Beta"} << "Clip Notes - Alpha";
        QTest::newRow("Yes deletes it") << int(QMessageBox::Yes) << QStringList{"Beta"} << "Beta - Second";
    }

    void deleteAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, left);
        QFETCH(QString, caption);
        start({"Alpha|First", "Beta|Second"});
        TNoteBook1* note = openNote("Alpha");
        Boxes boxes(static_cast<QMessageBox::StandardButton>(answer));
        click(note, "TDeleteBtn");
        QCOMPARE(boxes.seen(), QStringList{"Quillery|Do You want to Delete Clip Note - Alpha ?"});
        QCOMPARE(column(*dir, "SELECT NoteBookName FROM NoteBook ORDER BY NoteBookName"), left);
        QCOMPARE(note->windowTitle(), caption);
    }

    void deletingTheLastNoteLeavesAnEmptyWindow()
    {
        start({"Alpha|First"});
        TNoteBook1* note = openNote("Alpha");
        Boxes boxes(QMessageBox::Yes);
        click(note, "TDeleteBtn");
        QCOMPARE(column(*dir, "SELECT count(*) FROM NoteBook"), QStringList{"0"});
        QCOMPARE(note->windowTitle(), QString("Clip Notes"));
        QCOMPARE(textOf(note, "DBEdit1"), QString());
        // The tree gets its default note back when the window closes.
        frameOf(note)->close();
        QTRY_COMPARE(noteNames(main->noteTree()), QStringList{"Note 1"});
    }

    void saveChecksNameAndDescription_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("message"); // empty: saved
        QTest::addColumn<QString>("focus");
        QTest::newRow("nothing typed") << "" << "" << "Note Name cannot be Blank. " << "DBEdit1";
        QTest::newRow("name of blanks") << "  " << "Shopping" << "Note Name cannot be Blank. " << "DBEdit1";
        QTest::newRow("description of blanks") << "List" << "   " << "Note Description cannot be Blank. " << "DBEdit2";
        QTest::newRow("both given") << "List" << "Shopping" << "" << "";
    }

    void saveChecksNameAndDescription()
    {
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        start({"Alpha|First"});
        TNoteBook1* note = openNote("Alpha");
        click(note, "TAddBtn");
        typeInto(note, "DBEdit1", name);
        typeInto(note, "DBEdit2", description);
        // The icon path is not checked.
        typeInto(note, "DBEdit3", dir->file("no such picture.ico"));
        Boxes boxes;
        click(note, "TSaveBtn");
        if (message.isEmpty()) {
            QCOMPARE(boxes.seen(), QStringList());
            QCOMPARE(column(*dir, "SELECT NoteBookName FROM NoteBook ORDER BY NoteBookName"),
                     (QStringList{"Alpha", name}));
        } else {
            QCOMPARE(boxes.seen(), QStringList{"Error! |" + message});
            QCOMPARE(note->focusWidget()->objectName(), focus);
            QCOMPARE(column(*dir, "SELECT NoteBookName FROM NoteBook"), QStringList{"Alpha"});
            QCOMPARE(note->table().state(), TableCursor::State::Insert);
        }
    }

    // The note's name is no key: it stays open to typing on saved notes.
    void nameIsAlwaysEditable()
    {
        start({"Alpha|First", "Beta|Second"});
        TNoteBook1* note = openNote("Alpha");
        QLineEdit* name = child<QLineEdit>(note, "DBEdit1");
        for (const char* button : {"TNextBtn", "TEditBtn", "TSaveBtn", "TAddBtn", "TCancelBtn", "TFirstBtn"}) {
            click(note, button);
            QVERIFY2(!name->isReadOnly(), button);
        }
        typeInto(note, "DBEdit1", "Aardvark");
        click(note, "TNextBtn"); // a move writes the new name
        QCOMPARE(column(*dir, "SELECT NoteBookName FROM NoteBook ORDER BY NoteBookName"),
                 (QStringList{"Aardvark", "Beta"}));
    }

    // While a clip notes window is active its Edit menu stands in the main
    // menu bar in place of the main window's own, and acts on the note.
    void editMenuMergesIntoTheMainMenuBar()
    {
        start({"Alpha|First"});
        QMenuBar* bar = main->menuBar();
        const auto titles = [bar] {
            QStringList shown;
            for (QAction* action : bar->actions())
                if (action->isVisible())
                    shown << action->text();
            return shown;
        };
        const QStringList mainMenus = titles();
        QAction* mainEdit = main->findChild<QMenu*>("Edit1")->menuAction();
        QVERIFY(mainMenus.contains("&Edit"));

        TNoteBook1* note = openNote("Alpha");
        QMenu* noteEdit = note->findChild<QMenu*>("Edit1");
        QVERIFY(noteEdit);
        QCOMPARE(titles(), mainMenus); // the same place, the note's menu
        QVERIFY(bar->actions().contains(noteEdit->menuAction()));
        QVERIFY(!mainEdit->isVisible());
        QStringList items;
        for (QAction* action : noteEdit->actions())
            items << action->text() + "|" + action->shortcut().toString() + "|" + action->statusTip();
        QCOMPARE(items, (QStringList{"Cu&t|Ctrl+X|Cuts the selection and puts it on the Clipboard",
                                     "&Copy|Ctrl+C|Copies the selection and puts it on the Clipboard",
                                     "&Paste|Ctrl+V|Inserts Clipboard contents"}));

        // The merged Cut is the note's: it takes the whole note text.
        auto* memo = child<QPlainTextEdit>(note, "DBMemo1");
        memo->setFocus();
        QTextCursor selection = memo->textCursor();
        selection.setPosition(0);
        selection.setPosition(4, QTextCursor::KeepAnchor);
        memo->setTextCursor(selection);
        noteEdit->actions().value(0)->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QString("Text of Alpha"));
        QCOMPARE(memo->toPlainText(), QString());

        QPointer<TNoteBook1> gone = note;
        {
            Boxes boxes(QMessageBox::Yes); // the emptied note is saved
            frameOf(note)->close();
            QCOMPARE(boxes.seen(), QStringList{"Quillery|Do You want to Save - Alpha ?"});
        }
        QTRY_VERIFY(!gone);
        QCOMPARE(titles(), mainMenus);
        QVERIFY(mainEdit->isVisible());
        QCOMPARE(column(*dir, "SELECT coalesce(NoteBookMemo, '') FROM NoteBook"), QStringList{""});
    }

    // The entries and the note stretch with the window and each stamp line
    // stays level with its label below the note text.
    void resizingStretchesTheEntries()
    {
        start({"Alpha|First"}); // without an options file, child windows open maximized
        TNoteBook1* note = openNote("Alpha");
        QMdiSubWindow* frame = frameOf(note);
        QVERIFY(frame->isMaximized());
        const auto check = [&] {
            QVERIFY_LAYOUT(note);
            auto* memo = child<QWidget>(note, "DBMemo1");
            for (const char* name : {"DBEdit2", "DBEdit3"})
                QVERIFY2(child<QWidget>(note, name)->geometry().right() == memo->geometry().right(), name);
            auto* updatedLabel = child<QWidget>(note, "Label5");
            QVERIFY(updatedLabel->y() > memo->geometry().bottom());
            QVERIFY(child<QWidget>(note, "Label6")->y() > updatedLabel->geometry().bottom());
            // Each stamp line's text level with its label's.
            for (const auto& [label, line] : {std::pair{"Label5", "DBText4"}, std::pair{"Label6", "DBText5"}}) {
                auto* l = child<QLabel>(note, label);
                auto* s = child<QLabel>(note, line);
                QVERIFY(std::abs(s->geometry().center().y() - l->geometry().center().y()) <= 1);
            }
        };
        check();
        frame->showNormal();
        frame->resize(800, 560);
        QApplication::processEvents();
        check();
        const int entryWidth = child<QWidget>(note, "DBEdit2")->width();
        const int memoHeight = child<QWidget>(note, "DBMemo1")->height();
        frame->resize(900, 660);
        QApplication::processEvents();
        check();
        QCOMPARE(child<QWidget>(note, "DBEdit2")->width(), entryWidth + 100);
        QCOMPARE(child<QWidget>(note, "DBMemo1")->height(), memoHeight + 100);
    }

    // Minimizing and restoring the window keeps its note; it is not opened
    // again.
    void restoringKeepsTheNote()
    {
        start({"Alpha|First", "Beta|Second"});
        TNoteBook1* note = openNote("Alpha");
        click(note, "TNextBtn");
        typeInto(note, "DBEdit2", "Typed");
        frameOf(note)->showMinimized();
        frameOf(note)->showNormal();
        QCOMPARE(textOf(note, "DBEdit1"), QString("Beta"));
        QCOMPARE(textOf(note, "DBEdit2"), QString("Typed"));
        QCOMPARE(note->windowTitle(), QString("Beta - Second"));
    }
};

QTEST_MAIN(TestNoteWindow)
#include "test_note_window.moc"
