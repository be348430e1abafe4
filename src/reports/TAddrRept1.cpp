/*
 * Builds the name and address report window on top of ReportWindow, with the book and last-name
 * range, six sort choices, the card, gift and type filters, and a last row holding "all books" and
 * a form-letter choice. On each showing, FormShow refills the type and book lists, resets the
 * label layout and applies the mode held in Globals().AddressReportMode, which shows the
 * form-letter choice only for "F". BuildSelection copies the widgets into AddressChoices and lets
 * ReportStatements compose SqlText from them. printSelection picks the list, label or letter
 * printer by the same mode. letters_ stays open between calls so it can follow the letter picked,
 * until closeOwnCursors closes it.
 */
#include "TAddrRept1.h"

#include "ReportPrinting.h"
#include "app/TGlobals.h"
#include "data/OpenWindowTable.h"
#include "mainwin/MainWindowServices.h"
#include "mainwin/TreeItemKeys.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

// Sets the object name, and the tooltip only when a hint is given, then returns the same pointer,
// so a widget can be created, named and stored in one expression.
template <typename T> T* named(T* widget, const char* name, const QString& hint = {})
{
    widget->setObjectName(QLatin1String(name));
    if (!hint.isEmpty())
        widget->setToolTip(hint);
    return widget;
}

// The label's mnemonic moves focus to the buddy, and the buddy takes the label's text as its
// accessible name.
QLabel* buddyLabel(const QString& text, const char* name, QWidget* buddy)
{
    auto* label = named(new QLabel(text), name);
    label->setBuddy(buddy);
    buddy->setAccessibleName(text);
    return label;
}

} // namespace

TAddrRept1::TAddrRept1(QWidget* parent)
    : ReportWindow(parent, QStringLiteral("TAddrRept1"), QStringLiteral("Name and Address Report"),
                   QStringLiteral("name_and_address_reports.htm"),
                   QStringLiteral("Print Name and Address Report , Labels or Form Letters"), true)
{
    // The book, and the range of last names.
    CMBADDRBOOK = named(new QComboBox, "CMBADDRBOOK", QStringLiteral("Select Address Book to Print"));
    // Editable with NoInsert: typed text is not added to the list, but it is still what
    // currentText() returns to addressChoices.
    CMBADDRBOOK->setEditable(true);
    CMBADDRBOOK->setInsertPolicy(QComboBox::NoInsert);
    Edit1 = named(new QLineEdit, "Edit1", QStringLiteral("Enter Letters of Last Name to Start Printing"));
    Edit2 = named(new QLineEdit, "Edit2", QStringLiteral("Enter Letters of Last Name to End Printing"));
    Label1 = buddyLabel(QStringLiteral("Select Address Book:"), "Label1", CMBADDRBOOK);
    Label2 = buddyLabel(QStringLiteral("Enter From LastName:"), "Label2", Edit1);
    Label3 = buddyLabel(QStringLiteral("Enter To LastName:"), "Label3", Edit2);
    // Labels sit in column 0 and inputs in column 1; the stretch on column 1 gives the inputs all
    // the extra width.
    auto* names = new QGridLayout;
    names->addWidget(Label1, 0, 0);
    names->addWidget(CMBADDRBOOK, 0, 1);
    names->addWidget(Label2, 1, 0);
    names->addWidget(Edit1, 1, 1);
    names->addWidget(Label3, 2, 0);
    names->addWidget(Edit2, 2, 1);
    names->setColumnStretch(1, 1);

    // The sort options, one of six.
    SSFrame1 = named(new QGroupBox(QStringLiteral("Sort Name and Addresses by ")), "SSFrame1");
    auto* sorts = new QVBoxLayout(SSFrame1);
    // Each radio joins the layout installed on SSFrame1, so all six share one parent and Qt's
    // auto-exclusive rule lets only one stay checked.
    const auto option = [&](const char* name, const QString& caption, const QString& hint) {
        auto* radio = named(new QRadioButton(caption), name, hint);
        sorts->addWidget(radio);
        return radio;
    };
    RDLAST = option("RDLAST", QStringLiteral("Last Name"), QStringLiteral("Sort by Last Name"));
    RDFIRST = option("RDFIRST", QStringLiteral("First Name"), QStringLiteral("Sort by First Name"));
    RDCITY = option("RDCITY", QStringLiteral("City"), QStringLiteral("Sort by City"));
    RDSTATE = option("RDSTATE", QStringLiteral("State"), QStringLiteral("Sort by State"));
    RDZIP = option("RDZIP", QStringLiteral("Zip Code"), QStringLiteral("Sort by Zip Code"));
    RDAREA = option("RDAREA", QStringLiteral("Area Code"), QStringLiteral("Sort by Area Code"));
    // Last name is the default, which matches the fallback at the end of the sort chain in
    // addressChoices.
    RDLAST->setChecked(true);
    sorts->addStretch();

    // The filters.
    Frame2 = named(new QGroupBox(QStringLiteral(" Sort Names and Addresses by: ")), "Frame2");
    auto* filters = new QVBoxLayout(Frame2);
    const auto check = [&](const char* name, const QString& caption, const QString& hint) {
        auto* box = named(new QCheckBox(caption), name, hint);
        filters->addWidget(box);
        return box;
    };
    CHKBRTCRD = check("CHKBRTCRD", QStringLiteral("Select Birthday Card"),
                      QStringLiteral("Print Names and Addresses Checked for Birthday Cards"));
    CHKBRTGFT = check("CHKBRTGFT", QStringLiteral("Select Birthday Gift"),
                      QStringLiteral("Print Names and Addresses Checked for Birthday Gift"));
    CHKXMSCRD = check("CHKXMSCRD", QStringLiteral("Select Christmas Card"),
                      QStringLiteral("Print Names and Addresses Checked for Christmas Card"));
    CHKXMSGFT = check("CHKXMSGFT", QStringLiteral("Select Christmas Gift"),
                      QStringLiteral("Print Names and Addresses Checked for Christmas Gift"));
    CHKTYPE = check("CHKTYPE", QStringLiteral("Select Address Type"),
                    QStringLiteral("Print Names and Addresses  with Selected Address Type Below"));
    CMBTYPE = named(new QComboBox, "CMBTYPE");
    CMBTYPE->setEditable(true);
    CMBTYPE->setInsertPolicy(QComboBox::NoInsert);
    CMBTYPE->setAccessibleName(QStringLiteral("Address Type"));
    filters->addWidget(CMBTYPE);
    filters->addStretch();

    auto* frames = new QHBoxLayout;
    frames->addWidget(SSFrame1, 1);
    frames->addWidget(Frame2, 1);
    // The choices go into the base's choices() widget, which the base swaps for the grid while
    // previewing; the frames row gets the extra height.
    auto* choicesColumn = new QVBoxLayout(choices());
    choicesColumn->setContentsMargins(0, 0, 0, 0);
    choicesColumn->addLayout(names);
    choicesColumn->addLayout(frames, 1);

    // All books, and the letter of mode "F".
    CHKALLBKS = named(new QCheckBox(QStringLiteral("Print all Address Books")), "CHKALLBKS",
                      QStringLiteral("Print all Address Books"));
    CMBFORMLETR = named(new QComboBox, "CMBFORMLETR");
    Label4 = buddyLabel(QStringLiteral("Select Form Letter:"), "Label4", CMBFORMLETR);
    auto* lastRow = new QHBoxLayout;
    lastRow->addWidget(CHKALLBKS);
    lastRow->addStretch();
    lastRow->addWidget(Label4);
    lastRow->addWidget(CMBFORMLETR, 1);
    // Added through extraRows(), below the choices; the form-letter label and box start hidden and
    // only applyMode shows them.
    extraRows()->addLayout(lastRow);
    Label4->hide();
    CMBFORMLETR->hide();

    setTabOrder(CMBADDRBOOK, Edit1);
    setTabOrder(Edit1, Edit2);
    resize(535, 407);

    // activated fires only on a user's pick, not on setCurrentIndex, so LoadFormLetters rewinds
    // letters_ itself.
    connect(CMBFORMLETR, &QComboBox::activated, this, &TAddrRept1::CMBFORMLETRClick);
}

