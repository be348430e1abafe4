#include "TUserInfo1.h"

#include "StateCodes.h"
#include "data/OpenWindowTable.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QWindow>

namespace {

RecordWindow::Setup personalSetup()
{
    RecordWindow::Setup s;
    s.table = QStringLiteral("PersonalInfo");
    s.sort = QStringLiteral("UserLastName;UserFirstName");
    s.nameField = QStringLiteral("UserLastName");
    s.deleteQuestion = QStringLiteral("Do You want to Delete Personal Address Information - ");
    s.helpPage = QStringLiteral("personal_information_maintainanc.htm");
    s.shownSize = QSize(562, 480);
    return s;
}

// The user may type at most `characters` into `entry`. A longer value read
// from the file is still shown whole; only typing is held back.
void limitTyping(QLineEdit* entry, int characters)
{
    const QRegularExpression upTo(QStringLiteral(".{0,%1}").arg(characters));
    entry->setValidator(new QRegularExpressionValidator(upTo, entry));
}

} // namespace

TUserInfo1::TUserInfo1(QWidget* parent)
    : RecordWindow(personalSetup(), parent,
                   Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TUserInfo1"));
    setWindowTitle(QStringLiteral("Personal Information"));

    addNavigationButtons();
    addButton(Button::Add, QStringLiteral("Add New Personal Information"));
    addButton(Button::Delete, QStringLiteral("Delete Current Personal Information"));
    addButton(Button::Edit, QStringLiteral("Edit Personal Information Record"));
    addButton(Button::Save, QStringLiteral("Save Personal Information Information"));
    addButton(Button::Cancel, QStringLiteral("Cancel New Entries for Personal Information"));
    addSeparator();
    addFillBar();
    addSeparator();
    addButton(Button::Help, QStringLiteral("Help with Creating and Maintaining Personal Information"));

    // The labels stand against their entries, right-aligned; a line's other
    // entries stand beside its first, named by the line's caption.
    const auto label = [this](const char* name, const QString& text, int row, QWidget* buddy) {
        return addLabel(name, text, {row, 0, 0, 1, 1, Qt::AlignRight}, buddy);
    };
    const auto text = [](const char* s) { return QString::fromLatin1(s); };

    DBEdit1 = addEntry("DBEdit1", text("UserLastName"), {0, 1, 250}, text("Enter Last Name"));
    Label1 = label("Label1", text("Last Name:"), 0, DBEdit1);
    Label13 = addLabel("Label13", text("Birth Date:"), {0, 2});
    DBEdit15 = addDateEntry("DBEdit15", text("UserBirthDateDsp"), {0, 2, 70}, text("Enter Birthday"));
    setBuddy(Label13, DBEdit15);
    DBEdit2 = addEntry("DBEdit2", text("UserFirstName"), {1, 1, 250}, text("Enter First Name"));
    Label2 = label("Label2", text("First Name:"), 1, DBEdit2);
    DBEdit3 = addEntry("DBEdit3", text("UserMiddleName"), {2, 1, 250}, text("Enter Middle Name"));
    Label3 = label("Label3", text("Middle Name:"), 2, DBEdit3);
    DBEdit4 = addEntry("DBEdit4", text("UserAddress"), {3, 1, 250}, text("Enter Address"));
    Label4 = label("Label4", text("Address:"), 3, DBEdit4);

    DBEdit5 = addEntry("DBEdit5", text("UserCity"), {4, 1, 200, 1, 2}, text("Enter City"));
    Label5 = label("Label5", text("City / State / Zip:"), 4, DBEdit5);
    QStringList states = stateCodes();
    states << QString(); // the state may be chosen blank
    DBComboBox1 = addCombo("DBComboBox1", text("UserState"), {4, 1, 52}, text("Select State"), states, true);
    DBComboBox1->setMaxVisibleItems(20);
    DBComboBox1->lineEdit()->setMaxLength(2); // what the field keeps
    DBEdit6 = addEntry("DBEdit6", text("UserZipCode"), {4, 1, 80}, text("Enter Zip Code"));
    limitTyping(DBEdit6, 5);
    DBEdit7 = addEntry("DBEdit7", text("UserZipCodeExt"), {4, 1, 40}, QString());
    DBEdit7->setAccessibleName(text("Zip Code Extension"));

    DBEdit8 = addPhoneEntry("DBEdit8", text("UserPhone"), {5, 1, 120, 1, 2}, text("Enter Home Telephone"));
    Label6 = label("Label6", text("Home / Business Phone:"), 5, DBEdit8);
    DBEdit9 = addPhoneEntry("DBEdit9", text("UserBusPhone"), {5, 1, 131}, text("Enter Business Phone"));
    DBEdit10 = addEntry("DBEdit10", text("UserBusPhoneExt"), {5, 1, 40}, text("Enter Business Phone Extension"));
    limitTyping(DBEdit10, 3);

    // The first entry of the line is the fax number, as its label and hint
    // say, and keeps it in the fax field.
    DBEdit11 = addPhoneEntry("DBEdit11", text("UserFaxNo"), {6, 1, 120, 1, 2}, text("Enter Fax Number"));
    Label7 = label("Label7", text("Fax / Cell Phone:"), 6, DBEdit11);
    DBEdit12 = addPhoneEntry("DBEdit12", text("UserCellPhoneNo"), {6, 1, 133}, text("Portable Telephone number"));

    DBEdit13 = addEntry("DBEdit13", text("UserEMail1"), {7, 1, 200, 1, 2}, text("Enter E-Mail Address 1"));
    Label8 = label("Label8", text("E-Mail Address:"), 7, DBEdit13);
    DBEdit14 = addEntry("DBEdit14", text("UserEMail2"), {7, 1, 200}, text("Enter E-Mail Address 1"));
    DBEdit14->setAccessibleName(text("E-Mail Address 2"));
    DBEdit16 = addEntry("DBEdit16", text("UserEmergencyContact"), {8, 1, 200, 1, 2}, text("Enter Emergency Name"));
    Label9 = label("Label9", text("Emergency Contact/Phone:"), 8, DBEdit16);
    DBEdit17 = addPhoneEntry("DBEdit17", text("UserEmergencyPhone"), {8, 1, 200}, text("Enter Emergency Phone"));
    DBEdit18 = addEntry("DBEdit18", text("UserDoctorName"), {9, 1, 200, 1, 2}, text("Enter Doctor's Name"));
    Label12 = label("Label12", text("Doctor Name / Phone:"), 9, DBEdit18);
    DBEdit19 = addPhoneEntry("DBEdit19", text("UserDoctorPhone"), {9, 1, 200}, text("Enter Doctor's Phone"));
    DBEdit20 = addEntry("DBEdit20", text("UserInsuranceNo"), {10, 1, 403, 1, 2}, text("Insurance Policy Number"));
    Label14 = label("Label14", text("Insurance Policy No.:"), 10, DBEdit20);
    DBEdit21 = addEntry("DBEdit21", text("UserBloodType"), {11, 1, 403, 1, 2},
                        text("Enter Blood Type and other Medical Information"));
    Label15 = label("Label15", text("Blood Type:"), 11, DBEdit21);

    DBText5 = addStamp("DBText5", text("DateCreated"), {12, 1, 319, 1, 2});
    Label11 = label("Label11", text("Date Created:"), 12, DBText5);
    DBText4 = addStamp("DBText4", text("DateUpdated"), {13, 1, 319, 1, 2});
    Label10 = label("Label10", text("Last Updated:"), 13, DBText4);

    // Deleting names the row by its last name.
    setNameEntry(DBEdit1);
    addSharedMenus();

    // Designed at the screen's top left corner, title bar and all.
    winId();
    windowHandle()->setFramePosition(QPoint(0, 0));
}

void TUserInfo1::FormShow()
{
    ApplyColors();
    OpenRecords(QString(), QString());
}

void TUserInfo1::OpenRecords(const QString& lastName)
{
    OpenRecords(lastName, QString());
}

void TUserInfo1::OpenRecords(const QString& lastName, const QString& firstName)
{
    TableCursor& cursor = table();
    OpenWindowTable(cursor, setup_.table, OpenVariant::A);
    cursor.setSort(setup_.sort);
    // An empty table stays as it is, in browse mode: a row is started only
    // when the user types or asks for one. The fill bar keeps its place.
    if (cursor.recordCount() == 0) {
        showRow();
        return;
    }
    if (!lastName.trimmed().isEmpty())
        cursor.locate(setup_.sort, {lastName, firstName}, true);
    else
        cursor.first();
    cursor.edit();
    showRow();
    showPosition();
}

void TUserInfo1::TDeleteBtnClick()
{
    // With no row at all there is nothing to ask about.
    if (table().isActive() && table().isEmpty() && table().state() != TableCursor::State::Insert)
        return;
    RecordWindow::TDeleteBtnClick();
}
