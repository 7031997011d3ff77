/*
 * Clicks and types in the tree of schemas and tables and compares its visible rows, in which two
 * spaces of indent mark a table under its schema. The fixture fills the catalog before a test
 * opens the window, and tests use catalog.onFetch to record fetches or hold them up. The last two
 * tests block a fetch on a promise and check what the window still does meanwhile.
 */
#include "controls/QBItemBasedOutlineView.h"
#include "controls/QBSpinner.h"
#include "controls/QBTopLevelElementPanelViewController.h"
#include "support/ui/ShopWindow.h"

#include <QLineEdit>

#include <gmock/gmock.h>

#include <future>

using namespace QB;
using namespace QB::Testing;
using testing::ElementsAre;

namespace {

const std::vector<Catalog::Table> TwoSchemas = {
    {"archive", "orders", {"id"}},
    {"shop", "customers", {"id"}},
    {"shop", "orders", {"id"}},
};

class ObjectTree : public WindowTest {
protected:
    ObjectTree() { catalog.tables = TwoSchemas; }

    std::vector<std::string> rows() const { return shownItemNames(objectTree()); }
};

TEST_P(ObjectTree, OpensTheCurrentSchemaAndLoadsAnotherOnceWhenItIsOpened)
{
    std::vector<NamePath> fetched;
    catalog.onFetch = [&](const NamePath& path) { fetched.push_back(path); };
    open();
    EXPECT_THAT(rows(), ElementsAre("archive", "shop", "  customers", "  orders"));
    EXPECT_EQ(objectTree()->selectedItem()->name(), "shop");

    // Three double-clicks must leave archive open and still add just one fetch of it, so opening
    // it again uses the tables already loaded. The two earlier fetches are the empty path and the
    // current schema.
    for (int clicks = 0; clicks < 3; ++clicks)
        doubleClick(itemOf(objectTree(), "archive"));
    EXPECT_THAT(rows(), ElementsAre("archive", "  orders", "shop", "  customers", "  orders"));
    EXPECT_THAT(fetched, ElementsAre(NamePath{}, NamePath{"shop"}, NamePath{"archive"}));
}

TEST_P(ObjectTree, ShowsTablesThatWereLoadedBeforeItExistedButNoFields)
{
    engine.setDatabaseInfo(DatabaseTypeSQLite, 0);
    engine.setCurrentSchema("shop");
    // Both loads are requested before the window gets the engine, so the tree has to take up what
    // the engine already holds. The request for the fields of orders must add no rows under it,
    // even after expandAll.
    engine.addRefreshIdentifierCandidateChildrenRequest(NamePath{"shop", "orders"}, false);
    engine.addRefreshIdentifierCandidateChildrenRequest(NamePath{"archive"}, false);
    engine.refreshRequestedIdentifierCandidateChildren(false);
    window.setEngine(&engine);
    showWindow(window);

    engine.setCurrentSchema("archive");
    settle();
    objectTree()->expandAll();
    EXPECT_THAT(rows(), ElementsAre("archive", "  orders", "shop", "  customers", "  orders"));
    EXPECT_EQ(objectTree()->selectedItem()->name(), "archive");
}

TEST_P(ObjectTree, RefreshReloadsTheClickedSchemaUnderTheSearch)
{
    open();
    click(findShown<QLineEdit>(objectTree()->parentWidget()));
    type("CUST\n");
    EXPECT_THAT(rows(), ElementsAre("shop", "  customers"));

    // The table enters the catalog after the first load, so customs can show up only through a new
    // fetch. It contains "cust" and so passes the search.
    catalog.tables.push_back({"shop", "customs", {"id"}});
    rightClick(itemOf(objectTree(), "shop"));
    chooseMenuItem("Refresh");
    EXPECT_THAT(rows(), ElementsAre("shop", "  customers", "  customs"));

    click(findShown<QLineEdit>(objectTree()->parentWidget()));
    press(Qt::Key_Escape);
    // The five rows are the closed archive, shop and its tables customers, customs and orders.
    EXPECT_EQ(rows().size(), 5u);
    EXPECT_TRUE(window.isVisible());
}

TEST_P(ObjectTree, DownAndReturnInTheSearchLeadIntoTheTree)
{
    open();
    auto* search = findShown<QLineEdit>(objectTree()->parentWidget());
    click(search);
    press(Qt::Key_Down);
    EXPECT_TRUE(objectTree()->hasFocus());
    EXPECT_EQ(objectTree()->selectedItem()->name(), "shop");

    click(search);
    type("cust");
    press(Qt::Key_Return);
    EXPECT_TRUE(objectTree()->hasFocus());
    EXPECT_EQ(objectTree()->selectedItem()->name(), "customers");
    // There Return chooses the table, and the window stays open.
    press(Qt::Key_Return);
    settle();
    EXPECT_THAT(sql(), testing::HasSubstr("FROM customers"));
    EXPECT_TRUE(window.isVisible());
}

QB_UNDER_BOTH_HOOKS(ObjectTree);

TEST(ObjectTreeWithSlowUpdater, ShowsItsSpinnerAndTheWindowGoesOnWorking)
{
    Hooks hooks(HookPair::Threaded);
    std::promise<void> answer;
    ShopWindow shop(hooks);
    // A fetch waits here until set_value. The future is shared because a shared_future can be
    // copied along with the lambda.
    shop.catalog.onFetch = [answered = answer.get_future().share()](const NamePath&) { answered.wait(); };
    settler = [&] { hooks.runMainJobs(); };

    shop.open();
    const QWidget* panel = shop.objectTree()->parentWidget();
    EXPECT_TRUE(findShown<QBSpinner>(panel));
    EXPECT_FALSE(shop.objectTree()->isEnabled());
    EXPECT_EQ(shop.showTab("WHERE")->title(), "WHERE");

    answer.set_value();
    EXPECT_TRUE(waitUntil([&] { return shop.objectTree()->shownItems().size() > 1 && !findShown<QBSpinner>(panel); }));
    EXPECT_TRUE(shop.objectTree()->isEnabled());
}

TEST(ObjectTreeWithSlowUpdater, KeepsTheTreeInTheUsersHandsWhileOneSchemaLoads)
{
    Hooks hooks(HookPair::Threaded);
    std::promise<void> answer;
    ShopWindow shop(hooks);
    shop.catalog.tables = TwoSchemas;
    shop.catalog.onFetch = [answered = answer.get_future().share()](const NamePath& path) {
        // Only archive blocks, so the schemas and the tables of shop still load and give the four
        // rows awaited below.
        if (path == NamePath{"archive"})
            answered.wait();
    };
    settler = [&] { hooks.runMainJobs(); };
    shop.open();
    ASSERT_TRUE(waitUntil([&] { return shop.objectTree()->shownItems().size() == 4; }));

    click(itemOf(shop.objectTree(), "archive"));
    press(Qt::Key_Right);
    EXPECT_TRUE(waitUntil([&] { return findShown<QBSpinner>(shop.objectTree()->parentWidget()) != nullptr; }));
    EXPECT_TRUE(shop.objectTree()->isEnabled());
    // Archive has no rows under it yet, so Down goes straight to shop.
    press(Qt::Key_Down);
    EXPECT_EQ(shop.objectTree()->selectedItem()->name(), "shop");

    answer.set_value();
    EXPECT_TRUE(waitUntil([&] { return shop.objectTree()->shownItems().size() == 5; }));
}

} // namespace
