/*
 * Builds the address book's main window from a fresh data folder whose options file sets bold or
 * normal type, then runs the layout checks on the window and on the dialogs it opens. `start`
 * writes the options file, resets the shared `Globals()` and creates and shows the window, and
 * `cleanup` tears both down after each test. `faultsOf` joins the normal and shrunk layout checks
 * and drops overlap reports for controls listed as floating. The first test walks the main
 * window's pages, three named child windows, the help viewer with its search panel and three
 * stand-alone windows. The others check the toolbar's window list at a narrow width and that the
 * open windows switch type when the settings are applied.
 */
#include "LayoutChecks.h"
#include "TempDir.h"
#include "app/Startup.h"
#include "app/TGlobals.h"
#include "mainwin/SettingsFiles.h"
#include "mainwin/TAddrBook1.h"
#include "mainwin/TDBLogin1.h"
#include "mainwin/TLoadForm1.h"
#include "mainwin/TMDIChild9.h"
#include "mainwin/TTextSrch1.h"
#include "mainwin/WindowStyle.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <algorithm>

namespace {

// The layout faults of `window`, less those of controls that float over
// others by design (named in `floating`, e.g. the help viewer's toolbar and
// search panel over its page).
QStringList faultsOf(QWidget* window, const QStringList& floating = {})
{
    // The faults at the window's own size and those found after shrinking it go into one list, so
    // a control that only collides once space runs short is reported too.
    QStringList faults = LayoutChecks::layoutFaults(window);
    faults += LayoutChecks::layoutFaultsShrunk(window);
    // Only overlap reports are excused, and only when they name one of the floating controls; any
    // other fault about those controls still fails the test.
    faults.removeIf([&](const QString& fault) {
        if (!fault.contains(QLatin1String("overlap: ")))
            return false;
        return std::any_of(floating.begin(), floating.end(), [&](const QString& name) { return fault.contains(name); });
    });
    return faults;
}

// The list expression is evaluated once into a local copy. Its entries, one per line, become the
// failure message, and the do/while wrapper lets the macro stand as a single statement after an
// if.
#define QVERIFY_NO_FAULTS(list)                                                                    \
    do {                                                                                           \
        const QStringList found_ = (list);                                                         \
        QVERIFY2(found_.isEmpty(), qPrintable(found_.join(QLatin1Char('\n'))));                    \
    } while (false)

// The font of every named control, to compare two showings.
QStringList fontsOf(QWidget* window)
{
    QStringList fonts;
    // Unnamed children and those whose names start with "qt_" are skipped. The result keeps
    // findChildren's order, so two lists from the same window compare entry by entry.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            fonts << w->objectName() + QLatin1Char('=') + w->font().toString();
    }
    return fonts;
}

} // namespace

