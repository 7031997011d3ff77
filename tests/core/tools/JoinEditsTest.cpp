/*
 * Links FROM items by comparisons, takes joins and comparisons apart again, and joins added tables
 * on their foreign keys. Link cases go through check, which looks the two items up by name, makes
 * the link and compares the clause; a notice is due just where the clause changed. Foreign keys
 * take a longer path: a table is added, the search is started, and hooks.settle lets the answer
 * reach the query before the clause is read. Whether a link may move items depends on the select
 * list, because a plain star shows their order.
 */
#include "core/tools/JoinEdits.h"

#include "core/tools/Editing.h"
#include "core/tools/IdentifierLookup.h"
#include "core/tools/SourceEdits.h"

namespace QB::Testing {
namespace {

using namespace Tools::SQL;

class JoinEdits : public Editing {
protected:
    // The link compares field x of the first item with field y of the second. The item that stood
    // first in the FROM clause is written first, so linking b to a gives a.y = b.x.
    struct Link {
        const char* from;
        const char* itemOfX;
        const char* itemOfY;
        const char* expected;
    };

    /// A select list that reads no order of the items lets them move.
    void check(DatabaseType type, const std::vector<Link>& links, const std::string& selectList = "1")
    {
        for (const Link& link : links) {
            load("SELECT " + selectList + " FROM " + link.from, type);
            const std::string before = clause(From);
            makeJoinLinkIfNecessary(engine(), this, item(link.itemOfX), "x", item(link.itemOfY), "y");
            EXPECT_EQ(clause(From), link.expected) << link.from;
            // A link that is refused must also stay silent.
            EXPECT_THAT(notices(), SizeIs(before == link.expected ? 0 : 1)) << link.from;
            EXPECT_TRUE(isLeftDeep(statement()->from.root.get())) << link.from;
        }
    }

    SQLIdentifierSourceComponent* add(const std::string& name)
    {
        const auto* candidate = Tools::Identifier::findTargetIdentifierCandidate({Schema, name}, engine()).candidate;
        return Tools::Identifier::addIdentifierComponentToExpression(engine(), this, candidate);
    }

    // The key may be found after this returns, so callers settle the hooks before they read the
    // clause.
    void drop(const std::string& name) { makeJoinLinkByForeignKeyIfNecessary(engine(), this, add(name)); }

