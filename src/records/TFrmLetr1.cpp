#include "TFrmLetr1.h"

#include "DateEntryFormat.h"
#include "StateCodes.h"
#include "app/Clock.h"
#include "app/TGlobals.h"
#include "data/OpenWindowTable.h"
#include "mainwin/SystemColors.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QLinearGradient>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWindow>

namespace {

RecordWindow::Setup letterSetup()
{
    RecordWindow::Setup s;
    s.table = QStringLiteral("FormLetter");
    s.sort = QStringLiteral("FrmLtrName");
    s.nameField = QStringLiteral("FrmLtrName");
    s.updatedField = QStringLiteral("LastUpdated");
    // The report chooses a letter by its name.
    s.nameRule = RecordWindow::NameRule::NewRowsOnly;
    s.focusNameOnInsert = true;
    s.deleteQuestion = QStringLiteral("Do You want to Delete Form Letter - ");
    s.helpPage = QStringLiteral("printing_name_and_address_form_l.htm");
    // Hidden, the window keeps its table open on the same row.
    s.closesTable = false;
    s.shownSize = QSize(594, 546);
    return s;
}

const QStringList greetingFormats = {QStringLiteral("First Name"), QStringLiteral("First Name + Last Name"),
                                     QStringLiteral("Salutation + Last Name")};

} // namespace

