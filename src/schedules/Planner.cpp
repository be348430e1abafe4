#include "Planner.h"

#include "ScheduleTimes.h"
#include "mainwin/SystemColors.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextOption>
#include <QToolTip>
#include <QHelpEvent>
#include <algorithm>

using ScheduleTimes::SlotCount;

namespace {

QColor blend(const QColor& a, const QColor& b, double share)
{
    return QColor::fromRgbF(float(a.redF() * (1 - share) + b.redF() * share),
                            float(a.greenF() * (1 - share) + b.greenF() * share),
                            float(a.blueF() * (1 - share) + b.blueF() * share));
}

constexpr int shadowOffset = 3;
constexpr int itemRadius = 5;

} // namespace

QString PlannerItem::captionText() const
{
    return ScheduleTimes::label12(entry.beginSlot) + QStringLiteral(" - ") + ScheduleTimes::endLabel12(entry.endSlot);
}

// The bar above the slots: the caption text on a band of the planner's
// colours.
class Planner::CaptionBar : public QWidget
{
public:
    explicit CaptionBar(Planner* planner) : QWidget(planner), planner_(planner)
    {
        setObjectName(QStringLiteral("PlannerCaption"));
    }

    int barHeight() const { return fontMetrics().height() + 8; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QColor base = planner_->background_;
        QLinearGradient wash(0, 0, 0, height());
        wash.setColorAt(0, base.lighter(108));
        wash.setColorAt(1, base.darker(112));
        p.fillRect(rect(), wash);
        p.setPen(base.darker(140));
        p.drawLine(0, height() - 1, width(), height() - 1);
        p.setPen(planner_->text_);
        const QRect textArea = rect().adjusted(6, 0, -6, 0);
        p.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft,
                   fontMetrics().elidedText(planner_->caption_, Qt::ElideRight, textArea.width()));
    }

private:
    Planner* planner_;
};

