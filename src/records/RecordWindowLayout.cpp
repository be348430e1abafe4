/*
 * Builds a record window's widgets. buildFrame sets up a scroll area holding a toolbar row, a grid
 * panel and an optional bottom strip, and the add methods then create toolbar buttons, captions,
 * bound entries, lists and pictures inside them. Each panel control passes through place, which
 * names it, gives it a hint and a colour role, filters its events and hands it to addToPanel.
 * There, controls sharing a grid cell line up in one horizontal box kept in cells_, and data
 * controls are tied to their fields through bindings_. fitToType widens date entries and lists for
 * the present font, and startingSize gives the window its first size. buildFrame must run before
 * any add call, since those use ToolBar1, Frame1, grid_ and toolbarRow_.
 */
#include "RecordWindow.h"

#include "DateEntryFormat.h"
#include "FieldBinding.h"
#include "FillBar.h"
#include "app/TGlobals.h"
#include "mainwin/FaceButton.h"
#include "mainwin/PictureView.h"
#include "mainwin/MainWindowServices.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QDate>
#include <QLocale>
#include <QToolButton>

// How a record window is put together: its toolbar, its controls and its
// menus. The behaviour is in RecordWindow.cpp, the colours in
// RecordWindowColors.cpp.

namespace {

// Side of every square toolbar button, and also the height given to separators and the fill bar,
// so the whole row stays level.
constexpr int buttonSize = 25;

// Pairs the object name a toolbar button is given with the picture it shows.
struct ButtonInfo
{
    const char* name;
    RecordIcons::Kind icon;
};

// Maps each Button to its object name and icon kind; addButton passes both on to addToolButton.
ButtonInfo buttonInfo(RecordWindow::Button button)
{
    using B = RecordWindow::Button;
    using K = RecordIcons::Kind;
    switch (button) {
    case B::First: return {"TFirstBtn", K::First};
    case B::Previous: return {"TPreviousBtn", K::Previous};
    case B::Next: return {"TNextBtn", K::Next};
    case B::Last: return {"TLastBtn", K::Last};
    case B::Add: return {"TAddBtn", K::Add};
    case B::Delete: return {"TDeleteBtn", K::Delete};
    case B::Edit: return {"TEditBtn", K::Edit};
    case B::Save: return {"TSaveBtn", K::Save};
    case B::Cancel: return {"TCancelBtn", K::Cancel};
    case B::Find: return {"TFindBtn", K::Find};
    case B::Help: return {"THelpBtn", K::Help};
    }
    // Reached only for a value that none of the cases above covers: the button gets an empty
    // object name and the Help picture.
    return {"", K::Help};
}

// A caption's text as a name: no mnemonic mark, no closing colon.
QString nameFromCaption(QString text)
{
    // Turns a caption into a plain name, for example "&Last Name :" becomes "Last Name :", then
    // drops the colon to give "Last Name ", and the final trim gives "Last Name".
    text.remove(QLatin1Char('&'));
    text = text.simplified();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

} // namespace

// The designed font is Tahoma 8; desktops without it take the nearest
// sans serif. The layouts give every text the room its type needs.
QFont RecordWindow::designedFont()
{
    // The families are tried in the order listed, and the first one installed on the desktop is
    // used.
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")});
    font.setPointSize(8);
    return font;
}

// The window's client is the toolbar strip, the panel and an optional bottom
// strip, one below the other, inside a scroll area: a window smaller than
// its controls scrolls instead of cutting them off.
void RecordWindow::buildFrame()
{
    // The scroller is owned by the window, and being widget-resizable lets client_ grow with the
    // viewport whenever the window is larger than the controls need.
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("ClientScroller"));
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    // Only a frame around the controls: Tab goes from control to control.
    scroller->setFocusPolicy(Qt::NoFocus);
    setCentralWidget(scroller);