void TAddrRept1::setVisible(bool visible)
{
    // The main window shows the window again for another mode while it is
    // open: no show event comes then, but the mode's controls must follow.
    const bool wasVisible = isVisible();
    // isVisible() is read before this call because afterwards it is true on both a first show and
    // a re-show. A first show already reaches applyMode through FormShow.
    ReportWindow::setVisible(visible);
    if (visible && wasVisible)
        applyMode();
}

void TAddrRept1::FormShow()
{
    // The lists are reloaded on every showing, so books or types added since the last one appear.
    LoadAddressTypes();
    LoadAddressBooks();
    // ReadLabelSetup passes the current labelLayout_ into LabelSetup::readLayout, so this reset
    // makes each showing start from a default layout rather than one left by an earlier print.
    labelLayout_ = LabelLayout{};
    applyMode();
    CMBADDRBOOK->setFocus();
}

void TAddrRept1::applyMode()
{
    // Any mode other than "F" hides the letter choice. In "F" the FormLetter table is reopened and
    // reloaded on each apply.
    const bool letters = Globals().AddressReportMode == QLatin1String("F");
    Label4->setVisible(letters);
    CMBFORMLETR->setVisible(letters);
    if (letters) {
        OpenFormLetters();
        LoadFormLetters();
    }
}

void TAddrRept1::LoadAddressTypes()
{
    // Cleared first so repeated showings do not add duplicates.
    CMBTYPE->clear();
    TableCursor types;
    try {
        OpenWindowTable(types, QStringLiteral("AddrType"), OpenVariant::A);
        types.setSort(QStringLiteral("TPTYPE"));
        // The field is fetched once, and asString() is read inside the loop, so each call gives
        // the value of the row the cursor is on.
        const Field type = types.fieldByName(QStringLiteral("TPTYPE"));
        for (types.first(); !types.eof(); types.next())
            CMBTYPE->addItem(type.asString());
    } catch (const DbError&) {
        // No list of types: the choice stays empty and adds no condition.
    }
    // Selects the first type so currentText() is not empty whenever any type exists.
    if (CMBTYPE->count() > 0)
        CMBTYPE->setCurrentIndex(0);
}