Planner::Planner(QWidget* parent) : QAbstractScrollArea(parent), captionBar_(new CaptionBar(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setColors(palette().color(QPalette::Base), palette().color(QPalette::Text));
    updateGeometries();
}

Planner::~Planner() = default;

// --- settings ------------------------------------------------------------------

void Planner::setCaption(const QString& text)
{
    caption_ = text;
    captionBar_->setToolTip(text);
    captionBar_->update();
}

void Planner::setActiveSlots(int first, int end)
{
    activeBegin_ = std::clamp(first, 0, SlotCount);
    activeEnd_ = std::clamp(end, activeBegin_, SlotCount);
    viewport()->update();
}

void Planner::setPopupMenu(QMenu* menu)
{
    menu_ = menu;
}

void Planner::setShadow(bool on)
{
    shadow_ = on;
    viewport()->update();
}

void Planner::setColors(const QColor& background, const QColor& text)
{
    background_ = background;
    text_ = text;
    viewport()->update();
    captionBar_->update();
}

QColor Planner::activeColor() const
{
    // Working hours stand out lighter; a background already near white
    // takes a touch of the text colour for its other hours instead.
    if (background_.lightness() < 235)
        return blend(background_, Qt::white, 0.6);
    return blend(background_, palette().color(QPalette::Highlight), 0.08);
}

// --- items ---------------------------------------------------------------------

PlannerItem* Planner::addItem(const PlannerEntry& entry)
{
    auto item = std::make_unique<PlannerItem>();
    item->entry = entry;
    item->entry.beginSlot = std::clamp(entry.beginSlot, 0, SlotCount - 1);
    item->entry.endSlot = std::clamp(entry.endSlot, item->entry.beginSlot + 1, SlotCount);
    PlannerItem* added = item.get();
    items_.push_back(std::move(item));
    relayoutAndRepaint();
    return added;
}

void Planner::removeItem(PlannerItem* item)
{
    if (!item)
        return;
    if (item == edited_)
        finishEditing(false);
    if (item == dragItem_) {
        dragItem_ = nullptr;
        drag_ = Drag::None;
    }
    std::erase_if(items_, [item](const std::unique_ptr<PlannerItem>& held) { return held.get() == item; });
    relayoutAndRepaint();
}

void Planner::clearItems()
{
    finishEditing(false);
    dragItem_ = nullptr;
    drag_ = Drag::None;
    items_.clear();
    relayoutAndRepaint();
}

std::vector<PlannerEntry> Planner::entries() const
{
    std::vector<PlannerEntry> all;
    all.reserve(items_.size());
    for (const auto& item : items_)
        all.push_back(item->entry);
    return all;
}

void Planner::beginUpdate()
{
    ++updating_;
}

void Planner::endUpdate()
{
    if (updating_ > 0 && --updating_ == 0)
        relayoutAndRepaint();
}

void Planner::itemChanged(PlannerItem*)
{
    relayoutAndRepaint();
    placeEditor();
}

PlannerItem* Planner::selectedItem() const
{
    for (const auto& item : items_)
        if (item->selected_)
            return item.get();
    return nullptr;
}

void Planner::selectItem(PlannerItem* item)
{
    if (item == selectedItem())
        return;
    for (const auto& held : items_)
        held->selected_ = held.get() == item;
    viewport()->update();
    if (item) {
        setCells(item->entry.beginSlot, item->entry.endSlot - 1);
        emit ItemEnter(item);
    }
}

void Planner::scrollToItem(PlannerItem* item)
{
    if (!item)
        return;
    const int h = slotHeight();
    const int top = item->entry.beginSlot * h;
    const int bottom = item->entry.endSlot * h;
    QScrollBar* bar = verticalScrollBar();
    if (top < bar->value())
        bar->setValue(top);
    else if (bottom > bar->value() + viewport()->height())
        bar->setValue(std::min(top, bottom - viewport()->height()));
}

// Items that overlap, directly or through others, share the width in
// columns; each item takes the first column free at its beginning.
void Planner::layOutItems()
{
    std::vector<PlannerItem*> order;
    order.reserve(items_.size());
    for (const auto& item : items_)
        order.push_back(item.get());
    std::stable_sort(order.begin(), order.end(), [](const PlannerItem* a, const PlannerItem* b) {
        return a->entry.beginSlot != b->entry.beginSlot ? a->entry.beginSlot < b->entry.beginSlot
                                                        : a->entry.endSlot > b->entry.endSlot;
    });
    std::size_t clusterStart = 0;
    int clusterEnd = -1;
    std::vector<int> columnEnds;
    const auto closeCluster = [&](std::size_t upTo) {
        for (std::size_t i = clusterStart; i < upTo; ++i)
            order[i]->columns_ = static_cast<int>(columnEnds.size());
        columnEnds.clear();
    };
    for (std::size_t i = 0; i < order.size(); ++i) {
        PlannerItem* item = order[i];
        if (item->entry.beginSlot >= clusterEnd && i > clusterStart) {
            closeCluster(i);
            clusterStart = i;
        }
        auto free = std::find_if(columnEnds.begin(), columnEnds.end(),
                                 [item](int end) { return end <= item->entry.beginSlot; });
        if (free == columnEnds.end()) {
            columnEnds.push_back(item->entry.endSlot);
            item->column_ = static_cast<int>(columnEnds.size()) - 1;
        } else {
            *free = item->entry.endSlot;
            item->column_ = static_cast<int>(free - columnEnds.begin());
        }
        clusterEnd = std::max(clusterEnd, item->entry.endSlot);
    }
    closeCluster(order.size());
}

void Planner::relayoutAndRepaint()
{
    if (updating_ > 0)
        return;
    layOutItems();
    viewport()->update();
}

// --- geometry ------------------------------------------------------------------

int Planner::slotHeight() const
{
    return fontMetrics().height() + 6;
}

int Planner::timeColumnWidth() const
{
    QFont bold = font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(QStringLiteral("12:00 Am")) + 14;
}

int Planner::contentTop() const
{
    return verticalScrollBar()->value();
}

QRect Planner::slotRect(int slot) const
{
    const int h = slotHeight();
    return QRect(0, slot * h - contentTop(), viewport()->width(), h);
}

QRect Planner::itemRect(const PlannerItem* item) const
{
    const int h = slotHeight();
    const int left = timeColumnWidth() + 2;
    const int room = std::max(1, viewport()->width() - left - shadowOffset - 2);
    const int columns = std::max(1, item->columns_);
    const int x0 = left + room * item->column_ / columns;
    const int x1 = left + room * (item->column_ + 1) / columns;
    const int top = item->entry.beginSlot * h - contentTop() + 1;
    const int bottom = item->entry.endSlot * h - contentTop() - 2;
    return QRect(QPoint(x0, top), QPoint(x1 - 3, bottom));
}

int Planner::slotAt(int y) const
{
    return std::clamp((y + contentTop()) / slotHeight(), 0, SlotCount - 1);
}

PlannerItem* Planner::itemAt(const QPoint& point) const
{
    // The one drawn last lies on top.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (itemRect(it->get()).contains(point))
            return it->get();
    return nullptr;
}

QSize Planner::sizeHint() const
{
    return {timeColumnWidth() + 180, captionBar_->barHeight() + 14 * slotHeight()};
}

QSize Planner::minimumSizeHint() const
{
    return {timeColumnWidth() + 80, captionBar_->barHeight() + 4 * slotHeight()};
}

void Planner::updateGeometries()
{
    const int bar = captionBar_->barHeight();
    setViewportMargins(0, bar, 0, 0);
    const QRect inside = contentsRect();
    captionBar_->setGeometry(inside.left(), inside.top(), inside.width(), bar);
    const int content = SlotCount * slotHeight();
    QScrollBar* v = verticalScrollBar();
    v->setSingleStep(slotHeight());
    v->setPageStep(viewport()->height());
    v->setRange(0, std::max(0, content - viewport()->height()));
}

void Planner::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateGeometries();
    if (!scrolledToActive_ && viewport()->height() > 0) {
        scrolledToActive_ = true;
        verticalScrollBar()->setValue(activeBegin_ * slotHeight());
    }
    placeEditor();
}

