/*
 * Checks that the diagram and the rest of the window keep in step over one query. Tests open a
 * query and then act on one side: the diagram, the object tree, a clause tab, the layer bar or the
 * engine itself. They read the result on another side, as SQL, rows with their ticks, links,
 * rectangles or highlights in the preview. Work may be under way in the background, so settle() or
 * a wait comes before readings that depend on it. The last part opens joins of two lengths and
 * counts what the host is asked.
 */
#include "controls/QBItemBasedOutlineView.h"
#include "controls/QBNavigationBar.h"
#include "core/tools/Validation.h"
#include "support/ui/Rows.h"
#include "support/ui/ShopWindow.h"
#include "support/ui/WindowDiagram.h"
#include "window/QBQueryPreviewBasicPanelViewController.h"

#include <QApplication>
#include <QPlainTextEdit>

#include <map>
#include <mutex>

namespace QB::Testing {
namespace {

class DiagramPanel : public WindowTest {
protected:
    void addTable(const QString& name) { doubleClick(itemOf(objectTree(), name)); }

    // The item is held by its title and dropped `by` further on, so `by` is an offset and not a
    // place.
    void moveItem(const std::string& name, QPoint by)
    {
        const Spot title = diagram.titleOf(name);
        dragMouse(title, diagram.at(title.position + by));
    }

    void returnToMainQuery() { click(findText(findShown<QBNavigationBar>(&window), "(Main Query)")); }

    /// What the preview highlights, once it shows the query.
    Texts highlights()
    {
        const QPlainTextEdit* editor = window.previewPanel()->editor();
        // The preview follows the engine with a delay, and its highlights belong to the text it
        // shows, so they are read once both texts agree. EXPECT_TRUE is used because ASSERT_TRUE
        // cannot stand in a function that returns a value.
        EXPECT_TRUE(waitUntil([&] { return editor->toPlainText().toStdString() == engine.buildQuery(); }));
        Texts texts;
        // Qt gives the line breaks of a selection as paragraph separators; simplified() turns each
        // run of white space into one blank, so expectations can be written on one line.
        for (const QTextEdit::ExtraSelection& selection : editor->extraSelections())
            texts.push_back(selection.cursor.selectedText().simplified().toStdString());
        return texts;
    }

