/*
 * Tests the query window as a whole: the ways to leave it, its tabs, the layer bar for nested
 * subqueries, keyboard focus, theme and the warnings before a build. Most tests open a query, act
 * through clicks, keys or the engine, and then compare tab titles, where "!" marks a clause with
 * an issue, with the SQL or the text of the warning box. Several enter a subquery first, because
 * an edit inside it can break the queries around it.
 */
#include "controls/Notifications.h"
#include "controls/QBClickableTextField.h"
#include "controls/QBInputPopover.h"
#include "controls/QBNavigationBar.h"
#include "controls/QBTableView.h"
#include "controls/QBTopLevelElementPanelViewController.h"
#include "core/model/Components.h"
#include "core/model/SourceTree.h"
#include "editors/cells/QBSubqueryTableCellView.h"
#include "support/ui/Rows.h"
#include "support/ui/ShopWindow.h"
#include "window/QBQueryPreviewBasicPanelViewController.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>

using namespace QB;
using namespace QB::Testing;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Window : public WindowTest {};

// Starts from the layer that is current, so a second call goes one level deeper. The current query
// must be a SELECT with a subquery in its FROM, since neither the cast nor the index is checked.
// The alias becomes the name of the layer in the bar.
void enterSubquery(QBEngine& engine)
{
    const auto* statement = static_cast<SQLSelectStmtComponent*>(engine.currentTopLevelQueryComponent());
    const auto* subquery = Tools::obtainItemSourceComponents<SQLSubquerySourceComponent>(statement->from.root.get())[0];
    engine.pushNewLayerTopLevelQueryComponent(subquery->statement.get(), subquery->alias);
    processEvents();
}

TEST_P(Window, EachWayOutHasItsCodeAndItsNotifications)
{
    std::string heard;
    // The subscriptions stay in scope for the whole test. The trailing space in "build " lets the
    // string show the order as well: a build must be announced before the close.
    const Subscription subscriptions[] = {
        observeNotification(QBWindowReadyToBuildNotification, &window, [&](auto&) { heard += "build "; }),
        observeNotification(QBWindowReadyToCloseNotification, &window, [&](auto&) { heard += "close"; }),
    };
    open("SELECT id FROM orders");
    EXPECT_FALSE(findText(&window, "Build and Run"));
    press(Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible());
    window.hide();
    window.setAllowBuildAndRun(true);

    // Each way out comes with the code that exec() returns and the notifications heard. Closing
    // the window counts as Cancel: code 0 and no build notice.
    const std::tuple<std::function<void()>, int, const char*> ways[] = {
        {[this] { click(findText(&window, "Build")); }, 1, "build close"},
        {[this] { click(findText(&window, "Build and Run")); }, -1002, "build close"},
        {[this] { click(findText(&window, "Cancel")); }, 0, "close"},
        {[this] { window.close(); }, 0, "close"},
    };
    for (const auto& [leave, code, notifications] : ways) {
        heard.clear();
        // exec() blocks in its own event loop, so the action is queued first and runs once that
        // loop has started.
        QTimer::singleShot(0, leave);
        EXPECT_EQ(window.exec(), code);
        EXPECT_EQ(heard, notifications);
    }
}

TEST_P(Window, BuildAsksFirstWhenSomethingIsInvalidAndReturnDeclines)
{
    open("SELECT * FROM (SELECT id FROM orders)");
    EXPECT_THAT(tabTitles(), testing::Contains("FROM!"));

    // B comes last because it is the key that accepts. Return and Escape must decline, which the
    // check for a visible window at the start of the following round proves.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_B}) {
        ASSERT_TRUE(window.isVisible());
        showWindow(window);
        click(findText(&window, "Build"));
        auto* warning = window.findChild<QMessageBox*>();
        ASSERT_TRUE(warning);
        showWindow(*warning);
        const auto* sentence = warning->findChild<QLabel*>("qt_msgbox_informativelabel");
        EXPECT_EQ(sentence->text(), "Some possible issues are detected in the SQL. Are you sure you want to build "
                                    "anyway?\n\nFROM: Subquery must have alias");
        // The sentence takes two lines at most, and the clause one.
        EXPECT_LT(sentence->contentsRect().height(), 5 * sentence->fontMetrics().lineSpacing());
        EXPECT_TRUE(warning->isActiveWindow());
        press(key);
    }
    EXPECT_TRUE(waitUntil([&] { return !window.isVisible(); }));
    EXPECT_EQ(window.result(), 1);
}