TFrmLetr1::TFrmLetr1(QWidget* parent) : RecordWindow(letterSetup(), parent, Qt::Window)
{
    setObjectName(QStringLiteral("TFrmLetr1"));
    setWindowTitle(QStringLiteral("Create Form Letter"));

    addNavigationButtons();
    addButton(Button::Add, QStringLiteral("Create New Form Letter"));
    addButton(Button::Delete, QStringLiteral("Delete Form Letter"));
    addButton(Button::Edit, QStringLiteral("Edit Form Letter Record"));
    addButton(Button::Save, QStringLiteral("Save Form Letter Information"));
    addButton(Button::Cancel, QStringLiteral("Cancel New Entries for Form Letter Record"));
    addSeparator();
    addFillBar();
    addSeparator();
    addButton(Button::Find, QStringLiteral("Find Form Letter Record"));
    addSeparator();
    addButton(Button::Help, QStringLiteral("Help with Form Letter Record"));

    // Columns: captions and entries on the left, the greeting formats in the
    // middle, the sender block with its captions on the right; the body runs
    // across below them, the closing and signature under it.
    const auto text = [](const char* s) { return QString::fromLatin1(s); };
    DBEdit1 = addEntry("DBEdit1", text("FrmLtrName"), {0, 1, 208, 1, 2}, QString());
    Label1 = addLabel("Label1", text("Enter Form Letter  Name:"), {0, 0}, DBEdit1);
    DBEdit2 = addEntry("DBEdit2", text("FrmLtrDesc"), {1, 1, 208, 1, 2}, QString());
    Label2 = addLabel("Label2", text("Form Letter  Description:"), {1, 0}, DBEdit2);

    // The sender block, filled from the personal information for a new letter.
    DBEdit3 = addEntry("DBEdit3", text("FrmLtrAName"), {0, 4, 208}, QString());
    Label8 = addLabel("Label8", text("Sender Name:"), {0, 3}, DBEdit3);
    DBEdit4 = addEntry("DBEdit4", text("FrmLtrAddress"), {1, 4, 208}, QString());
    Label9 = addLabel("Label9", text("Sender Address:"), {1, 3}, DBEdit4);
    DBEdit5 = addEntry("DBEdit5", text("FrmLtrCity"), {2, 4, 208}, QString());
    Label10 = addLabel("Label10", text("Sender City:"), {2, 3}, DBEdit5);
    CMBSTATE = addCombo("CMBSTATE", text("FrmLtrState"), {3, 4, 58}, text("Select State"), stateCodes(), false);
    CMBSTATE->setMaxVisibleItems(20);
    setColorRole(CMBSTATE, "entry");
    Label11 = addLabel("Label11", text("State / Zip:"), {3, 3}, CMBSTATE);
    DBEdit7 = addEntry("DBEdit7", text("FrmLtrZip"), {3, 4, 148}, QString());
    DBEdit7->setAccessibleName(text("Sender Zip"));

    // The find box, hidden until the Find button is pressed.
    Edit2 = new QLineEdit;
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setToolTip(QStringLiteral("Find Form Letter"));
    Label7 = addLabel("Label7", text("Find Letter Name:"), {2, 0}, Edit2);
    addToPanel(Edit2, {2, 1, 127});
    setFindBox(Label7, Edit2);

    // A date to look at while writing; it is neither stored nor printed.
    DateTimePicker1 = new QDateEdit(Clock::now().date());
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker1->setDisplayFormat(DateEntryFormat::format());
    DateTimePicker1->setCalendarPopup(true);
    setColorRole(DateTimePicker1, "list");
    Label5 = addLabel("Label5", text("Date:"), {3, 0}, DateTimePicker1);
    addToPanel(DateTimePicker1, {3, 1, 127});

    Label6 = addLabel("Label6", text("Salutation"), {2, 2, 121});
    Label6->setContentsMargins(4, 2, 4, 2);
    setColorRole(Label6, "caption"); // coloured by ApplyColors itself
    Label6->setAutoFillBackground(true);
    LISTSAL = addList("LISTSAL", text("FrmLtrSalFmt"), {3, 2, 121, 2, 1, Qt::AlignTop}, QString(), greetingFormats);
    setBuddy(Label6, LISTSAL);

    CMBGREET = addCombo("CMBGREET", text("FrmLtrSal"), {4, 1, 211}, QString(),
                        {text("Dear"), text("Attention"), text("Greetings"), text("Welcome")}, true);
    Label12 = addLabel("Label12", text("Greeting:"), {4, 0}, CMBGREET);
    CHKGREET = addCheck("CHKGREET", text("FrmLtrSemiC"), text("Print Colon instead of Comma"), {4, 3, 0, 1, 2},
                        QString());

    DBMemo1 = addMemo("DBMemo1", text("FrmLtrMemo"), {6, 0, 544, 1, 5}, QString());
    Label13 = addLabel("Label13", text("Letter Text:"), {5, 0, 0, 1, 5}, DBMemo1);
    // The body is running text: it wraps at the edge and scrolls down.
    DBMemo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    DBMemo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DBMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    DBText4 = addStamp("DBText4", text("LastUpdated"), {7, 1, 187});
    Label14 = addLabel("Label14", text("Last Updated:"), {7, 0}, DBText4);
    DBText5 = addStamp("DBText5", text("DateCreated"), {8, 1, 187});
    Label15 = addLabel("Label15", text("Date Created:"), {8, 0}, DBText5);
    CMBCLOSE = addCombo("CMBCLOSE", text("FrmLtrClose"), {7, 3, 195, 1, 2}, QString(),
                        {text("Sincerely"), text("Yours Truly"), text("Regards"), text("Best Regards"),
                         text("Thank You")},
                        true);
    Label3 = addLabel("Label3", text("Select Closing Format:"), {7, 2, 0, 1, 1, Qt::AlignRight}, CMBCLOSE);
    DBEdit8 = addEntry("DBEdit8", text("FrmLtrSingtre"), {8, 3, 195, 1, 2}, QString());
    Label4 = addLabel("Label4", text("Signature Name:"), {8, 2, 0, 1, 1, Qt::AlignRight}, DBEdit8);

    setNameEntry(DBEdit1);
    addEntryCheck(DBEdit1, Check::NotBlank, QStringLiteral("Form Letter Name cannot be Blank. "));
    addEntryCheck(DBEdit2, Check::NotBlank, QStringLiteral("Form Letter Description cannot be Blank. "));

    addEditMenu();
    // Designed 594 x 546 outside, grown to what the type needs; the user
    // may size it from there.
    resize(startingSize());
    // Designed at the screen's top left corner, title bar and all.
    winId();
    windowHandle()->setFramePosition(QPoint(0, 0));
}

