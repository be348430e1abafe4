#include "RecordTestSupport.h"
#include "data/OleDateTime.h"
#include "data/OpenWindowTable.h"
#include "data/TableCursor.h"
#include "records/DateEntryFormat.h"
#include "records/FieldBinding.h"
#include "records/RecordWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

using namespace recordtest;

namespace {

double birthday()
{
    return DateEntryFormat::storedValue(QDate(1961, 12, 24));
}

// A record window over Addresses with the kinds of controls the later
// members bind: a telephone entry, a date entry, a memo, a combo box, a list
// and a check box.
class AddressFixture : public RecordWindow
{
public:
    AddressFixture()
        : RecordWindow(setup(), nullptr, Qt::Window)
    {
        setObjectName(QStringLiteral("AddressFixture"));
        addNavigationButtons();
        addButton(Button::Add, QString());
        addButton(Button::Save, QString());
        addButton(Button::Cancel, QString());
        addFillBar();
        addEntry("DBEdit2", QStringLiteral("LASTNAME"), {0, 1, 250}, QString());
        addPhoneEntry("DBEdit8", QStringLiteral("HOMEPHONE"), {1, 1, 120}, QString());
        addEntry("DBEdit14", QStringLiteral("BUSPHNEEXT"), {1, 1, 40}, QString());
        addDateEntry("DBEdit17", QStringLiteral("BIRTHDATE"), {0, 2, 70}, QString());
        addMemo("DBMemo1", QStringLiteral("COMMENTS"), {2, 1, 403}, QString());
        addCombo("DBComboBox1", QStringLiteral("STATE"), {3, 1, 52}, QString(), {"IL", "NY"}, true);
        addList("DBListBox1", QStringLiteral("SALUTATION"), {1, 2, 70, 2}, QString(),
                {"Mr.", "Mrs.", "Ms.", "None"});
        addCheck("CHKBRTHD", QStringLiteral("BRTHCD"), QStringLiteral("Birthday Card"), {4, 1}, QString());
        addStamp("DBText4", QStringLiteral("DateUpdated"), {5, 1, 319});
        auto* tabs = new QWidget;
        tabs->setObjectName(QStringLiteral("TabPanel"));
        tabs->setFixedHeight(25);
        setBottomStrip(tabs);
        resize(600, 450);
    }

private:
    static Setup setup()
    {
        Setup s;
        s.table = QStringLiteral("Addresses");
        s.sort = QStringLiteral("ADBOOKID;LASTNAME;FIRSTNAME");
        s.nameField = QStringLiteral("LASTNAME");
        return s;
    }
};

} // namespace

// The binding layer: controls show the current row and write what the user
// types, in the kinds of fields the record windows have.
class TestFieldBinding : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDataDir> dir;
    std::unique_ptr<AddressFixture> window;

    void addAddress(const QString& last, const QVariant& phone, const QVariant& birth)
    {
        exec(*dir,
             "INSERT INTO Addresses (ADBOOKID, LASTNAME, HOMEPHONE, BIRTHDATE, STATE, SALUTATION, BRTHCD, COMMENTS)"
             " VALUES ('Family', ?, ?, ?, 'NY', 'Mrs.', 1, 'first line\nsecond line')",
             {last, phone, birth});
    }

    AddressFixture* open()
    {
        window = std::make_unique<AddressFixture>();
        window->show();
        return window.get();
    }

    QVariant stored(const QString& field, const QString& last)
    {
        const auto found = rows(*dir, "SELECT " + field + " FROM Addresses WHERE LASTNAME = '" + last + "'");
        return found.empty() ? QVariant() : found[0][0];
    }