    WindowDiagram diagram{window};
};

// A "+" marks a ticked row. MAX(o.price) leaves price unticked, since the field is only an
// argument there, and c.* ticks the star and not the fields one by one.
TEST_P(DiagramPanel, ShowsAQueryThatWasParsedBeforeItWithItsTicks)
{
    open("SELECT o.id, MAX(o.price), c.* FROM orders o, customers c");
    EXPECT_EQ(diagram.rowsOf("o"), (Texts{"*", "id+", "customer_id", "price", "placed"}));
    EXPECT_EQ(diagram.rowsOf("c"), (Texts{"*+", "id", "name", "city"}));
    EXPECT_EQ(diagram.linkCount(), 0);
}

TEST_P(DiagramPanel, ATableWithoutAQualifierGetsItsFieldsFromTheCurrentSchema)
{
    open();
    const std::string schema = engine.currentSchema();
    // Without a current schema nothing tells where customers lies, so only the star is shown.
    // Setting the schema again has to bring the fields and the tick of name without a new parse.
    engine.setCurrentSchema("");
    engine.parseQuery("SELECT name FROM customers");
    settle();
    EXPECT_EQ(diagram.rowsOf("customers"), Texts{"*"});

    engine.setCurrentSchema(schema);
    settle();
    EXPECT_EQ(diagram.rowsOf("customers"), (Texts{"*", "id", "name+", "city"}));
}

TEST_P(DiagramPanel, ASubqueryShowsItsTextAsThePreviewWritesIt)
{
    // The query qualifies its fields, and so the subquery's are qualified too.
    open("SELECT q.id FROM (SELECT id FROM orders) AS q");
    EXPECT_EQ(diagram.textOf("q"), "SELECT\n\torders.id\nFROM\n\torders");

    // The tables now come from two schemas, so both are written with their schema, even orders,
    // which is in the current one.
    engine.parseQuery("SELECT q.id FROM (SELECT o.id FROM orders o, other.orders p) AS q");
    settle();
    EXPECT_EQ(diagram.textOf("q"), "SELECT\n\to.id\nFROM\n\tshop.orders AS o,\n\tother.orders AS p");

    // The outer query names id without a qualifier, so the subquery's orders.id loses its own.
    engine.parseQuery("SELECT id FROM (SELECT orders.id FROM orders) AS q");
    settle();
    EXPECT_EQ(diagram.textOf("q"), "SELECT\n\tid\nFROM\n\torders");
}

TEST_P(DiagramPanel, ALongQueryIsShownFromItsFirstTableOn)
{
    open();
    engine.parseQuery("SELECT * FROM a, b, c, d, orders, customers, products");
    // A title at a positive x has not been scrolled out on the left.
    EXPECT_GT(diagram.titleOf("a").position.x(), 0);
}

TEST_P(DiagramPanel, ATickEditsTheSelectListAndShowsItsTab)
{
    open("SELECT id FROM orders");
    EXPECT_EQ(diagram.rowsOf("orders"), (Texts{"*", "id+", "customer_id", "price", "placed"}));
    // The panel is remembered and another tab brought up, so that the tick itself has to bring the
    // SELECT tab back.
    const auto* selectPanel = currentPanel();
    showTab("LIMIT");

    // Price is ticked before id is unticked, so the select list is never empty in between.
    click(diagram.checkBoxOf("orders", "price"));
    click(diagram.checkBoxOf("orders", "id"));
    EXPECT_EQ(sql(), "SELECT price FROM orders");
    EXPECT_EQ(currentPanel(), selectPanel);

    // The other direction: removing the row in the tab unticks the box in the diagram.
    clickInRow(table(), 0, "Remove");
    EXPECT_EQ(diagram.rowsOf("orders"), (Texts{"*", "id", "customer_id", "price", "placed"}));
}

TEST_P(DiagramPanel, ARefreshedSchemaRenewsTheFieldsOfTablesAndSubqueries)
{
    open("SELECT c.id FROM customers c, (SELECT * FROM orders) q");
    // The host's catalogue changes behind the engine's back, which the window learns only by the
    // refresh. The subquery selects a star, so its rows have to follow the new fields of orders.
    catalog.tables[0].fields = {"id", "mail"};
    catalog.tables[1].fields = {"id", "total"};
    rightClick(itemOf(objectTree(), "shop"));
    chooseMenuItem("Refresh");
    EXPECT_EQ(diagram.rowsOf("c"), (Texts{"*", "id+", "mail"}));
    EXPECT_EQ(diagram.rowsOf("q"), (Texts{"*", "id", "total"}));
}

// Build's warning reads the fields of the tables of the layers around too, which a refresh has the host tell again.
TEST_P(DiagramPanel, ARefreshInASubqueryLayerRenewsTheFieldsOfTheLayersAround)
{
    // q gives x twice, which MariaDB refuses for a subquery.
    open("SELECT * FROM (SELECT * FROM (SELECT x FROM a) AS r, b) AS q", DatabaseTypeMariaDB);
    // The star of q takes x once from r and once from b, which can be known only while the fields
    // of b are known.
    EXPECT_TRUE(Tools::Validation::hasInvalidComponents(&engine, nullptr));
    // Two layers down, both q and the main query lie around the one shown, and b belongs to a
    // layer that is not on screen during the refresh.
    click(diagram.subqueryButtonOf("q"));
    click(diagram.subqueryButtonOf("r"));
    rightClick(itemOf(objectTree(), "shop"));
    chooseMenuItem("Refresh");
    settle();
    // If the fields of b were dropped and not fetched again, the double x would go unnoticed and
    // this would be false.
    EXPECT_TRUE(Tools::Validation::hasInvalidComponents(&engine, nullptr));
}

TEST_P(DiagramPanel, DoubleClickedTablesAreJoinedOnTheirKey)
{
    open();
    // The hint stands in an empty diagram and goes with the first table.
    EXPECT_TRUE(diagram.showsHint());
    addTable("customers");
    addTable("orders");
    EXPECT_EQ(sql(), "SELECT * FROM customers INNER JOIN orders ON customers.id = orders.customer_id");
    EXPECT_EQ(diagram.linkCount(), 1);
    EXPECT_FALSE(diagram.showsHint());
}

TEST_P(DiagramPanel, ATableAddedAgainGetsANameOfItsOwnAndItsOwnKey)
{
    open();
    addTable("customers");
    addTable("orders");
    addTable("orders");
    // The second orders gets the alias orders2 and is joined to customers by the same key, not to
    // the first orders.
    EXPECT_EQ(sql(), "SELECT * FROM customers INNER JOIN orders ON customers.id = orders.customer_id INNER JOIN orders "
                     "AS orders2 ON customers.id = orders2.customer_id");
    EXPECT_EQ(diagram.linkCount(), 2);
    EXPECT_EQ(diagram.rowsOf("orders2"), (Texts{"*", "id", "customer_id", "price", "placed"}));
}

TEST_P(DiagramPanel, ADraggedTableLandsAtTheDropPointAndASchemaIsRefused)
{
    open();
    EXPECT_FALSE(dragAndDrop(itemOf(objectTree(), "shop"), diagram.at({300, 60})));

    // The first pair settles the type of the list, so the second can be written in braces alone.
    for (const auto& [name, point] : {std::pair("customers", QPoint(300, 60)), {"orders", {520, 90}}}) {
        ASSERT_TRUE(dragAndDrop(itemOf(objectTree(), name), diagram.at(point)));
        // The title may be off by two pixels in all, across and down added together.
        EXPECT_LE((diagram.titleOf(name).position - point).manhattanLength(), 2) << name;
    }
    EXPECT_EQ(diagram.linkCount(), 1);

    addTable("a");
    EXPECT_LT(diagram.rectOf("a").left(), diagram.rectOf("customers").left());
}

// Tables are added while the fields that a join needs are held back, and one of them is deleted
// before they come.
TEST_P(DiagramPanel, ATableIsJoinedOnlyWhenItsFieldsHaveArrivedAndItIsStillThere)
{
    open("SELECT * FROM customers");
    hooks.holdWorker(true);
    addTable("orders");
    addTable("a");
    // Holding the worker has no effect on the direct hooks, which have fetched the fields by now
    // and made the join; under the threaded ones the table still stands alone.
    EXPECT_EQ(diagram.linkCount(), hooks.pair() == HookPair::Direct ? 1 : 0);
    click(diagram.titleOf("orders"));
    press(Qt::Key_Delete);

    hooks.holdWorker(false);
    settle();
    // The late fields of orders must neither bring it back nor join it. The star was written when
    // customers stood alone and is now customers.*, so it does not take in the fields of a.
    EXPECT_EQ(sql(), "SELECT customers.* FROM customers, a");
    EXPECT_EQ(diagram.rowsOf("a"), (Texts{"*", "id", "x", "y", "z"}));
}

TEST_P(DiagramPanel, AFieldDraggedOntoAnotherJoinsThemAndDeletingTheLinkPartsThem)
{
    open("SELECT * FROM a, b");
    dragMouse(diagram.fieldOf("a", "x"), diagram.fieldOf("b", "y"));
    EXPECT_EQ(sql(), "SELECT * FROM a INNER JOIN b ON a.x = b.y");
    // The drag has brought up the FROM tab, so table() is the list of the sources.
    EXPECT_EQ(rowTexts(table()).at(1), "INNER JOIN [a.x = b.y]");

    rightClick(diagram.link());
    chooseMenuItem("Remove");
    // Without its link the join turns back into a comma, and its condition goes with it.
    EXPECT_EQ(sql(), "SELECT * FROM a, b");
    EXPECT_EQ(diagram.linkCount(), 0);
}

TEST_P(DiagramPanel, AWholeItemDraggedOntoAFieldJoinsWithoutAComparison)
{
    open("SELECT * FROM a, b");
    // An empty field name stands for the item as a whole, so there is no pair of fields to
    // compare. The join is written without ON, and the link and the FROM tab are marked.
    dragMouse(diagram.fieldOf("a", ""), diagram.fieldOf("b", "y"));
    EXPECT_EQ(sql(), "SELECT * FROM a INNER JOIN b");
    EXPECT_TRUE(diagram.isLinkMarked());
    EXPECT_EQ(tabTitles().at(1), "FROM!");
}

TEST_P(DiagramPanel, RemovingAnItemRemovesItsSourceAndKeepsTheConditionsThatNameIt)
{
    open("SELECT * FROM json_each('[1]') e, a INNER JOIN b ON a.x = b.x INNER JOIN c ON a.y = c.y AND b.z = c.z");
    for (const char* name : {"e", "a"}) {
        rightClick(diagram.titleOf(name));
        chooseMenuItem("Remove");
    }
    // With a gone, b comes first and has no join left to carry a.x = b.x. The condition of c stays
    // whole, though it still names a, and b.z = c.z keeps the one link.
    EXPECT_EQ(sql(), "SELECT * FROM b INNER JOIN c ON a.y = c.y AND b.z = c.z");
    EXPECT_EQ(diagram.itemNames(), (Texts{"b", "c"}));
    EXPECT_EQ(diagram.linkCount(), 1);
}

TEST_P(DiagramPanel, FollowsTheFromTab)
{
    open("SELECT a.id FROM a INNER JOIN b ON a.x = b.x INNER JOIN c ON b.y = c.y");
    showTab("FROM");
    clickInRow(table(), 4, "Remove");
    EXPECT_EQ(diagram.linkCount(), 1);
    clickInRow(table(), 1, "Remove");
    EXPECT_EQ(diagram.linkCount(), 0);

    // Choosing another table in the FROM tab changes the source in place: the item keeps its
    // rectangle, and a.id becomes a field of customers and stays ticked.
    const QRect place = diagram.rectOf("a");
    clickInRow(table(), 0, "a");
    pickNode("customers");
    EXPECT_EQ(diagram.rowsOf("customers"), (Texts{"*", "id+", "name", "city"}));
    EXPECT_EQ(diagram.rectOf("customers"), place);

    clickInRow(table(), 0, "Remove");
    clickInRow(table(), 0, "Remove");
    EXPECT_TRUE(diagram.showsHint());
}

TEST_P(DiagramPanel, ASelectedLinkIsHighlightedInThePreview)
{
    // The name has 5 characters but 7 bytes in UTF-8, so a highlight placed by counting bytes
    // would start 2 characters late after its first use.
    catalog.tables.push_back({"shop", "größe", {"x", "y"}});
    open("SELECT * FROM größe INNER JOIN b ON größe.x = b.x AND größe.y > 5");
    // The right click selects the link, and Escape closes the menu while the selection stays.
    rightClick(diagram.link());
    press(Qt::Key_Escape);
    // The highlight has two parts, with the joined table between them left out.
    EXPECT_EQ(highlights(), (Texts{"INNER JOIN", "ON größe.x = b.x AND größe.y > 5"}));

    click(findText(&window, "Field"));
    rightClick(diagram.link());
    press(Qt::Key_Escape);
    // In field mode the link stands for one comparison, so größe.y > 5 is not part of it.
    EXPECT_EQ(highlights(), Texts{"größe.x = b.x"});

    click(diagram.at({600, 20}));
    EXPECT_EQ(highlights(), Texts{});
}

TEST_P(DiagramPanel, EachLayerKeepsItsArrangement)
{
    open("SELECT * FROM (SELECT x, y AS v FROM a) q, (SELECT * FROM b)");
    // A subquery shows the names that it gives out, hence v and not y. The second one has no alias
    // and is addressed by an empty name.
    EXPECT_EQ(diagram.rowsOf("q"), (Texts{"*", "x", "v"}));
    EXPECT_EQ(diagram.rowsOf(""), (Texts{"*", "id", "x", "y", "z"}));
    moveItem("", {150, 30});
    moveItem("q", {40, 20});
    const std::pair outer(diagram.rectOf("q"), diagram.rectOf(""));

    click(diagram.subqueryButtonOf("q"));
    EXPECT_EQ(diagram.itemNames(), Texts{"a"});
    moveItem("a", {200, 50});
    // Ticking z inside the layer adds a column to the subquery, which the outer diagram must show
    // later without losing its arrangement.
    click(diagram.checkBoxOf("a", "z"));
    const QRect inner = diagram.rectOf("a");

    returnToMainQuery();
    // The rectangle of q is still the same, although q has gained the row z.
    EXPECT_EQ(std::pair(diagram.rectOf("q"), diagram.rectOf("")), outer);
    EXPECT_EQ(diagram.rowsOf("q"), (Texts{"*", "x", "v", "z"}));
    click(diagram.subqueryButtonOf("q"));
    EXPECT_EQ(diagram.rectOf("a"), inner);
}

TEST_P(DiagramPanel, OpeningALayerLeavesTheFocusWhereItWas)
{
    open("SELECT * FROM (SELECT x FROM a) q");
    // A click into the empty diagram settles who has the focus before any layer is opened.
    click(diagram.at({5, 5}));
    QWidget* focused = QApplication::focusWidget();
    ASSERT_TRUE(focused);
    click(diagram.subqueryButtonOf("q"));
    // Focus could also move in work that is still queued, so it is compared after that has run.
    settle();
    EXPECT_EQ(QApplication::focusWidget(), focused) << QApplication::focusWidget()->metaObject()->className();
    returnToMainQuery();
    settle();
    EXPECT_EQ(QApplication::focusWidget(), focused) << QApplication::focusWidget()->metaObject()->className();
}

TEST_P(DiagramPanel, ThePreviewHighlightsWhatIsEditedInTheDiagramOrInAClause)
{
    open("SELECT c.city, COUNT(*) FROM customers c GROUP BY c.city HAVING COUNT(*) > 1 ORDER BY c.city DESC");
    click(diagram.titleOf("c"));
    EXPECT_EQ(highlights(), Texts{"customers AS c"});
    // A click beside the texts of a row selects it.
    const auto selectRow = [this](int row) {
        // In a cell 400 wide the click lands at x = 300, halfway down.
        QWidget* cell = cellOf(table(), row);
        click({cell, QPoint(cell->width() * 3 / 4, cell->height() / 2)});
    };
    showTab("HAVING");
    selectRow(0);
    EXPECT_EQ(highlights(), Texts{"COUNT(*) > 1"});
    showTab("ORDER BY");
    // Changing the tab drops the highlight of the HAVING row, as no row of ORDER BY is selected
    // yet.
    EXPECT_EQ(highlights(), Texts{});
    selectRow(0);
    // The direction DESC is not part of the highlight.
    EXPECT_EQ(highlights(), Texts{"c.city"});
    click(diagram.titleOf("c"));
    EXPECT_EQ(highlights(), Texts{"customers AS c"});
}

TEST_P(DiagramPanel, ASubqueryLayerFetchesTablesOfASchemaThatWasNeverListed)
{
    // The table lies outside the current schema, so its fields must be fetched for the sake of the
    // subquery alone.
    catalog.tables.push_back({"archive", "old", {"x", "y"}});
    open("SELECT * FROM (SELECT x FROM archive.old) q");
    click(diagram.subqueryButtonOf("q"));
    EXPECT_EQ(diagram.rowsOf("old"), (Texts{"*", "x+", "y"}));
}

TEST_P(DiagramPanel, TheArrangementAndTheRelationModeComeBackInANewWindow)
{
    const std::string query = "SELECT * FROM b, (SELECT x FROM a) q";
    open(query);
    click(findText(&window, "Field"));
    moveItem("q", {-30, 60});
    const QRect outer = diagram.rectOf("q");
    click(diagram.subqueryButtonOf("q"));
    moveItem("a", {200, 50});
    const QString layout = window.diagramLayoutJSONString();
    window.hide();

    // Under the threaded hooks the layout is given while the query is still being parsed.
    ShopWindow next(hooks);
    next.engine.setDatabaseInfo(DatabaseTypeSQLite, 0);
    next.engine.setCurrentSchema("shop");
    next.engine.parseQuery(query);
    next.window.loadGlobalPreferences(window.globalPreferences());
    next.window.setEngine(&next.engine);
    next.window.setDiagramLayoutJSONString(layout);
    // The layout has to come back unchanged even before the window is shown and, under the
    // threaded hooks, while its items may not exist yet.
    EXPECT_EQ(next.window.diagramLayoutJSONString(), layout);
    next.window.show();
    // Both windows get the same size, so that their rectangles can be compared.
    next.window.resize(window.size());
    showWindow(next.window);

    const WindowDiagram reopened(next.window);
    // The relation mode travels with the preferences and not with the layout.
    EXPECT_EQ(next.window.globalPreferences().value("QB.RelationMode"), "Field");
    EXPECT_EQ(reopened.rectOf("q"), outer);
    click(reopened.subqueryButtonOf("q"));
    // The first window is still in the layer of q, so its a can be read here.
    EXPECT_EQ(reopened.rectOf("a"), diagram.rectOf("a"));
}

TEST_P(DiagramPanel, ADatabaseWithoutSQLHasAnEmptyDiagram)
{
    open("SELECT * FROM a");
    // The database changes under an open query. The tree is then asked for afresh, and neither a
    // layout nor a double click in the tree may put an item into the diagram.
    engine.setDatabaseInfo(DatabaseTypeMongoDB, 0);
    engine.addRefreshRootIdentifierCandidateChildrenRequest(false);
    engine.refreshRequestedIdentifierCandidateChildren(true);
    settle();
    window.setDiagramLayoutJSONString(R"([{"ID":["root"],"Objects":[]}])");
    addTable("a");
    EXPECT_TRUE(diagram.showsHint());
    EXPECT_EQ(window.diagramLayoutJSONString(), "[]");

    // An engine that was never told its database gives an empty layout as well.
    ShopWindow unconnected(hooks);
    unconnected.window.setEngine(&unconnected.engine);
    EXPECT_EQ(unconnected.window.diagramLayoutJSONString(), "[]");
}

QB_UNDER_BOTH_HOOKS(DiagramPanel);

/// Opens a join of `length` tables of two fields, and counts what the host is asked on the way.
struct JoinOpening {
    int jobs = 0;                      ///< handed to the host's thread in the background
    std::map<NamePath, int> fetches;   ///< of each node, by the host's updater
    std::vector<std::string> lastRows; ///< of the last table in the diagram