void Planner::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        captionBar_->setFont(font());
        updateGeometries();
        relayoutAndRepaint();
        placeEditor();
    }
}

void Planner::scrollContentsBy(int, int)
{
    viewport()->update();
    placeEditor();
}

// --- painting ------------------------------------------------------------------

void Planner::paintEvent(QPaintEvent* event)
{
    QPainter p(viewport());
    paintSlots(p, event->rect());
    p.setRenderHint(QPainter::Antialiasing);
    PlannerItem* selected = nullptr;
    for (const auto& item : items_) {
        if (item->selected_)
            selected = item.get();
        else if (itemRect(item.get()).adjusted(0, 0, shadowOffset, shadowOffset).intersects(event->rect()))
            paintItem(p, *item);
    }
    if (selected)
        paintItem(p, *selected);
}

void Planner::paintSlots(QPainter& p, const QRect& area)
{
    const int h = slotHeight();
    const int timeWidth = timeColumnWidth();
    const int width = viewport()->width();
    const QColor active = activeColor();
    const QColor hourLine = blend(background_, text_, 0.35);
    const QColor quarterLine = blend(background_, text_, 0.15);
    const QColor timeBack = blend(background_, text_, 0.06);
    const QColor cells = blend(active, palette().color(QPalette::Highlight), 0.35);
    const QColor marked = blend(active, palette().color(QPalette::Highlight), 0.55);

    int markFrom = -1, markTo = -1;
    if (drag_ == Drag::Mark) {
        markFrom = std::min(dragAnchor_, dragCurrent_);
        markTo = std::max(dragAnchor_, dragCurrent_) + 1;
    }
    const bool showCells = hasFocus() && !selectedItem();

    QFont labelFont = font();
    QFont hourFont = font();
    hourFont.setBold(true);
    const int first = std::max(0, (area.top() + contentTop()) / h);
    const int last = std::min(SlotCount - 1, (area.bottom() + contentTop()) / h);
    p.fillRect(QRect(0, 0, width, viewport()->height()), background_);
    for (int slot = first; slot <= last; ++slot) {
        const QRect row = slotRect(slot);
        QColor fill = slot >= activeBegin_ && slot < activeEnd_ ? active : background_;
        if (slot >= markFrom && slot < markTo)
            fill = marked;
        else if (showCells && slot >= cellsBegin_ && slot < cellsEnd_)
            fill = cells;
        p.fillRect(QRect(timeWidth, row.top(), width - timeWidth, h), fill);
        p.fillRect(QRect(0, row.top(), timeWidth, h), timeBack);
        const bool hour = slot % 4 == 0;
        p.setPen(hour ? hourLine : quarterLine);
        p.drawLine(hour ? 0 : timeWidth - 6, row.top(), width, row.top());
        p.setPen(text_);
        const QRect labelBox(4, row.top(), timeWidth - 10, h);
        if (hour) {
            p.setFont(hourFont);
            p.drawText(labelBox, Qt::AlignRight | Qt::AlignVCenter, ScheduleTimes::label12(slot));
        } else {
            p.setFont(labelFont);
            p.setPen(blend(text_, background_, 0.35));
            p.drawText(labelBox, Qt::AlignRight | Qt::AlignVCenter,
                       QStringLiteral(":%1").arg((slot % 4) * 15));
        }
    }
    p.setPen(hourLine);
    p.drawLine(timeWidth - 1, area.top(), timeWidth - 1, area.bottom());
    p.setFont(font());
}