private slots:
    void init()
    {
        dir = std::make_unique<TempDataDir>();
        prepareFolder(*dir);
    }

    void cleanup()
    {
        window.reset();
        dir.reset();
    }

    void showsTheCurrentRow()
    {
        addAddress("Adams", 5551234567.0, birthday());
        addAddress("Brown", QVariant(), QVariant());
        open();
        QCOMPARE(textOf(window.get(), "DBEdit8"), QString("(555) 123-4567"));
        QCOMPARE(textOf(window.get(), "DBEdit17"), QString("12/24/1961"));
        QCOMPARE(child<QPlainTextEdit>(window.get(), "DBMemo1")->toPlainText(), QString("first line\nsecond line"));
        QCOMPARE(child<QComboBox>(window.get(), "DBComboBox1")->currentText(), QString("NY"));
        QCOMPARE(child<QListWidget>(window.get(), "DBListBox1")->currentItem()->text(), QString("Mrs."));
        QVERIFY(child<QCheckBox>(window.get(), "CHKBRTHD")->isChecked());
        QCOMPARE(child<QLineEdit>(window.get(), "DBEdit2")->maxLength(), 50); // LASTNAME is text(50)

        // Empty fields show nothing: no "() -0", no 12/30/1899.
        click(window.get(), "TNextBtn");
        QCOMPARE(textOf(window.get(), "DBEdit2"), QString("Brown"));
        QCOMPARE(textOf(window.get(), "DBEdit8"), QString());
        QCOMPARE(textOf(window.get(), "DBEdit17"), QString());
        QCOMPARE(child<QLabel>(window.get(), "DBText4")->text(), QString());
    }

    // A member's strip along the bottom (the letter tabs) keeps its height
    // and the panel ends above it, below the toolbar, whatever the window's
    // size.
    void bottomStripTakesTheFoot()
    {
        open();
        for (const QSize size : {QSize(600, 450), QSize(700, 600)}) {
            window->resize(size);
            QApplication::processEvents();
            QWidget* client = window->findChild<QWidget*>("Client");
            QWidget* toolbar = window->findChild<QWidget*>("ToolBar1");
            QWidget* tabs = window->findChild<QWidget*>("TabPanel");
            QWidget* panel = window->findChild<QWidget*>("Frame1");
            QCOMPARE(tabs->geometry(), QRect(0, client->height() - 25, client->width(), 25));
            QCOMPARE(panel->geometry(),
                     QRect(0, toolbar->height(), client->width(), client->height() - toolbar->height() - 25));
        }
    }

    void typingEditsTheRow()
    {
        addAddress("Adams", QVariant(), QVariant());
        addAddress("Brown", QVariant(), QVariant());
        open();
        click(window.get(), "TNextBtn"); // browse mode on Brown
        QCOMPARE(window->table().state(), TableCursor::State::Browse);

        typeInto(window.get(), "DBEdit8", "5551234");
        QCOMPARE(window->table().state(), TableCursor::State::Edit);
        QCOMPARE(textOf(window.get(), "DBEdit8"), QString("() 555-1234"));
        typeInto(window.get(), "DBEdit17", "7/4/1976");
        typeInto(window.get(), "DBEdit14", "12");
        child<QListWidget>(window.get(), "DBListBox1")->setCurrentRow(2); // as a click does
        QVERIFY(child<QCheckBox>(window.get(), "CHKBRTHD")->isChecked());
        child<QCheckBox>(window.get(), "CHKBRTHD")->click();
        auto* combo = child<QComboBox>(window.get(), "DBComboBox1");
        combo->setFocus();
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), "IL");
        click(window.get(), "TSaveBtn");

        QCOMPARE(stored("HOMEPHONE", "Brown").toDouble(), 5551234.0);
        QCOMPARE(stored("BIRTHDATE", "Brown").toDouble(), DateEntryFormat::storedValue(QDate(1976, 7, 4)));
        QCOMPARE(stored("BUSPHNEEXT", "Brown").toDouble(), 12.0);
        QCOMPARE(stored("SALUTATION", "Brown").toString(), QString("Ms."));
        QCOMPARE(stored("BRTHCD", "Brown").toInt(), 0); // was ticked
        QCOMPARE(stored("STATE", "Brown").toString(), QString("IL"));
        QVERIFY(stored("HOMEPHONE", "Adams").isNull());

        // Emptying the phone and the date empties the fields.
        typeInto(window.get(), "DBEdit8", "");
        typeInto(window.get(), "DBEdit17", "");
        click(window.get(), "TSaveBtn");
        QVERIFY(stored("HOMEPHONE", "Brown").isNull());
        QVERIFY(stored("BIRTHDATE", "Brown").isNull());
    }

    // Choosing again what a field holds, or typing its text back as it was,
    // changes nothing: a row in browse mode stays there.
    void choosingWhatTheFieldHoldsChangesNothing()
    {
        addAddress("Adams", 5551234567.0, birthday());
        addAddress("Brown", 5551234567.0, birthday());
        open();
        click(window.get(), "TNextBtn");
        QCOMPARE(window->table().state(), TableCursor::State::Browse);
        auto* combo = child<QComboBox>(window.get(), "DBComboBox1");
        emit combo->activated(combo->findText("NY"));
        // Pasted over the whole entry, in one change.
        for (const auto& [entry, text] : {std::pair{"DBEdit2", "Brown"}, std::pair{"DBEdit17", "12/24/1961"},
                                          std::pair{"DBEdit8", "5551234567"}}) {
            QApplication::clipboard()->setText(QLatin1String(text));
            auto* e = child<QLineEdit>(window.get(), entry);
            e->setFocus();
            e->selectAll();
            e->paste();
        }
        QCOMPARE(window->table().state(), TableCursor::State::Browse);
        QVERIFY(!window->table().modified());

        // Another value does change the row.
        typeInto(window.get(), "DBEdit2", "Browne");
        QCOMPARE(window->table().state(), TableCursor::State::Edit);
        QVERIFY(window->table().modified());
    }

    void typingIntoAnEmptyTableStartsARow()
    {
        open();
        click(window.get(), "TCancelBtn"); // the new row the window opened on
        QCOMPARE(window->table().state(), TableCursor::State::Browse);
        typeInto(window.get(), "DBEdit2", "Adams");
        QCOMPARE(window->table().state(), TableCursor::State::Insert);
        click(window.get(), "TSaveBtn");
        QCOMPARE(column(*dir, "SELECT LASTNAME FROM Addresses"), QStringList{"Adams"});
    }

    // Text a date or number field cannot take stays in its entry and stops
    // the write with a message; the field is never set to some other value.
    void textAFieldCannotTakeIsKept_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("button");
        QTest::newRow("date, on Save") << "DBEdit17" << "next week"
                                       << "\"next week\" is not a date. Enter a date like 12/31/2024." << "TSaveBtn";
        QTest::newRow("date, on a move") << "DBEdit17" << "13/13/2001"
                                         << "\"13/13/2001\" is not a date. Enter a date like 12/31/2024." << "TNextBtn";
        QTest::newRow("number, on a move") << "DBEdit14" << "12b" << "\"12b\" is not a number." << "TLastBtn";
    }

    void textAFieldCannotTakeIsKept()
    {
        QFETCH(QString, entry);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, button);
        addAddress("Adams", QVariant(), birthday());
        addAddress("Brown", QVariant(), QVariant());
        open();
        click(window.get(), "TNextBtn");
        click(window.get(), "TPreviousBtn"); // Adams in browse mode: the text alone must keep the row
        typeInto(window.get(), qPrintable(entry), typed);
        {
            Boxes boxes;
            click(window.get(), qPrintable(button));
            QCOMPARE(boxes.seen(), QStringList{"Error! |" + message});
        }
        QCOMPARE(window->focusWidget()->objectName(), entry);
        QCOMPARE(textOf(window.get(), qPrintable(entry)), typed);
        QCOMPARE(textOf(window.get(), "DBEdit2"), QString("Adams")); // still on the row

        // Another entry changes and the row is shown again: the text stays,
        // and still stops the write.
        typeInto(window.get(), "DBEdit2", "Adamson");
        QCOMPARE(textOf(window.get(), qPrintable(entry)), typed);
        {
            Boxes boxes;
            click(window.get(), qPrintable(button));
            QCOMPARE(boxes.seen(), QStringList{"Error! |" + message});
        }
        QCOMPARE(column(*dir, "SELECT LASTNAME FROM Addresses ORDER BY 1"), (QStringList{"Adams", "Brown"}));
        QCOMPARE(stored("BIRTHDATE", "Adams").toDouble(), birthday());

        // Put right, the row is written.
        typeInto(window.get(), qPrintable(entry), entry == "DBEdit17" ? "1/2/2003" : "7");
        {
            Boxes boxes;
            click(window.get(), qPrintable(button));
            QCOMPARE(boxes.seen(), QStringList());
        }
        QCOMPARE(column(*dir, "SELECT LASTNAME FROM Addresses ORDER BY 1"), (QStringList{"Adamson", "Brown"}));
    }

    void cancelForgetsTextAFieldCannotTake()
    {
        addAddress("Adams", QVariant(), birthday());
        open();
        typeInto(window.get(), "DBEdit17", "soon");
        click(window.get(), "TCancelBtn");
        QCOMPARE(textOf(window.get(), "DBEdit17"), QString("12/24/1961"));
        Boxes boxes;
        click(window.get(), "TNextBtn");
        QCOMPARE(boxes.seen(), QStringList());
    }

    // The bindings alone, on a cursor a test opens: a refused change goes to
    // the error handler and leaves the row as it was.
    void refusedChangeIsReported()
    {
        addAddress("Adams", QVariant(), QVariant());
        TableCursor cursor;
        OpenWindowTable(cursor, "Addresses", OpenVariant::A);
        QWidget form;
        auto* entry = new QLineEdit(&form);
        BoundControls bindings(cursor);
        bindings.bindEntry(entry, "ID"); // the key cannot be written
        QStringList reported;
        bindings.setErrorHandler([&reported](const QString& message) { reported << message; });
        bindings.refresh();
        QCOMPARE(entry->text(), QString("1"));
        entry->selectAll();
        QTest::keyClicks(entry, "7");
        QCOMPARE(reported, QStringList{"Field 'ID' cannot be modified"});
        QVERIFY(!cursor.modified());
    }
};

int main(int argc, char** argv)
{
    // The user's date format comes from the locale; fix it for the run.
    qputenv("LC_ALL", "en_US.UTF-8");
    qputenv("LANG", "en_US.UTF-8");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestFieldBinding test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_field_binding.moc"
