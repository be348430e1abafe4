/*
 * Draws a day of SlotCount time slots in a scroll area and keeps the items that lie on it. Each
 * item is owned by items_; its slots are in its entry, its side-by-side column comes from
 * PlannerColumns in layOutItems, and its selected flag marks the one selection. Changes go through
 * relayoutAndRepaint, which beginUpdate/endUpdate hold back. Painting takes a PlannerScene
 * snapshot and hands the slots and items to PlannerPainter. The caption bar sits in the viewport's
 * top margin set by updateGeometries.
 */
#include "Planner.h"

#include "PlannerColumns.h"
#include "PlannerPainter.h"
#include "ScheduleTimes.h"
#include "mainwin/SystemColors.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <algorithm>

using ScheduleTimes::SlotCount;

namespace {
// Room kept to the right of the items, and added to each item's rectangle when testing whether it
// needs repainting, because the shadow reaches past the rectangle.
constexpr int shadowOffset = PlannerPainter::ShadowOffset;
} // namespace

PlannerItem::PlannerItem() = default;
PlannerItem::~PlannerItem() = default;

QString PlannerItem::captionText() const
{
    // endSlot is exclusive, so the end is labelled with endLabel12 rather than label12.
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

    // Font height plus 8 pixels of padding; updateGeometries uses it as the viewport's top margin,
    // and the size hints add it.
    int barHeight() const { return fontMetrics().height() + 8; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QColor base = planner_->background_;
        // The band runs from a lighter to a darker shade of the planner's background, with a
        // darker line along its bottom.
        QLinearGradient wash(0, 0, 0, height());
        wash.setColorAt(0, base.lighter(108));
        wash.setColorAt(1, base.darker(112));
        p.fillRect(rect(), wash);
        p.setPen(base.darker(140));
        p.drawLine(0, height() - 1, width(), height() - 1);
        p.setPen(planner_->text_);
        // The caption keeps 6 pixels from each side and is elided so that it never runs under the
        // edge.
        const QRect textArea = rect().adjusted(6, 0, -6, 0);
        p.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft,
                   fontMetrics().elidedText(planner_->caption_, Qt::ElideRight, textArea.width()));
    }

private:
    Planner* planner_;
};

Planner::Planner(QWidget* parent)
    : QAbstractScrollArea(parent), painter_(std::make_unique<PlannerPainter>()), captionBar_(new CaptionBar(this))
{
    // The vertical bar is always shown and the horizontal one never, since items are divided
    // across the viewport's width. Mouse tracking delivers moves with no button held, and the
    // opaque-paint attribute leaves the viewport unerased before paintEvent.
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setColors(palette().color(QPalette::Base), palette().color(QPalette::Text));
    // Sets the top margin and scroll range before the first resize arrives.
    updateGeometries();
    edgeScroll_.setInterval(40);
    connect(&edgeScroll_, &QTimer::timeout, this, &Planner::followDragPastEdge);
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
    // The end is clamped to at least the begin, so setActiveSlots(90, 10) gives the empty range
    // [90, 90).
    activeBegin_ = std::clamp(first, 0, SlotCount);
    activeEnd_ = std::clamp(end, activeBegin_, SlotCount);
    viewport()->update();
}

