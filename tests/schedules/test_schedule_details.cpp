/*
 * Runs the schedule details window inside the whole program, on a real database file in a
 * temporary folder. It checks what the window shows, what Save and Delete write to ScheduleDetail,
 * which questions the window asks, and what happens after each answer. init resets the globals,
 * makes a fresh folder and fixes the clock. Each test then calls start to prepare the folder and
 * add Schedule rows, addRow to plant ScheduleDetail rows, and open to build the main window and
 * open the schedule window. The mouse helpers turn slots into points on the planner's viewport,
 * while Boxes and answerNextModal answer the message boxes and dialogs the window raises.
 */
#include "../records/RecordTestSupport.h"
#include "LayoutChecks.h"
#include "app/Clock.h"
#include "app/DisplayFormats.h"
#include "app/Startup.h"
#include "data/OleDateTime.h"
#include "mainwin/TAddrBook1.h"
#include "records/RecordDialogs.h"
#include "schedules/Planner.h"
#include "schedules/ScheduleDetailModel.h"
#include "schedules/TSchdDetl1.h"

#include <QAbstractItemModelTester>
#include <QCalendarWidget>
#include <QColorDialog>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTreeWidget>

using namespace recordtest;

namespace {

// The fixed time set on the Clock in init; a schedule with no rows opens on this day.
const QDateTime now(QDate(2024, 6, 10), QTime(14, 30, 0));

} // namespace

// The schedule details window inside the whole program, on a real database
// file: what it shows, what Save writes, the save questions, and the faults
// that once lost or doubled entries.
class TestScheduleDetails : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDataDir> dir;
    // The program's main window; cleanup resets it before dir, so every window is gone before its
    // folder is removed.
    std::unique_ptr<TAddrBook1> main;

    // Prepares the folder for the program and adds one Schedule row for each name, with a
    // description built from the name.
    void start(const QStringList& schedules)
    {
        prepareFolder(*dir);
        for (const QString& name : schedules)
            exec(*dir, "INSERT INTO Schedule (ScheduleName, ScheduleDesc) VALUES (?, ?)", {name, name + " plans"});
    }

    // The program up, then the window opened on `schedule`.
    TSchdDetl1* open(const QString& schedule, bool bold = false)
    {
        // If startup does not finish, open returns null; tests check for that with QVERIFY(w).
        main = createWindows(dir->path(), nullptr);
        main->show();
        if (!main->startedUp())
            return nullptr;
        // The globals are set after startup and before the window is opened, so the window opens
        // on the given schedule and uses the chosen font weight.
        Globals().UseBoldType = bold;
        Globals().CurrentSchedule = schedule;
        auto* window = qobject_cast<TSchdDetl1*>(main->OpenScheduleWindow());
        if (window)
            QTest::qWaitForWindowExposed(window);
        return window;
    }

    // Writes a row straight into the table, with fixed background and text colour values, so the
    // window finds it when it loads.
    void addRow(const QString& schedule, const QString& date, const QString& begin, const QString& end,
                const QString& event)
    {
        exec(*dir,
             "INSERT INTO ScheduleDetail (ScheduleName, ScheduleDate, ScheduleBeginTime, ScheduleEndTime, "
             "ScheduleEvent, EventBkStrClr, EventTextClr) VALUES (?, ?, ?, ?, ?, 16777215, 0)",
             {schedule, date, begin, end, event});
    }

    QStringList stored(const QString& sql) { return column(*dir, sql); }

    // Scrolls until the slot is about four slots below the top, then returns a point 30 pixels
    // right of the time column at the slot's centre; slotRect is read only after the scroll.
    QPoint inSlot(Planner* planner, int slot)
    {
        planner->verticalScrollBar()->setValue(std::max(0, slot - 4) * planner->slotHeight());
        return QPoint(planner->timeColumnWidth() + 30, planner->slotRect(slot).center().y());
    }

    // A right-button drag between two slots at the same x creates a new item: dragging from 36 to
    // 39 makes an item that is saved as 9:00 Am-10:00 Am.
    void rightDrag(Planner* planner, int from, int to)
    {
        const QPoint a = inSlot(planner, from);
        const QPoint b(a.x(), planner->slotRect(to).center().y());
        QTest::mousePress(planner->viewport(), Qt::RightButton, {}, a);
        QTest::mouseMove(planner->viewport(), b);
        QTest::mouseRelease(planner->viewport(), Qt::RightButton, {}, b);
    }

    // The schedule window lives inside a QMdiSubWindow, and the tests close and measure that
    // frame.
    QMdiSubWindow* frameOf(QWidget* window) { return qobject_cast<QMdiSubWindow*>(window->parentWidget()); }

