/*
 * Checks the colour conversions of SystemColors. Plain values are read as 0x00BBGGRR, with red in
 * the low byte and any top byte other than 0xFF ignored. Values whose top byte is 0xFF are looked
 * up in the current application palette, with unknown entries falling back to Window. Test
 * palettes give every group and role a colour of its own, so a lookup that picks the wrong entry
 * fails. cleanup restores a default palette because setPalette changes state shared by the whole
 * application.
 */
#include "mainwin/SystemColors.h"

#include <QApplication>
#include <QPalette>
#include <QtTest>

namespace {

// A palette in which every role of every group has its own colour, so a
// system colour that picks the wrong role or group cannot come out right.
QPalette distinctPalette(int seed)
{
    QPalette palette;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            // Red carries the seed, green the group and blue the role. For example, seed 7, group
            // 1 and role 2 give (7, 60, 25).
            palette.setColor(static_cast<QPalette::ColorGroup>(group), static_cast<QPalette::ColorRole>(role),
                             QColor(seed, 10 + group * 50, 5 + role * 10));
        }
    }
    return palette;
}

double luminance(const QColor& c)
{
    // Weights the red, green and blue fractions by 0.2126, 0.7152 and 0.0722 with no gamma step,
    // so white gives 1.0 and black 0.
    return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF();
}

} // namespace

