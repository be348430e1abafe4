/*
 * Tests the layout checker from both sides: windows built to fit must pass QVERIFY_LAYOUT, and
 * windows with hand-set geometries must yield the expected fault strings from
 * LayoutChecks::layoutFaults. The first two tests pin the environment the rest rely on, the
 * installed font families and the primary screen size, so text widths and fits come out the same
 * on every run. Each window is shown and waited on until exposed before it is checked, so its
 * widgets have been laid out on screen. The last test is data-driven and compares the result of
 * layoutFaultsShrunk with whether the content scrolls.
 */
#include "LayoutChecks.h"

#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

// The layout check finds what it is meant to find, and passes a window that
// fits; the test environment has only the fonts of a fresh machine.
class TestLayoutChecks : public QObject
{
    Q_OBJECT

private slots:
    void onlyTheFreshMachineFonts()
    {
        const QStringList families = QFontDatabase::families();
        // DejaVu Sans must be present because the fallback check at the end of this test expects
        // it.
        QVERIFY(families.contains(QStringLiteral("DejaVu Sans")));
        // Besides DejaVu only the generic names Qt lists for its own use.
        const QStringList generic{QStringLiteral("Monospace"), QStringLiteral("Sans Serif"), QStringLiteral("Serif")};
        // Any other family fails with its own name as the message, so an extra installed font is
        // named in the output.
        for (const QString& family : families)
            QVERIFY2(family.startsWith(QStringLiteral("DejaVu")) || generic.contains(family), qPrintable(family));
        // A family the machine lacks comes out as the sans.
        QFont tahoma(QStringLiteral("Tahoma"), 8);
        // QFontInfo reports the font actually resolved, not the one requested, so this shows that
        // a family the machine lacks falls back to DejaVu Sans.
        QCOMPARE(QFontInfo(tahoma).family(), QStringLiteral("DejaVu Sans"));
    }

