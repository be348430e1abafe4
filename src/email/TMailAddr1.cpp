/*
 * Builds and runs a dialog that keeps a list of name-and-address lines in a text file in the
 * application folder, and feeds addresses into the e-mail window's To field. The constructor lays
 * out two fields, the list and four buttons on a scrolling panel, and connects their signals to
 * the private handlers. Each show requested by the program recolours the window, grows it once to
 * fit its content and reloads the list from the file. OK adds a line and writes the whole list
 * back. Activation turns the e-mail window's own clipboard commands off until deactivation, and
 * the shared popup menu acts on the field that last had focus or asked for the menu.
 */
#include "TMailAddr1.h"

#include "ClipboardMenu.h"
#include "QuickAddresses.h"
#include "RecipientRules.h"
#include "TEMail1.h"
#include "TextLines.h"
#include "app/TGlobals.h"
#include "mainwin/DialogLayout.h"
#include "mainwin/MainWindowServices.h"
#include "mainwin/WindowStyle.h"
#include "records/RecordDialogs.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// Buttons are not auto-default, so Enter in a field does not press whichever button last had
// focus. The 75-pixel minimum keeps a short caption such as "OK" as wide as the others.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, const QString& hint)
{
    QPushButton* button = DialogLayout::makeButton(parent, name, caption, hint);
    button->setAutoDefault(false);
    button->setMinimumWidth(75);
    return button;
}

// The accessible name is the hint minus its first six characters, so every hint passed here must
// start with that prefix: "Enter EMail Address" gives "EMail Address". The custom menu policy
// makes the field emit customContextMenuRequested instead of showing Qt's own menu.
QLineEdit* makeField(QWidget* parent, const char* name, const QString& hint)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setToolTip(hint);
    field->setAccessibleName(hint.mid(6)); // "Enter " dropped
    field->setMaxLength(250);
    field->setContextMenuPolicy(Qt::CustomContextMenu);
    return field;
}

} // namespace

// Qt::Window makes the dialog a top-level window with its own frame even though it has a parent.
TMailAddr1::TMailAddr1(QWidget* parent) : QDialog(parent, Qt::Window)
{
    setObjectName(QStringLiteral("TMailAddr1"));
    setWindowTitle(QStringLiteral("EMail Address Book"));
    setSizeGripEnabled(true);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Made smaller than its content, the window scrolls.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollBox1"));
    // A resizable scroll widget lets the panel stretch with the viewport when the window is larger
    // than its content. Scroll bars appear only when the window is smaller.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("Panel1"));
    WindowStyle::markGradientPanel(panel);
    scroll->setWidget(panel);

    Label1 = new QLabel(QStringLiteral("EMail Address Name"), panel);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("EMail Address"), panel);
    Label2->setObjectName(QStringLiteral("Label2"));
    Text1 = makeField(panel, "Text1", QStringLiteral("Enter EMail Address Name"));
    Text2 = makeField(panel, "Text2", QStringLiteral("Enter EMail Address"));
    Label1->setBuddy(Text1);
    Label2->setBuddy(Text2);
    ListBox1 = new QListWidget(panel);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setToolTip(QStringLiteral("EMail Addresses - Double Click to Select"));
    ListBox1->setAccessibleName(QStringLiteral("EMail Addresses"));

    OKBtn1 = makeButton(panel, "OKBtn1", QStringLiteral("OK"), QStringLiteral("Add ro EMail Address Book"));
    SelectBtn = makeButton(panel, "SelectBtn", QStringLiteral("Select"), QStringLiteral("Help with EMail Address Book"));
    CancelBtn = makeButton(panel, "CancelBtn", QStringLiteral("Cancel"), QStringLiteral("Close EMail Address Book"));
    HelpBtn = makeButton(panel, "HelpBtn", QStringLiteral("Help"), QStringLiteral("Help with EMail Address Book"));

    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Label2, 0, 1);
    grid->addWidget(Text1, 1, 0);
    grid->addWidget(Text2, 1, 1);
    // The list spans both columns, and its row takes all extra height because it is the only row
    // that stretches.
    grid->addWidget(ListBox1, 2, 0, 1, 2);
    grid->setRowStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {OKBtn1, SelectBtn, CancelBtn, HelpBtn})
        buttons->addWidget(b);
    grid->addLayout(buttons, 3, 0, 1, 2);

    // makeClipboardMenu hands back the menu and its three actions together. Only the pointers are
    // kept, and the actions are connected to this window's handlers below.
    const ClipboardMenu clipboard = makeClipboardMenu(this);
    PopupMenu1 = clipboard.menu;
    Copy1 = clipboard.copy;
    Cut1 = clipboard.cut;
    Paste1 = clipboard.paste;

    for (QLineEdit* field : {Text1, Text2}) {
        // lastField_ is set before the menu pops up, so Copy, Cut or Paste act on the field that
        // was right-clicked even if focus never moved into it.
        connect(field, &QWidget::customContextMenuRequested, this, [this, field](const QPoint& at) {
            lastField_ = field;
            PopupMenu1->popup(field->mapToGlobal(at));
        });
    }
    // focusChanged fires for every widget in the program. Only moves into the two fields update
    // lastField_, so focus on the list or a button keeps the last field remembered. The connection
    // is stored so the destructor can cut it.
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now == Text1 || now == Text2)
            lastField_ = static_cast<QLineEdit*>(now);
    });
    connect(OKBtn1, &QPushButton::clicked, this, &TMailAddr1::OKBtn1Click);
    connect(SelectBtn, &QPushButton::clicked, this, &TMailAddr1::SelectBtnIBCHCButtonEvents_Click);
    connect(CancelBtn, &QPushButton::clicked, this, &TMailAddr1::CancelBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TMailAddr1::HelpBtnIBCHCButtonEvents_Click);
    connect(ListBox1, &QListWidget::itemClicked, this, &TMailAddr1::ListBox1Click);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TMailAddr1::ListBox1DblClick);
    connect(Copy1, &QAction::triggered, this, &TMailAddr1::Copy1Click);
    connect(Cut1, &QAction::triggered, this, &TMailAddr1::Cut1Click);
    connect(Paste1, &QAction::triggered, this, &TMailAddr1::Paste1Click);
    // The filter lets this window see the list's key presses before the list handles them.
    ListBox1->installEventFilter(this);

    setTabOrder(Text1, Text2);
    Text1->setFocus();
    // The designed size, or more when the font needs it.
    resize(QSize(379, 281).expandedTo(panel->sizeHint() + QSize(4, 4)));
}

