/*
 * A window of the main window that edits one schedule's entries day by day. A list picks the
 * schedule; a date picker, a month calendar and a switch button pick the day. A planner shows and
 * edits that day's entries, and a read-only grid shows every row of the schedule. All of these
 * share one cursor over ScheduleDetail, filtered to the shown schedule. ScheduleDayStore loads a
 * day from the cursor into the planner and writes the planner's entries back. Changes set
 * itemsChanged_, and every path that leaves the day first finishes editing and offers to save.
 * Handlers run through guarded(), which shows DbErrors. Walks of the cursor are counted in
 * walking_, so the grid and the planner selection do not chase the cursor through them.
 */
#include "TSchdDetl1.h"

#include "Planner.h"
#include "ScheduleDayStore.h"
#include "ScheduleDetailModel.h"
#include "ScheduleTimes.h"
#include "app/Clock.h"
#include "app/DisplayFormats.h"
#include "app/TGlobals.h"
#include "data/DbError.h"
#include "data/OleDateTime.h"
#include "data/OpenWindowTable.h"
#include "mainwin/MainWindowServices.h"
#include "mainwin/SystemColors.h"
#include "mainwin/TreeItemKeys.h"
#include "mainwin/UnsavedChanges.h"
#include "records/RecordDialogs.h"
#include "records/RecordRules.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDateEdit>
#include <QDialog>
#include <QFontDialog>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QTableView>
#include <QTextCharFormat>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>

using namespace ScheduleTimes;

namespace {

const QString detailTable = QStringLiteral("ScheduleDetail");

// The calendar's grid of days: the view inside the month calendar.
QAbstractItemView* calendarView(QCalendarWidget* calendar)
{
    // Found by object name inside the calendar widget. It is null when there is no such child, and
    // the callers then skip the day hints.
    return calendar->findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview"));
}

// The day a cell of the month calendar shows. The grid opens with the end
// of the month before and closes with the start of the month after.
QDate dayOfCalendarCell(QCalendarWidget* calendar, const QModelIndex& index)
{
    bool isDay = false;
    const int day = index.data().toInt(&isDay);
    // A cell without a positive number gives an invalid date.
    if (!isDay || day <= 0)
        return {};
    const QDate month(calendar->yearShown(), calendar->monthShown(), 1);
    const int row = index.row();
    // Rows up to 2 holding a number over 20 are closing days of the month before. Rows from 4 on
    // holding a number under 15 are opening days of the month after. Example: a 30 in row 1 is the
    // 30th of the previous month.
    if (row <= 2 && day > 20)
        return month.addMonths(-1).addDays(day - 1);
    if (row >= 4 && day < 15)
        return month.addMonths(1).addDays(day - 1);
    return month.addDays(day - 1);
}

} // namespace