TEST_P(Window, BuildWarnsOfARowLeftEmptyInASubqueryThatIsNotShown)
{
    open("SELECT * FROM (SELECT id FROM orders) AS q");
    enterSubquery(engine);
    showTab("WHERE");
    // Leaves an empty condition in the subquery's WHERE. The main query then marks its FROM, where
    // the subquery stands, and not its own WHERE.
    clickInRow(table(), 0, "Add");
    click(findText(findShown<QBNavigationBar>(&window), "(Main Query)"));
    ASSERT_EQ(engine.currentTopLevelQueryComponentLayer(), 0);
    // The main query marks the subquery's row, and the warning says where the fault is.
    EXPECT_THAT(tabTitles(), ElementsAre("SELECT", "FROM!", "WHERE", "GROUP BY", "HAVING", "ORDER BY", "LIMIT"));
    showTab("FROM");
    const auto* subquery = dynamic_cast<QBSubqueryTableCellView*>(cellOf(table(), 0));
    ASSERT_TRUE(subquery);
    EXPECT_THAT(subquery->valueTextField()->toolTip().toStdString(),
                testing::HasSubstr("(Subquery has marked rows inside: open it to see them)"));

    click(findText(&window, "Build"));
    auto* warning = window.findChild<QMessageBox*>();
    ASSERT_TRUE(warning);
    EXPECT_TRUE(warning->isVisible());
    // The match starts at the question mark that ends the sentence, so this must be the only issue
    // listed.
    EXPECT_THAT(warning->informativeText().toStdString(),
                testing::EndsWith("?\n\nWHERE of subquery q: Condition is empty"));
    press(Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible());
}

TEST_P(Window, AMessageShownBeforeTheWindowTakesTheKeysOnceItShows)
{
    // As a host shows a refusal that arrives before the window is up.
    QPointer box = new QMessageBox(QMessageBox::Warning, "Query Builder", "Refused", QMessageBox::Ok, &window);
    // The box deletes itself on closing, so it is held in a QPointer and the waits below allow for
    // it being null.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    open("SELECT id FROM orders");
    EXPECT_TRUE(waitUntil([&] { return box && box->isActiveWindow(); }));
    // The keys go to the active window.
    QTest::keyClick(QApplication::activeWindow(), Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return !box || !box->isVisible(); }));
    EXPECT_TRUE(window.isVisible());
}

TEST_P(Window, TabsFollowTheDatabaseType)
{
    open("SELECT id FROM orders", DatabaseTypeMySQL);
    EXPECT_THAT(tabTitles(), ElementsAre("SELECT", "FROM", "WHERE", "GROUP BY", "HAVING", "ORDER BY", "LIMIT"));

    engine.setDatabaseInfo(DatabaseTypeOracle, 0);
    // Target 2 is WHERE, counted from zero. Oracle has six tabs here, so 6 lies past the end, and
    // -1 and the notice without a target name no tab either. None of those three may move the
    // window away from WHERE.
    for (const int target : {2, 6, -1})
        postNotification(PanelJumpDidRequestNotification, &window, {{PanelJumpTargetKey, target}});
    postNotification(PanelJumpDidRequestNotification, &window);
    settle();
    // Another server starts an empty query, whose star needs a table.
    EXPECT_THAT(tabTitles(), ElementsAre("SELECT!", "FROM", "WHERE", "GROUP BY", "HAVING", "ORDER BY"));
    EXPECT_EQ(currentPanel()->title(), "WHERE");

    engine.setDatabaseInfo(DatabaseTypeMongoDB, 0);
    // The preview catches up with a delay, so the test waits for the old text to go before it
    // looks at the tabs.
    EXPECT_TRUE(waitUntil([&] { return window.previewPanel()->editor()->toPlainText().isEmpty(); }));
    EXPECT_THAT(tabTitles(), IsEmpty());
}

