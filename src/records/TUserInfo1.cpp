#include "TUserInfo1.h"

#include "StateCodes.h"
#include "data/OpenWindowTable.h"
#include "mainwin/WindowStyle.h"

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
    addButton(Button::Add, 119, QStringLiteral("Add New Personal Information"));
    addButton(Button::Delete, 144, QStringLiteral("Delete Current Personal Information"));
    addButton(Button::Edit, 169, QStringLiteral("Edit Personal Information Record"));
    addButton(Button::Save, 194, QStringLiteral("Save Personal Information Information"));
    addButton(Button::Cancel, 219, QStringLiteral("Cancel New Entries for Personal Information"));
    addSeparator(244);
    addFillBar(254);
    addSeparator(454);
    addButton(Button::Help, 464, QStringLiteral("Help with Creating and Maintaining Personal Information"));

    // The labels end where their entries begin, so their texts stand against
    // the entries.
    const auto label = [this](const char* name, const QString& text, const QRect& geometry) {
        QLabel* l = addLabel(name, text, geometry);
        l->setAlignment(Qt::AlignRight | Qt::AlignTop);
        return l;
    };
    const auto text = [](const char* s) { return QString::fromLatin1(s); };

    Label1 = label("Label1", text("Last Name:"), {30, 9, 112, 21});
    DBEdit1 = addEntry("DBEdit1", text("UserLastName"), {144, 9, 250, 21}, text("Enter Last Name"));
    Label13 = label("Label13", text("Birth Date:"), {399, 9, 75, 21});
    Label13->hide();
    DBEdit15 = addDateEntry("DBEdit15", text("UserBirthDateDsp"), {477, 9, 70, 21}, text("Enter Birthday"));

    Label2 = label("Label2", text("First Name:"), {18, 36, 124, 21});
    DBEdit2 = addEntry("DBEdit2", text("UserFirstName"), {144, 35, 250, 21}, text("Enter First Name"));
    Label3 = label("Label3", text("Middle Name:"), {18, 61, 124, 21});
    DBEdit3 = addEntry("DBEdit3", text("UserMiddleName"), {144, 61, 250, 21}, text("Enter Middle Name"));
    Label4 = label("Label4", text("Address:"), {21, 87, 121, 21});
    DBEdit4 = addEntry("DBEdit4", text("UserAddress"), {144, 85, 250, 21}, text("Enter Address"));

    Label5 = label("Label5", text("City / State / Zip:"), {18, 111, 124, 21});
    DBEdit5 = addEntry("DBEdit5", text("UserCity"), {144, 110, 200, 21}, text("Enter City"));
    QStringList states = stateCodes();
    states << QString(); // the state may be chosen blank
    DBComboBox1 = addCombo("DBComboBox1", text("UserState"), {347, 110, 52, 21}, text("Select State"), states, true);
    DBComboBox1->setMaxVisibleItems(20);
    DBComboBox1->lineEdit()->setMaxLength(2); // what the field keeps
    DBEdit6 = addEntry("DBEdit6", text("UserZipCode"), {401, 110, 80, 21}, text("Enter Zip Code"));
    limitTyping(DBEdit6, 5);
    DBEdit7 = addEntry("DBEdit7", text("UserZipCodeExt"), {484, 110, 40, 21}, QString());

    Label6 = label("Label6", text("Home / Business Phone:"), {6, 135, 136, 21});
    DBEdit8 = addPhoneEntry("DBEdit8", text("UserPhone"), {144, 134, 120, 21}, text("Enter Home Telephone"));
    DBEdit9 = addPhoneEntry("DBEdit9", text("UserBusPhone"), {267, 134, 131, 21}, text("Enter Business Phone"));
    DBEdit10 = addEntry("DBEdit10", text("UserBusPhoneExt"), {400, 134, 40, 21},
                        text("Enter Business Phone Extension"));
    limitTyping(DBEdit10, 3);

    // The first entry of the line is the fax number, as its label and hint
    // say, and keeps it in the fax field.
    Label7 = label("Label7", text("Fax / Cell Phone:"), {6, 159, 136, 21});
    DBEdit11 = addPhoneEntry("DBEdit11", text("UserFaxNo"), {144, 159, 120, 21}, text("Enter Fax Number"));
    DBEdit12 = addPhoneEntry("DBEdit12", text("UserCellPhoneNo"), {267, 159, 133, 21},
                             text("Portable Telephone number"));

    Label8 = label("Label8", text("E-Mail Address:"), {18, 183, 124, 21});
    DBEdit13 = addEntry("DBEdit13", text("UserEMail1"), {144, 183, 200, 21}, text("Enter E-Mail Address 1"));
    DBEdit14 = addEntry("DBEdit14", text("UserEMail2"), {347, 183, 200, 21}, text("Enter E-Mail Address 1"));
    Label9 = label("Label9", text("Emergency Contact/Phone:"), {0, 207, 142, 21});
    DBEdit16 = addEntry("DBEdit16", text("UserEmergencyContact"), {144, 207, 200, 21}, text("Enter Emergency Name"));
    DBEdit17 = addPhoneEntry("DBEdit17", text("UserEmergencyPhone"), {347, 207, 200, 21},
                             text("Enter Emergency Phone"));
    Label12 = label("Label12", text("Doctor Name / Phone:"), {0, 231, 142, 21});
    DBEdit18 = addEntry("DBEdit18", text("UserDoctorName"), {144, 231, 200, 21}, text("Enter Doctor's Name"));
    DBEdit19 = addPhoneEntry("DBEdit19", text("UserDoctorPhone"), {347, 231, 200, 21}, text("Enter Doctor's Phone"));
    Label14 = label("Label14", text("Insurance Policy No.:"), {18, 255, 124, 21});
    DBEdit20 = addEntry("DBEdit20", text("UserInsuranceNo"), {144, 255, 403, 21}, text("Insurance Policy Number"));
    Label15 = label("Label15", text("Blood Type:"), {18, 282, 124, 21});
    DBEdit21 = addEntry("DBEdit21", text("UserBloodType"), {144, 280, 403, 21},
                        text("Enter Blood Type and other Medical Information"));

    Label11 = label("Label11", text("Date Created:"), {12, 317, 200, 25});
    DBText5 = addStamp("DBText5", text("DateCreated"), {216, 323, 319, 20});
    Label10 = label("Label10", text("Last Updated:"), {12, 344, 200, 25});
    DBText4 = addStamp("DBText4", text("DateUpdated"), {216, 347, 319, 20});

    // Deleting names the row by its last name.
    setNameEntry(DBEdit1);
    addSharedMenus();

    // Designed at the screen's top left corner, title bar and all; sized
    // first, since sizing a window places it anew.
    applyShownSize();
    winId();
    windowHandle()->setFramePosition(QPoint(0, 0));
}

void TUserInfo1::FormShow()
{
    applyShownSize();
    ApplyColors();
    OpenRecords(QString(), QString());
}

void TUserInfo1::ApplyColors()
{
    RecordWindow::ApplyColors();
    // In bold type the longest caption no longer fits its designed label;
    // all the labels narrow alike so the panel keeps one look.
    WindowStyle::condenseToFit({Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9, Label10,
                                Label11, Label12, Label14, Label15});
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
