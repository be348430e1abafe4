/*
 * Builds the window that edits AddrType rows on the shared RecordWindow pattern. typeSetup
 * describes the table, its sort and name field, the Addresses rows that block a delete, and the
 * texts of its questions. The constructor hands that to RecordWindow, then lays out the toolbar,
 * the two entries and the two date stamps. Last, it names the entry that the name rule governs and
 * adds the shared menus.
 */
#include "TAddrType1.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// Sort and name field are both TPTYPE, so the rows run in name order.
RecordWindow::Setup typeSetup()
{
    RecordWindow::Setup s;
    s.table = QStringLiteral("AddrType");
    s.sort = QStringLiteral("TPTYPE");
    s.nameField = QStringLiteral("TPTYPE");
    // Keeps TPTYPE editable after a save until the cursor next completes a move.
    s.nameRule = RecordWindow::NameRule::UntilNextMove;
    s.focusNameOnInsert = true;
    // A delete is refused while any Addresses row holds this type's name in ADTYPE.
    s.childTable = QStringLiteral("Addresses");
    s.childField = QStringLiteral("ADTYPE");
    s.blockedText = QStringLiteral(" uses Addresses - Please Delete Address or change Type from Address Book.");
    s.deleteQuestion = QStringLiteral("Do You want to Delete Address Type - ");
    s.helpPage = QStringLiteral("name_and_address_types.htm");
    s.shownSize = QSize(545, 218);
    return s;
}

} // namespace

// A top-level window kept above others, whose frame offers only a title and a close button.
TAddrType1::TAddrType1(QWidget* parent)
    : RecordWindow(typeSetup(), parent,
                   Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                       | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TAddrType1"));
    setWindowTitle(QStringLiteral("Create and Change Name and Address Types"));

    addNavigationButtons();
    addButton(Button::Add, QStringLiteral("Add New Address Type"));
    addButton(Button::Delete, QStringLiteral("Delete Current Address Type"));
    addButton(Button::Edit, QStringLiteral("Edit Address Type Record"));
    addButton(Button::Save, QStringLiteral("Save Address Type Information"));
    addButton(Button::Cancel, QStringLiteral("Cancel New Entries for Address Type"));
    addSeparator();
    addFillBar();
    addSeparator();
    addSeparator();
    addButton(Button::Help, QStringLiteral("Help with Creating and Maintaining Address Types"));

    // The name entry is shorter than the description's, as designed.
    DBEdit1 = addEntry("DBEdit1", QStringLiteral("TPTYPE"), {0, 1, 200, 1, 1, Qt::AlignLeft},
                       QStringLiteral("Enter Address Type Name"));
    Label1 = addLabel("Label1", QStringLiteral("Enter Address Type Name:"), {0, 0}, DBEdit1);
    DBEdit2 = addEntry("DBEdit2", QStringLiteral("TPDESC"), {1, 1, 300}, QStringLiteral("Enter Address Type Description"));
    Label2 = addLabel("Label2", QStringLiteral("Enter Type Description:"), {1, 0}, DBEdit2);
    DBText4 = addStamp("DBText4", QStringLiteral("DateUpdated"), {2, 1, 220});
    Label4 = addLabel("Label4", QStringLiteral("Last Updated:"), {2, 0}, DBText4);
    DBText5 = addStamp("DBText5", QStringLiteral("DateCreated"), {3, 1, 220});
    Label3 = addLabel("Label3", QStringLiteral("Date Created:"), {3, 0}, DBText5);

    // This is the entry that the UntilNextMove rule opens and locks.
    setNameEntry(DBEdit1);
    // The shared menus are used in place of an Edit menu of its own, unlike TAddress1's
    // addOwnEditMenu.
    addSharedMenus();
}
