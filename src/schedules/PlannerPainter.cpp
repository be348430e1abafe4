#include "PlannerPainter.h"

#include "Planner.h"
#include "ScheduleTimes.h"
#include "mainwin/SystemColors.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPathStroker>
#include <algorithm>

using ScheduleTimes::SlotCount;

namespace {

QColor blend(const QColor& a, const QColor& b, double share)
{
    return QColor::fromRgbF(float(a.redF() * (1 - share) + b.redF() * share),
                            float(a.greenF() * (1 - share) + b.greenF() * share),
                            float(a.blueF() * (1 - share) + b.blueF() * share));
}

// Working hours stand out lighter; a background already near white takes a
// touch of the highlight colour for them instead.
QColor activeColor(const PlannerScene& scene)
{
    if (scene.background.lightness() < 235)
        return blend(scene.background, Qt::white, 0.6);
    return blend(scene.background, scene.highlight, 0.08);
}

// The area a pen of `width` covers along `path`, the way QPainter strokes
// it. Filled, it gives the same line at a fraction of the cost of stroking
// the path with antialiasing at every paint.
QPainterPath penArea(const QPainterPath& path, qreal width)
{
    QPainterPathStroker stroker(QPen(Qt::black, width));
    return stroker.createStroke(path);
}

// Where QPainter's one pixel wide pen, without antialiasing, draws the line
// from (x0, y0) to (x1, y1) (one of them level, the other upright): the
// pixels below and right of it on an unscaled device, a band centred on it
// on a scaled one. Filled as rectangles, the lines cost spans instead of a
// stroke pixel by pixel.
QRectF hairline(const QPainter& p, int x0, int y0, int x1, int y1)
{
    if (p.deviceTransform().m22() <= 1)
        return QRectF(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    return QRectF(x0 - 0.5, y0 - 0.5, x1 - x0 + 1, y1 - y0 + 1);
}

constexpr int labelFlags = Qt::AlignRight | Qt::AlignVCenter;
constexpr int captionFlags = Qt::AlignLeft | Qt::AlignVCenter;

} // namespace

int PlannerPainter::captionHeight(const QFont& plannerFont)
{
    return QFontMetrics(plannerFont).height() + 2;
}

QFont PlannerPainter::itemFont(const QFont& plannerFont, const PlannerEntry& entry)
{
    QFont f = plannerFont;
    if (!entry.fontName.isEmpty())
        f.setFamily(entry.fontName);
    if (entry.fontSize > 0)
        f.setPointSize(entry.fontSize);
    f.setBold(entry.bold);
    f.setItalic(entry.italic);
    f.setUnderline(entry.underline);
    return f;
}

// --- slots ---------------------------------------------------------------------

void PlannerPainter::layLabels(const PlannerScene& scene)
{
    const QSize box(scene.timeColumnWidth - 10, scene.slotHeight);
    if (labels_.size() == std::size_t(SlotCount) && labelsFont_ == scene.font && labelsBox_ == box)
        return;
    labelsFont_ = scene.font;
    labelsBox_ = box;
    QFont hourFont = scene.font;
    hourFont.setBold(true);
    labels_.resize(std::size_t(SlotCount));
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (slot % 4 == 0)
            labels_[std::size_t(slot)].lay(ScheduleTimes::label12(slot), hourFont, box, labelFlags);
        else
            labels_[std::size_t(slot)].lay(QStringLiteral(":%1").arg((slot % 4) * 15), scene.font, box, labelFlags);
    }
}

void PlannerPainter::paintSlots(QPainter& p, const PlannerScene& scene, const QRect& area)
{
    layLabels(scene);
    const int h = scene.slotHeight;
    const int timeWidth = scene.timeColumnWidth;
    const int width = scene.width;
    const QColor active = activeColor(scene);
    const QColor hourLine = blend(scene.background, scene.text, 0.35);
    const QColor quarterLine = blend(scene.background, scene.text, 0.15);
    const QColor timeBack = blend(scene.background, scene.text, 0.06);
    const QColor quarterText = blend(scene.text, scene.background, 0.35);
    const QColor cells = blend(active, scene.highlight, 0.35);
    const QColor marked = blend(active, scene.highlight, 0.55);

    p.fillRect(area, scene.background);
    const int first = std::max(0, (area.top() + scene.contentTop) / h);
    const int last = std::min(SlotCount - 1, (area.bottom() + scene.contentTop) / h);
    for (int slot = first; slot <= last; ++slot) {
        const int top = slot * h - scene.contentTop;
        QColor fill = slot >= scene.activeBegin && slot < scene.activeEnd ? active : scene.background;
        if (slot >= scene.markBegin && slot < scene.markEnd)
            fill = marked;
        else if (slot >= scene.cellsBegin && slot < scene.cellsEnd)
            fill = cells;
        p.fillRect(QRect(timeWidth, top, width - timeWidth, h), fill);
        p.fillRect(QRect(0, top, timeWidth, h), timeBack);
        const bool hour = slot % 4 == 0;
        p.fillRect(hairline(p, hour ? 0 : timeWidth - 6, top, width, top), hour ? hourLine : quarterLine);
        p.setPen(hour ? scene.text : quarterText);
        labels_[std::size_t(slot)].draw(p, QPointF(4, top));
    }
    p.fillRect(hairline(p, timeWidth - 1, area.top(), timeWidth - 1, area.bottom()), hourLine);
}