TSchdDetl1::TSchdDetl1(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TSchdDetl1"));
    setWindowTitle(QStringLiteral("Attach Dates, Times and Appointments to Schedule"));
    setAttribute(Qt::WA_StyledBackground);
    buildControls();

    // Each handler that touches the database runs inside guarded(), so a DbError becomes a message
    // instead of leaving the slot.
    connect(TFindBtn, &QToolButton::clicked, this, [this] { guarded([this] { TFindBtnClick(); }); });
    connect(TSwitchBtn, &QToolButton::clicked, this, [this] { guarded([this] { TSwitchBtnClick(); }); });
    connect(TCancelBtn, &QToolButton::clicked, this, [this] { guarded([this] { TCancelBtnClick(); }); });
    connect(TSaveBtn, &QToolButton::clicked, this, [this] { guarded([this] { TSaveBtnClick(); }); });
    connect(TDeleteBtn, &QToolButton::clicked, this, [this] { guarded([this] { TDeleteBtnClick(); }); });
    connect(THelpBtn, &QToolButton::clicked, this, &TSchdDetl1::THelpBtnClick);
    connect(ListView1, &QListWidget::itemClicked, this, [this] { guarded([this] { ListView1Click(); }); });
    connect(DateTimePicker1, &QDateEdit::dateChanged, this, [this] { guarded([this] { DateTimePicker1Change(); }); });
    connect(PlannerCalendar1, &QCalendarWidget::clicked, this,
            [this](const QDate& date) { guarded([this, date] { PlannerCalendar1Click(date); }); });
    connect(DBGrid1, &QTableView::clicked, this,
            [this](const QModelIndex& index) { guarded([this, index] { DBGrid1RowClick(index.row()); }); });
    // The grid is watched for the Delete key and the calendar's days for tool tips; see
    // eventFilter.
    DBGrid1->installEventFilter(this);
    if (QAbstractItemView* days = calendarView(PlannerCalendar1))
        days->viewport()->installEventFilter(this);

    connect(Planner1, &Planner::ItemInsert, this, &TSchdDetl1::Planner1ItemInsert);
    connect(Planner1, &Planner::ItemEnter, this, &TSchdDetl1::Planner1ItemEnter);
    // Moves, resizes and text edits all only mark the day as changed.
    connect(Planner1, &Planner::ItemMoved, this, &TSchdDetl1::Planner1ItemChanged);
    connect(Planner1, &Planner::ItemSized, this, &TSchdDetl1::Planner1ItemChanged);
    connect(Planner1, &Planner::ItemTextChanged, this, &TSchdDetl1::Planner1ItemChanged);
    connect(Planner1, &Planner::ItemDelete, this, [this] { guarded([this] { DeleteItem1Click(); }); });
    connect(AddItem1, &QAction::triggered, this, &TSchdDetl1::AddItem1Click);
    connect(DeleteItem1, &QAction::triggered, this, [this] { guarded([this] { DeleteItem1Click(); }); });
    connect(ItemFont1, &QAction::triggered, this, [this] { guarded([this] { ItemFont1Click(); }); });
    connect(ItemColor1, &QAction::triggered, this, [this] { guarded([this] { ItemColor1Click(); }); });
    connect(BackgroundStart1, &QAction::triggered, this, [this] { guarded([this] { BackgroundStart1Click(); }); });

    // The hidden entry bound to ID told the window that the current row
    // changed; the cursor says so itself.
    cursor_.OnMoveComplete = [this](TableCursor&) { cursorMoved(); };

    // The program ending with unsaved entries asks the window's own
    // question once: the window itself is not closed then, it goes with
    // the main window. A save that fails keeps the program running, and
    // the entries are asked about again at the next try.
    UnsavedChanges::onProgramEnding(this, [this] { return settleEntries(); });
}

TSchdDetl1::~TSchdDetl1()
{
    // Cleared so that a cursor move after this point no longer reaches cursorMoved.
    cursor_.OnMoveComplete = nullptr;
}

TSchdDetl1* TSchdDetl1::create(MainWindowServices* main)
{
    auto* window = new TSchdDetl1;
    main->addChildWindow(window);
    return window;
}

QSize TSchdDetl1::sizeHint() const
{
    // The designed 631 x 543, or more when the fonts need it.
    return QWidget::sizeHint().expandedTo(QSize(631, 543));
}

bool TSchdDetl1::guarded(const std::function<void()>& work)
{
    // Only DbError is caught; any other exception passes on to the caller. The result says whether
    // the work finished.
    try {
        work();
        return true;
    } catch (const DbError& error) {
        RecordDialogs::operationError(this, error.message());
        return false;
    }
}

// --- showing and closing ------------------------------------------------------------

void TSchdDetl1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // FormShow runs only at the first show; later shows keep the window's state.
    if (shownOnce_)
        return;
    shownOnce_ = true;
    guarded([this] { FormShow(); });
}

