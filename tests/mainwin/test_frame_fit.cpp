/*
 * Checks fitStoredFrameInside and fitFrameInside, which place a window frame, given as stored
 * left, top, width and height, inside an available screen area. Each table row pairs stored values
 * and an area with the expected rectangle. The result must also lie inside a non-empty area, and a
 * second fit must leave it unchanged. Stored values are 64-bit, so rows can hold INT_MIN and
 * INT_MAX without wrapping before the function sees them.
 */
#include "mainwin/FrameFit.h"

#include <QtTest>
#include <climits>

// The rule that keeps a window's frame inside the available screen area,
// with the extreme values a hand-edited option file can hold.
class TestFrameFit : public QObject
{
    Q_OBJECT

private slots:
    void fitsStoredValues_data()
    {
        QTest::addColumn<QList<qint64>>("stored"); // left, top, width, height
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("fitted");

        const QRect desk(0, 0, 1280, 1024);
        QTest::newRow("inside stays") << QList<qint64>{100, 200, 600, 400} << desk << QRect(100, 200, 600, 400);
        QTest::newRow("touching the edges stays") << QList<qint64>{0, 0, 1280, 1024} << desk << desk;
        // 857 + 400 = 1257 passes 1024, so top becomes 1024 - 400 = 624; left and size stay.
        QTest::newRow("below the bottom moves up") << QList<qint64>{50, 857, 540, 400} << desk
                                                   << QRect(50, 624, 540, 400);
        // The right edge is pulled in to 1280, so left becomes 1280 - 1000 = 280.
        QTest::newRow("right of the right edge moves left") << QList<qint64>{1500, 100, 1000, 700} << desk
                                                            << QRect(280, 100, 1000, 700);
        QTest::newRow("above and left moves in") << QList<qint64>{-40, -25, 300, 200} << desk
                                                 << QRect(0, 0, 300, 200);
        // Height is cut to the area's 1024, and top moves to 0 to fit it.
        QTest::newRow("taller than the screen shrinks") << QList<qint64>{100, 100, 1000, 1400} << desk
                                                        << QRect(100, 0, 1000, 1024);
        QTest::newRow("12000 x 12000 shrinks to the screen") << QList<qint64>{0, 0, 12000, 12000} << desk << desk;
        // A width of zero or a negative height takes the 640 x 480 fallback, while the position is
        // kept.
        QTest::newRow("no size takes the fallback") << QList<qint64>{10, 20, 0, -5} << desk
                                                    << QRect(10, 20, 640, 480);
        // Width and height are cut to the screen, then the position is clamped to 0, 0.
        QTest::newRow("32-bit extremes") << QList<qint64>{INT_MAX, INT_MIN, INT_MAX, INT_MAX} << desk
                                         << QRect(0, 0, 1280, 1024);
        QTest::newRow("most negative left") << QList<qint64>{INT_MIN, 10, 200, 100} << desk << QRect(0, 10, 200, 100);
        const QRect panelled(0, 30, 1024, 738); // a 1024 x 768 screen with a top panel
        QTest::newRow("under a top panel moves down") << QList<qint64>{20, 0, 800, 605} << panelled
                                                      << QRect(20, 30, 800, 605);
        // Height 800 exceeds 738, so it becomes 738 with top at the panel's 30; left becomes 1024
        // - 1000 = 24.
        QTest::newRow("1024 x 768 screen") << QList<qint64>{50, 857, 1000, 800} << panelled
                                           << QRect(24, 30, 1000, 738);
        const QRect second(1280, 0, 1920, 1080); // a second screen to the right
        // The area need not start at 0, 0: a frame inside a second screen at x 1280 stays put.
        QTest::newRow("second screen keeps its place") << QList<qint64>{1500, 100, 600, 400} << second
                                                       << QRect(1500, 100, 600, 400);
        // With an empty area the stored values come back unchanged, since there is nothing to
        // clamp against.
        QTest::newRow("no screen leaves sane values") << QList<qint64>{15, 100, 800, 780} << QRect()
                                                      << QRect(15, 100, 800, 780);
    }

    void fitsStoredValues()
    {
        QFETCH(QList<qint64>, stored);
        QFETCH(QRect, area);
        QFETCH(QRect, fitted);
        // The fallback size is 640 x 480 in every row.
        const QRect result = fitStoredFrameInside(stored[0], stored[1], stored[2], stored[3], area, QSize(640, 480));
        QCOMPARE(result, fitted);
        // An empty QRect contains nothing, so containment and refitting are checked only when
        // there is an area.
        if (!area.isEmpty())
            QVERIFY(area.contains(result));
        // Fitting what was fitted changes nothing.
        if (!area.isEmpty())
            QCOMPARE(fitFrameInside(result, area, QSize(640, 480)), result);
    }

    // With no area and no fallback, the largest stored values must still give a rectangle whose
    // right and bottom lie past its left and top, so left + width must not wrap past INT_MAX.
    void noScreenKeepsExtremesFromOverflowing()
    {
        const QRect r = fitStoredFrameInside(INT_MAX, INT_MAX, INT_MAX, INT_MAX, QRect(), QSize());
        QVERIFY(r.right() > r.left());
        QVERIFY(r.bottom() > r.top());
    }
};

QTEST_GUILESS_MAIN(TestFrameFit)
#include "test_frame_fit.moc"
