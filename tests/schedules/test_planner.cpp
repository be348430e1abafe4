/*
 * Drives a Planner widget offscreen through QtTest mouse and key events, then checks its signals,
 * its selection, its items' slot ranges and its in-place editor. Before each test, init makes a
 * fresh planner 320 pixels wide and 30 slot heights tall, shows it and scrolls it so slot 32 is at
 * the top; cleanup destroys it. Helpers turn slot numbers into viewport points, add single-line
 * items, and perform a press, two moves and a release. Slot ranges are half-open throughout, so an
 * item added as (36, 40) covers slots 36 to 39.
 */
#include "schedules/Planner.h"

#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

// The day planner driven by mouse and keyboard as a user would, offscreen.
class TestPlanner : public QObject
{
    Q_OBJECT

    std::unique_ptr<Planner> planner;

    // The three gestures the edge-scrolling test runs: a left drag from an item's centre, a left
    // drag from just inside its top or bottom edge, and a right drag over empty slots. The data
    // table stores them as int and casts them back.
    enum class EdgeDrag { Move, Stretch, Mark };

    // Mouse events go here, and slotRect, itemRect and slotAt all work in its coordinates.
    QWidget* view() { return planner->viewport(); }

    // A point inside the slot, in the column where items stand.
    QPoint inSlot(int slot, int x = -1)
    {
        // slotRect is relative to the viewport, so the slot must be scrolled into view for the
        // point to land in it. After init, that means slots from 32 downwards.
        const QRect row = planner->slotRect(slot);
        // x defaults to 40 pixels right of the time column, inside the item area. For example, a
        // time column 50 wide gives x = 90.
        return QPoint(x >= 0 ? x : planner->timeColumnWidth() + 40, row.center().y());
    }

    // Builds an entry with one line of text and hands it to the planner. Later checks read the
    // returned item's entry to see what gestures did to it.
    PlannerItem* add(int begin, int end, const QString& text = "Item")
    {
        PlannerEntry entry;
        entry.beginSlot = begin;
        entry.endSlot = end;
        entry.lines = QStringList{text};
        return planner->addItem(entry);
    }

    // Shows [from, to) of the day.
    void scrollTo(int slot) { planner->verticalScrollBar()->setValue(slot * planner->slotHeight()); }

    // The move to the midpoint gives the planner motion between press and target, not only a jump
    // from one point to the other.
    void drag(Qt::MouseButton button, const QPoint& from, const QPoint& to)
    {
        QTest::mousePress(view(), button, {}, from);
        QTest::mouseMove(view(), (from + to) / 2);
        QTest::mouseMove(view(), to);
        QTest::mouseRelease(view(), button, {}, to);
    }

private slots:
    // The height of 30 slots and the scroll to slot 32 put the slots the tests use, roughly 34 to
    // 61, in view without further scrolling.
    void init()
    {
        planner = std::make_unique<Planner>();
        planner->resize(320, 30 * planner->slotHeight());
        planner->show();
        // Waiting for exposure makes geometry and scroll values take effect before any event is
        // sent.
        QVERIFY(QTest::qWaitForWindowExposed(planner.get()));
        scrollTo(32);
    }

    // Destroying the planner here means no items, selection or editor carry over into the next
    // test.
    void cleanup() { planner.reset(); }

