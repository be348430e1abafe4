/*
 * Runs the schedules window inside the whole program against a real database in a temporary
 * folder, with the clock held at fixed times. Each test seeds the Schedule table, starts the
 * program through start(), and drives the window by clicking its buttons and typing into its
 * fields. It then checks three things: the rows in the database, the message boxes that Boxes
 * records, and the main window's schedule tree. Qt Test runs init before each test function and
 * cleanup after it, so every test gets a fresh folder, fresh globals and a new program.
 */
#include "../records/RecordTestSupport.h"
#include "LayoutChecks.h"
#include "app/Clock.h"
#include "app/DisplayFormats.h"
#include "app/Startup.h"
#include "data/OleDateTime.h"
#include "mainwin/PictureView.h"
#include "mainwin/TAddrBook1.h"
#include "schedules/TSchdMain1.h"

#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTreeWidget>

using namespace recordtest;

namespace {

// Two fixed moments: the clock holds `created` from init onward, and tests move it to `updated`
// just before a save, so DateCreated and DateUpdated can be told apart.
const QDateTime created(QDate(2024, 3, 5), QTime(9, 15, 30));
const QDateTime updated(QDate(2024, 3, 6), QTime(17, 45, 10));

// Each schedule's line begins with its name and description.
QStringList topLevelTexts(QTreeWidget* tree)
{
    // Keeps each line's text up to its second " - ". "Work - Work plans - more" becomes "Work -
    // Work plans", and a line with no separator comes back whole.
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts << tree->topLevelItem(i)->text(0).section(" - ", 0, 1);
    return texts;
}

// Only the first field of each line: "Work - Work plans" gives "Work".
QStringList topLevelNames(QTreeWidget* tree)
{
    QStringList names;
    for (const QString& text : topLevelTexts(tree))
        names << text.section(" - ", 0, 0);
    return names;
}

} // namespace

// The schedules window inside the whole program, on a real database file:
// made at start-up, shown by the main window's commands, refusing to delete
// a schedule that still has entries, and asking for the schedule tree to be
// rebuilt when schedules were added or deleted.
class TestScheduleWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDataDir> dir;
    // cleanup resets this before `dir`, so the program's windows are gone before the folder
    // holding its database is removed.
    std::unique_ptr<TAddrBook1> main;

    // The program started on a database holding `schedules` (the first
    // start would otherwise add "Schedule 1").
    TSchdMain1* start(const QStringList& schedules)
    {
        // The folder is prepared and seeded before the program starts, so start-up reads these
        // rows instead of adding its own.
        prepareFolder(*dir);
        for (const QString& name : schedules)
            exec(*dir, "INSERT INTO Schedule (ScheduleName, ScheduleDesc) VALUES (?, ?)", {name, name + " plans"});
        // With no seeded schedules, the database is read as a first start.
        main = createWindows(dir->path(), nullptr);
        main->show();
        // A failed start-up gives null, which each test's QVERIFY or later use of the pointer
        // turns into a failure.
        if (!main->startedUp())
            return nullptr;
        return qobject_cast<TSchdMain1*>(main->window("TSchdMain1"));
    }

    TSchdMain1* window() { return qobject_cast<TSchdMain1*>(main->window("TSchdMain1")); }
    QTreeWidget* tree() { return main->scheduleTree(); }
    QLineEdit* entry(const char* name) { return child<QLineEdit>(window(), name); }

    void addEntry(const QString& schedule)
    {
        // The entry points at its schedule by name only, so the name passed here decides which
        // schedule it belongs to, including mismatched case or spelling.
        exec(*dir, "INSERT INTO ScheduleDetail (ScheduleName, ScheduleDate, ScheduleBeginTime, ScheduleEvent) "
                   "VALUES (?, '20240305', '9:00 Am', 'Dentist')",
             {schedule});
    }

