/*
 * Tests the condition list as a whole: adding, moving, grouping and removing rows, the connectives
 * between them, and when a row and its tab turn red. Brackets take up rows of their own, an
 * opening and a closing one, and an empty bracket holds a hint row between them, so row numbers
 * shift with each step. The last test uses the same panel outside the tabs, for the ON of a join.
 */
#include "editors/panels/QBConditionPickerPanelViewController.h"

#include "controls/Notifications.h"
#include "controls/QBInputPopover.h"
#include "controls/QBItemBasedOutlineView.h"
#include "controls/QBTableView.h"
#include "core/model/Components.h"
#include "core/tools/Searches.h"
#include "support/ui/Rows.h"
#include "support/ui/WhereTest.h"

#include <QMessageBox>

#include <gmock/gmock.h>

namespace QB::Testing {
namespace {

using ConditionPanel = WhereTest;

TEST_P(ConditionPanel, ANewRowIsRedOnlyAfterBuildWhichWarns)
{
    openWhere({});
    EXPECT_EQ(rowTexts(table()), Texts{"Click \"+\" to add condition"});
    clickAdd(table());
    EXPECT_EQ(rowTexts(table()), Texts{"<value> = <value>"});
    clickInRow(table(), 0, "<value>");
    pickNode("price");
    EXPECT_EQ(redTexts(table()), Texts{});
    // The right value is still missing, but a row that is being filled in is not marked yet. Tab 2
    // is WHERE and tab 4 is HAVING.
    EXPECT_EQ(tabTitles().at(2), "WHERE");

    click(findText(&window, "Build"));
    ASSERT_TRUE(window.findChild<QMessageBox*>());
    // Dismisses the warning, so that the window can be looked at again.
    window.findChild<QMessageBox*>()->reject();
    EXPECT_EQ(redTexts(table()), Texts{"<value>"});
    EXPECT_EQ(tabTitles().at(2), "WHERE!");
}

TEST_P(ConditionPanel, ANewBracketAndCustomConditionTurnRedOnceTheTabIsLeft)
{
    openWhere("id = 1");
    chooseInRowMenu(table(), 0, "Insert Custom");
    clickInRow(table(), 1, "Add Bracket");
    EXPECT_EQ(redTexts(table()), Texts{});

    // Leaving the tab ends the grace for new rows. Coming back shows the custom condition and both
    // ends of the empty bracket in red.
    showTab("HAVING");
    showTab("WHERE");
    EXPECT_EQ(redTexts(table()), (Texts{"<value>", "(", ")"}));
}

TEST_P(ConditionPanel, GroupsNegatesAndUngroups)
{
    openWhere("a = 1 OR b = 2 OR c = 3");
    click(rowOf(table(), 1));
    // Shift extends the selection, so rows 1 and 2 go into one bracket. The rows are then a, (, b,
    // c, ), which makes row 1 the bracket that is negated and row 4 its closing end.
    click(rowOf(table(), 2), Qt::ShiftModifier);
    chooseInRowMenu(table(), 2, "Group with Bracket");
    chooseInRowMenu(table(), 1, "Toggle Negator");
    EXPECT_EQ(where(), "a = 1 OR NOT ( b = 2 OR c = 3 )");

    // The NOT is clicked away first, because it applies to the bracket as a whole and would have
    // nothing to stand on after ungrouping.
    clickInRow(table(), 1, "NOT");
    chooseInRowMenu(table(), 4, "Ungroup");
    EXPECT_EQ(where(), "a = 1 OR b = 2 OR c = 3");
}

TEST_P(ConditionPanel, TheConnectiveAfterABracketIsSwitchedAtItsClosingRow)
{
    openWhere("(a = 1 AND b = 2) AND c = 3");
    // A connective is shown on the row before it. For a bracket that is the closing row 3, while
    // row 1 holds the AND between a and b.
    clickInRow(table(), 3, "AND");
    EXPECT_EQ(where(), "( a = 1 AND b = 2 ) OR c = 3");
    clickInRow(table(), 1, "AND");
    clickInRow(table(), 3, "OR");
    EXPECT_EQ(where(), "( a = 1 OR b = 2 ) AND c = 3");
}

TEST_P(ConditionPanel, InsertingAndMovingNeverLoseAConnective)
{
    openWhere("a = 1");
    chooseInRowMenu(table(), 0, "Insert Custom");
    clickInRow(table(), 0, "<value>");
    enterCustomText("ok");
    EXPECT_EQ(where(), "ok AND a = 1");

    openWhere("a = 1 AND b = 2 AND c = 3");
    ASSERT_TRUE(dragAndDrop(rowOf(table(), 2), gapAbove(table(), 0)));
    // c was last and had no connective after it, and b had one. The move must give c an AND and
    // leave b without a dangling one.
    EXPECT_EQ(where(), "c = 3 AND a = 1 AND b = 2");
}

TEST_P(ConditionPanel, TheSelectionFollowsTheRowThatIsMovedOrAdded)
{
    openWhere("a = 1 AND b = 2 AND (c = 3) AND d = 4");
    click(rowOf(table(), 0));
    click(findText(currentPanel(), "Move Down"));
    // Not selected again in between. The first move goes past b and the second into the bracket,
    // so the selection has to stay with a = 1.
    click(findText(currentPanel(), "Move Down"));
    EXPECT_EQ(where(), "b = 2 AND ( a = 1 AND c = 3 ) AND d = 4");

    clickInRow(table(), 3, "Add");
    // Row 3 is c = 3, so the new row stands after it and still inside the bracket. Delete then
    // removes just this row, which shows that the selection is on it.
    EXPECT_EQ(table()->selectedRow(), 4);
    press(Qt::Key_Delete);
    EXPECT_EQ(where(), "b = 2 AND ( a = 1 AND c = 3 ) AND d = 4");
}

TEST_P(ConditionPanel, AMoveThatEmptiesABracketMarksIt)
{
    openWhere("(id = 1) AND price = 2");
    click(rowOf(table(), 1));
    click(findText(currentPanel(), "Move Up"));
    // The only condition has moved out in front. This bracket is marked at once, unlike a newly
    // added one.
    EXPECT_EQ(redTexts(table()), (Texts{"(", ")"}));
    EXPECT_THAT(findText(table(), "(")->toolTip().toStdString(), testing::HasSubstr("Condition is empty"));
    EXPECT_EQ(tabTitles().at(2), "WHERE!");

    // The rows are id, (, the hint, ) and price, so this is the closing bracket. Removing it takes
    // away the whole pair.
    clickInRow(table(), 3, "Remove");
    EXPECT_EQ(where(), "id = 1 AND price = 2");
    EXPECT_EQ(tabTitles().at(2), "WHERE");
}

TEST_P(ConditionPanel, OffersOnlyTheCommandsThatFitTheRow)
{
    openWhere("(a = 1)");
    EXPECT_EQ(enabledCommands(table(), 0), (Texts{"Toggle Negator", "Insert", "Insert Custom", "Insert Bracket",
                                                  "Remove", "Group with Bracket", "Ungroup"}));
    EXPECT_NE(enabledCommands(table(), 2).front(), "Toggle Negator");
    chooseInRowMenu(table(), 1, "Remove");
    // Row 1 is now the hint inside the empty bracket, where only inserting makes sense.
    EXPECT_EQ(enabledCommands(table(), 1), (Texts{"Insert", "Insert Custom", "Insert Bracket"}));
}

TEST_P(ConditionPanel, ALoadedQueryIsCheckedWithoutItsTabBeingShown)
{
    open("SELECT * FROM orders o WHERE o.price > 1 GROUP BY o.id HAVING MAX(o.gone) > 1");
    EXPECT_EQ(tabTitles().at(2), "WHERE");
    // The aggregate names a field that orders does not have. The mark has to come from loading
    // alone, as HAVING was never shown.
    EXPECT_EQ(tabTitles().at(4), "HAVING!");
}

TEST_P(ConditionPanel, AJoinsPanelEditsItsOnAndOffersWhatTheJoinReaches)
{
    open("SELECT * FROM d, a JOIN b ON a.x = b.x JOIN c ON b.y = c.y");
    SQLJoinSourceNodeComponent* join = nullptr;
    for (auto* candidate : Tools::obtainItemSourceComponents<SQLJoinSourceNodeComponent>(
             Tools::obtainFromSQLExpression(&engine)->root.get())) {
        // Both joins with an ON pass, and the last one found wins. The rest of the test needs that
        // to be the join of a and b.
        join = candidate->hasConditions() ? candidate : join;
    }
    auto* panel = new QBConditionPickerPanelViewController(*join);
    panel->setEngine(&engine);
    runPopoverEdit(&window, {.editor = panel});
    int announcements = 0;
    const Subscription subscription =
        observeNotification(QBConditionListChangeNotification, panel, [&](const Notification&) { ++announcements; });

    clickAdd(panel->tableView());
    // Takes the second placeholder, the right value, first. Once it is filled, the left one is the
    // only "<value>" in the row and needs no index.
    clickInRow(panel->tableView(), 1, "<value>", 1);
    // The ON of this join reaches just its own two sides, so neither d before the comma nor c,
    // which is joined later, is offered.
    EXPECT_EQ(shownItemNames(findShown<QBItemBasedOutlineView>(shownPopover())),
              (Texts{"a", "  id", "  x", "  y", "  z", "b", "  id", "  x", "  y", "  z"}));
    pickNode("z", 1);
    clickInRow(panel->tableView(), 1, "<value>");
    pickNode("z");
    EXPECT_EQ(sql(), "SELECT * FROM d, a JOIN b ON a.x = b.x AND a.z = b.z JOIN c ON b.y = c.y");
    // One for the added row and one for each of the two picks.
    EXPECT_EQ(announcements, 3);

    // The join that the panel was made for goes away with the old query. The open panel must drop
    // its rows and not go on showing them.
    engine.parseQuery("SELECT 1");
    settle();
    EXPECT_EQ(rowTexts(panel->tableView()), Texts{});
}

QB_UNDER_BOTH_HOOKS(ConditionPanel);

} // namespace
} // namespace QB::Testing