    // Builds a planner of its own that the test never scrolls.
    void opensOnTheActiveHours()
    {
        Planner fresh;
        fresh.resize(300, 400);
        fresh.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fresh));
        // y = 1 must fall in slot 32, so a new planner opens scrolled to that slot without being
        // told.
        QCOMPARE(fresh.slotAt(1), 32);
        // The scroll range must equal 96 slots less the visible height, which fixes the day at 96
        // slots.
        QCOMPARE(fresh.verticalScrollBar()->maximum(), 96 * fresh.slotHeight() - fresh.viewport()->height());
    }

    void rightDragMarksAPeriod_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("begin");
        QTest::addColumn<int>("end");
        // Each row lists start slot, drop slot, and the expected begin and end. The end is one
        // past the last slot touched, and an upward drag from 44 to 41 still gives the ordered
        // range [41, 45).
        QTest::newRow("downwards") << 36 << 39 << 36 << 40;
        QTest::newRow("upwards") << 44 << 41 << 41 << 45;
        QTest::newRow("two slots") << 50 << 51 << 50 << 52;
    }

    void rightDragMarksAPeriod()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, begin);
        QFETCH(int, end);
        // A right drag must report exactly one ItemInsert. Its three arguments are compared as one
        // list, with 0 first in every row.
        QSignalSpy inserts(planner.get(), &Planner::ItemInsert);
        drag(Qt::RightButton, inSlot(from), inSlot(to));
        QCOMPARE(inserts.size(), 1);
        QCOMPARE(inserts[0], QVariantList({0, begin, end}));
    }

    // Even when it starts on an item, a right drag marks a period instead of acting on the item:
    // 37 to 38 gives [37, 39).
    void rightDragOverAnItemStillInserts()
    {
        add(36, 40, "Dentist");
        QSignalSpy inserts(planner.get(), &Planner::ItemInsert);
        drag(Qt::RightButton, inSlot(37), inSlot(38));
        QCOMPARE(inserts.size(), 1);
        QCOMPARE(inserts[0], QVariantList({0, 37, 39}));
    }

    // A right click with no movement inserts nothing and shows the popup menu set on the planner.
    // What it selects depends on what lies under the click.
    void rightClickOpensTheMenu()
    {
        QMenu menu;
        menu.addAction("Add Schedule Event");
        planner->setPopupMenu(&menu);
        PlannerItem* item = add(36, 40);
        QSignalSpy inserts(planner.get(), &Planner::ItemInsert);
        QSignalSpy enters(planner.get(), &Planner::ItemEnter);
        // Slot 38 lies inside [36, 40), so the click selects that item and emits ItemEnter once.
        QTest::mouseClick(view(), Qt::RightButton, {}, inSlot(38));
        QCOMPARE(inserts.size(), 0);
        // QTRY_VERIFY polls until a timeout, because the menu need not be visible yet when
        // mouseClick returns.
        QTRY_VERIFY(menu.isVisible());
        QCOMPARE(planner->selectedItem(), item);
        QCOMPARE(enters.size(), 1);
        // Hiding the menu first lets the next check see the second click show it again.
        menu.hide();
        // Slot 45 is empty, so the click clears the item selection and selects the one-slot cell
        // [45, 46).
        QTest::mouseClick(view(), Qt::RightButton, {}, inSlot(45));
        QTRY_VERIFY(menu.isVisible());
        QCOMPARE(planner->selectedItem(), nullptr);
        QCOMPARE(planner->selectionBegin(), 45);
        QCOMPARE(planner->selectionEnd(), 46);
        menu.hide();
    }

    // Grabbing at slot 38 and dropping at 42 shifts the item by four slots, from [36, 40) to [40,
    // 44), and keeps its length. It emits one ItemMoved and one ItemEnter and leaves the item
    // selected.
    void leftDragMovesAnItem()
    {
        PlannerItem* item = add(36, 40);
        QSignalSpy moved(planner.get(), &Planner::ItemMoved);
        QSignalSpy enters(planner.get(), &Planner::ItemEnter);
        drag(Qt::LeftButton, inSlot(38), inSlot(42));
        QCOMPARE(item->entry.beginSlot, 40);
        QCOMPARE(item->entry.endSlot, 44);
        QCOMPARE(moved.size(), 1);
        QCOMPARE(enters.size(), 1);
        QCOMPARE(planner->selectedItem(), item);
        // Never past the end of the day.
        scrollTo(70);
        // Brings the item back into view after the scroll to 70, so its rect can be grabbed.
        planner->scrollToItem(item);
        const QPoint grab = planner->itemRect(item).center();
        // Drags to two pixels above the bottom of the viewport, which is still inside the view.
        drag(Qt::LeftButton, grab, QPoint(grab.x(), planner->viewport()->height() - 2));
        planner->verticalScrollBar()->setValue(planner->verticalScrollBar()->maximum());
        // Slot 95 is the day's last, so the drop would push the end past 96. The item must stop no
        // later than 96 and keep its four slots, which allows [92, 96) at the latest.
        drag(Qt::LeftButton, planner->itemRect(item).center(), inSlot(95));
        QVERIFY(item->entry.endSlot <= 96);
        QCOMPARE(item->entry.endSlot - item->entry.beginSlot, 4);
    }

    // Held at or beyond the top or bottom edge, each kind of drag scrolls
    // the day and goes on with it; it ends where the edge is when the
    // button comes up, and the scrolling ends with it.
    void dragHeldPastAnEdgeScrolls_data()
    {
        // The kind is stored as int because EdgeDrag is not registered as a metatype, which a
        // typed column would need.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("down");
        QTest::newRow("moving down") << int(EdgeDrag::Move) << true;
        QTest::newRow("moving up") << int(EdgeDrag::Move) << false;
        QTest::newRow("stretching the end down") << int(EdgeDrag::Stretch) << true;
        QTest::newRow("stretching the beginning up") << int(EdgeDrag::Stretch) << false;
        QTest::newRow("marking down") << int(EdgeDrag::Mark) << true;
        QTest::newRow("marking up") << int(EdgeDrag::Mark) << false;
    }

    void dragHeldPastAnEdgeScrolls()
    {
        QFETCH(int, kind);
        QFETCH(bool, down);
        // This local drag hides the helper of the same name, so this test sends its mouse events
        // itself.
        const auto drag = EdgeDrag(kind);
        QScrollBar* bar = planner->verticalScrollBar();
        // At scroll 40 the item [50, 54) is in view, with room to scroll both up and down. A
        // marking drag starts on empty slot 45.
        scrollTo(40);
        PlannerItem* item = add(50, 54);
        QSignalSpy moved(planner.get(), &Planner::ItemMoved);
        QSignalSpy sized(planner.get(), &Planner::ItemSized);
        QSignalSpy inserts(planner.get(), &Planner::ItemInsert);
        const QRect r = planner->itemRect(item);
        QPoint from = inSlot(45);
        // A move grabs the centre. A stretch grabs one pixel inside the bottom edge when going
        // down, which stretches the end, or inside the top edge when going up, which stretches the
        // beginning.
        if (drag == EdgeDrag::Move)
            from = r.center();
        else if (drag == EdgeDrag::Stretch)
            from = QPoint(r.center().x(), down ? r.bottom() - 1 : r.top() + 1);
        // A move must keep the offset between the grabbed slot and the item's start. For example,
        // grabbing slot 52 and releasing with edge 80 gives begin 80 - (52 - 50) = 78 and end 82.
        const int grabbed = planner->slotAt(from.y());
        const Qt::MouseButton button = drag == EdgeDrag::Mark ? Qt::RightButton : Qt::LeftButton;
        // A point 12 pixels beyond the viewport edge, where holding the mouse should keep the view
        // scrolling.
        const QPoint beyond(from.x(), down ? view()->height() + 12 : -12);
        const int start = bar->value();
        const int h = planner->slotHeight();

        QTest::mousePress(view(), button, {}, from);
        QTest::mouseMove(view(), (from + beyond) / 2);
        QTest::mouseMove(view(), beyond);
        // With the mouse now still, the planner must scroll on its own by at least six slots in
        // the drag's direction.
        if (down)
            QTRY_VERIFY(bar->value() >= start + 6 * h);
        else
            QTRY_VERIFY(bar->value() <= start - 6 * h);
        // The result is measured from the slot at the visible edge when the button comes up.
        QTest::mouseRelease(view(), button, {}, beyond);
        // The last slot in view going down, or the first going up.
        const int edge = planner->slotAt(down ? view()->height() - 1 : 0);
        switch (drag) {
        case EdgeDrag::Move:
            QCOMPARE(item->entry.beginSlot, edge - (grabbed - 50));
            QCOMPARE(item->entry.endSlot, item->entry.beginSlot + 4);
            QCOMPARE(moved.size(), 1);
            break;
        case EdgeDrag::Stretch:
            // Going down, the end follows to edge + 1 and the beginning stays at 50. Going up, the
            // beginning becomes the edge and the end stays at 54.
            QCOMPARE(item->entry.beginSlot, down ? 50 : edge);
            QCOMPARE(item->entry.endSlot, down ? edge + 1 : 54);
            QCOMPARE(sized.size(), 1);
            break;
        case EdgeDrag::Mark:
            QCOMPARE(inserts.size(), 1);
            // The marked range spans start slot 45 and the edge in either order. For example, edge
            // 80 gives [45, 81) and edge 20 gives [20, 46).
            QCOMPARE(inserts[0], QVariantList({0, std::min(45, edge), std::max(45, edge) + 1}));
            break;
        }
        // The scroll value must not change for 200 ms after release, so the automatic scrolling
        // ends with the button.
        const int stopped = bar->value();
        QTest::qWait(200);
        QCOMPARE(bar->value(), stopped);
    }

    // Holding a drag at a point inside the view for 200 ms must leave the scroll position
    // unchanged. The release comes after the check, so the scroll value is read while the button
    // is still held.
    void dragInsideTheViewDoesNotScroll()
    {
        PlannerItem* item = add(36, 40);
        const int start = planner->verticalScrollBar()->value();
        QTest::mousePress(view(), Qt::LeftButton, {}, planner->itemRect(item).center());
        QTest::mouseMove(view(), inSlot(45));
        QTest::qWait(200);
        QCOMPARE(planner->verticalScrollBar()->value(), start);
        QTest::mouseRelease(view(), Qt::LeftButton, {}, inSlot(45));
    }

    // Grabbing one pixel inside an edge moves only that edge.
    void edgesStretchAnItem()
    {
        PlannerItem* item = add(36, 40);
        QSignalSpy sized(planner.get(), &Planner::ItemSized);
        QRect r = planner->itemRect(item);
        // Inside the top edge: only the beginning moves, from 36 to 34.
        drag(Qt::LeftButton, QPoint(r.center().x(), r.top() + 1), inSlot(34));
        QCOMPARE(item->entry.beginSlot, 34);
        QCOMPARE(item->entry.endSlot, 40);
        r = planner->itemRect(item);
        // Inside the bottom edge: the end goes one past the drop slot, so dropping on 45 gives 46.
        // Each stretch emits ItemSized once.
        drag(Qt::LeftButton, QPoint(r.center().x(), r.bottom() - 1), inSlot(45));
        QCOMPARE(item->entry.beginSlot, 34);
        QCOMPARE(item->entry.endSlot, 46);
        QCOMPARE(sized.size(), 2);
        // An edge dragged past the other keeps the item one slot long.
        r = planner->itemRect(item);
        // Dragging the beginning to 50, past the end at 46, collapses the item to [45, 46), the
        // last slot before its end.
        drag(Qt::LeftButton, QPoint(r.center().x(), r.top() + 1), inSlot(50));
        QCOMPARE(item->entry.beginSlot, 45);
        QCOMPARE(item->entry.endSlot, 46);
    }

    // A double click opens the editor on the item's text. Plain Return adds a line within the
    // edit. Ctrl+Return commits, closes the editor, stores the text as separate lines and emits
    // ItemTextChanged once.
    void doubleClickEditsInPlace()
    {
        PlannerItem* item = add(36, 40, "Dentist");
        QSignalSpy changed(planner.get(), &Planner::ItemTextChanged);
        QTest::mouseDClick(view(), Qt::LeftButton, {}, inSlot(38));
        QPlainTextEdit* editor = planner->editor();
        QVERIFY(editor);
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->toPlainText(), QString("Dentist"));
        QTest::keyClicks(editor, " at nine");
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClicks(editor, "bring the card");
        QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
        // editor() returns null once editing has ended.
        QVERIFY(!planner->editor());
        QCOMPARE(item->entry.lines, QStringList({"Dentist at nine", "bring the card"}));
        QCOMPARE(changed.size(), 1);
    }

    // Escape closes the editor and drops what was typed: the lines stay as they were and no signal
    // is sent.
    void escapeDropsTheEdit()
    {
        PlannerItem* item = add(36, 40, "Dentist");
        QSignalSpy changed(planner.get(), &Planner::ItemTextChanged);
        QTest::mouseDClick(view(), Qt::LeftButton, {}, inSlot(38));
        QTest::keyClicks(planner->editor(), "xyz");
        QTest::keyClick(planner->editor(), Qt::Key_Escape);
        QVERIFY(!planner->editor());
        QCOMPARE(item->entry.lines, QStringList{"Dentist"});
        QCOMPARE(changed.size(), 0);
    }

    void typingOnASelectedItemEditsItAndClickingElsewhereKeepsIt()
    {
        PlannerItem* item = add(36, 40, "Call");
        QTest::mouseClick(view(), Qt::LeftButton, {}, inSlot(38));
        QCOMPARE(planner->selectedItem(), item);
        // Keys sent to the planner while an item is selected open the editor. The result "Call
        // Bob" shows that even the first key is kept and the text is appended after the old text.
        QTest::keyClicks(planner.get(), " Bob");
        QVERIFY(planner->editor());
        // Clicking another slot closes the editor and commits the edit instead of dropping it.
        QTest::mouseClick(view(), Qt::LeftButton, {}, inSlot(50));
        QVERIFY(!planner->editor());
        QCOMPARE(item->entry.lines, QStringList{"Call Bob"});
    }

    // A [36, 44) overlaps B [38, 40) and C [42, 46), while B and C do not overlap each other.
    // Overlapping items must get rects that do not intersect.
    void overlappingItemsStandSideBySide()
    {
        PlannerItem* a = add(36, 44, "A");
        PlannerItem* b = add(38, 40, "B");
        PlannerItem* c = add(42, 46, "C");
        PlannerItem* alone = add(50, 52, "alone");
        QVERIFY(!planner->itemRect(a).intersects(planner->itemRect(b)));
        QVERIFY(!planner->itemRect(a).intersects(planner->itemRect(c)));
        // B and C do not meet and share the second column.
        QCOMPARE(planner->itemRect(b).left(), planner->itemRect(c).left());
        // An item that overlaps nothing must be more than 1.5 times as wide as A, which shares its
        // width with a second column.
        QVERIFY(planner->itemRect(alone).width() > planner->itemRect(a).width() * 3 / 2);
        // itemAt must pick the right item from side-by-side rects at each one's centre.
        QCOMPARE(planner->itemAt(planner->itemRect(b).center()), b);
        QCOMPARE(planner->itemAt(planner->itemRect(a).center()), a);
    }

    void keyboardUse()
    {
        PlannerItem* first = add(36, 40, "first");
        PlannerItem* second = add(44, 46, "second");
        QSignalSpy enters(planner.get(), &Planner::ItemEnter);
        QSignalSpy deletes(planner.get(), &Planner::ItemDelete);
        QSignalSpy moved(planner.get(), &Planner::ItemMoved);
        QSignalSpy sized(planner.get(), &Planner::ItemSized);
        planner->setFocus();
        // Tab steps through the items in slot order, selecting each one and emitting ItemEnter at
        // each step.
        QTest::keyClick(planner.get(), Qt::Key_Tab);
        QCOMPARE(planner->selectedItem(), first);
        QTest::keyClick(planner.get(), Qt::Key_Tab);
        QCOMPARE(planner->selectedItem(), second);
        QCOMPARE(enters.size(), 2);
        // Ctrl+Down moves the selected item one slot, from [44, 46) to [45, 47). Ctrl+Shift+Down
        // then moves only its end, to 48. Each emits its own signal once.
        QTest::keyClick(planner.get(), Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(second->entry.beginSlot, 45);
        QCOMPARE(second->entry.endSlot, 47);
        QTest::keyClick(planner.get(), Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(second->entry.endSlot, 48);
        QCOMPARE(moved.size(), 1);
        QCOMPARE(sized.size(), 1);
        QTest::keyClick(planner.get(), Qt::Key_Delete);
        QCOMPARE(deletes.size(), 1);
        // The deleted item travels as a PlannerItem* inside the signal's QVariant.
        QCOMPARE(deletes[0][0].value<PlannerItem*>(), second);
        // F2 opens the editor. The first Escape closes it and the second clears the item
        // selection.
        QTest::keyClick(planner.get(), Qt::Key_F2);
        QVERIFY(planner->editor());
        QTest::keyClick(planner->editor(), Qt::Key_Escape);
        QTest::keyClick(planner.get(), Qt::Key_Escape);
        QCOMPARE(planner->selectedItem(), nullptr);
        // Cells follow the arrows; Shift stretches them.
        QTest::keyClick(planner.get(), Qt::Key_Down);
        QTest::keyClick(planner.get(), Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(planner->selectionEnd() - planner->selectionBegin(), 2);
    }

    void removingTheEditedItemDropsTheEditor()
    {
        PlannerItem* item = add(36, 40);
        // Removing the item that is being edited must also close its editor.
        planner->editItem(item);
        QVERIFY(planner->editor());
        planner->removeItem(item);
        QVERIFY(!planner->editor());
        QCOMPARE(planner->itemCount(), 0);
    }

    void scrollsAnItemIntoView()
    {
        // [90, 92) starts below the area visible after init. scrollToItem must bring its whole
        // rect into the viewport, and then do the same scrolling back up for [2, 3).
        PlannerItem* late = add(90, 92);
        QVERIFY(planner->itemRect(late).top() > planner->viewport()->height());
        planner->scrollToItem(late);
        QVERIFY(planner->viewport()->rect().contains(planner->itemRect(late)));
        PlannerItem* early = add(2, 3);
        planner->scrollToItem(early);
        QVERIFY(planner->viewport()->rect().contains(planner->itemRect(early)));
    }
};

// Creates the application and runs each private slot as a test, with init before it and cleanup
// after it.
QTEST_MAIN(TestPlanner)
#include "test_planner.moc"
