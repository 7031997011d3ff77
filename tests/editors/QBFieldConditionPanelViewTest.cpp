/*
 * Works the panel that lists the join comparisons between one pair of fields, using simulated
 * clicks and keys, and reads the outcome from the rows, the SQL text and the focus notices. The
 * fixture opens a query with two joins, takes the comparison p.x = q.y out of the parsed model as
 * `link`, and shows the panel for it in a popover. Tests then act on `list` by row number; a join
 * that has a match gets a title row above its comparisons.
 */
#include "editors/panels/QBFieldConditionPanelView.h"

#include "controls/QBInputPopover.h"
#include "controls/QBItemBasedOutlineView.h"
#include "controls/QBTableView.h"
#include "core/model/Components.h"
#include "core/tools/Searches.h"
#include "editors/panels/PopoverEdit.h"
#include "support/ui/Rows.h"
#include "support/ui/ShopWindow.h"

namespace QB::Testing {
namespace {

class FieldConditionPanel : public WindowTest {
protected:
    /// Shows the panel for the link of the first join's second comparison.
    FieldConditionPanel()
    {
        // Both ON clauses hold another comparison that must stay out of the list, and the LEFT
        // JOIN has its match in a bracket with the sides swapped.
        open("SELECT * FROM a p JOIN b q ON p.z = 5 AND p.x = q.y LEFT JOIN c r ON r.id = 1 OR (q.y > p.x)");
        // Joins nest to the left, so the root is the LEFT JOIN and its left child the first JOIN.
        // The cast to a reference throws if the tree has another shape.
        const auto& join =
            dynamic_cast<SQLJoinSourceNodeComponent&>(*Tools::obtainFromSQLExpression(&engine)->root->left->value);
        link = dynamic_cast<SQLCompareConditionComponent*>(join.conditions->next.get());

        auto* view = new QBFieldConditionPanelView(link, &engine);
        runPopoverEdit(&window, {.editor = view});
        settle();
        list = findShown<QBTableView>(view);
    }

    std::string joins() const { return sql().substr(sql().find(" ON ") + 1); }

    static Texts offeredItems()
    {
        Texts names = shownItemNames(findShown<QBItemBasedOutlineView>(shownPopover()));
        std::erase_if(names, [](const std::string& name) { return name.starts_with(' '); });
        return names;
    }

    SQLCompareConditionComponent* link;
    QBTableView* list;
};

TEST_P(FieldConditionPanel, ListsAndEditsTheComparisonsOfTheSameFieldsInEveryJoin)
{
    EXPECT_EQ(rowTexts(list), (Texts{"JOIN", "p.x = q.y", "LEFT JOIN", "q.y > p.x"}));
    const std::string before = sql();
    EXPECT_EQ(openAndLeaveEveryEditor(list), 4);
    EXPECT_EQ(sql(), before);

    // After this pick row 3 compares q.z, no longer the pair it was listed for, yet it must stay
    // and take the negator.
    clickInRow(list, 3, "q.y");
    EXPECT_EQ(offeredItems(), Texts{"q"});
    pickNode("z");
    chooseInRowMenu(list, 3, "Toggle Negator");
    clickInRow(list, 1, "=");
    chooseMenuItem("<=");
    EXPECT_EQ(joins(), "ON p.z = 5 AND p.x <= q.y LEFT JOIN c AS r ON r.id = 1 OR ( NOT q.z > p.x )");
    EXPECT_EQ(rowTexts(list), (Texts{"JOIN", "p.x <= q.y", "LEFT JOIN", "NOT q.z > p.x"}));
}

TEST_P(FieldConditionPanel, AValueThatIsNoFieldIsOfferedBothItemsOfTheClickedLink)
{
    // Once 7 stands in place of q.y, no field tells which item to offer, so the picker shows both
    // sides of the link.
    clickInRow(list, 1, "q.y");
    enterCustomText("7");
    EXPECT_EQ(rowTexts(list).at(1), "p.x = 7");

    clickInRow(list, 1, "7");
    click(findText(shownPopover(), "Field"));
    EXPECT_EQ(offeredItems(), (Texts{"p", "q"}));
}

TEST_P(FieldConditionPanel, TheListOutlivesTheClickedComparisonButNotTheLast)
{
    clickInRow(list, 1, "Remove");
    engine.modify_notify(TopLevelQueryComponentElementFrom, 0, nullptr);
    settle();
    EXPECT_EQ(rowTexts(list), (Texts{"LEFT JOIN", "q.y > p.x"}));

    chooseInRowMenu(list, 1, "Remove");
    EXPECT_EQ(rowTexts(list), Texts{});
    EXPECT_EQ(joins(), "ON p.z = 5 LEFT JOIN c AS r ON r.id = 1 OR ( )");
}

TEST_P(FieldConditionPanel, TheSelectedComparisonHasTheFocusUntilThePanelCloses)
{
    std::set<const void*> focused;
    const auto handle = engine.registerNotifyChangeListener(
        ComponentFocusChangedNotification, [&](const std::string&, const PropertyMap* payload) {
            const void* component = payload->at("component").pointerValue();
            if (payload->at("focused").intValue())
                focused.insert(component);
            else
                focused.erase(component);
        });

    // Down from row 1 passes over the title in row 2, and a click on the title in row 0 leaves the
    // selection on row 3.
    click(rowOf(list, 1));
    press(Qt::Key_Down);
    click(rowOf(list, 0));
    EXPECT_EQ(list->selectedRow(), 3);
    EXPECT_EQ(focused.size(), 1u);
    EXPECT_FALSE(focused.contains(link));

    clickOutsidePopover();
    EXPECT_EQ(focused, std::set<const void*>{link});
    // The listener writes to the local set, so it has to go before the test returns.
    engine.unregisterNotifyChangeListener(ComponentFocusChangedNotification, handle);
}

QB_UNDER_BOTH_HOOKS(FieldConditionPanel);

} // namespace
} // namespace QB::Testing
