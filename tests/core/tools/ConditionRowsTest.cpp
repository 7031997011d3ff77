/*
 * Edits condition chains in WHERE and ON through their rows and compares the clause text
 * afterwards. Tables of cases go through check, which loads a fresh query for every case and also
 * compares the edited layout with a new one; tests that take several steps or look at notices and
 * errors drive Rows directly. A row is a condition, a placeholder, or the opening or closing line
 * of a bracket, and the row numbers run on through nested brackets. Much of what is checked is
 * which connective stands between two conditions after an edit.
 */
#include "core/tools/Editing.h"

namespace QB::Testing {
namespace {

class ConditionRows : public Editing {
protected:
    void check(const std::vector<RowEdit>& edits) { checkRowEdits("SELECT * FROM t, u WHERE ", Where, edits); }
};

TEST_P(ConditionRows, BracketsGiveAnOpeningAndAClosingRow)
{
    load("SELECT * FROM t WHERE a = 1 AND (b = 2 OR (c = 3)) OR d = 4");
    Rows where = rows(Where);
    // In a shape, x is a condition, _ a placeholder, ( and ) are the rows of a bracket, and a dot
    // follows the last row of a chain. The dot takes no row number, so row 4 here is c = 3.
    EXPECT_EQ(where.shape(), "x(x(x.).)x.");

    where.remove({4});
    // The inner bracket lost its sole condition but stays, with a placeholder in it.
    EXPECT_EQ(where.shape(), "x(x(_.).)x.");
    EXPECT_EQ(rows(Having).shape(), "_.");
}

TEST_P(ConditionRows, InsertingNeverLeavesTwoConditionsWithoutAConnective)
{
    // insert puts the condition in front of the given row, with -1 for the end, and add puts it at
    // the end of the chain that holds the row. In (a = 1) OR b = 2, row 2 is the closing row, so
    // insert(2) lands inside the bracket, while add(0) on the opening row lands after b = 2. The
    // new connective is AND in each case.
    check({
        {"a = 1", [](Rows& r) { r.insert(0, condition("n")); }, "n AND a = 1"},
        {"a = 1", [](Rows& r) { r.insert(-1, condition("n")); }, "a = 1 AND n"},
        {"(a = 1)", [](Rows& r) { r.insert(1, condition("n")); }, "( n AND a = 1 )"},
        {"(a = 1) OR b = 2", [](Rows& r) { r.insert(2, condition("n")); }, "( a = 1 AND n ) OR b = 2"},
        {"(a = 1 OR b = 2) OR c = 3", [](Rows& r) { r.add(1, condition("n")); }, "( a = 1 OR b = 2 AND n ) OR c = 3"},
        {"(a = 1) OR b = 2", [](Rows& r) { r.add(0, condition("n")); }, "( a = 1 ) OR b = 2 AND n"},
    });
}

TEST_P(ConditionRows, ANewBracketHasAPlaceholderToFill)
{
    load("SELECT * FROM t");
    Rows where = rows(Where);
    // The three rows are the opening one, the placeholder at row 1 and the closing one. Adding at
    // the placeholder fills it, so no connective appears next to n.
    EXPECT_THAT(where.insert(0, std::make_unique<SQLBracketedConditionComponent>()), SizeIs(3));
    where.add(1, condition("n"));
    EXPECT_EQ(clause(Where), "( n )");
    EXPECT_EQ(where.shape(), "(x.).");
}

TEST_P(ConditionRows, EitherRowOfABracketRemovesAllOfIt)
{
    const char* chain = "a = 1 AND (b = 2 OR c = 3) OR d = 4";
    // The rows of the chain are a, (, b, c, ) and d, numbered 0 to 5. Removing 0, 1, 2 and 4 names
    // the bracket by both its rows and a condition inside it as well, and it still goes just once.
    check({
        {chain, [](Rows& r) { r.remove({1}); }, "a = 1 OR d = 4"},
        {chain, [](Rows& r) { r.remove({4}); }, "a = 1 OR d = 4"},
        {chain,
         [](Rows& r) {
             r.remove({0, 1, 2, 4});
         },
         "d = 4"},
        {chain,
         [](Rows& r) {
             r.remove({2, 5});
         },
         "a = 1 AND ( c = 3 )"},
    });
}

TEST_P(ConditionRows, RowsMoveWithTheirConnectivesAndBrackets)
{
    const char* chain = "a = 1 OR (b = 2 AND c = 3) OR d = 4";
    // The rows are a, (, b, c, ) and d, numbered 0 to 5. A single step can cross the edge of a
    // bracket: d at 5 moves up into it, and c at 3 moves down out of it. Either row of the bracket
    // moves all of it past its neighbour. A target inside the moved bracket itself, as in move(1,
    // 3), changes nothing.
    check({
        {chain, [](Rows& r) { r.moveDown(1); }, "a = 1 OR d = 4 OR ( b = 2 AND c = 3 )"},
        {chain, [](Rows& r) { r.moveUp(4); }, "( b = 2 AND c = 3 ) OR a = 1 OR d = 4"},
        {chain, [](Rows& r) { r.moveUp(5); }, "a = 1 OR ( b = 2 AND c = 3 OR d = 4 )"},
        {chain, [](Rows& r) { r.moveDown(3); }, "a = 1 OR ( b = 2 ) OR c = 3 AND d = 4"},
        {chain, [](Rows& r) { r.move(1, 3); }, "a = 1 OR ( b = 2 AND c = 3 ) OR d = 4"},
        {chain, [](Rows& r) { r.move(3, 4); }, "a = 1 OR ( b = 2 AND c = 3 ) OR d = 4"},
        {"(a = 1) OR b = 2", [](Rows& r) { r.move(1, 4); }, "( ) OR b = 2 AND a = 1"},
    });
}

// Each row keeps the connective at its end, and the moved row takes its own along, or when it was last the one that the
// row before it showed; a chain of one connective means what it meant.
TEST_P(ConditionRows, AMoveShowsNoConnectiveThatWasHidden)
{
    // In a = 1 AND b = 2 OR c = 3 the rows end in AND, OR and nothing. Moving a down takes its AND
    // along and gives b OR a AND c. Moving b down takes the OR along, and since b is then last,
    // the OR shows in front of it: a AND c OR b.
    check({
        {"a = 1 OR b = 2", [](Rows& r) { r.moveDown(0); }, "b = 2 OR a = 1"},
        {"a = 1 OR b = 2", [](Rows& r) { r.moveUp(1); }, "b = 2 OR a = 1"},
        {"a = 1 AND b = 2 OR c = 3", [](Rows& r) { r.moveDown(0); }, "b = 2 OR a = 1 AND c = 3"},
        {"a = 1 AND b = 2 OR c = 3", [](Rows& r) { r.moveDown(1); }, "a = 1 AND c = 3 OR b = 2"},
        {"a = 1 OR (b = 2 AND c = 3)", [](Rows& r) { r.moveUp(3); }, "a = 1 OR ( c = 3 AND b = 2 )"},
        {"a = 1 OR (b = 2 AND c = 3)", [](Rows& r) { r.moveDown(0); }, "( a = 1 OR b = 2 AND c = 3 )"},
        {"a = 1 OR (b = 2 AND c = 3)", [](Rows& r) { r.moveUp(2); }, "a = 1 OR b = 2 AND ( c = 3 )"},
        {"a = 1 OR (b = 2 OR c = 3)", [](Rows& r) { r.moveDown(3); }, "a = 1 OR ( b = 2 ) OR c = 3"},
        {"(a = 1 AND b = 2) OR (c = 3 AND d = 4) OR e = 5", [](Rows& r) { r.moveDown(0); },
         "( ( a = 1 AND b = 2 ) OR c = 3 AND d = 4 ) OR e = 5"},
        {"a = 1 OR b = 2 OR c = 3", [](Rows& r) { r.move(0, 1); }, "a = 1 OR b = 2 OR c = 3"},
    });
}

TEST_P(ConditionRows, AConditionAddedByHandMovesWithTheConnectiveItShows)
{
    load("SELECT * FROM t WHERE a = 1");
    rows(Where).add(0, condition("b = 2"));
    // The second condition holds the connective between the two, so this turns a = 1 AND b = 2
    // into a = 1 OR b = 2 without going through the rows.
    engine()->modify(
        Where, 0,
        [&](ELEMAbstractTopLevelQueryExpr*) { return statement()->where.conditions->next->logicOp = LogicOpOr, true; },
        nullptr);
    rows(Where).moveDown(0);
    EXPECT_EQ(clause(Where), "b = 2 OR a = 1");
    // Moving back must give OR again, so no AND from the first add may linger on either condition.
    rows(Where).moveDown(0);
    EXPECT_EQ(clause(Where), "a = 1 OR b = 2");
}

// The others keep how they are grouped: the connective that stays at the gap is OR where either side had one.
TEST_P(ConditionRows, ARemovalLeavesTheOthersGroupedAsTheyWere)
{
    // Taking b out of a OR b AND c joins two sides, one with OR and one with AND, and OR stays.
    // AND stays where both sides had it. At either end of the chain there is no gap, and the
    // connective goes with the row.
    check({
        {"a = 1 OR b = 2 AND c = 3", [](Rows& r) { r.remove({1}); }, "a = 1 OR c = 3"},
        {"a = 1 AND b = 2 OR c = 3", [](Rows& r) { r.remove({1}); }, "a = 1 OR c = 3"},
        {"a = 1 AND b = 2 AND c = 3", [](Rows& r) { r.remove({1}); }, "a = 1 AND c = 3"},
        {"a = 1 OR b = 2 AND c = 3", [](Rows& r) { r.remove({0}); }, "b = 2 AND c = 3"},
        {"a = 1 OR b = 2 AND c = 3", [](Rows& r) { r.remove({2}); }, "a = 1 OR b = 2"},
        {"a = 1 OR (b = 2 AND c = 3)",
         [](Rows& r) {
             // The bracket is first after this, where its OR no longer shows. The OR must not come
             // back once n is put in front of it.
             r.remove({0});
             r.insert(0, condition("n"));
         },
         "n AND ( b = 2 AND c = 3 )"},
    });
}

TEST_P(ConditionRows, GroupingKeepsTheConnective)
{
    // The new bracket takes over the connective in front of its first condition. Grouping b and c
    // in a OR b OR c leaves the first OR outside the bracket and the second one inside.
    check({
        {"a = 1 OR b = 2",
         [](Rows& r) {
             r.group({1, 1});
         },
         "a = 1 OR ( b = 2 )"},
        {"a = 1 OR b = 2 AND c = 3",
         [](Rows& r) {
             r.group({0, 1});
         },
         "( a = 1 OR b = 2 ) AND c = 3"},
        {"a = 1 OR b = 2 OR c = 3",
         [](Rows& r) {
             r.group({1, 2}, 2);
         },
         "a = 1 OR ( b = 2 OR c = 3 )"},
        {"(a = 1)",
         [](Rows& r) {
             r.group({1, 1});
         },
         "( ( a = 1 ) )"},
        {"a = 1 OR (b = 2) AND c = 3",
         [](Rows& r) {
             // Row 3 is the closing row, which stands for the whole bracket, so the new bracket
             // goes around the old one.
             r.group({3, 3}, 3);
         },
         "a = 1 OR ( ( b = 2 ) ) AND c = 3"},
        {"a = 1 OR (b = 2) AND c = 3",
         [](Rows& r) {
             r.group({1, 4}, 2);
         },
         "a = 1 OR ( ( b = 2 ) AND c = 3 )"},
        {"a = 1 OR (b = 2)",
         [](Rows& r) {
             // The selection runs from a to the condition inside the bracket and stops before the
             // closing row, so nothing is grouped.
             r.group({0, 2});
         },
         "a = 1 OR ( b = 2 )"},
        // The first condition of the bracket shows no connective, and keeps none for a condition put before it.
        {"a = 1 OR b = 2",
         [](Rows& r) {
             r.group({1, 1});
             r.insert(2, condition("n"));
         },
         "a = 1 OR ( n AND b = 2 )"},
        {"a = 1 OR b = 2", [](Rows& r) { r.insert(0, condition("n")); }, "n AND a = 1 OR b = 2"},
    });

    load("SELECT * FROM t, u WHERE a = 1 AND (b = 2 OR c = 3) AND d = 4");
    Rows where = rows(Where);
    EXPECT_FALSE(where.layout.canGroupItemsByBracket({}));
    // Both rows of the bracket, b and d are named here, but c is left out, so the selection is
    // refused.
    EXPECT_FALSE(where.layout.canGroupItemsByBracket(where.itemsAt({1, 2, 4, 5})));
    where.layout.groupItemsByBracket(engine(), Where, this, where.itemsAt({3, 0}));
    // Rows 3 and 0 are c and a, given out of order and from different levels. The new bracket
    // stands where a stood, and c leaves its old bracket with its OR.
    EXPECT_EQ(clause(Where), "( a = 1 OR c = 3 ) AND ( b = 2 ) AND d = 4");
}

TEST_P(ConditionRows, UngroupingHandsTheBracketsConnectiveOn)
{
    const char* chain = "a = 1 OR (b = 2 AND c = 3) OR d = 4";
    const char* flat = "a = 1 OR b = 2 AND c = 3 OR d = 4";
    // Either row of the bracket, or both, is enough to ungroup it. The OR in front of the bracket
    // then stands in front of b = 2.
    check({
        {chain,
         [](Rows& r) {
             r.ungroup({1, 1});
         },
         flat},
        {chain,
         [](Rows& r) {
             r.ungroup({4, 4});
         },
         flat},
        {chain,
         [](Rows& r) {
             r.ungroup({1, 4});
         },
         flat},
        {chain,
         [](Rows& r) {
             // This selection stops at c = 3, short of the closing row, and changes nothing.
             r.ungroup({1, 3});
         },
         "a = 1 OR ( b = 2 AND c = 3 ) OR d = 4"},
        {"NOT (a = 1)",
         [](Rows& r) {
             // With a single condition inside, the NOT can pass from the bracket to it without a
             // change of meaning.
             r.ungroup({0, 0});
         },
         "NOT a = 1"},
        {"b = 2 OR NOT (NOT (a = 1 AND c = 3))",
         [](Rows& r) {
             // The NOT of the outer bracket meets the NOT of the inner one and both cancel out,
             // while the inner bracket stays and takes over the OR.
             r.ungroup({1, 1});
         },
         "b = 2 OR ( a = 1 AND c = 3 )"},
    });
}

TEST_P(ConditionRows, ABracketWithNotAroundSeveralConditionsIsNotUngrouped)
{
    // Without the brackets the NOT would apply to a = 1 alone, so the edit is refused with an
    // error and no notice.
    load("SELECT * FROM t WHERE NOT (a = 1 OR b = 2)");
    rows(Where).ungroup({0, 0});
    EXPECT_EQ(clause(Where), "NOT ( a = 1 OR b = 2 )");
    EXPECT_THAT(hooks.errors, ElementsAre(testing::HasSubstr("NOT")));
    EXPECT_THAT(notices(), IsEmpty());
}

TEST_P(ConditionRows, AChangeOfKindKeepsTheConnectiveAndTheNot)
{
    load("SELECT * FROM t, u WHERE a = 1 OR NOT b = 2 OR c = 3");
    Rows where = rows(Where);
    where.layout.convertItemCondition(engine(), Where, this, where.layout.layoutItemAt(1), [](ConditionSlot old) {
        // Row 1 is the comparison b = 2, which is what makes the cast valid. Its left side becomes
        // the new condition, while NOT and OR stay as they were.
        return std::move(static_cast<SQLCompareConditionComponent&>(*old).left);
    });
    where.replace(2, condition("n"));
    EXPECT_EQ(clause(Where), "a = 1 OR NOT b OR n");
}

TEST_P(ConditionRows, TheRowsOfAJoinThatIsGoneEditNothing)
{
    load("SELECT * FROM a INNER JOIN b ON a.x = b.x");
    Rows on(*engine(), join(0));
    on.add(0, condition("n"));
    EXPECT_EQ(clause(From), "a INNER JOIN b ON a.x = b.x AND n");

    // Row 2 is b, after a and the join itself. Removing it takes the join away, and with it the ON
    // conditions that the layout still refers to.
    rows(From).remove({2});
    EXPECT_EQ(on.layout.conditionRoot(), nullptr);
    EXPECT_THAT(on.insert(0, condition("m")), IsEmpty());
    // There is not even a placeholder to fill. The two notices come from the add and the removal,
    // not from the refused insert.
    EXPECT_EQ(on.shape(), "");
    EXPECT_THAT(notices(), ElementsAre(From, From));
}

QB_UNDER_BOTH_HOOKS(ConditionRows);

} // namespace
} // namespace QB::Testing