QFont Planner::itemFont(const PlannerEntry& entry) const
{
    QFont f = font();
    f.setBold(false);
    if (!entry.fontName.isEmpty())
        f.setFamily(entry.fontName);
    if (entry.fontSize > 0)
        f.setPointSize(entry.fontSize);
    f.setBold(entry.bold);
    f.setItalic(entry.italic);
    f.setUnderline(entry.underline);
    return f;
}

void Planner::paintItem(QPainter& p, const PlannerItem& item)
{
    const QRect r = itemRect(&item);
    const QColor back = toQColor(item.entry.backgroundColor);
    const QColor ink = toQColor(item.entry.textColor);
    const qreal radius = item.rounded ? itemRadius : 0;

    QPainterPath body;
    body.addRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    if (shadow_) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 70));
        p.drawPath(body.translated(shadowOffset, shadowOffset));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(back);
    p.drawPath(body);

    // The time span along the top, then the text below it; an item one
    // slot high shows both on one line.
    const QFontMetrics captionMetrics = fontMetrics();
    const int captionHeight = captionMetrics.height() + 2;
    const bool oneLine = r.height() < 2 * captionHeight;
    p.save();
    p.setClipPath(body);
    if (!oneLine) {
        p.fillRect(QRect(r.left(), r.top(), r.width(), captionHeight), back.darker(118));
    }
    p.setPen(ink);
    p.setFont(font());
    const QRect captionBox(r.left() + 5, r.top(), r.width() - 10, captionHeight);
    // A narrow item shows its beginning only; the whole span is in its hint.
    QString caption = item.captionText();
    if (captionMetrics.horizontalAdvance(caption) > captionBox.width())
        caption = ScheduleTimes::label12(item.entry.beginSlot);
    p.setFont(itemFont(item.entry));
    if (oneLine) {
        // One slot high: the text first, the time after it when there is room.
        const QString first = item.entry.lines.value(0);
        const QFontMetrics textMetrics = p.fontMetrics();
        const int textWidth = textMetrics.horizontalAdvance(first);
        p.drawText(captionBox, Qt::AlignLeft | Qt::AlignVCenter,
                   textMetrics.elidedText(first, Qt::ElideRight, captionBox.width()));
        const int room = captionBox.width() - textWidth - 12;
        if (room >= captionMetrics.horizontalAdvance(caption)) {
            p.setFont(font());
            p.drawText(captionBox.adjusted(textWidth + 12, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, caption);
        }
    } else {
        QTextOption wrap(Qt::AlignLeft | Qt::AlignTop);
        wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        p.drawText(QRectF(r.adjusted(5, captionHeight + 1, -5, -2)), item.entry.lines.join(QLatin1Char('\n')), wrap);
        p.setFont(font());
        p.drawText(captionBox, Qt::AlignLeft | Qt::AlignVCenter, captionMetrics.elidedText(caption, Qt::ElideRight, captionBox.width()));
    }
    p.restore();

    p.setBrush(Qt::NoBrush);
    if (item.selected_) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        p.drawPath(body);
        // Grips on the edges that stretch it.
        const QColor grip = palette().color(QPalette::Highlight);
        const int mid = r.center().x();
        p.fillRect(QRect(mid - 6, r.top() - 1, 12, 3), grip);
        p.fillRect(QRect(mid - 6, r.bottom() - 1, 12, 3), grip);
    } else {
        p.setPen(QPen(back.darker(160), 1));
        p.drawPath(body);
    }
}