void TSchdDetl1::FormShow()
{
    itemsChanged_ = false;
    scheduleDates_.clear();
    dateCursor_ = 0;
    detailsSaved_ = false;
    // opening_ stays true until the first activation, which keeps DBEdit1Change from selecting
    // planner items while the window fills.
    opening_ = true;
    ApplyColors();
    FillScheduleList();
    setPickerDate(Clock::now().date());
    // The cursor must be open and filtered before LoadDay reads it.
    OpenDetails(Globals().CurrentSchedule);
    LoadDay();

    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    // With no frame, or with a frame already active, activation is handled now; otherwise it waits
    // for the frame's first change to active. The connection stays, so later activations call
    // FormActivate again, which only clears opening_.
    if (!frame || frame->windowState().testFlag(Qt::WindowActive)) {
        FormActivate();
    } else {
        connect(frame, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
            if (now.testFlag(Qt::WindowActive) && !before.testFlag(Qt::WindowActive))
                FormActivate();
        });
    }
}

// The main window keeps this window's line in its list by the window
// itself, and selects it and shows the caption on every activation.
void TSchdDetl1::FormActivate()
{
    opening_ = false;
}

void TSchdDetl1::closeEvent(QCloseEvent* event)
{
    // closed_ makes FormClose run once; a close after that is accepted at once.
    if (!closed_) {
        // A save that fails keeps the window open with the entries.
        if (!settleEntries()) {
            event->ignore();
            return;
        }
        closed_ = true;
        guarded([this] { FormClose(); });
    }
    event->accept();
}

bool TSchdDetl1::settleEntries()
{
    // Ends any edit in the planner before the save question is asked.
    if (guarded([this] {
            Planner1->finishEditing(true);
            offerToSave();
        }))
        return true;
    // offerToSave clears the flag before saving, so without this a failed save would leave nothing
    // to ask about.
    itemsChanged_ = true; // asked about again at the next try
    return false;
}

void TSchdDetl1::FormClose()
{
    // After settleEntries has succeeded, itemsChanged_ is false, so this offer asks only if
    // something changed in between.
    Planner1->finishEditing(true);
    offerToSave();
    // Cleared before close() so that nothing the cursor does while closing reaches cursorMoved.
    cursor_.OnMoveComplete = nullptr;
    cursor_.close();
    // The closed cursor is inactive, so reload() leaves the grid empty.
    model_->reload();
    // The main window's schedule tree and items are refreshed only when something was saved while
    // this window was open.
    if (detailsSaved_) {
        if (MainWindowServices* main = MainServices()) {
            main->FillScheduleTree();
            main->FillScheduleItems();
        }
    }
}

// --- the schedule list ------------------------------------------------------------

// One line per schedule of the main window's tree, by the schedule's name
// (the tree item's key) with the tree's picture. Filled once: schedules
// added later appear when the window is opened again.
void TSchdDetl1::FillScheduleList()
{
    ListView1->clear();
    MainWindowServices* main = MainServices();
    QTreeWidget* tree = main ? main->scheduleTree() : nullptr;
    if (tree) {
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* node = tree->topLevelItem(i);
            // The name comes from the tree item's ScheduleName data, not from its visible text.
            // The item's UserRole data is carried over to the list line.
            const QString name = node->data(0, TreeItemKeys::ScheduleName).toString();
            auto* item = new QListWidgetItem(node->icon(0), name, ListView1);
            item->setData(Qt::UserRole, node->data(0, Qt::UserRole));
        }
    }
    // The first line becomes the shown schedule, so the filter set in OpenDetails has a name even
    // when no schedule is current.
    if (ListView1->count() > 0) {
        shownSchedule_ = ListView1->item(0)->text();
        ListView1->setCurrentRow(0);
    }
}

void TSchdDetl1::selectListItem(int row)
{
    ListView1->setCurrentRow(row);
    if (QListWidgetItem* item = ListView1->item(row))
        ListView1->scrollToItem(item);
}

