#include "TAddress1.h"

#include "AddressRules.h"
#include "FieldBinding.h"
#include "RecordDialogs.h"
#include "RecordRules.h"
#include "StateCodes.h"
#include "app/TGlobals.h"
#include "data/OleDateTime.h"
#include "data/OpenWindowTable.h"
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
    addButton(Button::Add, 119, QStringLiteral("Add New Name and Address"));
    addButton(Button::Delete, 144, QStringLiteral("Delete Name and Address Record"));
    addButton(Button::Edit, 169, QStringLiteral("Edit Name and Address Record"));
    addButton(Button::Save, 194, QStringLiteral("Save Name and Address Information"));
    addButton(Button::Cancel, 219, QStringLiteral("Cancel New Entries for Name and Address Record"));
    addSeparator(244);
    addFillBar(254);
    addSeparator(454);
    addButton(Button::Find, 464, QStringLiteral("Find Name and Address Record"));
    TPictureBtn = addToolButton("TPictureBtn", RecordIcons::Kind::Picture, 489, QStringLiteral("Click to Add Picture"));
    addSeparator(514);
    addButton(Button::Help, 524, QStringLiteral("Help with Name and Address Record"));
}

void TAddress1::buildPanel()
{
    Label1 = addLabel("Label1", QStringLiteral("Address Book Name:"), {0, 6, 140, 21});
    DBEdit1 = addEntry("DBEdit1", bookField, {140, 6, 170, 21}, QStringLiteral("Current Address Book "));
    DBEdit1->setReadOnly(true);
    DBEdit1->setFocusPolicy(Qt::ClickFocus); // not a tab stop
    Label12 = addLabel("Label12", QStringLiteral("Last Name:"), {312, 6, 79, 21});
    Edit2 = new QLineEdit(panel());
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setGeometry(395, 6, 140, 21);
    Edit2->setToolTip(QStringLiteral("Find Name and Address:"));
    setFindBox(Label12, Edit2);

    Label2 = addLabel("Label2", QStringLiteral("Last Name:"), {0, 30, 140, 21});
    DBEdit2 = addEntry("DBEdit2", QStringLiteral("LASTNAME"), {140, 30, 250, 21}, QStringLiteral("Enter Lastname"));
    DBComboBox2 = addCombo("DBComboBox2", QStringLiteral("ADTYPE"), {395, 33, 140, 21}, QString(), {}, true);
    Label3 = addLabel("Label3", QStringLiteral("First Name:"), {0, 54, 140, 21});
    DBEdit3 = addEntry("DBEdit3", QStringLiteral("FIRSTNAME"), {140, 53, 250, 21}, QStringLiteral("Enter Firstname"));
    DBListBox1 = addList("DBListBox1", QStringLiteral("SALUTATION"), {395, 57, 70, 64}, QString(),
                         AddressRules::salutations());
    Label4 = addLabel("Label4", QStringLiteral("Middle Name:"), {0, 78, 140, 21});
    DBEdit4 = addEntry("DBEdit4", QStringLiteral("MIDDLENAME"), {140, 77, 250, 21}, QStringLiteral("Enter Middlename"));
    Label5 = addLabel("Label5", QStringLiteral("Address:"), {0, 102, 140, 21});
    DBEdit5 = addEntry("DBEdit5", QStringLiteral("ADDRESS1"), {140, 101, 250, 21}, QStringLiteral("Enter Address"));
    DBEdit6 = addEntry("DBEdit6", QStringLiteral("ADDRESS2"), {140, 125, 250, 21},
                       QStringLiteral("Enter Additional Address"));
    Label13 = addLabel("Label13", QStringLiteral("BirthDate:"), {383, 126, 84, 21});
    Label13->hide();
    // 70 wide as designed for a narrower type; a four-digit year needs more.
    DBEdit17 = addDateEntry("DBEdit17", QStringLiteral("BIRTHDATE"), {468, 126, 80, 21}, QStringLiteral("Enter Birthday"));

    Label6 = addLabel("Label6", QStringLiteral("City / State / Zip:"), {0, 150, 140, 21});
    DBEdit7 = addEntry("DBEdit7", QStringLiteral("CITY"), {140, 149, 200, 21}, QStringLiteral("Enter City"));
    DBComboBox1 = addCombo("DBComboBox1", QStringLiteral("STATE"), {344, 149, 52, 21}, QStringLiteral("Select State"),
                           stateCodes(), true);
    DBEdit11 = addEntry("DBEdit11", QStringLiteral("ZIP"), {398, 149, 66, 21}, QStringLiteral("Enter Zip Code"));
    DBEdit12 = addEntry("DBEdit12", QStringLiteral("ZIPEXT"), {468, 149, 40, 21},
                        QStringLiteral("Enter Zip Code Extension"));
    DBEdit12->setMaxLength(5); // the field's own width (4) takes over once a row is shown

    Label7 = addLabel("Label7", QStringLiteral("Home / Business Phone:"), {0, 174, 140, 21});
    DBEdit8 = addPhoneEntry("DBEdit8", QStringLiteral("HOMEPHONE"), {140, 173, 120, 21},
                            QStringLiteral("Enter Home Telephone"));
    DBEdit13 = addPhoneEntry("DBEdit13", QStringLiteral("BUSIPHONE"), {344, 173, 120, 21},
                             QStringLiteral("Enter Business Phone"));
    DBEdit14 = addEntry("DBEdit14", QStringLiteral("BUSPHNEEXT"), {468, 173, 40, 21},
                        QStringLiteral("Enter Business Phone Extension"));
    DBEdit14->setMaxLength(3);
    Label8 = addLabel("Label8", QStringLiteral("Fax / Cell Phone:"), {0, 198, 140, 21});
    DBEdit9 = addPhoneEntry("DBEdit9", QStringLiteral("FAXNO"), {140, 198, 120, 21}, QStringLiteral("Enter Fax Number"));
    DBEdit15 = addPhoneEntry("DBEdit15", QStringLiteral("CARPHONE"), {344, 198, 120, 21},
                             QStringLiteral("Portable Telephone number"));
    Label9 = addLabel("Label9", QStringLiteral("E-Mail Address:"), {0, 222, 140, 21});
    DBEdit10 = addEntry("DBEdit10", QStringLiteral("ADEMAIL1"), {140, 222, 200, 21},
                        QStringLiteral("Enter E-Mail Address 1"));
    DBEdit16 = addEntry("DBEdit16", QStringLiteral("ADEMAIL2"), {344, 222, 200, 21},
                        QStringLiteral("Enter E-Mail Address 2"));

    Label14 = addLabel("Label14", QStringLiteral("Comments:"), {0, 243, 140, 21});
    DBMemo1 = addMemo("DBMemo1", QStringLiteral("COMMENTS"), {141, 246, 403, 77}, QStringLiteral("Enter Comments"));
    ImageEnView1 = addPicture("ImageEnView1", {27, 264, 97, 66});

    // Designed 106 x 23 for a narrower type; each takes the room up to the
    // next, so the desktop's type still shows the whole caption, and ends
    // where the stamp lines below begin.
    constexpr int checkWidth = 128;
    CHKBRTHD = addCheck("CHKBRTHD", QStringLiteral("BRTHCD"), QStringLiteral("Birthday Card"), {18, 336, checkWidth, 20},
                        QStringLiteral("Send Birthday Card"));
    CHKBRTHG = addCheck("CHKBRTHG", QStringLiteral("BRTHGF"), QStringLiteral("Birthday Gift"), {162, 336, checkWidth, 20},
                        QStringLiteral("Give Birthday Gift"));
    CHKXMASC = addCheck("CHKXMASC", QStringLiteral("XMASCD"), QStringLiteral("Christmas Card"), {297, 336, checkWidth, 20},
                        QStringLiteral("Send Christmas Card"));
    CHKXMASG = addCheck("CHKXMASG", QStringLiteral("XMASGF"), QStringLiteral("Christmas Gift"), {432, 336, checkWidth, 20},
                        QStringLiteral("Give Christmas Gift"));

    Label10 = addLabel("Label10", QStringLiteral("Last Updated:"), {12, 359, 200, 20});
    DBText4 = addStamp("DBText4", QStringLiteral("DateUpdated"), {216, 359, 319, 20});
    Label11 = addLabel("Label11", QStringLiteral("Date Created:"), {12, 383, 200, 20});
    DBText5 = addStamp("DBText5", QStringLiteral("DateCreated"), {216, 383, 319, 20});

    // The row's ID: never seen, but its change marks a change of the row.
    DBEditID = addEntry("DBEditID", QStringLiteral("ID"), {0, 0, 10, 21}, QString());
    DBEditID->hide();
    DBEditID->setFocusPolicy(Qt::NoFocus);
}