    // client_ is created without a parent; setWidget at the end of this method makes the scroller
    // its owner.
    client_ = new QWidget;
    client_->setObjectName(QStringLiteral("Client"));
    clientColumn_ = new QVBoxLayout(client_);
    clientColumn_->setContentsMargins(0, 0, 0, 0);
    clientColumn_->setSpacing(0);

    // The stretch added to this row stays its last item: every button, separator and fill bar is
    // inserted at count() - 1, just before it, so they pack to the left in the order they are
    // added.
    ToolBar1 = new QWidget(client_);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    toolbarRow_ = new QHBoxLayout(ToolBar1);
    toolbarRow_->setContentsMargins(9, 9, 9, 9);
    toolbarRow_->setSpacing(0);
    toolbarRow_->addStretch(1);
    clientColumn_->addWidget(ToolBar1);

    // The panel is added with stretch 1, so it alone takes the height the window gains; the
    // toolbar and any bottom strip keep their hinted heights.
    Frame1 = new QFrame(client_);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    grid_ = new QGridLayout(Frame1);
    grid_->setContentsMargins(12, 8, 12, 8);
    grid_->setHorizontalSpacing(6);
    grid_->setVerticalSpacing(3);
    clientColumn_->addWidget(Frame1, 1);

    // Set only after the column and both of its parts exist.
    scroller->setWidget(client_);
}

// The strip is appended after Frame1, so it sits below the panel; each further call adds another
// strip below the last one.
void RecordWindow::setBottomStrip(QWidget* strip)
{
    strip->setParent(client_);
    clientColumn_->addWidget(strip);
}

// --- building ---------------------------------------------------------------

QToolButton* RecordWindow::addButton(Button button, const QString& hint)
{
    // Creates the button, then wires its click to the handler that matches the Button value.
    const ButtonInfo info = buttonInfo(button);
    QToolButton* tool = addToolButton(info.name, info.icon, hint);
    connectButton(tool, button);
    return tool;
}

QToolButton* RecordWindow::addToolButton(const char* name, RecordIcons::Kind icon, const QString& hint)
{
    // Parented straight to ToolBar1, so ApplyColors, which searches the toolbar's direct children
    // for FaceButtons, finds this button and gives it the button colours.
    auto* tool = new FaceButton(ToolBar1);
    tool->setObjectName(QLatin1String(name));
    tool->setFixedSize(buttonSize, buttonSize); // a picture button: no text to grow
    tool->setIcon(RecordIcons::icon(icon));
    tool->setIconSize(QSize(18, 18));
    tool->setToolTip(hint);
    tool->setAccessibleName(hint);
    tool->setFocusPolicy(Qt::NoFocus); // the entry being typed in keeps the focus
    // Goes before the trailing stretch, to the right of any item added earlier.
    toolbarRow_->insertWidget(toolbarRow_->count() - 1, tool);
    return tool;
}

