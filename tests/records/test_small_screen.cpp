#include "RecordTestSupport.h"
#include "LayoutChecks.h"
#include "records/TAddrType1.h"
#include "records/TBookMain1.h"
#include "records/TFrmLetr1.h"
#include "records/TUserInfo1.h"
#include "reports/TAddrRept1.h"
#include "reports/TLablRept1.h"

#include <QScreen>
#include <functional>

using namespace recordtest;

// Separate windows on a screen smaller than they are: this program runs on
// a 640 x 512 desktop (a 1280 x 1024 screen at scale factor 2, see
// CMakeLists.txt). A window grows to what its controls need as it is first
// shown; it must still end inside the screen, title bar and borders
// included, every text whole, the rest reached by scrolling.
class TestSmallScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDataDir> dir;

private slots:
    void init()
    {
        dir = std::make_unique<TempDataDir>();
        prepareFolder(*dir);
    }

    void cleanup() { dir.reset(); }

    void firstShowingEndsInsideASmallScreen_data()
    {
        using Make = std::function<QWidget*()>;
        QTest::addColumn<Make>("make");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("largerThanScreen"); // what it holds is (true) or may be (false)
        const struct
        {
            const char* name;
            Make make;
            bool larger;
        } windows[] = {
            {"address books", [] { return new TBookMain1; }, false},
            {"address types", [] { return new TAddrType1; }, false},
            {"personal information", [] { return new TUserInfo1; }, true},
            {"form letters", [] { return new TFrmLetr1; }, true},
            {"label setup", [] { return new TLablRept1; }, false},
            {"form letter report", [] {
                 Globals().AddressReportMode = QStringLiteral("F");
                 return new TAddrRept1;
             }, false},
        };
        for (const auto& w : windows) {
            QTest::addRow("%s, normal", w.name) << w.make << false << w.larger;
            QTest::addRow("%s, bold", w.name) << w.make << true << w.larger;
        }
    }

    void firstShowingEndsInsideASmallScreen()
    {
        QFETCH(std::function<QWidget*()>, make);
        QFETCH(bool, bold);
        QFETCH(bool, largerThanScreen);
        const QRect desk = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(desk.width() <= 640 && desk.height() <= 512, "the screen is large enough for every window");
        Globals().UseBoldType = bold;

        std::unique_ptr<QWidget> window(make());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QApplication::processEvents();
        if (largerThanScreen) {
            const QSize wanted = window->sizeHint();
            QVERIFY(wanted.width() > desk.width() || wanted.height() > desk.height());
        }
        QVERIFY2(desk.contains(window->frameGeometry()),
                 qPrintable(QStringLiteral("frame %1,%2 %3x%4 outside the screen %5x%6")
                                .arg(window->frameGeometry().x())
                                .arg(window->frameGeometry().y())
                                .arg(window->frameGeometry().width())
                                .arg(window->frameGeometry().height())
                                .arg(desk.width())
                                .arg(desk.height())));
        QVERIFY_LAYOUT(window.get());

        // Shown again, it stays inside.
        window->hide();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(desk.contains(window->frameGeometry()));
    }
};

QTEST_MAIN(TestSmallScreen)
#include "test_small_screen.moc"