void TSchdDetl1::OpenDetails(const QString& name)
{
    // Opens the window's cursor on ScheduleDetail, sorted as loadDay expects and filtered to the
    // shown schedule.
    OpenWindowTable(cursor_, detailTable, OpenVariant::A);
    cursor_.setSort(ScheduleDayStore::SortOrder);
    cursor_.setFilter(ScheduleDayStore::filterFor(shownSchedule_));
    cursor_.setFiltered(true);
    // Today is the default day until a schedule's first row names another.
    shownDate_ = Clock::now().date();
    shownDateKey_ = DateKey(shownDate_);

    // A given name is looked up in the list ignoring case. LoadSchedule then takes whichever line
    // is selected, which stays the first line when nothing matched.
    if (!name.trimmed().isEmpty()) {
        for (int row = 0; row < ListView1->count(); ++row) {
            if (ListView1->item(row)->text().compare(name, Qt::CaseInsensitive) == 0) {
                selectListItem(row);
                break;
            }
        }
        LoadSchedule();
        return;
    }
    {
        // CursorWalk counts this move in walking_. cursorMoved then only moves the grid's marker;
        // it does not select a row or a planner item.
        const CursorWalk walk(walking_);
        cursor_.first();
    }
    // A schedule without rows (or with an undated first row) shows today.
    const QDate first = cursor_.isEmpty() ? QDate() : dateOfKey(cursor_.fieldByName(QStringLiteral("ScheduleDate")).asString());
    if (first.isValid()) {
        shownDate_ = first;
        shownDateKey_ = DateKey(first);
    }
    setPickerDate(shownDate_);
    PlannerCalendar1->setCurrentPage(shownDate_.year(), shownDate_.month());
    updatePlannerCaption();
    UpdateCaption();
    // This path does not fill the planner; FormShow calls LoadDay right after.
    model_->reload();
}

void TSchdDetl1::LoadSchedule()
{
    QListWidgetItem* selected = ListView1->currentItem();
    if (selected)
        shownSchedule_ = selected->text();
    // The new filter limits the rows to the newly selected schedule.
    cursor_.setFilter(ScheduleDayStore::filterFor(shownSchedule_));
    {
        const CursorWalk walk(walking_);
        cursor_.first();
    }
    const QDate first = cursor_.isEmpty() ? QDate() : dateOfKey(cursor_.fieldByName(QStringLiteral("ScheduleDate")).asString());
    if (first.isValid()) {
        shownDate_ = first;
        shownDateKey_ = DateKey(first);
    }
    // A schedule without rows keeps the day shown.
    updatePlannerCaption();
    UpdateCaption();
    const int count = ListView1->count();
    TProgressFill1->setValue(count >= 3 ? RecordRules::fillPosition(ListView1->currentRow(), count - 1) : 0);
    setPickerDate(shownDate_);
    LoadDay();
}

// --- days ---------------------------------------------------------------------------

// Shows the entries of the schedule on the day shown, and marks every day
// that holds entries in the calendar.
void TSchdDetl1::LoadDay()
{
    ScheduleDayStore::Day day;
    {
        // loadDay walks every row and leaves the cursor on its last row, so it runs inside a walk.
        const CursorWalk walk(walking_);
        day = ScheduleDayStore::loadDay(cursor_, shownDateKey_);
    }
    scheduleDates_ = day.dateKeys;
    Planner1->beginUpdate();
    Planner1->clearItems();
    for (const PlannerEntry& entry : day.entries)
        Planner1->addItem(entry);
    Planner1->endUpdate();
    // A day with entries starts out unchanged; an empty day keeps the flag as it was.
    if (!day.entries.empty())
        itemsChanged_ = false;
    // Scrolls to the second-to-last entry in cursor order when there are two or more, else to the
    // only one.
    if (Planner1->itemCount() >= 2)
        Planner1->scrollToItem(Planner1->items()[Planner1->items().size() - 2].get());
    else if (Planner1->itemCount() == 1)
        Planner1->scrollToItem(Planner1->items().front().get());
    markCalendar();
    model_->reload();
}

