// The layout text that hosts store.

#include "core/tools/Searches.h"
#include "diagram/DiagramTest.h"

namespace QB::Testing {

namespace {

// Saving and loading each take two steps, one between the diagram and the drawer's stored layouts
// and one between those and the text. The helpers keep the steps together and in order.
class SavedLayout : public DiagramTest {
protected:
    QBGXDiagramDrawer::LayerPaths paths() const
    {
        // The paths are worked out anew on each call, since they belong to the statements of the
        // present query. The main query has the path "root", and a subquery q in it has "root",
        // "q".
        return Tools::obtainTopLevelComponentPathMap(engine.topLevelQueryComponent(0), {"root"});
    }

    std::string save()
    {
        // Only the layer on display is taken up here; the text is then written from all layers
        // stored so far. Without this step the text would lack the latest moves.
        drawer.saveDiagramLayout(engine.currentTopLevelQueryComponent());
        return drawer.obtainJsonString(paths());
    }

    bool load(const std::string& text)
    {
        const bool isLayout = drawer.loadJsonString(text, paths());
        if (isLayout)
            drawer.loadDiagramLayout(engine.currentTopLevelQueryComponent());
        return isLayout;
    }

    /// A layout of the main query, with `members` for the diagram and `place` for the table a.
    static std::string layoutOf(const std::string& members, const std::string& place)
    {
        // Both arguments are put between commas, so each must hold at least one member for the
        // text to be valid JSON.
        return R"([{"ID":["root"],)" + members + R"(,"Objects":[{"Alias":"","Name":"a","Schema":"shop",)" + place +
               "}]}]";
    }

