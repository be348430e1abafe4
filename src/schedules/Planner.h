#pragma once

#include "PlannerEntry.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <vector>

class QPlainTextEdit;
class PlannerPainter;
struct PlannerItemLook;
struct PlannerScene;

// One item of the day planner: an entry of the day and how it stands on
// screen.
class PlannerItem
{
public:
    PlannerItem();
    ~PlannerItem();

    PlannerEntry entry;
    int position = 0;      // the planner has one position
    int pictureNumber = 0; // kept for the window; not drawn
    bool allowOverlap = true;
    bool rounded = true;

    bool selected() const { return selected_; }
    // "9:00 Am - 10:00 Am": the span its caption shows.
    QString captionText() const;

private:
    friend class Planner;
    friend class PlannerPainter;
    bool selected_ = false;
    int column_ = 0;  // side by side with the items it overlaps
    int columns_ = 1;
    mutable std::unique_ptr<PlannerItemLook> look_; // how it was last painted
};

// A day of 96 quarter-hour slots with the items that fill it. Everything is
// painted, so it stays sharp at any scale.
//
// Mouse: the right button dragged over two or more slots marks a period and
// asks for an item there (ItemInsert), over empty slots or over items alike;
// a right click without dragging opens the menu on the cell or item under
// the mouse. The left button selects an item and drags it to another time,
// or stretches it by its top or bottom edge; on empty slots it selects cells.
// While any of these drags is held at or beyond the top or bottom edge, the
// day scrolls that way and the drag goes on with it. A double click edits an
// item's text in place.
//
// Keyboard: Up/Down move the selected cells (Shift extends them); Tab and
// Shift+Tab go from item to item; Ctrl+Up/Down move the selected item by one
// slot and Ctrl+Shift+Up/Down move its end; F2, Enter or typing edits it
// (Enter adds a line while editing, Ctrl+Enter or leaving ends the edit,
// Escape drops it); Delete asks for its removal (ItemDelete); Escape clears
// the selection; the menu key opens the menu.
class Planner : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit Planner(QWidget* parent = nullptr);
    ~Planner() override;

    // --- settings ------------------------------------------------------------
    void setCaption(const QString& text);
    QString caption() const { return caption_; }
    void setActiveSlots(int first, int end); // [first, end) drawn as working hours
    void setPopupMenu(QMenu* menu);
    QMenu* popupMenu() const { return menu_; }
    void setShadow(bool on);
    // The planner's own background (also its inactive slots) and text; the
    // active slots take a lighter shade of the background.
    void setColors(const QColor& background, const QColor& text);

    // --- items ---------------------------------------------------------------
    PlannerItem* addItem(const PlannerEntry& entry);
    void removeItem(PlannerItem* item);
    void clearItems();
    const std::vector<std::unique_ptr<PlannerItem>>& items() const { return items_; }
    int itemCount() const { return static_cast<int>(items_.size()); }
    std::vector<PlannerEntry> entries() const;
    // Several changes, one repaint.
    void beginUpdate();
    void endUpdate();
    // The item changed from outside (colours, font, text): repaint it.
    void itemChanged(PlannerItem* item);

    PlannerItem* selectedItem() const;
    // Makes `item` the one selected item; null selects none.
    void selectItem(PlannerItem* item);
    void scrollToItem(PlannerItem* item);

    // The selected cells, [begin, end).
    int selectionBegin() const { return cellsBegin_; }
    int selectionEnd() const { return cellsEnd_; }
    int selectedPosition() const { return 0; }

    // --- in-place editing --------------------------------------------------------
    void editItem(PlannerItem* item, const QString& typed = {});
    QPlainTextEdit* editor() const { return editor_; }
    PlannerItem* editedItem() const { return edited_; }
    void finishEditing(bool keep);

    // --- geometry, in viewport coordinates ---------------------------------------
    int slotHeight() const;
    int timeColumnWidth() const;
    QRect slotRect(int slot) const;
    QRect itemRect(const PlannerItem* item) const;
    int slotAt(int y) const; // clamped to 0..95
    PlannerItem* itemAt(const QPoint& point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The right button marked [fromSlot, toSlot) at `position`.
    void ItemInsert(int position, int fromSlot, int toSlot);
    // An item received the focus (was selected).
    void ItemEnter(PlannerItem* item);
    void ItemMoved(PlannerItem* item);
    void ItemSized(PlannerItem* item);
    void ItemTextChanged(PlannerItem* item);
    void ItemDelete(PlannerItem* item);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    enum class Drag { None, Mark, Cells, Move, StretchTop, StretchBottom };
    class CaptionBar;

    void layOutItems();
    void updateGeometries();
    void relayoutAndRepaint();
    int contentTop() const; // content y of the viewport's top
    void setCells(int anchor, int current);
    int dragSlotAt(int y) const;
    void dragTo(const QPoint& pos);
    int edgeScrollStep() const;
    void followDragPastEdge();
    void endDrag();
    void showMenuAt(const QPoint& globalPos);
    PlannerScene scene() const;
    void placeEditor();
    void moveSelected(int steps, bool endOnly);

    std::vector<std::unique_ptr<PlannerItem>> items_;
    std::unique_ptr<PlannerPainter> painter_;
    QString caption_;
    CaptionBar* captionBar_;
    QPointer<QMenu> menu_;
    bool shadow_ = true;
    int activeBegin_ = 32;
    int activeEnd_ = 80;
    QColor background_;
    QColor text_;
    int updating_ = 0;

    int cellsBegin_ = 32;
    int cellsEnd_ = 33;
    int cellsAnchor_ = 32;
    int cellsCurrent_ = 32;
    bool scrolledToActive_ = false;

    Drag drag_ = Drag::None;
    PlannerItem* dragItem_ = nullptr;
    int dragAnchor_ = 0;   // the slot the drag began on
    int dragCurrent_ = 0;
    int dragGrab_ = 0;     // slots between the item's begin and the grab point
    PlannerEntry dragOriginal_;
    QPoint dragPos_;       // where the mouse was last seen while dragging
    QTimer edgeScroll_;    // scrolls while a drag is held at an edge

    QPlainTextEdit* editor_ = nullptr;
    PlannerItem* edited_ = nullptr;

    mutable int timeWidth_ = -1;
    mutable QFont timeWidthFont_;
};