void Planner::setPopupMenu(QMenu* menu)
{
    // menu_ is a QPointer, so a menu deleted elsewhere reads back as null.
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

// --- items ---------------------------------------------------------------------

PlannerItem* Planner::addItem(const PlannerEntry& entry)
{
    auto item = std::make_unique<PlannerItem>();
    item->entry = entry;
    // Every item covers at least one slot: a begin of SlotCount becomes SlotCount - 1 and its end
    // becomes SlotCount.
    item->entry.beginSlot = std::clamp(entry.beginSlot, 0, SlotCount - 1);
    item->entry.endSlot = std::clamp(entry.endSlot, item->entry.beginSlot + 1, SlotCount);
    // The returned pointer stays valid until removeItem or clearItems drops the item.
    PlannerItem* added = item.get();
    items_.push_back(std::move(item));
    relayoutAndRepaint();
    return added;
}

void Planner::removeItem(PlannerItem* item)
{
    if (!item)
        return;
    // The edit and any drag are ended before the erase, so edited_ and dragItem_ are never left
    // pointing at a deleted item.
    if (item == edited_)
        finishEditing(false);
    if (item == dragItem_)
        endDrag();
    std::erase_if(items_, [item](const std::unique_ptr<PlannerItem>& held) { return held.get() == item; });
    relayoutAndRepaint();
}

void Planner::clearItems()
{
    finishEditing(false);
    endDrag();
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
    // A nesting counter: with two beginUpdate calls, the first endUpdate does nothing and the
    // second lays out and repaints. An endUpdate with no matching begin is ignored.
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
    // The editor is placed again after the layout, because the item's rectangle may have moved or
    // resized.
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
    // Selecting the item that is already selected, or none when none is, returns early, so
    // ItemEnter is not emitted twice.
    if (item == selectedItem())
        return;
    for (const auto& held : items_)
        held->selected_ = held.get() == item;
    viewport()->update();
    if (item) {
        // setCells takes the last slot inclusively, hence endSlot - 1.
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
    // Scrolls only as far as needed. An item below the view is brought up until its bottom shows,
    // but never past its own top: with a slot height of 20, a viewport of 100 and slots [10, 18),
    // top is 200 and bottom 360, so the value becomes min(200, 260) = 200.
    if (top < bar->value())
        bar->setValue(top);
    else if (bottom > bar->value() + viewport()->height())
        bar->setValue(std::min(top, bottom - viewport()->height()));
}

void Planner::layOutItems()
{
    std::vector<PlannerColumns::Span> spans;
    spans.reserve(items_.size());
    for (const auto& item : items_)
        spans.push_back({item->entry.beginSlot, item->entry.endSlot});
    // places[i] belongs to items_[i], since the spans were pushed in items_ order.
    const std::vector<PlannerColumns::Place> places = PlannerColumns::placeSideBySide(spans);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        items_[i]->column_ = places[i].column;
        items_[i]->columns_ = places[i].columns;
    }
}

void Planner::relayoutAndRepaint()
{
    // While an update is open, nothing is laid out; the outermost endUpdate does it.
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
    // Measured once per font: every item's rectangle asks for it.
    if (timeWidthFont_ != font() || timeWidth_ < 0) {
        QFont bold = font();
        bold.setBold(true);
        // A sample label in bold, plus 14 pixels of padding.
        timeWidth_ = QFontMetrics(bold).horizontalAdvance(QStringLiteral("12:00 Am")) + 14;
        timeWidthFont_ = font();
    }
    return timeWidth_;
}

int Planner::contentTop() const
{
    return verticalScrollBar()->value();
}

QRect Planner::slotRect(int slot) const
{
    const int h = slotHeight();
    // Content y minus the scroll value gives viewport y.
    return QRect(0, slot * h - contentTop(), viewport()->width(), h);
}

QRect Planner::itemRect(const PlannerItem* item) const
{
    const int h = slotHeight();
    const int left = timeColumnWidth() + 2;
    // The width right of the time column, less room for the shadow, is shared evenly among the
    // item's columns. With 300 pixels and 3 columns, column 1 spans left+100 to left+200, and the
    // right edge at x1 - 3 leaves a gap to its neighbour. The max(1) calls keep a narrow viewport
    // and a zero column count from giving empty room or a division by zero.
    const int room = std::max(1, viewport()->width() - left - shadowOffset - 2);
    const int columns = std::max(1, item->columns_);
    const int x0 = left + room * item->column_ / columns;
    const int x1 = left + room * (item->column_ + 1) / columns;
    // One pixel below the slot's top and two above its end keep the item off the slot lines.
    const int top = item->entry.beginSlot * h - contentTop() + 1;
    const int bottom = item->entry.endSlot * h - contentTop() - 2;
    return QRect(QPoint(x0, top), QPoint(x1 - 3, bottom));
}

int Planner::slotAt(int y) const
{
    // Points above or below the content clamp to the first or last slot.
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
    // Room for 14 slots when asked for the preferred size and 4 at minimum, plus the caption bar.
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
    // The scroll range is the content's height less the viewport's height; when the content is
    // shorter, the range is 0..0.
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
    // Done only once, at the first resize that gives the viewport a height, so the active hours
    // start at the top.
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
        // A new font changes the slot height, the time column width and the bar height, so all of
        // them are measured again.
        captionBar_->setFont(font());
        updateGeometries();
        relayoutAndRepaint();
        placeEditor();
    }
}

void Planner::scrollContentsBy(int dx, int dy)
{
    // What stays in sight moves; only the strip that comes into sight is
    // painted.
    viewport()->scroll(dx, dy);
    placeEditor();
}

// --- painting ------------------------------------------------------------------