// --- mouse ---------------------------------------------------------------------

void Planner::setCells(int anchor, int current)
{
    cellsAnchor_ = std::clamp(anchor, 0, SlotCount - 1);
    cellsCurrent_ = std::clamp(current, 0, SlotCount - 1);
    cellsBegin_ = std::min(cellsAnchor_, cellsCurrent_);
    cellsEnd_ = std::max(cellsAnchor_, cellsCurrent_) + 1;
    viewport()->update();
}

void Planner::mousePressEvent(QMouseEvent* event)
{
    finishEditing(true);
    setFocus(Qt::MouseFocusReason);
    const QPoint pos = event->position().toPoint();
    const int slot = slotAt(pos.y());
    if (event->button() == Qt::RightButton) {
        drag_ = Drag::Mark;
        dragAnchor_ = dragCurrent_ = slot;
        viewport()->update();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    PlannerItem* item = itemAt(pos);
    if (!item) {
        selectItem(nullptr);
        drag_ = Drag::Cells;
        setCells(slot, slot);
        return;
    }
    selectItem(item);
    const QRect r = itemRect(item);
    const int grip = std::max(3, slotHeight() / 4);
    dragItem_ = item;
    dragOriginal_ = item->entry;
    dragGrab_ = slot - item->entry.beginSlot;
    if (pos.y() <= r.top() + grip)
        drag_ = Drag::StretchTop;
    else if (pos.y() >= r.bottom() - grip)
        drag_ = Drag::StretchBottom;
    else
        drag_ = Drag::Move;
}

void Planner::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (drag_ == Drag::None) {
        // The edges of an item show that they stretch it.
        PlannerItem* item = itemAt(pos);
        const int grip = std::max(3, slotHeight() / 4);
        const QRect r = item ? itemRect(item) : QRect();
        const bool onEdge = item && (pos.y() <= r.top() + grip || pos.y() >= r.bottom() - grip);
        viewport()->setCursor(onEdge ? Qt::SizeVerCursor : Qt::ArrowCursor);
        return;
    }
    const int slot = slotAt(pos.y());
    PlannerEntry* entry = dragItem_ ? &dragItem_->entry : nullptr;
    switch (drag_) {
    case Drag::Mark:
        dragCurrent_ = slot;
        viewport()->update();
        break;
    case Drag::Cells:
        setCells(cellsAnchor_, slot);
        break;
    case Drag::Move: {
        const int length = entry->endSlot - entry->beginSlot;
        entry->beginSlot = std::clamp(slot - dragGrab_, 0, SlotCount - length);
        entry->endSlot = entry->beginSlot + length;
        relayoutAndRepaint();
        break;
    }
    case Drag::StretchTop:
        entry->beginSlot = std::clamp(slot, 0, entry->endSlot - 1);
        relayoutAndRepaint();
        break;
    case Drag::StretchBottom:
        entry->endSlot = std::clamp(slot + 1, entry->beginSlot + 1, SlotCount);
        relayoutAndRepaint();
        break;
    case Drag::None: break;
    }
}