void TAddress1::buildTabs()
{
    TabPanel = new QWidget(this);
    TabPanel->setObjectName(QStringLiteral("TabPanel"));
    TabPanel->setAttribute(Qt::WA_StyledBackground, true);
    TabSet1 = new QTabBar(TabPanel);
    TabSet1->setObjectName(QStringLiteral("TabSet1"));
    TabSet1->setToolTip(QStringLiteral("Set Lastname to Letter Selected"));
    TabSet1->setShape(QTabBar::RoundedSouth);
    TabSet1->setDrawBase(false);
    TabSet1->setExpanding(false);
    TabSet1->setUsesScrollButtons(true);
    TabSet1->setFocusPolicy(Qt::NoFocus);
    QFont tabFont = TabSet1->font();
    tabFont.setBold(true);
    tabFont.setPointSize(8);
    TabSet1->setFont(tabFont);
    for (const QString& letter : AddressRules::letterTabs())
        TabSet1->addTab(letter);
    TabSet1->setCurrentIndex(0);
    auto* layout = new QHBoxLayout(TabPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(TabSet1);
    layout->addStretch();
    setBottomStrip(TabPanel, 25);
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
    const AddressRules::OpeningNames names = AddressRules::namesFromSelectedAddress(g.SelectedAddressName, g.CurrentAddressBook);
    BookName = g.CurrentAddressBook;
    OpenRecords(BookName, names.lastName, names.firstName);
    Edit2->clear();
    Edit2->hide();
    Label12->hide();
    // The window list line, the maximized frame and the picture area follow
    // the frame the main window made for this window (TAddress1::create).
    guarded([this] { LoadAddressTypes(); });
    FormResize();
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

void TAddress1::resizeEvent(QResizeEvent* event)
{
    RecordWindow::resizeEvent(event);
    FormResize();
}

void TAddress1::FormResize()
{
    const AddressRules::LowerPanel lower = AddressRules::lowerPanel(height(), DBMemo1->y());
    DBMemo1->resize(DBMemo1->width(), lower.memoHeight);
    for (QCheckBox* check : {CHKBRTHD, CHKBRTHG, CHKXMASC, CHKXMASG})
        check->move(check->x(), lower.checksTop);
    Label10->move(Label10->x(), lower.updatedLabelTop);
    DBText4->move(DBText4->x(), lower.updatedStampTop);
    Label11->move(Label11->x(), lower.createdLabelTop);
    DBText5->move(DBText5->x(), lower.createdStampTop);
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

void TAddress1::ApplyColors()
{
    RecordWindow::ApplyColors();
    // The labels were laid out for a narrower type than the desktop's: alike,
    // they narrow until the longest text fits, bold or not.
    WindowStyle::condenseToFit({Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9, Label10,
                                Label11, Label12, Label14});
    const TGlobals& g = Globals();
    const QString strip = toCss(g.ToolbarStartColor);
    const QString text = toCss(g.ToolbarTextColor);
    setStyleSheet(styleSheet()
                  + QStringLiteral("#TabPanel, #TabSet1 { background: %1; color: %2; }\n"
                                   "#TabSet1::tab { background: %1; color: %2; border: 1px solid #808080;"
                                   " border-top: none; padding: 1px 5px; margin-right: -1px; }\n"
                                   "#TabSet1::tab:selected { background: %3; }\n")
                        .arg(strip, text, toCss(g.ToolbarEndColor)));
}

// --- opening and finding ------------------------------------------------------

void TAddress1::OpenRecords(const QString& book, const QString& lastName, const QString& firstName)
{
    TableCursor& cursor = table();
    // The book's filter is set before the table opens, so that only the
    // book's rows are read (the filter text is always one the cursor reads).
    cursor.setFiltered(false);
    cursor.setFilter(AddressRules::bookFilter(book));
    cursor.setFiltered(true);
    OpenWindowTable(cursor, setup_.table, OpenVariant::A);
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