    // Names one comparison by its row in the ON of a join. removeJoins takes a null in its place
    // to mean the whole join.
    JoinLinks::value_type comparison(int joinIndex, int row)
    {
        return {join(joinIndex), Rows(*engine(), join(joinIndex)).at<SQLCompareConditionComponent>(row)};
    }
};

TEST_P(JoinEdits, AddLinkAndUnlink)
{
    for (const bool wholeJoin : {true, false}) {
        load("SELECT 1");
        for (const char* name : {"a", "b", "c"})
            add(name);
        // c moves past b to stand next to a, and a comes first in the comparison although c was
        // given first.
        makeJoinLinkIfNecessary(engine(), this, item("c"), "x", item("a"), "y");
        EXPECT_EQ(clause(From), "a INNER JOIN c ON a.y = c.x, b");

        // Without its last comparison the join waits for another one.
        removeJoins(engine(), this, {{join(0), wholeJoin ? nullptr : comparison(0, 0).second}});
        EXPECT_EQ(clause(From), wholeJoin ? "a, c, b" : "a INNER JOIN c, b");
        EXPECT_EQ(join(0)->isWaitingForCondition(), !wholeJoin);
        // Three added tables, one link and one removal make five.
        EXPECT_THAT(notices(), SizeIs(5));
    }
}

TEST_P(JoinEdits, ALinkBringsItsItemsTogether)
{
    // A comma separates groups of joined items, and a link moves whole groups. In a, b, c, d,
    // linking b and d brings d forward to b. In a, b CROSS JOIN c, the single a goes behind the
    // group of b, which keeps the tree left-deep. Items in one group are linked at the join
    // between them, where an ON that is already there gets an AND. A bracket is entered when both
    // items are inside it; otherwise it is joined as one item.
    check(
        DatabaseTypePostgreSQL,
        {
            {"a, b", "a", "b", "a INNER JOIN b ON a.x = b.y"},
            {"a, b, c, d", "b", "d", "a, b INNER JOIN d ON b.x = d.y, c"},
            {"a INNER JOIN b ON 1 = 1, c", "a", "b", "a INNER JOIN b ON 1 = 1 AND a.x = b.y, c"},
            {"a CROSS JOIN b, c", "a", "c", "a CROSS JOIN b INNER JOIN c ON a.x = c.y"},
            {"a, b CROSS JOIN c", "a", "b", "b CROSS JOIN c INNER JOIN a ON a.x = b.y"},
            {"a, b, c CROSS JOIN d", "b", "c", "a, c CROSS JOIN d INNER JOIN b ON b.x = c.y"},
            {"a, b CROSS JOIN c, d", "a", "d", "a INNER JOIN d ON a.x = d.y, b CROSS JOIN c"},
            {"a CROSS JOIN b CROSS JOIN c", "b", "a", "a INNER JOIN b ON a.y = b.x CROSS JOIN c"},
            {"a CROSS JOIN b, c INNER JOIN d ON 1 = 1", "a", "d",
             "a CROSS JOIN b CROSS JOIN c INNER JOIN d ON 1 = 1 AND a.x = d.y"},
            {"a CROSS JOIN b, t, c CROSS JOIN d", "a", "c", "a CROSS JOIN b INNER JOIN c ON a.x = c.y CROSS JOIN d, t"},
            {"(a CROSS JOIN b), c, d", "a", "d", "( a CROSS JOIN b ) INNER JOIN d ON a.x = d.y, c"},
            {"a, (b CROSS JOIN c)", "b", "c", "a, ( b INNER JOIN c ON b.x = c.y )"},
            {"a, (b CROSS JOIN c) AS j", "a", "c", "a INNER JOIN ( b CROSS JOIN c ) AS j ON a.x = j.y"},
            {"a, (SELECT 1 AS y) AS q", "a", "q", "a INNER JOIN ( SELECT 1 AS y ) AS q ON a.x = q.y"},
        });
}

TEST_P(JoinEdits, ALinkChangesNothingElseThatTheQueryMeans)
{
    // AND binds tighter than OR, so the old ON needs brackets before a comparison is added to it.
    // A group with a RIGHT JOIN or USING is bracketed as well: the outer join must go on working
    // on c and d alone, and id must not be looked for in a and b too.
    check(DatabaseTypePostgreSQL, {
                                      {"a INNER JOIN b ON a.z = 1 OR b.z = 1", "a", "b",
                                       "a INNER JOIN b ON ( a.z = 1 OR b.z = 1 ) AND a.x = b.y"},
                                      {"a CROSS JOIN b, c RIGHT JOIN d ON c.z = d.z", "a", "d",
                                       "a CROSS JOIN b INNER JOIN ( c RIGHT JOIN d ON c.z = d.z ) ON a.x = d.y"},
                                      {"a CROSS JOIN b, c INNER JOIN d USING (id)", "a", "c",
                                       "a CROSS JOIN b INNER JOIN ( c INNER JOIN d USING (id) ) ON a.x = c.y"},
                                  });
    // Here a comma binds like any join, and a function or an ON may reach across it.
    check(DatabaseTypeSQLite,
          {
              {"a, f(a.z) AS u, c CROSS JOIN d", "a", "c",
               "a CROSS JOIN f(a.z) AS u INNER JOIN c ON a.x = c.y CROSS JOIN d"},
              {"a, b LEFT JOIN c ON a.z = c.z", "a", "b", "a INNER JOIN b ON a.x = b.y LEFT JOIN c ON a.z = c.z"},
              {"a, b, c, d INNER JOIN t USING (id)", "a", "c",
               "a CROSS JOIN b INNER JOIN c ON a.x = c.y, d INNER JOIN t USING (id)"},
              {"a, b INNER JOIN c USING (id)", "a", "b", "a INNER JOIN b ON a.x = b.y INNER JOIN c USING (id)"},
          });
}

TEST_P(JoinEdits, SomeItemsTakeNoLink)
{
    // A join with USING or NATURAL has no ON that could take the comparison, and the function u
    // has no known field y. An item linked to itself changes nothing, and neither does a name for
    // which item returns null.
    check(DatabaseTypeSQLite, {
                                  {"a INNER JOIN b USING (id)", "a", "b", "a INNER JOIN b USING (id)"},
                                  {"a NATURAL JOIN b", "a", "b", "a NATURAL JOIN b"},
                                  {"a NATURAL LEFT JOIN b", "a", "b", "a NATURAL LEFT JOIN b"},
                                  {"a, f() AS u", "a", "u", "a, f() AS u"},
                                  {"a, b", "a", "a", "a, b"},
                                  {"a, b", "a", "missing", "a, b"},
                              });
}

// The columns of a star, and the numbers that count them, follow the order of the items.
TEST_P(JoinEdits, ALinkKeepsTheOrderOfTheItemsThatAStarGives)
{
    // With a star, b cannot step aside when a and c are linked, so the comma between a and b
    // becomes a CROSS JOIN and the order stays a, b, c. The same holds when the link is made from
    // c to a.
    const std::vector<Link> links{
        {"a, b, c", "a", "c", "a CROSS JOIN b INNER JOIN c ON a.x = c.y"},
        {"a, b, c", "c", "a", "a CROSS JOIN b INNER JOIN c ON a.y = c.x"},
        {"a, b CROSS JOIN c", "a", "b", "a INNER JOIN b ON a.x = b.y CROSS JOIN c"},
        {"a INNER JOIN b ON a.id = b.id, c, d", "b", "d",
         "a INNER JOIN b ON a.id = b.id CROSS JOIN c INNER JOIN d ON b.x = d.y"},
        {"a, b RIGHT JOIN c ON b.z = c.z", "a", "c", "a INNER JOIN ( b RIGHT JOIN c ON b.z = c.z ) ON a.x = c.y"},
    };
    // The star counts when it stands alone, after another column or with a space behind it.
    for (const char* selectList : {"*", "a.id, *", "* "})
        check(DatabaseTypePostgreSQL, links, selectList);
    check(DatabaseTypeSQLite, {{"a, b, c", "b", "c", "a, b INNER JOIN c ON b.x = c.y"}}, "*");
    // Only a star without a qualifier reads the order.
    check(DatabaseTypePostgreSQL, {{"a, b, c", "a", "c", "a INNER JOIN c ON a.x = c.y, b"}}, "a.*, b.*, c.*");
}

TEST_P(JoinEdits, ALinkWithoutFieldsOnlyJoins)
{
    load("SELECT 1 FROM a, b, c");
    // Empty field names give no comparison, so c is joined to a without an ON.
    makeJoinLinkIfNecessary(engine(), this, item("a"), "", item("c"), "");
    EXPECT_EQ(clause(From), "a INNER JOIN c, b");
}

TEST_P(JoinEdits, RemovingAJoinKeepsTheConditionsAfterIt)
{
    load("SELECT * FROM a INNER JOIN b USING (id) INNER JOIN c ON a.x = c.x AND b.x = c.x");
    removeJoins(engine(), this, {{join(0), nullptr}});
    // The removed join becomes a comma. The ON of the next join still names both a and b, and it
    // stays whole.
    EXPECT_EQ(clause(From), "a, b INNER JOIN c ON a.x = c.x AND b.x = c.x");
    // The comma that replaces the join must not keep the USING of the old one.
    EXPECT_FALSE(join(0)->isUsingMode());
}

TEST_P(JoinEdits, RemovingComparisonsLeavesTheOtherJoinsAlone)
{
    load("SELECT * FROM a LEFT JOIN b ON a.x = b.x AND (a.y = b.y) AND a.z = b.z INNER JOIN c ON a.x = c.x");
    // Both rows are looked up before anything is removed, so 0 and 2 count in the full ON. Row 1
    // is the opening bracket and row 2 is a.y = b.y inside it; with that gone, the empty bracket
    // goes as well.
    removeJoins(engine(), this, {comparison(0, 0), comparison(0, 2)});
    EXPECT_EQ(clause(From), "a LEFT JOIN b ON a.z = b.z INNER JOIN c ON a.x = c.x");

    // The last comparison leaves, but the LEFT JOIN stays and waits for a new condition.
    removeJoins(engine(), this, {comparison(0, 0)});
    EXPECT_EQ(clause(From), "a LEFT JOIN b INNER JOIN c ON a.x = c.x");
    EXPECT_TRUE(join(0)->isWaitingForCondition());
}

TEST_P(JoinEdits, DroppedTablesJoinOnTheirForeignKeys)
{
    load("SELECT 1");
    drop("customers");
    drop("orders");
    hooks.settle();
    EXPECT_EQ(clause(From), "customers INNER JOIN orders ON customers.id = orders.customer_id");

    // Each of two tables that are added together finds the key between them.
    for (SQLIdentifierSourceComponent* added : {add("products"), add("order_items")})
        makeJoinLinkByForeignKeyIfNecessary(engine(), this, added);
    hooks.settle();
    // order_items is compared with products and with orders, so its ON gets two comparisons.
    // products has none with the tables before it and follows by CROSS JOIN.
    EXPECT_EQ(clause(From), "customers INNER JOIN orders ON customers.id = orders.customer_id CROSS JOIN products "
                            "INNER JOIN order_items ON products.id = order_items.product_id AND orders.id = "
                            "order_items.order_id");
}

TEST_P(JoinEdits, AForeignKeyFillsTheOuterJoinThatTheUserChose)
{
    load("SELECT * FROM orders");
    Rows from = rows(From);
    // The rows are now orders, the join and customers, so customers is row 2. The key has to go
    // into this LEFT JOIN, not turn it into an inner one.
    from.insert(-1, table("customers"), std::make_unique<SQLJoinSourceNodeComponent>(JoinTypeLeft));
    makeJoinLinkByForeignKeyIfNecessary(engine(), this, from.at<SQLIdentifierSourceComponent>(2));
    hooks.settle();
    EXPECT_EQ(clause(From), "orders LEFT JOIN customers ON orders.customer_id = customers.id");
}

TEST_P(JoinEdits, AKeyThatComesTooLateIsDropped)
{
    // The rows at that moment are customers, the comma and orders. The three cases remove the new
    // table, remove its partner, and turn the new table into another one; in each of them the key
    // no longer fits what is there.
    const std::pair<std::function<void()>, const char*> interruptions[] = {
        {[&] { rows(From).remove({2}); }, "customers"},
        {[&] { rows(From).remove({0}); }, "orders"},
        {[&] { renameSourceComponent(engine(), this, item("orders"), {.name = "a"}); }, "customers, a"},
    };
    for (const auto& [interrupt, expected] : interruptions) {
        load("SELECT * FROM customers");
        // The interruption runs on the main thread before the answer does, under either pair of hooks.
        engine()->registerForeignKeySearcher([&, interrupt = interrupt](auto&, auto&) {
            engine()->runOnMainThread(interrupt);
            return catalog.foreignKeys;
        });
        drop("orders");
        hooks.settle();
        // No join may appear, even though the searcher did return the keys.
        EXPECT_EQ(clause(From), expected);
    }
}

QB_UNDER_BOTH_HOOKS(JoinEdits);

} // namespace
} // namespace QB::Testing
