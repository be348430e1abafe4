/*
 * Checks cached text layout and cached item painting against plain, uncached drawing. BoxedText
 * lays out a string once for a font, box, flags and wrap mode, and draws it later. Its pixels are
 * compared with QPainter::drawText, and its whole-line mode is checked for the lines it keeps, its
 * trailing ellipsis and the blank area below. Planner pictures are grabbed after a change and
 * itemChanged, then compared with a freshly built planner, or after a series of scrolls from the
 * screen. Every image uses the application's device pixel ratio and one pixel format, so equal
 * pictures compare equal.
 */
#include "schedules/BoxedText.h"
#include "schedules/Planner.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>
#include <cmath>

// The planner keeps each item's texts laid out and its shapes built between
// paints. These tests hold that to what plain drawing gives: a kept text
// draws the pixels QPainter::drawText draws, and a planner whose items
// changed paints what a new planner holding the changed items paints.
class TestPlannerPainting : public QObject
{
    Q_OBJECT

public:
    // Each value is one change made to the first item or to the planner between the before picture
    // and the comparison. Q_ENUM registers the type so it can serve as a data column.
    enum class Change { Text, Colors, Font, Moved, Stretched, OneSlotHigh, SquareCorners, Selected, PlannerFont, Width };
    Q_ENUM(Change)

private:

    // The image has size × ratio device pixels and carries that ratio, so a painter works in
    // logical coordinates as it does on screen. The white fill lets untouched pixels compare
    // equal.
    static QImage blank(const QSize& size)
    {
        const qreal ratio = qApp->devicePixelRatio();
        QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        return image;
    }

    // Every entry gets the same background colour, so two pictures differ only through the change
    // under test.
    static PlannerEntry entry(int begin, int end, const QStringList& lines)
    {
        PlannerEntry e;
        e.beginSlot = begin;
        e.endSlot = end;
        e.lines = lines;
        e.backgroundColor = 0x00E0F0FF;
        return e;
    }

    // A morning with items side by side, one slot high and long.
    static std::vector<PlannerEntry> morning()
    {
        // [32, 40) and [33, 35) overlap and stand side by side, [41, 42) is one slot high, and the
        // first entry's long text wraps. The first entry is the one each change alters.
        return {entry(32, 40, {"Planning meeting with a long text that wraps", "second line"}),
                entry(33, 35, {"Overlapping"}), entry(41, 42, {"One slot item"}),
                entry(44, 47, {"Lunch", "with Bob"})};
    }

    // Adds the entries in order. The comparisons take items().front() to be the entry added first.
    static void fill(Planner& planner, const std::vector<PlannerEntry>& entries)
    {
        for (const PlannerEntry& e : entries)
            planner.addItem(e);
    }

    // Processing events first lets pending updates run. The viewport is rendered afresh and
    // converted to the same format as blank.
    static QImage picture(Planner& planner)
    {
        QCoreApplication::processEvents();
        return planner.viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }

    // The viewport as the window's backing store holds it.
    static QImage onScreen(Planner& planner)
    {
        // Unlike picture, this reads the window back from the screen, so it shows what scrolling
        // left in the backing store rather than a fresh render.
        QCoreApplication::processEvents();
        QWidget* view = planner.viewport();
        const qreal ratio = qApp->devicePixelRatio();
        // The viewport's offset inside the window and its size are scaled to device pixels to cut
        // it out of the window image.
        const QRect area(view->mapTo(&planner, QPoint(0, 0)) * ratio, view->size() * ratio);
        return planner.screen()->grabWindow(planner.winId()).toImage().copy(area).convertToFormat(
            QImage::Format_ARGB32_Premultiplied);
    }

    static void showAt(Planner& planner, int width)
    {
        planner.resize(width, 500);
        planner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&planner));
        // Every planner compared is shown at the same width and scroll value, so their pictures
        // line up.
        planner.verticalScrollBar()->setValue(640);
    }