class TestSystemColors : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QApplication::setPalette(QPalette()); }

    void rgbByteOrder_data()
    {
        QTest::addColumn<quint32>("value");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("css");

        // For example, 0x00123456 gives red 0x56, green 0x34 and blue 0x12, written as "#563412".
        QTest::newRow("red is the low byte") << 0x000000FFu << QColor(255, 0, 0) << "#ff0000";
        QTest::newRow("green") << 0x0000FF00u << QColor(0, 255, 0) << "#00ff00";
        QTest::newRow("blue is the third byte") << 0x00FF0000u << QColor(0, 0, 255) << "#0000ff";
        QTest::newRow("mixed") << 0x00123456u << QColor(0x56, 0x34, 0x12) << "#563412";
        QTest::newRow("olive") << 0x00008080u << QColor(0x80, 0x80, 0) << "#808000";
        QTest::newRow("navy") << 0x00800000u << QColor(0, 0, 0x80) << "#000080";
        QTest::newRow("black") << 0x00000000u << QColor(0, 0, 0) << "#000000";
        // A top byte other than 0xFF is ignored, so 0x01123456 reads the same as 0x00123456.
        QTest::newRow("other top byte read as RGB") << 0x01123456u << QColor(0x56, 0x34, 0x12) << "#563412";
    }

    void rgbByteOrder()
    {
        QFETCH(quint32, value);
        QFETCH(QColor, color);
        QFETCH(QString, css);

        QCOMPARE(toQColor(value), color);
        QCOMPARE(toCss(value), css);
        // fromQColor never sets the top byte, so the expected value is compared with that byte
        // masked off.
        QCOMPARE(fromQColor(color), value & 0x00FFFFFFu);
    }

    void fromQColorDropsAlphaAndConverts()
    {
        // Alpha is dropped, and HSV or CMYK input is converted to RGB first; for example, HSV hue
        // 0 at full saturation and value gives 0x000000FF.
        QCOMPARE(fromQColor(QColor(0x11, 0x22, 0x33, 0x40)), 0x00332211u);
        QCOMPARE(fromQColor(QColor::fromHsv(0, 255, 255)), 0x000000FFu);
        QCOMPARE(fromQColor(QColor::fromCmyk(0, 0, 0, 0)), 0x00FFFFFFu);
    }

    void systemColorsFromPalette_data()
    {
        QTest::addColumn<quint32>("value");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("role");

        const int active = QPalette::Active;
        // Each row pairs a value whose top byte is 0xFF with the palette group and role its colour
        // must come from. Every row but the grey-text one reads the Active group.
        QTest::newRow("5 window") << 0xFF000005u << active << int(QPalette::Base);
        QTest::newRow("8 window text") << 0xFF000008u << active << int(QPalette::WindowText);
        QTest::newRow("2 active caption") << 0xFF000002u << active << int(QPalette::Highlight);
        QTest::newRow("3 inactive caption") << 0xFF000003u << active << int(QPalette::Midlight);
        QTest::newRow("22 3-D light") << 0xFF000016u << active << int(QPalette::Light);
        QTest::newRow("13 highlight") << 0xFF00000Du << active << int(QPalette::Highlight);
        QTest::newRow("14 highlight text") << 0xFF00000Eu << active << int(QPalette::HighlightedText);
        QTest::newRow("15 button face") << 0xFF00000Fu << active << int(QPalette::Button);
        QTest::newRow("17 grey text") << 0xFF000011u << int(QPalette::Disabled) << int(QPalette::Text);
        QTest::newRow("18 button text") << 0xFF000012u << active << int(QPalette::ButtonText);
        QTest::newRow("21 3-D dark shadow") << 0xFF000015u << active << int(QPalette::Shadow);
        QTest::newRow("23 info text") << 0xFF000017u << active << int(QPalette::ToolTipText);
        QTest::newRow("24 info background") << 0xFF000018u << active << int(QPalette::ToolTipBase);
        QTest::newRow("26 hot light") << 0xFF00001Au << active << int(QPalette::Link);
        QTest::newRow("30 menu bar") << 0xFF00001Eu << active << int(QPalette::Window);

        // Values the lookup does not cover, including any with a middle byte set, must give the
        // Window colour.
        const int window = QPalette::Window;
        QTest::newRow("25 unused") << 0xFF000019u << active << window;
        QTest::newRow("31 past the table") << 0xFF00001Fu << active << window;
        QTest::newRow("255") << 0xFF0000FFu << active << window;
        QTest::newRow("middle bytes set") << 0xFF010005u << active << window;
        QTest::newRow("all ones") << 0xFFFFFFFFu << active << window;
    }

    void systemColorsFromPalette()
    {
        QFETCH(quint32, value);
        QFETCH(int, group);
        QFETCH(int, role);

        // With seed 7, every entry has red 7, so only green and blue tell groups and roles apart.
        const QPalette palette = distinctPalette(7);
        QApplication::setPalette(palette);
        const QColor expected =
            palette.color(static_cast<QPalette::ColorGroup>(group), static_cast<QPalette::ColorRole>(role));
        QCOMPARE(toQColor(value), expected);
        QCOMPARE(toCss(value), expected.name());
    }

    void systemColorsFollowPaletteChanges()
    {
        QApplication::setPalette(distinctPalette(1));
        // The palette must be read at each call: the same value gives red 1, then red 200,
        // matching each palette's seed.
        const QColor before = toQColor(0xFF000005u);
        QApplication::setPalette(distinctPalette(200));
        const QColor after = toQColor(0xFF000005u);
        QCOMPARE(before.red(), 1);
        QCOMPARE(after.red(), 200);
    }

    // With the desktop's own palette the default scheme must stay readable:
    // the default text colours against the backgrounds they are drawn on.
    void defaultSchemeReadable_data()
    {
        QTest::addColumn<quint32>("text");
        QTest::addColumn<quint32>("background");

        QTest::newRow("main window text on inactive caption") << 0xFF000008u << 0xFF000003u;
        QTest::newRow("main window text on active caption end") << 0xFF000008u << 0xFF000002u;
        QTest::newRow("toolbar text on 3-D light") << 0xFF000008u << 0xFF000016u;
        QTest::newRow("selection text on window") << 0xFF000008u << 0xFF000005u;
    }

    void defaultSchemeReadable()
    {
        QFETCH(quint32, text);
        QFETCH(quint32, background);
        // No palette is set here, so the check runs on whatever application palette is current.
        // The luminance gap must exceed 0.25, and the message prints both CSS names.
        QVERIFY2(qAbs(luminance(toQColor(text)) - luminance(toQColor(background))) > 0.25,
                 qPrintable(toCss(text) + " on " + toCss(background)));
    }

    void defaultGradientHasTwoEnds()
    {
        // The main window's wash runs from inactive to active caption.
        QVERIFY(toQColor(0xFF000003u) != toQColor(0xFF000002u));
    }
};

// Creates the QApplication whose palette the lookups read, then runs every test slot.
QTEST_MAIN(TestSystemColors)
#include "test_system_colors.moc"
