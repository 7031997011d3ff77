// The diagram follows the model, and what is done on it reaches the model.

#include "core/tools/SourceEdits.h"
#include "diagram/DiagramTest.h"
#include "diagram/items/QBGXDatabaseItemBody.h"
#include "diagram/items/QBGXTextBasedItemBody.h"
#include "diagram/widgets/QBGXButton.h"
#include "platform/gx/GXLabel.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QToolTip>

namespace QB::Testing {

namespace {

using namespace DiagramGX;

class Drawer : public DiagramTest, public testing::WithParamInterface<HookPair> {
protected:
    // `GetParam` is static, so it can be called here although the WithParamInterface base is
    // constructed after DiagramTest.
    Drawer() : DiagramTest(GetParam()) {}

    /// The texts of the labels on `object`, back to front.
    static Strings labelsOf(const GXObject& object)
    {
        // A label comes before those of its children, and siblings keep their order, so an index
        // into the result is stable for a given tree.
        Strings texts;
        if (const auto* label = dynamic_cast<const GXLabel*>(&object))
            texts.push_back(label->text().toStdString());
        for (const auto& child : object.getChildren()) {
            for (std::string& text : labelsOf(*child))
                texts.push_back(std::move(text));
        }
        return texts;
    }

    Source* a = addTable("a");
    Source* b = addTable("b");
};

TEST_P(Drawer, TablesLineUpAndShowTheirKindAndFields)
{
    // This local hides the fixture's `view`. The three items stand 239 apart, which is a width of
    // 168 and a gap of 71: 40, 279, 518.
    Source* view = addTable("big_orders");
    EXPECT_EQ(rectOf(a), QRect(40, 40, 168, 178));
    EXPECT_EQ(rectOf(b), QRect(279, 40, 168, 178));
    EXPECT_EQ(rectOf(view), QRect(518, 40, 168, 178));
    EXPECT_EQ(rowsOf(b), (Strings{"*", "id", "x", "y", "z"}));
    EXPECT_EQ(static_cast<QBGXDatabaseItemBody&>(item(view).itemBody()).databaseObjectType(),
              QBGXDatabaseItemBody::DatabaseObjectType::View);
    EXPECT_FALSE(showsHint);
    EXPECT_TRUE(links().empty());
}

TEST_P(Drawer, ALongRowOfTablesWidensTheDiagram)
{
    Source* last = nullptr;
    // Two tables exist already, so the last one added is the thirteenth and stands at 40 + 12 *
    // 239 = 2908. Each is settled before the next, so that it is placed next to items that are
    // really there.
    for (int count = 2; count < 13; ++count) {
        last = addTable("c");
        settle();
    }
    EXPECT_EQ(rectOf(last).topLeft(), QPoint(40 + 12 * 239, 40));
    EXPECT_EQ(drawer.diagram().getRect().width(), 6000);
    // The viewport is at most 1000 wide, so the view must have scrolled to the new table.
    EXPECT_TRUE(view.viewport()->rect().contains(titleOf(last)));
}

TEST_P(Drawer, NoItemIsPlacedOverAnother)
{
    // Items of every size, one moved out of the row and one dropped below it, and fields that come in later.
    drag(titleOf(a), titleOf(a) + QPoint(0, 300));
    std::vector<Source*> sources{a, b, addTable("c", inView({600, 150}))};
    for (int round = 0; round < 3; ++round) {
        sources.push_back(addSubquery());
        settle();
        // No settling before the expression follows: two sources that arrive together must not get
        // the same place either.
        sources.push_back(addTable("wide"));
        auto expression = std::make_unique<SQLAnyExpressionSourceComponent>("f(1)");
        sources.push_back(expression.get());
        addSource(std::move(expression));
        settle();
    }
    // Index 4 is the first `wide`, after a, b, c and a subquery. It takes the place at the start
    // of the row that `a` was dragged out of.
    EXPECT_EQ(rectOf(sources[4]).topLeft(), QPoint(40, 40));
    for (size_t one = 0; one < sources.size(); ++one) {
        for (size_t other = one + 1; other < sources.size(); ++other)
            EXPECT_FALSE(rectOf(sources[one]).intersects(rectOf(sources[other]))) << one << " and " << other;
    }
}

TEST_P(Drawer, TickingAFieldSelectsIt)
{
    click(at(checkBoxOf(a, "x")));
    // The "*" row has no field name to look up. It lies one row, 20 points, above `id`.
    click(at(checkBoxOf(b, "id") - QPoint(0, 20)));
    EXPECT_EQ(sql(), "SELECT a.x, b.* FROM a, b");
    EXPECT_EQ(rowsOf(a), (Strings{"*", "id", "x+", "y", "z"}));
    EXPECT_EQ(rowsOf(b), (Strings{"*+", "id", "x", "y", "z"}));

    click(at(checkBoxOf(a, "x")));
    EXPECT_EQ(sql(), "SELECT b.* FROM a, b");
}

TEST_P(Drawer, DraggingAFieldOntoAnotherJoinsThem)
{
    drag(nameOf(a, "x"), nameOf(b, "y"));
    EXPECT_EQ(sql(), "SELECT * FROM a INNER JOIN b ON a.x = b.y");
    EXPECT_EQ(links().size(), 1U);

    // Neither the background, nor the field's own table, nor the target of the drag before makes a join.
    drag(nameOf(a, "z"), {400, 400});
    drag(nameOf(a, "z"), nameOf(a, "id"));
    // Spelled out because the pointer has to rest on a valid target, b.z, before it leaves for the
    // title; `drag` would only stop halfway.
    pressMouse(nameOf(a, "z"));
    moveMouse(nameOf(b, "z"));
    moveMouse(titleOf(b));
    releaseMouse();
    EXPECT_EQ(sql(), "SELECT * FROM a INNER JOIN b ON a.x = b.y");
}

TEST_P(Drawer, DeletingTwoTablesWithTheirLinkEmptiesFrom)
{
    join(a, "x", b, "y");
    settle();
    drag({20, 20}, {500, 300});
    // The two tables and the join between them. Deleting has to manage although removing a table
    // can take the join along.
    EXPECT_EQ(focused.size(), 3U);

    press(Qt::Key_Delete);
    settle();
    EXPECT_EQ(static_cast<SQLSelectStmtComponent*>(engine.currentTopLevelQueryComponent())->from.root, nullptr);
    EXPECT_TRUE(drawer.diagram().getChildren().empty());
    EXPECT_TRUE(showsHint);
}

TEST_P(Drawer, SourcesRemovedElsewhereTakeTheirItemsAndLinksAlong)
{
    join(a, "x", b, "y");
    settle();
    // The new table may well get the address of a removed one.
    removeSources({a, b});
    Source* customers = addTable("customers");
    // The name is checked because an item found by address alone could be the old one of `a` or
    // `b`.
    EXPECT_EQ(static_cast<QBGXDatabaseItemBody&>(item(customers).itemBody()).objectName(), "customers");
    // Just the new item is left: neither the old items nor their link may linger, not even hidden.
    EXPECT_EQ(drawer.diagram().getChildren().size(), 1U);

    removeSources({customers});
    settle();
    EXPECT_TRUE(showsHint);

    // A panel may hide the empty view behind its hint, and needs to hear of the next table all the same.
    view.hide();
    addTable("a");
    settle();
    EXPECT_FALSE(showsHint);
}

TEST_P(Drawer, DeletingALinkRemovesItsComparisonOrItsJoin)
{
    join(a, "id", b, "id");
    join(a, "z", b, "z");
    drawer.switchToFieldRelationMode();
    // This mode draws a link for each comparison, so the one join with two comparisons has two
    // links. Deleting one keeps the join with the other comparison.
    ASSERT_EQ(links().size(), 2U);
    click(at(centerOf(links()[0])));
    press(Qt::Key_Backspace);
    EXPECT_EQ(sql(), "SELECT * FROM a INNER JOIN b ON a.z = b.z");

    drawer.switchToTableRelationMode();
    ASSERT_EQ(links().size(), 1U);
    // In this mode one link stands for the whole join, and deleting it leaves the tables unjoined.
    // The click lands 28 points beside the centre, so the link has to respond there as well.
    click(at(centerOf(links()[0]) + QPoint(28, 0)));
    press(Qt::Key_Delete);
    EXPECT_EQ(sql(), "SELECT * FROM a, b");
    // Two children are the two tables, so no hidden link is left behind.
    EXPECT_EQ(drawer.diagram().getChildren().size(), 2U);
}

TEST_P(Drawer, AnItemFollowsAChangeOfItsTableAndKeepsItsTicks)
{
    click(at(checkBoxOf(a, "id")));
    Tools::SQL::renameSourceComponent(&engine, this, a, {.name = "wide"});
    // `wide` has no field `id`, so there is no row to show the tick on. The selected column must
    // survive this, because the tick is expected back once the table is `c`.
    EXPECT_EQ(rowsOf(a).at(1), "f0");

    Tools::SQL::renameSourceComponent(&engine, this, a, {.name = "c"});
    EXPECT_EQ(rowsOf(a), (Strings{"*", "id+", "x", "y", "z"}));

    // The catalog has no such table at that path, so the item is left with its "*" row.
    Tools::SQL::renameSourceComponent(&engine, this, a, {.path = NamePath{"elsewhere"}});
    EXPECT_EQ(rowsOf(a), Strings{"*"});
}

TEST_P(Drawer, ASubqueryShowsItsFieldsAndItsButtonOpensItsLayer)
{
    Source* subquery = addSubquery();
    EXPECT_EQ(rowsOf(subquery), (Strings{"*", "x", "y"}));
    // The text is laid out on lines, and runs on in the item.
    ASSERT_NE(drawer.callbacks().obtainSubquerySQL(static_cast<SQLSubquerySourceComponent*>(subquery)).find('\n'),
              std::string::npos);
    // The first label found is another one; the second holds the SQL, with the line breaks of the
    // text above turned into spaces.
    EXPECT_EQ(labelsOf(item(subquery)).at(1), "SELECT c.x, c.y FROM c");

    const QBGXButton& button = *static_cast<QBGXTextBasedItemBody&>(item(subquery).itemBody()).editButton();
    const QPoint point = inView(button.translatePoint({8, 8}, nullptr));
    // The help event is sent by hand, which spares the test the wait for a hover.
    QHelpEvent help(QEvent::ToolTip, point, view.mapToGlobal(point));
    QCoreApplication::sendEvent(view.viewport(), &help);
    EXPECT_EQ(QToolTip::text().toStdString(), "Edit Subquery");

    // Opening the layer destroys the very button that is being clicked.
    click(at(point));
    // The layer is opened by a click on the button itself, and what follows may be deferred, so
    // the checks wait for it.
    settle();
    EXPECT_EQ(engine.currentTopLevelQueryComponentLayer(), 1);
    // The diagram now shows the inside of the subquery, whose FROM has one table.
    EXPECT_EQ(drawer.diagram().getChildren().size(), 1U);
}

// Parameterized tests run only once their suite is instantiated, so without this line none of the
// above would run.
QB_UNDER_BOTH_HOOKS(Drawer);

} // namespace

} // namespace QB::Testing
