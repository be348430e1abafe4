#include "RecordWindow.h"

#include "FieldBinding.h"
#include "app/TGlobals.h"
#include "mainwin/PictureView.h"
#include "mainwin/SystemColors.h"
#include "mainwin/MainWindowServices.h"
#include "mainwin/WindowStyle.h"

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
#include <QToolButton>

// How a record window is put together: its toolbar, its controls, its menus
// and its colours. The behaviour is in RecordWindow.cpp.

namespace {

constexpr int buttonSize = 25;
constexpr int buttonTop = (RecordWindow::ToolbarHeight - buttonSize) / 2;

struct ButtonInfo
{
    const char* name;
    RecordIcons::Kind icon;
};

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
    return {"", K::Help};
}

} // namespace

// The designed font is Tahoma 8; desktops without it take the nearest
// narrow sans serif, so the designed label widths still hold the texts.
QFont RecordWindow::designedFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")});
    font.setPointSize(8);
    return font;
}

void RecordWindow::layOutStrips()
{
    const int width = client_->width();
    ToolBar1->setGeometry(0, 0, width, ToolbarHeight);
    Frame1->setGeometry(0, ToolbarHeight, width, std::max(0, client_->height() - ToolbarHeight - bottomHeight_));
    if (bottomStrip_)
        bottomStrip_->setGeometry(0, client_->height() - bottomHeight_, width, bottomHeight_);
}

void RecordWindow::setBottomStrip(QWidget* strip, int height)
{
    bottomStrip_ = strip;
    bottomHeight_ = height;
    strip->setParent(client_);
    layOutStrips();
}

// --- building ---------------------------------------------------------------

QToolButton* RecordWindow::addButton(Button button, int left, const QString& hint)
{
    const ButtonInfo info = buttonInfo(button);
    QToolButton* tool = addToolButton(info.name, info.icon, left, hint);
    connectButton(tool, button);
    return tool;
}

QToolButton* RecordWindow::addToolButton(const char* name, RecordIcons::Kind icon, int left, const QString& hint)
{
    auto* tool = new QToolButton(ToolBar1);
    tool->setObjectName(QLatin1String(name));
    tool->setGeometry(left, buttonTop, buttonSize, buttonSize);
    tool->setIcon(RecordIcons::icon(icon));
    tool->setIconSize(QSize(18, 18));
    tool->setToolTip(hint);
    tool->setFocusPolicy(Qt::NoFocus); // the entry being typed in keeps the focus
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
    connect(tool, &QToolButton::clicked, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
}

void RecordWindow::addNavigationButtons()
{
    addButton(Button::First, 9, QStringLiteral("Go To First Record"));
    addButton(Button::Previous, 34, QStringLiteral("Go To Previous Record"));
    addButton(Button::Next, 59, QStringLiteral("Go To Next Record"));
    addButton(Button::Last, 84, QStringLiteral("Go To Last Record"));
    addSeparator(109);
}

void RecordWindow::addSeparator(int left)
{
    auto* line = new QFrame(ToolBar1);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(left, buttonTop, 10, buttonSize);
}

QProgressBar* RecordWindow::addFillBar(int left, int width)
{
    TProgressFill1 = new QProgressBar(ToolBar1);
    TProgressFill1->setObjectName(QStringLiteral("TProgressFill1"));
    TProgressFill1->setGeometry(left, buttonTop, width, buttonSize);
    TProgressFill1->setRange(0, 100);
    TProgressFill1->setValue(0);
    TProgressFill1->setFormat(QStringLiteral("%p%"));
    TProgressFill1->setAlignment(Qt::AlignCenter);
    TProgressFill1->setProperty("colorRole", "list");
    return TProgressFill1;
}

void RecordWindow::place(QWidget* control, const char* name, const QRect& geometry, const QString& hint,
                         const char* colorRole)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    if (!hint.isEmpty())
        control->setToolTip(hint);
    if (colorRole)
        control->setProperty("colorRole", colorRole);
    control->installEventFilter(this); // for the keyboard's Cut, see eventFilter
}