void TSchdDetl1::markCalendar()
{
    const TGlobals& g = Globals();
    // A null date clears the formats of every marked day before the marks are set again.
    PlannerCalendar1->setDateTextFormat(QDate(), QTextCharFormat());
    QTextCharFormat marked;
    marked.setForeground(toQColor(g.ListTextColor));
    // The marker: the list colour, a shade toward the text so that it shows
    // on a calendar of the same colour.
    const QColor list = toQColor(g.ListColor);
    const QColor text = toQColor(g.ListTextColor);
    // Example: a white list (1, 1, 1) with black text (0, 0, 0) gives a 0.75 grey in each channel.
    marked.setBackground(QColor::fromRgbF(float(list.redF() * 0.75 + text.redF() * 0.25),
                                          float(list.greenF() * 0.75 + text.greenF() * 0.25),
                                          float(list.blueF() * 0.75 + text.blueF() * 0.25)));
    marked.setFontWeight(QFont::Bold);
    // The calendar turns to the month of the last valid key in the list, or to today's month when
    // there is none.
    QDate target = Clock::now().date();
    for (const QString& key : std::as_const(scheduleDates_)) {
        const QDate day = dateOfKey(key);
        if (!day.isValid())
            continue;
        PlannerCalendar1->setDateTextFormat(day, marked);
        target = day;
    }
    PlannerCalendar1->setCurrentPage(target.year(), target.month());
}

void TSchdDetl1::setPickerDate(const QDate& date)
{
    // Blocked so that setting the date does not fire DateTimePicker1Change and load the day a
    // second time.
    const QSignalBlocker quiet(DateTimePicker1);
    DateTimePicker1->setDate(date);
}

void TSchdDetl1::updatePlannerCaption()
{
    Planner1->setCaption(QStringLiteral("    ") + shownSchedule_ + QStringLiteral(" - ") + shortDateText(shownDate_));
}

// Another day in the planner, after the changes of the day shown were
// offered for saving.
void TSchdDetl1::showDay(const QDate& day)
{
    // An invalid date, such as one from a bad key, leaves the shown day as it was.
    if (!day.isValid())
        return;
    Planner1->finishEditing(true);
    // Offered before shownDate_ changes, since SaveDay writes the entries to the day shown.
    offerToSave();
    shownDate_ = day;
    shownDateKey_ = DateKey(day);
    setPickerDate(day);
    LoadDay();
    updatePlannerCaption();
}

void TSchdDetl1::DateTimePicker1Change()
{
    showDay(DateTimePicker1->date());
}

void TSchdDetl1::PlannerCalendar1Click(const QDate& date)
{
    showDay(date);
}

void TSchdDetl1::TSwitchBtnClick()
{
    if (scheduleDates_.isEmpty())
        return;
    // Cycles through the schedule's dates and wraps to the first after the last. The index starts
    // at 0 in FormShow, so the first press shows the second date.
    dateCursor_ = dateCursor_ + 1 >= scheduleDates_.size() ? 0 : dateCursor_ + 1;
    showDay(dateOfKey(scheduleDates_.at(dateCursor_)));
}

// --- saving -------------------------------------------------------------------------

void TSchdDetl1::offerToSave()
{
    if (!itemsChanged_)
        return;
    // Cleared before asking, so answering No drops the day's changes from any later question.
    itemsChanged_ = false;
    if (RecordDialogs::askYesNo(this, QStringLiteral("Do You want to Save - ") + shownSchedule_ + QStringLiteral(" ?")))
        SaveDay();
}

void TSchdDetl1::SaveDay()
{
    Planner1->finishEditing(true);
    // A copy: saveDay gives new rows' IDs to these entries as tags. The tags are copied back to
    // the items by index, stopping at the shorter list.
    std::vector<PlannerEntry> entries = Planner1->entries();
    try {
        const CursorWalk walk(walking_);
        ScheduleDayStore::saveDay(cursor_, shownSchedule_, shownDate_, entries, nowOleDateTime());
    } catch (...) {
        // On failure the grid is reset to the rows as they now stand, and the error goes on to
        // guarded().
        model_->reload();
        throw;
    }
    // Every saved item now carries its row's ID.
    const auto& items = Planner1->items();
    for (std::size_t i = 0; i < items.size() && i < entries.size(); ++i)
        items[i]->entry.tag = entries[i].tag;
    detailsSaved_ = true;
    itemsChanged_ = false;
    model_->reload();
    // The dates of the schedule may have grown by this day.
    if (!scheduleDates_.contains(shownDateKey_)) {
        {
            const CursorWalk walk(walking_);
            // Called only for its date list, which grows when this was the first save on a new
            // day.
            scheduleDates_ = ScheduleDayStore::loadDay(cursor_, QString()).dateKeys;
        }
        markCalendar();
        // markCalendar turned to the last marked month; this turns back to the month of the day
        // just saved.
        PlannerCalendar1->setCurrentPage(shownDate_.year(), shownDate_.month());
    }
}

