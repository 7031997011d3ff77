// Selecting, moving, resizing, scrolling and zooming.

#include "diagram/DiagramTest.h"
#include "diagram/widgets/QBGXScrollView.h"

#include <QTest>

namespace QB::Testing {

namespace {

class Gestures : public DiagramTest {
protected:
    using Focus = std::set<const AbstractQueryComponent*>;

    // `item` settles first, so each call also lets pending work go on, which matters when it is
    // polled in `waitUntil`.
    int listOffsetOf(const Source* source) { return item(source).itemBody().fieldScrollView().getContentOffsetY(); }

    Source* a = addTable("a");
    Source* b = addTable("b");
    Source* wide = addTable("wide");
};

TEST_F(Gestures, ClicksAndRubberBandsSelect)
{
    click(at(titleOf(a)));
    click(at(nameOf(b, "x")), Qt::ShiftModifier);
    EXPECT_EQ(focused, (Focus{a, b}));
    // Control toggles: `a` was selected and drops out, `b` stays.
    click(at(titleOf(a)), Qt::ControlModifier);
    EXPECT_EQ(focused, Focus{b});

    const QPoint below(20, 300);
    // The band touches `a` and `b` and toggles both, so {b} becomes {a}. Touching is enough, as
    // the band ends below the top edges of the items.
    drag(below, titleOf(b), Qt::ControlModifier);
    EXPECT_EQ(focused, Focus{a});
    // Shift adds what the band touches, here `b` and `wide`, and keeps `a`.
    drag({900, 300}, titleOf(b), Qt::ShiftModifier);
    EXPECT_EQ(focused, (Focus{a, b, wide}));
    // Alt takes away what the band touches, here `a`.
    drag(below, titleOf(a), Qt::AltModifier);
    EXPECT_EQ(focused, (Focus{b, wide}));

    click(at(titleOf(b)));
    EXPECT_EQ(focused, Focus{b});
    click(at(below));
    EXPECT_EQ(focused, Focus{});
}

TEST_F(Gestures, TheSelectionMovesAsOneBlockAndStaysOnTheDiagram)
{
    drag({20, 300}, titleOf(b));
    drag(titleOf(b), titleOf(b) + QPoint(-200, 300));
    // `a` can go only 40 to the left before it meets the edge, so the whole block moves by -40
    // instead of -200, and `b` goes from 279 to 239.
    EXPECT_EQ(rectOf(a).topLeft(), QPoint(0, 340));
    EXPECT_EQ(rectOf(b).topLeft(), QPoint(239, 340));

    // An arrow key moves by 3. Left does nothing, as `a` is at the edge and holds `b` back; Right
    // and Up then take `b` from 239,340 to 242,337.
    press(Qt::Key_Left);
    press(Qt::Key_Right);
    press(Qt::Key_Up);
    EXPECT_EQ(rectOf(b).topLeft(), QPoint(242, 337));
    EXPECT_EQ(rectOf(wide).topLeft(), QPoint(518, 40));
}

TEST_F(Gestures, ShiftKeepsAMoveToOneAxisOnlyWhileItIsHeld)
{
    const QPoint grip = titleOf(a);
    pressMouse(grip);
    // The pointer has gone further down than sideways, so the move keeps to the vertical axis.
    moveMouse(grip + QPoint(30, 200), Qt::ShiftModifier);
    EXPECT_EQ(rectOf(a).topLeft(), QPoint(40, 240));
    // Without Shift the sideways travel counts again in full, 40 + 31 = 71, because it is measured
    // from the press and not from the last move.
    moveMouse(grip + QPoint(31, 200));
    EXPECT_EQ(rectOf(a).topLeft(), QPoint(71, 240));
}

TEST_F(Gestures, EdgesResize)
{
    // The item is put 100 lower than where it was placed, which leaves room to pull its top edge
    // up.
    const QRect start(279, 140, 168, 178);
    const QPoint topLeft(288, 144);
    const QPoint right(438, 250);
    const struct {
        const char* what;
        QPoint grip;
        QPoint travel;
        QRect expected;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {"the right edge", right, {42, 30}, {279, 140, 210, 178}},
        {"in proportion", right, {42, 0}, {279, 140, 210, 222}, Qt::ShiftModifier},
        {"the part of an edge that lies on a row", {292, 230}, {-14, 0}, {265, 140, 182, 178}},
        {"down to the minimum", topLeft, {300, 300}, {330, 260, 117, 58}},
        {"up to the diagram's edge", topLeft, {-20, -400}, {259, 0, 188, 318}},
        {"the body, which is no grip", {360, 300}, {50, 50}, start},
    };
    for (const auto& [what, grip, travel, expected, modifiers] : cases) {
        // The cases share one item, so each has to start from the same rectangle.
        item(b).setRect(start);
        drag(grip, grip + travel, modifiers);
        EXPECT_EQ(rectOf(b), expected) << what;
    }

    pressMouse(right);
    EXPECT_EQ(view.viewport()->cursor().shape(), Qt::SizeHorCursor);
    moveMouse(right + QPoint(40, 0));
    // Escape restores the rectangle from before the press, and the moves after it must not resume
    // the resizing although the button is still down.
    press(Qt::Key_Escape);
    moveMouse(right + QPoint(60, 0));
    EXPECT_EQ(rectOf(b), start);
}

TEST_F(Gestures, ZoomedAndScrolledATableLandsUnderThePointerAndFollowsIt)
{
    for (int step = 0; step < 3; ++step)
        press(Qt::Key_Plus, Qt::ControlModifier);
    ASSERT_NEAR(view.zoom(), 2, 0.05);
    view.setScrollPosition({700, 450});

    const QPoint drop(400, 100);
    Source* dropped = addTable("c", drop);
    // Items stand on whole diagram points, which are about two view pixels apart at this zoom, so
    // an exact match cannot be asked for.
    EXPECT_LE((titleOf(dropped) - drop).manhattanLength(), 2);

    pressMouse(drop);
    for (const QPoint pointer : {QPoint(410, 104), QPoint(900, 500), QPoint(30, 40)}) {
        moveMouse(pointer);
        // Compared in diagram points, where the rounding of the zoomed view drops out. The travel
        // goes a little, far, and back, so errors that add up would show.
        EXPECT_EQ(view.controlSpaceToDiagramSpace(titleOf(dropped)), view.controlSpaceToDiagramSpace(pointer));
    }
}

TEST_F(Gestures, ZoomStopsAtItsLimitsAndFindsItsWayBack)
{
    for (const auto& [key, back, limit] :
         {std::tuple(Qt::Key_Equal, Qt::Key_Minus, 4.0), std::tuple(Qt::Key_Minus, Qt::Key_Plus, 0.25)}) {
        // More steps than the limit needs. The surplus ones must leave no trace, or seven steps
        // back would not arrive at exactly 1.
        for (int step = 0; step < 10; ++step)
            press(key, Qt::ControlModifier);
        EXPECT_EQ(view.zoom(), limit);
        for (int step = 0; step < 7; ++step)
            press(back, Qt::ControlModifier);
        EXPECT_EQ(view.zoom(), 1);
    }
    press(Qt::Key_Plus, Qt::ControlModifier);
    // With Alt held as well, the shortcut must not reset the zoom.
    press(Qt::Key_0, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(view.zoom(), 1.25);
    press(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(view.zoom(), 1);
}

TEST_F(Gestures, TheMiddleButtonPansAndTheEdgeScrollsAlong)
{
    pressMouse({600, 500}, {}, Qt::MiddleButton);
    moveMouse({590, 495});
    moveMouse({570, 480});
    releaseMouse();
    // The view scrolls against the pointer: 30 left and 20 up in total give 30 and 20.
    EXPECT_EQ(view.getScrollPosition(), QPoint(30, 20));

    const QPoint edge(view.viewport()->width() + 5, 300);
    pressMouse(titleOf(b));
    moveMouse(edge);
    // The pointer rests 5 beyond the viewport, so only repeated scrolling can get past 100. The
    // table has to stay under the pointer all the while.
    ASSERT_TRUE(waitUntil([&] { return view.getScrollPosition().x() > 100; }));
    releaseMouse();
    EXPECT_EQ(titleOf(b), edge);
}

TEST_F(Gestures, TheWheelAndTheScrollBarScrollOnlyTheList)
{
    const QPoint list = nameOf(wide, "f1");
    turnWheel(list, 100);
    EXPECT_EQ(rowsOf(wide).back(), "f29");
    // The list is at its end, and this further notch must not be passed on to the diagram.
    turnWheel(list, 1);
    EXPECT_EQ(view.getScrollPosition(), QPoint(0, 0));

    click(at(checkBoxOf(wide, "f28")));
    EXPECT_EQ(sql(), "SELECT wide.f28 FROM a, b, wide");

    // With the list at its end the thumb is at the bottom of the bar, near the body's lower right
    // corner.
    const QPoint thumb = item(wide).bodyRectInDiagram().bottomRight() - QPoint(7, 12);
    drag(thumb, thumb - QPoint(0, 150));
    EXPECT_EQ(rowsOf(wide), (Strings{"*", "f0", "f1", "f2", "f3", "f4", "f5"}));

    turnWheel({400, 400}, 1);
    EXPECT_GT(view.getScrollPosition().y(), 0);
}

TEST_F(Gestures, AJoinLineHeldAtAListsEdgeScrollsItUntilTheDrop)
{
    pressMouse(nameOf(a, "x"));
    moveMouse(nameOf(wide, "f5"));
    moveMouse(nameOf(wide, "f5") - QPoint(0, 2));
    // An offset of 20 means that the list has moved by at least one row.
    ASSERT_TRUE(waitUntil([&] { return listOffsetOf(wide) >= 20; }));
    releaseMouse();

    const int offset = listOffsetOf(wide);
    // The pointer is 128 below the top of the list: six rows of 20 above f5, 10 to the middle of
    // the row, less 2. Dividing gives the row, and 1 goes off for "*": at offset 20, 148 / 20 = 7,
    // so f6.
    const std::string fieldUnderPointer = "f" + std::to_string((offset + 128) / 20 - 1);
    EXPECT_NE(sql().find("a.x = wide." + fieldUnderPointer), std::string::npos) << sql();
    // Time for a scroll timer to fire, had the drop left one running.
    QTest::qWait(100);
    EXPECT_EQ(listOffsetOf(wide), offset);
}

TEST_F(Gestures, AJoinLandsOnTheTableInFront)
{
    // `b` now covers `wide`, whose f2 lies at the height of b.y. The join must take the field on
    // top.
    drag(titleOf(b), titleOf(wide));
    drag(nameOf(a, "x"), nameOf(b, "y"));
    EXPECT_EQ(sql(), "SELECT * FROM a INNER JOIN b ON a.x = b.y, wide");
}

TEST_F(Gestures, OnlyAWholeLeftClickTicks)
{
    // Three near misses: the wrong button, a press and release on different boxes, and a rubber
    // band that ends on a box.
    pressMouse(checkBoxOf(a, "x"), {}, Qt::MiddleButton);
    releaseMouse();
    drag(checkBoxOf(a, "x"), checkBoxOf(a, "y"));
    drag({20, 300}, checkBoxOf(a, "y"));
    EXPECT_EQ(sql(), "SELECT * FROM a, b, wide");
}

TEST_F(Gestures, WhatIsRemovedDuringADragEndsIt)
{
    pressMouse(titleOf(a));
    // Below the viewport, so that scrolling at the edge may be under way when the table is
    // deleted.
    moveMouse({300, view.viewport()->height() + 5});
    press(Qt::Key_Delete);
    moveMouse(titleOf(b));
    EXPECT_EQ(sql(), "SELECT * FROM b, wide");
    EXPECT_TRUE(drawer.diagram().selectedItems().empty());
    releaseMouse();
    // The gesture may have scrolled the view, and the literal points below count on the unscrolled
    // one.
    view.setScrollPosition({0, 0});

    pressMouse(nameOf(b, "x"));
    moveMouse(nameOf(wide, "f1"));
    // Delete during a join drag removes nothing. The source of the line goes afterwards, and the
    // release must not build a join from it.
    press(Qt::Key_Delete);
    EXPECT_EQ(sql(), "SELECT * FROM b, wide");
    removeSources({b});
    releaseMouse();
    EXPECT_EQ(sql(), "SELECT * FROM wide");

    // An item that goes while it is being moved takes the gesture along, or it would become a rubber band.
    Source* c = addTable("c");
    pressMouse(titleOf(c));
    moveMouse(titleOf(c) + QPoint(0, 30));
    removeSources({c});
    moveMouse(titleOf(wide));
    releaseMouse();
    EXPECT_TRUE(drawer.diagram().selectedItems().empty());

    click(at(titleOf(wide)));
    // Shift makes the band add to the selection, which holds `wide`. Once `wide` is removed, the
    // next move must not select it again.
    pressMouse({20, 300}, Qt::ShiftModifier);
    moveMouse({100, 200}, Qt::ShiftModifier);
    removeSources({wide});
    moveMouse({900, 100}, Qt::ShiftModifier);
    EXPECT_TRUE(drawer.diagram().selectedItems().empty());
}

TEST_F(Gestures, TheDividerOfASubqueryMoves)
{
    Source* subquery = addSubquery();
    const QPoint row = nameOf(subquery, "x");
    // 53 below the title point is the line between the SQL text and the field list, so pulling it
    // down by 20 pushes the rows down as much.
    const QPoint divider = titleOf(subquery) + QPoint(0, 53);
    drag(divider, divider + QPoint(0, 20));
    EXPECT_NEAR(nameOf(subquery, "x").y(), row.y() + 20, 1);
}

} // namespace

} // namespace QB::Testing