// "&Edit" with Cut, Copy and Paste on the letter body. The keyboard's own
// clipboard keys still act on the entry being typed in (see eventFilter).
void TFrmLetr1::addEditMenu()
{
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("Edit1"));
    const struct
    {
        const char* name;
        const char* text;
        QKeySequence keys;
        void (TFrmLetr1::*handler)();
    } items[] = {
        {"Cut1", "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X), &TFrmLetr1::Cut1Click},
        {"Copy1", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C), &TFrmLetr1::Copy1Click},
        {"Paste1", "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V), &TFrmLetr1::Paste1Click},
    };
    for (const auto& item : items) {
        QAction* action = edit->addAction(QLatin1String(item.text));
        action->setObjectName(QLatin1String(item.name));
        action->setShortcut(item.keys);
        const auto handler = item.handler;
        connect(action, &QAction::triggered, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    }
}

bool TFrmLetr1::eventFilter(QObject* watched, QEvent* event)
{
    // An entry takes its own clipboard keys even while it is read-only (the
    // saved letter's name): Cut and Paste then do nothing there instead of
    // reaching the body through the menu's keys.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* entry = qobject_cast<QLineEdit*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        if (entry && entry->isReadOnly() && (key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Paste))) {
            event->accept();
            return true;
        }
    }
    return RecordWindow::eventFilter(watched, event);
}

// --- showing --------------------------------------------------------------

void TFrmLetr1::FormShow()
{
    // Neither resized nor is the fill bar reset: the window comes back as
    // the user left it.
    ApplyColors();
    OpenRecords(QString());
}

void TFrmLetr1::ApplyColors()
{
    RecordWindow::ApplyColors();
    // The caption above the greeting formats stands on the panel's gradient
    // of its own. It is painted from the palette: a style sheet of its own
    // would cost the label the window's type.
    const TGlobals& g = Globals();
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, toQColor(g.SelectionStartColor));
    gradient.setColorAt(1, toQColor(g.SelectionEndColor));
    QPalette palette = Label6->palette();
    palette.setBrush(QPalette::Window, gradient);
    palette.setColor(QPalette::WindowText, toQColor(g.SelectionTextColor));
    Label6->setPalette(palette);
}

void TFrmLetr1::OpenRecords(const QString& name)
{
    TableCursor& cursor = table();
    // Once open, the table stays open for the program's life.
    if (!cursor.isActive())
        OpenWindowTable(cursor, setup_.table, OpenVariant::A);
    cursor.setSort(setup_.sort);
    if (cursor.recordCount() == 0)
        AddDefaultLetter();
    if (!name.trimmed().isEmpty())
        LocateName(name);
    else
        cursor.first(); // writes what was left typed when the window was hidden
    cursor.edit();
    showRow();
}

void TFrmLetr1::AddDefaultLetter()
{
    TableCursor& cursor = table();
    cursor.append();
    cursor.fieldByName(QStringLiteral("FrmLtrName")).setAsString(QStringLiteral("First Form Letter"));
    cursor.fieldByName(QStringLiteral("FrmLtrDesc")).setAsString(QStringLiteral("First Form Letter Description"));
    cursor.post();
}

// --- a new letter ------------------------------------------------------------

void TFrmLetr1::OpenPersonalInfo(TableCursor& personal)
{
    OpenWindowTable(personal, QStringLiteral("PersonalInfo"), OpenVariant::A);
    personal.setSort(QStringLiteral("UserLastName;UserFirstName"));
    if (!personal.isEmpty())
        personal.first();
}

void TFrmLetr1::TAddBtnClick()
{
    // Only read, and closed again when the new letter is filled in.
    TableCursor personal;
    OpenPersonalInfo(personal);

    TableCursor& letter = table();
    letter.append();
    // Without personal information every value reads as empty text.
    const auto from = [&personal](const char* field) {
        return personal.fieldByName(QLatin1String(field)).asString();
    };
    const auto put = [&letter](const char* field, const QString& value) {
        Field target = letter.fieldByName(QLatin1String(field));
        target.setAsString(value.left(target.size())); // each value is cut to its field's width
    };
    put("FrmLtrAName", from("UserFirstName") + QLatin1Char(' ') + from("UserLastName"));
    put("FrmLtrAddress", from("UserAddress"));
    put("FrmLtrCity", from("UserCity"));
    put("FrmLtrState", from("UserState"));
    put("FrmLtrZip", from("UserZipCode") + QLatin1Char(' ') + from("UserZipCodeExt"));
    personal.close();

    showRow();
    showPosition(); // a new row is not in the table yet: 0 %
}

// --- clipboard: the letter body, whatever has the focus ------------------------

void TFrmLetr1::Cut1Click()
{
    DBMemo1->cut();
}

void TFrmLetr1::Copy1Click()
{
    DBMemo1->copy();
}

void TFrmLetr1::Paste1Click()
{
    DBMemo1->paste();
}