void RecordWindow::connectButton(QToolButton* tool, Button button)
{
    using Handler = void (RecordWindow::*)();
    Handler handler = nullptr;
    switch (button) {
    case Button::First: handler = &RecordWindow::TFirstBtnClick; break;
    case Button::Previous: handler = &RecordWindow::TPreviousBtnClick; break;
    case Button::Next: handler = &RecordWindow::TNextBtnClick; break;
    case Button::Last: handler = &RecordWindow::TLastBtnClick; break;
    case Button::Add: handler = &RecordWindow::TAddBtnClick; break;
    case Button::Delete: handler = &RecordWindow::TDeleteBtnClick; break;
    case Button::Edit: handler = &RecordWindow::TEditBtnClick; break;
    case Button::Save: handler = &RecordWindow::TSaveBtnClick; break;
    case Button::Cancel: handler = &RecordWindow::TCancelBtnClick; break;
    case Button::Find: handler = &RecordWindow::TFindBtnClick; break;
    case Button::Help: handler = &RecordWindow::THelpBtnClick; break;
    }
    // Each click runs the chosen handler inside guarded; the member pointer is captured by value,
    // so every button keeps its own handler.
    connect(tool, &QToolButton::clicked, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
}

void RecordWindow::addNavigationButtons()
{
    // The calls' order is the order of the buttons on the toolbar, and a separator closes the
    // group.
    addButton(Button::First, QStringLiteral("Go To First Record"));
    addButton(Button::Previous, QStringLiteral("Go To Previous Record"));
    addButton(Button::Next, QStringLiteral("Go To Next Record"));
    addButton(Button::Last, QStringLiteral("Go To Last Record"));
    addSeparator();
}

void RecordWindow::addSeparator()
{
    auto* line = new QFrame(ToolBar1);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedSize(10, buttonSize);
    toolbarRow_->insertWidget(toolbarRow_->count() - 1, line);
}

// The bar shows its value as a percentage of 0 to 100. Its "list" role puts it in colorRoles_, and
// ApplyColors, recognising it as a FillBar, gives it the list colours through setColors rather
// than through the palette.
QProgressBar* RecordWindow::addFillBar(int width)
{
    TProgressFill1 = new FillBar(ToolBar1);
    TProgressFill1->setObjectName(QStringLiteral("TProgressFill1"));
    TProgressFill1->setMinimumWidth(width);
    TProgressFill1->setFixedHeight(buttonSize);
    TProgressFill1->setRange(0, 100);
    TProgressFill1->setValue(0);
    TProgressFill1->setFormat(QStringLiteral("%p%"));
    TProgressFill1->setAlignment(Qt::AlignCenter);
    setColorRole(TProgressFill1, "list");
    TProgressFill1->setAccessibleName(QStringLiteral("Position in the table"));
    toolbarRow_->insertWidget(toolbarRow_->count() - 1, TProgressFill1);
    return TProgressFill1;
}

// A cell width above zero becomes both the control's minimum width and its "designedWidth", which
// fitToType never goes below. Cells are keyed by row and column. The first control placed in a
// cell creates that cell's box and fixes its span and alignment in the grid; later controls in the
// same cell join that box, and their own spans are ignored.
void RecordWindow::addToPanel(QWidget* control, Cell cell)
{
    control->setParent(Frame1);
    if (cell.width > 0) {
        control->setMinimumWidth(cell.width);
        control->setProperty("designedWidth", cell.width);
    }
    // This key is what cells_ stores; ApplyColors goes through those same boxes to invalidate them
    // after the type changes.
    const auto key = std::make_pair(cell.row, cell.column);
    auto found = cells_.find(key);
    if (found == cells_.end()) {
        auto* box = new QHBoxLayout;
        box->setSpacing(3);
        box->setContentsMargins(0, 0, 0, 0);
        grid_->addLayout(box, cell.row, cell.column, cell.rowSpan, cell.columnSpan, cell.align);
        found = cells_.emplace(key, box).first;
    }
    // Side by side, the controls of a cell share its width as they were
    // designed to; a label or a check box takes only what its text needs.
    const bool ownWidth = (qobject_cast<QLabel*>(control) && control->property("colorRole") != "stamp")
        || qobject_cast<QCheckBox*>(control) || qobject_cast<PictureView*>(control);
    // A stretching control gets its designed width as its stretch factor, with at least 1. For
    // example, entries of width 100 and 50 in one cell share any extra width 2:1. Controls that
    // keep their own width get factor 0.
    found->second->addWidget(control, ownWidth ? 0 : std::max(1, cell.width), cell.align);
    // The columns of entries take the width the window gains; the caption
    // columns keep what their texts need.
    if (!ownWidth)
        grid_->setColumnStretch(cell.column, std::max(grid_->columnStretch(cell.column), 1));
}

// Every panel control except the picture comes through here. A null colour role leaves the control
// out of colorRoles_, so ApplyColors changes neither its colours nor its font.
void RecordWindow::place(QWidget* control, const char* name, Cell cell, const QString& hint, const char* colorRole)
{
    control->setObjectName(QLatin1String(name));
    if (!hint.isEmpty()) {
        control->setToolTip(hint);
        // Until a label names it, the hint does.
        control->setAccessibleName(hint.trimmed());
    }
    if (colorRole)
        setColorRole(control, colorRole);
    // Each placed control is filtered by the window, and it must be installed before the control
    // reaches the panel.
    control->installEventFilter(this); // for the keyboard's Cut and Tab, see eventFilter
    addToPanel(control, cell);
}

// The label's mnemonic then moves focus to the control, and the control's accessible name, taken
// from the caption, replaces any name it got from its hint.
void RecordWindow::setBuddy(QLabel* label, QWidget* control)
{
    label->setBuddy(control);
    control->setAccessibleName(nameFromCaption(label->text()));
}

// The cell is taken by value, so adding AlignVCenter here changes only this call's copy. That copy
// is then used for the label's place in its box and, if the label opens the cell, for the cell
// itself.
QLabel* RecordWindow::addLabel(const char* name, const QString& text, Cell cell, QWidget* buddy)
{
    auto* label = new QLabel(text, Frame1);
    // Level with the entry beside it; a label beside a taller control stands
    // at its top.
    if (!(cell.align & Qt::AlignVertical_Mask))
        cell.align |= Qt::AlignVCenter;
    // The label's text is always centred vertically. Horizontally it follows the cell's alignment,
    // or the left when the cell gives none.
    label->setAlignment((cell.align & Qt::AlignHorizontal_Mask ? cell.align & Qt::AlignHorizontal_Mask
                                                              : Qt::AlignLeft)
                        | Qt::AlignVCenter);
    // Plain text, so a caption that looks like markup is shown exactly as written.
    label->setTextFormat(Qt::PlainText);
    place(label, name, cell, QString(), "label");
    if (buddy)
        setBuddy(label, buddy);
    return label;
}

// bind is a member of BoundControls called on the shared bindings_. It runs after place, so the
// entry already has its name, hint and colour role when it is bound to the field.
QLineEdit* RecordWindow::addBoundLineEdit(const char* name, Cell cell, const QString& hint,
                                          void (BoundControls::*bind)(QLineEdit*, const QString&),
                                          const QString& field)
{
    auto* entry = new QLineEdit(Frame1);
    place(entry, name, cell, hint, "entry");
    ((*bindings_).*bind)(entry, field);
    return entry;
}

QLineEdit* RecordWindow::addEntry(const char* name, const QString& field, Cell cell, const QString& hint)
{
    return addBoundLineEdit(name, cell, hint, &BoundControls::bindEntry, field);
}

QLineEdit* RecordWindow::addPhoneEntry(const char* name, const QString& field, Cell cell, const QString& hint)
{
    return addBoundLineEdit(name, cell, hint, &BoundControls::bindPhone, field);
}

QLineEdit* RecordWindow::addDateEntry(const char* name, const QString& field, Cell cell, const QString& hint)
{
    QLineEdit* entry = addBoundLineEdit(name, cell, hint, &BoundControls::bindDate, field);
    // fitToType looks for this property to find the date entries to widen.
    entry->setProperty("holdsDate", true); // wide enough for a whole date, see fitToType
    return entry;
}

QPlainTextEdit* RecordWindow::addMemo(const char* name, const QString& field, Cell cell, const QString& hint)
{
    // Wrapping is off, so long lines scroll sideways instead of folding.
    auto* memo = new QPlainTextEdit(Frame1);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap); // both scroll bars, as designed
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setTabChangesFocus(true); // Tab leaves the memo; Ctrl+Tab types a tab, see eventFilter
    memo->setMinimumHeight(60);
    place(memo, name, cell, hint, "entry");
    // The stretch set next goes on the memo's last grid row: a memo at row 4 spanning 3 rows
    // stretches row 6.
    bindings_->bindMemo(memo, field);
    // The memo takes the height the window gains.
    grid_->setRowStretch(cell.row + cell.rowSpan - 1, 1);
    return memo;
}

