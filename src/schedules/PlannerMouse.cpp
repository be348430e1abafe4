// The planner's mouse: selecting, marking a period, moving and stretching
// items, scrolling while a drag is held at an edge, hints and the menu.
#include "Planner.h"

#include "ScheduleTimes.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>

using ScheduleTimes::SlotCount;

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
    dragPos_ = pos;
    dragTo(pos);
    if (edgeScrollStep() == 0)
        edgeScroll_.stop();
    else if (!edgeScroll_.isActive())
        edgeScroll_.start();
}

// The slot a drag is at: the one under the mouse, or the first or last one
// in sight while the mouse is beyond the top or bottom edge.
int Planner::dragSlotAt(int y) const
{
    return slotAt(std::clamp(y, 0, std::max(0, viewport()->height() - 1)));
}

void Planner::dragTo(const QPoint& pos)
{
    const int slot = dragSlotAt(pos.y());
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

// Slots to scroll at each tick while a drag is held near an edge: none away
// from the edges, one within half a slot of an edge, one more for every
// slot's height beyond it, up to four; upwards below zero.
int Planner::edgeScrollStep() const
{
    if (drag_ == Drag::None)
        return 0;
    const int h = slotHeight();
    const int zone = h / 2;
    const int y = dragPos_.y();
    const int bottom = viewport()->height() - zone;
    if (y < zone)
        return -std::min(4, 1 + (zone - y) / h);
    if (y >= bottom)
        return std::min(4, 1 + (y - bottom) / h);
    return 0;
}

void Planner::followDragPastEdge()
{
    // A release that never came (the mouse grab went to a popup) ends it.
    const int step = QGuiApplication::mouseButtons() == Qt::NoButton ? 0 : edgeScrollStep();
    if (step == 0) {
        edgeScroll_.stop();
        return;
    }
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->value() + step * slotHeight());
    dragTo(dragPos_);
}

void Planner::endDrag()
{
    edgeScroll_.stop();
    drag_ = Drag::None;
    dragItem_ = nullptr;
}

void Planner::mouseReleaseEvent(QMouseEvent* event)
{
    const Drag finished = drag_;
    PlannerItem* item = dragItem_;
    endDrag();
    const QPoint pos = event->position().toPoint();
    switch (finished) {
    case Drag::Mark: {
        const int slot = dragSlotAt(pos.y());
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
        endDrag();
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