void TSchdDetl1::TSaveBtnClick()
{
    SaveDay();
}

void TSchdDetl1::TCancelBtnClick()
{
    // Cancel acts as a list click: it offers the changes for saving, then reloads the selected
    // schedule from its first date.
    ListView1Click();
}

void TSchdDetl1::ListView1Click()
{
    if (ListView1->count() == 0 || !ListView1->currentItem())
        return;
    Planner1->finishEditing(true);
    offerToSave();
    LoadSchedule();
}

void TSchdDetl1::TFindBtnClick()
{
    TGlobals& g = Globals();
    // The search dialog is the main window's window named TTextSrch1. It reads SearchMode and
    // leaves its text in SearchText.
    g.SearchMode = QStringLiteral("S");
    MainWindowServices* main = MainServices();
    auto* search = main ? qobject_cast<QDialog*>(main->window(QStringLiteral("TTextSrch1"))) : nullptr;
    if (!search)
        return;
    search->exec();
    if (g.SearchText.isEmpty())
        return;
    // The first list line starting with the text, ignoring case, is chosen. Changes are offered
    // for saving only when some line matches.
    for (int row = 0; row < ListView1->count(); ++row) {
        if (ListView1->item(row)->text().startsWith(g.SearchText, Qt::CaseInsensitive)) {
            Planner1->finishEditing(true);
            offerToSave();
            selectListItem(row);
            LoadSchedule();
            return;
        }
    }
}

void TSchdDetl1::THelpBtnClick()
{
    if (MainWindowServices* main = MainServices())
        main->ShowHelpPage(QStringLiteral("creating_schedule_details.htm"));
}

// --- deleting -----------------------------------------------------------------------

void TSchdDetl1::DBGrid1KeyDown()
{
    if (!cursor_.isActive() || cursor_.isEmpty())
        return;
    const QString name = cursor_.fieldByName(QStringLiteral("ScheduleName")).asString();
    const Field shown = cursor_.fieldByName(QStringLiteral("ScheduleDateTimeDisp"));
    // The question names the row's schedule, date and begin time; a null display date shows empty.
    const QString day = shown.isNull() ? QString() : shortDateText(fromOleDateTime(shown.asDateTime()).date());
    const QString begin = cursor_.fieldByName(QStringLiteral("ScheduleBeginTime")).asString();
    if (!RecordDialogs::askYesNo(this, QStringLiteral("Do You want to Delete Schedule - ") + name + QStringLiteral(" - ")
                                           + day + QStringLiteral(" - ") + begin + QStringLiteral(" ?")))
        return;
    // The ID is read before remove(), since the row is gone afterwards.
    const qint64 id = cursor_.fieldByName(QStringLiteral("ID")).asInteger();
    {
        const CursorWalk walk(walking_);
        cursor_.remove();
    }
    // The entry's item goes too, or the next Save would write it again.
    for (const auto& item : Planner1->items()) {
        if (item->entry.tag == id) {
            Planner1->removeItem(item.get());
            break;
        }
    }
    model_->reload();
}

void TSchdDetl1::TDeleteBtnClick()
{
    // The name comes from the current row when there is one, else from the shown schedule.
    const QString name = cursor_.isActive() && !cursor_.isEmpty()
                             ? cursor_.fieldByName(QStringLiteral("ScheduleName")).asString()
                             : shownSchedule_;
    if (!RecordDialogs::askYesNo(this, QStringLiteral("Do You want to Delete Schedule Detail Record - ") + name
                                           + QStringLiteral(" ?")))
        return;
    try {
        const CursorWalk walk(walking_);
        // Removes every row the filter lets through, that is every entry of the schedule on every
        // day, by deleting rows until the cursor is empty.
        cursor_.first();
        while (!cursor_.isEmpty())
            cursor_.remove();
    } catch (...) {
        // On failure the planner is reloaded to show what remains, and the error goes on.
        LoadDay();
        throw;
    }
    // The planner shows what is left (nothing), so the next Save cannot
    // write the deleted entries back.
    itemsChanged_ = false;
    LoadDay();
}

