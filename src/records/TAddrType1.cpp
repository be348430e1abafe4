#include "TAddrType1.h"

#include <QLabel>
#include <QLineEdit>

namespace {

RecordWindow::Setup typeSetup()
{
    RecordWindow::Setup s;
    s.table = QStringLiteral("AddrType");
    s.sort = QStringLiteral("TPTYPE");
    s.nameField = QStringLiteral("TPTYPE");
    s.nameRule = RecordWindow::NameRule::UntilNextMove;
    s.focusNameOnInsert = true;
    s.childTable = QStringLiteral("Addresses");
    s.childField = QStringLiteral("ADTYPE");
    s.blockedText = QStringLiteral(" uses Addresses - Please Delete Address or change Type from Address Book.");
    s.deleteQuestion = QStringLiteral("Do You want to Delete Address Type - ");
    s.helpPage = QStringLiteral("name_and_address_types.htm");
    s.shownSize = QSize(545, 218);
    return s;
}

} // namespace

TAddrType1::TAddrType1(QWidget* parent)
    : RecordWindow(typeSetup(), parent,
                   Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                       | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TAddrType1"));
    setWindowTitle(QStringLiteral("Create and Change Name and Address Types"));

    addNavigationButtons();
    addButton(Button::Add, 119, QStringLiteral("Add New Address Type"));
    addButton(Button::Delete, 144, QStringLiteral("Delete Current Address Type"));
    addButton(Button::Edit, 169, QStringLiteral("Edit Address Type Record"));
    addButton(Button::Save, 194, QStringLiteral("Save Address Type Information"));
    addButton(Button::Cancel, 219, QStringLiteral("Cancel New Entries for Address Type"));
    addSeparator(244);
    addFillBar(254);
    addSeparator(454);
    addSeparator(464);
    addButton(Button::Help, 474, QStringLiteral("Help with Creating and Maintaining Address Types"));

    Label1 = addLabel("Label1", QStringLiteral("Enter Address Type Name:"), {6, 6, 154, 25});
    DBEdit1 = addEntry("DBEdit1", QStringLiteral("TPTYPE"), {159, 6, 200, 21}, QStringLiteral("Enter Address Type Name"));
    Label2 = addLabel("Label2", QStringLiteral("Enter Type Description:"), {9, 30, 150, 25});
    DBEdit2 = addEntry("DBEdit2", QStringLiteral("TPDESC"), {159, 33, 300, 21},
                       QStringLiteral("Enter Address Type Description"));
    Label4 = addLabel("Label4", QStringLiteral("Last Updated:"), {12, 58, 120, 25});
    DBText4 = addStamp("DBText4", QStringLiteral("DateUpdated"), {138, 63, 220, 20});
    Label3 = addLabel("Label3", QStringLiteral("Date Created:"), {12, 88, 120, 25});
    DBText5 = addStamp("DBText5", QStringLiteral("DateCreated"), {138, 93, 220, 20});

    setNameEntry(DBEdit1);
    addSharedMenus();
}
