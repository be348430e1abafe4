#include "TNoteBook1.h"

#include "app/TGlobals.h"
#include "mainwin/PictureView.h"
#include "mainwin/MainWindowServices.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

namespace {

RecordWindow::Setup noteSetup()
{
    RecordWindow::Setup s;
    s.table = QStringLiteral("NoteBook");
    s.sort = QStringLiteral("NoteBookName");
    s.nameField = QStringLiteral("NoteBookName");
    s.nameRule = RecordWindow::NameRule::Always;
    s.tracksTree = true;
    s.focusNameOnInsert = true;
    s.deleteQuestion = QStringLiteral("Do You want to Delete Clip Note - ");
    s.helpPage = QStringLiteral("creating_and_using_clip_board_in.htm");
    s.shownSize = QSize(591, 401); // with the frame and a menu bar (which it never shows)
    // The note tree lists the notes by name with their icons.
    s.refreshTrees = [] {
        if (MainWindowServices* main = MainServices())
            main->FillNoteTree();
    };
    return s;
}

} // namespace

TNoteBook1::TNoteBook1(QWidget* parent) : RecordWindow(noteSetup(), parent, Qt::WindowFlags())
{
    setObjectName(QStringLiteral("TNoteBook1"));
    setWindowTitle(QStringLiteral("Clip Notes"));

    addNavigationButtons();
    addButton(Button::Add, QStringLiteral("Add New Clipboard Note"));
    addButton(Button::Delete, QStringLiteral("Delete Clipboard Note"));
    addButton(Button::Edit, QStringLiteral("Edit Clipboard Note"));
    addButton(Button::Save, QStringLiteral("Save New Clipboard Note"));
    addButton(Button::Cancel, QStringLiteral("Cancel New Clipboard Note"));
    addSeparator();
    addFillBar();
    addSeparator();
    addButton(Button::Help, QStringLiteral("Help with New Clipboard Note"));

    // The labels end just left of their controls, their texts against them;
    // the entries and the note stretch with the window.
    const Qt::Alignment right = Qt::AlignRight;
    DBEdit1 = addEntry("DBEdit1", QStringLiteral("NoteBookName"), {0, 1, 200}, QStringLiteral("Enter Note Name"));
    Label1 = addLabel("Label1", QStringLiteral("Enter Note Name:"), {0, 0, 0, 1, 1, right}, DBEdit1);
    DBEdit2 = addEntry("DBEdit2", QStringLiteral("NoteBookDesc"), {1, 1, 349}, QStringLiteral("Enter Note Description"));
    Label2 = addLabel("Label2", QStringLiteral("Enter Note Description:"), {1, 0, 0, 1, 1, right}, DBEdit2);
    DBEdit3 = addEntry("DBEdit3", QStringLiteral("NoteBookIcon"), {2, 1, 349},
                       QStringLiteral("Double Click to Display Dialog to Locate Icon"));
    Label3 = addLabel("Label3", QStringLiteral("Enter Note Icon Path:"), {2, 0, 0, 1, 1, right}, DBEdit3);
    DBMemo1 = addMemo("DBMemo1", QStringLiteral("NoteBookMemo"), {3, 1, 349, 2}, QStringLiteral("Enter Note:"));
    Label4 = addLabel("Label4", QStringLiteral("Enter Note:"), {3, 0, 0, 1, 1, right | Qt::AlignTop}, DBMemo1);
    Image1 = addPicture("Image1", {4, 0, 78, 1, 1, Qt::AlignCenter});
    DBText4 = addStamp("DBText4", QStringLiteral("DateUpdated"), {5, 1, 352});
    Label5 = addLabel("Label5", QStringLiteral("Last Updated:"), {5, 0, 0, 1, 1, right}, DBText4);
    DBText5 = addStamp("DBText5", QStringLiteral("DateCreated"), {6, 1, 352});
    Label6 = addLabel("Label6", QStringLiteral("Date Created:"), {6, 0, 0, 1, 1, right}, DBText5);

    // Nothing holds a note by its name: no child check and no rule on the
    // name, and the icon path is not checked.
    setNameEntry(DBEdit1);
    addEntryCheck(DBEdit1, Check::NotBlank, QStringLiteral("Note Name cannot be Blank. "));
    addEntryCheck(DBEdit2, Check::NotBlank, QStringLiteral("Note Description cannot be Blank. "));
    setIconEntry(DBEdit3, Image1);
    connect(DBEdit1, &QLineEdit::textChanged, this, [this] { guarded([this] { DBEdit1Change(); }); });

    // The Edit menu takes the place of the main window's own while this
    // window is the active child; the window shows no menu bar of its own.
    addOwnEditMenu(QStringLiteral("Cu&t"), QStringLiteral("&Copy"), QStringLiteral("&Paste"));
    const struct
    {
        const char* name;
        const char* hint;
    } hints[] = {
        {"Cut1", "Cut|Cuts the selection and puts it on the Clipboard"},
        {"Copy1", "Copy|Copies the selection and puts it on the Clipboard"},
        {"Paste1", "Paste|Inserts Clipboard contents"},
    };
    for (const auto& item : hints) {
        if (auto* action = findChild<QAction*>(QLatin1String(item.name))) {
            const QString hint = QLatin1String(item.hint);
            action->setToolTip(hint.section(QLatin1Char('|'), 0, 0));
            action->setStatusTip(hint.section(QLatin1Char('|'), 1));
        }
    }
    if (auto* edit = findChild<QMenu*>(QStringLiteral("Edit1")))
        edit->setProperty("mergeGroup", 1);
    menuBar()->hide();

    resize(sizeHint());
}

void TNoteBook1::FormShow()
{
    // The window is made for one showing; restoring it from a minimized
    // frame shows it again, which must not reopen the table.
    if (shownOnce_)
        return;
    shownOnce_ = true;
    opening_ = true;
    ApplyColors();
    OpenRecords(Globals().CurrentNote);
    setFill(0);
    setTreeChanged(false);

    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!frame || frame->windowState().testFlag(Qt::WindowActive)) {
        // Alone, or already the active child: nothing more will activate it.
        FormActivate();
        return;
    }
    connect(frame, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
        if (now.testFlag(Qt::WindowActive) && !before.testFlag(Qt::WindowActive))
            FormActivate();
    });
}

// The main window selects this window's line in its list and shows its
// caption in the status bar; from now on the caption follows the note.
void TNoteBook1::FormActivate()
{
    opening_ = false;
}

void TNoteBook1::DBEdit1Change()
{
    const TableCursor::State state = table().state();
    if (!opening_ && (state == TableCursor::State::Browse || state == TableCursor::State::Edit))
        UpdateCaption();
}

// The caption names the note shown; the main window keeps the window list's
// line and the status bar in step with it.
void TNoteBook1::UpdateCaption()
{
    if (!table().isActive() || table().isEmpty()) {
        setWindowTitle(QStringLiteral("Clip Notes"));
        return;
    }
    setWindowTitle(DBEdit1->text() + QStringLiteral(" - ") + DBEdit2->text());
}

// The controls show the row one after another, so the name changes before
// the description does: the caption is made again once the whole row shows.
void TNoteBook1::ADODataSet1MoveComplete()
{
    RecordWindow::ADODataSet1MoveComplete();
    DBEdit1Change();
}

// A saved note, new or changed, is the note the caption names.
void TNoteBook1::TSaveBtnClick()
{
    RecordWindow::TSaveBtnClick();
    DBEdit1Change();
}
