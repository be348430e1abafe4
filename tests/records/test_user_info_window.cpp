/*
 * Drives the personal information window, TUserInfo1, on its own over a temporary data folder made
 * by prepareFolder. Each test seeds PersonalInfo with SQL, opens the window through open(), and
 * works it with the shared typeInto, click and Boxes helpers. It then checks both the controls and
 * the rows read straight back from the file. init fixes Clock at created so every stamp the window
 * writes is known. cleanup destroys the window before the folder and releases the clock, so no
 * window, file or fixed time carries into the next test.
 */
#include "RecordTestSupport.h"
#include "LayoutChecks.h"
#include "app/Clock.h"
#include "app/DisplayFormats.h"
#include "data/OleDateTime.h"
#include "records/StateCodes.h"
#include "records/TUserInfo1.h"

#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>

using namespace recordtest;

namespace {

// These are the two instants the clock is fixed to. init sets created, and tests switch to updated
// just before Save so that the creation and update stamps can be told apart.
const QDateTime created(QDate(2024, 4, 2), QTime(10, 20, 30));
const QDateTime updated(QDate(2024, 4, 9), QTime(16, 5, 0));

} // namespace

// The personal information window, built alone on a real database file.
class TestUserInfoWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDataDir> dir;
    // Held as a member so the helpers below can reach it; cleanup destroys it before the data
    // folder.
    std::unique_ptr<TUserInfo1> window;

    // Both stamps are seeded as 1, so saveStampsTheUpdateOnly can see the creation stamp stay at
    // 1.0 while Save rewrites only the update stamp. The names are bound through the ?
    // placeholders.
    void addPerson(const QString& last, const QString& first)
    {
        exec(*dir, "INSERT INTO PersonalInfo (UserLastName, UserFirstName, DateCreated, DateUpdated) VALUES (?, ?, 1, 1)",
             {last, first});
    }

    // Replaces any earlier window with a new one and shows it; emptiedTableKeepsTheFillBar relies
    // on a later show() of the same window reading the table afresh.
    TUserInfo1* open()
    {
        window = std::make_unique<TUserInfo1>();
        window->show();
        return window.get();
    }

    QLineEdit* entry(const char* name) { return child<QLineEdit>(window.get(), name); }
    QComboBox* states() { return child<QComboBox>(window.get(), "DBComboBox1"); }
    int fill() { return child<QProgressBar>(window.get(), "TProgressFill1")->value(); }
    QString stamp(const char* name) { return child<QLabel>(window.get(), name)->text(); }
    // Counts rows in the file itself, not through the window, so it reports only what was written;
    // an empty result reads as 0.
    int rowCount() { return column(*dir, "SELECT count(*) FROM PersonalInfo").value(0).toInt(); }

