/*
 * Works the editors that open from the diagram with mouse and keyboard, and checks the SQL that
 * comes out. Each test opens a query, reaches an editor by a click, a double click or the context
 * menu of a title, link or field, and leaves it by Enter, Escape or a click outside. The
 * expectations then read the engine's query, and in places the links, rows or tab marks, so an
 * edit is followed from the popover through the engine and back to the window.
 */
#include "controls/QBInputPopover.h"
#include "controls/QBTableView.h"
#include "controls/QBTopLevelElementPanelViewController.h"
#include "support/ui/Rows.h"
#include "support/ui/ShopWindow.h"
#include "support/ui/WindowDiagram.h"

#include <QMenu>
#include <QPlainTextEdit>

namespace QB::Testing {
namespace {

class DiagramEditors : public WindowTest {
protected:
    // The path names one menu entry per level, from the outermost inwards, as in "Add Field To",
    // "WHERE", ">".
    static void choose(Spot spot, const QStringList& path)
    {
        rightClick(spot);
        for (const QString& title : path)
            chooseMenuItem(title);
    }

    // The popover may open some time after the click, so it is waited for. ASSERT_TRUE needs a
    // function that returns void.
    void clickLink()
    {
        click(diagram.link());
        ASSERT_TRUE(waitUntil(shownPopover));
    }

    static QBTableView* conditions() { return findShown<QBTableView>(shownPopover()); }