void TAddrRept1::LoadAddressBooks()
{
    CMBADDRBOOK->clear();
    // MainServices() may return null; then, as with no tree, the book list stays empty. Books are
    // the top-level tree items' BookName values, and empty names are skipped.
    MainWindowServices* main = MainServices();
    QTreeWidget* tree = main ? main->addressTree() : nullptr;
    if (tree) {
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            const QString book = tree->topLevelItem(i)->data(0, TreeItemKeys::BookName).toString();
            if (!book.isEmpty())
                CMBADDRBOOK->addItem(book);
        }
    }
    if (CMBADDRBOOK->count() > 0)
        CMBADDRBOOK->setCurrentIndex(0);
}

void TAddrRept1::OpenFormLetters()
{
    // Closed before reopening. After a failed open it is closed again, so isActive() is false and
    // both LoadFormLetters and CMBFORMLETRClick do nothing.
    letters_.close();
    try {
        OpenWindowTable(letters_, QStringLiteral("FormLetter"), OpenVariant::A);
        letters_.setSort(QStringLiteral("FrmLtrName"));
    } catch (const DbError&) {
        letters_.close();
    }
}

void TAddrRept1::LoadFormLetters()
{
    // Returns before clearing, so with no open or empty table the box keeps what it held before.
    if (!letters_.isActive() || letters_.isEmpty())
        return;
    CMBFORMLETR->clear();
    const Field name = letters_.fieldByName(QStringLiteral("FrmLtrName"));
    for (letters_.first(); !letters_.eof(); letters_.next())
        CMBFORMLETR->addItem(name.asString());
    CMBFORMLETR->setCurrentIndex(0);
    // Rewinds so the cursor's current row matches the name shown at index 0.
    letters_.first();
}

void TAddrRept1::CMBFORMLETRClick()
{
    // Moves letters_ to the row whose FrmLtrName equals the picked text, so the cursor follows the
    // choice when printSelection hands it to readFormLetter.
    if (letters_.isActive())
        letters_.locate(QStringLiteral("FrmLtrName"), CMBFORMLETR->currentText());
}

ReportStatements::AddressChoices TAddrRept1::addressChoices() const
{
    using ReportStatements::AddressSort;
    ReportStatements::AddressChoices c;
    c.book = CMBADDRBOOK->currentText();
    c.allBooks = CHKALLBKS->isChecked();
    c.fromName = Edit1->text();
    c.toName = Edit2->text();
    c.birthdayCard = CHKBRTCRD->isChecked();
    c.birthdayGift = CHKBRTGFT->isChecked();
    c.christmasCard = CHKXMSCRD->isChecked();
    c.christmasGift = CHKXMSGFT->isChecked();
    c.byType = CHKTYPE->isChecked();
    c.type = CMBTYPE->currentText();
    // The first checked radio in this order decides. For example, RDCITY checked gives City, and
    // when none of the five is checked the result is LastName.
    c.sort = RDFIRST->isChecked()   ? AddressSort::FirstName
             : RDCITY->isChecked()  ? AddressSort::City
             : RDSTATE->isChecked() ? AddressSort::State
             : RDZIP->isChecked()   ? AddressSort::Zip
             : RDAREA->isChecked()  ? AddressSort::AreaCode
                                    : AddressSort::LastName;
    return c;
}

void TAddrRept1::BuildSelection()
{
    // SqlText is built from a snapshot of the widgets together with ReportTable; the base then
    // runs it.
    SqlText = ReportStatements::addressSelection(addressChoices(), ReportTable);
}

void TAddrRept1::previewStarted()
{
    // Hidden while the grid is previewed. printFinished shows it again only in mode "F", because
    // the other modes keep it hidden.
    CMBFORMLETR->hide();
}

void TAddrRept1::printFinished()
{
    if (Globals().AddressReportMode == QLatin1String("F"))
        CMBFORMLETR->show();
}

void TAddrRept1::ReadLabelSetup()
{
    // Read again before each label print, so a layout saved in the setup dialog between prints
    // takes effect.
    labelLayout_ = LabelSetup::readLayout(Globals().AppDir, labelLayout_);
}

bool TAddrRept1::printSelection(PageFrame& frame, QString* error)
{
    // A mode other than "A", "L" or "F" prints nothing and still reports success.
    const QString& mode = Globals().AddressReportMode;
    if (mode == QLatin1String("A"))
        return ReportPrinting::PrintNameList(frame, Query, error);
    if (mode == QLatin1String("L")) {
        ReadLabelSetup();
        return ReportPrinting::PrintLabels(frame, Query, labelLayout_, error);
    }
    if (mode == QLatin1String("F"))
        return ReportPrinting::PrintFormLetters(frame, Query, ReportPrinting::readFormLetter(letters_), error);
    return true;
}

void TAddrRept1::closeOwnCursors()
{
    letters_.close();
}