    Source* a = addTable("a");
};

TEST_F(SavedLayout, RestoresEveryRectangleAndTheScrollPosition)
{
    // The two tables b have the same name and no alias, so only their order tells them apart.
    // Their rectangles differ so that a mix-up shows.
    const std::vector<Source*> sources{a, addTable("b"), addTable("b"), addSubquery()};
    const std::vector<QRect> rects{{300, 20, 200, 300}, {0, 500, 117, 58}, {900, 70, 168, 178}, {2500, 1300, 500, 300}};
    for (size_t index = 0; index < sources.size(); ++index)
        item(sources[index]).setRect(rects[index]);
    view.setScrollPosition({120, 35});
    const std::string text = save();

    engine.setDatabaseInfo(DatabaseTypeSQLite, 1);
    // The change of database began an empty query, so the same sources are added again. The
    // pointers in `sources` belong to the old query and are not used any more.
    const std::vector<Source*> again{addTable("a"), addTable("b"), addTable("b"), addSubquery()};
    ASSERT_TRUE(load(text));
    for (size_t index = 0; index < again.size(); ++index)
        EXPECT_EQ(rectOf(again[index]), rects[index]);
    EXPECT_EQ(view.getScrollPosition(), QPoint(120, 35));
    EXPECT_EQ(save(), text);

    // A layout of other tables leaves the new ones in sight.
    engine.setDatabaseInfo(DatabaseTypeSQLite, 2);
    addTable("c");
    view.setScrollPosition({});
    ASSERT_TRUE(load(text));
    EXPECT_EQ(view.getScrollPosition(), QPoint(0, 0));
}

TEST_F(SavedLayout, ItemsThatItDoesNotNameMakeRoomForThoseItPlaces)
{
    // The layout of an earlier query, which had no b and c: a wider a covers where b now stands, and q where c does.
    const QRect wideA(40, 40, 300, 178);
    const QRect movedQ(600, 40, 418, 178);
    item(a).setRect(wideA);
    item(addSubquery()).setRect(movedQ);
    const std::string text = save();

    engine.setDatabaseInfo(DatabaseTypeSQLite, 1);
    // Without a layout the items stand 71 apart: a at 40, b at 279, c at 518, q at 757 and the
    // second a at 1246. The saved a reaches to 340 and the saved q starts at 600, so they cover b
    // and c.
    const std::vector<Source*> sources{addTable("a"), addTable("b"), addTable("c"), addSubquery(), addTable("a")};
    const QRect free = rectOf(sources[4]);
    ASSERT_TRUE(load(text));

    EXPECT_EQ(rectOf(sources[0]), wideA);
    EXPECT_EQ(rectOf(sources[3]), movedQ);
    // The layout has one entry for a, which goes to the first table of that name. The second keeps
    // its own place, as nothing covers it.
    EXPECT_EQ(rectOf(sources[4]), free);
    for (size_t one = 0; one < sources.size(); ++one) {
        // Room is made sideways only; all items stay in the same row.
        EXPECT_EQ(rectOf(sources[one]).y(), 40);
        for (size_t other = one + 1; other < sources.size(); ++other)
            EXPECT_FALSE(rectOf(sources[one]).intersects(rectOf(sources[other]))) << one << " and " << other;
    }
}

TEST_F(SavedLayout, KeepsItsFormatAndAnObjectForEachLayer)
{
    auto* subquery = addSubquery();
    // The main query has to be stored while it is on display. After the layer opens, the helper
    // takes up the subquery's diagram only.
    save();
    drawer.callbacks().openSubqueryLayer(subquery);
    // Members are in alphabetical order, and a subquery has neither Name nor Schema. Its X is 40 +
    // 168 + 71 = 279.
    EXPECT_EQ(save(), R"([{"Height":1600,"ID":["root"],"Objects":[)"
                      R"({"Alias":"","Height":178,"Name":"a","Schema":"shop","Width":168,"X":40,"Y":40},)"
                      R"({"Alias":"q","Height":178,"Width":418,"X":279,"Y":40}],"Width":3000,"X":0,"Y":0},)"
                      R"({"Height":1600,"ID":["root","q"],"Objects":[)"
                      R"({"Alias":"","Height":178,"Name":"c","Schema":"shop","Width":168,"X":40,"Y":40})"
                      R"(],"Width":3000,"X":0,"Y":0}])");
}

TEST_F(SavedLayout, NumbersAreBroughtIntoRange)
{
    // A rectangle with a missing or non-numeric member is ignored as a whole. Otherwise the size
    // is limited first, to at least 117 by 58, and then the position: with a height of 58 in a
    // diagram of 1600, the largest Y is 1542. A width cut to 3000 leaves 0 as the only X.
    const std::pair<std::string, QRect> cases[] = {
        {R"("X":500,"Y":60,"Width":200)", {40, 40, 168, 178}},
        {R"("X":"500","Y":60,"Width":200,"Height":200)", {40, 40, 168, 178}},
        {R"("X":-7,"Y":1e30,"Width":-1,"Height":0)", {0, 1542, 117, 58}},
        {R"("X":2147483647,"Y":5,"Width":2147483647,"Height":100.5)", {0, 5, 3000, 100}},
    };
    for (const auto& [place, expected] : cases) {
        ASSERT_TRUE(load(layoutOf(R"("Width":-5,"Height":100,"X":-2147483648,"Y":1e99)", place)));
        EXPECT_EQ(rectOf(a), expected) << place;
    }
    // After the last case a spans the full 3000, so the next table goes 71 further right.
    EXPECT_EQ(rectOf(addTable("b")).topLeft(), QPoint(3071, 40));

    // A narrower layout does not cut off the item that it knows nothing of.
    ASSERT_TRUE(load(layoutOf(R"("Width":3000,"Height":1600)", R"("X":0,"Y":0,"Width":168,"Height":178)")));
    EXPECT_EQ(drawer.diagram().getRect().width(), 3071 + 168);
}

TEST_F(SavedLayout, TextThatIsNoLayoutChangesNothing)
{
    const std::string text = save();
    for (const char* other : {"", "null", "{}", "[{", "\xff"})
        EXPECT_FALSE(load(other)) << other;
    EXPECT_EQ(drawer.obtainJsonString(paths()), text);

    // An array counts as a layout even if its entries are of no use. Each bad entry is skipped,
    // and a stays where it was.
    EXPECT_TRUE(load(R"([1, {"ID":"root"}, {"ID":["root"],"Objects":[null, [], {"Alias":3}]}])"));
    EXPECT_EQ(rectOf(a), QRect(40, 40, 168, 178));
}

} // namespace

} // namespace QB::Testing