TEST_P(Window, MongoDBHasNoTabsAndBuildsAnEmptyText)
{
    open({}, DatabaseTypeMongoDB);
    EXPECT_THAT(tabTitles(), IsEmpty());
    EXPECT_EQ(window.previewPanel()->editor()->toPlainText(), "");
    click(findText(&window, "Build"));
    EXPECT_EQ(window.result(), 1);
    EXPECT_EQ(sql(), "");
}

TEST_P(Window, TheLayerBarLeadsBackInItsOwnWindowOnly)
{
    ShopWindow other(hooks);
    // Not modal, so that it can't block the clicks meant for the window under test.
    other.window.setModal(false);
    for (ShopWindow* shop : {&other, static_cast<ShopWindow*>(this)}) {
        shop->open("SELECT * FROM (SELECT * FROM (SELECT id FROM orders) p) q");
        EXPECT_FALSE(findShown<QBNavigationBar>(&shop->window));
        // Two calls lead through q into p, which puts each window on layer 2.
        enterSubquery(shop->engine);
        enterSubquery(shop->engine);
    }
    auto* bar = findShown<QBNavigationBar>(&window);
    EXPECT_FALSE(findText(bar, "q")->font().bold());
    EXPECT_TRUE(findText(bar, "p")->font().bold());
    // p is the current layer, shown in bold, so a click on it must change nothing.
    click(findText(bar, "p"));
    EXPECT_EQ(textOf(bar), "(Main Query) q p");

    click(findText(bar, "(Main Query)"));
    // Posted for this window alone. The other one must stay on layer 2 with its SELECT panel,
    // although both live in the same process.
    postNotification(PanelJumpDidRequestNotification, &window, {{PanelJumpTargetKey, 2}});
    settle();
    EXPECT_EQ(engine.currentTopLevelQueryComponentLayer(), 0);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(other.engine.currentTopLevelQueryComponentLayer(), 2);
    EXPECT_EQ(other.currentPanel()->title(), "SELECT");
}

TEST_P(Window, TabGoesOnceRoundInReadingOrder)
{
    open();
    std::vector<QWidget*> stops;
    // Records the focused widget and presses Tab until the focus lands on a widget seen before.
    do {
        stops.push_back(window.focusWidget());
        press(Qt::Key_Tab);
    } while (std::ranges::count(stops, window.focusWidget()) == 0);

    // The repeated widget must be the first one. A return to a later stop would mean that Tab
    // circles without ever coming back to the start.
    EXPECT_EQ(window.focusWidget(), stops.front());
    EXPECT_EQ(stops.back(), findText(&window, "Build"));
    EXPECT_LT(std::ranges::find(stops, table()), std::ranges::find(stops, window.previewPanel()->editor()));
}

TEST_P(Window, FollowsTheHostsTheme)
{
    open();
    // The callback has to answer "dark" before the notice goes out, as the notice itself carries
    // no theme. The check compares lightness, so it holds for any dark palette whose background is
    // darker than its text.
    Callback::isDarkTheme = [] { return true; };
    postNotification(String::ThemeDidChangeNotification, nullptr);
    settle();
    const QPlainTextEdit* editor = window.previewPanel()->editor();
    EXPECT_LT(editor->palette().base().color().lightness(), editor->palette().text().color().lightness());
}