QComboBox* RecordWindow::addCombo(const char* name, const QString& field, Cell cell, const QString& hint,
                                  const QStringList& items, bool editable)
{
    auto* combo = new QComboBox(Frame1);
    combo->setEditable(editable);
    combo->addItems(items);
    // The combo's width follows its widest item, which is measured in the combo's own font.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    place(combo, name, cell, hint, "list");
    bindings_->bindCombo(combo, field);
    return combo;
}

QListWidget* RecordWindow::addList(const char* name, const QString& field, Cell cell, const QString& hint,
                                   const QStringList& items)
{
    // With both scroll bars off, every item has to be visible at once, which is why fitToType
    // sizes the list from its rows.
    auto* list = new QListWidget(Frame1);
    list->addItems(items);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setProperty("showsAllItems", true); // see fitToType
    place(list, name, cell, hint, "list");
    bindings_->bindList(list, field);
    return list;
}

QCheckBox* RecordWindow::addCheck(const char* name, const QString& field, const QString& caption, Cell cell,
                                  const QString& hint)
{
    // The accessible name from the caption replaces the one place took from the hint.
    auto* check = new QCheckBox(caption, Frame1);
    place(check, name, cell, hint, nullptr); // check boxes keep their own colours and font
    check->setAccessibleName(nameFromCaption(caption));
    bindings_->bindCheck(check, field);
    return check;
}