private slots:
    void init()
    {
        // The globals are reset first, because open writes into them and the program reads them.
        Globals() = TGlobals{};
        dir = std::make_unique<TempDataDir>();
        Clock::setFixed(now);
    }

    void cleanup()
    {
        main.reset();
        dir.reset();
        // Clears the fixed time with an empty QDateTime.
        Clock::setFixed(QDateTime());
    }

    void opensOnTheSchedulesFirstDay()
    {
        start({"Home", "Work"});
        addRow("Work", "20240605", "9:00 Am", "10:00 Am", "Dentist\r\nbring the card");
        addRow("Work", "20240605", "9:30 Am", "11:00 Am", "Overlapping call");
        addRow("Work", "20240612", "1:00 Pm", "2:00 Pm", "Lunch");
        addRow("Home", "20240605", "9:00 Am", "10:00 Am", "Other schedule");
        // The window is opened with the name "work" and shows the Work schedule, but its title
        // keeps the name as given.
        TSchdDetl1* w = open("work");
        QVERIFY(w);
        QCOMPARE(frameOf(w)->mdiArea(), main->MDIArea());
        QCOMPARE(w->windowTitle(), QString("Schedule - work"));
        QVERIFY(main->windowList()->findText("Schedule - work") >= 0);

        auto* list = child<QListWidget>(w, "ListView1");
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(0)->text(), QString("Home"));
        // The list shows both schedules, with Work current and marked by an icon.
        QCOMPARE(list->currentRow(), 1);
        QVERIFY(!list->item(1)->icon().isNull());
        QCOMPARE(w->ShownSchedule(), QString("Work"));
        // With rows present, the window opens on the schedule's earliest stored date rather than
        // on the fixed clock's day.
        QCOMPARE(w->ShownDateKey(), QString("20240605"));
        QCOMPARE(child<QDateEdit>(w, "DateTimePicker1")->date(), QDate(2024, 6, 5));
        QCOMPARE(w->ScheduleDates(), QStringList({"20240605", "20240612"}));

        Planner* planner = w->planner();
        QCOMPARE(planner->itemCount(), 2);
        // Stored CRLF text comes back split into lines; the 9:00 and 9:30 entries overlap, so the
        // planner draws them side by side without their rectangles meeting.
        QCOMPARE(planner->items()[0]->entry.lines, QStringList({"Dentist", "bring the card"}));
        QCOMPARE(planner->items()[0]->entry.beginSlot, 36);
        QCOMPARE(planner->items()[0]->entry.endSlot, 40);
        QVERIFY(planner->caption().startsWith("    Work - "));
        QVERIFY(!planner->itemRect(planner->items()[0].get()).intersects(planner->itemRect(planner->items()[1].get())));

        auto* grid = child<QTableView>(w, "DBGrid1");
        // The grid lists every row of the schedule on all its dates, three here, while the planner
        // shows only the shown day's two.
        QCOMPARE(grid->model()->rowCount(), 3);
        QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QString("Name"));
        QCOMPARE(grid->model()->headerData(6, Qt::Horizontal).toString(), QString("Created"));
        QCOMPARE(grid->model()->index(2, ScheduleDetailModel::Event).data().toString(), QString("Lunch"));

        // The calendar opens on the latest month and marks the days.
        auto* calendar = child<QCalendarWidget>(w, "PlannerCalendar1");
        // The calendar shows the month of the latest stored date and draws stored dates in bold,
        // but not other days.
        QCOMPARE(calendar->monthShown(), 6);
        QVERIFY(calendar->dateTextFormat(QDate(2024, 6, 12)).fontWeight() == QFont::Bold);
        QVERIFY(calendar->dateTextFormat(QDate(2024, 6, 13)).fontWeight() != QFont::Bold);

        QCOMPARE(child<QToolButton>(w, "TSwitchBtn")->toolTip(), QString("Show Another Date in Schedule"));
        QCOMPARE(planner->toolTip(), QString("Right Click to Add Schedule Event"));
        const QStringList menu = [&] {
            QStringList texts;
            for (QAction* a : child<QMenu>(w, "AdvPopupMenu1")->actions())
                texts << (a->isSeparator() ? "-" : a->text() + " " + a->shortcut().toString());
            return texts;
        }();
        QCOMPARE(menu, QStringList({"Add Schedule Event Ctrl+A", "Delete Schedule Event Ctrl+D", "-",
                                    "Item Text Font Ctrl+F", "Item Text Color Ctrl+C", "Background Color Ctrl+S"}));
        // The tester checks the grid's model when it is built and reports any breach through
        // QtTest.
        QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    void layoutFitsWithBoldType()
    {
        // With UseBoldType set before the window opens, the list and buttons use bold fonts, and
        // the layout checks must still pass for the window and for its frame.
        start({"Work"});
        addRow("Work", "20240605", "9:00 Am", "10:00 Am", "Dentist");
        addRow("Work", "20240605", "9:30 Am", "11:00 Am", "Overlapping");
        TSchdDetl1* w = open("Work", true);
        QVERIFY(w);
        QVERIFY(child<QListWidget>(w, "ListView1")->font().bold());
        QVERIFY(child<QToolButton>(w, "TSaveBtn")->font().bold());
        QVERIFY_LAYOUT(w);
        QVERIFY_LAYOUT_SHRUNK(frameOf(w));
    }

    // A new item is saved into a row of its own and takes the row's ID, so
    // deleting it afterwards deletes that row.
    void newItemsTakeTheirRowsOnSave()
    {
        start({"Work"});
        TSchdDetl1* w = open("Work");
        QVERIFY(w);
        QCOMPARE(w->ShownDateKey(), QString("20240610")); // no rows: today
        Planner* planner = w->planner();
        // A right drag from slot 36 to 39 creates one item, stored as 9:00 Am-10:00 Am; it starts
        // with the default text and tag zero until Save.
        rightDrag(planner, 36, 39);
        QCOMPARE(planner->itemCount(), 1);
        QVERIFY(w->ItemsChanged());
        PlannerItem* item = planner->items()[0].get();
        QCOMPARE(item->entry.lines.value(0), QString("This schedule item is created"));
        QCOMPARE(item->entry.tag, qint64(0));
        click(w, "TSaveBtn");
        QVERIFY(!w->ItemsChanged());
        QVERIFY(w->DetailsSaved());
        QCOMPARE(stored("SELECT ScheduleDate || ' ' || ScheduleBeginTime || '-' || ScheduleEndTime FROM ScheduleDetail"),
                 QStringList({"20240610 9:00 Am-10:00 Am"}));
        // After Save the item's tag is the new row's ID, which is how the delete below finds and
        // removes that row.
        QCOMPARE(QString::number(item->entry.tag), stored("SELECT ID FROM ScheduleDetail").value(0));

        planner->selectItem(item);
        trigger(w, "DeleteItem1");
        QCOMPARE(planner->itemCount(), 0);
        QCOMPARE(stored("SELECT ID FROM ScheduleDetail"), QStringList());
    }

    // A saved entry dragged to another time keeps its one row.
    void movedItemUpdatesItsOwnRow()
    {
        start({"Work"});
        addRow("Work", "20240605", "9:00 Am", "10:00 Am", "Dentist");
        TSchdDetl1* w = open("Work");
        Planner* planner = w->planner();
        PlannerItem* item = planner->items()[0].get();
        // Grabbing at slot 37 and releasing at 41 moves the item by four slots, so begin 36
        // becomes 40 and the stored labels become 10:00 Am-11:00 Am.
        const QPoint grab = inSlot(planner, 37);
        const QPoint to(grab.x(), planner->slotRect(41).center().y());
        QTest::mousePress(planner->viewport(), Qt::LeftButton, {}, grab);
        QTest::mouseMove(planner->viewport(), to);
        QTest::mouseRelease(planner->viewport(), Qt::LeftButton, {}, to);
        QCOMPARE(item->entry.beginSlot, 40);
        QVERIFY(w->ItemsChanged());
        click(w, "TSaveBtn");
        QCOMPARE(stored("SELECT ScheduleBeginTime || '-' || ScheduleEndTime FROM ScheduleDetail"),
                 QStringList({"10:00 Am-11:00 Am"}));
        // Reloading from the file after Save still gives one item, so the move updated the
        // existing row instead of adding a second one.
        child<QListWidget>(w, "ListView1")->setCurrentRow(0);
        click(w, "TCancelBtn"); // reloads the schedule
        QCOMPARE(planner->itemCount(), 1);
    }

    // Yes saves the new 10:00 Am item before the day changes; No drops it and leaves the table
    // empty.
    void pickingAnotherDayOffersToSave_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("yes") << int(QMessageBox::Yes) << QStringList{"20240605 10:00 Am"};
        QTest::newRow("no") << int(QMessageBox::No) << QStringList();
    }

    void pickingAnotherDayOffersToSave()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, rows);
        start({"Work"});
        TSchdDetl1* w = open("Work");
        auto* picker = child<QDateEdit>(w, "DateTimePicker1");
        picker->setDate(QDate(2024, 6, 5));
        rightDrag(w->planner(), 40, 41);
        QStringList questions;
        {
            // Boxes answers the message boxes raised inside this block with the given button and
            // records each one as title|text.
            Boxes boxes{QMessageBox::StandardButton(answer)};
            picker->setDate(QDate(2024, 6, 6));
            questions = boxes.seen();
        }
        QCOMPARE(questions, QStringList({RecordDialogs::applicationTitle() + "|Do You want to Save - Work ?"}));
        QCOMPARE(stored("SELECT ScheduleDate || ' ' || ScheduleBeginTime FROM ScheduleDetail"), rows);
        QCOMPARE(w->ShownDateKey(), QString("20240606"));
        QCOMPARE(w->planner()->itemCount(), 0);
        // Dealt with: closing asks nothing more.
        Boxes afterwards(QMessageBox::Yes);
        frameOf(w)->close();
        QCOMPARE(afterwards.seen(), QStringList());
    }

    // The Delete button empties the schedule on every day, and the planner
    // shows it empty so that Save cannot write the entries back.
    void deleteButtonEmptiesTheSchedule()
    {
        start({"Home", "Work"});
        addRow("Work", "20240605", "9:00 Am", "10:00 Am", "Dentist");
        addRow("Work", "20240607", "9:00 Am", "10:00 Am", "Later");
        addRow("Home", "20240605", "9:00 Am", "10:00 Am", "Stays");
        TSchdDetl1* w = open("Work");
        QCOMPARE(w->planner()->itemCount(), 1);
        {
            Boxes boxes(QMessageBox::Yes);
            // One question names the schedule; Yes then removes every Work row on every date,
            // while the Home row stays.
            click(w, "TDeleteBtn");
            QCOMPARE(boxes.seen(), QStringList({RecordDialogs::applicationTitle()
                                                + "|Do You want to Delete Schedule Detail Record - Work ?"}));
        }
        QCOMPARE(stored("SELECT ScheduleEvent FROM ScheduleDetail"), QStringList({"Stays"}));
        QCOMPARE(w->planner()->itemCount(), 0);
        QCOMPARE(w->ScheduleDates(), QStringList());
        // Save writes nothing back afterwards, because the planner and the date list are already
        // empty.
        click(w, "TSaveBtn");
        QCOMPARE(stored("SELECT ScheduleEvent FROM ScheduleDetail"), QStringList({"Stays"}));
    }

    void deleteKeyInTheGrid()
    {
        start({"Work"});
        addRow("Work", "20240605", "9:00 Am", "10:00 Am", "Dentist");
        // ScheduleDetail's ScheduleDateTimeDisp is set, and the question below shows that date
        // through shortDateText together with the begin time.
        exec(*dir, "UPDATE ScheduleDetail SET ScheduleDateTimeDisp = ?",
             {toOleDateTime(QDateTime(QDate(2024, 6, 5), QTime(9, 0)))});
        TSchdDetl1* w = open("Work");
        auto* grid = child<QTableView>(w, "DBGrid1");
        grid->setFocus();
        {
            Boxes boxes(QMessageBox::Yes);
            QTest::keyClick(grid, Qt::Key_Delete);
            QCOMPARE(boxes.seen(), QStringList({RecordDialogs::applicationTitle()
                                                + "|Do You want to Delete Schedule - Work - "
                                                + shortDateText(QDate(2024, 6, 5)) + " - 9:00 Am ?"}));
        }
        // After Yes the row is gone from the file, the grid and the planner.
        QCOMPARE(stored("SELECT ID FROM ScheduleDetail"), QStringList());
        QCOMPARE(grid->model()->rowCount(), 0);
        QCOMPARE(w->planner()->itemCount(), 0);
    }

    // A label the planner cannot place: the row stays in the grid, counts
    // for the calendar, and survives loading and saving untouched.
    void unknownLabelStaysInTheGrid()
    {
        start({"Work"});
        addRow("Work", "20240605", "9:00 AM", "10:00 Am", "Capital M");
        addRow("Work", "20240605", "11:00 Am", "12:00 Pm", "Shown");
        TSchdDetl1* w = open("Work");
        // Only the 11:00 Am row becomes a planner item, but the grid still lists both rows.
        QCOMPARE(w->planner()->itemCount(), 1);
        QCOMPARE(child<QTableView>(w, "DBGrid1")->model()->rowCount(), 2);
        click(w, "TSaveBtn");
        // Save leaves the 9:00 AM label exactly as it was written.
        QCOMPARE(stored("SELECT ScheduleBeginTime FROM ScheduleDetail ORDER BY ID"), QStringList({"9:00 AM", "11:00 Am"}));
    }

    void dateButtonCyclesThroughStoredDates()
    {
        start({"Work"});
        for (const char* day : {"20240601", "20240615", "20240701"})
            addRow("Work", day, "9:00 Am", "10:00 Am", "Entry");
        TSchdDetl1* w = open("Work");
        QStringList shown;
        // Starting from the earliest date, each press moves to the next stored date and wraps from
        // the last back to the first.
        for (int i = 0; i < 4; ++i) {
            click(w, "TSwitchBtn");
            shown << w->ShownDateKey();
        }
        QCOMPARE(shown, QStringList({"20240615", "20240701", "20240601", "20240615"}));
        QCOMPARE(w->planner()->itemCount(), 1);
    }

    void dateButtonWithoutDatesDoesNothing()
    {
        start({"Work"});
        TSchdDetl1* w = open("Work");
        // With no stored dates the press leaves the window on the fixed clock's day.
        click(w, "TSwitchBtn");
        QCOMPARE(w->ShownDateKey(), QString("20240610"));
    }

    // More than 101 distinct dates: all marked, all reached by the Date
    // button.
    void everyDateIsKept()
    {
        start({"Work"});
        {
            SqlConnection c(dir->file("Quillery.Mdb"), QString());
            // All 120 inserts run inside one transaction.
            c.exec("BEGIN");
            for (int i = 0; i < 120; ++i)
                c.query("INSERT INTO ScheduleDetail (ScheduleName, ScheduleDate, ScheduleBeginTime, ScheduleEndTime, "
                        "ScheduleEvent) VALUES ('Work', ?, '9:00 Am', '10:00 Am', 'x')",
                        {QDate(2024, 1, 1).addDays(i).toString("yyyyMMdd")});
            c.exec("COMMIT");
        }
        TSchdDetl1* w = open("Work");
        QCOMPARE(w->ScheduleDates().size(), 120);
        auto* calendar = child<QCalendarWidget>(w, "PlannerCalendar1");
        QVERIFY(calendar->dateTextFormat(QDate(2024, 1, 1).addDays(119)).fontWeight() == QFont::Bold);
        // From the first date, 119 presses reach the 120th, so the Date button reaches every
        // stored date.
        for (int i = 0; i < 119; ++i)
            click(w, "TSwitchBtn");
        QCOMPARE(w->ShownDate(), QDate(2024, 1, 1).addDays(119));
    }

    // Expected bar values: with five schedules the third gives 50 and the last 100, three
    // schedules give 50 on the second, and two schedules give 0 on the second.
    void fillBarFollowsTheList_data()
    {
        QTest::addColumn<QStringList>("schedules");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("fill");
        QTest::newRow("two schedules") << QStringList{"A", "B"} << 1 << 0;
        QTest::newRow("five, the third") << QStringList{"A", "B", "C", "D", "E"} << 2 << 50;
        QTest::newRow("five, the last") << QStringList{"A", "B", "C", "D", "E"} << 4 << 100;
        QTest::newRow("three, the second") << QStringList{"A", "B", "C"} << 1 << 50;
    }

    void fillBarFollowsTheList()
    {
        QFETCH(QStringList, schedules);
        QFETCH(int, row);
        QFETCH(int, fill);
        start(schedules);
        TSchdDetl1* w = open(schedules.first());
        auto* list = child<QListWidget>(w, "ListView1");
        // The row is made current and then clicked, and after that the window shows that schedule,
        // fills the bar and retitles itself.
        list->setCurrentRow(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        QCOMPARE(w->ShownSchedule(), schedules.at(row));
        QCOMPARE(child<QProgressBar>(w, "TProgressFill1")->value(), fill);
        QCOMPARE(w->windowTitle(), "Schedule - " + schedules.at(row));
    }

    void closingAsksToSaveAndRebuildsTheTree()
    {
        start({"Work"});
        TSchdDetl1* w = open("Work");
        rightDrag(w->planner(), 36, 37);
        Boxes boxes(QMessageBox::Yes);
        // Closing the frame with an unsaved new item asks to save, and Yes writes the 9:00 Am row.
        // The window's entry leaves the window list only later, so it is polled; the schedule tree
        // then holds one entry under Work.
        frameOf(w)->close();
        QCOMPARE(boxes.seen(), QStringList({RecordDialogs::applicationTitle() + "|Do You want to Save - Work ?"}));
        QCOMPARE(stored("SELECT ScheduleBeginTime FROM ScheduleDetail"), QStringList({"9:00 Am"}));
        QTRY_COMPARE(main->windowList()->findText("Schedule - Work"), -1);
        main->scheduleTree()->topLevelItem(0)->setExpanded(true);
        QCOMPARE(main->scheduleTree()->topLevelItem(0)->childCount(), 1);
    }

    // The program ending with unsaved entries asks the window's own question
    // once, and does what the answer says before the program goes.
    void programEndAsksOnceAboutUnsavedEntries_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("yes") << int(QMessageBox::Yes) << QStringList{"9:00 Am"};
        QTest::newRow("no") << int(QMessageBox::No) << QStringList();
    }

    void programEndAsksOnceAboutUnsavedEntries()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, rows);
        start({"Work"});
        TSchdDetl1* w = open("Work");
        QVERIFY(w);
        rightDrag(w->planner(), 36, 37);
        QVERIFY(w->ItemsChanged());
        QStringList questions;
        {
            Boxes boxes{QMessageBox::StandardButton(answer)};
            // Closing the main window asks the schedule window's question once; resetting main
            // then destroys every window without asking again.
            QVERIFY(main->close());
            main.reset(); // the program ends: every window goes
            questions = boxes.seen();
        }
        QCOMPARE(questions, QStringList({RecordDialogs::applicationTitle() + "|Do You want to Save - Work ?"}));
        QCOMPARE(stored("SELECT ScheduleBeginTime FROM ScheduleDetail"), rows);
    }

    // Yes with a write that fails keeps the window (or the program) open
    // with the entries, still unsaved, to be asked about again.
    void aFailedSaveKeepsTheEntries_data()
    {
        QTest::addColumn<bool>("programEnds");
        QTest::newRow("window closed") << false;
        QTest::newRow("program ends") << true;
    }

    void aFailedSaveKeepsTheEntries()
    {
        QFETCH(bool, programEnds);
        start({"Work"});
        TSchdDetl1* w = open("Work");
        QVERIFY(w);
        rightDrag(w->planner(), 36, 37);
        // With the table dropped, every write of an entry fails.
        exec(*dir, "DROP TABLE ScheduleDetail"); // every write of an entry fails now
        QStringList seen;
        {
            // Yes is given, the write fails, and the close is refused. The second box carries the
            // database's error text, which names the missing table.
            Boxes boxes(QMessageBox::Yes);
            if (programEnds)
                QVERIFY(!main->close());
            else
                QVERIFY(!frameOf(w)->close());
            seen = boxes.seen();
        }
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen[0], RecordDialogs::applicationTitle() + "|Do You want to Save - Work ?");
        QVERIFY2(seen[1].contains("ScheduleDetail"), qPrintable(seen[1])); // the engine's reason
        QVERIFY(main->isVisible());
        // Both windows stay open with the one unsaved item, so the question comes back on the next
        // close.
        QVERIFY(w->isVisible());
        QCOMPARE(w->planner()->itemCount(), 1);
        QVERIFY(w->ItemsChanged());
    }

    void findShowsTheSearchDialog()
    {
        start({"Home", "Work"});
        addRow("Home", "20240620", "9:00 Am", "10:00 Am", "Garden");
        TSchdDetl1* w = open("Work");
        // Handles the search dialog when it opens: it types "ho" and presses OK, which finds the
        // Home schedule.
        answerNextModal([](QWidget* modal) {
            QCOMPARE(modal->objectName(), QString("TTextSrch1"));
            QCOMPARE(modal->windowTitle(), QString("Search for Schedule Name"));
            auto* entry = modal->findChild<QLineEdit*>("Edit1");
            entry->setText("ho");
            modal->findChild<QPushButton*>("OKBtn")->click();
        });
        click(w, "TFindBtn");
        // The search records mode S in the globals, and the window switches to Home on its only
        // stored date with its one entry.
        QCOMPARE(Globals().SearchMode, QString("S"));
        QCOMPARE(w->ShownSchedule(), QString("Home"));
        QCOMPARE(w->ShownDateKey(), QString("20240620"));
        QCOMPARE(w->planner()->itemCount(), 1);
    }

    // Colours and fonts go to the entry's row at once; a new item changes
    // only on screen until it is saved.
    void colorCommandsWriteTheRowAtOnce()
    {
        start({"Work"});
        addRow("Work", "20240605", "9:00 Am", "10:00 Am", "Dentist");
        TSchdDetl1* w = open("Work");
        Planner* planner = w->planner();
        planner->selectItem(planner->items()[0].get());
        answerNextModal([](QWidget* modal) {
            auto* dialog = qobject_cast<QColorDialog*>(modal);
            QVERIFY(dialog);
            dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
            dialog->accept();
        });
        // The chosen colour 0x12, 0x34, 0x56 is stored at once as 0x563412, red in the low byte,
        // and the item on screen takes the same value.
        trigger(w, "ItemColor1");
        QCOMPARE(stored("SELECT EventTextClr FROM ScheduleDetail"), QStringList({QString::number(0x563412)}));
        QCOMPARE(planner->items()[0]->entry.textColor, TColor(0x563412));
        answerNextModal([](QWidget* modal) {
            auto* dialog = qobject_cast<QColorDialog*>(modal);
            QVERIFY(dialog);
            dialog->setCurrentColor(QColor(0xFF, 0xEE, 0xDD));
            dialog->accept();
        });
        // The background colour is also written to the row straight away, in the same byte order.
        trigger(w, "BackgroundStart1");
        QCOMPARE(stored("SELECT EventBkStrClr FROM ScheduleDetail"), QStringList({QString::number(0xDDEEFF)}));
    }

    // Following an item to its row, and a grid click back to the item.
    void gridAndPlannerFollowEachOther()
    {
        start({"Work"});
        addRow("Work", "20240605", "9:00 Am", "10:00 Am", "First");
        addRow("Work", "20240605", "1:00 Pm", "2:00 Pm", "Second");
        TSchdDetl1* w = open("Work");
        Planner* planner = w->planner();
        auto* grid = child<QTableView>(w, "DBGrid1");
        // The rows sort by their begin labels as text: "1:00 Pm" first.
        PlannerItem* second = planner->items()[0].get();
        PlannerItem* first = planner->items()[1].get();
        QCOMPARE(first->entry.lines, QStringList{"First"});
        // Selecting an item moves the table's current record to that item's row, which is grid row
        // 1.
        planner->selectItem(first);
        QCOMPARE(w->table().fieldByName("ScheduleEvent").asString(), QString("First"));
        QCOMPARE(grid->currentIndex().row(), 1);
        // Clicking grid row 0 selects the matching item in the planner.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 2)).center());
        QCOMPARE(planner->selectedItem(), second);
    }
};

// A full application object is created, because these tests open real windows.
QTEST_MAIN(TestScheduleDetails)
#include "test_schedule_details.moc"