// --- the planner ----------------------------------------------------------------------

PlannerItem* TSchdDetl1::addNewItem(int fromSlot, int toSlot)
{
    PlannerEntry entry;
    entry.beginSlot = fromSlot;
    entry.endSlot = toSlot;
    // Text the user is expected to replace; the last line carries the time the item was made.
    entry.lines = QStringList{QStringLiteral("This schedule item is created"), QStringLiteral("by right mouse click"),
                              QStringLiteral("at ") + longTimeText(Clock::now().time())};
    PlannerItem* item = Planner1->addItem(entry);
    itemsChanged_ = true;
    return item;
}

void TSchdDetl1::Planner1ItemInsert(int position, int fromSlot, int toSlot)
{
    Planner1->selectItem(nullptr);
    PlannerItem* item = addNewItem(fromSlot, toSlot);
    item->position = position;
}

void TSchdDetl1::AddItem1Click()
{
    PlannerItem* item = addNewItem(Planner1->selectionBegin(), Planner1->selectionEnd());
    // The menu item uses the planner's selected slot range and position.
    item->position = Planner1->selectedPosition();
}

// Moving, stretching and retyping are changes the save question covers.
void TSchdDetl1::Planner1ItemChanged()
{
    itemsChanged_ = true;
}

// The grid's current row follows the item the user works on.
void TSchdDetl1::Planner1ItemEnter(PlannerItem* item)
{
    // Only an item with a stored row (tag above 0) has a row to find. The move is not inside a
    // walk, so cursorMoved selects the grid row and, through DBEdit1Change, the item itself.
    if (!item || item->entry.tag <= 0 || !cursor_.isActive())
        return;
    try {
        ScheduleDayStore::locateId(cursor_, item->entry.tag);
    } catch (const DbError&) {
        // The grid simply stays where it was.
    }
}

void TSchdDetl1::cursorMoved()
{
    // The marker moves on every cursor move; selecting rows and items happens only when walking_
    // is 0.
    model_->currentRowChanged();
    if (walking_ > 0)
        return;
    const int row = model_->currentRow();
    if (row >= 0) {
        const QSignalBlocker quiet(DBGrid1->selectionModel());
        // Column 1, the first column that has a field, becomes current.
        DBGrid1->setCurrentIndex(model_->index(row, 1));
        DBGrid1->selectRow(row);
    }
    DBEdit1Change();
}

// A click in the grid selects the entry's item when it is on the day shown.
void TSchdDetl1::DBEdit1Change()
{
    // An ID that matches no item on the day shown clears the planner's selection.
    if (opening_ || !cursor_.isActive() || cursor_.isEmpty())
        return;
    const qint64 id = cursor_.fieldByName(QStringLiteral("ID")).asInteger();
    for (const auto& item : Planner1->items()) {
        if (item->entry.tag == id) {
            Planner1->selectItem(item.get());
            Planner1->scrollToItem(item.get());
            return;
        }
    }
    Planner1->selectItem(nullptr);
}

void TSchdDetl1::DBGrid1RowClick(int row)
{
    // Grid row r is cursor record r + 1.
    if (cursor_.isActive() && row >= 0)
        cursor_.setRecNo(row + 1);
}

void TSchdDetl1::DeleteItem1Click()
{
    PlannerItem* item = Planner1->selectedItem();
    if (!item)
        return;
    // An item with a row has that row removed at once, without the save question. A DbError there
    // is swallowed, and the item still leaves the planner.
    if (item->entry.tag > 0) {
        try {
            const CursorWalk walk(walking_);
            if (ScheduleDayStore::locateId(cursor_, item->entry.tag))
                cursor_.remove();
        } catch (const DbError&) {
        }
        model_->reload();
    }
    Planner1->removeItem(item);
}