private slots:
    void init()
    {
        // Globals from an earlier test, such as HelpPagePath, would otherwise carry into this one.
        Globals() = TGlobals{};
        dir = std::make_unique<TempDataDir>();
        // Set before start-up, so any stamp taken while the program runs reads `created` until a
        // test moves the clock.
        Clock::setFixed(created);
    }

    void cleanup()
    {
        main.reset();
        dir.reset();
        Clock::setFixed(QDateTime());
    }

    void registeredAtStartUpAndShownByItsCommands()
    {
        // One seeded schedule, so DBEdit1 can be checked against a known first row.
        TSchdMain1* schedules = start({"Work"});
        QVERIFY(schedules);
        QCOMPARE(schedules->parent(), main.get());
        // Created at start-up but hidden until a command shows it.
        QVERIFY(!schedules->isVisible());
        // Made after the address types window and before the select address
        // book dialog.
        const QStringList order = main->registeredWindows();
        QVERIFY(order.indexOf("TSchdMain1") > order.indexOf("TAddrType1"));
        QVERIFY(order.indexOf("TSchdMain1") < order.indexOf("TSelAdbk1"));

        // The menu action is looked up by object name and fired directly.
        main->findChild<QAction*>("CreateandMaintainSchedules1")->trigger();
        QVERIFY(schedules->isVisible());
        QCOMPARE(schedules->windowTitle(), QString("Create and Maintain Schedules"));
        QCOMPARE(textOf(schedules, "DBEdit1"), QString("Work"));
        trigger(schedules, "Close1");
        QVERIFY(!schedules->isVisible());
        // Closing also leaves the table cursor inactive, and the page button opens the window
        // again afterwards.
        QVERIFY(!schedules->table().isActive());
        main->findChild<QAbstractButton*>("SchedulePageBtn")->click();
        QVERIFY(schedules->isVisible());
    }

    void layoutAsDesigned()
    {
        TSchdMain1* schedules = start({"Work"});
        main->showWindow("TSchdMain1");
        // 561 x 389 outside (555 x 336 inside the frame, below the menu), or
        // larger where the type needs it.
        QVERIFY(schedules->centralWidget()->width() >= 555);
        QVERIFY(schedules->centralWidget()->height() >= 336);
        // The window stays above the main window.
        QVERIFY(schedules->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(entry("DBEdit3")->toolTip(), QString("Enter Path of Icon for Schedule - Double Click for File Dialog"));
        QCOMPARE(child<QToolButton>(schedules, "TFindBtn")->toolTip(), QString("Refresh Schedule Table"));
        QCOMPARE(child<QToolButton>(schedules, "THelpBtn")->toolTip(),
                 QString("Help with Creating and Maintaining Schedules"));
        // The find box and its label stay hidden until this click, so clicking first brings them
        // into the layout checks below.
        click(schedules, "TFindBtn"); // the find box and its label show too
        QCOMPARE(child<QLabel>(schedules, "Label7")->text(), QString("Enter approximate Schedule  Name:"));
        QVERIFY_LAYOUT(schedules);
        QCOMPARE(recordLayoutFaults(schedules), QStringList());
        QCOMPARE(unnamedControls(schedules), QStringList());

        // The help button only records which page to open, and this checks the file name it chose.
        click(schedules, "THelpBtn");
        QCOMPARE(QFileInfo(Globals().HelpPagePath).fileName(), QString("creating_schedules.htm"));
    }

    void addAndSaveStampsTheRowAndLocksTheName()
    {
        TSchdMain1* schedules = start({"Work"});
        main->showWindow("TSchdMain1");
        // The name is read-only while browsing and becomes editable only in insert mode.
        QVERIFY(entry("DBEdit1")->isReadOnly());
        click(schedules, "TAddBtn");
        QVERIFY(!entry("DBEdit1")->isReadOnly());
        QCOMPARE(schedules->focusWidget(), entry("DBEdit1"));
        typeInto(schedules, "DBEdit1", "Gym");
        typeInto(schedules, "DBEdit2", "Training days");
        // Moved after Add and before Save. The expected DateCreated still equals `created`, so
        // that stamp is taken before this point, while DateUpdated is taken at save.
        Clock::setFixed(updated);
        // Records every message box shown while it lives, and an empty list means the save raised
        // none.
        Boxes boxes;
        click(schedules, "TSaveBtn");
        QCOMPARE(boxes.seen(), QStringList());
        const auto saved = rows(*dir, "SELECT ScheduleDesc, DateCreated, DateUpdated FROM Schedule WHERE ScheduleName = 'Gym'");
        QCOMPARE(saved.size(), std::size_t(1));
        QCOMPARE(saved[0][0].toString(), QString("Training days"));
        QCOMPARE(saved[0][1].toDouble(), toOleDateTime(created));
        QCOMPARE(saved[0][2].toDouble(), toOleDateTime(updated));
        QCOMPARE(child<QLabel>(schedules, "DBText5")->text(), dateTimeText(toOleDateTime(created)));
        QCOMPARE(child<QLabel>(schedules, "DBText4")->text(), dateTimeText(toOleDateTime(updated)));
        // Entries hold the schedule by name: once saved, the name is read-only.
        QVERIFY(entry("DBEdit1")->isReadOnly());
        // After a successful save the cursor is in Edit, not Insert, and the name field locks
        // again.
        QCOMPARE(schedules->table().state(), TableCursor::State::Edit);
    }

    void saveChecksTheEntriesInOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("icon"); // "PICTURE" names a real picture file
        QTest::addColumn<QString>("message"); // empty: saved
        QTest::addColumn<QString>("focus");
        // The rows show the order the checks run in: name first, then description, then icon. A
        // blank name is reported even when the icon is also missing.
        QTest::newRow("nothing typed") << "" << "" << "" << "Schedule Name cannot be Blank. " << "DBEdit1";
        QTest::newRow("name of blanks") << "   " << "Plans" << "" << "Schedule Name cannot be Blank. " << "DBEdit1";
        QTest::newRow("name before icon") << "" << "Plans" << "/no/such.ico" << "Schedule Name cannot be Blank. " << "DBEdit1";
        QTest::newRow("description of blanks") << "Gym" << "  " << "" << "Schedule Description cannot be Blank. " << "DBEdit2";
        QTest::newRow("description before icon") << "Gym" << "" << "/no/such.ico" << "Schedule Description cannot be Blank. " << "DBEdit2";
        QTest::newRow("missing icon") << "Gym" << "Plans" << "/no/such.ico" << "Schedule Icon cannot be Found. " << "DBEdit3";
        // An empty icon path is accepted, and the test stores it as ''.
        QTest::newRow("empty icon") << "Gym" << "Plans" << "" << "" << "";
        QTest::newRow("existing picture") << "Gym" << "Plans" << "PICTURE" << "" << "";
    }

    void saveChecksTheEntriesInOrder()
    {
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(QString, icon);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        // The test writes a real 16 x 16 image into the folder so the icon check finds an existing
        // file.
        if (icon == "PICTURE") {
            icon = dir->file("gym.png");
            QImage image(16, 16, QImage::Format_RGB32);
            image.fill(Qt::blue);
            QVERIFY(image.save(icon));
        }
        TSchdMain1* schedules = start({"Work"});
        main->showWindow("TSchdMain1");
        click(schedules, "TAddBtn");
        typeInto(schedules, "DBEdit1", name);
        typeInto(schedules, "DBEdit2", description);
        typeInto(schedules, "DBEdit3", icon);
        // Focus is moved away from the field the failed save should focus, so the check on
        // focusWidget proves the save moved it there.
        entry(focus == "DBEdit3" ? "DBEdit1" : "DBEdit3")->setFocus(); // away from the answer

        Boxes boxes;
        click(schedules, "TSaveBtn");
        if (message.isEmpty()) {
            QCOMPARE(boxes.seen(), QStringList());
            QCOMPARE(column(*dir, "SELECT coalesce(ScheduleIcon, '') FROM Schedule WHERE ScheduleName = 'Gym'"),
                     QStringList{icon});
            // The picture is shown only when an icon path was saved.
            QCOMPARE(child<PictureView>(schedules, "Image1")->isVisible(), !icon.isEmpty());
        } else {
            QCOMPARE(boxes.seen(), QStringList{"Error! |" + message});
            QCOMPARE(schedules->focusWidget()->objectName(), focus);
            // A refused save inserts nothing and leaves the window in Insert, so the user can
            // correct the entry.
            QCOMPARE(column(*dir, "SELECT ScheduleName FROM Schedule"), QStringList{"Work"});
            QCOMPARE(schedules->table().state(), TableCursor::State::Insert);
        }
    }

    // Entries name their schedule; a schedule with entries stays. The name
    // is compared exactly, after trimming the entry's text.
    void deleteIsBlockedByEntriesWithTheExactName_data()
    {
        QTest::addColumn<QString>("schedule");
        QTest::addColumn<QString>("entryOf");
        QTest::addColumn<bool>("blocked");
        QTest::newRow("same name") << "Work" << "Work" << true;
        // The schedule is stored as " Work  " and the entry says "Work". It is still blocked
        // because the window's text is trimmed before the exact comparison.
        QTest::newRow("schedule name with blanks, trimmed") << " Work  " << "Work" << true;
        QTest::newRow("other letter case") << "Work" << "work" << false;
        QTest::newRow("entry holds a prefix") << "Work" << "Wor" << false;
        QTest::newRow("entry holds a longer name") << "Work" << "Work late" << false;
    }

    void deleteIsBlockedByEntriesWithTheExactName()
    {
        QFETCH(QString, schedule);
        QFETCH(QString, entryOf);
        QFETCH(bool, blocked);
        TSchdMain1* schedules = start({schedule});
        addEntry(entryOf);
        main->showWindow("TSchdMain1");
        QCOMPARE(textOf(schedules, "DBEdit1"), schedule);

        // The No answer is for the confirmation box, so an unblocked delete also leaves the row in
        // place.
        Boxes boxes(QMessageBox::No);
        click(schedules, "TDeleteBtn");
        const QString expected = blocked
            ? "Quillery|   " + schedule + " contains Schedule Detail - Please Delete Schedule Detail from Schedule."
            : "Quillery|Do You want to Delete Schedule - " + schedule + " ?";
        QCOMPARE(boxes.seen(), QStringList{expected});
        // The schedule stays in both cases: blocked, or confirmed with No.
        QCOMPARE(column(*dir, "SELECT ScheduleName FROM Schedule"), QStringList{schedule});
        // No schedule was removed, so closing would not rebuild the tree.
        QVERIFY(!schedules->TreeChanged());
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("No keeps the schedule") << int(QMessageBox::No) << QStringList{"Gym", "Work"};
        QTest::newRow("Yes deletes it") << int(QMessageBox::Yes) << QStringList{"Work"};
    }

    void deleteAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, left);
        // The window opens on Gym, the first name in order, while the entry belongs to Work.
        TSchdMain1* schedules = start({"Work", "Gym"});
        addEntry("Work"); // another schedule's entries do not block
        main->showWindow("TSchdMain1");
        Boxes boxes(static_cast<QMessageBox::StandardButton>(answer));
        click(schedules, "TDeleteBtn");
        QCOMPARE(boxes.seen(), QStringList{"Quillery|Do You want to Delete Schedule - Gym ?"});
        QCOMPARE(column(*dir, "SELECT ScheduleName FROM Schedule ORDER BY ScheduleName"), left);
        // Closing rebuilds the tree after a delete, and after No it simply shows the unchanged
        // rows.
        schedules->close();
        QCOMPARE(topLevelNames(tree()), left);
    }

    // Closing rebuilds the schedule tree, entries included, after a schedule
    // was added (also one cancelled before saving) or deleted, and not after
    // a change to an existing schedule.
    void closingRebuildsTheScheduleTree()
    {
        TSchdMain1* schedules = start({"Work"});
        QCOMPARE(topLevelTexts(tree()), QStringList{"Work - Work plans"});
        // Expanding reads Work's entries now, while there are none yet, so the entry added below
        // stays unseen until a rebuild.
        tree()->topLevelItem(0)->setExpanded(true); // its entries read now: none yet
        // Rows the tree does not know yet show only when it is rebuilt.
        exec(*dir, "INSERT INTO Schedule (ScheduleName, ScheduleDesc) VALUES ('Yard', 'Garden')");
        addEntry("Work");

        main->showWindow("TSchdMain1");
        typeInto(schedules, "DBEdit2", "Office hours");
        {
            // Closing with unsaved changes asks to save, and Yes saves the new description.
            Boxes boxes(QMessageBox::Yes);
            schedules->close();
            QCOMPARE(boxes.seen(), QStringList{"Quillery|Do You want to Save - Work ?"});
        }
        QCOMPARE(column(*dir, "SELECT ScheduleDesc FROM Schedule WHERE ScheduleName = 'Work'"),
                 QStringList{"Office hours"});
        // Editing an existing schedule does not rebuild the tree, so both the old description and
        // the empty child list remain.
        QCOMPARE(topLevelTexts(tree()), QStringList{"Work - Work plans"}); // the old description stays
        QCOMPARE(tree()->topLevelItem(0)->childCount(), 0);

        main->showWindow("TSchdMain1");
        click(schedules, "TAddBtn");
        typeInto(schedules, "DBEdit1", "Gym");
        typeInto(schedules, "DBEdit2", "Training");
        click(schedules, "TSaveBtn");
        schedules->close();
        // Adding Gym triggers a rebuild, and the rebuilt tree picks up Yard, inserted behind the
        // program's back, in name order.
        QCOMPARE(topLevelNames(tree()), (QStringList{"Gym", "Work", "Yard"}));
        QCOMPARE(topLevelTexts(tree()).value(1), QString("Work - Office hours"));
        tree()->topLevelItem(1)->setExpanded(true);
        // The rebuilt item re-reads its entries when expanded, and now finds the entry added
        // earlier.
        QCOMPARE(tree()->topLevelItem(1)->childCount(), 1); // its entry, below it

        exec(*dir, "INSERT INTO Schedule (ScheduleName, ScheduleDesc) VALUES ('Zoo', 'Keepers')");
        main->showWindow("TSchdMain1");
        click(schedules, "TAddBtn");
        // An add that is cancelled still counts as an add, so Zoo appears after closing.
        click(schedules, "TCancelBtn");
        schedules->close();
        QCOMPARE(topLevelNames(tree()), (QStringList{"Gym", "Work", "Yard", "Zoo"}));
    }

    void findBoxLocatesByNamePrefix()
    {
        TSchdMain1* schedules = start({"Work", "Wood club", "Family"});
        main->showWindow("TSchdMain1");
        QLineEdit* box = entry("Edit2");
        QVERIFY(!box->isVisible());
        click(schedules, "TFindBtn");
        QVERIFY(box->isVisible());
        QCOMPARE(schedules->focusWidget(), box);
        // The rows run in sequence on the same window, so "zz" finds nothing and leaves Work from
        // the row before it.
        const struct
        {
            const char* typed;
            const char* schedule;
        } finds[] = {
            {"Wo", "Wood club"}, // the first in name order
            {"Wor", "Work"},
            {"zz", "Work"}, // no match: stays
            {"", "Family"}, // Enter in an empty box: the first name
        };
        for (const auto& find : finds) {
            box->setText(find.typed);
            // The search runs on Return, not while the user types.
            QTest::keyClick(box, Qt::Key_Return);
            QCOMPARE(textOf(schedules, "DBEdit1"), QString(find.schedule));
        }
    }
};

// Creates the application and runs every private slot as a test, with init and cleanup around
// each.
QTEST_MAIN(TestScheduleWindow)
#include "test_schedule_window.moc"
