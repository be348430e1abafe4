#pragma once

#include "PlannerEntry.h"
#include "data/TableCursor.h"

#include <QDate>
#include <QStringList>
#include <QWidget>

class MainWindowServices;
class Planner;
class PlannerItem;
class QAction;
class QCalendarWidget;
class QDateEdit;
class QFrame;
class QListWidget;
class QMenu;
class QProgressBar;
class QTableView;
class QToolButton;
class ScheduleDetailModel;

// "Schedule - <name>": the entries of one schedule, one day at a time, in a
// day planner of 96 quarter-hour slots, beside a date picker, the list of
// schedules, a month calendar marking the days that hold entries and a grid
// of every entry of the schedule. A child window inside the main window,
// made anew for every opening and freed when closed.
//
// Entries are written back by their own rows: an entry keeps its row's ID
// as its tag, so a moved, stretched or retyped entry updates its row, and a
// new one takes its row's ID when saved. Leaving a day or a schedule with
// unsaved changes asks whether to save them first.
class TSchdDetl1 : public QWidget
{
    Q_OBJECT

public:
    explicit TSchdDetl1(QWidget* parent = nullptr);
    ~TSchdDetl1() override;

    // Makes a window and puts it into the main window's frame, where it
    // shows at once.
    static TSchdDetl1* create(MainWindowServices* main);

    QSize sizeHint() const override;

    // --- state, for the main window and tests ----------------------------------
    TableCursor& table() { return cursor_; }
    Planner* planner() const { return Planner1; }
    const QString& ShownSchedule() const { return shownSchedule_; }
    const QString& ShownDateKey() const { return shownDateKey_; }
    QDate ShownDate() const { return shownDate_; }
    const QStringList& ScheduleDates() const { return scheduleDates_; }
    int DateCursor() const { return dateCursor_; }
    bool ItemsChanged() const { return itemsChanged_; }
    bool DetailsSaved() const { return detailsSaved_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // --- building (TSchdDetl1Layout.cpp) ------------------------------------------
    void buildControls();
    QWidget* buildToolBar();
    QToolButton* addToolButton(QWidget* bar, const char* name, const QString& caption, const QString& hint);
    void buildPopupMenu();
    void ApplyColors();

    // --- handlers -------------------------------------------------------------------
    void FormShow();
    void FormActivate();
    void FormClose();
    void ListView1Click();
    void DateTimePicker1Change();
    void TFindBtnClick();
    void TSwitchBtnClick();
    void TCancelBtnClick();
    void TSaveBtnClick();
    void TDeleteBtnClick();
    void THelpBtnClick();
    void DBGrid1KeyDown();
    void DBEdit1Change();
    void Planner1ItemInsert(int position, int fromSlot, int toSlot);
    void Planner1ItemEnter(PlannerItem* item);
    void Planner1ItemChanged();
    void AddItem1Click();
    void DeleteItem1Click();
    void ItemFont1Click();
    void ItemColor1Click();
    void BackgroundStart1Click();
    void PlannerCalendar1Click(const QDate& date);
    void DBGrid1RowClick(int row);

    // --- operations -------------------------------------------------------------------
    void FillScheduleList();
    void OpenDetails(const QString& name);
    void LoadSchedule();
    void LoadDay();
    void SaveDay();
    void UpdateCaption();
    void showDay(const QDate& day);
    void updatePlannerCaption();
    void setPickerDate(const QDate& date);
    void markCalendar();
    PlannerItem* addNewItem(int fromSlot, int toSlot);
    // Asks "Do You want to Save - ..." when there are unsaved changes and
    // saves on Yes. The changes count as dealt with either way.
    void offerToSave();
    // Before the window goes: the entries asked about and saved on Yes.
    // False when the save failed (the entries stay, still unsaved).
    bool settleEntries();
    void selectListItem(int row);
    void cursorMoved();
    bool guarded(const std::function<void()>& work);
    // Writes one part of an entry to its row; false when it has none.
    using RowWriter = bool (*)(TableCursor&, const PlannerEntry&);
    void chooseItemColor(TColor PlannerEntry::*color, const QString& title, RowWriter write);
    bool writeToItemsRow(RowWriter write, const PlannerEntry& entry);

    // Counts a walk or write of the cursor for as long as it lasts, also
    // when it fails with an exception.
    class CursorWalk
    {
    public:
        explicit CursorWalk(int& walks) : walks_(++walks) {}
        ~CursorWalk() { --walks_; }
        CursorWalk(const CursorWalk&) = delete;
        CursorWalk& operator=(const CursorWalk&) = delete;

    private:
        int& walks_;
    };

    TableCursor cursor_;
    ScheduleDetailModel* model_ = nullptr;

    QWidget* ToolBar1 = nullptr;
    QToolButton* TFindBtn = nullptr;
    QToolButton* TSwitchBtn = nullptr;
    QToolButton* TCancelBtn = nullptr;
    QToolButton* TSaveBtn = nullptr;
    QToolButton* TDeleteBtn = nullptr;
    QToolButton* THelpBtn = nullptr;
    QProgressBar* TProgressFill1 = nullptr;
    QFrame* Frame1 = nullptr;
    QDateEdit* DateTimePicker1 = nullptr;
    Planner* Planner1 = nullptr;
    QListWidget* ListView1 = nullptr;
    QCalendarWidget* PlannerCalendar1 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QMenu* AdvPopupMenu1 = nullptr;
    QAction* AddItem1 = nullptr;
    QAction* DeleteItem1 = nullptr;
    QAction* ItemFont1 = nullptr;
    QAction* ItemColor1 = nullptr;
    QAction* BackgroundStart1 = nullptr;

    QString shownSchedule_;
    QString shownDateKey_;
    QDate shownDate_;
    QStringList scheduleDates_;
    int dateCursor_ = 0;
    bool opening_ = false;
    bool itemsChanged_ = false;
    bool detailsSaved_ = false;
    bool shownOnce_ = false;
    bool closed_ = false;
    int walking_ = 0; // the cursor is being walked or written: moves are not the user's
};