QLabel* RecordWindow::addStamp(const char* name, const QString& field, Cell cell)
{
    // Placed with the "stamp" role, so ApplyColors gives it the label colours. addToPanel lets it
    // stretch, unlike an ordinary label.
    auto* line = new QLabel(Frame1);
    line->setTextFormat(Qt::PlainText);
    place(line, name, cell, QString(), "stamp");
    line->setAlignment(Qt::AlignCenter); // centred across, level with its label's text
    bindings_->bindStamp(line, field);
    return line;
}

PictureView* RecordWindow::addPicture(const char* name, Cell cell)
{
    // No parent is given here; addToPanel makes Frame1 its parent. Its size is fixed at the cell's
    // width, or 78 when none is given, by 66.
    auto* view = new PictureView;
    view->setObjectName(QLatin1String(name));
    view->setFixedSize(cell.width > 0 ? cell.width : 78, 66);
    view->installEventFilter(this);
    // Width 0 is passed on, so addToPanel sets no minimum width and no designedWidth on the
    // picture.
    addToPanel(view, {cell.row, cell.column, 0, cell.rowSpan, cell.columnSpan, cell.align});
    view->hide();
    return view;
}

// Walks every descendant of Frame1 on each call and fits only the marked ones. ApplyColors calls
// it once the fonts are set. The result is a minimum width (and, for lists, a minimum height) that
// is never below the designed width.
void RecordWindow::fitToType()
{
    for (QWidget* control : Frame1->findChildren<QWidget*>()) {
        if (control->property("holdsDate").toBool()) {
            // The widest day and month of the short date, with the entry's
            // frame and margins around it.
            auto* entry = static_cast<QLineEdit*>(control);
            const QFontMetrics metrics(entry->font());
            int textWidth = 0;
            for (int month = 1; month <= 12; ++month) {
                // Each sample is day 28 of a month in the system locale's form of
                // DateEntryFormat's pattern; the widest of the twelve sets the text width.
                const QString sample = QLocale::system().toString(QDate(1988, month, 28), DateEntryFormat::format());
                textWidth = std::max(textWidth, metrics.horizontalAdvance(sample));
            }
            const QMargins margins = entry->textMargins();
            // For example, a 60-pixel date with no text margins and a frame width of 2 needs 60 +
            // 4 + 8 = 72 pixels. With a designed width of 80, the 80 is kept.
            const int needed = textWidth + margins.left() + margins.right() + 2 * entry->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8;
            entry->setMinimumWidth(std::max(needed, control->property("designedWidth").toInt()));
        } else if (control->property("showsAllItems").toBool()) {
            auto* list = static_cast<QListWidget*>(control);
            // The height adds each row's hint to the two frame edges. For example, frame 1 and
            // three 16-pixel rows give 2 + 48 = 50. An empty list gets only the frame.
            int height = 2 * list->frameWidth();
            int width = 0;
            for (int i = 0; i < list->count(); ++i) {
                height += list->sizeHintForRow(i);
                width = std::max(width, QFontMetrics(list->font()).horizontalAdvance(list->item(i)->text()));
            }
            list->setMinimumHeight(height);
            // The widest item's text, plus both frame edges and 12 pixels; the designed width wins
            // if it is larger.
            list->setMinimumWidth(std::max(width + 2 * list->frameWidth() + 12,
                                           control->property("designedWidth").toInt()));
        }
    }
}

