/*
 * Plays through the FROM tab: adding, joining, bracketing, converting, editing and removing
 * sources by clicks and keys. Tests open a query, find rows by number and compare the FROM text,
 * the row texts, the red texts and the tab's mark. A join takes a row of its own between its two
 * sources, so in a flat list the sources have the even rows 0, 2, 4. Adding behind another source
 * takes pickJoin() and then a source, while the first source needs no join. Refused input shows in
 * hooks.errors, which adds up over a test.
 */
#include "controls/Notifications.h"
#include "controls/QBClickableTextField.h"
#include "controls/QBInputPopover.h"
#include "controls/QBNavigationBar.h"
#include "controls/QBTableView.h"
#include "core/model/Components.h"
#include "core/tools/QBComponentsListLayout.h"
#include "core/tools/Searches.h"
#include "editors/cells/QBSubqueryTableCellView.h"
#include "editors/pickers/QBJoinSelectionView.h"
#include "support/ui/Rows.h"
#include "support/ui/ShopWindow.h"

#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>

namespace QB::Testing {
namespace {

class FromPanel : public WindowTest {
protected:
    void openFrom(const std::string& query = {}, DatabaseType type = DatabaseTypeSQLite)
    {
        open(query, type);
        showTab("FROM");
    }

    // Cuts at the first FROM, so a subquery in the select list would mislead it, and a WHERE
    // clause stays in the result.
    std::string from() const { return sql().substr(sql().find("FROM ") + std::strlen("FROM ")); }
    bool isTabMarked() const { return tabTitles().at(1) == "FROM!"; }

    // The row number is the type's place among the offered types. A type that is not offered gives
    // the number behind the last row.
    static void pickJoin(JoinType type)
    {
        const auto* picker = findShown<QBJoinSelectionView>(shownPopover());
        ASSERT_TRUE(picker);
        const std::vector<JoinType>& types = picker->availableJoinTypes();
        click(rowOf(findShown<QBTableView>(picker), static_cast<int>(std::ranges::find(types, type) - types.begin())));
    }

