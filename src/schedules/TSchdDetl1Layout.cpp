// How the schedule details window is put together: its toolbar, its
// controls, the planner's menu and its colours. The behaviour is in
// TSchdDetl1.cpp.
#include "TSchdDetl1.h"

#include "Planner.h"
#include "ScheduleDetailModel.h"
#include "ScheduleTimes.h"
#include "app/TGlobals.h"
#include "mainwin/SystemColors.h"
#include "mainwin/WindowStyle.h"
#include "records/RecordIcons.h"

#include <QAction>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A picture for the Date button: a small calendar sheet, drawn so that it
// stays sharp at any scale.
QIcon calendarIcon()
{
    // Each size gets its own pixmap, drawn on a 16-unit grid scaled by u = size / 16. At 32 px u
    // is 2, so the 13-unit sheet is 26 px wide. QIcon then picks the pixmap nearest the size asked
    // for.
    QIcon icon;
    for (const int size : {16, 24, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal u = size / 16.0;
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), u));
        p.setBrush(Qt::white);
        // The half-unit offsets keep the pen of width u on whole pixels at every size. At 16 px
        // the 1-px outline centred on x = 1.5 fills pixel column 1 exactly.
        p.drawRoundedRect(QRectF(1.5 * u, 2.5 * u, 13 * u, 12 * u), u, u);
        // The coloured band fills the top 3 units of the sheet, over the upper part of the
        // outline.
        p.fillRect(QRectF(2 * u, 3 * u, 12 * u, 3 * u), QColor(0xc0, 0x30, 0x30));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x40, 0x40, 0x40));
        // Six day marks in 2 rows of 3, each 2 units square, spaced 3.5 units across and 3 down.
        // At 16 px the columns start at 3.5, 7 and 10.5.
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col)
                p.drawRect(QRectF((3.5 + col * 3.5) * u, (8 + row * 3) * u, 2 * u, 2 * u));
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

// Makes one button in the bar's row and names it, so findChild can find it by that name. The
// caller sets its icon afterwards.
QToolButton* TSchdDetl1::addToolButton(QWidget* bar, const char* name, const QString& caption, const QString& hint)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setToolTip(hint);
    button->setAccessibleName(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIconSize(QSize(16, 16));
    // At least the designed 65 wide; wider when the caption needs it.
    button->setMinimumWidth(65);
    button->setFocusPolicy(Qt::TabFocus);
    // The bar must already have its layout; buildToolBar gives it one before the first button is
    // added.
    bar->layout()->addWidget(button);
    return button;
}

// Buttons appear left to right in the order made: Find, Date, Cancel, Save and Delete, then the
// progress bar, then Help.
QWidget* TSchdDetl1::buildToolBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    // Set so the style sheet's #ToolBar1 gradient is painted behind the buttons.
    bar->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(3);
    using K = RecordIcons::Kind;
    TFindBtn = addToolButton(bar, "TFindBtn", QStringLiteral("Find"), QStringLiteral("Find Schedule"));
    TFindBtn->setIcon(RecordIcons::icon(K::Find));
    TSwitchBtn = addToolButton(bar, "TSwitchBtn", QStringLiteral("Date"), QStringLiteral("Show Another Date in Schedule"));
    TSwitchBtn->setIcon(calendarIcon());
    TCancelBtn = addToolButton(bar, "TCancelBtn", QStringLiteral("Cancel"), QStringLiteral("Cancel Editing"));
    TCancelBtn->setIcon(RecordIcons::icon(K::Cancel));
    TSaveBtn = addToolButton(bar, "TSaveBtn", QStringLiteral("Save"), QStringLiteral("Save Schedule"));
    TSaveBtn->setIcon(RecordIcons::icon(K::Save));
    TDeleteBtn = addToolButton(bar, "TDeleteBtn", QStringLiteral("Delete"), QStringLiteral("Delete Record"));
    TDeleteBtn->setIcon(RecordIcons::icon(K::Delete));

    // Shows a percentage from 0 to 100 and starts empty.
    TProgressFill1 = new QProgressBar(bar);
    TProgressFill1->setObjectName(QStringLiteral("TProgressFill1"));
    TProgressFill1->setAccessibleName(QStringLiteral("Position of the schedule in the list"));
    TProgressFill1->setRange(0, 100);
    TProgressFill1->setValue(0);
    TProgressFill1->setFormat(QStringLiteral("%p%"));
    TProgressFill1->setAlignment(Qt::AlignCenter);
    TProgressFill1->setMinimumWidth(60);
    // Stretch 1 gives the bar all the spare width, which pushes Help to the right end of the row.
    row->addWidget(TProgressFill1, 1);

    THelpBtn = addToolButton(bar, "THelpBtn", QStringLiteral("Help"), QStringLiteral("Help with Creating Schedule"));
    THelpBtn->setIcon(RecordIcons::icon(K::Help));
    return bar;
}