    void screenIsTheSameAtEveryScale()
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // A fixed 1280 by 1024 screen keeps fit and outside results independent of the machine and
        // its scale factor.
        QCOMPARE(screen.size(), QSize(1280, 1024));
    }

    void aWindowThatFitsPasses()
    {
        QWidget window;
        auto* form = new QFormLayout;
        auto* entry = new QLineEdit;
        auto* label = new QLabel(QStringLiteral("Enter Address Book Icon Location"));
        label->setBuddy(entry);
        form->addRow(label, entry);
        auto* group = new QGroupBox(QStringLiteral("A group with a long caption"));
        auto* inner = new QVBoxLayout(group);
        inner->addWidget(new QPushButton(QStringLiteral("&Save the Letter")));
        auto* tabs = new QTabWidget;
        tabs->addTab(new QWidget, QStringLiteral("General Settings"));
        tabs->addTab(new QWidget, QStringLiteral("Colours"));
        auto* top = new QVBoxLayout(&window);
        top->addLayout(form);
        top->addWidget(group);
        top->addWidget(tabs);
        // The bold font set on the window is inherited by its children and widens every text, and
        // the layouts must still give each one room.
        QFont bold = window.font();
        bold.setBold(true);
        window.setFont(bold);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY_LAYOUT(&window);
    }

    // Qt's own parts of a main window (menu bar, tool bar, status bar, an
    // MDI area with child windows overlapping) are no fault.
    void aMainWindowWithChildWindowsPasses()
    {
        QMainWindow window;
        window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
        window.addToolBar(QStringLiteral("Tools"))->addAction(QStringLiteral("Go"));
        window.statusBar()->addWidget(new QLabel(QStringLiteral("Ready")));
        auto* area = new QMdiArea;
        window.setCentralWidget(area);
        for (int i = 0; i < 3; ++i) {
            auto* child = new QWidget;
            auto* form = new QFormLayout(child);
            form->addRow(QStringLiteral("Last Name"), new QLineEdit);
            area->addSubWindow(child)->show();
        }
        // Cascading makes the sub-windows overlap on purpose, and the check must not report that.
        area->cascadeSubWindows();
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY_LAYOUT(&window);
    }

    void clippedTextsAreFound()
    {
        QWidget window;
        window.resize(400, 300);
        auto* label = new QLabel(QStringLiteral("Enter Form Letter Name"), &window);
        label->setObjectName(QStringLiteral("Label1"));
        // At 40 pixels wide the label cannot show its text, so the fault must name both the object
        // and the text.
        label->setGeometry(5, 5, 40, 20);
        auto* button = new QPushButton(QStringLiteral("A long caption"), &window);
        button->setObjectName(QStringLiteral("Button1"));
        button->setGeometry(5, 40, 30, 25);
        auto* group = new QGroupBox(QStringLiteral("A long group caption"), &window);
        group->setObjectName(QStringLiteral("Group1"));
        group->setGeometry(5, 80, 40, 40);
        auto* tabs = new QTabWidget(&window);
        tabs->setObjectName(QStringLiteral("Tabs1"));
        tabs->addTab(new QWidget, QStringLiteral("General Settings"));
        tabs->addTab(new QWidget, QStringLiteral("Colours and Fonts"));
        // An 80-pixel-wide tab widget cannot show both titles in full; only the text "General
        // Settings" is looked for in the joined faults, so the exact wording of that fault is left
        // open.
        tabs->setGeometry(5, 130, 80, 80);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QStringList faults = LayoutChecks::layoutFaults(&window);
        const QString all = faults.join(QLatin1Char('\n'));
        QVERIFY2(all.contains(QStringLiteral("clipped: Label1: Enter Form Letter Name")), qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("clipped: Button1")), qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("clipped: Group1")), qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("General Settings")), qPrintable(all));
    }

    void overlapsAndOutsidersAreFound()
    {
        QWidget window;
        window.resize(200, 100);
        auto* a = new QLineEdit(&window);
        a->setObjectName(QStringLiteral("EditA"));
        a->setGeometry(5, 5, 100, 22);
        auto* b = new QLineEdit(&window);
        b->setObjectName(QStringLiteral("EditB"));
        // EditB starts at x 50, inside EditA's 5 to 105, and at y 10, inside 5 to 27, so the two
        // overlap.
        b->setGeometry(50, 10, 100, 22);
        auto* c = new QLineEdit(&window);
        c->setObjectName(QStringLiteral("EditC"));
        // EditC spans x 150 to 250 and y 70 to 92, past the 200 by 100 window, and the fault names
        // the parent by its class.
        c->setGeometry(150, 70, 100, 22);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QStringList faults = LayoutChecks::layoutFaults(&window);
        QVERIFY2(faults.contains(QStringLiteral("overlap: EditA / EditB")), qPrintable(faults.join('\n')));
        QVERIFY2(faults.contains(QStringLiteral("outside: EditC in QWidget")), qPrintable(faults.join('\n')));
        // Exactly two faults means nothing else is reported, such as EditB's right edge meeting
        // EditC's left edge at x 150.
        QCOMPARE(faults.size(), 2);
    }

    // Made smaller than its content, a window without a scroll area squeezes
    // its labels; one whose content scrolls keeps them whole.
    void shrunkWindowMustScroll_data()
    {
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("without a scroll area") << false;
        QTest::newRow("content in a scroll area") << true;
    }

    void shrunkWindowMustScroll()
    {
        QFETCH(bool, scrolls);
        QWidget window;
        auto* content = new QWidget;
        auto* grid = new QGridLayout(content);
        for (int row = 0; row < 8; ++row) {
            auto* entry = new QLineEdit;
            entry->setObjectName(QStringLiteral("Edit%1").arg(row));
            auto* label = new QLabel(QStringLiteral("Enter Address Book Name %1").arg(row));
            label->setObjectName(QStringLiteral("Label%1").arg(row));
            label->setBuddy(entry);
            grid->addWidget(label, row, 0);
            grid->addWidget(entry, row, 1);
        }
        auto* top = new QVBoxLayout(&window);
        if (scrolls) {
            auto* area = new QScrollArea;
            area->setWidgetResizable(true);
            area->setWidget(content);
            top->addWidget(area);
        } else {
            top->addWidget(content);
            // With no size constraint and zero minimum sizes the window can be made smaller than
            // its content, so its labels get squeezed instead of the window refusing to shrink.
            top->setSizeConstraint(QLayout::SetNoConstraint);
            content->setMinimumSize(0, 0);
            for (QWidget* w : content->findChildren<QWidget*>())
                w->setMinimumSize(0, 0);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // At its natural size the window must pass in both rows; only the shrunk check tells them
        // apart.
        QVERIFY_LAYOUT(&window);
        const QStringList shrunk = LayoutChecks::layoutFaultsShrunk(&window);
        // Faults are expected exactly when nothing scrolls: the scroll area keeps the labels
        // whole, while the bare grid squeezes them.
        QCOMPARE(shrunk.isEmpty(), scrolls);
    }
};

// QTEST_MAIN builds the application object that the windows and the font and screen queries need,
// then runs every private slot.
QTEST_MAIN(TestLayoutChecks)
#include "test_layout_checks.moc"
