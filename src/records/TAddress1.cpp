#include "TAddress1.h"

#include "AddressRules.h"
#include "FieldBinding.h"
#include "LetterTabs.h"
#include "RecordDialogs.h"
#include "RecordRules.h"
#include "StateCodes.h"
#include "app/TGlobals.h"
#include "data/OleDateTime.h"
#include "data/OpenWindowTable.h"
#include "mainwin/BackgroundFill.h"
#include "mainwin/PictureView.h"
#include "mainwin/SystemColors.h"
#include "mainwin/MainWindowServices.h"
#include "mainwin/WindowStyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

namespace {

const QString bookField = QStringLiteral("ADBOOKID");
const QString lastNameFields = QStringLiteral("ADBOOKID;LASTNAME");

RecordWindow::Setup addressSetup()
{
    RecordWindow::Setup s;
    s.table = QStringLiteral("Addresses");
    s.sort = QStringLiteral("ADBOOKID;LASTNAME;FIRSTNAME");
    s.nameField = QStringLiteral("LASTNAME");
    // DBEdit1 follows rules of its own (the new-record step and
    // DBEditIDChange), not the pattern's name rule.
    s.nameRule = RecordWindow::NameRule::Always;
    s.deleteQuestion = QStringLiteral("Do You want to Delete Address - ");
    s.helpPage = QStringLiteral("entering_and_maintaining_names_a.htm");
    return s;
}

} // namespace

TAddress1::TAddress1(QWidget* parent)
    : RecordWindow(addressSetup(), parent, Qt::Widget)
{
    setObjectName(QStringLiteral("TAddress1"));
    setWindowTitle(QStringLiteral("Name and Address Maintenance"));
    resize(592, 562);

    // The current book's rows are read and ordered while the controls are
    // built; the first showing opens the table on them (FormShow,
    // OpenRecords).
    setBookFilter(Globals().CurrentAddressBook);
    PrefetchWindowTable(table(), setup_.table, setup_.sort);

    buildToolbar();
    buildPanel();
    buildTabs();

    addOwnEditMenu(QStringLiteral("Cu&t"), QStringLiteral("&Copy"), QStringLiteral("&Paste"));
    // Merged into the main window's menu bar as its group 1 while this
    // window is the active child; the window shows no menu bar of its own.
    if (auto* edit = menuBar()->findChild<QMenu*>(QStringLiteral("Edit1"))) {
        edit->setProperty("mergeGroup", 1);
        const struct
        {
            const char* name;
            const char* hint;
            const char* longHint;
        } hints[] = {
            {"Cut1", "Cut", "Cuts the selection and puts it on the Clipboard"},
            {"Copy1", "Copy", "Copies the selection and puts it on the Clipboard"},
            {"Paste1", "Paste", "Inserts Clipboard contents"},
        };
        for (const auto& hint : hints) {
            if (auto* action = edit->findChild<QAction*>(QLatin1String(hint.name))) {
                action->setToolTip(QLatin1String(hint.hint));
                action->setStatusTip(QLatin1String(hint.longHint));
            }
        }
    }

    connectHandlers();
}

TAddress1* TAddress1::create(MainWindowServices* main)
{
    auto* window = new TAddress1;
    window->menuBar()->hide();
    // Each activation of this window's frame is its FormActivate. The frame
    // may be activated before the window is first shown; the step runs once
    // the activation (and the opening that caused it) is over.
    connect(main->MDIArea(), &QMdiArea::subWindowActivated, window, [window](QMdiSubWindow* frame) {
        if (frame && frame->widget() == window)
            QTimer::singleShot(0, window, [window] { window->guarded([window] { window->FormActivate(); }); });
    });
    QMdiSubWindow* frame = main->addChildWindow(window);
    frame->showMaximized(); // designed maximized
    return window;
}

// --- building ------------------------------------------------------------

void TAddress1::buildToolbar()
{
    addNavigationButtons();
    addButton(Button::Add, QStringLiteral("Add New Name and Address"));
    addButton(Button::Delete, QStringLiteral("Delete Name and Address Record"));
    addButton(Button::Edit, QStringLiteral("Edit Name and Address Record"));
    addButton(Button::Save, QStringLiteral("Save Name and Address Information"));
    addButton(Button::Cancel, QStringLiteral("Cancel New Entries for Name and Address Record"));
    addSeparator();
    addFillBar();
    addSeparator();
    addButton(Button::Find, QStringLiteral("Find Name and Address Record"));
    TPictureBtn = addToolButton("TPictureBtn", RecordIcons::Kind::Picture, QStringLiteral("Click to Add Picture"));
    addSeparator();
    addButton(Button::Help, QStringLiteral("Help with Name and Address Record"));
}

