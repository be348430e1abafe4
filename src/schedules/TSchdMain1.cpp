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
    s.nameRule = RecordWindow::NameRule::NewRowsOnly;
    s.tracksTree = true;
    s.focusNameOnInsert = true;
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

    addNavigationButtons();
    addButton(Button::Add, 119, QStringLiteral("Add New Schedule"));
    addButton(Button::Delete, 144, QStringLiteral("Delete Current Schedule"));
    addButton(Button::Edit, 169, QStringLiteral("Edit Schedule Record"));
    addButton(Button::Save, 194, QStringLiteral("Save Schedule Information"));
    addButton(Button::Cancel, 219, QStringLiteral("Cancel New Entries for Schedule"));
    addSeparator(244);
    addFillBar(254);
    addSeparator(454);
    // Its hint is the old one; the button opens the find box.
    addButton(Button::Find, 464, QStringLiteral("Refresh Schedule Table"));
    addSeparator(489);
    addButton(Button::Help, 499, QStringLiteral("Help with Creating and Maintaining Schedules"));
    addSeparator(524);

    // The window is a little lower than the address books window: the memo
    // is shorter and the stamp lines sit closer to it.
    Label1 = addLabel("Label1", QStringLiteral("Enter Schedule Name:"), {12, 36, 204, 24});
    DBEdit1 = addEntry("DBEdit1", QStringLiteral("ScheduleName"), {216, 36, 319, 21},
                       QStringLiteral("Enter Schedule Name"));
    Label2 = addLabel("Label2", QStringLiteral("Enter Schedule Description:"), {12, 60, 204, 24});
    DBEdit2 = addEntry("DBEdit2", QStringLiteral("ScheduleDesc"), {216, 60, 319, 21},
                       QStringLiteral("Enter Schedule Description"));
    Label3 = addLabel("Label3", QStringLiteral("Enter Schedule Icon Location:"), {12, 84, 204, 24});
    DBEdit3 = addEntry("DBEdit3", QStringLiteral("ScheduleIcon"), {216, 84, 319, 21},
                       QStringLiteral("Enter Path of Icon for Schedule - Double Click for File Dialog"));
    Label4 = addLabel("Label4", QStringLiteral("Enter Schedule Comments:"), {12, 114, 204, 24});
    DBMemo1 = addMemo("DBMemo1", QStringLiteral("ScheduleMemo"), {216, 111, 319, 111}, QStringLiteral("Enter Comments"));
    Image1 = addPicture("Image1", {100, 142, 78, 66});
    Label5 = addLabel("Label5", QStringLiteral("Last Updated:"), {12, 230, 200, 24});
    DBText4 = addStamp("DBText4", QStringLiteral("DateUpdated"), {216, 232, 319, 20});
    Label6 = addLabel("Label6", QStringLiteral("Date Created:"), {12, 256, 200, 24});
    DBText5 = addStamp("DBText5", QStringLiteral("DateCreated"), {216, 258, 319, 20});

    // The find box stands on the window beside its label on the panel.
    Label7 = addLabel("Label7", QStringLiteral("Enter approximate Schedule  Name:"), {66, 9, 348, 24});
    Edit2 = new QLineEdit(client());
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setGeometry(414, 54, 121, 21);
    Edit2->setToolTip(QStringLiteral("Find Schedule"));
    setFindBox(Label7, Edit2);

    setNameEntry(DBEdit1);
    addEntryCheck(DBEdit1, Check::NotBlank, QStringLiteral("Schedule Name cannot be Blank. "));
    addEntryCheck(DBEdit2, Check::NotBlank, QStringLiteral("Schedule Description cannot be Blank. "));
    addEntryCheck(DBEdit3, Check::FileExists, QStringLiteral("Schedule Icon cannot be Found. "));
    setIconEntry(DBEdit3, Image1);

    addCloseMenu();
    addOwnEditMenu(QStringLiteral("C&ut"), QStringLiteral("C&opy"), QStringLiteral("&Paste"));
}