void RecordWindow::setNameEntry(QLineEdit* entry)
{
    nameEntry_ = entry;
}

// Checks are appended in the order of the calls, and adding the same entry twice keeps both
// checks.
void RecordWindow::addEntryCheck(QLineEdit* entry, Check check, const QString& message)
{
    checks_.push_back({entry, check, message});
}

void RecordWindow::setIconEntry(QLineEdit* entry, PictureView* preview)
{
    iconEntry_ = entry;
    iconPreview_ = preview;
    entry->installEventFilter(this);
    // Every change to the icon entry's text runs DBEdit3Change inside guarded.
    connect(entry, &QLineEdit::textChanged, this, [this] { guarded([this] { DBEdit3Change(); }); });
}

void RecordWindow::setNamedRowEntries(QLineEdit* name, QLineEdit* description, QLineEdit* icon, PictureView* preview,
                                      const QString& kind)
{
    setNameEntry(name);
    // The messages begin with kind. For example, kind "Customer" gives "Customer Name cannot be
    // Blank. ". The checks are added for the name, then the description, then the icon.
    addEntryCheck(name, Check::NotBlank, kind + QStringLiteral(" Name cannot be Blank. "));
    addEntryCheck(description, Check::NotBlank, kind + QStringLiteral(" Description cannot be Blank. "));
    addEntryCheck(icon, Check::FileExists, kind + QStringLiteral(" Icon cannot be Found. "));
    setIconEntry(icon, preview);
}

void RecordWindow::setFindBox(QLabel* label, QLineEdit* box)
{
    findLabel_ = label;
    findBox_ = box;
    // Both the label and the box start hidden. The box is given the "entry" role here, so
    // ApplyColors colours it like the panel's entries.
    label->hide();
    box->hide();
    setColorRole(box, "entry");
    // Pressing Return in the find box runs Edit2KeyDown inside guarded.
    connect(box, &QLineEdit::returnPressed, this, [this] { guarded([this] { Edit2KeyDown(); }); });
}

void RecordWindow::addCloseMenu()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    QAction* close = file->addAction(QStringLiteral("C&lose"));
    close->setObjectName(QStringLiteral("Close1"));
    close->setShortcut(Qt::Key_F12);
    // Connected straight to Close1Click, not through guarded as the buttons' handlers are.
    connect(close, &QAction::triggered, this, &RecordWindow::Close1Click);
}

void RecordWindow::addOwnEditMenu(const QString& cut, const QString& copy, const QString& paste)
{
    // Sets the ownClipboard_ flag for the window's other code to read.
    ownClipboard_ = true;
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("Edit1"));
    const struct
    {
        const char* name;
        // These references point at the caller's three arguments, and they are used only inside
        // this call's loop.
        const QString& text;
        QKeySequence keys;
        void (RecordWindow::*handler)();
    } items[] = {
        {"Cut1", cut, QKeySequence(Qt::CTRL | Qt::Key_X), &RecordWindow::Cut1Click},
        {"Copy1", copy, QKeySequence(Qt::CTRL | Qt::Key_C), &RecordWindow::Copy1Click},
        {"Paste1", paste, QKeySequence(Qt::CTRL | Qt::Key_V), &RecordWindow::Paste1Click},
    };
    for (const auto& item : items) {
        QAction* action = edit->addAction(item.text);
        action->setObjectName(QLatin1String(item.name));
        // Fixed to Ctrl with X, C and V, unlike the standard key sequences the shared menus use.
        action->setShortcut(item.keys);
        const auto handler = item.handler;
        connect(action, &QAction::triggered, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    }
}