// Three columns: the captions, the entries, and on the right the find box,
// the type, the salutation and the birthday; the lines of several entries
// (city, telephones, e-mail) run across the last two.
void TAddress1::buildPanel()
{
    const auto text = [](const char* s) { return QString::fromLatin1(s); };
    DBEdit1 = addEntry("DBEdit1", bookField, {0, 1, 170, 1, 1}, text("Current Address Book "));
    DBEdit1->setReadOnly(true);
    DBEdit1->setFocusPolicy(Qt::ClickFocus); // not a tab stop
    Label1 = addLabel("Label1", text("Address Book Name:"), {0, 0}, DBEdit1);
    Label12 = addLabel("Label12", text("Last Name:"), {0, 2});
    Edit2 = new QLineEdit;
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setToolTip(QStringLiteral("Find Name and Address:"));
    addToPanel(Edit2, {0, 2, 140});
    setBuddy(Label12, Edit2);
    setFindBox(Label12, Edit2);

    DBEdit2 = addEntry("DBEdit2", text("LASTNAME"), {1, 1, 250}, text("Enter Lastname"));
    Label2 = addLabel("Label2", text("Last Name:"), {1, 0}, DBEdit2);
    Label15 = addLabel("Label15", text("Type:"), {1, 2});
    DBComboBox2 = addCombo("DBComboBox2", text("ADTYPE"), {1, 2, 140}, QString(), {}, true);
    setBuddy(Label15, DBComboBox2);
    DBEdit3 = addEntry("DBEdit3", text("FIRSTNAME"), {2, 1, 250}, text("Enter Firstname"));
    Label3 = addLabel("Label3", text("First Name:"), {2, 0}, DBEdit3);
    Label16 = addLabel("Label16", text("Salutation:"), {2, 2, 0, 3, 1, Qt::AlignTop});
    DBListBox1 = addList("DBListBox1", text("SALUTATION"), {2, 2, 70, 3, 1, Qt::AlignTop}, QString(),
                         AddressRules::salutations());
    setBuddy(Label16, DBListBox1);
    DBEdit4 = addEntry("DBEdit4", text("MIDDLENAME"), {3, 1, 250}, text("Enter Middlename"));
    Label4 = addLabel("Label4", text("Middle Name:"), {3, 0}, DBEdit4);
    DBEdit5 = addEntry("DBEdit5", text("ADDRESS1"), {4, 1, 250}, text("Enter Address"));
    Label5 = addLabel("Label5", text("Address:"), {4, 0}, DBEdit5);
    DBEdit6 = addEntry("DBEdit6", text("ADDRESS2"), {5, 1, 250}, text("Enter Additional Address"));
    Label13 = addLabel("Label13", text("BirthDate:"), {5, 2});
    DBEdit17 = addDateEntry("DBEdit17", text("BIRTHDATE"), {5, 2, 70}, text("Enter Birthday"));
    setBuddy(Label13, DBEdit17);

    DBEdit7 = addEntry("DBEdit7", text("CITY"), {6, 1, 200, 1, 2}, text("Enter City"));
    Label6 = addLabel("Label6", text("City / State / Zip:"), {6, 0}, DBEdit7);
    DBComboBox1 = addCombo("DBComboBox1", text("STATE"), {6, 1, 52}, text("Select State"), stateCodes(), true);
    DBEdit11 = addEntry("DBEdit11", text("ZIP"), {6, 1, 66}, text("Enter Zip Code"));
    DBEdit12 = addEntry("DBEdit12", text("ZIPEXT"), {6, 1, 40}, text("Enter Zip Code Extension"));
    DBEdit12->setMaxLength(5); // the field's own width (4) takes over once a row is shown

    DBEdit8 = addPhoneEntry("DBEdit8", text("HOMEPHONE"), {7, 1, 120, 1, 2}, text("Enter Home Telephone"));
    Label7 = addLabel("Label7", text("Home / Business Phone:"), {7, 0}, DBEdit8);
    DBEdit13 = addPhoneEntry("DBEdit13", text("BUSIPHONE"), {7, 1, 120}, text("Enter Business Phone"));
    DBEdit14 = addEntry("DBEdit14", text("BUSPHNEEXT"), {7, 1, 40}, text("Enter Business Phone Extension"));
    DBEdit14->setMaxLength(3);
    DBEdit9 = addPhoneEntry("DBEdit9", text("FAXNO"), {8, 1, 120, 1, 2}, text("Enter Fax Number"));
    Label8 = addLabel("Label8", text("Fax / Cell Phone:"), {8, 0}, DBEdit9);
    DBEdit15 = addPhoneEntry("DBEdit15", text("CARPHONE"), {8, 1, 120}, text("Portable Telephone number"));
    DBEdit10 = addEntry("DBEdit10", text("ADEMAIL1"), {9, 1, 200, 1, 2}, text("Enter E-Mail Address 1"));
    Label9 = addLabel("Label9", text("E-Mail Address:"), {9, 0}, DBEdit10);
    DBEdit16 = addEntry("DBEdit16", text("ADEMAIL2"), {9, 1, 200}, text("Enter E-Mail Address 2"));

    DBMemo1 = addMemo("DBMemo1", text("COMMENTS"), {10, 1, 403, 2, 2}, text("Enter Comments"));
    Label14 = addLabel("Label14", text("Comments:"), {10, 0, 0, 1, 1, Qt::AlignTop}, DBMemo1);
    ImageEnView1 = addPicture("ImageEnView1", {11, 0, 97, 1, 1, Qt::AlignCenter});

    CHKBRTHD = addCheck("CHKBRTHD", text("BRTHCD"), text("Birthday Card"), {12, 0, 0, 1, 3},
                        text("Send Birthday Card"));
    CHKBRTHG = addCheck("CHKBRTHG", text("BRTHGF"), text("Birthday Gift"), {12, 0}, text("Give Birthday Gift"));
    CHKXMASC = addCheck("CHKXMASC", text("XMASCD"), text("Christmas Card"), {12, 0}, text("Send Christmas Card"));
    CHKXMASG = addCheck("CHKXMASG", text("XMASGF"), text("Christmas Gift"), {12, 0}, text("Give Christmas Gift"));

    DBText4 = addStamp("DBText4", text("DateUpdated"), {13, 1, 319, 1, 2});
    Label10 = addLabel("Label10", text("Last Updated:"), {13, 0}, DBText4);
    DBText5 = addStamp("DBText5", text("DateCreated"), {14, 1, 319, 1, 2});
    Label11 = addLabel("Label11", text("Date Created:"), {14, 0}, DBText5);

    // The row's ID: never seen, but its change marks a change of the row.
    DBEditID = addEntry("DBEditID", text("ID"), {15, 0}, QString());
    DBEditID->hide();
    DBEditID->setFocusPolicy(Qt::NoFocus);
}