QLabel* RecordWindow::addLabel(const char* name, const QString& text, const QRect& geometry, QWidget* parent)
{
    auto* label = new QLabel(text, parent ? parent : Frame1);
    place(label, name, geometry, QString(), "label");
    // The text stands level with the entry beside it, which is a little
    // lower than the label's own box.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setContentsMargins(0, 3, 0, 0);
    return label;
}

QLineEdit* RecordWindow::addBoundLineEdit(const char* name, const QRect& geometry, const QString& hint,
                                          void (BoundControls::*bind)(QLineEdit*, const QString&),
                                          const QString& field)
{
    auto* entry = new QLineEdit(Frame1);
    place(entry, name, geometry, hint, "entry");
    ((*bindings_).*bind)(entry, field);
    return entry;
}

QLineEdit* RecordWindow::addEntry(const char* name, const QString& field, const QRect& geometry, const QString& hint)
{
    return addBoundLineEdit(name, geometry, hint, &BoundControls::bindEntry, field);
}

QLineEdit* RecordWindow::addPhoneEntry(const char* name, const QString& field, const QRect& geometry,
                                       const QString& hint)
{
    return addBoundLineEdit(name, geometry, hint, &BoundControls::bindPhone, field);
}

QLineEdit* RecordWindow::addDateEntry(const char* name, const QString& field, const QRect& geometry,
                                      const QString& hint)
{
    return addBoundLineEdit(name, geometry, hint, &BoundControls::bindDate, field);
}

QPlainTextEdit* RecordWindow::addMemo(const char* name, const QString& field, const QRect& geometry,
                                      const QString& hint)
{
    auto* memo = new QPlainTextEdit(Frame1);
    place(memo, name, geometry, hint, "entry");
    memo->setLineWrapMode(QPlainTextEdit::NoWrap); // both scroll bars, as designed
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    bindings_->bindMemo(memo, field);
    return memo;
}

QComboBox* RecordWindow::addCombo(const char* name, const QString& field, const QRect& geometry,
                                  const QString& hint, const QStringList& items, bool editable)
{
    auto* combo = new QComboBox(Frame1);
    combo->setEditable(editable);
    combo->addItems(items);
    place(combo, name, geometry, hint, "list");
    bindings_->bindCombo(combo, field);
    return combo;
}

QListWidget* RecordWindow::addList(const char* name, const QString& field, const QRect& geometry,
                                   const QString& hint, const QStringList& items)
{
    auto* list = new QListWidget(Frame1);
    list->addItems(items);
    place(list, name, geometry, hint, "list");
    bindings_->bindList(list, field);
    return list;
}

QCheckBox* RecordWindow::addCheck(const char* name, const QString& field, const QString& caption,
                                  const QRect& geometry, const QString& hint)
{
    auto* check = new QCheckBox(caption, Frame1);
    place(check, name, geometry, hint, nullptr); // check boxes keep their own colours and font
    bindings_->bindCheck(check, field);
    return check;
}

QLabel* RecordWindow::addStamp(const char* name, const QString& field, const QRect& geometry)
{
    auto* line = new QLabel(Frame1);
    place(line, name, geometry, QString(), "stamp");
    // Centred across, level with its label's text.
    line->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    line->setContentsMargins(0, 1, 0, 0);
    bindings_->bindStamp(line, field);
    return line;
}

PictureView* RecordWindow::addPicture(const char* name, const QRect& geometry)
{
    auto* view = new PictureView(Frame1);
    place(view, name, geometry, QString(), nullptr);
    view->hide();
    return view;
}

void RecordWindow::setNameEntry(QLineEdit* entry)
{
    nameEntry_ = entry;
}

void RecordWindow::addEntryCheck(QLineEdit* entry, Check check, const QString& message)
{
    checks_.push_back({entry, check, message});
}

void RecordWindow::setIconEntry(QLineEdit* entry, PictureView* preview)
{
    iconEntry_ = entry;
    iconPreview_ = preview;
    entry->installEventFilter(this);
    connect(entry, &QLineEdit::textChanged, this, [this] { guarded([this] { DBEdit3Change(); }); });
}

void RecordWindow::setFindBox(QLabel* label, QLineEdit* box)
{
    findLabel_ = label;
    findBox_ = box;
    label->hide();
    box->hide();
    box->setProperty("colorRole", "entry");
    connect(box, &QLineEdit::returnPressed, this, [this] { guarded([this] { Edit2KeyDown(); }); });
}