    static void enterText(const QString& text)
    {
        retype(text);
        // Return alone would add a line in a multi-line editor, so Ctrl goes with it to confirm.
        press(Qt::Key_Return, Qt::ControlModifier);
    }
};

TEST_P(FromPanel, AJoinedTableGetsItsForeignKeyAndADeletedJoinBecomesAComma)
{
    openFrom();
    EXPECT_EQ(rowTexts(table()), Texts{"Click \"+\" to add table"});
    clickAdd(table());
    pickNode("orders");
    clickAdd(table());
    pickJoin(JoinTypeLeft);
    pickNode("customers");
    // The condition comes from the foreign key that leads from orders.customer_id to customers.id;
    // the user was asked for the type and the table alone.
    EXPECT_EQ(from(), "orders LEFT JOIN customers ON orders.customer_id = customers.id");
    EXPECT_EQ(rowTexts(table()).at(1), "LEFT JOIN [orders.customer_id = customers.id]");
    EXPECT_EQ(table()->selectedRow(), 2);

    clickInRow(table(), 1, "Remove");
    EXPECT_EQ(from(), "orders, customers");

    clickAdd(table());
    pickJoin(JoinTypeCross);
    pickNode("order_items");
    EXPECT_EQ(from(), "orders, customers CROSS JOIN order_items");
}

TEST_P(FromPanel, ATableThatIsThereAlreadyComesInUnderANameOfItsOwn)
{
    openFrom("SELECT a.x FROM a");
    clickAdd(table());
    pickJoin(JoinTypeCross);
    pickNode("a");
    // The new one gets the alias, so a.x in SELECT still has one meaning and no mark appears.
    EXPECT_EQ(from(), "a CROSS JOIN a AS a2");
    EXPECT_FALSE(isTabMarked());

    // Typed so, the second of them is marked.
    openFrom("SELECT a.x FROM a, b, a");
    EXPECT_TRUE(isTabMarked());
}

TEST_P(FromPanel, InsertAsksForAJoinOnlyBehindAnotherSource)
{
    openFrom("SELECT * FROM a INNER JOIN b ON a.x = b.x");
    // b has a source in front of it, so the new one needs a join type. In front of a there is
    // none, and d comes in with a comma at once.
    chooseInRowMenu(table(), 2, "Insert");
    pickJoin(JoinTypeCross);
    pickNode("c");
    chooseInRowMenu(table(), 0, "Insert");
    pickNode("d");
    EXPECT_EQ(from(), "d, a CROSS JOIN c INNER JOIN b ON a.x = b.x");
}

TEST_P(FromPanel, BracketsAreAddedFilledGroupedAndUngrouped)
{
    openFrom("SELECT * FROM a");
    clickInRow(table(), 0, "Add Bracket");
    pickJoin(JoinTypeInner);
    // The bracket comes in empty, with row 3 selected. Its first source is added without a join
    // type, the second asks for one.
    EXPECT_EQ(table()->selectedRow(), 3);
    clickInRow(table(), 3, "Add");
    pickNode("b");
    clickInRow(table(), 3, "Add");
    pickJoin(JoinTypeCross);
    pickNode("c");
    EXPECT_EQ(from(), "a INNER JOIN ( b CROSS JOIN c )");

    chooseInRowMenu(table(), 2, "Ungroup");
    click(rowOf(table(), 0));
    // Ungrouped, the rows are a, INNER JOIN, b, CROSS JOIN, c, so rows 0 to 2 are what goes into
    // the new bracket.
    click(rowOf(table(), 2), Qt::ShiftModifier);
    chooseInRowMenu(table(), 1, "Group with Bracket");
    EXPECT_EQ(from(), "( a INNER JOIN b ) CROSS JOIN c");
}

TEST_P(FromPanel, TheMenuOffersWhatSuitsTheRow)
{
    openFrom("SELECT * FROM (a INNER JOIN b USING (x)), (SELECT 1) q, json_each('[]') e");
    // Rows count through the bracket: 0 its start, 1 a, 2 the join, 3 b, 4 its end, then a comma,
    // the subquery in 6, a comma and the function in 8.
    const std::pair<int, Texts> cases[] = {
        {2, {"Insert", "Insert Bracket", "Remove", "Clear and Convert to ON Clause"}},
        {4, {"Remove", "Group with Bracket", "Ungroup"}},
        {6, {"Insert", "Insert Bracket", "Remove", "Edit SQL", "Group with Bracket"}},
        {8, {"Insert", "Insert Bracket", "Remove", "Convert to Subquery", "Group with Bracket"}},
    };
    for (const auto& [row, commands] : cases)
        EXPECT_EQ(enabledCommands(table(), row), commands) << row;
}

TEST_P(FromPanel, DeleteRemovesOneRowAndMarksTheConditionsThatNamedIt)
{
    openFrom(
        "SELECT * FROM a INNER JOIN b ON a.x = b.x INNER JOIN c ON b.y = c.y INNER JOIN d ON a.z = d.z AND c.z = d.z");
    click(rowOf(table(), 4));
    // Rows 0 and 4 are selected, a and c, but Delete takes a alone. Its join to b goes along with
    // the condition, while a.z in the last ON stays and causes the mark.
    click(rowOf(table(), 0), Qt::ControlModifier);
    press(Qt::Key_Delete);
    EXPECT_EQ(from(), "b INNER JOIN c ON b.y = c.y INNER JOIN d ON a.z = d.z AND c.z = d.z");
    EXPECT_TRUE(isTabMarked());
}

TEST_P(FromPanel, OnAndUsingConvertAndAreEdited)
{
    openFrom("SELECT * FROM a INNER JOIN b ON a.x = b.x");
    clickInRow(table(), 1, "[a.x = b.x]");
    clickInRow(findShown<QBTableView>(shownPopover()), 0, "=");
    chooseMenuItem("<");
    clickOutsidePopover();
    EXPECT_EQ(rowTexts(table()).at(1), "INNER JOIN [a.x < b.x]");

    chooseInRowMenu(table(), 1, "Clear and Convert to USING Clause");
    clickInRow(table(), 1, "[USING: ]");
    enterText("x, y");
    clickInRow(table(), 1, "[USING: x, y]");
    // A blank text is no column list, so x and y stay.
    enterText(" ");
    EXPECT_EQ(from(), "a INNER JOIN b USING (x, y)");

    chooseInRowMenu(table(), 1, "Clear and Convert to ON Clause");
    EXPECT_EQ(from(), "a INNER JOIN b");
    EXPECT_EQ(rowTexts(table()).at(1), "INNER JOIN <Condition>");
}

TEST_P(FromPanel, AJoinKeepsItsConditionsUnderATypeThatHasNone)
{
    openFrom("SELECT * FROM a INNER JOIN b ON a.x = b.nothing");
    EXPECT_TRUE(isTabMarked());
    clickInRow(table(), 1, "INNER JOIN");
    pickJoin(JoinTypeCross);
    // The bad condition stays in the model but is not written under CROSS JOIN, so it is not
    // marked either; FULL OUTER JOIN brings back both the condition and its mark.
    EXPECT_EQ(from(), "a CROSS JOIN b");
    EXPECT_FALSE(isTabMarked());

    clickInRow(table(), 1, "CROSS JOIN");
    pickJoin(JoinTypeFullOuter);
    EXPECT_EQ(from(), "a FULL OUTER JOIN b ON a.x = b.nothing");
    EXPECT_EQ(redTexts(table()), Texts{"[a.x = b.nothing]"});
}

TEST_P(FromPanel, ACustomJoinIsMarkedUntilItHasItsText)
{
    openFrom({}, DatabaseTypeMySQL);
    clickAdd(table());
    pickNode("a");
    clickAdd(table());
    EXPECT_EQ(
        std::ranges::count(findShown<QBJoinSelectionView>(shownPopover())->availableJoinTypes(), JoinTypeFullOuter), 0);
    // No text goes with the type yet, and a red <Join> stands in for it until one is entered
    // below.
    pickJoin(JoinTypeCustom);
    pickNode("b");
    EXPECT_EQ(redTexts(table()), Texts{"<Join>"});
    EXPECT_TRUE(isTabMarked());

    clickInRow(table(), 1, "<Join>");
    pickJoin(JoinTypeCustom);
    enterLine("STRAIGHT_JOIN");
    EXPECT_EQ(from(), "a STRAIGHT_JOIN b");
    EXPECT_FALSE(isTabMarked());
}

TEST_P(FromPanel, TypedSQLBecomesASubqueryThatNeedsAnAliasAndOpensAsALayer)
{
    openFrom();
    clickAdd(table());
    enterCustomText("(SELECT id FROM orders)\n");
    // A subquery just added gets no mark for its missing alias; that comes when the tab is shown
    // again.
    EXPECT_FALSE(isTabMarked());
    showTab("WHERE");
    showTab("FROM");
    EXPECT_EQ(redTexts(table()).size(), 1u);

    click(findShown<QBSubqueryTableCellView>(table())->valueTextField());
    EXPECT_EQ(findShown<QBNavigationBar>(&window)->layerNames().last(), "(Subquery Layer 1)");
    EXPECT_EQ(rowTexts(table()), Texts{"orders <Alias>"});
    click(findText(&window, "(Main Query)"));

    clickInRow(table(), 0, "<Alias>");
    enterLine("q");
    EXPECT_EQ(from(), "( SELECT id FROM orders ) AS q");
    EXPECT_EQ(redTexts(table()), Texts{});
    EXPECT_FALSE(isTabMarked());
}

TEST_P(FromPanel, ASubqueryRowShowsTheTextThatTheQueryWrites)
{
    // Emptied, the outer select list lets the query write bare names, and the subquery's text with it.
    openFrom("SELECT s.y FROM ( SELECT a.* FROM a ) AS s", DatabaseTypeMariaDB);
    const Texts before = rowTexts(table());
    showTab("SELECT");
    clickInRow(table(), 0, "Remove");
    showTab("FROM");
    EXPECT_EQ(from(), "( SELECT * FROM a ) AS s");
    // Guards against a row text that read so from the beginning and was never renewed.
    EXPECT_NE(rowTexts(table()), before);
    EXPECT_EQ(rowTexts(table()), Texts{"Subquery SELECT * FROM a (s)"});
}

TEST_P(FromPanel, TextWithoutAStatementNeverBecomesASubquery)
{
    openFrom();
    clickAdd(table());
    enterCustomText(" \n");
    EXPECT_EQ(rowTexts(table()), Texts{"Click \"+\" to add table"});

    // Neither empty brackets, nor a lone comment, nor a function call holds a statement, so each
    // stays as typed, and none counts as an error.
    for (const std::string text : {"()", "/* none */", "json_each('[]')"}) {
        clickAdd(table());
        enterCustomText(QString::fromStdString(text));
        EXPECT_EQ(from(), text);
        clickInRow(table(), 0, "Remove");
    }
    EXPECT_EQ(hooks.errors, Texts{});
}

TEST_P(FromPanel, ASourceChangesItsKindAndKeepsItsAliasAndItsFields)
{
    openFrom("SELECT t.x FROM a t, b");
    clickInRow(table(), 0, "a");
    enterCustomText("f(1)");
    EXPECT_EQ(sql(), "SELECT t.x FROM f(1) AS t, b");
    // f(1) is no SELECT, so the conversion reports an error and leaves the row, where the next
    // click finds f(1) again.
    chooseInRowMenu(table(), 0, "Convert to Subquery");
    EXPECT_EQ(hooks.errors.size(), 1u);

    clickInRow(table(), 0, "f(1)");
    enterText("(SELECT x FROM c)");
    chooseInRowMenu(table(), 0, "Convert to Subquery");
    chooseInRowMenu(table(), 0, "Edit SQL");
    enterText("SELECT x FROM d");
    // The alias t has outlived the change from table to function to subquery, and t.x in SELECT
    // follows its new name.
    clickInRow(table(), 0, "(t)");
    enterLine("u");
    EXPECT_EQ(sql(), "SELECT u.x FROM ( SELECT d.x FROM d ) AS u, b");
    EXPECT_EQ(tabTitles().at(0), "SELECT");
}

TEST_P(FromPanel, BoundFieldsFollowAChangedTable)
{
    catalog.tables.push_back({"archive", "old", {"x"}});
    catalog.tables.push_back({"archive", "older", {"x"}});
    openFrom("SELECT a.x FROM a INNER JOIN archive.old ON a.x = old.x");
    clickInRow(table(), 0, "shop.a");
    // Both uses of a.x turn to the picked table, while old.x belongs to the other one and stays as
    // typed.
    pickNode("older");
    EXPECT_EQ(sql(), "SELECT archive.older.x FROM archive.older INNER JOIN archive.old ON archive.older.x = old.x");
}

TEST_P(FromPanel, AnEditFindsItsRowAfterAChangeUnderThePopover)
{
    openFrom("SELECT * FROM a, b");
    clickInRow(table(), 2, "<Alias>");
    // Changes the query from elsewhere while the alias editor is open. f() and its comma take two
    // rows, so b goes from row 2 to row 4 and the alias has to follow.
    QBComponentsListLayout rows;
    rows.setupLayout(Tools::obtainSelectStatement(&engine), TopLevelQueryComponentElementFrom);
    rows.insertItem(&engine, TopLevelQueryComponentElementFrom, nullptr,
                    std::make_unique<SQLAnyExpressionSourceComponent>("f()"), 0);
    enterLine("last");
    EXPECT_EQ(from(), "f(), a, b AS last");
    EXPECT_EQ(table()->selectedRow(), 4);

    clickInRow(table(), 2, "<Alias>");
    // The edited a belongs to the query that is replaced here. The a in the new one has the same
    // name and row, and still must not get the alias.
    engine.parseQuery("SELECT * FROM c, a");
    enterLine("gone");
    EXPECT_EQ(from(), "c, a");
    EXPECT_EQ(table()->numberOfRows(), 3);
}

TEST_P(FromPanel, NobodyHearsOfANewJoinBeforeItHasItsType)
{
    openFrom("SELECT * FROM a");
    // Collects the FROM text at each notice. One sent between adding b and setting its type would
    // leave a second text in the set.
    std::set<std::string> heard;
    const Subscription listening = observeNotification(TopLevelQueryComponentElementDidModifyNotification, &engine,
                                                       [&](const Notification&) { heard.insert(from()); });
    clickAdd(table());
    pickJoin(JoinTypeCross);
    pickNode("b");
    EXPECT_EQ(heard, std::set<std::string>{"a CROSS JOIN b"});
}

// The row tells which item is wrong, not only the tab.
TEST_P(FromPanel, ATableThatTheHostDoesNotListIsRedInItsRow)
{
    openFrom("SELECT a.id FROM a, missing AS m");
    EXPECT_TRUE(isTabMarked());
    EXPECT_EQ(redTexts(table()), Texts{"missing"});
}

TEST_P(FromPanel, BuildWarnsOfAJoinThatWasNeverShown)
{
    // open() leaves the FROM tab unshown, so the warning cannot depend on rows that were built for
    // it.
    open("SELECT * FROM a INNER JOIN b ON a.x = b.nothing");
    click(findText(&window, "Build"));
    EXPECT_TRUE(window.findChild<QMessageBox*>());
}

TEST_P(FromPanel, AJoinWithoutConditionWaitsForOneAndIsMarked)
{
    // "+" with LEFT JOIN onto a table that no foreign key reaches.
    openFrom("SELECT * FROM orders");
    clickAdd(table());
    pickJoin(JoinTypeLeft);
    pickNode("a");
    EXPECT_EQ(from(), "orders LEFT JOIN a");
    EXPECT_EQ(redTexts(table()), Texts{"<Condition>"});
    EXPECT_TRUE(isTabMarked());

    // The last ON condition deleted in the condition panel.
    openFrom("SELECT * FROM orders LEFT JOIN customers ON orders.customer_id = customers.id");
    clickInRow(table(), 1, "[orders.customer_id = customers.id]");
    clickInRow(findShown<QBTableView>(shownPopover()), 0, "Remove");
    clickOutsidePopover();
    EXPECT_EQ(from(), "orders LEFT JOIN customers");
    EXPECT_TRUE(isTabMarked());

    // The middle table removed.
    openFrom("SELECT * FROM a INNER JOIN b ON a.id = b.id INNER JOIN c ON b.id = c.id");
    // b takes its own join with it, but c keeps ON b.id = c.id, which now names a source that is
    // gone.
    clickInRow(table(), 2, "Remove");
    EXPECT_EQ(from(), "a INNER JOIN c ON b.id = c.id");
    EXPECT_TRUE(isTabMarked());
}

TEST_P(FromPanel, ANaturalJoinSaysSoAndAnotherTypeWaitsForItsCondition)
{
    openFrom("SELECT * FROM customers AS c NATURAL LEFT JOIN a AS s");
    EXPECT_EQ(rowTexts(table()).at(1), "NATURAL LEFT JOIN");
    EXPECT_FALSE(isTabMarked());
    // NATURAL needs no condition but INNER does, so the change leaves a gap that is marked.
    clickInRow(table(), 1, "NATURAL LEFT JOIN");
    pickJoin(JoinTypeInner);
    EXPECT_EQ(from(), "customers AS c INNER JOIN a AS s");
    EXPECT_EQ(rowTexts(table()).at(1), "INNER JOIN <Condition>");
    EXPECT_TRUE(isTabMarked());
}

TEST_P(FromPanel, EditSqlRefusesWhatASubqueryCannotHold)
{
    openFrom("SELECT * FROM (SELECT 1 AS y) AS q");
    // The text stays in the editor, with what refuses it selected, until the user mends it or cancels.
    const std::pair<QString, QString> refusals[] = {{"SELECT 1 AS y UNION SELECT 2", "UNION"},
                                                    {"(SELEC 1 AS y)", "SELEC"}};
    for (const auto& [text, refused] : refusals) {
        chooseInRowMenu(table(), 0, "Edit SQL");
        enterText(text);
        ASSERT_TRUE(shownPopover()) << text.toStdString();
        const auto* editor = qobject_cast<QPlainTextEdit*>(shownPopover()->view());
        EXPECT_EQ(editor->toPlainText(), text);
        EXPECT_EQ(editor->textCursor().selectedText(), refused);
        EXPECT_TRUE(editor->hasFocus());
        press(Qt::Key_Escape);
        EXPECT_EQ(from(), "( SELECT 1 AS y ) AS q");
    }
    EXPECT_EQ(hooks.errors.size(), 2u);
    chooseInRowMenu(table(), 0, "Edit SQL");
    enterText("SELECT 1 AS y UNION SELECT 2");
    // The refused text left the editor open, so the new one goes into the same popover.
    retype("SELECT 2 AS y");
    press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(shownPopover());
    EXPECT_EQ(from(), "( SELECT 2 AS y ) AS q");

    // Nor is such a text added as a source of its own.
    openFrom("SELECT 1");
    clickAdd(table());
    enterCustomText("SELECT 1 AS y UNION SELECT 2");
    ASSERT_TRUE(shownPopover());
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(QApplication::focusWidget())->textCursor().selectedText(), "UNION");
    press(Qt::Key_Escape);
    EXPECT_EQ(rowTexts(table()), Texts{"Click \"+\" to add table"});
    // Two refusals in the loop, one before the corrected text and one for the new source make
    // four.
    EXPECT_EQ(hooks.errors.size(), 4u);
}

TEST_P(FromPanel, AHintedTableKeepsTheAliasInItsText)
{
    // With its index hint the table is kept as one text, alias included, so its row has no alias
    // field, yet o.id and o.customer_id still find it.
    openFrom("SELECT o.id FROM customers c INNER JOIN orders AS o INDEXED BY ix ON c.id = o.customer_id");
    EXPECT_FALSE(isTabMarked());
    EXPECT_FALSE(findText(cellOf(table(), 2), "<Alias>"));
}

TEST_P(FromPanel, EditorsThatAreLeftUntouchedChangeNothing)
{
    // The line breaks are CR LF, which a Qt text editor hands back as LF, so writing back an
    // untouched text would already change the query.
    openFrom("SELECT * FROM a t LEFT OUTER JOIN (b INNER JOIN unknown USING (x)) ON t.x = b.x NATURAL JOIN c, "
             "json_each('[1,\r\n2]'), (SELECT 'one\r\ntwo' AS n) q");
    const std::string before = engine.buildQuery();
    // The NATURAL join takes no condition, and offers none.
    EXPECT_EQ(openAndLeaveEveryEditor(table()), 18);

    const int last = table()->numberOfRows() - 1;
    for (const char* command : {"Edit SQL", "Insert", "Insert Bracket"}) {
        chooseInRowMenu(table(), last, command);
        clickOutsidePopover();
    }
    EXPECT_EQ(engine.buildQuery(), before);
}

TEST_P(FromPanel, AnAliasIsFollowedIntoTextsAndOneThatClashesIsRefused)
{
    openFrom("SELECT a.x + 1 FROM a, b WHERE b.y * 2 > 1");
    clickInRow(table(), 0, "<Alias>");
    // The new alias has to reach into a.x + 1 as well, which is an expression and not a plain
    // field.
    enterLine("t");
    EXPECT_EQ(sql(), "SELECT t.x + 1 FROM a AS t, b WHERE b.y * 2 > 1");

    clickInRow(table(), 2, "<Alias>");
    // Names are compared without regard to case, so T clashes with t, and b stays without an
    // alias.
    enterLine("T");
    EXPECT_EQ(from(), "a AS t, b WHERE b.y * 2 > 1");
    ASSERT_EQ(hooks.errors.size(), 1u);
    EXPECT_EQ(hooks.errors[0], "Another item of FROM is called so already: t");
}

// FROM is written around a typed text as it stands, so a text that reads as no one item there is marked, whether it
// comes as a new item or in the place of another.
TEST_P(FromPanel, ATypedTextThatReadsAsNoOneItemIsMarked)
{
    struct Case {
        DatabaseType type;
        const char* text;
        bool isMarked;
    };
    // The marked texts read as a condition, as two items, as a join, as an item with a WHERE
    // behind it, or as nothing at all.
    const Case cases[] = {
        {DatabaseTypeMySQL, "1 = 2 AND 3 = 3", true},
        {DatabaseTypeMySQL, "c, d", true},
        {DatabaseTypeMySQL, "c JOIN d ON c.id = d.id", true},
        {DatabaseTypeSQLite, "c WHERE 1 = 1", true},
        {DatabaseTypeSQLite, "/* none */", true},
        {DatabaseTypeSQLite, "json_each('[]')", false},
        {DatabaseTypeMySQL, "c", false},
    };
    for (const auto& [type, text, isMarked] : cases) {
        SCOPED_TRACE(text);
        const Texts marked = isMarked ? Texts{text} : Texts{};
        openFrom("SELECT * FROM a, b", type);
        clickInRow(table(), 2, "b");
        enterCustomText(text);
        // Marked or not, the text is written as typed; a mark is no refusal and leaves
        // hooks.errors empty.
        EXPECT_EQ(from(), std::string("a, ") + text);
        EXPECT_EQ(redTexts(table()), marked);
        EXPECT_EQ(isTabMarked(), isMarked);

        openFrom("SELECT * FROM a", type);
        // The second way in: the same text as a new item behind a comma must be judged alike.
        clickAdd(table());
        pickJoin(JoinTypeComma);
        enterCustomText(text);
        EXPECT_EQ(from(), std::string("a, ") + text);
        EXPECT_EQ(redTexts(table()), marked);
        EXPECT_EQ(isTabMarked(), isMarked);
    }
    EXPECT_EQ(hooks.errors, Texts{});
}

QB_UNDER_BOTH_HOOKS(FromPanel);

} // namespace
} // namespace QB::Testing