void TAddress1::buildTabs()
{
    TabPanel = new QWidget(this);
    TabPanel->setObjectName(QStringLiteral("TabPanel"));
    TabSet1 = new LetterTabs(TabPanel);
    TabSet1->setObjectName(QStringLiteral("TabSet1"));
    TabSet1->setToolTip(QStringLiteral("Set Lastname to Letter Selected"));
    TabSet1->setAccessibleName(QStringLiteral("Last Name Letter"));
    TabSet1->setShape(QTabBar::RoundedSouth);
    TabSet1->setDrawBase(false);
    TabSet1->setExpanding(false);
    TabSet1->setUsesScrollButtons(false); // every letter stays in sight; the window scrolls instead
    TabSet1->setElideMode(Qt::ElideNone);
    TabSet1->setFocusPolicy(Qt::NoFocus);
    QFont tabFont = TabSet1->font();
    tabFont.setBold(true);
    TabSet1->setFont(tabFont);
    for (const QString& letter : AddressRules::letterTabs())
        TabSet1->addTab(letter);
    TabSet1->setCurrentIndex(0);
    auto* layout = new QHBoxLayout(TabPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(TabSet1);
    layout->addStretch();
    setBottomStrip(TabPanel);
}

void TAddress1::connectHandlers()
{
    connect(TPictureBtn, &QToolButton::clicked, this, [this] { guarded([this] { TPictureBtnClick(); }); });
    connect(TabSet1, &QTabBar::currentChanged, this,
            [this](int index) { guarded([this, index] { TabSet1Change(index); }); });
    connect(DBEdit2, &QLineEdit::textChanged, this, [this] { guarded([this] { DBEdit2Change(); }); });
    connect(DBEditID, &QLineEdit::textChanged, this, [this] { guarded([this] { DBEditIDChange(); }); });
    // A retitle asked for while the row was being shown waits until every
    // entry shows the row.
    connect(&bindings(), &BoundControls::refreshed, this, [this] {
        if (!captionPending_)
            return;
        captionPending_ = false;
        guarded([this] { UpdateCaption(); });
    });
}

// --- showing, activating, resizing, closing ---------------------------------

void TAddress1::FormShow()
{
    // A child window is shown once; showing it again after it was minimized
    // or restored is not a new opening.
    if (shownOnce_)
        return;
    shownOnce_ = true;

    ApplyColors();
    Opening = true;
    const TGlobals& g = Globals();
    const AddressRules::OpeningNames names = AddressRules::openingNames(
        g.SelectedAddressName, g.SelectedLastName, g.SelectedFirstName, g.CurrentAddressBook);
    BookName = g.CurrentAddressBook;
    OpenRecords(BookName, names.lastName, names.firstName);
    Edit2->clear();
    Edit2->hide();
    Label12->hide();
    // The window list line, the maximized frame and the picture area follow
    // the frame the main window made for this window (TAddress1::create).
    guarded([this] { LoadAddressTypes(); });
}

void TAddress1::FormActivate()
{
    // The main window selects this window's line in the list.
    MainWindowServices* main = MainServices();
    QMdiSubWindow* active = main ? main->MDIArea()->activeSubWindow() : nullptr;
    if (active && active->widget() == this)
        main->setStatusCaption(windowTitle());
    Opening = false;
}

void TAddress1::FormClose()
{
    // The cursor goes with the window; the window list line and the picture
    // area follow the frame.
    TGlobals& g = Globals();
    if (!g.AddressesChanged)
        return;
    if (MainWindowServices* main = MainServices()) {
        main->FillAddressBookTree();
        main->FillAddressItems();
    }
    g.AddressesChanged = false;
}

// The letter tabs below the panel, in the toolbar's colours.
void TAddress1::ApplyColors()
{
    RecordWindow::ApplyColors();
    const TGlobals& g = Globals();
    BackgroundFill::set(TabPanel, toQColor(g.ToolbarStartColor));
    TabSet1->setColors({toQColor(g.ToolbarStartColor), toQColor(g.ToolbarEndColor), toQColor(g.ToolbarTextColor)});
}

// --- opening and finding ------------------------------------------------------

// The book's filter is set before the table opens, so that only the book's
// rows are read (the filter text is always one the cursor reads).
void TAddress1::setBookFilter(const QString& book)
{
    TableCursor& cursor = table();
    cursor.setFiltered(false);
    cursor.setFilter(AddressRules::bookFilter(book));
    cursor.setFiltered(true);
}

void TAddress1::OpenRecords(const QString& book, const QString& lastName, const QString& firstName)
{
    TableCursor& cursor = table();
    setBookFilter(book);
    OpenWindowTable(cursor, setup_.table, OpenVariant::A);
    // The book's first address stays current in its place in this order
    // when no name is found below.
    cursor.setSort(setup_.sort);
    if (!book.trimmed().isEmpty())
        LocateAddress(book, lastName, firstName);
    else
        cursor.first();
    cursor.edit(); // on an empty book this starts a new row, which takes the book's name
    showRow();
    if (cursor.recordCount() < 1) {
        if (cursor.state() != TableCursor::State::Insert)
            cursor.append();
        showRow();
    } else {
        showPosition();
    }
}

void TAddress1::LocateAddress(const QString& book, const QString& lastName, const QString& firstName)
{
    TableCursor& cursor = table();
    if (firstName.trimmed().isEmpty())
        cursor.locate(lastNameFields, QVariantList{book, lastName}, true);
    if (lastName.trimmed().isEmpty())
        cursor.locate(bookField, book, true);
    if (!book.trimmed().isEmpty() && !lastName.trimmed().isEmpty() && !firstName.trimmed().isEmpty())
        cursor.locate(setup_.sort, QVariantList{book, lastName, firstName}, true);
}

void TAddress1::LoadAddressTypes()
{
    DBComboBox2->clear();
    TableCursor types;
    OpenWindowTable(types, QStringLiteral("AddrType"), OpenVariant::A);
    types.setSort(QStringLiteral("TPTYPE"));
    for (types.first(); !types.eof(); types.next())
        DBComboBox2->addItem(types.fieldByName(QStringLiteral("TPTYPE")).asString());
    types.close();
    // Only the list's display: the row's ADTYPE stays as it is.
    if (DBComboBox2->count() > 0)
        DBComboBox2->setCurrentIndex(0);
}

// The first address of the book whose last name begins with `prefix`; the
// row stays when there is none.
void TAddress1::locateLastName(const QString& prefix)
{
    if (table().locate(lastNameFields, QVariantList{BookName, prefix}, true))
        return; // the move showed the row
    showRow(); // the locate settled a pending row all the same
}

void TAddress1::TFindBtnClick()
{
    Label12->show();
    Edit2->show();
    Edit2->raise();
    Edit2->setFocus();
    const QString text = Edit2->text().trimmed();
    if (!text.isEmpty())
        locateLastName(text);
}

void TAddress1::Edit2KeyDown()
{
    // The find box has no Enter key step: the user presses Find again.
}

void TAddress1::TabSet1Change(int index)
{
    if (index >= 0)
        locateLastName(TabSet1->tabText(index));
}

// --- the caption ----------------------------------------------------------------

void TAddress1::DBEdit2Change()
{
    if (Opening || !table().isActive())
        return;
    const TableCursor::State state = table().state();
    if (state != TableCursor::State::Browse && state != TableCursor::State::Edit)
        return; // a new row keeps the previous title
    if (bindings().isRefreshing()) {
        captionPending_ = true;
        return;
    }
    UpdateCaption();
}

void TAddress1::UpdateCaption()
{
    // The main window keeps this window's line in its list equal to the
    // caption, and shows it in the status bar while this window is active.
    setWindowTitle(AddressRules::rowCaption(DBEdit1->text(), DBEdit2->text(), DBEdit3->text(), DBEdit8->text()));
}

// --- the current row and its picture -----------------------------------------------

void TAddress1::DBEditIDChange()
{
    showPosition();
    DBEdit1->setReadOnly(true);
    ImageEnView1->hide();
    if (!table().isActive())
        return;
    const QString path = table().fieldByName(QStringLiteral("PicturePath")).asString();
    if (!path.isEmpty())
        showPicture(path);
}

// A file that cannot be found or read as a picture leaves the box hidden.
void TAddress1::showPicture(const QString& path)
{
    const QString file = RecordRules::existingPictureFile(path);
    if (!file.isEmpty() && ImageEnView1->loadFile(file))
        ImageEnView1->show();
    else
        ImageEnView1->clear();
}

void TAddress1::TPictureBtnClick()
{
    const QString path = RecordDialogs::choosePictureFile(this);
    if (path.isEmpty())
        return;
    TableCursor& cursor = table();
    cursor.edit(); // on an empty book this starts a new row
    cursor.fieldByName(QStringLiteral("PicturePath")).setAsString(path);
    showRow();
    ImageEnView1->loadFile(path);
    ImageEnView1->show();
}

void TAddress1::ImageEnView1DblClick()
{
    TGlobals& g = Globals();
    g.PictureFile = table().isActive() ? table().fieldByName(QStringLiteral("PicturePath")).asString() : QString();
    g.PictureCaption = DBEdit1->text() + QStringLiteral(" - ") + DBEdit2->text() + QStringLiteral(" - ") + DBEdit3->text();
    if (g.PictureFile.isEmpty())
        return;
    if (MainWindowServices* main = MainServices())
        main->showWindow(QStringLiteral("TAddrPict1"));
}

bool TAddress1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ImageEnView1 && event->type() == QEvent::MouseButtonDblClick) {
        guarded([this] { ImageEnView1DblClick(); });
        return true;
    }
    return RecordWindow::eventFilter(watched, event);
}

// --- buttons and cursor steps that depart from the pattern ----------------------------

void TAddress1::TAddBtnClick()
{
    ImageEnView1->hide();
    RecordWindow::TAddBtnClick();
}

void TAddress1::TEditBtnClick()
{
    ImageEnView1->show();
    RecordWindow::TEditBtnClick();
}

QString TAddress1::recordName() const
{
    return DBEdit2->text();
}

void TAddress1::TDeleteBtnClick()
{
    if (!RecordDialogs::askYesNo(this, AddressRules::deleteQuestion(DBEdit2->text())))
        return;
    table().remove(); // a new row that was never saved is only dropped
    showRow();
}

void TAddress1::ADODataSet1NewRecord()
{
    TableCursor& cursor = table();
    cursor.fieldByName(bookField).setAsString(BookName);
    cursor.fieldByName(setup_.createdField).setAsDateTime(nowOleDateTime());
    ImageEnView1->hide();
    DBEdit1->setReadOnly(false);
}

void TAddress1::ADODataSet1BeforePost()
{
    if (table().state() == TableCursor::State::Insert)
        Globals().AddressesChanged = true;
    RecordWindow::ADODataSet1BeforePost();
}
