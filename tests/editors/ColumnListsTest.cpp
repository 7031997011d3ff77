// The SELECT, GROUP BY and ORDER BY tabs of the real window.

#include "controls/QBInputPopover.h"
#include "controls/QBTableView.h"
#include "controls/QBTopLevelElementPanelViewController.h"
#include "support/ui/Rows.h"
#include "support/ui/ShopWindow.h"

#include <QCheckBox>
#include <QComboBox>

#include <gmock/gmock.h>

namespace QB::Testing {
namespace {

using testing::Contains;
using testing::IsEmpty;

// Every test here loads a query, acts through clicks and keys, and then compares the written SQL,
// the row texts, the red texts or the tab titles. A title that ends in "!" belongs to a tab with a
// marked entry.
class ColumnLists : public WindowTest {
protected:
    // The query is loaded before the tab is switched, so that table() and currentPanel()
    // afterwards stand for the named tab with this query in it.
    void openTab(const QString& title, const std::string& query, DatabaseType type = DatabaseTypeSQLite)
    {
        open(query, type);
        showTab(title);
    }

    // Needs an open popover, because the combo box is looked up inside it. The popover stays open,
    // so a pickNode() can follow and supply what the aggregate is applied to.
    void typeAggregate(const QString& name)
    {
        click(findShown<QComboBox>(shownPopover()));
        retype(name);
    }

    // Searches the panel in front, so it finds the box only while the SELECT tab is shown.
    QCheckBox* distinctBox() const { return findShown<QCheckBox>(currentPanel()); }