private slots:
    void keptTextDrawsLikeDrawText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<int>("flags");
        // In these rows only the alignment bits of flags pass into the QTextOption, and the
        // option's own wrap mode decides the wrapping.
        QTest::addColumn<bool>("wrapAnywhere"); // drawn through a QTextOption
        const int wrapTop = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
        const int leftCentre = Qt::AlignLeft | Qt::AlignVCenter;
        QTest::newRow("two lines") << "Entry 5\nsecond line" << QSize(150, 60) << wrapTop << true;
        QTest::newRow("words wrap") << "Planning meeting with a long text that wraps" << QSize(90, 80) << wrapTop << true;
        QTest::newRow("a long word breaks anywhere, cut at the box")
            << "Averyveryverylongwordthatdoesnotfit and more words" << QSize(80, 33) << wrapTop << true;
        QTest::newRow("carriage returns and tabs") << "one\r\ntwo\tthree" << QSize(150, 60) << wrapTop << true;
        QTest::newRow("word wrap in a narrow box") << "narrow box of words" << QSize(40, 90) << wrapTop << false;
        QTest::newRow("caption") << "9:00 Am - 10:00 Am" << QSize(120, 17) << leftCentre << false;
        QTest::newRow("label at the right") << "12:00 Am" << QSize(60, 19) << int(Qt::AlignRight | Qt::AlignVCenter)
                                            << false;
        QTest::newRow("centred") << ":45" << QSize(60, 19) << int(Qt::AlignHCenter | Qt::AlignBottom) << false;
        QTest::newRow("longer than its box") << "One line text longer than the box" << QSize(60, 10) << leftCentre
                                             << false;
        QTest::newRow("tab on one line") << "a\tb" << QSize(100, 20) << leftCentre << false;
        // A zero box and a negative width must still match whatever drawText draws for them.
        QTest::newRow("empty box") << "text" << QSize(0, 0) << leftCentre << false;
        QTest::newRow("negative width") << "text" << QSize(-4, 20) << wrapTop << true;
    }

    void keptTextDrawsLikeDrawText()
    {
        QFETCH(QString, text);
        QFETCH(QSize, box);
        QFETCH(int, flags);
        QFETCH(bool, wrapAnywhere);
        QFont plain(QStringLiteral("DejaVu Sans"), 9);
        QFont bold = plain;
        bold.setBold(true);
        QFont italic(QStringLiteral("DejaVu Serif"), 12);
        italic.setItalic(true);
        QFont underlined(QStringLiteral("DejaVu Sans"), 14);
        underlined.setUnderline(true);
        const QPoint at(7, 5);
        // Each case runs with four fonts that differ in family, size, weight, slant and underline.
        // The failure message names the font.
        for (const QFont& font : {plain, bold, italic, underlined}) {
            QImage expected = blank({200, 120});
            // Copying the white image makes both pictures start out identical.
            QImage kept = expected;
            {
                QPainter p(&expected);
                p.setFont(font);
                if (wrapAnywhere) {
                    QTextOption option(Qt::Alignment(flags & (Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask)));
                    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
                    p.drawText(QRectF(QRect(at, box)), text, option);
                } else {
                    p.drawText(QRect(at, box), flags, text);
                }
            }
            // lay gets the same text, font, box and flags, plus the wrap mode that matches how
            // expected was drawn. Drawing at the same point must then give identical pixels.
            BoxedText boxed;
            boxed.lay(text, font, box, flags,
                      wrapAnywhere ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::WordWrap);
            {
                QPainter p(&kept);
                boxed.draw(p, at);
            }
            QVERIFY2(kept == expected, qPrintable(font.toString()));
        }
    }

    // An item's text shows whole lines: what does not fit ends in "…", and
    // nothing of a line is drawn below the last whole one.
    void wholeLinesOnly()
    {
        const QFont font(QStringLiteral("DejaVu Sans"), 9);
        const QFontMetricsF metrics(font);
        const QString text = QStringLiteral("first line\nsecond line\nthird line\nfourth");
        BoxedText roomy;
        // A box ten lines high keeps all four lines as they are.
        roomy.layWholeLines(text, font, QSizeF(90, 10 * metrics.height()));
        QCOMPARE(roomy.lines(), QStringList({"first line", "second line", "third line", "fourth"}));

        // A box 2.5 lines high holds two whole lines. The second must begin with its own text and
        // end in U+2026, standing for everything that was cut.
        const QSize box(90, int(2.5 * metrics.height()));
        BoxedText tight;
        tight.layWholeLines(text, font, box);
        QCOMPARE(tight.lines().size(), 2);
        QCOMPARE(tight.lines().at(0), QStringLiteral("first line"));
        QVERIFY2(tight.lines().at(1).startsWith(QStringLiteral("second")), qPrintable(tight.lines().at(1)));
        QVERIFY2(tight.lines().at(1).endsWith(QChar(0x2026)), qPrintable(tight.lines().at(1)));

        QImage image = blank(box);
        {
            QPainter p(&image);
            tight.draw(p, QPointF(0, 0));
        }
        const qreal ratio = image.devicePixelRatio();
        // The first pixel row below the two kept lines, in device pixels. It is the first line's
        // ascent plus descent rounded up, plus the second line's, scaled by the ratio, rounded up
        // again, plus one row. For example, ascent 9.4 and descent 2.3 at ratio 1 give 12 + 11.7 =
        // 23.7, which rounds to 24, plus 1 = 25.
        const int below = int(std::ceil((std::ceil(metrics.ascent() + metrics.descent()) + metrics.ascent()
                                         + metrics.descent()) * ratio)) + 1;
        // Without rows left below, the pixel loop would check nothing.
        QVERIFY(below < image.height());
        for (int y = below; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(image.pixel(x, y), qRgb(255, 255, 255));
        // A box too low for one whole line still shows the first, cut.
        BoxedText low;
        // value(0) yields an empty string rather than failing if no line were kept.
        low.layWholeLines(text, font, QSizeF(90, metrics.height() / 2));
        QCOMPARE(low.lines().value(0), QStringLiteral("first line"));
    }

    void changedItemsPaintLikeNewOnes_data()
    {
        QTest::addColumn<Change>("change");
        QTest::newRow("text") << Change::Text;
        QTest::newRow("colours") << Change::Colors;
        QTest::newRow("font") << Change::Font;
        QTest::newRow("moved") << Change::Moved;
        QTest::newRow("stretched") << Change::Stretched;
        QTest::newRow("now one slot high") << Change::OneSlotHigh;
        QTest::newRow("square corners") << Change::SquareCorners;
        QTest::newRow("selected") << Change::Selected;
        QTest::newRow("the planner's font") << Change::PlannerFont;
        QTest::newRow("the planner's width") << Change::Width;
    }

    void changedItemsPaintLikeNewOnes()
    {
        QFETCH(Change, change);
        std::vector<PlannerEntry> entries = morning();
        QFont plannerFont = QApplication::font();
        int width = 420;
        QImage before;
        QImage changed;
        {
            // before and changed both come from this planner, which is destroyed at the end of the
            // scope before the fresh one is built.
            Planner planner;
            fill(planner, entries);
            showAt(planner, width);
            before = picture(planner);
            PlannerItem* item = planner.items().front().get();
            // The entry is changed in place. Selected, PlannerFont and Width leave it as it is and
            // change only the planner's state.
            PlannerEntry& e = item->entry;
            switch (change) {
            case Change::Text: e.lines = QStringList{"Another text", "on two lines"}; break;
            case Change::Colors:
                e.backgroundColor = 0x0080FFFF;
                e.textColor = 0x00800000;
                break;
            case Change::Font:
                e.fontName = QStringLiteral("DejaVu Serif");
                e.fontSize = 12;
                e.bold = e.italic = e.underline = true;
                break;
            case Change::Moved:
                e.beginSlot += 2;
                e.endSlot += 2;
                break;
            case Change::Stretched: e.endSlot += 3; break;
            case Change::OneSlotHigh: e.endSlot = e.beginSlot + 1; break;
            case Change::SquareCorners: item->rounded = false; break;
            case Change::Selected: planner.selectItem(item); break;
            case Change::PlannerFont:
                plannerFont.setPointSize(plannerFont.pointSize() + 3);
                planner.setFont(plannerFont);
                break;
            case Change::Width:
                width = 300;
                planner.resize(width, planner.height());
                break;
            }
            // itemChanged is called after every kind of change, including those made to the
            // planner rather than the item.
            planner.itemChanged(item);
            changed = picture(planner);
            // Copies the changed entry into the list the fresh planner is built from.
            entries.front() = e;
        }
        // Makes sure each change actually shows, so an equal result below means something.
        QVERIFY(changed != before);
        Planner fresh;
        // The fresh planner gets the same font and width. Rounded corners and selection are not
        // part of the entry, so they are set on it separately, with selection applied after
        // showAt.
        fresh.setFont(plannerFont);
        fill(fresh, entries);
        if (change == Change::SquareCorners)
            fresh.items().front()->rounded = false;
        showAt(fresh, width);
        if (change == Change::Selected)
            fresh.selectItem(fresh.items().front().get());
        QCOMPARE(picture(fresh), changed);
    }

    // Scrolling moves what was painted on screen and paints only what comes
    // into sight; what the screen shows is what a planner opened there shows.
    void scrolledPlannerShowsWhatOneOpenedThereShows()
    {
        Planner scrolled;
        fill(scrolled, morning());
        showAt(scrolled, 420);
        onScreen(scrolled);
        // Steps of mixed size and sign, each grabbed from the screen so that each scroll is
        // painted before the next one.
        for (const int step : {7, 19, -5, 23, 40}) {
            scrolled.verticalScrollBar()->setValue(scrolled.verticalScrollBar()->value() + step);
            onScreen(scrolled);
        }
        const int value = scrolled.verticalScrollBar()->value();
        const QImage shown = onScreen(scrolled);
        // Confirms the grab covers exactly the viewport in device pixels.
        QCOMPARE(shown.size(), scrolled.viewport()->size() * qApp->devicePixelRatio());
        // The top row must differ between its two ends, so a blank or uniform grab cannot pass.
        QVERIFY(shown.pixel(0, 0) != shown.pixel(shown.width() - 1, 0)); // the time column and a slot
        scrolled.hide();
        Planner opened;
        fill(opened, morning());
        showAt(opened, 420);
        opened.verticalScrollBar()->setValue(value);
        // The screen after repeated scrolling must match a planner shown directly at the same
        // value.
        QCOMPARE(shown, onScreen(opened));
    }
};

// Creates the application that qApp refers to and runs each private slot as a test.
QTEST_MAIN(TestPlannerPainting)
#include "test_planner_painting.moc"