    explicit JoinOpening(int length)
    {
        Hooks hooks(HookPair::Threaded);
        // This copy holds the dispatcher that was set before; the wrapper passes jobs on to it, as
        // calling through the variable itself would end in endless recursion.
        const auto dispatch = Callback::runOperationOnDispatchedThread;
        Callback::runOperationOnDispatchedThread = [&](Callback::Job job) {
            ++jobs;
            dispatch(std::move(job));
        };
        ShopWindow shop(hooks);
        std::mutex fetching;
        // Fetches may come from the host's thread, so the map is filled under a lock.
        shop.catalog.onFetch = [&](const NamePath& path) {
            const std::lock_guard lock(fetching);
            ++fetches[path];
        };
        shop.catalog.tables.clear();
        std::string sql = "SELECT t0.a FROM t0";
        // Each table is tied to the one before it: the third adds " INNER JOIN t2 ON t2.a = t1.b".
        for (int table = 0; table < length; ++table) {
            const std::string name = "t" + std::to_string(table);
            shop.catalog.tables.push_back({"shop", name, {"a", "b"}});
            if (table > 0)
                sql += " INNER JOIN " + name + " ON " + name + ".a = t" + std::to_string(table - 1) + ".b";
        }
        shop.open(sql);
        shop.settle();
        // The last table is looked at because its rows show that the fields arrived down to the
        // end of the chain.
        lastRows = WindowDiagram(shop.window).rowsOf("t" + std::to_string(length - 1));
    }
};

TEST(DiagramOfALongJoin, AsksTheHostOnceForTheFieldsOfAllItsTables)
{
    const JoinOpening shortJoin(2);
    const JoinOpening longJoin(64);
    // The schemas, the parse and the fields of all the tables: as many requests for 64 tables as for 2.
    EXPECT_EQ(longJoin.jobs, shortJoin.jobs);
    // There is one node for each table and two besides, 66 in all, and the next line makes sure
    // that none was fetched twice.
    EXPECT_EQ(longJoin.fetches.size(), 64 + 2);
    EXPECT_TRUE(std::ranges::all_of(longJoin.fetches, [](const auto& fetch) { return fetch.second == 1; }));
    // No row is ticked, since the query selects only t0.a.
    EXPECT_EQ(longJoin.lastRows, (std::vector<std::string>{"*", "a", "b"}));
}

} // namespace
} // namespace QB::Testing