// --- items ---------------------------------------------------------------------

const PlannerItemLook& PlannerPainter::lookOf(const PlannerItem& item, const PlannerScene& scene, const QSize& size)
{
    PlannerItemLook* look = item.look_.get();
    if (look && look->size == size && look->rounded == item.rounded && look->entry == item.entry
        && look->plannerFont == scene.font)
        return *look;
    if (!look) {
        item.look_ = std::make_unique<PlannerItemLook>();
        look = item.look_.get();
    }
    look->entry = item.entry;
    look->size = size;
    look->plannerFont = scene.font;
    look->rounded = item.rounded;

    const int w = size.width();
    const int h = size.height();
    const qreal radius = item.rounded ? ItemRadius : 0;
    look->body = QPainterPath();
    look->body.addRoundedRect(QRectF(0, 0, w, h).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    look->shadow = look->body.translated(ShadowOffset, ShadowOffset);
    look->outline = penArea(look->body, 1);
    look->selected = penArea(look->body, 2);
    look->back = toQColor(item.entry.backgroundColor);
    look->ink = toQColor(item.entry.textColor);
    look->bandColor = look->back.darker(118);
    look->border = look->back.darker(160);

    // The time span along the top, then the text below it; an item one
    // slot high shows both on one line.
    const QFontMetrics captionMetrics(scene.font);
    const int bandHeight = captionHeight(scene.font);
    look->oneLine = h < 2 * bandHeight;
    look->band = QPainterPath();
    if (!look->oneLine) {
        QPainterPath top;
        top.addRect(QRectF(0, 0, w, bandHeight));
        look->band = look->body.intersected(top);
    }
    const QRect captionBox(5, 0, w - 10, bandHeight);
    // A narrow item shows its beginning only; the whole span is in its hint.
    QString caption = item.captionText();
    if (captionMetrics.horizontalAdvance(caption) > captionBox.width())
        caption = ScheduleTimes::label12(item.entry.beginSlot);
    const QFont font = itemFont(scene.font, item.entry);
    if (look->oneLine) {
        // One slot high: the text first, the time after it when there is room.
        const QString first = item.entry.lines.value(0);
        const QFontMetrics textMetrics(font);
        const int textWidth = textMetrics.horizontalAdvance(first);
        look->text.lay(textMetrics.elidedText(first, Qt::ElideRight, captionBox.width()), font, captionBox.size(),
                       captionFlags);
        look->textAt = captionBox.topLeft();
        const QRect after = captionBox.adjusted(textWidth + 12, 0, 0, 0);
        if (after.width() >= captionMetrics.horizontalAdvance(caption))
            look->caption.lay(caption, scene.font, after.size(), captionFlags);
        else
            look->caption.lay(QString(), scene.font, after.size(), captionFlags);
        look->captionAt = after.topLeft();
    } else {
        const QRect textBox = QRect(0, 0, w, h).adjusted(5, bandHeight + 1, -5, -2);
        // Whole lines only: what does not fit ends in "…" (the whole text is
        // in the item's hint).
        look->text.layWholeLines(item.entry.lines.join(QLatin1Char('\n')), font, textBox.size(),
                                 QTextOption::WrapAtWordBoundaryOrAnywhere);
        look->textAt = textBox.topLeft();
        look->caption.lay(captionMetrics.elidedText(caption, Qt::ElideRight, captionBox.width()), scene.font,
                          captionBox.size(), captionFlags);
        look->captionAt = captionBox.topLeft();
    }
    return *look;
}

void PlannerPainter::paintItem(QPainter& p, const PlannerScene& scene, const PlannerItem& item, const QRect& r)
{
    const PlannerItemLook& look = lookOf(item, scene, r.size());
    p.translate(r.topLeft());
    p.setPen(Qt::NoPen);
    if (scene.shadow) {
        p.setBrush(QColor(0, 0, 0, 70));
        p.drawPath(look.shadow);
    }
    p.setBrush(look.back);
    p.drawPath(look.body);
    if (!look.oneLine) {
        p.setBrush(look.bandColor);
        p.drawPath(look.band);
    }
    p.setPen(look.ink);
    look.text.draw(p, look.textAt);
    look.caption.draw(p, look.captionAt);

    p.setPen(Qt::NoPen);
    if (item.selected()) {
        p.setBrush(scene.highlight);
        p.drawPath(look.selected);
        // Grips on the edges that stretch it.
        const int mid = (r.width() - 1) / 2;
        p.fillRect(QRect(mid - 6, -1, 12, 3), scene.highlight);
        p.fillRect(QRect(mid - 6, r.height() - 2, 12, 3), scene.highlight);
    } else {
        p.setBrush(look.border);
        p.drawPath(look.outline);
    }
    p.translate(-r.topLeft());
}