    // The window belongs to the base class, which is constructed before this member.
    WindowDiagram diagram{window};
};

// The alias goes into the select list and the WHERE clause as well as into FROM. An empty alias
// gives the fields back the table's own name, and Escape drops what was typed.
TEST_P(DiagramEditors, BoundFieldsFollowAnAlias)
{
    open("SELECT o.id FROM orders o, a WHERE o.price > 5");
    doubleClick(diagram.titleOf("o"));
    enterLine("sale");
    EXPECT_EQ(sql(), "SELECT sale.id FROM orders AS sale, a WHERE sale.price > 5");

    choose(diagram.titleOf("sale"), {"Edit Alias"});
    enterLine("");
    EXPECT_EQ(sql(), "SELECT orders.id FROM orders, a WHERE orders.price > 5");

    doubleClick(diagram.titleOf("orders"));
    type("x");
    press(Qt::Key_Escape);
    EXPECT_EQ(sql(), "SELECT orders.id FROM orders, a WHERE orders.price > 5");
}

// The hinted orders is found by an empty title, while the plain customers beside it shows that the
// menu does offer the command elsewhere.
TEST_P(DiagramEditors, AHintedTableOffersNoAliasOfItsOwn)
{
    open("SELECT c.id FROM customers c INNER JOIN orders AS o INDEXED BY ix ON c.id = o.customer_id");
    const auto offersAlias = [](Spot title) {
        rightClick(title);
        const QList<QAction*> actions = shownMenu()->actions();
        const bool offers =
            std::ranges::any_of(actions, [](const QAction* action) { return action->text() == "Edit Alias"; });
        // The menu is closed before the next right click, which would otherwise meet an open menu.
        press(Qt::Key_Escape);
        return offers;
    };
    EXPECT_TRUE(offersAlias(diagram.titleOf("c")));
    EXPECT_FALSE(offersAlias(diagram.titleOf("")));
    doubleClick(diagram.titleOf(""));
    EXPECT_FALSE(shownPopover());
}

TEST_P(DiagramEditors, SubqueryTextKeepsItsLineBreaks)
{
    open("SELECT q.x FROM (SELECT x FROM a WHERE y = 'one\ntwo') q");
    choose(diagram.titleOf("q"), {"Edit SQL"});
    // The comment runs to the end of its line, so "AND z = 1" survives only if the typed line
    // break reaches the parser; without it the condition would be part of the comment.
    type(" -- and\nAND z = 1");
    press(Qt::Key_Return, Qt::ControlModifier);
    // The break inside the string is looked for in the engine's own text, because sql() gives line
    // breaks as blanks.
    EXPECT_NE(engine.buildQuery().find("'one\ntwo'"), std::string::npos);
    EXPECT_EQ(sql(), "SELECT q.x FROM ( SELECT a.x FROM a WHERE y = 'one two' AND z = 1 ) AS q");

    // A text that is no SELECT is refused with the parser's word, and stays in the editor; Escape keeps the subquery.
    choose(diagram.titleOf("q"), {"Edit SQL"});
    retype("(VALUES (1), (2)");
    clickOutsidePopover();
    ASSERT_TRUE(shownPopover());
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(shownPopover()->view())->toPlainText(), "(VALUES (1), (2)");
    EXPECT_EQ(hooks.errors.size(), 1u);
    press(Qt::Key_Escape);
    EXPECT_EQ(sql(), "SELECT q.x FROM ( SELECT a.x FROM a WHERE y = 'one two' AND z = 1 ) AS q");
    EXPECT_EQ(diagram.rowsOf("q"), (Texts{"*", "x+"}));
}

// The comma between a and bee makes no link, so the only link is that of the join with c.
TEST_P(DiagramEditors, TheJoinEditorChangesTypeAndConditions)
{
    open("SELECT * FROM a, b bee INNER JOIN c ON bee.x = c.x");
    clickLink();
    EXPECT_TRUE(findText(shownPopover(), "bee") && findText(shownPopover(), "c"));

    click(findText(shownPopover(), "Join Type"));
    EXPECT_FALSE(findText(shownPopover(), "Comma Separated"));
    click(findText(shownPopover(), "LEFT JOIN"));
    clickInRow(conditions(), 0, "c.x");
    pickNode("z", 1);
    clickOutsidePopover();
    EXPECT_EQ(sql(), "SELECT * FROM a, b AS bee LEFT JOIN c ON bee.x = c.z");
    EXPECT_FALSE(shownPopover());
}

// The link of c's join runs to a, as its condition a.y = c.y names a and not b. Once that
// condition is removed nothing names a table on the left, and the editor falls back to b, the
// source just before c.
TEST_P(DiagramEditors, TheJoinEditorNamesTheTablesThatItsConditionsConnect)
{
    open("SELECT * FROM a INNER JOIN b ON a.x = b.x INNER JOIN c ON a.y = c.y");
    dragMouse(diagram.titleOf("b"), diagram.at(diagram.titleOf("b").position + QPoint(0, 190)));
    choose(diagram.link(), {"Edit Join"});
    ASSERT_TRUE(findText(shownPopover(), "a"));
    clickInRow(conditions(), 0, "Remove");
    EXPECT_FALSE(findText(shownPopover(), "a"));
    EXPECT_TRUE(findText(shownPopover(), "b") && findText(shownPopover(), "c"));
}

// The whole list is one text, so typing ", y" at its end adds a column.
TEST_P(DiagramEditors, TheJoinEditorEditsAUsingListAsAList)
{
    open("SELECT * FROM a INNER JOIN b USING (x)");
    clickLink();
    click(findText(shownPopover(), "USING: x"));
    type(", y");
    clickOutsidePopover();
    EXPECT_TRUE(findText(shownPopover(), "USING: x, y"));
    EXPECT_EQ(sql(), "SELECT * FROM a INNER JOIN b USING (x, y)");
}

// Only a.x = b.y has a field at both ends, so it is the one comparison with a link; row 1 of the
// editor holds it. The condition a.z = 5 has to come through unchanged.
TEST_P(DiagramEditors, InFieldModeALinkEditsItsComparison)
{
    open("SELECT * FROM a INNER JOIN b ON a.z = 5 AND a.x = b.y");
    click(findText(&window, "Field"));
    choose(diagram.link(), {"Edit Join"});
    ASSERT_EQ(conditions()->numberOfRows(), 2);
    clickInRow(conditions(), 1, "=");
    chooseMenuItem("<");
    clickOutsidePopover();
    EXPECT_EQ(sql(), "SELECT * FROM a INNER JOIN b ON a.z = 5 AND a.x < b.y");
}

TEST_P(DiagramEditors, LinksShowWhatTheJoinsWrite)
{
    // Row 1 is the comparison of the link that was chosen. With a.x - b.y as link 0, "is null"
    // changes a.x = b.y; that link then goes, a.id - b.id becomes link 0, and the next call
    // changes a.id = b.id.
    const auto chooseOperator = [this](const QString& op) {
        choose(diagram.link(0), {"Edit Join"});
        clickInRow(conditions(), 1, "=");
        chooseMenuItem(op);
        clickOutsidePopover();
    };
    open("SELECT * FROM a INNER JOIN b ON a.id = b.id INNER JOIN c ON a.x = c.x");
    // The latest join comes first, so link 0 is that of c.
    ASSERT_EQ(diagram.linkEnds(), (Texts{"a - c", "a - b"}));
    choose(diagram.link(0), {"Edit Join"});
    click(findText(shownPopover(), "Join Type"));
    click(findText(shownPopover(), "CROSS JOIN"));
    clickOutsidePopover();
    EXPECT_EQ(sql(), "SELECT * FROM a INNER JOIN b ON a.id = b.id CROSS JOIN c");
    // A CROSS JOIN writes no condition, so nothing ties c to a any more and its link goes to b,
    // the table before it.
    EXPECT_EQ(diagram.linkEnds(), (Texts{"b - c", "a - b"}));

    // A comparison links its fields while the SQL writes both, also as a typed condition.
    open("SELECT * FROM a INNER JOIN b ON a.x = b.y AND a.id = b.id");
    click(findText(&window, "Field"));
    ASSERT_EQ(diagram.linkEnds(), (Texts{"a.x - b.y", "a.id - b.id"}));
    chooseOperator("is null");
    EXPECT_EQ(sql(), "SELECT * FROM a INNER JOIN b ON a.x IS NULL AND a.id = b.id");
    EXPECT_EQ(diagram.linkEnds(), Texts{"a.id - b.id"});
    chooseOperator("[Custom]");
    EXPECT_EQ(sql(), "SELECT * FROM a INNER JOIN b ON a.x IS NULL AND a.id = b.id");
    EXPECT_EQ(diagram.linkEnds(), Texts{"a.id - b.id"});
    choose(diagram.link(0), {"Edit Join"});
    clickInRow(conditions(), 1, "a.id = b.id");
    // The text holds an OR, so it is put in parentheses to stay one operand of the AND, and each
    // of its two comparisons gets a link.
    enterCustomText("a.id = b.id OR a.y = b.z");
    clickOutsidePopover();
    EXPECT_EQ(sql(), "SELECT * FROM a INNER JOIN b ON a.x IS NULL AND (a.id = b.id OR a.y = b.z)");
    EXPECT_EQ(diagram.linkEnds(), (Texts{"a.id - b.id", "a.y - b.z"}));
}

TEST_P(DiagramEditors, AddFieldToAppendsToAClauseAndShowsItsTab)
{
    open("SELECT * FROM a, b");
    // The path is taken by value, as the lambda puts the name of the submenu in front; path[1] is
    // then the clause, which is also the title of the tab that must have come up.
    const auto add = [&](const char* field, QStringList path) {
        path.prepend("Add Field To");
        choose(diagram.fieldOf("b", field), path);
        EXPECT_EQ(currentPanel()->title(), path[1]);
    };
    add("x", {"GROUP BY", "Add Field"});
    add("y", {"ORDER BY", "DESC"});
    add("z", {"WHERE", "[Custom]"});
    add("id", {"WHERE", ">"});
    // "[Custom]" writes the bare field and ">" leaves its right side empty. The clauses stand in
    // the order of SQL, not in that of the calls.
    EXPECT_EQ(sql(), "SELECT * FROM a, b WHERE b.z AND b.id > GROUP BY b.x ORDER BY b.y DESC");

    // The operand that the user has yet to fill in is marked only once the tab is left.
    EXPECT_EQ(tabTitles().at(2), "WHERE");
    showTab("FROM");
    EXPECT_EQ(tabTitles().at(2), "WHERE!");
}

TEST_P(DiagramEditors, EditorsThatAreLeftUntouchedChangeNothing)
{
    // The string holds "\r\n", which a text editor gives back as "\n", so an editor that wrote its
    // untouched text back would change the query. The engine's own text is compared for that
    // reason, not sql().
    open("SELECT * FROM a NATURAL JOIN (SELECT x FROM b WHERE y = 'one\r\ntwo') q");
    const std::string before = engine.buildQuery();
    for (const char* command : {"Edit Alias", "Edit SQL"}) {
        choose(diagram.titleOf("q"), {command});
        clickOutsidePopover();
    }
    clickLink();
    click(findText(shownPopover(), "Join Type"));
    // One click closes the list of join types, the next the editor beneath it.
    clickOutsidePopover();
    clickOutsidePopover();
    EXPECT_EQ(engine.buildQuery(), before);
}

TEST_P(DiagramEditors, AnEditorWhoseSourceHasGoneChangesNothing)
{
    open("SELECT * FROM a INNER JOIN b ON a.x = b.x");
    clickLink();
    click(findText(shownPopover(), "Join Type"));
    // The new query has the shape of the old one, so an editor that found its join by position
    // would turn this one into a LEFT JOIN.
    engine.parseQuery("SELECT * FROM c INNER JOIN d ON c.x = d.x");
    settle();
    click(findText(shownPopover(), "LEFT JOIN"));
    clickOutsidePopover();
    EXPECT_EQ(sql(), "SELECT * FROM c INNER JOIN d ON c.x = d.x");
}

// The bodies of TEST_P run only through an instantiation of their suite.
QB_UNDER_BOTH_HOOKS(DiagramEditors);

} // namespace
} // namespace QB::Testing