TEST_P(Window, MayBeDeletedWithAPopoverOpenAndJobsQueued)
{
    auto other = std::make_unique<ShopWindow>(hooks);
    other->open("SELECT id FROM orders");
    std::vector<bool> outcomes;
    auto* popover = new QBInputPopover(other->currentPanel());
    popover->setCompletionBlock([&](bool confirmed) { outcomes.push_back(confirmed); });
    popover->show();
    // This and the schema change leave work pending, since nothing settles before the window is
    // deleted. The settle() after reset() then runs what is left, which must not touch the deleted
    // objects.
    other->window.previewPanel()->setShowCurrentLayerOnly(true);
    other->engine.setCurrentSchema("elsewhere");

    other.reset();
    settle();
    // The completion block runs exactly once, as not confirmed. It writes to outcomes by
    // reference, so the window has to go while outcomes still exists.
    EXPECT_THAT(outcomes, ElementsAre(false));
}

TEST_P(Window, APopoverOfALayerThatTheHostLeavesGoesAwayAndChangesNothing)
{
    open("SELECT * FROM (SELECT id FROM orders) AS q");
    enterSubquery(engine);
    showTab("SELECT");
    clickAdd(table());
    // Turns null when the popover is deleted, which is what the test checks after the layer is
    // left.
    const QPointer<QBInputPopover> popover = shownPopover();
    ASSERT_TRUE(popover);
    const std::string before = sql();

    // The host leaves the layer directly through the engine, with no click in the window and the
    // popover still open.
    engine.popCurrentLayerTopLevelQueryComponent();
    settle();
    EXPECT_EQ(engine.currentTopLevelQueryComponentLayer(), 0);
    EXPECT_FALSE(popover);
    EXPECT_EQ(shownPopover(), nullptr);
    EXPECT_EQ(sql(), before);
    // The window takes clicks and keys again.
    showTab("WHERE");
    clickAdd(table());
    // The new row is still empty and so is written as a bare "=". It stands in the outer WHERE,
    // which shows that the panel now edits the main query.
    EXPECT_EQ(sql(), "SELECT * FROM ( SELECT id FROM orders ) AS q WHERE =");
}

TEST_P(Window, BuildWarnsOfColumnsThatAnItemRemovedInsideASubqueryGave)
{
    // r gives x and w, because a.y is renamed, so q.y can come only from b. Removing b also
    // removes its join and USING (x), while r and order_items stay.
    open("SELECT q.id, p.title, q.y FROM (SELECT * FROM (SELECT a.x, a.y AS w FROM a WHERE y > 0) AS r JOIN b USING "
         "(x), "
         "order_items) AS q JOIN products AS p ON p.id = q.id ORDER BY q.id");
    enterSubquery(engine);
    showTab("FROM");
    clickInRow(table(), 2, "Remove");
    ASSERT_EQ(sql(), "SELECT q.id, p.title, q.y FROM ( SELECT * FROM ( SELECT a.x, a.y AS w FROM a WHERE y > 0 ) AS r, "
                     "order_items ) AS q JOIN products AS p ON p.id = q.id ORDER BY q.id");

    // The main query names columns that only b gave.
    click(findText(findShown<QBNavigationBar>(&window), "(Main Query)"));
    EXPECT_THAT(tabTitles(), ElementsAre("SELECT!", "FROM!", "WHERE", "GROUP BY", "HAVING", "ORDER BY!", "LIMIT"));
    showTab("SELECT");
    // p.title isn't red, since it comes from products and not from the subquery.
    EXPECT_EQ(redTexts(table()), (Texts{"q.id", "q.y"}));
    click(findText(&window, "Build"));
    auto* warning = window.findChild<QMessageBox*>();
    ASSERT_TRUE(warning);
    // Each clause gets one line, even SELECT with its two missing columns.
    EXPECT_THAT(warning->informativeText().toStdString(),
                testing::EndsWith("?\n\nSELECT: Column does not exist in referenced identifier\n"
                                  "FROM: Column does not exist in referenced identifier\n"
                                  "ORDER BY: Column does not exist in referenced identifier"));
    press(Qt::Key_Escape);
}

