/*
 * Opens each editor of a query that uses as many kinds of rows as possible, leaves it again, and
 * checks that the query is the same and that no change was announced.
 */
#include "controls/QBTopLevelElementPanelViewController.h"
#include "support/ui/Rows.h"
#include "support/ui/ShopWindow.h"

namespace QB::Testing {
namespace {

using PopoverEdits = WindowTest;

TEST_P(PopoverEdits, OpeningEveryEditorAndClickingAwayChangesNothing)
{
    // Includes names that do not resolve, such as e.missing and gone.x, and line breaks within
    // literals and aliases, which an editor could easily alter when it writes back its contents.
    open("SELECT m.id AS boss, e.missing, e.*, COUNT(*) AS n, SUM(m.x), 'two\nlines' AS \"a\nb\", gone.x "
         "FROM a e LEFT JOIN a m ON m.id = e.x, (b JOIN (SELECT id FROM c) q USING (id)), json_each('[]') j "
         "WHERE e.x > 5 AND NOT (e.y BETWEEN 1 AND 2 OR e.z IN (1, 'x\ny')) AND m.x IS NULL AND f(e.x) "
         "GROUP BY m.id, e.x + 1 HAVING SUM(m.x) > 1 ORDER BY boss DESC, m.id, COUNT(*), MAX(e.y), n LIMIT 10");
    const std::string before = engine.buildQuery();
    int notices = 0;
    engine.registerNotifyChangeListener(TopLevelQueryComponentElementModifiedNotification,
                                        [&](const std::string&, const PropertyMap*) { ++notices; });

    for (const char* tab : {"SELECT", "FROM", "WHERE", "GROUP BY", "HAVING", "ORDER BY"}) {
        showTab(tab);
        // The lower bound makes sure that the tab really had editors to open.
        EXPECT_GE(openAndLeaveEveryEditor(table()), 2) << tab;
        EXPECT_EQ(engine.buildQuery(), before) << tab;
    }
    showTab("LIMIT");
    // LIMIT is handled apart, as its two fields are found in the panel and not in a table.
    for (const char* value : {"10", "<Offset>"}) {
        click(findText(currentPanel(), value));
        clickOutsidePopover();
    }
    EXPECT_EQ(engine.buildQuery(), before);
    EXPECT_EQ(notices, 0);
}

QB_UNDER_BOTH_HOOKS(PopoverEdits);

} // namespace
} // namespace QB::Testing