PlannerScene Planner::scene() const
{
    PlannerScene scene;
    scene.font = font();
    scene.background = background_;
    scene.text = text_;
    scene.highlight = palette().color(QPalette::Highlight);
    scene.slotHeight = slotHeight();
    scene.timeColumnWidth = timeColumnWidth();
    scene.width = viewport()->width();
    scene.contentTop = contentTop();
    scene.activeBegin = activeBegin_;
    scene.activeEnd = activeEnd_;
    if (drag_ == Drag::Mark) {
        // The mark's inclusive slots become a half-open range: anchor 40 and current 37 give [37,
        // 41).
        scene.markBegin = std::min(dragAnchor_, dragCurrent_);
        scene.markEnd = std::max(dragAnchor_, dragCurrent_) + 1;
    }
    // Selected cells are drawn only while the planner has focus and no item is selected.
    if (hasFocus() && !selectedItem()) {
        scene.cellsBegin = cellsBegin_;
        scene.cellsEnd = cellsEnd_;
    }
    scene.shadow = shadow_;
    return scene;
}

void Planner::paintEvent(QPaintEvent* event)
{
    const QRect area = event->rect();
    const PlannerScene day = scene();
    QPainter p(viewport());
    painter_->paintSlots(p, day, area);
    // Set after the slots are painted, so it applies only to the items.
    p.setRenderHint(QPainter::Antialiasing);
    // The selected item lies on top of the others.
    PlannerItem* selected = nullptr;
    for (const auto& item : items_) {
        if (item->selected_) {
            selected = item.get();
            continue;
        }
        const QRect r = itemRect(item.get());
        // Items whose rectangle, widened by the shadow, misses the exposed area are skipped.
        if (r.adjusted(0, 0, shadowOffset, shadowOffset).intersects(area))
            painter_->paintItem(p, day, *item, r);
    }
    if (selected)
        painter_->paintItem(p, day, *selected, itemRect(selected));
}

// --- keyboard ------------------------------------------------------------------

void Planner::moveSelected(int steps, bool endOnly)
{
    PlannerItem* item = selectedItem();
    if (!item)
        return;
    PlannerEntry& e = item->entry;
    if (endOnly) {
        // Stretching keeps the end between begin + 1 and SlotCount. Moving keeps the length and
        // clamps the begin so the end stays within SlotCount. At either limit the value does not
        // change, and the method returns without a signal.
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
        // Escape during a drag puts back the entry as it was when the drag began; otherwise it
        // drops the selection.
        if (drag_ != Drag::None && dragItem_) {
            dragItem_->entry = dragOriginal_;
            endDrag();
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
        // Ctrl without a selected item falls through to moving the cells.
        if (ctrl && item) {
            moveSelected(step, shift);
            return;
        }
        selectItem(nullptr);
        const int next = std::clamp(cellsCurrent_ + step, 0, SlotCount - 1);
        // Shift keeps the anchor, so the cells grow from it; the view then scrolls just enough to
        // show the new row.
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
    // Ctrl is excluded so that shortcuts are not taken as typing; the typed text goes to the
    // editor.
    if (item && !ctrl && !typed.isEmpty() && typed.at(0).isPrint()) {
        editItem(item, typed);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

bool Planner::focusNextPrevChild(bool next)
{
    // While editing, or with no items, Tab moves focus as usual.
    if (editor_ || items_.empty())
        return QAbstractScrollArea::focusNextPrevChild(next);
    std::vector<PlannerItem*> order;
    for (const auto& item : items_)
        order.push_back(item.get());
    // Ordered by begin slot, then by column, so Tab follows the day from top to bottom and from
    // left to right.
    std::stable_sort(order.begin(), order.end(), [](const PlannerItem* a, const PlannerItem* b) {
        return a->entry.beginSlot != b->entry.beginSlot ? a->entry.beginSlot < b->entry.beginSlot
                                                        : a->column_ < b->column_;
    });
    const auto at = std::find(order.begin(), order.end(), selectedItem());
    // With no selection, Tab starts at the first item and Shift+Tab at the last. Stepping past
    // either end clears the selection and lets focus leave the planner.
    long index = at == order.end() ? (next ? 0 : long(order.size()) - 1) : (at - order.begin()) + (next ? 1 : -1);
    if (index < 0 || index >= long(order.size())) {
        selectItem(nullptr);
        return QAbstractScrollArea::focusNextPrevChild(next);
    }
    selectItem(order[std::size_t(index)]);
    scrollToItem(order[std::size_t(index)]);
    return true;
}
