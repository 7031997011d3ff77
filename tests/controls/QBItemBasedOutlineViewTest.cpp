/*
 * Exercises filtering, choosing, selection and late children on a small tree of two open branches.
 * The tests drive the view by clicks and keys, then compare the rows shown, where two leading
 * spaces mark a child, or the item selected. The tree is built anew for each test, so they may
 * change it freely.
 */
#include "controls/QBItemBasedOutlineView.h"

#include "support/ui/Find.h"

#include <gmock/gmock.h>

using namespace QB;
using namespace QB::Testing;
using testing::ElementsAre;
using Item = QBItemBasedOutlineViewItem;

namespace {

class OutlineView : public testing::Test {
protected:
    OutlineView()
    {
        customers->addChildItem(std::make_unique<Item>("Name"));
        customers->addChildItem(std::make_unique<Item>("City"));
        orders->addChildItem(std::make_unique<Item>("Date"));
        outline.expandItem(customers);
        outline.expandItem(orders);
        showWindow(outline);
    }

    QBItemBasedOutlineView outline;
    // The outline owns the items, and these pointers only borrow them. Both initialisers call into
    // `outline`, so it must stay declared above them.
    Item* customers = outline.addTopLevelItem(std::make_unique<Item>("Customers"));
    Item* orders = outline.addTopLevelItem(std::make_unique<Item>("Orders"));
};

TEST_F(OutlineView, FilterReachesEveryLevelAndLeavesBranchesOpen)
{
    // A match on a child keeps its parent in sight. A match on a parent does not bring its
    // children along, so "ORD", matched without regard to case, hides "Date".
    outline.filterWithString("cit");
    EXPECT_THAT(shownItemNames(&outline), ElementsAre("Customers", "  City"));
    outline.filterWithString("ORD");
    EXPECT_THAT(shownItemNames(&outline), ElementsAre("Orders"));
    outline.filterWithString("");
    EXPECT_THAT(shownItemNames(&outline), ElementsAre("Customers", "  Name", "  City", "Orders", "  Date"));
}

TEST_F(OutlineView, OnlyAClickOrReturnChoosesAnItem)
{
    std::vector<QString> chosen;
    outline.setSingleClickAction([&](auto& view) { chosen.push_back(view.selectedItem()->name()); });
    orders->setSelectable(false);

    // Selecting from code and moving with Down choose nothing. The click chooses "Name", and
    // Return chooses "City", where Down had led. "Orders" cannot be selected, so clicking it
    // leaves "City" selected, and the Return after it adds no further choice.
    outline.selectOutlineViewItem(customers->childWithName("Name"));
    click(itemOf(&outline, "Name"));
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    click(itemOf(&outline, "Orders"));
    press(Qt::Key_Return);
    EXPECT_THAT(chosen, ElementsAre("Name", "City"));
    EXPECT_EQ(outline.selectedItem()->name(), "City");
}

TEST_F(OutlineView, SelectionFollowsItsItemAndEndsWithIt)
{
    click(itemOf(&outline, "Date"));
    customers->removeChildItem(*customers->childWithName("Name"));
    orders->childWithName("Date")->setName("Day");
    EXPECT_EQ(outline.selectedItem()->name(), "Day");

    // The action removes all items while the view is still handling the click on one of them.
    outline.setSingleClickAction([](auto& view) { view.setTopLevelItems({}); });
    click(itemOf(&outline, "City"));
    EXPECT_EQ(outline.selectedItem(), nullptr);
}

TEST_F(OutlineView, ChildrenMayArriveWhileTheirParentOpens)
{
    outline.addTopLevelItem(std::make_unique<Item>("Lazy"))->setForceExpandable(true);
    QObject::connect(&outline, &QBItemBasedOutlineView::itemDidExpand,
                     [](Item* item) { item->addChildItem(std::make_unique<Item>("Late")); });
    // The x of 8 aims at the expansion arrow rather than the name. The arrow is there before any
    // child because the item is forced to be expandable.
    click({outline.viewport(), QPoint(8, itemOf(&outline, "Lazy").position.y())});
    outline.filterWithString("la");
    EXPECT_THAT(shownItemNames(&outline), ElementsAre("Lazy", "  Late"));
}

} // namespace