private slots:
    void init()
    {
        dir = std::make_unique<TempDataDir>();
        prepareFolder(*dir);
        // Any row the window inserts takes this time as its creation stamp, which
        // emptyTableWaitsForTheUser checks while the row is still being inserted.
        Clock::setFixed(created);
    }

    void cleanup()
    {
        // The window goes first, while its database file still exists; the null QDateTime then
        // releases the fixed clock.
        window.reset();
        dir.reset();
        Clock::setFixed(QDateTime());
    }

    void layoutAsDesigned()
    {
        open();
        QCOMPARE(window->windowTitle(), QString("Personal Information"));
        // 562 x 480 outside (556 x 427 inside the frame, below the menu), or
        // larger where the type needs it.
        QVERIFY(window->centralWidget()->width() >= 556);
        QVERIFY(window->centralWidget()->height() >= 427);
        QVERIFY(!(window->windowFlags() & Qt::WindowStaysOnTopHint));
        QVERIFY(!window->findChild<QToolButton*>("TFindBtn"));
        QCOMPARE(child<QToolButton>(window.get(), "TSaveBtn")->toolTip(),
                 QString("Save Personal Information Information"));
        QCOMPARE(entry("DBEdit11")->toolTip(), QString("Enter Fax Number"));
        // The birthday entry has its caption.
        QCOMPARE(child<QLabel>(window.get(), "Label13")->buddy(), entry("DBEdit15"));
        QCOMPARE(recordLayoutFaults(window.get()), QStringList());
        QCOMPARE(unnamedControls(window.get()), QStringList());

        // The state codes, then a blank entry; other text may be typed.
        QStringList expected = stateCodes();
        expected << QString();
        QStringList listed;
        for (int i = 0; i < states()->count(); ++i)
            listed << states()->itemText(i);
        // Fifty-four entries are the state codes plus the one blank, so stateCodes() holds 53.
        // stateChosenFromTheListOrBlank relies on index 52 being the last code.
        QCOMPARE(listed.size(), 54);
        QCOMPARE(listed, expected);
        QVERIFY(states()->isEditable());

        // Built alone, the Edit menu still has the three commands.
        QStringList menus;
        for (QAction* menu : window->menuBar()->actions())
            menus << menu->text();
        QCOMPARE(menus, (QStringList{"&File", "&Edit"}));
        // Found by object name, so each of the four must exist as an action inside the window even
        // with no main window around it.
        for (const char* name : {"Exit1", "Cut1", "Copy1", "Paste1"})
            QVERIFY2(window->findChild<QAction*>(name), name);
    }

    void colorsAndBoldReachEveryEntry()
    {
        addPerson("Smith", "John");
        TGlobals& g = Globals();
        g.EntryColor = 0x0000C0FF; // stored as 0x00BBGGRR
        g.UseBoldType = true;
        open();
        const QImage shot = window->grab().toImage();
        QLineEdit* address = entry("DBEdit4");
        // The sample point is 4 pixels in from the right edge and 10 down inside the address
        // entry, mapped into window coordinates. It is scaled by the image's device pixel ratio
        // because grab() renders in device pixels. The expected colour reads the stored 0x0000C0FF
        // as red FF, green C0 and blue 00.
        QCOMPARE(shot.pixelColor(address->mapTo(window.get(), QPoint(address->width() - 4, 10)) * shot.devicePixelRatio()),
                 QColor(0xFF, 0xC0, 0x00));
        for (const char* name : {"Label1", "Label15", "DBEdit1", "DBEdit3", "DBEdit4", "DBEdit15", "DBEdit21",
                                 "DBComboBox1", "DBText4", "DBText5"})
            QVERIFY2(child<QWidget>(window.get(), name)->font().bold(), name);
        // Bold reaches the entries and labels but not the toolbar buttons.
        QVERIFY(!child<QToolButton>(window.get(), "TAddBtn")->font().bold());
        QVERIFY_LAYOUT(window.get()); // bold still fits
    }

    // Over an empty table nothing is started or written until the user
    // types, or presses Add or Edit.
    void emptyTableWaitsForTheUser_data()
    {
        QTest::addColumn<QString>("start");
        QTest::newRow("typing") << "type";
        QTest::newRow("Add") << "TAddBtn";
        QTest::newRow("Edit") << "TEditBtn";
    }

    void emptyTableWaitsForTheUser()
    {
        QFETCH(QString, start);
        open();
        // With no rows the window opens in Browse, with empty entries, no stamp and the fill bar
        // at 0.
        QCOMPARE(window->table().state(), TableCursor::State::Browse);
        QCOMPARE(textOf(window.get(), "DBEdit1"), QString());
        QCOMPARE(stamp("DBText5"), QString());
        QCOMPARE(fill(), 0);
        {
            // Nothing to delete: no question, no error.
            Boxes boxes(QMessageBox::Yes);
            // Yes is preset so that any question would be answered and recorded in seen(); the
            // empty list shows none was asked.
            click(window.get(), "TDeleteBtn");
            QCOMPARE(boxes.seen(), QStringList());
        }
        QCOMPARE(window->table().state(), TableCursor::State::Browse);

        if (start == "type")
            typeInto(window.get(), "DBEdit1", "Smith");
        else
            click(window.get(), qPrintable(start));
        // Typing, Add and Edit each start an insert, and the creation stamp is shown at once, yet
        // rowCount stays 0 until Save.
        QCOMPARE(window->table().state(), TableCursor::State::Insert);
        QCOMPARE(stamp("DBText5"), dateTimeText(toOleDateTime(created)));
        QCOMPARE(rowCount(), 0);

        typeInto(window.get(), "DBEdit2", "John");
        // Moving the clock before Save makes the update stamp differ from the creation stamp taken
        // when the insert began.
        Clock::setFixed(updated);
        Boxes boxes;
        click(window.get(), "TSaveBtn");
        QCOMPARE(boxes.seen(), QStringList()); // no checks
        const auto saved = rows(*dir, "SELECT UserFirstName, DateCreated, DateUpdated, UserBirthDateDsp FROM PersonalInfo");
        QCOMPARE(saved.size(), std::size_t(1));
        QCOMPARE(saved[0][0].toString(), QString("John"));
        QCOMPARE(saved[0][1].toDouble(), toOleDateTime(created));
        QCOMPARE(saved[0][2].toDouble(), toOleDateTime(updated));
        QVERIFY(saved[0][3].isNull()); // no birthday
        QCOMPARE(stamp("DBText4"), dateTimeText(toOleDateTime(updated)));
        // After the first save the new row is edited in place, and with one row of one, the fill
        // bar is full.
        QCOMPARE(window->table().state(), TableCursor::State::Edit);
        QCOMPARE(fill(), 100);
    }

    // Passing the focus through every control changes nothing and starts no
    // edit, on the row opened and on a row reached by a move.
    void passingTheFocusThroughChangesNothing()
    {
        addPerson("Adams", "Ann");
        addPerson("Brown", "Bob");
        // The same values go into both rows, so each row has a state, a stored birthday and a
        // telephone number for the focus to pass over.
        exec(*dir, "UPDATE PersonalInfo SET UserState = 'NY', UserBirthDateDsp = 30000, UserPhone = 5551234567");
        const auto before = rows(*dir, "SELECT * FROM PersonalInfo ORDER BY ID");
        open();
        QCOMPARE(tabThroughFaults(window.get(), {"DBEdit1", "DBEdit15", "DBEdit2", "DBComboBox1", "DBEdit6", "DBEdit8"}),
                 QStringList());
        // Had closing asked to save, Yes would have been taken and the rows rewritten. No box and
        // identical rows together show that nothing was edited.
        Boxes boxes(QMessageBox::Yes);
        window->close();
        QCOMPARE(boxes.seen(), QStringList());
        QCOMPARE(rows(*dir, "SELECT * FROM PersonalInfo ORDER BY ID"), before);
    }

    // A table emptied while the window was hidden opens in browse mode,
    // with the fill bar where it was.
    void emptiedTableKeepsTheFillBar()
    {
        addPerson("Adams", "Ann");
        addPerson("Brown", "Bob");
        open();
        // Opened on the first of two rows: 1 of 2 gives 50.
        QCOMPARE(fill(), 50);
        window->close();
        exec(*dir, "DELETE FROM PersonalInfo");
        window->show();
        QCOMPARE(window->table().state(), TableCursor::State::Browse);
        QCOMPARE(textOf(window.get(), "DBEdit1"), QString());
        QCOMPARE(fill(), 50);
    }

    // Rows come in last name, then first name order; the fill bar shows
    // the position from the start.
    void rowsInNameOrder()
    {
        addPerson("Brown", "Bob");
        addPerson("Adams", "Zoe");
        addPerson("Adams", "Ann");
        open();
        // Although the rows were inserted as Brown, Adams Zoe, then Adams Ann, the window opens on
        // Adams Ann. It opens in Edit, not the Browse of an empty table.
        QCOMPARE(window->table().state(), TableCursor::State::Edit);
        const struct
        {
            const char* button; // null: as opened
            const char* last;
            const char* first;
            int fill;
        } steps[] = {
            {nullptr, "Adams", "Ann", 33},
            {"TPreviousBtn", "Adams", "Ann", 33}, // already first: stays
            {"TNextBtn", "Adams", "Zoe", 67},
            {"TNextBtn", "Brown", "Bob", 100},
            {"TFirstBtn", "Adams", "Ann", 0},
        };
        // The first four positions are 1, 1, 2 and 3 of 3, which gives 33, 33, 67 and 100.
        for (const auto& step : steps) {
            if (step.button)
                click(window.get(), step.button);
            QCOMPARE(textOf(window.get(), "DBEdit1"), QString(step.last));
            QCOMPARE(textOf(window.get(), "DBEdit2"), QString(step.first));
            QVERIFY2(fill() == step.fill, step.button ? step.button : "opened");
        }
        // The last name can always be changed.
        QVERIFY(!entry("DBEdit1")->isReadOnly());
    }

    // Each entry keeps what the user types in its own field; telephone
    // numbers are typed as digits and shown in the telephone picture.
    void entriesWriteTheirFields_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QVariant>("stored");
        const auto number = [](double d) { return QVariant(d); };
        QTest::newRow("home phone") << "DBEdit8" << "UserPhone" << "2175551234" << "(217) 555-1234" << number(2175551234.0);
        QTest::newRow("business phone") << "DBEdit9" << "UserBusPhone" << "3125550000" << "(312) 555-0000" << number(3125550000.0);
        QTest::newRow("fax") << "DBEdit11" << "UserFaxNo" << "2175559876" << "(217) 555-9876" << number(2175559876.0);
        QTest::newRow("cell phone") << "DBEdit12" << "UserCellPhoneNo" << "8005550199" << "(800) 555-0199" << number(8005550199.0);
        QTest::newRow("emergency phone") << "DBEdit17" << "UserEmergencyPhone" << "5551212" << "() 555-1212" << number(5551212.0);
        // Non-digits in the typed text are dropped, so "217-555-4444x" keeps its ten digits.
        QTest::newRow("doctor's phone") << "DBEdit19" << "UserDoctorPhone" << "217-555-4444x" << "(217) 555-4444" << number(2175554444.0);
        // Typing stops at ten digits, so the eleventh, 9, is never stored.
        QTest::newRow("phone, eleven digits") << "DBEdit8" << "UserPhone" << "21755512349" << "(217) 555-1234" << number(2175551234.0);
        // The extension takes no telephone picture: typing stops at three characters, and the
        // field stores a plain number.
        QTest::newRow("extension, plain number of three") << "DBEdit10" << "UserBusPhoneExt" << "4321" << "432" << number(432);
        // The zip entry keeps five of the nine typed digits and stores them as text.
        QTest::newRow("zip code, five typed") << "DBEdit6" << "UserZipCode" << "627019999" << "62701" << QVariant("62701");
        QTest::newRow("zip extension") << "DBEdit7" << "UserZipCodeExt" << "1234" << "1234" << QVariant("1234");
        QTest::newRow("middle name") << "DBEdit3" << "UserMiddleName" << "Quincy" << "Quincy" << QVariant("Quincy");
        QTest::newRow("e-mail 2") << "DBEdit14" << "UserEMail2" << "j@example.org" << "j@example.org" << QVariant("j@example.org");
        QTest::newRow("emergency contact") << "DBEdit16" << "UserEmergencyContact" << "Mary" << "Mary" << QVariant("Mary");
        QTest::newRow("doctor") << "DBEdit18" << "UserDoctorName" << "Dr. Who" << "Dr. Who" << QVariant("Dr. Who");
        QTest::newRow("insurance") << "DBEdit20" << "UserInsuranceNo" << "P-77" << "P-77" << QVariant("P-77");
        QTest::newRow("blood type") << "DBEdit21" << "UserBloodType" << "0 neg" << "0 neg" << QVariant("0 neg");
    }

    void entriesWriteTheirFields()
    {
        QFETCH(QString, entry);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QVariant, stored);
        addPerson("Smith", "John");
        open();
        typeInto(window.get(), qPrintable(entry), typed);
        QCOMPARE(textOf(window.get(), qPrintable(entry)), shown);
        Boxes boxes;
        click(window.get(), "TSaveBtn");
        QCOMPARE(boxes.seen(), QStringList());
        const QVariant value = rows(*dir, "SELECT " + field + " FROM PersonalInfo")[0][0];
        // Numeric fields are compared as doubles, so a value read back as an integer still
        // matches; the others are compared as text.
        if (stored.typeId() == QMetaType::Double)
            QCOMPARE(value.toDouble(), stored.toDouble());
        else
            QCOMPARE(value.toString(), stored.toString());
        // Shown again from the file, the same.
        click(window.get(), "TFirstBtn");
        QCOMPARE(textOf(window.get(), qPrintable(entry)), shown);
    }

    // A longer value than the entry lets the user type is shown whole.
    void longerZipFromTheFileIsShownWhole()
    {
        addPerson("Smith", "John");
        exec(*dir, "UPDATE PersonalInfo SET UserZipCode = '627011234', UserBusPhoneExt = 12345");
        open();
        // The file's nine-digit zip and five-digit extension exceed what the entries accept when
        // typed, yet both appear unchanged.
        QCOMPARE(textOf(window.get(), "DBEdit6"), QString("627011234"));
        QCOMPARE(textOf(window.get(), "DBEdit10"), QString("12345"));
    }

    void stateChosenFromTheListOrBlank()
    {
        addPerson("Smith", "John");
        exec(*dir, "UPDATE PersonalInfo SET UserState = 'WY'");
        open();
        QCOMPARE(states()->currentText(), QString("WY"));
        // One down from the last code is the blank entry.
        states()->setCurrentIndex(52);
        // With 53 codes at indexes 0 to 52, the Down key from 52 lands on the blank at 53.
        states()->setFocus();
        QTest::keyClick(states(), Qt::Key_Down);
        QCOMPARE(states()->currentIndex(), 53);
        click(window.get(), "TSaveBtn");
        // coalesce lets the check pass whether the blank is written as NULL or as empty text.
        QCOMPARE(column(*dir, "SELECT coalesce(UserState, '') FROM PersonalInfo"), QStringList{""});

        QTest::keyClick(states(), Qt::Key_Up);
        // Up from the blank returns to index 52, the last code, which is WY.
        QCOMPARE(states()->currentText(), QString("WY"));
        // Other text may be typed, as much as the field keeps.
        states()->lineEdit()->selectAll();
        QTest::keyClicks(states()->lineEdit(), "ONT");
        // The field holds two characters, so "ONT" is cut to "ON".
        QCOMPARE(states()->currentText(), QString("ON"));
        click(window.get(), "TSaveBtn");
        QCOMPARE(column(*dir, "SELECT UserState FROM PersonalInfo"), QStringList{"ON"});
    }

    void saveStampsTheUpdateOnly()
    {
        addPerson("Smith", "John");
        open();
        typeInto(window.get(), "DBEdit4", "12 Main St");
        Clock::setFixed(updated);
        click(window.get(), "TSaveBtn");
        const auto saved = rows(*dir, "SELECT UserAddress, DateCreated, DateUpdated FROM PersonalInfo");
        QCOMPARE(saved[0][0].toString(), QString("12 Main St"));
        QCOMPARE(saved[0][1].toDouble(), 1.0); // as it was
        QCOMPARE(saved[0][2].toDouble(), toOleDateTime(updated));
        // The creation label still shows the seeded 1.0, while the update label shows the new
        // time.
        QCOMPARE(stamp("DBText5"), dateTimeText(1.0));
        QCOMPARE(stamp("DBText4"), dateTimeText(toOleDateTime(updated)));
    }

    void deleteAsksByLastName_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("No keeps the row") << int(QMessageBox::No) << QStringList{"Adams", "Brown"};
        QTest::newRow("Yes deletes it") << int(QMessageBox::Yes) << QStringList{"Brown"};
    }

    void deleteAsksByLastName()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, left);
        addPerson("Adams", "Ann");
        addPerson("Brown", "Bob");
        open();
        Boxes boxes(static_cast<QMessageBox::StandardButton>(answer));
        click(window.get(), "TDeleteBtn");
        // The question names the last name of the shown row, which is the first in name order.
        QCOMPARE(boxes.seen(), QStringList{"Quillery|Do You want to Delete Personal Address Information - Adams ?"});
        QCOMPARE(column(*dir, "SELECT UserLastName FROM PersonalInfo ORDER BY 1"), left);
        // After No the window stays on Adams; after Yes it moves to Brown, the only row left.
        QCOMPARE(textOf(window.get(), "DBEdit1"), left.first());
    }

    void deletingTheLastRowLeavesAnEmptyTable()
    {
        addPerson("Adams", "Ann");
        open();
        Boxes boxes(QMessageBox::Yes);
        click(window.get(), "TDeleteBtn");
        QCOMPARE(rowCount(), 0);
        // The entries clear, the state returns to Browse and the fill bar goes to 0, as for a
        // table that was empty from the start.
        QCOMPARE(textOf(window.get(), "DBEdit1"), QString());
        QCOMPARE(window->table().state(), TableCursor::State::Browse);
        QCOMPARE(fill(), 0);
    }
};

QTEST_MAIN(TestUserInfoWindow)
#include "test_user_info_window.moc"
