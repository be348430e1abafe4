#include "TBookMain1.h"

#include "mainwin/PictureView.h"
#include "mainwin/MainWindowServices.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

RecordWindow::Setup bookSetup()
{
    RecordWindow::Setup s;
    s.table = QStringLiteral("AddrBook");
    s.sort = QStringLiteral("AddrBookName");
    s.nameField = QStringLiteral("AddrBookName");
    s.nameRule = RecordWindow::NameRule::NewRowsOnly;
    s.tracksTree = true;
    s.focusNameOnInsert = true;
    s.childTable = QStringLiteral("Addresses");
    s.childField = QStringLiteral("ADBOOKID");
    s.blockedText = QStringLiteral(" contains Addresses - Please Delete Addresses from Address Book.");
    s.deleteQuestion = QStringLiteral("Do You want to Delete Address Book - ");
    s.helpPage = QStringLiteral("creating_and_maintaining_addrBooks.htm");
    s.shownSize = QSize(564, 410);
    // The address tree lists the books by name with their icons.
    s.refreshTrees = [] {
        if (MainWindowServices* main = MainServices()) {
            main->FillAddressBookTree();
            main->FillAddressItems();
        }
    };
    return s;
}

} // namespace

TBookMain1::TBookMain1(QWidget* parent)
    : RecordWindow(bookSetup(), parent,
                   Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                       | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TBookMain1"));
    setWindowTitle(QStringLiteral("Create and Maintain Address Books"));
    move(50, 25);

    addNavigationButtons();
    addButton(Button::Add, 119, QStringLiteral("Add New Address Book"));
    addButton(Button::Delete, 144, QStringLiteral("Delete Current Address Book"));
    addButton(Button::Edit, 169, QStringLiteral("Edit Address Book Record"));
    addButton(Button::Save, 194, QStringLiteral("Save Address Book Information"));
    addButton(Button::Cancel, 219, QStringLiteral("Cancel New Entries for Address Book"));
    addSeparator(244);
    addFillBar(254);
    addSeparator(454);
    // Its hint is the old one; the button opens the find box.
    addButton(Button::Find, 464, QStringLiteral("Refresh Address Book Table"));
    addSeparator(489);
    addButton(Button::Help, 499, QStringLiteral("Help with Creating and Maintaining Address Books"));
    addSeparator(524);

    Label1 = addLabel("Label1", QStringLiteral("Enter Address Book Name:"), {12, 36, 204, 25});
    DBEdit1 = addEntry("DBEdit1", QStringLiteral("AddrBookName"), {216, 36, 319, 21},
                       QStringLiteral("Enter Address Book Name"));
    Label2 = addLabel("Label2", QStringLiteral("Enter Address Book Description:"), {12, 60, 204, 25});
    DBEdit2 = addEntry("DBEdit2", QStringLiteral("AddrBookDesc"), {216, 60, 319, 21},
                       QStringLiteral("Enter Address Book Description"));
    Label3 = addLabel("Label3", QStringLiteral("Enter Address Book Icon Location:"), {12, 84, 204, 25});
    DBEdit3 = addEntry("DBEdit3", QStringLiteral("AddrBookIcon"), {216, 84, 319, 21},
                       QStringLiteral("Enter Path of Icon for Address Book - Double Click for File Dialog"));
    Label4 = addLabel("Label4", QStringLiteral("Enter Address Book Comments:"), {12, 114, 204, 25});
    DBMemo1 = addMemo("DBMemo1", QStringLiteral("Comments"), {216, 111, 319, 121}, QStringLiteral("Enter Comments"));
    Image1 = addPicture("Image1", {100, 147, 78, 66});
    Label5 = addLabel("Label5", QStringLiteral("Last Updated:"), {12, 249, 200, 25});
    DBText4 = addStamp("DBText4", QStringLiteral("DateUpdated"), {216, 251, 319, 20});
    Label6 = addLabel("Label6", QStringLiteral("Date Created:"), {12, 276, 200, 25});
    DBText5 = addStamp("DBText5", QStringLiteral("DateCreated"), {219, 281, 316, 20});

    // The find box stands on the window beside its label on the panel.
    Label7 = addLabel("Label7", QStringLiteral("Enter approximate Address Book  Name:"), {66, 9, 348, 25});
    Edit2 = new QLineEdit(client());
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setGeometry(414, 54, 121, 21);
    Edit2->setToolTip(QStringLiteral("Find Address Book"));
    setFindBox(Label7, Edit2);

    setNameEntry(DBEdit1);
    addEntryCheck(DBEdit1, Check::NotBlank, QStringLiteral("Address Book Name cannot be Blank. "));
    addEntryCheck(DBEdit2, Check::NotBlank, QStringLiteral("Address Book Description cannot be Blank. "));
    addEntryCheck(DBEdit3, Check::FileExists, QStringLiteral("Address Book Icon cannot be Found. "));
    setIconEntry(DBEdit3, Image1);

    addCloseMenu();
    addOwnEditMenu(QStringLiteral("C&ut"), QStringLiteral("C&opy"), QStringLiteral("&Paste"));
}
