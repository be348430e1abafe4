/*
 * Checks that windows asked for off the screen end up inside the primary screen's available area,
 * that a frame already inside is kept exactly, and that the main window's frame survives restarts.
 * The main window is built with createWindows on a temporary folder and closed so Options.INI is
 * written, then read back through storedFrame. The globals are reset before each start so no state
 * carries from one window to the next. Hand-written option files test how stored values outside
 * the screen are fitted.
 */
#include "app/Startup.h"
#include "app/TGlobals.h"
#include "mainwin/FrameFit.h"
#include "mainwin/TAddrBook1.h"
#include "mainwin/WindowPlacement.h"
#include "TempDir.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtTest>

// Windows open inside the available screen area, and the main window comes
// back where it was, its frame geometry stored in "Options.INI".
class TestWindowPlacement : public QObject
{
    Q_OBJECT

    static QRect desk() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // Returns an empty list when the file can't be opened, which storedFrame treats as no stored
    // frame; lines split on '\n' alone keep any '\r', which trimmed() later removes.
    static QList<QByteArray> optionLines(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return f.readAll().split('\n');
    }

    // Lines 5 to 8: left, top, height, width.
    static QRect storedFrame(const QString& path)
    {
        const QList<QByteArray> lines = optionLines(path);
        if (lines.size() < 8)
            return {};
        // The file stores height before width, so the rectangle's width comes from lines[7] and
        // its height from lines[6].
        return QRect(lines[4].trimmed().toInt(), lines[5].trimmed().toInt(), lines[7].trimmed().toInt(),
                     lines[6].trimmed().toInt());
    }

    // Puts hand-made lines, each ended by CRLF, into the file before the program starts.
    static void writeOptions(const QString& path, const QList<QByteArray>& lines)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QByteArray& line : lines)
            f.write(line + "\r\n");
    }

private slots:
    void init() { Globals() = TGlobals{}; }

    void windowAskedOffTheScreenComesBackInside_data()
    {
        QTest::addColumn<QRect>("asked");
        // Starting 20 pixels above the bottom edge, the window would hang mostly below the screen.
        QTest::newRow("below the bottom") << QRect(50, desk().bottom() - 20, 300, 200);
        QTest::newRow("left and above") << QRect(-400, -300, 300, 200);
        QTest::newRow("larger than the screen") << QRect(0, 0, 12000, 12000);
        QTest::newRow("far away") << QRect(100000, 100000, 300, 200);
    }

    void windowAskedOffTheScreenComesBackInside()
    {
        QFETCH(QRect, asked);
        QWidget placed;
        WindowPlacement::placeFrame(&placed, asked);
        placed.show();
        QVERIFY(QTest::qWaitForWindowExposed(&placed));
        QVERIFY2(desk().contains(placed.frameGeometry()), "placeFrame left the window off the screen");

        // A window at fixed coordinates that keeps itself inside the screen,
        // at every showing.
        QWidget designed;
        WindowPlacement::keepInsideScreen(&designed);
        designed.setGeometry(asked.intersected(QRect(-100000, -100000, 200000, 200000)));
        designed.show();
        QVERIFY(QTest::qWaitForWindowExposed(&designed));
        QVERIFY(desk().contains(designed.frameGeometry()));
        designed.hide();
        // Moving it past the bottom-right corner while hidden checks that the fitting happens at
        // every showing, not only the first.
        designed.move(desk().right() + 50, desk().bottom() + 50);
        designed.show();
        QVERIFY(desk().contains(designed.frameGeometry()));
    }

    void windowInsideTheScreenStaysWhereItWasPut()
    {
        const QRect asked(desk().x() + 20, desk().y() + 30, 300, 200);
        QWidget placed;
        WindowPlacement::placeFrame(&placed, asked);
        placed.show();
        QVERIFY(QTest::qWaitForWindowExposed(&placed));
        // frameOf reports the frame geometry, which must equal the asked rectangle when that
        // already lies inside.
        QCOMPARE(WindowPlacement::frameOf(&placed), asked);
    }

    void frameGeometryRoundTripsOverSeveralRestarts()
    {
        TempDataDir dir;
        const QString options = dir.file("Options.INI");
        const QRect frame(desk().x() + 40, desk().y() + 30, 700, 500);
        {
            auto main = createWindows(dir.path(), nullptr);
            main->show();
            QVERIFY(main->startedUp());
            WindowPlacement::placeFrame(main.get(), frame);
            QCOMPARE(WindowPlacement::frameOf(main.get()), frame);
            // Closing writes the frame to Options.INI, checked just after the scope.
            main->close();
        }
        QCOMPARE(storedFrame(options), frame);
        // Each restart reads and writes the frame again; three rounds show that no shift builds up
        // from one round to the next.
        for (int restart = 1; restart <= 3; ++restart) {
            Globals() = TGlobals{};
            auto main = createWindows(dir.path(), nullptr);
            main->show();
            QVERIFY(main->startedUp());
            QCOMPARE(WindowPlacement::frameOf(main.get()), frame);
            main->close();
            QCOMPARE(storedFrame(options), frame);
        }
    }

    // A hand-edited file: the window opens inside the screen, and what is
    // written back at exit is the fitted geometry, not the file's values.
    void storedGeometryOutsideTheScreenIsKeptInside_data()
    {
        QTest::addColumn<QList<QByteArray>>("geometry"); // lines 5 to 8: left, top, height, width
        QTest::newRow("12000 x 12000") << QList<QByteArray>{"0", "0", "12000", "12000"};
        QTest::newRow("off to the right and below") << QList<QByteArray>{"5000", "4000", "500", "600"};
        QTest::newRow("negative position") << QList<QByteArray>{"-3000", "-2000", "400", "500"};
        // Values at the int limits, where left plus width no longer fits an int, must still give a
        // window inside the screen.
        QTest::newRow("32-bit extremes") << QList<QByteArray>{"2147483647", "-2147483648", "2147483647", "2147483647"};
    }

    void storedGeometryOutsideTheScreenIsKeptInside()
    {
        QFETCH(QList<QByteArray>, geometry);
        TempDataDir dir;
        const QString options = dir.file("Options.INI");
        writeOptions(options, QList<QByteArray>{"", "", "", ""} + geometry);

        auto main = createWindows(dir.path(), nullptr);
        main->show();
        QVERIFY(main->startedUp());
        QVERIFY(desk().contains(WindowPlacement::frameOf(main.get())));
        main->close();
        const QRect written = storedFrame(options);
        // Checked first so a file that was not written fails here, apart from the containment
        // check.
        QVERIFY(!written.isEmpty());
        QVERIFY2(desk().contains(written), qPrintable(QStringLiteral("written back: %1,%2 %3 x %4")
                                                          .arg(written.x()).arg(written.y())
                                                          .arg(written.width()).arg(written.height())));
    }
};

QTEST_MAIN(TestWindowPlacement)
#include "test_window_placement.moc"
