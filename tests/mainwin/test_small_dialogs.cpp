/*
 * Drives the search dialog and the About window through their visible controls. It then checks
 * what they leave in the shared globals, their result codes, their texts and their layout. Each
 * test resets the globals with startGlobals against a fresh temporary data directory before
 * building a dialog, so values from one test cannot reach the next. Modal runs are answered by
 * answerNextModal callbacks that type into the entry and end the dialog. Arrangement and
 * LayoutChecks return lists of problems, which QVERIFY_NONE turns into failures that name each
 * entry.
 */
#include "Arrangement.h"
#include "LayoutChecks.h"
#include "ModalAnswer.h"
#include "TempDir.h"
#include "app/Clock.h"
#include "mainwin/SettingsFiles.h"
#include "mainwin/TAbout1.h"
#include "mainwin/TAddrBook1.h"
#include "mainwin/TTextSrch1.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

// Fails with the offending entries when `list` is not empty.
#define QVERIFY_NONE(list)                                                                         \
    do {                                                                                           \
        const QStringList found_ = (list);                                                         \
        QVERIFY2(found_.isEmpty(), qPrintable(found_.join(QStringLiteral("; "))));                \
    } while (false)

namespace {

// Replaces the shared TGlobals with a default-constructed object before applying the default
// colours and options, so nothing an earlier test stored survives. SearchMode is forced to "S"
// after the defaults, and bold sets UseBoldType, which the layout tests vary per row.
void startGlobals(const QString& appDir, bool bold = false)
{
    TGlobals& g = Globals();
    g = TGlobals{};
    SetDefaultColors(g);
    SetDefaultOptions(g);
    g.AppDir = appDir;
    g.SearchMode = QStringLiteral("S");
    g.UseBoldType = bold;
}

// Finds a descendant by object name at any depth, so controls inside panels are found too. A
// missing name aborts the whole run through qFatal, so callers may use the result without a null
// check.
template <typename T> T* child(QWidget* parent, const char* name)
{
    T* found = parent->findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no %s in %s", name, qPrintable(parent->objectName()));
    return found;
}

// The five ways a searchDialog row can end the dialog: the OK and Cancel buttons, Return or Escape
// in the entry, and closing the window frame.
enum class SearchAction { OK, Enter, Cancel, Frame, Escape };

} // namespace

// Makes SearchAction known to the meta-type system so QTest::addColumn and QFETCH can carry it in
// data rows.
Q_DECLARE_METATYPE(SearchAction)

// Takes the place of the desktop's browser for "https" addresses.
class BrowserStandIn : public QObject
{
    Q_OBJECT

public:
    // Every URL handed to openUrl, in the order received.
    QList<QUrl> opened;
    // The override cursor shape in force at each openUrl call, or -1 when none was set, kept in
    // step with opened.
    QList<int> cursorsWhileOpening;

public slots:
    // QDesktopServices calls this slot by its name, so the name and the QUrl parameter must match
    // the registration in aboutVersionDoubleClickOpensWebPage.
    void openUrl(const QUrl& url)
    {
        opened << url;
        const QCursor* cursor = QApplication::overrideCursor();
        cursorsWhileOpening << (cursor ? int(cursor->shape()) : -1);
    }
};