void Planner::mouseReleaseEvent(QMouseEvent* event)
{
    const Drag finished = drag_;
    drag_ = Drag::None;
    PlannerItem* item = dragItem_;
    dragItem_ = nullptr;
    const QPoint pos = event->position().toPoint();
    switch (finished) {
    case Drag::Mark: {
        const int slot = slotAt(pos.y());
        dragCurrent_ = slot;
        viewport()->update();
        if (dragCurrent_ != dragAnchor_) {
            emit ItemInsert(0, std::min(dragAnchor_, dragCurrent_), std::max(dragAnchor_, dragCurrent_) + 1);
            return;
        }
        // A right click without a drag: the menu, on the item or cell.
        if (PlannerItem* under = itemAt(pos)) {
            selectItem(under);
        } else {
            selectItem(nullptr);
            setCells(slot, slot);
        }
        showMenuAt(event->globalPosition().toPoint());
        return;
    }
    case Drag::Move:
    case Drag::StretchTop:
    case Drag::StretchBottom:
        if (item && (item->entry.beginSlot != dragOriginal_.beginSlot || item->entry.endSlot != dragOriginal_.endSlot)) {
            setCells(item->entry.beginSlot, item->entry.endSlot - 1);
            if (finished == Drag::Move)
                emit ItemMoved(item);
            else
                emit ItemSized(item);
        }
        return;
    case Drag::Cells:
    case Drag::None: return;
    }
}

void Planner::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (PlannerItem* item = itemAt(event->position().toPoint())) {
        drag_ = Drag::None;
        dragItem_ = nullptr;
        selectItem(item);
        editItem(item);
    }
}

bool Planner::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (const PlannerItem* item = itemAt(help->pos())) {
            QToolTip::showText(help->globalPos(),
                               item->captionText() + QLatin1Char('\n') + item->entry.lines.join(QLatin1Char('\n')),
                               viewport());
            return true;
        }
    }
    // The right button marks periods; its menu comes on release without a
    // drag (see mouseReleaseEvent), not when the desktop sends it on press.
    if (event->type() == QEvent::ContextMenu
        && static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse) {
        event->accept();
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void Planner::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Mouse) {
        event->accept();
        return;
    }
    const PlannerItem* item = selectedItem();
    const QRect at = item ? itemRect(item) : slotRect(cellsBegin_).adjusted(timeColumnWidth(), 0, 0, 0);
    showMenuAt(viewport()->mapToGlobal(at.topLeft() + QPoint(8, std::min(at.height(), slotHeight()) / 2)));
}

void Planner::showMenuAt(const QPoint& globalPos)
{
    if (menu_)
        menu_->popup(globalPos);
}

// --- keyboard ------------------------------------------------------------------

void Planner::moveSelected(int steps, bool endOnly)
{
    PlannerItem* item = selectedItem();
    if (!item)
        return;
    PlannerEntry& e = item->entry;
    if (endOnly) {
        const int end = std::clamp(e.endSlot + steps, e.beginSlot + 1, SlotCount);
        if (end == e.endSlot)
            return;
        e.endSlot = end;
    } else {
        const int length = e.endSlot - e.beginSlot;
        const int begin = std::clamp(e.beginSlot + steps, 0, SlotCount - length);
        if (begin == e.beginSlot)
            return;
        e.beginSlot = begin;
        e.endSlot = begin + length;
    }
    relayoutAndRepaint();
    setCells(e.beginSlot, e.endSlot - 1);
    scrollToItem(item);
    if (endOnly)
        emit ItemSized(item);
    else
        emit ItemMoved(item);
}

