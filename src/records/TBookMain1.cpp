/*
 * Builds the address book record window by filling a RecordWindow::Setup and handing it to the
 * base class. The Setup names the AddrBook table, its sort and name field, the Addresses rows that
 * refer to a book, and the dialog texts. The constructor then lays out the toolbar, a find box
 * hidden until Find, the bound entries, the picture and the date stamps, then adds the menus. Row
 * handling lives in RecordWindow; this file configures it.
 */
#include "TBookMain1.h"

#include "mainwin/PictureView.h"
#include "mainwin/MainWindowServices.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Called in the constructor's initializer list, before any widget of the window exists, so none of
// its values can come from the window.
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
        // When MainServices() gives null, nothing is refreshed; the address tree is rebuilt before
        // its items.
        if (MainWindowServices* main = MainServices()) {
            main->FillAddressBookTree();
            main->FillAddressItems();
        }
    };
    return s;
}

} // namespace

// CustomizeWindowHint with only the title and close hints leaves the frame without minimize or
// maximize buttons, and the window stays above the others.
TBookMain1::TBookMain1(QWidget* parent)
    : RecordWindow(bookSetup(), parent,
                   Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                       | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TBookMain1"));
    setWindowTitle(QStringLiteral("Create and Maintain Address Books"));
    move(50, 25);

    addNavigationButtons();
    addButton(Button::Add, QStringLiteral("Add New Address Book"));
    addButton(Button::Delete, QStringLiteral("Delete Current Address Book"));
    addButton(Button::Edit, QStringLiteral("Edit Address Book Record"));
    addButton(Button::Save, QStringLiteral("Save Address Book Information"));
    addButton(Button::Cancel, QStringLiteral("Cancel New Entries for Address Book"));
    addSeparator();
    addFillBar();
    addSeparator();
    // Its hint is the old one; the button opens the find box.
    addButton(Button::Find, QStringLiteral("Refresh Address Book Table"));
    addSeparator();
    addButton(Button::Help, QStringLiteral("Help with Creating and Maintaining Address Books"));
    addSeparator();

    // The find box and its label stand above the entries, hidden until Find.
    Edit2 = new QLineEdit;
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setToolTip(QStringLiteral("Find Address Book"));
    // Label7 receives Edit2 as its buddy before Edit2 is placed in the panel.
    Label7 = addLabel("Label7", QStringLiteral("Enter approximate Address Book  Name:"), {0, 0, 0, 1, 1, Qt::AlignRight},
                      Edit2);
    addToPanel(Edit2, {0, 1, 121, 1, 1, Qt::AlignRight});
    // Both widgets must exist before they are handed over as the find box.
    setFindBox(Label7, Edit2);

    DBEdit1 = addEntry("DBEdit1", QStringLiteral("AddrBookName"), {1, 1, 319},
                       QStringLiteral("Enter Address Book Name"));
    Label1 = addLabel("Label1", QStringLiteral("Enter Address Book Name:"), {1, 0}, DBEdit1);
    DBEdit2 = addEntry("DBEdit2", QStringLiteral("AddrBookDesc"), {2, 1, 319},
                       QStringLiteral("Enter Address Book Description"));
    Label2 = addLabel("Label2", QStringLiteral("Enter Address Book Description:"), {2, 0}, DBEdit2);
    DBEdit3 = addEntry("DBEdit3", QStringLiteral("AddrBookIcon"), {3, 1, 319},
                       QStringLiteral("Enter Path of Icon for Address Book - Double Click for File Dialog"));
    Label3 = addLabel("Label3", QStringLiteral("Enter Address Book Icon Location:"), {3, 0}, DBEdit3);
    DBMemo1 = addMemo("DBMemo1", QStringLiteral("Comments"), {4, 1, 319, 2}, QStringLiteral("Enter Comments"));
    Label4 = addLabel("Label4", QStringLiteral("Enter Address Book Comments:"), {4, 0, 0, 1, 1, Qt::AlignTop}, DBMemo1);
    Image1 = addPicture("Image1", {5, 0, 78, 1, 1, Qt::AlignCenter});
    DBText4 = addStamp("DBText4", QStringLiteral("DateUpdated"), {6, 1, 319});
    Label5 = addLabel("Label5", QStringLiteral("Last Updated:"), {6, 0}, DBText4);
    DBText5 = addStamp("DBText5", QStringLiteral("DateCreated"), {7, 1, 319});
    Label6 = addLabel("Label6", QStringLiteral("Date Created:"), {7, 0}, DBText5);

    // The name, description and icon path entries go in with Image1 beside the icon path, under
    // the row caption "Address Book".
    setNamedRowEntries(DBEdit1, DBEdit2, DBEdit3, Image1, QStringLiteral("Address Book"));

    addCloseMenu();
    addOwnEditMenu(QStringLiteral("C&ut"), QStringLiteral("C&opy"), QStringLiteral("&Paste"));
}
