// Where join links run, what they answer to, and how they look.

#include "diagram/DiagramTest.h"

#include <QBackingStore>
#include <QTest>

namespace QB::Testing {

namespace {

// Every test starts with two tables side by side and one join between them, a.x = wide.f1. The
// expected coordinates build on that start: a lies at 40,40 and is 168 wide and 178 high, and wide
// begins 71 to the right of it, at 279.
class JoinLinks : public DiagramTest {
protected:
    // Both tables come from the member initialisers below, so they are in FROM before this body
    // runs. The order of those two declarations puts a on the left.
    JoinLinks() { join(a, "x", wide, "f1"); }

    DiagramGX::QBGXJoinLink* link() { return links().at(0); }
    QLine line() { return {link()->geometry()->start, link()->geometry()->end}; }

    void setJoinType(JoinType type)
    {
        // The unchecked cast relies on the root of FROM being a join. That holds here because
        // adding the second table already put a join node above both.
        editFrom([type](auto& from) { static_cast<SQLJoinSourceNodeComponent&>(*from.root->value).joinType = type; });
    }

    void refreshWideTo(Strings fields)
    {
        // The table wide has to be the last one in the catalogue. Changing the catalogue shows
        // nothing by itself; the callback after it makes the engine ask for the fields again.
        catalog.tables.back().fields = std::move(fields);
        drawer.callbacks().refreshItemComponents({wide});
    }

    /// Counts the timer events of a moment.
    static bool timersAreSilent()
    {
        struct Counter : QObject {
            bool eventFilter(QObject*, QEvent* event) override
            {
                ticks += event->type() == QEvent::Timer;
                // False lets the event travel on, so counting does not stop the timers that are
                // being watched.
                return false;
            }
            int ticks = 0;
        } counter;
        // A filter on the application sees the events of all objects in this thread, whoever owns
        // the timer. It goes away with the counter at the end of the function.
        qApp->installEventFilter(&counter);
        // A timer with a period longer than these 120 ms can pass unnoticed.
        QTest::qWait(120);
        return counter.ticks == 0;
    }