// Needs Planner1 to exist, because each action is also added to the planner. buildControls calls
// this only after it has made the planner.
void TSchdDetl1::buildPopupMenu()
{
    AdvPopupMenu1 = new QMenu(this);
    AdvPopupMenu1->setObjectName(QStringLiteral("AdvPopupMenu1"));
    const auto add = [this](const char* name, const QString& text, const QKeySequence& keys) {
        auto* action = AdvPopupMenu1->addAction(text);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(keys);
        // The shortcuts work while the planner (or its editor) has the focus.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // Adding the action to the planner as well keeps its shortcut working while the menu is
        // closed. The context above limits the shortcut to the planner and its children.
        Planner1->addAction(action);
        return action;
    };
    AddItem1 = add("AddItem1", QStringLiteral("Add Schedule Event"), QKeySequence(QStringLiteral("Ctrl+A")));
    DeleteItem1 = add("DeleteItem1", QStringLiteral("Delete Schedule Event"), QKeySequence(QStringLiteral("Ctrl+D")));
    AdvPopupMenu1->addSeparator();
    ItemFont1 = add("ItemFont1", QStringLiteral("Item Text Font"), QKeySequence(QStringLiteral("Ctrl+F")));
    ItemColor1 = add("ItemColor1", QStringLiteral("Item Text Color"), QKeySequence(QStringLiteral("Ctrl+C")));
    BackgroundStart1 = add("BackgroundStart1", QStringLiteral("Background Color"), QKeySequence(QStringLiteral("Ctrl+S")));
    Planner1->setPopupMenu(AdvPopupMenu1);
}