// Qt Test runs each private slot as a test, feeds a test from the slot of the same name ending in
// _data, and calls cleanup after every test.
class TestSmallDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Passes an empty QDateTime to Clock::setFixed after every test, so a time fixed by
    // aboutCalendarShowsTodayInGrey does not carry into later tests.
    void cleanup() { Clock::setFixed({}); }

    // --- search dialog ---------------------------------------------------

    void searchDialog_data()
    {
        // mode goes into Globals().SearchMode and typed is keyed into Edit1. action ends the
        // dialog. The remaining columns are the expected SearchText, exec() code, window title and
        // label text.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<SearchAction>("action");
        QTest::addColumn<QString>("searchText"); // SearchText was "Earlier" before
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("label");

        const QString scheduleCaption = QStringLiteral("Search for Schedule Name");
        const QString scheduleLabel = QStringLiteral("Enter Schedule Name");
        const QString textCaption = QStringLiteral("Search for Text");
        const QString textLabel = QStringLiteral("Enter Text to Find");
        // Result codes are kept as int to compare directly with what exec() returns.
        const int accepted = QDialog::Accepted;
        const int rejected = QDialog::Rejected;

        QTest::newRow("schedule name, OK") << "S" << "Weekly" << SearchAction::OK << "Weekly" << accepted
                                           << scheduleCaption << scheduleLabel;
        QTest::newRow("schedule name, Enter") << "S" << "Dentist" << SearchAction::Enter << "Dentist"
                                              << accepted << scheduleCaption << scheduleLabel;
        // An empty entry is still accepted, and the empty text is stored.
        QTest::newRow("schedule name, OK on empty entry") << "S" << "" << SearchAction::OK << "" << accepted
                                                          << scheduleCaption << scheduleLabel;
        // Cancel both rejects and empties SearchText.
        QTest::newRow("schedule name, Cancel empties") << "S" << "Weekly" << SearchAction::Cancel << ""
                                                       << rejected << scheduleCaption << scheduleLabel;
        // Closing the frame or pressing Escape rejects, but leaves the "Earlier" text seeded by
        // searchDialog in place.
        QTest::newRow("schedule name, frame keeps") << "S" << "Weekly" << SearchAction::Frame << "Earlier"
                                                    << rejected << scheduleCaption << scheduleLabel;
        QTest::newRow("schedule name, Escape keeps") << "S" << "Weekly" << SearchAction::Escape << "Earlier"
                                                     << rejected << scheduleCaption << scheduleLabel;
        // Mode "" and mode "T" both give the text caption and label; only "S" gives the schedule
        // ones here.
        QTest::newRow("text, OK") << "" << "Smith" << SearchAction::OK << "Smith" << accepted << textCaption
                                  << textLabel;
        QTest::newRow("text, Enter") << "T" << "42" << SearchAction::Enter << "42" << accepted << textCaption
                                     << textLabel;
        QTest::newRow("text, Cancel empties") << "" << "Smith" << SearchAction::Cancel << "" << rejected
                                              << textCaption << textLabel;
    }

    void searchDialog()
    {
        QFETCH(QString, mode);
        QFETCH(QString, typed);
        QFETCH(SearchAction, action);
        QFETCH(QString, searchText);
        QFETCH(int, result);
        QFETCH(QString, caption);
        QFETCH(QString, label);

        TempDataDir dir;
        startGlobals(dir.path());
        Globals().SearchMode = mode;
        // Seeding "Earlier" tells rows that must leave SearchText alone apart from rows that empty
        // it.
        Globals().SearchText = QStringLiteral("Earlier");

        TTextSrch1 dialog;
        QString shownCaption;
        QString shownLabel;
        int answered = 0;
        // The callback checks that the modal widget is this dialog. It reads the caption and label
        // before any typing, then ends the dialog in the way the row asks.
        answerNextModal(
            [&](QWidget* modal) {
                QCOMPARE(modal, &dialog);
                shownCaption = dialog.windowTitle();
                shownLabel = child<QLabel>(&dialog, "Label1")->text();
                auto* entry = child<QLineEdit>(&dialog, "Edit1");
                QTest::keyClicks(entry, typed);
                switch (action) {
                case SearchAction::OK:
                    QTest::mouseClick(child<QPushButton>(&dialog, "OKBtn"), Qt::LeftButton);
                    break;
                case SearchAction::Enter: QTest::keyClick(entry, Qt::Key_Return); break;
                case SearchAction::Cancel:
                    QTest::mouseClick(child<QPushButton>(&dialog, "CancelBtn"), Qt::LeftButton);
                    break;
                case SearchAction::Frame: dialog.close(); break;
                case SearchAction::Escape: QTest::keyClick(entry, Qt::Key_Escape); break;
                }
            },
            &answered);
        // exec() returns only once the callback's action has closed the dialog.
        const int code = dialog.exec();

        // A count of 1 proves the callback ran once, so the captured caption and label were really
        // filled in.
        QCOMPARE(answered, 1);
        QCOMPARE(code, result);
        QCOMPARE(Globals().SearchText, searchText);
        QCOMPARE(shownCaption, caption);
        QCOMPARE(shownLabel, label);
        QVERIFY(dialog.isHidden());
    }

    // Uses one dialog for two exec() runs. The text accepted the first time must be shown in
    // Edit1, with focus, on the next showing. Cancel then empties SearchText.
    void searchEntryKeepsTheLastText()
    {
        TempDataDir dir;
        startGlobals(dir.path());
        TTextSrch1 dialog;

        answerNextModal([&](QWidget*) {
            QTest::keyClicks(child<QLineEdit>(&dialog, "Edit1"), QStringLiteral("Week"));
            QTest::mouseClick(child<QPushButton>(&dialog, "OKBtn"), Qt::LeftButton);
        });
        dialog.exec();
        QCOMPARE(Globals().SearchText, QStringLiteral("Week"));

        QString shown;
        bool focused = false;
        answerNextModal([&](QWidget*) {
            shown = child<QLineEdit>(&dialog, "Edit1")->text();
            focused = dialog.focusWidget() == child<QLineEdit>(&dialog, "Edit1");
            QTest::mouseClick(child<QPushButton>(&dialog, "HelpBtn"), Qt::LeftButton); // does nothing
            QVERIFY(dialog.isVisible());
            QTest::mouseClick(child<QPushButton>(&dialog, "CancelBtn"), Qt::LeftButton);
        });
        dialog.exec();
        QCOMPARE(shown, QStringLiteral("Week"));
        QVERIFY(focused);
        QCOMPARE(Globals().SearchText, QString());
    }

    void searchDialogLayout_data()
    {
        QTest::addColumn<bool>("bold");
        QTest::newRow("normal type") << false;
        QTest::newRow("bold type") << true;
    }

    // Shows the dialog without exec so its geometry can be read, once in normal and once in bold
    // type.
    void searchDialogLayout()
    {
        QFETCH(bool, bold);
        TempDataDir dir;
        startGlobals(dir.path(), bold);
        TTextSrch1 dialog;
        dialog.show();

        // The designed size is where it starts; bold type may need more.
        QVERIFY(dialog.width() >= 314 && dialog.height() >= 130);
        // The dialog must be flagged to stay above other windows.
        QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);

        const struct
        {
            const char* name;
            const char* hint;
        } controls[] = {
            {"Label1", ""},
            {"Edit1", "Enter letters and/or numbers to match"},
            {"OKBtn", "Perform Search"},
            {"CancelBtn", "Close Search Window"},
            {"HelpBtn", "Help with Search"},
        };
        // Every control's tooltip must match exactly; Label1 must have none.
        for (const auto& c : controls)
            QCOMPARE(child<QWidget>(&dialog, c.name)->toolTip(), QString::fromLatin1(c.hint));
        // The label over its entry, the buttons in a row below, as designed.
        auto* label = child<QLabel>(&dialog, "Label1");
        auto* entry = child<QLineEdit>(&dialog, "Edit1");
        // The buddy ties the label to the entry, and the entry must carry an accessible name of
        // its own.
        QCOMPARE(label->buddy(), entry);
        QVERIFY(!entry->accessibleName().isEmpty());
        // Label and entry share a left edge, and the entry keeps at least its designed width of
        // 247.
        QCOMPARE(label->x(), entry->x());
        QVERIFY(entry->width() >= 247);
        QVERIFY_NONE(Arrangement::columnInOrder({label, entry, child<QWidget>(&dialog, "OKBtn")}));
        QVERIFY_NONE(Arrangement::rowInOrder({child<QWidget>(&dialog, "OKBtn"), child<QWidget>(&dialog, "CancelBtn"),
                                              child<QWidget>(&dialog, "HelpBtn")},
                                             QSize(75, 25)));
        // UseBoldType from startGlobals must reach the label's font.
        QCOMPARE(child<QLabel>(&dialog, "Label1")->font().bold(), bold);
        // clippedTexts and overlappingChildren return descriptions of problems; an empty list
        // passes.
        QVERIFY_NONE(LayoutChecks::clippedTexts(&dialog));
        QVERIFY_NONE(LayoutChecks::overlappingChildren(child<QWidget>(&dialog, "Panel1")));
    }

    // --- About window ------------------------------------------------------

    void aboutTextsAndLayout_data()
    {
        QTest::addColumn<bool>("bold");
        QTest::newRow("normal type") << false;
        QTest::newRow("bold type") << true;
    }

    // Sizes are checked as minimums because bold type may enlarge the window.
    void aboutTextsAndLayout()
    {
        QFETCH(bool, bold);
        TempDataDir dir;
        startGlobals(dir.path(), bold);
        TAbout1 about;
        about.show();

        QCOMPARE(about.windowTitle(), QStringLiteral("About Quillery"));
        QVERIFY(about.width() >= 344 && about.height() >= 378);
        QCOMPARE(child<QLabel>(&about, "DescriptionLabel")->text(),
                 QStringLiteral("Quillery organizes Names and Addresses, Schedules, and Clip Notes."));
        auto* version = child<QLabel>(&about, "VersionLabel");
        QVERIFY(version->text().contains(QStringLiteral("Quillery")));
        QVERIFY(version->text().contains(QStringLiteral("3.0")));
        QVERIFY(version->text().contains(QStringLiteral("The Quillery Developers")));
        // The pointing-hand cursor marks the version label as clickable;
        // aboutVersionDoubleClickOpensWebPage checks what a double-click does.
        QCOMPARE(version->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(version->width() >= 280 && version->height() >= 54);
        QVERIFY(!child<QLabel>(&about, "ProgramIcon")->pixmap().isNull());

        const struct
        {
            const char* name;
            int x;
            const char* hint;
        } buttons[] = {
            {"OKBtn", 20, "Close About Window"},
            {"CancelBtn", 134, "Close About Window"},
            {"HelpBtn", 248, "Help for About Window"},
        };
        QList<QWidget*> row;
        // Checks each button's tooltip and collects the buttons in listed order for the row check.
        // OK and Cancel share a hint because both close the window.
        for (const auto& b : buttons) {
            QWidget* w = child<QWidget>(&about, b.name);
            QCOMPARE(w->toolTip(), QString::fromLatin1(b.hint));
            row << w;
        }
        // Icon and version at the top, the description, the calendar, then
        // the buttons in a row at the bottom.
        QVERIFY_NONE(Arrangement::rowInOrder(row, QSize(75, 25)));
        auto* calendarPanel = child<QWidget>(&about, "CalendarPanel");
        QVERIFY_NONE(Arrangement::columnInOrder({version, child<QWidget>(&about, "DescriptionLabel"), calendarPanel,
                                                 row.first()}));
        // The icon's right edge must lie left of the version label, putting the two side by side.
        QVERIFY(child<QWidget>(&about, "ProgramIcon")->geometry().right() < version->x());
        QCOMPARE(child<QLabel>(&about, "DescriptionLabel")->font().bold(), bold);
        QVERIFY_NONE(LayoutChecks::clippedTexts(&about));
        QVERIFY_NONE(LayoutChecks::overlappingChildren(child<QWidget>(&about, "Panel1")));
        // The calendar's days, headings and month bar all fit; it is at least
        // its designed 196 x 153.
        auto* calendar = child<QCalendarWidget>(&about, "MonthCalendar1");
        QVERIFY(calendar->width() >= 196 && calendar->height() >= 153);
        // The calendar's own minimumSizeHint must fit in its actual size, or part of the grid
        // would be cut off; on failure the message reports the size needed.
        QVERIFY2(calendar->minimumSizeHint().width() <= calendar->width()
                     && calendar->minimumSizeHint().height() <= calendar->height(),
                 qPrintable(QStringLiteral("calendar needs %1 x %2")
                                .arg(calendar->minimumSizeHint().width())
                                .arg(calendar->minimumSizeHint().height())));
    }

    void aboutCalendarShowsTodayInGrey()
    {
        TempDataDir dir;
        startGlobals(dir.path());
        // A fixed clock makes today's date known to the test.
        Clock::setFixed(QDateTime(QDate(2031, 8, 17), QTime(9, 30)));
        TAbout1 about;
        about.show();

        auto* calendar = child<QCalendarWidget>(&about, "MonthCalendar1");
        QCOMPARE(calendar->selectedDate(), QDate(2031, 8, 17));
        QCOMPARE(calendar->yearShown(), 2031);
        QCOMPARE(calendar->monthShown(), 8);

        // Grey ground, black text, including Saturdays and Sundays.
        auto* days = calendar->findChild<QTableView*>();
        QVERIFY(days);
        // grab() renders the day table as drawn, so the counts below reflect the colours actually
        // painted.
        const QImage image = days->viewport()->grab().toImage();
        int grey = 0, black = 0, reddish = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Exactly 0x808080 counts as grey. Under 40 in every channel counts as black text.
                // Red more than 60 above both green and blue counts as reddish, which weekend days
                // drawn in red would produce.
                if (c == QColor(0x80, 0x80, 0x80))
                    ++grey;
                else if (c.red() < 40 && c.green() < 40 && c.blue() < 40)
                    ++black;
                else if (c.red() > c.green() + 60 && c.red() > c.blue() + 60)
                    ++reddish;
            }
        const int all = image.width() * image.height();
        // Grey must cover over half the viewport; for example, 200 x 120 pixels is 24000, so more
        // than 12000 must be grey.
        QVERIFY2(grey > all / 2, qPrintable(QStringLiteral("%1 of %2 pixels grey").arg(grey).arg(all)));
        QVERIFY(black > 0);
        QCOMPARE(reddish, 0);

        // The next showing follows the clock.
        about.hide();
        // Hiding and showing again under a new fixed time must move both the selection and the
        // month shown.
        Clock::setFixed(QDateTime(QDate(2032, 1, 2), QTime(8, 0)));
        about.show();
        QCOMPARE(calendar->selectedDate(), QDate(2032, 1, 2));
        QCOMPARE(calendar->monthShown(), 1);
    }

    void aboutFocusOnOK()
    {
        TempDataDir dir;
        startGlobals(dir.path());
        TAbout1 about;
        about.show();
        // OKBtn must already hold focus when the window first appears.
        QCOMPARE(about.focusWidget(), child<QWidget>(&about, "OKBtn"));
    }

    void aboutButtonsClose_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("OK") << "OKBtn" << int(QDialog::Accepted);
        QTest::newRow("Cancel") << "CancelBtn" << int(QDialog::Rejected);
    }

    // Either button hides the window. result() then gives Accepted for OK and Rejected for Cancel.
    void aboutButtonsClose()
    {
        QFETCH(QString, button);
        QFETCH(int, result);
        TempDataDir dir;
        startGlobals(dir.path());
        TAbout1 about;
        about.show();
        QTest::mouseClick(child<QPushButton>(&about, qPrintable(button)), Qt::LeftButton);
        QVERIFY(about.isHidden());
        QCOMPARE(about.result(), result);
    }

    void aboutHelpShowsItsPage()
    {
        TempDataDir dir;
        startGlobals(dir.path());
        // A main window is built on the same data directory before the About window. HelpBtn must
        // set HelpPagePath under that directory's Help folder while the About window stays open.
        TAddrBook1 main(dir.path(), nullptr);
        TAbout1 about;
        about.show();
        QTest::mouseClick(child<QPushButton>(&about, "HelpBtn"), Qt::LeftButton);
        QCOMPARE(Globals().HelpPagePath, dir.path() + QStringLiteral("/Help/about_quillery.htm"));
        QVERIFY(about.isVisible());
    }

    void aboutVersionDoubleClickOpensWebPage()
    {
        TempDataDir dir;
        startGlobals(dir.path());
        BrowserStandIn browser;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "openUrl");
        TAbout1 about;
        about.show();
        auto* version = child<QLabel>(&about, "VersionLabel");

        QTest::mouseClick(version, Qt::LeftButton); // a single click does nothing
        QVERIFY(browser.opened.isEmpty());
        QTest::mouseDClick(version, Qt::LeftButton);
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));

        QCOMPARE(browser.opened, QList<QUrl>{QUrl(QStringLiteral("https://quillery.example.org/"))});
        // Exactly one URL must be opened, with the wait cursor set during the call and cleared
        // afterwards.
        QCOMPARE(browser.cursorsWhileOpening, QList<int>{int(Qt::WaitCursor)});
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(about.isVisible());
    }
};

// Creates the QApplication the widgets need and runs every test slot.
QTEST_MAIN(TestSmallDialogs)
#include "test_small_dialogs.moc"
