// What all list panels do alike, seen in the SELECT tab.

#include "controls/QBButton.h"
#include "controls/QBTableView.h"
#include "controls/QBTopLevelElementPanelViewController.h"
#include "core/model/Components.h"
#include "core/tools/Searches.h"
#include "support/ui/Rows.h"
#include "support/ui/ShopWindow.h"

#include <QMessageBox>

#include <gmock/gmock.h>

namespace QB::Testing {
namespace {

class ListPanel : public WindowTest {
protected:
    void openSelect(const std::string& query)
    {
        open(query);
        showTab("SELECT");
    }

    void clickButton(const QString& name) { click(findText(currentPanel(), name)); }

    /// Somebody else's edit. Under the threaded hooks its notice stays in the queue until the next gesture has ended.
    void removeColumnElsewhere(int index)
    {
        // The index is not checked, so it must name an existing column.
        const auto erase = [index](ELEMSQLSelectColumnExpr* select) {
            select->columns.erase(select->columns.begin() + index);
            return true;
        };
        engine.modify<ELEMSQLSelectColumnExpr>(TopLevelQueryComponentElementSelect, 0, erase, nullptr);
    }
};

TEST_P(ListPanel, TheSelectionFollowsAMovedRow)
{
    openSelect("SELECT id, x, y, z FROM a");
    click(rowOf(table(), 0));
    // Row 0 cannot go up, so id stays first and the two steps down bring it to row 2.
    clickButton("Move Up");
    clickButton("Move Down");
    clickButton("Move Down");
    EXPECT_EQ(sql(), "SELECT x, y, id, z FROM a");
    // The first step brings id to row 3, the second finds it at the end and does nothing, and Up
    // returns it to row 2.
    clickButton("Move Down");
    clickButton("Move Down");
    clickButton("Move Up");
    EXPECT_EQ(sql(), "SELECT x, y, id, z FROM a");
    EXPECT_EQ(table()->selectedRow(), 2);
}

TEST_P(ListPanel, ALaterChangeLeavesTheUsersSelectionAlone)
{
    openSelect("SELECT id, x, y, z FROM a");
    click(rowOf(table(), 0));
    clickButton("Move Down");
    // The move left x, id, y, z with id selected; this click selects x instead. Were the moved row
    // selected again when z goes, Delete would take id and not x.
    click(rowOf(table(), 0));
    removeColumnElsewhere(3);
    settle();
    press(Qt::Key_Delete);
    EXPECT_EQ(sql(), "SELECT id, y FROM a");
}

TEST_P(ListPanel, ADragMovesTheFirstSelectedRow)
{
    openSelect("SELECT id, x, y, z FROM a");
    click(rowOf(table(), 2));
    click(rowOf(table(), 3), Qt::ShiftModifier);
    // The drag starts on row 3 with rows 2 and 3 selected, yet y from row 2 is what moves, and z
    // stays.
    ASSERT_TRUE(dragAndDrop(rowOf(table(), 3), gapAbove(table(), 0)));
    EXPECT_EQ(sql(), "SELECT y, id, x, z FROM a");

    // Gap 4 lies below the last row; with id taken out of row 1 the others close up, so it lands
    // in row 3. A drag that begins on a clickable text must not open that text's editor.
    ASSERT_TRUE(dragAndDrop(findText(table(), "a.id"), gapAbove(table(), 4)));
    EXPECT_EQ(sql(), "SELECT y, x, z, id FROM a");
    EXPECT_EQ(table()->selectedRow(), 3);
    EXPECT_FALSE(shownPopover());
}

TEST_P(ListPanel, RemovesByKeyAndByMenu)
{
    openSelect("SELECT id, x, y, z, 1 FROM a");
    click(rowOf(table(), 1));
    click(rowOf(table(), 3), Qt::ControlModifier);
    EXPECT_EQ(enabledCommands(table(), 3), Texts{"Remove"});
    press(Qt::Key_Backspace);
    EXPECT_EQ(sql(), "SELECT id, y, 1 FROM a");
    EXPECT_EQ(table()->selectedRowIndexes(), std::vector{1});

    // The menu acts on the row it was opened on, here the value 1, though row 1 is the selected
    // one.
    chooseInRowMenu(table(), 2, "Remove");
    EXPECT_EQ(sql(), "SELECT id, y FROM a");
    EXPECT_EQ(table()->selectedRow(), 1);
}

TEST_P(ListPanel, AnOpenEditorFindsItsRowAgainOrDropsItsEdit)
{
    openSelect("SELECT id, x, y, z FROM a");
    clickInRow(table(), 2, "<Alias>");
    type("k");
    // Taking id away moves y from row 2 to row 1, so an edit kept by row number would give the
    // alias to z.
    removeColumnElsewhere(0);
    press(Qt::Key_Return);
    EXPECT_EQ(sql(), "SELECT x, y AS k, z FROM a");

    chooseInRowMenu(table(), 2, "Insert");
    // Insert was asked for in front of z; when x goes, z moves to row 1 and the new value has to
    // follow it there.
    removeColumnElsewhere(0);
    enterCustomText("1");
    EXPECT_EQ(sql(), "SELECT y AS k, 1, z FROM a");

    clickInRow(table(), 0, "a.y");
    // This time the edited column itself goes, and the pick must be dropped instead of landing on
    // the 1 that takes over row 0.
    removeColumnElsewhere(0);
    pickNode("id");
    EXPECT_EQ(sql(), "SELECT 1, z FROM a");
}

TEST_P(ListPanel, AnOpenEditorEndsWithItsLayerAndWithItsPanel)
{
    openSelect("SELECT q.x FROM (SELECT x FROM a) q");
    const std::string before = sql();
    clickAdd(table());
    const auto subqueries = Tools::obtainItemSourceComponents<SQLSubquerySourceComponent>(
        Tools::obtainFromSQLExpression(&engine)->root.get());
    // The layer brings other rows under the open popover, which must close without adding a column
    // to either query.
    engine.pushNewLayerTopLevelQueryComponent(subqueries.at(0)->statement.get(), "q");
    settle();
    EXPECT_FALSE(shownPopover());
    EXPECT_EQ(rowTexts(table()), Texts{"a.x <Alias>"});
    EXPECT_EQ(sql(), before);

    clickInRow(table(), 0, "<Alias>");
    engine.setDatabaseInfo(DatabaseTypeOracle, 0);
    settle();
    EXPECT_FALSE(shownPopover());
}

TEST_P(ListPanel, MarksComeFromTheModelAlsoInATabThatWasNeverShown)
{
    // Under the threaded hooks the fields of the table arrive after the rows; under the defaults, before the panel.
    open("SELECT id FROM a GROUP BY a.missing");
    EXPECT_THAT(tabTitles(), testing::IsSupersetOf({"SELECT", "GROUP BY!"}));
    // With GROUP BY marked, Build shows a message box and leaves the window open.
    click(findText(&window, "Build"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.findChild<QMessageBox*>());
}

TEST_P(ListPanel, AColumnThatARefreshTakesAwayIsMarkedThoughTheWalkEndsOnAKnownTable)
{
    open("SELECT a.x, b.id FROM a, b");
    EXPECT_THAT(tabTitles(), testing::Contains("SELECT"));
    std::erase(std::ranges::find(catalog.tables, "a", &Catalog::Table::name)->fields, "x");
    // The second request finds its fields there already, and ends the walk without a list of its own.
    engine.addRefreshIdentifierCandidateChildrenRequest({"shop", "a"}, true);
    engine.addRefreshIdentifierCandidateChildrenRequest({"shop", "b"}, false);
    engine.refreshRequestedIdentifierCandidateChildren(true);
    settle();
    EXPECT_THAT(tabTitles(), testing::Contains("SELECT!"));
    showTab("SELECT");
    EXPECT_EQ(redTexts(table()), Texts{"a.x"});
}

TEST_P(ListPanel, AFieldKeepsSayingThatItsSourceIsGone)
{
    openSelect("SELECT t.x, 1 FROM a t");
    const auto clear = [](ELEMSQLSourceExpr* from) { return std::exchange(from->root, nullptr) != nullptr; };
    engine.modify<ELEMSQLSourceExpr>(TopLevelQueryComponentElementFrom, 0, clear, nullptr);
    settle();
    // A further change to the rows, unrelated to t.x: the mark and its reason have to survive it.
    clickInRow(table(), 1, "Remove");
    ASSERT_EQ(redTexts(table()).size(), 1u);
    EXPECT_THAT(findText(table(), redTexts(table())[0].c_str())->toolTip().toStdString(),
                testing::HasSubstr("Referenced identifier alias does not exist"));
}

TEST_P(ListPanel, RowsNameTheCurrentSchemaOnlyWhileTheQueryDoes)
{
    catalog.tables.push_back({"archive", "old", {"id"}});
    open("SELECT a.x FROM a, archive.old WHERE shop.a.y = 1");
    // Ends on the FROM tab, which the Remove click after the first call relies on.
    const auto firstRows = [this] {
        Texts rows;
        for (const char* tab : {"SELECT", "WHERE", "FROM"}) {
            showTab(tab);
            rows.push_back(rowTexts(table()).at(0));
        }
        return rows;
    };
    EXPECT_EQ(firstRows(), (Texts{"shop.a.x <Alias>", "shop.a.y = 1", "shop.a <Alias>"}));

    // Row 2 is archive.old, as the comma has row 1. With it gone, even the shop.a that was typed
    // in WHERE is written bare.
    clickInRow(table(), 2, "Remove");
    EXPECT_EQ(sql(), "SELECT a.x FROM a WHERE a.y = 1");
    EXPECT_EQ(firstRows(), (Texts{"a.x <Alias>", "a.y = 1", "a <Alias>"}));
}

TEST_P(ListPanel, TheDeleteButtonShowsOnlyUnderThePointer)
{
    openSelect("SELECT id, x FROM a");
    const auto isDrawn = [this](int row) {
        return static_cast<QBButton*>(findText(cellOf(table(), row), "Remove"))->contentVisible();
    };
    hover(rowOf(table(), 0));
    // Moving on from row 0 must hide its button again. Both buttons can be found either way, so
    // contentVisible() has to tell them apart.
    hover(rowOf(table(), 1));
    EXPECT_FALSE(isDrawn(0));
    EXPECT_TRUE(isDrawn(1));
}

QB_UNDER_BOTH_HOOKS(ListPanel);

} // namespace
} // namespace QB::Testing