void RecordWindow::addCloseMenu()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    QAction* close = file->addAction(QStringLiteral("C&lose"));
    close->setObjectName(QStringLiteral("Close1"));
    close->setShortcut(Qt::Key_F12);
    connect(close, &QAction::triggered, this, &RecordWindow::Close1Click);
}

void RecordWindow::addOwnEditMenu(const QString& cut, const QString& copy, const QString& paste)
{
    ownClipboard_ = true;
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("Edit1"));
    const struct
    {
        const char* name;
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
        action->setShortcut(item.keys);
        const auto handler = item.handler;
        connect(action, &QAction::triggered, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    }
}

void RecordWindow::addSharedMenus()
{
    MainWindowServices* main = MainServices();
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    QAction* exit = file->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("Exit1"));
    exit->setStatusTip(QStringLiteral("Exit application"));
    exit->setToolTip(QStringLiteral("Exit"));
    // Exit ends the program, as the main window's own Exit does.
    connect(exit, &QAction::triggered, this, [this] {
        if (MainWindowServices* m = MainServices())
            m->exitProgram();
        else
            close();
    });

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("Edit1"));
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

void RecordWindow::applyShownSize()
{
    if (!setup_.shownSize.isValid())
        return;
    const QSize area(setup_.shownSize.width() - FrameWidth, setup_.shownSize.height() - FrameHeight);
    const int menuHeight = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    setFixedSize(area.width(), area.height() + menuHeight);
}

void RecordWindow::ApplyColors()
{
    const TGlobals& g = Globals();
    const QString selectionText = toCss(g.SelectionTextColor);
    const QString buttonFace = WindowStyle::buttonFace(g.ButtonStartColor, g.ButtonEndColor);
    const QString buttonHover = WindowStyle::buttonHoverFace(g.ButtonStartColor, g.ButtonEndColor);
    QString sheet;
    sheet += QStringLiteral("QMainWindow, #Client { background: %1; color: %2; }\n")
                 .arg(toCss(g.SelectionStartColor), selectionText);
    sheet += QStringLiteral("#Frame1 { background: %1; color: %2; }\n")
                 .arg(WindowStyle::gradient(g.SelectionStartColor, g.SelectionEndColor), selectionText);
    sheet += QStringLiteral("QLabel[colorRole=\"label\"], QLabel[colorRole=\"stamp\"]"
                            " { color: %1; background: transparent; }\n")
                 .arg(selectionText);
    sheet += QStringLiteral("*[colorRole=\"entry\"] { background: %1; color: %2; }\n")
                 .arg(toCss(g.EntryColor), toCss(g.EntryTextColor));
    sheet += QStringLiteral("*[colorRole=\"list\"] { background: %1; color: %2; }\n")
                 .arg(toCss(g.ListColor), toCss(g.ListTextColor));
    // The fill bar: a lowered bevel, filled from steel blue to silver.
    sheet += QStringLiteral("QProgressBar { border: 1px solid; border-color: #808080 #ffffff #ffffff #808080;"
                            " text-align: center; }\n"
                            "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                            " stop:0 #4682b4, stop:1 #c0c0c0); }\n");
    sheet += QStringLiteral("#ToolBar1, QMenuBar { background: %1; color: %2; }\n")
                 .arg(WindowStyle::gradient(g.ToolbarStartColor, g.ToolbarEndColor), toCss(g.ToolbarTextColor));
    sheet += QStringLiteral("QToolButton { background: %1; color: %2; border: 1px solid #6d6d6d;"
                            " border-radius: 3px; }\n"
                            "QToolButton:hover { background: %3; }\n"
                            "QToolButton:pressed { background: %4; }\n")
                 .arg(buttonFace, toCss(g.ButtonTextColor), buttonHover, toCss(g.ButtonStartColor));
    setStyleSheet(sheet);

    // Labels, entries, stamp lines and lists follow the bold option; the
    // buttons, the window and the panel keep their fonts.
    for (QWidget* child : findChildren<QWidget*>()) {
        const QString role = child->property("colorRole").toString();
        if (!role.isEmpty() && child != TProgressFill1)
            WindowStyle::setBold(child, g.UseBoldType);
    }
}