// The focus moves once more while the base class hides the window, after
// this part of it is gone: the watch must not see that move.
TMailAddr1::~TMailAddr1()
{
    disconnect(focusWatch_);
}

void TMailAddr1::setNameText(const QString& name)
{
    Text1->setText(name);
}

void TMailAddr1::setAddressText(const QString& address)
{
    Text2->setText(address);
}

// Spontaneous show events come from the window system, for example on restore. Only shows caused
// by the program run FormShow, so the list is reloaded from the file each time the dialog is
// opened.
void TMailAddr1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

bool TMailAddr1::event(QEvent* event)
{
    // Both hooks run before the base class handles the event, which still receives it.
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    else if (event->type() == QEvent::WindowDeactivate)
        FormDeactivate();
    return QDialog::event(event);
}

bool TMailAddr1::eventFilter(QObject* watched, QEvent* event)
{
    // Delete is consumed by returning true, so the list never sees it. Other keys and other
    // watched objects go on to the base class.
    if (watched == ListBox1 && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        ListBox1KeyDown();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TMailAddr1::FormShow()
{
    // Colours are applied first because the existing note says they change the type, and the size
    // hint read below must reflect that.
    InitColors();
    // Bold type needs more room the first time; a size the user chose stays.
    if (!sizedOnce_) {
        sizedOnce_ = true;
        // The panel is not a member, so it is found by the object name the constructor gave it.
        if (auto* panel = findChild<QWidget*>(QStringLiteral("Panel1"))) {
            // Example: the panel hints 420x300, giving 424x304, which is wider and taller than
            // 379x281. On a screen with 1366x728 available, the bound is 1350x680, so 424x304 is
            // kept.
            QSize wanted = size().expandedTo(panel->sizeHint() + QSize(4, 4));
            if (const QScreen* shown = screen())
                wanted = wanted.boundedTo(shown->availableGeometry().size() - QSize(16, 48));
            resize(wanted);
        }
    }
    // The returned flag is ignored. On a failed read, the list keeps what it showed before.
    LoadEMailList();
}

// The e-mail window's own Copy, Cut and Paste would otherwise take the
// shortcuts meant for this window's fields.
void TMailAddr1::FormActivate()
{
    if (TEMail1* mail = mailWindow())
        mail->setClipboardCommandsEnabled(false);
}

void TMailAddr1::FormDeactivate()
{
    // Gives the e-mail window back its Copy, Cut and Paste commands that FormActivate turned off.
    if (TEMail1* mail = mailWindow())
        mail->setClipboardCommandsEnabled(true);
}

void TMailAddr1::InitColors()
{
    WindowStyle::applySelectionColors(this, Globals());
    WindowStyle::markGradientPanel(Label1);
    WindowStyle::markGradientPanel(Label2);
}

TEMail1* TMailAddr1::mailWindow() const
{
    // mail_ is a QPointer, so it reads as null once that window is destroyed. The lookup by name
    // then runs, and the result is null when there is no main window either.
    if (mail_)
        return mail_;
    if (MainWindowServices* main = MainServices())
        return qobject_cast<TEMail1*>(main->window(QStringLiteral("TEMail1")));
    return nullptr;
}

QString TMailAddr1::filePath() const
{
    return Globals().AppDir + QLatin1Char('/') + QuickAddresses::fileName();
}

bool TMailAddr1::LoadEMailList()
{
    QStringList lines;
    // The file is read before the list is cleared, so a missing or unreadable file leaves the
    // current entries in place and returns false. An empty file gives an empty list.
    if (!TextLines::read(filePath(), &lines))
        return false;
    ListBox1->clear();
    ListBox1->addItems(lines);
    return true;
}

// Rewrites the whole file from the list in display order, one line per item.
bool TMailAddr1::SaveEMailList()
{
    QStringList lines;
    for (int i = 0; i < ListBox1->count(); ++i)
        lines << ListBox1->item(i)->text();
    return TextLines::write(filePath(), lines);
}

// Gathers every item's text and leaves the comparison, including how letter case is treated, to
// QuickAddresses::holdsLine.
bool TMailAddr1::ChkDuplicates(const QString& text) const
{
    QStringList lines;
    for (int i = 0; i < ListBox1->count(); ++i)
        lines << ListBox1->item(i)->text();
    return QuickAddresses::holdsLine(lines, text);
}

void TMailAddr1::OKBtn1Click()
{
    // Builds one list line from the name and address fields. The line is added only when the list
    // does not already hold it.
    const QString line = QuickAddresses::line(Text1->text(), Text2->text());
    if (!ChkDuplicates(line.toUpper()))
        ListBox1->addItem(line);
    // The file is saved even when no line was added. On failure the message includes the full
    // path.
    if (!SaveEMailList())
        RecordDialogs::operationError(this, QStringLiteral("The EMail Address Book could not be saved in ") + filePath()
                                                + QStringLiteral("."));
}

void TMailAddr1::SelectBtnIBCHCButtonEvents_Click()
{
    // Does nothing without an e-mail window, or when FindRecipient finds the address (any result
    // other than -1). Otherwise the address is appended to the To text and added to the To list if
    // that list lacks it.
    TEMail1* mail = mailWindow();
    if (!mail)
        return;
    const QString address = Text2->text();
    if (mail->FindRecipient(address) != -1)
        return;
    mail->setToText(RecipientRules::appendRecipient(mail->toText(), address));
    if (!mail->toList().contains(address))
        mail->addToList(address);
}

void TMailAddr1::CancelBtnClick()
{
    close();
}

void TMailAddr1::HelpBtnIBCHCButtonEvents_Click()
{
}

// Uses the list's current item rather than the clicked one passed by the signal. The line is split
// back into its name and address parts to fill the two fields.
void TMailAddr1::ListBox1Click()
{
    QListWidgetItem* item = ListBox1->currentItem();
    if (!item)
        return;
    const QuickAddresses::Parts parts = QuickAddresses::split(item->text());
    Text1->setText(parts.name);
    Text2->setText(parts.address);
}

// Appends only the address part of the line to the To text. Unlike Select, it makes no
// FindRecipient or To-list check.
void TMailAddr1::ListBox1DblClick()
{
    QListWidgetItem* item = ListBox1->currentItem();
    TEMail1* mail = mailWindow();
    if (!item || !mail)
        return;
    mail->setToText(RecipientRules::appendRecipient(mail->toText(), QuickAddresses::addressOf(item->text())));
}

void TMailAddr1::ListBox1KeyDown()
{
    // The current item must also be selected, so a key press with nothing highlighted asks
    // nothing.
    QListWidgetItem* item = ListBox1->currentItem();
    if (!item || !item->isSelected())
        return;
    // takeItem removes the row and delete frees the item. The file is not written here;
    // SaveEMailList runs only from OKBtn1Click.
    if (RecordDialogs::askYesNo(this, QStringLiteral("Do You want to Delete the EMail Address - ") + item->text()
                                          + QStringLiteral("?")))
        delete ListBox1->takeItem(ListBox1->row(item));
}

// While the popup menu is open the menu holds focus, so neither field reports it and lastField_
// decides. lastField_ may be null if neither field ever had focus, and then the actions do
// nothing.
QLineEdit* TMailAddr1::focusedField() const
{
    if (Text1->hasFocus())
        return Text1;
    if (Text2->hasFocus())
        return Text2;
    return lastField_;
}

void TMailAddr1::Copy1Click()
{
    if (QLineEdit* field = focusedField())
        field->copy();
}

void TMailAddr1::Cut1Click()
{
    if (QLineEdit* field = focusedField())
        field->cut();
}

void TMailAddr1::Paste1Click()
{
    if (QLineEdit* field = focusedField())
        field->paste();
}