// Every window of the main window's subsystem laid out for the type in use,
// bold and normal, at the scale factor the test runs at (1 and 2).
class TestMainwinLayouts : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDataDir> dir;
    // The main window built by `start`; it is destroyed in `cleanup` before the data folder.
    std::unique_ptr<TAddrBook1> main;

    // Each call starts from a new, empty data folder, so nothing written by an earlier row is read
    // back.
    void start(bool bold)
    {
        dir = std::make_unique<TempDataDir>();
        // The shared globals are reset so that the type and state of the previous row do not carry
        // over into this one.
        Globals() = TGlobals{};
        QStringList options(27);
        for (int line = 5; line <= 12; ++line)
            options[line - 1] = QStringLiteral("0");
        options[23] = bold ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        QFile f(dir->file("Options.INI"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write((options.join("\r\n") + "\r\n").toUtf8());
        f.close();
        // The window is created from the folder that now holds only this options file.
        main = createWindows(dir->path(), nullptr);
        main->show();
        QVERIFY(main->startedUp());
        QCOMPARE(Globals().UseBoldType, bold);
    }

private slots:
    void cleanup()
    {
        // The window goes first, while the folder it was started from still exists.
        main.reset();
        dir.reset();
    }

    void windows_data()
    {
        QTest::addColumn<bool>("bold");
        QTest::newRow("bold type") << true;
        QTest::newRow("normal type") << false;
    }

    void windows()
    {
        QFETCH(bool, bold);
        start(bold);
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        // Only the current page of the main window's tab control is visible, so each of its four
        // pages is made current and checked in turn.
        for (int page = 0; page < 4; ++page) {
            main->findChild<QTabWidget*>("PageControl1")->setCurrentIndex(page);
            QVERIFY_NO_FAULTS(faultsOf(main.get()));
        }

        for (const char* name : {"TSetConf1", "TAbout1", "TSelAdbk1"}) {
            main->showWindow(QLatin1String(name));
            QWidget* window = main->window(QLatin1String(name));
            QVERIFY(window && window->isVisible());
            // Only a window that has the settings tab control gets a check per page; the final
            // check below covers the others.
            if (auto* pages = window->findChild<QTabWidget*>("SettingsPageControl")) {
                for (int page = 0; page < pages->count(); ++page) {
                    pages->setCurrentIndex(page);
                    QVERIFY_NO_FAULTS(faultsOf(window));
                }
            }
            QVERIFY_NO_FAULTS(faultsOf(window));
            // The same type at the next showing.
            const QStringList fonts = fontsOf(window);
            // Hiding and showing again must give every named control the same font as the first
            // showing.
            window->hide();
            main->showWindow(QLatin1String(name));
            QCOMPARE(fontsOf(window), fonts);
            window->hide();
        }

        main->ShowHelpPage(QStringLiteral("Index.Htm"));
        auto* viewer = main->findChild<TMDIChild9*>();
        // The help viewer may be a child of the main window or a top-level window of its own, so
        // the top-level windows are searched when no child is found.
        if (!viewer) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* v = qobject_cast<TMDIChild9*>(w))
                    viewer = v;
        }
        QVERIFY(viewer);
        viewer->findChild<QToolButton*>("SearchBtn")->click();
        QVERIFY(viewer->findChild<QFrame*>("SearchPanel")->isVisible());
        // The toolbar and the search panel sit over the page by design; overlaps that name them
        // are not faults here.
        const QStringList floating{QStringLiteral("ToolBar1"), QStringLiteral("SearchPanel")};
        QVERIFY_NO_FAULTS(faultsOf(viewer, floating));
        viewer->close();

        TTextSrch1 search;
        search.show();
        QVERIFY_NO_FAULTS(faultsOf(&search));
        TDBLogin1 login;
        login.show();
        QVERIFY_NO_FAULTS(faultsOf(&login));
        TLoadForm1 splash;
        splash.show();
        QVERIFY_NO_FAULTS(faultsOf(&splash));
    }

    // The window list on the toolbar shows each open window's caption whole,
    // in bold type too, also when the main window is too narrow for its
    // whole toolbar.
    void windowListShowsWholeCaptions_data() { windows_data(); }

    void windowListShowsWholeCaptions()
    {
        QFETCH(bool, bold);
        start(bold);
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        QVERIFY(main->OpenNoteWindow());
        QVERIFY(main->OpenScheduleWindow());
        QVERIFY(main->OpenAddressWindow(QStringLiteral("Name and Address Maintenance")));
        auto* list = main->findChild<QComboBox*>("CMBADDRESS");
        QVERIFY(list);
        QCOMPARE(list->count(), 3);
        // Without leaving the maximized state the resize would not take effect.
        main->showNormal();
        main->resize(640, 480); // a 1280 x 1024 screen at scale factor 2
        QApplication::processEvents(); // the toolbar lays out again
        QVERIFY(list->isVisible());
        for (int line = 0; line < list->count(); ++line) {
            list->setCurrentIndex(line);
            QStyleOptionComboBox option;
            option.initFrom(list);
            option.currentText = list->currentText();
            option.frame = list->hasFrame();
            // The room is the combo box's text field as the style lays it out for the current
            // entry. The needed width is the caption's advance in the box's font, so a caption
            // clipped by even one pixel fails.
            const QRect room
                = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
            const int needed = list->fontMetrics().horizontalAdvance(list->currentText());
            QVERIFY2(needed <= room.width(),
                     qPrintable(QStringLiteral("%1 needs %2 and has %3").arg(list->currentText()).arg(needed).arg(room.width())));
        }
    }

    // Windows that are open when the settings are confirmed take the new
    // type at once.
    void openWindowsFollowTheBoldOption()
    {
        start(false);
        main->showWindow(QStringLiteral("TSelAdbk1"));
        QWidget* books = main->window(QStringLiteral("TSelAdbk1"));
        auto* label = books->findChild<QLabel*>("Label1");
        QVERIFY(!label->font().bold());
        // Changing the flag alone does nothing to an open window; `settingsApplied` is what makes
        // the label take the new type.
        Globals().UseBoldType = true;
        WindowStyle::settingsApplied();
        QVERIFY(label->font().bold());
        QVERIFY_NO_FAULTS(faultsOf(books));
        Globals().UseBoldType = false;
        WindowStyle::settingsApplied();
        QVERIFY(!label->font().bold());
    }
};

// Creates the application object and runs every private slot. Each data row is run once, with
// `cleanup` after each test.
QTEST_MAIN(TestMainwinLayouts)
#include "test_mainwin_layouts.moc"