void TSchdDetl1::ItemFont1Click()
{
    PlannerItem* item = Planner1->selectedItem();
    if (!item)
        return;
    // The dialog opens on the planner's font with the entry's own family, size and styles laid
    // over it; an empty name or a size of 0 keeps the planner's.
    QFont start = Planner1->font();
    if (!item->entry.fontName.isEmpty())
        start.setFamily(item->entry.fontName);
    if (item->entry.fontSize > 0)
        start.setPointSize(item->entry.fontSize);
    start.setBold(item->entry.bold);
    start.setItalic(item->entry.italic);
    start.setUnderline(item->entry.underline);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, start, this, QStringLiteral("Item Text Font"),
                                              QFontDialog::DontUseNativeDialog);
    if (!ok)
        return;
    item->entry.fontName = chosen.family();
    // A font sized in pixels reports a point size of -1, which is stored as 0 so that the
    // planner's size is used.
    item->entry.fontSize = chosen.pointSize() > 0 ? chosen.pointSize() : 0;
    item->entry.bold = chosen.bold();
    item->entry.italic = chosen.italic();
    item->entry.underline = chosen.underline();
    Planner1->itemChanged(item);
    // Written to the item's row at once, and the grid reloads only when a row was written. An item
    // without a row gets only the change in the planner.
    if (writeToItemsRow(ScheduleDayStore::writeFont, item->entry))
        model_->reload();
}

void TSchdDetl1::ItemColor1Click()
{
    chooseItemColor(&PlannerEntry::textColor, QStringLiteral("Item Text Color"), ScheduleDayStore::writeTextColor);
}

void TSchdDetl1::BackgroundStart1Click()
{
    chooseItemColor(&PlannerEntry::backgroundColor, QStringLiteral("Background Color"),
                    ScheduleDayStore::writeBackgroundColor);
}

// Asks for one of the selected item's colours, shows it, and writes it to
// the item's row at once.
void TSchdDetl1::chooseItemColor(TColor PlannerEntry::*color, const QString& title, RowWriter write)
{
    PlannerItem* item = Planner1->selectedItem();
    if (!item)
        return;
    // color points to the PlannerEntry member to change, so one method serves both the text colour
    // and the background colour.
    const QColor chosen =
        QColorDialog::getColor(toQColor(item->entry.*color), this, title, QColorDialog::DontUseNativeDialog);
    if (!chosen.isValid())
        return;
    item->entry.*color = fromQColor(chosen);
    Planner1->itemChanged(item);
    writeToItemsRow(write, item->entry);
}

bool TSchdDetl1::writeToItemsRow(RowWriter write, const PlannerEntry& entry)
{
    // Any cursor move the writer makes counts as a walk.
    const CursorWalk walk(walking_);
    return write(cursor_, entry);
}

// --- captions ---------------------------------------------------------------------------

// The main window keeps the window list's line and the status bar in step
// with the caption.
void TSchdDetl1::UpdateCaption()
{
    setWindowTitle(QStringLiteral("Schedule - ") + shownSchedule_);
}

bool TSchdDetl1::eventFilter(QObject* watched, QEvent* event)
{
    // Delete in the grid asks, then removes the current row. The key is consumed even when the
    // answer is No or the cursor is empty.
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        guarded([this] { DBGrid1KeyDown(); });
        return true;
    }
    // A marked day names the schedule in its hint.
    if (event->type() == QEvent::ToolTip) {
        QAbstractItemView* days = calendarView(PlannerCalendar1);
        if (days && watched == days->viewport()) {
            auto* help = static_cast<QHelpEvent*>(event);
            const QDate day = dayOfCalendarCell(PlannerCalendar1, days->indexAt(help->pos()));
            // Only days in the schedule's date list show the schedule's name as a hint; other
            // cells fall through to the default handling.
            if (day.isValid() && scheduleDates_.contains(DateKey(day))) {
                QToolTip::showText(help->globalPos(), shownSchedule_, days->viewport());
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
