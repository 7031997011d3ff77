/*
 * Edits the rows of a FROM clause in a loaded query and compares the SQL text that comes out. Most
 * tests go through check, which takes cases of a starting clause, an edit of its rows and the
 * expected clause; the others load a query themselves to look at row shapes, the whole statement
 * or change notices. Rows and text are two views of one statement, so an edit made through rows
 * shows in clause and sql.
 */
#include "core/tools/Editing.h"
#include "core/tools/SourceEdits.h"

namespace QB::Testing {
namespace {

using Tools::SQL::renameSourceComponent;

// Cases address sources, joins and brackets by row number. In "a, (b, c)" a is row 0, the comma 1,
// the bracket 2, b 3, the inner comma 4, c 5, and 6 is the end of the bracket, where an insert
// still lands inside it.
class SourceRows : public Editing {
protected:
    void check(const std::vector<RowEdit>& edits) { checkRowEdits("SELECT * FROM ", From, edits); }

    // Hands in the source n together with a join of its own. Row -1 means the end of the clause.
    // Static, so that lambdas without captures can call it.
    static void crossJoin(Rows& rows, int row)
    {
        rows.insert(row, table("n"), std::make_unique<SQLJoinSourceNodeComponent>(JoinTypeCross));
    }
};

TEST_P(SourceRows, ANewSourceBringsTheJoinThatTiesIt)
{
    // Rows 1 and 2 are the join and b, and an insert at either puts n between a and that join. At
    // row 0 n has nothing on its left to join, so a comma ties a to it instead of the CROSS JOIN.
    const char* joined = "a LEFT JOIN b ON a.x = b.x";
    check({
        {joined, [](Rows& r) { crossJoin(r, 0); }, "n, a LEFT JOIN b ON a.x = b.x"},
        {joined, [](Rows& r) { crossJoin(r, 1); }, "a CROSS JOIN n LEFT JOIN b ON a.x = b.x"},
        {joined, [](Rows& r) { crossJoin(r, 2); }, "a CROSS JOIN n LEFT JOIN b ON a.x = b.x"},
        {joined, [](Rows& r) { crossJoin(r, -1); }, "a LEFT JOIN b ON a.x = b.x CROSS JOIN n"},
        {"a, (b, c)", [](Rows& r) { crossJoin(r, 2); }, "a CROSS JOIN n, ( b, c )"},
        {"a, (b, c)", [](Rows& r) { crossJoin(r, 3); }, "a, ( n, b, c )"},
        {"a, (b, c)", [](Rows& r) { crossJoin(r, 6); }, "a, ( b, c CROSS JOIN n )"},
    });
}

TEST_P(SourceRows, AnEmptyClauseOrBracketTakesASourceWithoutAJoin)
{
    load("SELECT 1");
    Rows from = rows(From);
    EXPECT_THAT(from.add(0, table("a")), SizeIs(1));

    // No join is handed in here, yet a already stands in the clause, so one is made with the
    // custom type. The returned items begin with that join at row 1, not with the bracket at row
    // 2.
    const Rows::Items added = from.add(0, std::make_unique<SQLBracketedSourceNodeComponent>());
    EXPECT_EQ(added, from.items({1, 4}));
    EXPECT_EQ(from.at<SQLJoinSourceNodeComponent>(1)->joinType, JoinTypeCustom);
    EXPECT_EQ(from.shape(), "xj(_.).");

    // Row 3 is the empty place in the bracket. The source fills it, so no join is made and one
    // item comes back.
    EXPECT_THAT(from.add(3, table("b")), SizeIs(1));
    EXPECT_EQ(from.shape(), "xj(x.).");
    from.remove({0, 4});
    EXPECT_EQ(from.shape(), "_.");
}

// Before 23ai Oracle refuses a SELECT without FROM, which its table of one row stands in for.
TEST_P(SourceRows, AnOracleQueryWithoutItemsSelectsFromDual)
{
    load("SELECT 1 AS x FROM emp e", DatabaseTypeOracle);
    rows(From).remove({0});
    EXPECT_EQ(sql(), "SELECT 1 X FROM DUAL");
    EXPECT_EQ(rows(From).shape(), "_.");

    load("SELECT 1", DatabaseTypeOracle);
    // An edit of WHERE alone is enough to write FROM DUAL.
    rows(Where).insert(0, condition("1 = 1"));
    EXPECT_EQ(sql(), "SELECT 1 FROM DUAL WHERE 1 = 1");

    // Read again, that FROM shows no item, as before.
    load("SELECT 1 FROM DUAL WHERE 1 = 1", DatabaseTypeOracle);
    EXPECT_EQ(rows(From).shape(), "_.");
    EXPECT_EQ(sql(), "SELECT 1 FROM DUAL WHERE 1 = 1");
}

// What other joins say of a removed source stays, and is marked.
TEST_P(SourceRows, ASourceGoesWithItsJoinAndItsJoinsConditionOnly)
{
    // a is row 0, b 2 and c 4, with the joins at 1 and 3. Removing join row 1 alone takes b with
    // it, just as removing row 2 does.
    const char* three = "a INNER JOIN b ON a.x = b.x INNER JOIN c ON b.y = c.y AND a.z = c.z";
    check({
        {three, [](Rows& r) { r.remove({0}); }, "b INNER JOIN c ON b.y = c.y AND a.z = c.z"},
        {three, [](Rows& r) { r.remove({1}); }, "a INNER JOIN c ON b.y = c.y AND a.z = c.z"},
        {three, [](Rows& r) { r.remove({2}); }, "a INNER JOIN c ON b.y = c.y AND a.z = c.z"},
        {three, [](Rows& r) { r.remove({4}); }, "a INNER JOIN b ON a.x = b.x"},
        {three,
         [](Rows& r) {
             // With a selected too, row 1 is the join that goes with a anyway, so b stays.
             r.remove({0, 1});
         },
         "b INNER JOIN c ON b.y = c.y AND a.z = c.z"},
        {"d, (a, b) INNER JOIN c ON a.x = c.x AND b.x = c.x", [](Rows& r) { r.remove({5}); },
         "d, ( a ) INNER JOIN c ON a.x = c.x AND b.x = c.x"},
    });
}

TEST_P(SourceRows, ARemovalLeavesTheLogicOfTheOtherJoinsAlone)
{
    // Row 2 is b in each query below. The join before b goes with it, while the one after b stays
    // with its condition unchanged, even where that still names b.
    const auto removeB = [](Rows& r) { r.remove({2}); };
    check({
        {"a CROSS JOIN b INNER JOIN c ON a.x = c.x OR b.x = c.x AND c.y = 1", removeB,
         "a INNER JOIN c ON a.x = c.x OR b.x = c.x AND c.y = 1"},
        {"a CROSS JOIN b INNER JOIN c ON a.x = c.x AND (b.x = 1 OR b.x = 2)", removeB,
         "a INNER JOIN c ON a.x = c.x AND ( b.x = 1 OR b.x = 2 )"},
        // Not a NATURAL join, and not one with a.
        {"a CROSS JOIN b LEFT JOIN c ON b.x = c.x", removeB, "a LEFT JOIN c ON b.x = c.x"},
        // c keeps its own join, which Build marks until the user says what it matches without b.
        {"a, b INNER JOIN c USING (id)", removeB, "a INNER JOIN c USING (id)"},
        // What the server may well understand stays.
        {"a, b, c INNER JOIN d ON a.x = d.x", removeB, "a, c INNER JOIN d ON a.x = d.x"},
        {"a CROSS JOIN b INNER JOIN c ON A.x = c.x", removeB, "a INNER JOIN c ON A.x = c.x"},
        {"a CROSS JOIN b INNER JOIN unnest(a.y) AS u ON u.x = a.x", removeB,
         "a INNER JOIN unnest(a.y) AS u ON u.x = a.x"},
        {"a CROSS JOIN b INNER JOIN (c, d) AS j ON j.x = a.x", removeB, "a INNER JOIN ( c, d ) AS j ON j.x = a.x"},
    });
}

TEST_P(SourceRows, GroupingAndUngroupingOnlyAddAndDropBrackets)
{
    const char* three = "a CROSS JOIN b INNER JOIN c ON b.x = c.x";
    check({
        {three,
         [](Rows& r) {
             r.group({2, 4});
         },
         "a CROSS JOIN ( b INNER JOIN c ON b.x = c.x )"},
        {three,
         [](Rows& r) {
             r.group({0, 2});
         },
         "( a CROSS JOIN b ) INNER JOIN c ON b.x = c.x"},
        {three,
         [](Rows& r) {
             r.group({2, 2});
         },
         "a CROSS JOIN ( b ) INNER JOIN c ON b.x = c.x"},
        {three,
         [](Rows& r) {
             // A selection that starts at a join has no left operand to enclose, so nothing
             // changes.
             r.group({1, 2});
         },
         three},
        {three, [](Rows& r) { r.move(0, 4); }, three},
        {"a, (b, c)",
         [](Rows& r) {
             // The end row of a bracket stands for the whole bracket, which gets a second pair
             // around it.
             r.group({6, 6});
         },
         "a, ( ( b, c ) )"},
        {"(a, b), (c, d)",
         [](Rows& r) {
             // Rows 3 to 7 run from b in the first bracket to c in the second; no pair of brackets
             // can enclose that, so the text stays.
             r.group({3, 7});
         },
         "( a, b ), ( c, d )"},
        {"a CROSS JOIN (b INNER JOIN c ON b.x = c.x)",
         [](Rows& r) {
             // The opening row is enough to name the bracket.
             r.ungroup({2, 2});
         },
         three},
        {"(a CROSS JOIN b) INNER JOIN c ON b.x = c.x",
         [](Rows& r) {
             r.ungroup({0, 4});
         },
         three},
    });
}

TEST_P(SourceRows, AJoinAsRightOperandKeepsItsMeaningThroughAnEdit)
{
    load("SELECT * FROM a LEFT JOIN (b INNER JOIN c ON b.x = c.x) ON a.x = b.x");
    // Lifts the inner join out of its bracket node, so that it is itself the right operand of the
    // LEFT JOIN. The next edit has to write brackets around it, or the text would group the joins
    // differently.
    SourceSlot& operand = statement()->from.root->right;
    operand = std::move(operand->left);

    Rows from = rows(From);
    crossJoin(from, -1);
    EXPECT_EQ(clause(From), "a LEFT JOIN ( b INNER JOIN c ON b.x = c.x ) ON a.x = b.x CROSS JOIN n");
}

TEST_P(SourceRows, FieldsFollowTheirSourceToItsNewName)
{
    load("SELECT o.id, c.id FROM orders o INNER JOIN c ON o.id = c.x WHERE o.price IN (1, o.id) ORDER BY c.id DESC");
    SQLAbstractSourceComponent* orders = item("o");

    // The alias is the one it already has, so no clause may be reported as changed.
    renameSourceComponent(engine(), this, orders, {.alias = "o"});
    EXPECT_THAT(notices(), IsEmpty());

    // Without an alias the fields are qualified by the table name. ORDER BY names only c and is
    // not reported.
    renameSourceComponent(engine(), this, orders, {.alias = ""});
    EXPECT_EQ(clause(Select), "orders.id, c.id");
    EXPECT_THAT(notices(), ElementsAre(From, Select, Where));

    renameSourceComponent(engine(), this, orders, {.name = "big_orders"});
    EXPECT_EQ(clause(From), "big_orders INNER JOIN c ON big_orders.id = c.x");
    // The leading space matters: "big_orders" itself contains "orders", so only a name that starts
    // with it would be a leftover.
    EXPECT_THAT(clause(Where), testing::Not(testing::HasSubstr(" orders")));

    auto function = std::make_unique<SQLAnyExpressionSourceComponent>("f()");
    function->alias = "f";
    // Fields follow to a source of another class as well: what began as o.id is now f.id. The
    // alias is set beforehand because the move gives the function away.
    rows(From).replace(0, std::move(function));
    EXPECT_EQ(clause(From), "f() AS f INNER JOIN c ON f.id = c.x");
    EXPECT_EQ(clause(Select), "f.id, c.id");
}

// GoogleTest runs TEST_P cases only for a suite that is instantiated.
QB_UNDER_BOTH_HOOKS(SourceRows);

} // namespace
} // namespace QB::Testing