void Planner::keyPressEvent(QKeyEvent* event)
{
    PlannerItem* item = selectedItem();
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    switch (event->key()) {
    case Qt::Key_Escape:
        if (drag_ != Drag::None && dragItem_) {
            dragItem_->entry = dragOriginal_;
            drag_ = Drag::None;
            dragItem_ = nullptr;
            relayoutAndRepaint();
        } else {
            selectItem(nullptr);
            viewport()->update();
        }
        return;
    case Qt::Key_Delete:
        if (item)
            emit ItemDelete(item);
        return;
    case Qt::Key_F2:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (item)
            editItem(item);
        return;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int step = event->key() == Qt::Key_Up ? -1 : 1;
        if (ctrl && item) {
            moveSelected(step, shift);
            return;
        }
        selectItem(nullptr);
        const int next = std::clamp(cellsCurrent_ + step, 0, SlotCount - 1);
        setCells(shift ? cellsAnchor_ : next, next);
        const QRect row = slotRect(next);
        if (row.top() < 0)
            verticalScrollBar()->setValue(next * slotHeight());
        else if (row.bottom() > viewport()->height())
            verticalScrollBar()->setValue((next + 1) * slotHeight() - viewport()->height());
        return;
    }
    default: break;
    }
    const QString typed = event->text();
    if (item && !ctrl && !typed.isEmpty() && typed.at(0).isPrint()) {
        editItem(item, typed);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

bool Planner::focusNextPrevChild(bool next)
{
    if (editor_ || items_.empty())
        return QAbstractScrollArea::focusNextPrevChild(next);
    std::vector<PlannerItem*> order;
    for (const auto& item : items_)
        order.push_back(item.get());
    std::stable_sort(order.begin(), order.end(), [](const PlannerItem* a, const PlannerItem* b) {
        return a->entry.beginSlot != b->entry.beginSlot ? a->entry.beginSlot < b->entry.beginSlot
                                                        : a->column_ < b->column_;
    });
    const auto at = std::find(order.begin(), order.end(), selectedItem());
    long index = at == order.end() ? (next ? 0 : long(order.size()) - 1) : (at - order.begin()) + (next ? 1 : -1);
    if (index < 0 || index >= long(order.size())) {
        selectItem(nullptr);
        return QAbstractScrollArea::focusNextPrevChild(next);
    }
    selectItem(order[std::size_t(index)]);
    scrollToItem(order[std::size_t(index)]);
    return true;
}

// --- editing in place -------------------------------------------------------------

void Planner::editItem(PlannerItem* item, const QString& typed)
{
    if (!item)
        return;
    finishEditing(true);
    edited_ = item;
    editor_ = new QPlainTextEdit(viewport());
    editor_->setObjectName(QStringLiteral("PlannerEditor"));
    editor_->setAccessibleName(QStringLiteral("Schedule event text"));
    editor_->setFont(itemFont(item->entry));
    editor_->setFrameShape(QFrame::Box);
    QPalette colors = editor_->palette();
    colors.setColor(QPalette::Base, toQColor(item->entry.backgroundColor));
    colors.setColor(QPalette::Text, toQColor(item->entry.textColor));
    editor_->setPalette(colors);
    editor_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: %1; color: %2; }")
                               .arg(colors.color(QPalette::Base).name(), colors.color(QPalette::Text).name()));
    editor_->setPlainText(item->entry.lines.join(QLatin1Char('\n')) + typed);
    editor_->moveCursor(QTextCursor::End);
    editor_->installEventFilter(this);
    placeEditor();
    editor_->show();
    editor_->setFocus(Qt::OtherFocusReason);
}

void Planner::placeEditor()
{
    if (!editor_ || !edited_)
        return;
    const QRect r = itemRect(edited_);
    const int lines = QFontMetrics(editor_->font()).lineSpacing();
    const int captionHeight = fontMetrics().height() + 2;
    const int top = r.height() >= 2 * captionHeight ? r.top() + captionHeight : r.top();
    editor_->setGeometry(r.left(), top, std::max(r.width(), 120), std::max(r.bottom() - top, 3 * lines + 10));
}

void Planner::finishEditing(bool keep)
{
    if (!editor_)
        return;
    QPlainTextEdit* editor = editor_;
    PlannerItem* item = edited_;
    editor_ = nullptr;
    edited_ = nullptr;
    const bool hadFocus = editor->hasFocus();
    editor->removeEventFilter(this);
    editor->hide();
    editor->deleteLater();
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    const QStringList lines = editor->toPlainText().split(QLatin1Char('\n'));
    if (keep && item && lines != item->entry.lines) {
        item->entry.lines = lines;
        viewport()->update();
        emit ItemTextChanged(item);
    }
}

bool Planner::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editor_) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape) {
                finishEditing(false);
                return true;
            }
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                && key->modifiers().testFlag(Qt::ControlModifier)) {
                finishEditing(true);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // The editor's own menu takes the focus for a moment.
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
                finishEditing(true);
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}
