/*
 * Sets up the window for the rows of the Schedule table on top of RecordWindow. First
 * scheduleSetup() names the table, its sort and name column, the ScheduleDetail rows that block a
 * deletion, the help page and how to refresh the main window's schedule trees. Then the
 * constructor adds the toolbar buttons, the hidden find box, the fields bound to Schedule's
 * columns with their labels, and the menus, all in the order they are to appear.
 */
#include "TSchdMain1.h"

#include "mainwin/PictureView.h"
#include "mainwin/MainWindowServices.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

RecordWindow::Setup scheduleSetup()
{
    RecordWindow::Setup s;
    s.table = QStringLiteral("Schedule");
    s.sort = QStringLiteral("ScheduleName");
    s.nameField = QStringLiteral("ScheduleName");
    // The name can be typed only on a new row, because ScheduleDetail rows refer to their schedule
    // by ScheduleName.
    s.nameRule = RecordWindow::NameRule::NewRowsOnly;
    s.tracksTree = true;
    s.focusNameOnInsert = true;
    // A schedule with ScheduleDetail rows whose ScheduleName matches its own cannot be deleted;
    // the user is shown blockedText.
    s.childTable = QStringLiteral("ScheduleDetail");
    s.childField = QStringLiteral("ScheduleName");
    s.blockedText = QStringLiteral(" contains Schedule Detail - Please Delete Schedule Detail from Schedule.");
    s.deleteQuestion = QStringLiteral("Do You want to Delete Schedule - ");
    s.helpPage = QStringLiteral("creating_schedules.htm");
    s.shownSize = QSize(561, 389);
    // The schedule tree lists the schedules by name with their icons, and
    // their entries below them.
    s.refreshTrees = [] {
        if (MainWindowServices* main = MainServices()) {
            main->FillScheduleTree();
            main->FillScheduleItems();
        }
    };
    return s;
}

} // namespace

TSchdMain1::TSchdMain1(QWidget* parent)
    : RecordWindow(scheduleSetup(), parent,
                   Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                       | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TSchdMain1"));
    setWindowTitle(QStringLiteral("Create and Maintain Schedules"));
    move(50, 25); // where the address books window stands

    // The buttons line up in call order. The fill bar sits between two separators, before Find.
    addNavigationButtons();
    addButton(Button::Add, QStringLiteral("Add New Schedule"));
    addButton(Button::Delete, QStringLiteral("Delete Current Schedule"));
    addButton(Button::Edit, QStringLiteral("Edit Schedule Record"));
    addButton(Button::Save, QStringLiteral("Save Schedule Information"));
    addButton(Button::Cancel, QStringLiteral("Cancel New Entries for Schedule"));
    addSeparator();
    addFillBar();
    addSeparator();
    // Its hint is the old one; the button opens the find box.
    addButton(Button::Find, QStringLiteral("Refresh Schedule Table"));
    addSeparator();
    addButton(Button::Help, QStringLiteral("Help with Creating and Maintaining Schedules"));
    addSeparator();

    // The find box and its label stand above the entries, hidden until Find.
    Edit2 = new QLineEdit;
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setToolTip(QStringLiteral("Find Schedule"));
    Label7 = addLabel("Label7", QStringLiteral("Enter approximate Schedule  Name:"), {0, 0, 0, 1, 1, Qt::AlignRight},
                      Edit2);
    addToPanel(Edit2, {0, 1, 121, 1, 1, Qt::AlignRight});
    setFindBox(Label7, Edit2);

    // The window is a little lower than the address books window: the memo
    // is shorter.
    DBEdit1 = addEntry("DBEdit1", QStringLiteral("ScheduleName"), {1, 1, 319}, QStringLiteral("Enter Schedule Name"));
    Label1 = addLabel("Label1", QStringLiteral("Enter Schedule Name:"), {1, 0}, DBEdit1);
    DBEdit2 = addEntry("DBEdit2", QStringLiteral("ScheduleDesc"), {2, 1, 319},
                       QStringLiteral("Enter Schedule Description"));
    Label2 = addLabel("Label2", QStringLiteral("Enter Schedule Description:"), {2, 0}, DBEdit2);
    DBEdit3 = addEntry("DBEdit3", QStringLiteral("ScheduleIcon"), {3, 1, 319},
                       QStringLiteral("Enter Path of Icon for Schedule - Double Click for File Dialog"));
    Label3 = addLabel("Label3", QStringLiteral("Enter Schedule Icon Location:"), {3, 0}, DBEdit3);
    DBMemo1 = addMemo("DBMemo1", QStringLiteral("ScheduleMemo"), {4, 1, 319, 2}, QStringLiteral("Enter Comments"));
    Label4 = addLabel("Label4", QStringLiteral("Enter Schedule Comments:"), {4, 0, 0, 1, 1, Qt::AlignTop}, DBMemo1);
    Image1 = addPicture("Image1", {5, 0, 78, 1, 1, Qt::AlignCenter});
    DBText4 = addStamp("DBText4", QStringLiteral("DateUpdated"), {6, 1, 319});
    Label5 = addLabel("Label5", QStringLiteral("Last Updated:"), {6, 0}, DBText4);
    DBText5 = addStamp("DBText5", QStringLiteral("DateCreated"), {7, 1, 319});
    Label6 = addLabel("Label6", QStringLiteral("Date Created:"), {7, 0}, DBText5);

    setNamedRowEntries(DBEdit1, DBEdit2, DBEdit3, Image1, QStringLiteral("Schedule"));

    addCloseMenu();
    // The ampersand marks each caption's access key: u for Cut, o for Copy, P for Paste.
    addOwnEditMenu(QStringLiteral("C&ut"), QStringLiteral("C&opy"), QStringLiteral("&Paste"));
}