    /// The tooltip of the hint row that an empty list shows, which says why it is marked.
    std::string hintTip() const { return findText(table(), "Click \"+\" to add field")->toolTip().toStdString(); }
};

TEST_P(ColumnLists, BuildsACountAndSortsByItsAlias)
{
    openTab("SELECT", "SELECT * FROM a");
    clickInRow(table(), 0, "Remove");
    // An emptied list still has a row 0, the hint, and its menu offers nothing but Insert.
    EXPECT_EQ(rowTexts(table()), Texts{"Click \"+\" to add field"});
    EXPECT_EQ(enabledCommands(table(), 0), Texts{"Insert"});

    clickAdd(table());
    typeAggregate("COUNT");
    pickNode("All fields (*)");
    clickInRow(table(), 0, "<Alias>");
    enterLine("n");
    click(distinctBox());
    EXPECT_EQ(sql(), "SELECT DISTINCT COUNT(*) AS n FROM a");

    showTab("ORDER BY");
    clickAdd(table());
    pickNode("n");
    // The direction field steps on with each click. The first click turns the placeholder into
    // "Ascending", the second finds that text and turns it into descending, which is written as
    // DESC.
    clickInRow(table(), 0, "<Direction>");
    clickInRow(table(), 0, "Ascending");
    EXPECT_EQ(sql(), "SELECT DISTINCT COUNT(*) AS n FROM a ORDER BY n DESC");
    EXPECT_THAT(redTexts(table()), IsEmpty());

    showTab("SELECT");
    // The sort key n lives on the alias of this column. Once the column is removed, the key names
    // nothing, so the ORDER BY title and the one key in that tab are marked.
    clickInRow(table(), 0, "Remove");
    EXPECT_THAT(tabTitles(), Contains("ORDER BY!"));
    showTab("ORDER BY");
    EXPECT_EQ(redTexts(table()).size(), 1u);
}

TEST_P(ColumnLists, AFieldThatGroupByNoLongerGroupsIsRed)
{
    openTab("GROUP BY", "SELECT a.x, COUNT(*) FROM a GROUP BY a.x ORDER BY a.x", DatabaseTypePostgreSQL);
    // COUNT(*) still makes this an aggregated query after its only group key is gone. So a.x is
    // red in SELECT, COUNT(*) is not, and the sort key a.x is marked as well.
    clickInRow(table(), 0, "Remove");
    EXPECT_THAT(tabTitles(), Contains("SELECT!"));
    EXPECT_THAT(tabTitles(), Contains("ORDER BY!"));
    showTab("SELECT");
    EXPECT_EQ(redTexts(table()), Texts{"a.x"});
}

TEST_P(ColumnLists, AnEmptyListIsMarkedAsTheStarThatItIsWrittenAs)
{
    openTab("SELECT", "SELECT a.x FROM a GROUP BY a.x", DatabaseTypePostgreSQL);
    clickInRow(table(), 0, "Remove");
    // The empty list is written as a star, and a star in a grouped query brings in ungrouped
    // fields. The hint row carries the mark, since there is no column row that could.
    EXPECT_EQ(sql(), "SELECT * FROM a GROUP BY x");
    EXPECT_THAT(tabTitles(), Contains("SELECT!"));
    EXPECT_EQ(redTexts(table()), Texts{"Click \"+\" to add field"});
    EXPECT_THAT(hintTip(), testing::HasSubstr("Field must be grouped"));

    // With the grouping and the source gone too, the star has no table to stand for. The hint has
    // to change its reason accordingly, and not keep the earlier one.
    showTab("GROUP BY");
    clickInRow(table(), 0, "Remove");
    showTab("FROM");
    clickInRow(table(), 0, "Remove");
    EXPECT_EQ(sql(), "SELECT *");
    showTab("SELECT");
    EXPECT_THAT(hintTip(), testing::HasSubstr("need a table in FROM"));
}

TEST_P(ColumnLists, AnEmptyOrderByThatTheRowLimitNeedsIsRed)
{
    // WITH TIES is only valid with an ORDER BY, so here an empty sort list is an error, although
    // it is usually fine.
    openTab("ORDER BY", "SELECT TOP 3 WITH TIES a.x FROM a ORDER BY a.x", DatabaseTypeSQLServer);
    clickInRow(table(), 0, "Remove");
    EXPECT_EQ(sql(), "SELECT TOP 3 WITH TIES a.x FROM shop.a");
    EXPECT_THAT(tabTitles(), Contains("ORDER BY!"));
    EXPECT_EQ(redTexts(table()), Texts{"Click \"+\" to add field"});
    EXPECT_THAT(hintTip(), testing::HasSubstr("Row limit needs ORDER BY"));
}

TEST_P(ColumnLists, InsertsAndAddsFieldsAndExpressions)
{
    openTab("GROUP BY", "SELECT x FROM a t GROUP BY t.x, t.y");
    chooseInRowMenu(table(), 1, "Insert");
    pickNode("z");
    // Insert puts the new field above the row whose menu was used: t.x, t.z, t.y, with the
    // selection on row 1. The plus button appends instead, so the next one is row 3.
    EXPECT_EQ(table()->selectedRow(), 1);
    clickAdd(table());
    enterCustomText("x + 1");
    EXPECT_EQ(table()->selectedRow(), 3);
    EXPECT_EQ(rowTexts(table()), (Texts{"t.x", "t.z", "t.y", "Expression x + 1"}));
}

TEST_P(ColumnLists, ATypedTextIsTakenWithoutTheBlanksAndLineBreaksAroundIt)
{
    openTab("SELECT", "SELECT a.x FROM a", DatabaseTypeMySQL);
    chooseInRowMenu(table(), 0, "Insert");
    enterCustomText(" x + 1\n");
    EXPECT_EQ(rowTexts(table()), (Texts{"Expression x + 1 <Alias>", "a.x <Alias>"}));
    // Read back, the SQL shows the rows that the window shows.
    EXPECT_THAT(engine.buildQuery(), testing::HasSubstr("\tx + 1,\n"));
}

TEST_P(ColumnLists, NoChoiceAndBlankTextAddNothing)
{
    openTab("SELECT", "SELECT x FROM a");
    // Three ways to choose nothing: leaving the popover of a new row, blank text for a new row,
    // and blank text for an existing one. The first two must leave no empty row behind, the last
    // must keep a.x.
    clickAdd(table());
    clickOutsidePopover();
    clickAdd(table());
    enterCustomText("  ");
    clickInRow(table(), 0, "a.x");
    enterCustomText("  ");
    EXPECT_EQ(sql(), "SELECT x FROM a");
}

TEST_P(ColumnLists, AKeyKeepsTheDirectionInItsTextAndAPickKeepsNoAggregateOutOfSight)
{
    openTab("ORDER BY", "SELECT a.y, SUM(a.x) FROM a GROUP BY a.y ORDER BY a.y DESC NULLS LAST, SUM(a.x) DESC",
            DatabaseTypePostgreSQL);
    // NULLS LAST keeps the first key as one text with its direction inside, so that row shows no
    // direction of its own. The second key is taken apart and has a separate direction field.
    EXPECT_EQ(rowTexts(table()), (Texts{"Expression a.y DESC NULLS LAST", "SUM(a.x) Descending"}));

    clickInRow(table(), 1, "SUM(a.x)");
    // The pick replaces the aggregate as a whole. Were SUM kept, the row would sort by SUM(a.y)
    // without the user having asked for it; only the direction DESC stays.
    pickNode("y");
    EXPECT_EQ(sql(), "SELECT a.y, SUM(a.x) FROM a GROUP BY a.y ORDER BY a.y DESC NULLS LAST, a.y DESC");
}

TEST_P(ColumnLists, AChangedColumnKeepsItsAliasItsDirectionAndThoseThatNameIt)
{
    openTab("SELECT", "SELECT e.x AS k FROM a e, a m ORDER BY k, e.y DESC");
    clickInRow(table(), 0, "e.x");
    enterCustomText("1 + 1");
    clickInRow(table(), 0, "(k)");
    enterLine("j");
    // The key k is renamed along with the alias to j, although the column behind it was replaced
    // by 1 + 1 in between.
    EXPECT_EQ(sql(), "SELECT 1 + 1 AS j FROM a AS e, a AS m ORDER BY j, e.y DESC");

    showTab("ORDER BY");
    clickInRow(table(), 1, "e.y");
    // The index counts nodes of the same name from 0. The y of e comes first, so 1 is the y of m,
    // and the key changes its source but keeps DESC.
    pickNode("y", 1);
    EXPECT_EQ(sql(), "SELECT 1 + 1 AS j FROM a AS e, a AS m ORDER BY j, m.y DESC");
    EXPECT_THAT(redTexts(table()), IsEmpty());
}

TEST_P(ColumnLists, ASortKeyKeepsItsColumnWhenTheAliasIsClearedAndIsRedWhenTheColumnTakesNone)
{
    // Without its alias the column is called by its expression, which sorts the same.
    openTab("SELECT", "SELECT x + 1 AS k FROM a ORDER BY k DESC");
    clickInRow(table(), 0, "(k)");
    enterLine("");
    EXPECT_EQ(sql(), "SELECT x + 1 FROM a ORDER BY (x + 1) DESC");
    // Contains() compares whole titles, so this also says that the title has no "!".
    EXPECT_THAT(tabTitles(), Contains("ORDER BY"));
    showTab("ORDER BY");
    EXPECT_THAT(redTexts(table()), IsEmpty());
    EXPECT_EQ(rowTexts(table()), Texts{"Expression (x + 1) Descending"});

    showTab("SELECT");
    clickInRow(table(), 0, "<Alias>");
    enterLine("j");
    // The key now holds the expression and no longer a name, so a new alias on the column does not
    // reach it.
    EXPECT_EQ(sql(), "SELECT x + 1 AS j FROM a ORDER BY (x + 1) DESC");

    // A field is called by the field that it is, which the row shows as the SQL reads back.
    openTab("SELECT", "SELECT COUNT(*) AS n FROM a ORDER BY n DESC");
    clickInRow(table(), 0, "(n)");
    enterLine("");
    EXPECT_EQ(sql(), "SELECT COUNT(*) FROM a ORDER BY COUNT(*) DESC");
    showTab("ORDER BY");
    EXPECT_EQ(rowTexts(table()), Texts{"COUNT(*) Descending"});
    EXPECT_THAT(redTexts(table()), IsEmpty());

    // A star takes no alias, so a key that calls the column by one is red.
    openTab("SELECT", "SELECT x + 1 AS j FROM a ORDER BY j DESC");
    clickInRow(table(), 0, "x + 1");
    // The expression opens as text, so the popover is switched to the field tree before the star
    // can be picked there.
    click(findText(shownPopover(), "Field"));
    pickNode("All fields (*)");
    EXPECT_THAT(tabTitles(), Contains("ORDER BY!"));
    showTab("ORDER BY");
    // ASSERT and not EXPECT, because the next statement reads element 0.
    ASSERT_EQ(redTexts(table()).size(), 1u);
    EXPECT_THAT(findText(table(), redTexts(table())[0].c_str())->toolTip().toStdString(),
                testing::HasSubstr("Referenced column alias does not exist"));
}

TEST_P(ColumnLists, AnAliasIsFollowedIntoTheTextsThatSortByIt)
{
    // NULLS LAST makes this key a plain text, so the alias has to be replaced inside that text
    // while the rest of it stays.
    openTab("SELECT", "SELECT a.y AS k, a.z FROM a ORDER BY k DESC NULLS LAST", DatabaseTypePostgreSQL);
    clickInRow(table(), 0, "(k)");
    enterLine("n");
    EXPECT_EQ(sql(), "SELECT a.y AS n, a.z FROM a ORDER BY n DESC NULLS LAST");

    // As an alias, x would sort by the first column instead of a's x.
    openTab("SELECT", "SELECT a.y, a.z FROM a ORDER BY x DESC NULLS LAST", DatabaseTypePostgreSQL);
    clickInRow(table(), 0, "<Alias>");
    enterLine("x");
    // The alias is refused as a whole: the SQL stays as it was and one error names x.
    EXPECT_EQ(sql(), "SELECT a.y, a.z FROM a ORDER BY x DESC NULLS LAST");
    EXPECT_THAT(hooks.errors, ElementsAre(testing::HasSubstr("means something else by this name already: x")));
}

TEST_P(ColumnLists, DistinctKeepsTheOtherModifiers)
{
    openTab("SELECT", "SELECT x FROM a");
    const auto addTop = [](ELEMSQLSelectColumnExpr* select) {
        select->modifier = "TOP 10";
        return true;
    };
    // TOP 10 is put straight into the model, and settle() lets the window catch up before the box
    // is clicked.
    engine.modify<ELEMSQLSelectColumnExpr>(TopLevelQueryComponentElementSelect, 0, addTop, nullptr);
    settle();

    click(distinctBox());
    // DISTINCT goes in front of the modifier that is there, and taking it out again leaves exactly
    // TOP 10.
    EXPECT_EQ(sql(), "SELECT DISTINCT TOP 10 x FROM a");
    EXPECT_TRUE(distinctBox()->isChecked());
    click(distinctBox());
    EXPECT_EQ(sql(), "SELECT TOP 10 x FROM a");
}

TEST_P(ColumnLists, DistinctGoesAfterAnOptimizerHint)
{
    openTab("SELECT", "SELECT /*+ PARALLEL */ 1", DatabaseTypeOracle);
    click(distinctBox());
    // Oracle reads a hint only directly after the SELECT keyword, so DISTINCT must not be written
    // in front of it.
    EXPECT_EQ(sql(), "SELECT /*+ PARALLEL */ DISTINCT 1 FROM DUAL");
}

TEST_P(ColumnLists, DistinctIsNotOfferedBesideDistinctOn)
{
    openTab("SELECT", "SELECT distinct on (y) x FROM a", DatabaseTypePostgreSQL);
    click(distinctBox());
    // A second DISTINCT beside DISTINCT ON would not be valid SQL, so the click has no effect and
    // the text keeps even its lower case.
    EXPECT_EQ(sql(), "SELECT distinct on (y) x FROM a");
}

TEST_P(ColumnLists, AnAggregateShowsItsDirectionAndTheKeyboardCyclesIt)
{
    openTab("ORDER BY", "SELECT x FROM a ORDER BY COUNT(*) DESC");
    EXPECT_EQ(rowTexts(table()), Texts{"COUNT(*) Descending"});

    click(rowOf(table(), 0));
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    // The two Tabs lead from the row over its key to the direction field. The query starts at
    // DESC, so the first Space clears the direction, the next gives ASC and the third is back at
    // DESC.
    for (const std::string direction : {"", " ASC", " DESC"}) {
        press(Qt::Key_Space);
        EXPECT_EQ(sql(), "SELECT x FROM a ORDER BY COUNT(*)" + direction);
    }
}

// TEST_P bodies run only for an instantiated suite, so a fixture without this line would have its
// tests skipped.
QB_UNDER_BOTH_HOOKS(ColumnLists);

} // namespace
} // namespace QB::Testing