void RecordWindow::addSharedMenus()
{
    // May be null, for example when the window has no main window.
    MainWindowServices* main = MainServices();
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    QAction* exit = file->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("Exit1"));
    exit->setStatusTip(QStringLiteral("Exit application"));
    exit->setToolTip(QStringLiteral("Exit"));
    // Exit ends the program, as the main window's own Exit does.
    connect(exit, &QAction::triggered, this, [this] {
        // The main window is looked up again when Exit is chosen; without one, only this window
        // closes.
        if (MainWindowServices* m = MainServices())
            m->exitProgram();
        else
            close();
    });

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("Edit1"));
    // All three of the main window's actions are shared, the same objects rather than copies, so
    // choosing them here runs the main window's own handlers. If any of the three is missing, the
    // window builds its own set instead.
    if (main && main->cutAction() && main->copyAction() && main->pasteAction()) {
        edit->addAction(main->cutAction());
        edit->addAction(main->copyAction());
        edit->addAction(main->pasteAction());
        return;
    }
    // Built alone (no main window): the same commands on the focused entry.
    const struct
    {
        const char* name;
        const char* text;
        QKeySequence keys;
        int command;
    } items[] = {
        {"Cut1", "Cu&t", QKeySequence::Cut, 0},
        {"Copy1", "&Copy", QKeySequence::Copy, 1},
        {"Paste1", "&Paste", QKeySequence::Paste, 2},
    };
    for (const auto& item : items) {
        QAction* action = edit->addAction(QLatin1String(item.text));
        action->setObjectName(QLatin1String(item.name));
        action->setShortcut(item.keys);
        const int command = item.command;
        // Each command acts on whatever control has the focus when the item is chosen: 0 cuts, 1
        // copies and 2 pastes, in a line edit or a plain text edit. With any other control
        // focused, the command does nothing.
        connect(action, &QAction::triggered, this, [this, command] {
            QWidget* focused = focusWidget();
            if (auto* entry = qobject_cast<QLineEdit*>(focused)) {
                command == 0 ? entry->cut() : command == 1 ? entry->copy() : entry->paste();
            } else if (auto* memo = qobject_cast<QPlainTextEdit*>(focused)) {
                command == 0 ? memo->cut() : command == 1 ? memo->copy() : memo->paste();
            }
        });
    }
}

QSize RecordWindow::startingSize() const
{
    // What the controls need, in the present type: the client's own size
    // hint, with the menu bar above it.
    const int menuHeight = menuWidget() && !menuWidget()->isHidden() ? menuWidget()->sizeHint().height() : 0;
    QSize needed = client_->sizeHint();
    needed.rheight() += menuHeight;
    if (!setup_.shownSize.isValid())
        return needed;
    // The designed outer size, less the frame's title bar and borders.
    const QSize designed(setup_.shownSize.width() - FrameWidth,
                         setup_.shownSize.height() - FrameHeight + menuHeight);
    // Each side is the larger of the designed and the needed size. For example, a shown size of
    // 400 by 300, with FrameWidth 16, FrameHeight 39 and a 20-pixel menu bar, gives 384 by 281;
    // against a need of 350 by 320 the result is 384 by 320.
    return designed.expandedTo(needed);
}

QSize RecordWindow::sizeHint() const
{
    // The window hints the same size it starts with, so its layouts and its first showing agree.
    return startingSize();
}

