#include "RecordTestSupport.h"
#include "LayoutChecks.h"
#include "records/TAddrType1.h"
#include "records/TBookMain1.h"
#include "records/TFrmLetr1.h"
#include "records/TUserInfo1.h"

#include <QScreen>
#include <functional>

using namespace recordtest;

// The separate record windows on a screen smaller than they are: this
// program runs on a 640 x 512 desktop (a 1280 x 1024 screen at scale
// factor 2, see CMakeLists.txt). A window grows to its starting size as it
// is first shown; it must still end inside the screen, every text whole,
// the rest reached by scrolling.
class TestRecordWindowFit : public QObject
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
        QTest::addColumn<bool>("largerThanScreen"); // what it holds, at its starting size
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
        const QSize wanted = window->sizeHint();
        QCOMPARE(wanted.width() > desk.width() || wanted.height() > desk.height(), largerThanScreen);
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

QTEST_MAIN(TestRecordWindowFit)
#include "test_record_window_fit.moc"
