#include "Arrangement.h"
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

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

// Fails with the offending entries when `list` is not empty.
#define QVERIFY_NONE(list)                                                                         \
    do {                                                                                           \
        const QStringList found_ = (list);                                                         \
        QVERIFY2(found_.isEmpty(), qPrintable(found_.join(QStringLiteral("; "))));                \
    } while (false)

namespace {

// Controls drawn by the toolkit itself: their insides are not ours to check.
bool insideToolkitControl(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        if (qobject_cast<const QCalendarWidget*>(p) || qobject_cast<const QAbstractScrollArea*>(p)
            || qobject_cast<const QComboBox*>(p) || qobject_cast<const QTabBar*>(p))
            return true;
    }
    return false;
}

// Every text whole, no two controls of one laid-out container on top of
// each other, every control inside its parent. `floating` names containers
// whose children float over each other by design.
QStringList layoutFaults(QWidget* window, const QStringList& floating = {})
{
    // Only this window's own controls: the secondary windows are its
    // children too.
    QStringList faults;
    QList<QWidget*> roots;
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        roots << main->centralWidget() << main->statusBar();
        for (QToolBar* bar : main->findChildren<QToolBar*>())
            roots << bar;
    } else {
        roots << window;
    }
    for (QWidget* root : std::as_const(roots))
        faults += LayoutChecks::clippedTexts(root);
    QList<QWidget*> containers{window};
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() == window && w->layout() && !insideToolkitControl(w) && !w->isHidden())
            containers << w;
    }
    for (QWidget* c : std::as_const(containers)) {
        if (!floating.contains(c->objectName()) && !qobject_cast<QAbstractScrollArea*>(c))
            faults += LayoutChecks::overlappingChildren(c);
    }
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || !w->isVisible() || insideToolkitControl(w))
            continue;
        if (!w->parentWidget()->rect().contains(w->geometry()))
            faults << w->objectName() + QStringLiteral(" reaches outside ") + w->parentWidget()->objectName();
    }
    return faults;
}

// The font of every named control, to compare two showings.
QStringList fontsOf(QWidget* window)
{
    QStringList fonts;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            fonts << w->objectName() + QLatin1Char('=') + w->font().toString();
    }
    return fonts;
}

} // namespace

// Every window of the main window's subsystem laid out for the type in use:
// bold type on (the widest), at the scale factor the test runs at.
class TestMainwinLayouts : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDataDir> dir;
    std::unique_ptr<TAddrBook1> main;

    void start(bool bold)
    {
        dir = std::make_unique<TempDataDir>();
        Globals() = TGlobals{};
        QStringList options(27);
        for (int line = 5; line <= 12; ++line)
            options[line - 1] = QStringLiteral("0");
        options[23] = bold ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        QFile f(dir->file("Options.INI"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write((options.join("\r\n") + "\r\n").toUtf8());
        f.close();
        main = createWindows(dir->path(), nullptr);
        main->show();
        QVERIFY(main->startedUp());
        QCOMPARE(Globals().UseBoldType, bold);
    }

private slots:
    void cleanup()
    {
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
        QVERIFY_NONE(layoutFaults(main.get()));
        for (int page = 0; page < 4; ++page) {
            main->findChild<QTabWidget*>("PageControl1")->setCurrentIndex(page);
            QVERIFY_NONE(layoutFaults(main.get()));
        }

        for (const char* name : {"TSetConf1", "TAbout1", "TSelAdbk1"}) {
            main->showWindow(QLatin1String(name));
            QWidget* window = main->window(QLatin1String(name));
            QVERIFY(window && window->isVisible());
            if (auto* pages = window->findChild<QTabWidget*>("SettingsPageControl")) {
                for (int page = 0; page < pages->count(); ++page) {
                    pages->setCurrentIndex(page);
                    QVERIFY_NONE(layoutFaults(window));
                }
            }
            QVERIFY_NONE(layoutFaults(window));
            // The same type at the next showing.
            const QStringList fonts = fontsOf(window);
            window->hide();
            main->showWindow(QLatin1String(name));
            QCOMPARE(fontsOf(window), fonts);
            window->hide();
        }

        main->ShowHelpPage(QStringLiteral("Index.Htm"));
        auto* viewer = main->findChild<TMDIChild9*>();
        if (!viewer) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* v = qobject_cast<TMDIChild9*>(w))
                    viewer = v;
        }
        QVERIFY(viewer);
        viewer->findChild<QToolButton*>("SearchBtn")->click();
        QVERIFY(viewer->findChild<QFrame*>("SearchPanel")->isVisible());
        QVERIFY_NONE(layoutFaults(viewer, {QStringLiteral("TMDIChild9")}));
        viewer->close();

        TTextSrch1 search;
        search.show();
        QVERIFY_NONE(layoutFaults(&search));
        TDBLogin1 login;
        login.show();
        QVERIFY_NONE(layoutFaults(&login));
        TLoadForm1 splash;
        splash.show();
        QVERIFY_NONE(layoutFaults(&splash));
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
        Globals().UseBoldType = true;
        WindowStyle::settingsApplied();
        QVERIFY(label->font().bold());
        QVERIFY_NONE(layoutFaults(books));
        Globals().UseBoldType = false;
        WindowStyle::settingsApplied();
        QVERIFY(!label->font().bold());
    }
};

QTEST_MAIN(TestMainwinLayouts)
#include "test_mainwin_layouts.moc"