TEST_P(Window, BuildWarnsOfColumnsThatATextReadIntoASubqueryNoLongerGives)
{
    open("SELECT s.z, b.id AS k FROM (SELECT DISTINCT a.*, id.id, id.placed FROM a, orders AS id) AS s, b "
         "ORDER BY s.z + 1");
    enterSubquery(engine);
    // A column without an alias is named by the server after its text, which is no name of the main query's.
    engine.parseQuery("SELECT orders.id, 1 + 2 FROM orders CROSS JOIN big_orders");
    settle();
    ASSERT_EQ(sql(), "SELECT s.z, b.id AS k FROM ( SELECT orders.id, 1 + 2 FROM orders CROSS JOIN big_orders ) "
                     "AS s, b ORDER BY s.z + 1");

    // Clicked while the subquery is still open. The warning covers the main query all the same,
    // and finds s.z within the expression s.z + 1 too.
    click(findText(&window, "Build"));
    auto* warning = window.findChild<QMessageBox*>();
    ASSERT_TRUE(warning);
    EXPECT_THAT(warning->informativeText().toStdString(),
                testing::EndsWith("?\n\nSELECT: Column does not exist in referenced identifier\n"
                                  "ORDER BY: Column does not exist in referenced identifier"));
    press(Qt::Key_Escape);
    click(findText(findShown<QBNavigationBar>(&window), "(Main Query)"));
    EXPECT_THAT(tabTitles(), ElementsAre("SELECT!", "FROM", "WHERE", "GROUP BY", "HAVING", "ORDER BY!", "LIMIT"));
    showTab("SELECT");
    EXPECT_EQ(redTexts(table()), (Texts{"s.z"}));
}

// The window asks the host for the fields of every table that a subquery holds, though the subquery's columns do not
// need them, so that it can warn of a field that such a table lacks. Here the host has listed the tables of the schema,
// but no fields of `a`, before it reads the text.
TEST_P(Window, BuildWarnsOfAFieldThatATableInsideASubqueryLacks)
{
    open();
    // In the first text the faulty field is one level down. In the second it is two levels down
    // and reaches the main query through a star.
    for (const std::string text :
         {"SELECT s.k FROM (SELECT a.nothing AS k FROM a) AS s",
          "SELECT q.k FROM (SELECT * FROM (SELECT a.nothing AS k, b.id FROM a, b) AS s) AS q"}) {
        SCOPED_TRACE(text);
        // Goes back to a query without a, so that each round starts free of what the previous text
        // left behind.
        engine.parseQuery("SELECT id FROM orders");
        // A new list of the schema's tables comes without their fields.
        engine.addRefreshIdentifierCandidateChildrenRequest({"shop"}, true);
        engine.refreshRequestedIdentifierCandidateChildren(true);
        settle();
        engine.parseQuery(text);
        settle();

        // Only FROM is marked, because the fault lies inside the subquery: the column k that
        // SELECT names does exist.
        EXPECT_THAT(tabTitles(), ElementsAre("SELECT", "FROM!", "WHERE", "GROUP BY", "HAVING", "ORDER BY", "LIMIT"));
        click(findText(&window, "Build"));
        const auto boxes = window.findChildren<QMessageBox*>();
        // The box of the first round may still be a child of the window, so the visible one is
        // picked.
        const auto warning = std::ranges::find_if(boxes, &QWidget::isVisible);
        ASSERT_NE(warning, boxes.end());
        // The start of the line is left open, as the subquery that it names differs between the
        // two texts.
        EXPECT_THAT((*warning)->informativeText().toStdString(),
                    testing::EndsWith(": Column does not exist in referenced identifier"));
        press(Qt::Key_Escape);
    }
}

QB_UNDER_BOTH_HOOKS(Window);

} // namespace