// Designed as two columns: the date picker over the planner on the left;
// the schedule list and the month calendar over the grid on the right. The
// planner grows down with the window, the list and the grid across, the
// grid down; the calendar follows the list.
void TSchdDetl1::buildControls()
{
    // Zero margins let the toolbar reach the window's edges. Frame1, added with stretch 1, takes
    // all the height below it.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    ToolBar1 = buildToolBar();
    outer->addWidget(ToolBar1);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // Lets the #Frame1 gradient from ApplyColors paint on the frame.
    Frame1->setAttribute(Qt::WA_StyledBackground);
    outer->addWidget(Frame1, 1);
    auto* grid = new QGridLayout(Frame1);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);

    DateTimePicker1 = new QDateEdit(Frame1);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker1->setToolTip(QStringLiteral("Select Date in Current Schedule"));
    DateTimePicker1->setAccessibleName(QStringLiteral("Date shown in the planner"));
    DateTimePicker1->setCalendarPopup(true);
    // The picker shows dates in the system locale's long format, so the text follows the user's
    // settings.
    DateTimePicker1->setDisplayFormat(QLocale::system().dateFormat(QLocale::LongFormat));
    grid->addWidget(DateTimePicker1, 0, 0);

    Planner1 = new Planner(Frame1);
    Planner1->setObjectName(QStringLiteral("Planner1"));
    Planner1->setToolTip(QStringLiteral("Right Click to Add Schedule Event"));
    Planner1->setAccessibleName(QStringLiteral("Day planner"));
    Planner1->setActiveSlots(ScheduleTimes::FirstActiveSlot, ScheduleTimes::EndOfActiveSlots);
    Planner1->setShadow(true);
    // Spans grid rows 1 and 2, so the planner reaches the bottom beside the entries grid.
    grid->addWidget(Planner1, 1, 0, 2, 1);

    ListView1 = new QListWidget(Frame1);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setToolTip(QStringLiteral("Select Schedule"));
    ListView1->setAccessibleName(QStringLiteral("Schedules"));
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setIconSize(QSize(16, 16));
    // As wide as the room left beside the calendar; never narrower than a
    // short schedule name.
    ListView1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    // The floor is 14 average characters: with a 7-px average width it is 98 px.
    ListView1->setMinimumWidth(ListView1->fontMetrics().averageCharWidth() * 14);
    // Rows 0 and 1 of column 1: beside the date picker and the top of the planner.
    grid->addWidget(ListView1, 0, 1, 2, 1);

    PlannerCalendar1 = new QCalendarWidget(Frame1);
    PlannerCalendar1->setObjectName(QStringLiteral("PlannerCalendar1"));
    PlannerCalendar1->setToolTip(QStringLiteral("Days with Schedule Events for Current Schedule"));
    PlannerCalendar1->setAccessibleName(QStringLiteral("Days with schedule events"));
    PlannerCalendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    PlannerCalendar1->setGridVisible(false);
    grid->addWidget(PlannerCalendar1, 0, 2, 2, 1);

    DBGrid1 = new QTableView(Frame1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(QStringLiteral("Schedule entries"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setWordWrap(false);
    // The model reads the same cursor_ the window walks, so the grid shows the cursor's rows. Its
    // parent is the window, so the two are freed together.
    model_ = new ScheduleDetailModel(cursor_, this);
    DBGrid1->setModel(model_);
    // Row 2 across columns 1 and 2, under both the list and the calendar.
    grid->addWidget(DBGrid1, 2, 1, 1, 2);
    // Must come after setModel, because the header's sections exist only once there is a model.
    // The width is the font height plus 6: a 16-px font gives 22 px.
    DBGrid1->horizontalHeader()->resizeSection(ScheduleDetailModel::Indicator, DBGrid1->fontMetrics().height() + 6);

    // The planner widens too, so that entries side by side stay readable.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 0);
    // All extra height goes to row 2. The grid grows down, and so does the planner, since it spans
    // rows 1 and 2. The list and the calendar keep the height of rows 0 and 1.
    grid->setRowStretch(1, 0);
    grid->setRowStretch(2, 1);

    // Called last, because it adds the menu's actions to Planner1.
    buildPopupMenu();

    // The designed reading order.
    setTabOrder(DateTimePicker1, Planner1);
    setTabOrder(Planner1, ListView1);
    setTabOrder(ListView1, PlannerCalendar1);
    setTabOrder(PlannerCalendar1, DBGrid1);
}

// Builds one style sheet from the global colours and sets it on the window, from where it reaches
// the children by class and object name. Each call replaces the whole sheet. Bold type is then
// switched on or off for the listed widgets.
void TSchdDetl1::ApplyColors()
{
    const TGlobals& g = Globals();
    const QString selectionText = toCss(g.SelectionTextColor);
    const QString list = toCss(g.ListColor);
    const QString listText = toCss(g.ListTextColor);
    QString sheet;
    // The TSchdDetl1 selector matches this window by its class name.
    sheet += QStringLiteral("TSchdDetl1 { background: %1; color: %2; }\n").arg(toCss(g.SelectionStartColor), selectionText);
    sheet += QStringLiteral("#Frame1 { background: %1; color: %2; }\n")
                 .arg(WindowStyle::gradient(g.SelectionStartColor, g.SelectionEndColor), selectionText);
    sheet += QStringLiteral("#ToolBar1 { background: %1; }\n")
                 .arg(WindowStyle::gradient(g.SelectionStartColor, g.SelectionEndColor));
    // One pair of arguments fills %1 and %2 in all four rules. The calendar's month bar is picked
    // by the object name Qt gives it inside QCalendarWidget.
    sheet += QStringLiteral("#ListView1, #DBGrid1, QHeaderView::section { background: %1; color: %2; }\n"
                            "#PlannerCalendar1 QAbstractItemView { background: %1; color: %2; }\n"
                            "#PlannerCalendar1 QWidget#qt_calendar_navigationbar { background: %1; }\n"
                            "#PlannerCalendar1 QToolButton { color: %2; background: transparent; }\n")
                 .arg(list, listText);
    // The grey top and left edges with white bottom and right edges give the bar a sunken look.
    // The chunk's gradient is fixed, not taken from the globals.
    sheet += QStringLiteral("QProgressBar { background: %1; color: %2; border: 1px solid;"
                            " border-color: #808080 #ffffff #ffffff #808080; text-align: center; }\n"
                            "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                            " stop:0 #4682b4, stop:1 #c0c0c0); }\n")
                 .arg(list, listText);
    // %1 is the button face, %2 the text colour (reused for the focus border), %3 the hover face,
    // and %4 the pressed face, which is ButtonStartColor.
    sheet += QStringLiteral("#ToolBar1 QToolButton { background: %1; color: %2; border: 1px solid #6d6d6d;"
                            " border-radius: 3px; padding: 2px 4px; }\n"
                            "#ToolBar1 QToolButton:hover { background: %3; }\n"
                            "#ToolBar1 QToolButton:pressed { background: %4; }\n"
                            "#ToolBar1 QToolButton:focus { border: 1px solid %2; }\n")
                 .arg(WindowStyle::buttonFace(g.ButtonStartColor, g.ButtonEndColor), toCss(g.ButtonTextColor),
                      WindowStyle::buttonHoverFace(g.ButtonStartColor, g.ButtonEndColor), toCss(g.ButtonStartColor));
    setStyleSheet(sheet);
    // The planner gets the list colours through its own call.
    Planner1->setColors(toQColor(g.ListColor), toQColor(g.ListTextColor));

    // Only the list, the grid and the six tool buttons follow UseBoldType. The picker, the planner
    // and the calendar keep their weight.
    for (QWidget* w : std::initializer_list<QWidget*>{ListView1, DBGrid1, TFindBtn, TSwitchBtn, TCancelBtn, TSaveBtn,
                                                      TDeleteBtn, THelpBtn})
        WindowStyle::setBold(w, g.UseBoldType);
}