    Source* a = addTable("a");
    Source* wide = addTable("wide");
};

TEST_F(JoinLinks, ALinkJoinsTheFacingSidesAndFollowsItsItems)
{
    // The ends lie 6 inside the items at half their height: 40 + 168 - 6 = 202 and 279 + 6 = 285,
    // with y at 40 + 178 / 2 = 129.
    EXPECT_EQ(line(), QLine(202, 129, 285, 129));
    drag(titleOf(a), titleOf(a) + QPoint(500, 200));
    // The table a now lies at 540,240, to the right of wide, so the sides swap: 540 + 6 = 546 at y
    // 240 + 89 = 329, and 279 + 168 - 6 = 441 for wide.
    EXPECT_EQ(line(), QLine(546, 329, 441, 129));
}

TEST_F(JoinLinks, AFieldLinkFollowsItsRowToTheListsEdgeAndSurvivesARefresh)
{
    drawer.switchToFieldRelationMode();
    EXPECT_EQ(line().p1(), QPoint(202, nameOf(a, "x").y()));
    EXPECT_EQ(line().p2(), QPoint(285, nameOf(wide, "f1").y()));

    const int listTop = 80;
    // The wheel takes the row of f1 out above the list, and the end of the line stops at the
    // list's top edge instead of following it.
    turnWheel(nameOf(wide, "f1"), 10);
    EXPECT_EQ(line().y2(), listTop);

    refreshWideTo({"f1", "other"});
    EXPECT_EQ(rowsOf(wide), (Strings{"*", "f1", "other"}));
    // Rows are 20 high and f1 is the second of them, so its middle is at 20 + 10 = 30. The shorter
    // list also starts from its top again.
    EXPECT_EQ(line().y2(), listTop + 30);

    // Without its field the link cannot be seen, and so cannot be selected and deleted either.
    click(at(centerOf(link())));
    refreshWideTo({"other"});
    EXPECT_TRUE(links().empty());
    press(Qt::Key_Delete);
    // The link comes back, so the key press did not delete the join. The field is now in the third
    // row, with its middle at 40 + 10 = 50.
    refreshWideTo({"other", "f1"});
    EXPECT_EQ(line().y2(), listTop + 50);
}

TEST_F(JoinLinks, ALinkOutlivesOneOfSeveralComparisons)
{
    Source* b = addTable("b");
    join(a, "id", b, "id");
    join(wide, "f0", b, "id");
    // This takes wide out of the drawer only; the query keeps it. The link from a to b still has
    // a.id = b.id to stand on, and becomes the first link.
    drawer.removeComponentFromDiagram(wide);
    drag(titleOf(b), titleOf(b) + QPoint(0, 100));
    EXPECT_EQ(line(), QLine(202, 129, 524, 229));
}

TEST_F(JoinLinks, ThePictureOpensTheEditorOnceAndTheLineOnlySelects)
{
    const QPoint center = centerOf(link());
    // The offset 28 is beside the picture but still along the line. Eight below the line misses
    // it, while four below selects it.
    click(at(center + QPoint(28, 8)));
    EXPECT_TRUE(focused.empty());
    click(at(center + QPoint(28, 4)));
    EXPECT_EQ(focused.size(), 1U);
    // An editor may open with a delay, so the test waits before it concludes that none was asked
    // for.
    QTest::qWait(250);
    EXPECT_EQ(requests, Strings());

    click(at(center));
    EXPECT_TRUE(waitUntil([&] { return !requests.empty(); }));
    EXPECT_EQ(std::exchange(requests, {}), Strings{"join at 244,129"});

    doubleClick(at(center));
    // The wait gives a request left over from the first click of the pair time to arrive, which
    // would show up as a second entry.
    QTest::qWait(250);
    EXPECT_EQ(std::exchange(requests, {}), Strings{"join at 244,129"});

    drawer.switchToFieldRelationMode();
    doubleClick(at(centerOf(link())));
    // In this mode the drawer passes the comparison along with the join, and so the recorded text
    // begins differently.
    EXPECT_EQ(requests, Strings{"comparison at 244,130"});
}

TEST_F(JoinLinks, ThePictureFillsWhatTheJoinKeepsInEitherTheme)
{
    ASSERT_TRUE(waitUntil(timersAreSilent));
    // The three signs stand for the left part, the overlap and the right part of the picture. A
    // left join keeps the left table whole, hence "##.".
    const std::pair<JoinType, std::string> cases[] = {
        {JoinTypeInner, ".#."}, {JoinTypeLeft, "##."}, {JoinTypeRight, ".##"}, {JoinTypeFullOuter, "###"}};
    for (const bool dark : {false, true}) {
        // The hook copies the flag because it is called after this statement. It has to be in
        // place before the notification, which makes the diagram read the theme again.
        Callback::isDarkTheme = [dark] { return dark; };
        NotificationCenter::defaultCenter().post(String::ThemeDidChangeNotification, nullptr);
        const QColor background = dark ? QColor(29, 29, 29) : Qt::white;
        for (const auto& [type, expected] : cases) {
            setJoinType(type);
            const QPoint center = centerOf(link());
            const QImage picture = view.viewport()->grab().toImage();
            std::string parts;
            for (const int x : {-13, 0, 13}) {
                const QColor color = picture.pixelColor(center + QPoint(x, 0));
                // A colour that is neither of the two becomes a question mark, so a blended or
                // wrong shade fails instead of passing for empty.
                parts += color == background ? '.' : color == QColor(54, 170, 232) ? '#' : '?';
            }
            EXPECT_EQ(parts, expected) << "type " << type << ", dark " << dark;
            EXPECT_EQ(picture.pixelColor(500, 400), background);
        }
    }
}

/// Only what was invalidated is painted again, so anything forgotten there leaves a trail on the screen.
TEST_F(JoinLinks, PaintingOnlyWhatChangedLeavesNoTrails)
{
    editFrom([](auto& from) {
        auto& join = static_cast<SQLJoinSourceNodeComponent&>(*from.root->value);
        join.joinType = JoinTypeCustom;
        join.operatorText = "LEFT OUTER JOIN LATERAL";
    });
    ASSERT_TRUE(waitUntil(timersAreSilent));

    const auto expectNoTrails = [this](const char* after) {
        settle();
        const QRect area = view.viewport()->rect();
        // The backing store holds what the partial repaints have left, while the grab below paints
        // everything anew. The cast needs a raster backing store, whose paint device is an image,
        // and the copy keeps later painting out of the comparison.
        const QImage onScreen = static_cast<QImage*>(view.backingStore()->paintDevice())->copy(area);
        const QImage afresh = view.viewport()->grab().toImage();
        // Clipping moves the antialiasing of a slanted line by a shade or two.
        constexpr int Tolerance = 24;
        int differences = 0;
        for (int y = 0; y < area.height(); ++y) {
            for (int x = 0; x < area.width(); ++x)
                differences += std::abs(qGray(onScreen.pixel(x, y)) - qGray(afresh.pixel(x, y))) > Tolerance;
        }
        EXPECT_EQ(differences, 0) << "after " << after << " at zoom " << view.zoom();
    };
    for (const auto switchMode :
         {&QBGXDiagramDrawer::switchToTableRelationMode, &QBGXDiagramDrawer::switchToFieldRelationMode}) {
        (drawer.*switchMode)();
        click(at(centerOf(link()) + QPoint(28, 0)));
        expectNoTrails("selecting the link");
        const QPoint home = titleOf(a);
        pressMouse(home);
        // The last stop is the starting point, so the item ends where it was and the positions
        // used further down still hold.
        for (const QPoint pointer : {QPoint(100, 400), QPoint(850, 380), home}) {
            moveMouse(pointer);
            expectNoTrails("moving an item");
        }
        releaseMouse();
        turnWheel(titleOf(wide) + QPoint(0, 80), 1);
        expectNoTrails("scrolling a list");
        // A press on a field name begins a line, and one on the empty corner begins a rubber band.
        for (const QPoint from : {nameOf(a, "id"), QPoint(20, 20)}) {
            pressMouse(from);
            moveMouse({700, 500});
            // The line or band must have been painted before the release removes it, or there
            // would be nothing that could leave a trail.
            settle();
            releaseMouse();
            expectNoTrails("dragging a line or a rubber band");
        }
        // The second mode therefore runs one zoom step further in than the first.
        view.zoomIn();
    }
}

TEST_F(JoinLinks, NoTimerRunsWhileNothingMoves)
{
    EXPECT_TRUE(waitUntil(timersAreSilent)) << "after the prompt";
    pressMouse(nameOf(a, "x"));
    // The button stays down from here on, so the drag is still going on while the timers are
    // counted. Neither of the two places has anything left to scroll to.
    moveMouse(titleOf(wide) + QPoint(0, 25));
    EXPECT_TRUE(waitUntil(timersAreSilent)) << "at the top of a list";
    moveMouse({2, 2});
    EXPECT_TRUE(waitUntil(timersAreSilent)) << "in the corner of the diagram";
}

} // namespace

} // namespace QB::Testing
