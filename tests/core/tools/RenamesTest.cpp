// A name that the user changes or removes is followed wherever the query uses it, or the place is marked.
#include "core/base/Callback.h"
#include "core/base/ScopeExit.h"
#include "core/tools/ColumnAliases.h"
#include "core/tools/Editing.h"
#include "core/tools/IdentifierLookup.h"
#include "core/tools/SourceEdits.h"
#include "core/tools/Validation.h"
#include "quoting/IdentifierQuoting.h"

namespace QB::Testing {
namespace {

using namespace Tools::Validation;

class Renames : public Editing {
protected:
    struct Renaming {
        const char* sql;
        const char* item;
        Tools::SQL::SourceRenaming renaming;
        const char* after; ///< the whole query
        DatabaseType type = DatabaseTypeSQLite;
    };

    /// Renames the item and answers the message that refused it.
    std::string rename(const std::string& name, const Tools::SQL::SourceRenaming& renaming)
    {
        return Tools::SQL::renameSourceComponent(engine(), this, item(name), renaming);
    }

    /// The reasons of every clause, in clause order, each as a digit; `-` for none.
    std::string marks()
    {
        std::string found;
        const auto add = [&](const auto& invalid) {
            for (const auto& entry : invalid)
                found += static_cast<char>('0' + entry.second);
        };
        for (const Element element : {Select, GroupBy, OrderBy})
            add(invalidateRefComponents(element, engine(), this));
        add(invalidateSourceComponents(engine()));
        for (const auto& [join, operands] : invalidateOnConditions(engine(), this))
            add(operands);
        add(invalidateConditionComponents(&statement()->where.conditions, Where, engine(), this));
        add(invalidateConditionComponents(&statement()->having.conditions, Having, engine(), this));
        return found.empty() ? "-" : found;
    }

    void checkRenamings(const std::vector<Renaming>& cases)
    {
        for (const Renaming& each : cases) {
            SCOPED_TRACE(each.sql);
            load(each.sql, each.type);
            EXPECT_EQ(rename(each.item, each.renaming), "");
            EXPECT_EQ(sql(), each.after);
            EXPECT_EQ(marks(), "-");
        }
    }
};

TEST_P(Renames, AnAliasIsFollowedIntoEveryText)
{
    checkRenamings({
        {"SELECT c.name, upper(c.city) AS town FROM customers AS c WHERE c.city = 'Ireland' AND "
         "coalesce(c.name, '') <> ''",
         "c",
         {.alias = "cust"},
         "SELECT cust.name, upper(cust.city) AS town FROM customers AS cust WHERE cust.city = 'Ireland' AND "
         "coalesce(cust.name, '') <> ''"},
        // Literals, quoted names and comments that hold the letters are no names.
        {R"(SELECT c.id || 'c.id' /* c.id */ || "c.id" FROM c AS c)",
         "c",
         {.alias = "d"},
         R"(SELECT d.id || 'c.id' /* c.id */ || "c.id" FROM c AS d)"},
        // Each dialect quotes names and strings in its own way.
        {R"(SELECT `c`.id + 1, "c.id" FROM a AS c)",
         "c",
         {.alias = "d"},
         R"(SELECT d.id + 1, "c.id" FROM a AS d)",
         DatabaseTypeMySQL},
        {"SELECT [c].id + 1, N'c.id' FROM a AS c",
         "c",
         {.alias = "d"},
         "SELECT d.id + 1, N'c.id' FROM shop.a AS d",
         DatabaseTypeSQLServer},
        {R"(SELECT "c".id, C.x, c . y, c.* FROM a AS c)",
         "c",
         {.alias = "k"},
         "SELECT k.id, k.x, k.y, k.* FROM a AS k"},
        {"SELECT DISTINCT ON (o.customer_id) o.id FROM orders o ORDER BY o.customer_id, o.price DESC NULLS LAST",
         "o",
         {.alias = "r1"},
         "SELECT DISTINCT ON (r1.customer_id) r1.id FROM orders AS r1 ORDER BY r1.customer_id, r1.price DESC NULLS "
         "LAST",
         DatabaseTypePostgreSQL},
        {"SELECT a.x FROM a JOIN b ON CAST(a.x AS TEXT) = b.y GROUP BY a.x + 1 HAVING max(a.y) > 1",
         "a",
         {.alias = "t"},
         "SELECT t.x FROM a AS t JOIN b ON CAST(t.x AS TEXT) = b.y GROUP BY t.x + 1 HAVING max(t.y) > 1"},
        // The item is gone from the subquery's sight only where the subquery has one of that name.
        {"SELECT c.id FROM customers c WHERE EXISTS (SELECT 1 FROM orders o WHERE o.customer_id = c.id)",
         "c",
         {.alias = "r1"},
         "SELECT r1.id FROM customers AS r1 WHERE EXISTS (SELECT 1 FROM orders o WHERE o.customer_id = r1.id)"},
        {"SELECT orders.id FROM orders WHERE EXISTS (SELECT 1 FROM orders AS o WHERE o.id < orders.id)",
         "orders",
         {.alias = "r1"},
         "SELECT r1.id FROM orders AS r1 WHERE EXISTS (SELECT 1 FROM orders AS o WHERE o.id < r1.id)"},
        {"SELECT c.id, x.v FROM customers c CROSS APPLY (SELECT c.id + 1 AS v) x CROSS APPLY f(c.id) y",
         "c",
         {.alias = "r1"},
         "SELECT r1.id, x.v FROM shop.customers AS r1 CROSS APPLY ( SELECT r1.id + 1 AS v ) AS x CROSS APPLY "
         "f(r1.id) AS y",
         DatabaseTypeSQLServer},
    });
}

// Oracle marks the outer side of a join with (+) after a field, which is no call; and its optimizer reads the tables
// that a hint straight after SELECT names by what the statement calls them.
TEST_P(Renames, OracleOuterJoinMarksAndHintsAreFollowed)
{
    checkRenamings({
        {"SELECT e.ename FROM emp e, dept d WHERE e.deptno = d.deptno(+) AND d.deptno (+) = e.deptno AND "
         "d.loc(+) = 'X' AND nvl(d.name (+), '^') <> 'Y'",
         "D",
         {.alias = "dd"},
         "SELECT E.ENAME FROM EMP E, DEPT dd WHERE E.DEPTNO = dd.deptno(+) AND dd.deptno (+) = E.DEPTNO AND "
         "dd.loc(+) = 'X' AND nvl(dd.name (+), '^') <> 'Y'",
         DatabaseTypeOracle},
        // The index and the query block keep their names, though one is called as the item was.
        {"SELECT /*+ INDEX(d d) LEADING(e, d) FULL(@sel$1 d) QB_NAME(d) */ d.x FROM emp e, dept d",
         "D",
         {.alias = "dd"},
         "SELECT /*+ INDEX(dd d) LEADING(e, dd) FULL(@sel$1 dd) QB_NAME(d) */ dd.X FROM EMP E, DEPT dd",
         DatabaseTypeOracle},
    });
}

TEST_P(Renames, ATableIsFollowedByItsNameAndPath)
{
    checkRenamings({
        {"SELECT orders.price * 2 FROM orders",
         "orders",
         {.name = "big_orders"},
         "SELECT big_orders.price * 2 FROM big_orders"},
        {"SELECT shop.orders.id + 1, orders.id FROM shop.orders",
         "orders",
         {.alias = "o"},
         "SELECT o.id + 1, o.id FROM orders AS o"},
        {"SELECT o.id + 1 FROM orders AS o", "o", {.alias = ""}, "SELECT orders.id + 1 FROM orders"},
    });
}

TEST_P(Renames, ASubqueryKeepsTheNameOfItsOwnItem)
{
    // Its own c is what the subquery calls so: the text is neither followed nor marked there.
    load("SELECT c.id FROM customers c WHERE EXISTS (SELECT 1 FROM orders c WHERE c.id = 1) OR c.id + 1 = 2");
    EXPECT_EQ(rename("c", {.alias = "r1"}), "");
    EXPECT_EQ(clause(Where), "EXISTS (SELECT 1 FROM orders c WHERE c.id = 1) OR r1.id + 1 = 2");
    EXPECT_EQ(marks(), "-");
}

TEST_P(Renames, ANewNameThatASubqueryHasAlreadyIsNotWrittenIntoIt)
{
    // Inside the subquery, o.id would be the order's.
    load("SELECT c.id FROM customers c WHERE EXISTS (SELECT 1 FROM orders o WHERE o.customer_id = c.id)");
    EXPECT_EQ(rename("c", {.alias = "o"}), "");
    EXPECT_EQ(clause(Where), "EXISTS (SELECT 1 FROM orders o WHERE o.customer_id = c.id)");
    EXPECT_EQ(marks(), "8");

    load("SELECT x.v FROM customers c CROSS APPLY (SELECT o.id + c.id AS v FROM orders AS o) x", DatabaseTypeSQLServer);
    EXPECT_EQ(rename("c", {.alias = "o"}), "");
    EXPECT_EQ(sql(),
              "SELECT x.v FROM shop.customers AS o CROSS APPLY ( SELECT o.id + c.id AS v FROM shop.orders AS o ) "
              "AS x");
    auto* subquery = static_cast<SQLSubquerySourceComponent*>(item("x"));
    engine()->pushNewLayerTopLevelQueryComponent(subquery->statement.get(), "x");
    EXPECT_EQ(marks(), "8");
}

TEST_P(Renames, ARemovalMarksTheTextsThatNameTheItem)
{
    load("SELECT a.x, b.y * 2 FROM a, b WHERE b.z + 1 > 0 ORDER BY b.y * 2");
    EXPECT_EQ(marks(), "-");
    rows(From).remove({2});
    EXPECT_EQ(clause(From), "a");
    EXPECT_EQ(marks(), "888");
}

TEST_P(Renames, ANameThatTheServerTakesForAnotherItemsIsRefused)
{
    const struct {
        const char* sql;
        const char* item;
        const char* alias;
        DatabaseType type = DatabaseTypeSQLite;
    } clashes[] = {
        {"SELECT c.id FROM customers AS c INNER JOIN orders AS o ON c.id = o.customer_id", "o", "c"},
        {"SELECT c.id FROM customers AS c INNER JOIN orders AS o ON c.id = o.customer_id", "o", "C"},
        {"SELECT * FROM customers, orders AS o", "o", "customers"},
        {"SELECT * FROM orders, orders AS o", "o", ""},
        {"SELECT * FROM customers AS c, orders AS o", "o", "c", DatabaseTypePostgreSQL},
        // Written without quotes, as the default hook writes names, C folds to c.
        {"SELECT * FROM customers AS c, orders AS o", "o", "C", DatabaseTypePostgreSQL},
    };
    for (const auto& clash : clashes) {
        SCOPED_TRACE(clash.sql + std::string(" with ") + clash.alias);
        load(clash.sql, clash.type);
        const std::string before = sql();
        EXPECT_THAT(rename(clash.item, {.alias = clash.alias}),
                    testing::StartsWith("Another item of FROM is called so"));
        EXPECT_EQ(sql(), before);
        EXPECT_THAT(notices(), IsEmpty());
    }

    // An aliased table's name is hidden. Quoted, as the host writes it, an upper-case name is another one in
    // PostgreSQL.
    load("SELECT * FROM customers AS c, orders AS o", DatabaseTypePostgreSQL);
    EXPECT_EQ(rename("o", {.alias = "customers"}), "");
    Callback::formatIdentifier = Host::formatIdentifier;
    const ScopeExit restore([] { Callback::formatIdentifier = Callback::DefaultImpl::formatIdentifier_default; });
    EXPECT_EQ(rename("customers", {.alias = "C"}), "");
    EXPECT_EQ(clause(From), R"(customers AS c, orders AS "C")");
}

TEST_P(Renames, AFieldOfASubqueryIsCheckedAgainstItsSelectList)
{
    load("SELECT q.y FROM customers INNER JOIN (SELECT 1 AS y, 2 AS w) AS q ON customers.id = q.y");
    auto* subquery = static_cast<SQLSubquerySourceComponent*>(item("q"));
    engine()->pushNewLayerTopLevelQueryComponent(subquery->statement.get(), "q");
    rows(Select).remove({0});
    engine()->popCurrentLayerTopLevelQueryComponent();
    EXPECT_EQ(marks(), "33");

    // A column that the server names by a rule of its own may be the one.
    load("SELECT q.y FROM (SELECT 1 + 1, a.* FROM a) AS q");
    EXPECT_EQ(marks(), "-");
    load("SELECT q.y, q.nothing FROM (SELECT a.* FROM a) AS q");
    EXPECT_EQ(marks(), "-");
    engine()->addRefreshIdentifierCandidateChildrenRequest({Schema, "a"}, false);
    engine()->refreshRequestedIdentifierCandidateChildren(false);
    EXPECT_EQ(marks(), "3");
}

TEST_P(Renames, AColumnAliasIsFollowedWhereTheServerReadsIt)
{
    const struct {
        const char* sql;
        int column;
        const char* alias;
        const char* after; ///< the whole query; empty when the alias is refused
        DatabaseType type = DatabaseTypeSQLite;
    } cases[] = {
        {"SELECT a.y AS x, a.z FROM a ORDER BY x DESC NULLS LAST", 0, "k",
         "SELECT a.y AS k, a.z FROM a ORDER BY k DESC NULLS LAST", DatabaseTypePostgreSQL},
        // In PostgreSQL a name inside an expression of ORDER BY is a column's.
        {"SELECT a.y AS x FROM a ORDER BY x + 1 DESC NULLS LAST", 0, "k",
         "SELECT a.y AS k FROM a ORDER BY x + 1 DESC NULLS LAST", DatabaseTypePostgreSQL},
        // SQLite looks for aliases inside an expression too, but takes the column a.x first.
        {"SELECT a.y AS x FROM a ORDER BY x + 1 DESC", 0, "k", "SELECT a.y AS k FROM a ORDER BY x + 1 DESC"},
        {"SELECT a.y AS w FROM a ORDER BY w + 1 DESC", 0, "k", "SELECT a.y AS k FROM a ORDER BY k + 1 DESC"},
        // Oracle and SQL Server find an alias only as an ORDER BY key by itself.
        {"SELECT a.y AS w FROM a ORDER BY w DESC", 0, "k", "SELECT A.Y k FROM A ORDER BY k DESC", DatabaseTypeOracle},
        {"SELECT a.y AS w FROM a ORDER BY w + 1 DESC", 0, "k", "SELECT a.y AS k FROM shop.a ORDER BY w + 1 DESC",
         DatabaseTypeSQLServer},
        {"SELECT a.y, a.z FROM a ORDER BY x DESC NULLS LAST", 0, "x", "", DatabaseTypePostgreSQL},
        {"SELECT a.x, COUNT(*) AS c FROM a GROUP BY a.x HAVING c > 1", 1, "n",
         "SELECT a.x, COUNT(*) AS n FROM a GROUP BY a.x HAVING n > 1"},
        // Without its alias, the column is written out where it was called by it.
        {"SELECT a.x, COUNT(*) AS c FROM a GROUP BY a.x HAVING c > 1", 1, "",
         "SELECT a.x, COUNT(*) FROM a GROUP BY a.x HAVING COUNT(*) > 1"},
        {"SELECT a.x, COUNT(*) AS c FROM a GROUP BY a.x ORDER BY c DESC", 1, "n",
         "SELECT a.x, COUNT(*) AS n FROM a GROUP BY a.x ORDER BY n DESC"},
        // GROUP BY takes a column before an alias: the grouping stays.
        {"SELECT a.x AS y, COUNT(*) FROM a GROUP BY y", 0, "k", "SELECT a.x AS k, COUNT(*) FROM a GROUP BY a.y"},
        {"SELECT a.x AS y, COUNT(*) FROM a GROUP BY y", 0, "k", "SELECT a.x AS k, COUNT(*) FROM a GROUP BY a.y",
         DatabaseTypeMariaDB},
        {"SELECT a.x AS w, COUNT(*) FROM a GROUP BY w", 0, "k", "SELECT a.x AS k, COUNT(*) FROM a GROUP BY k"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.sql + std::string(" with ") + each.alias);
        load(each.sql, each.type);
        const std::string before = sql();
        const std::string message =
            Tools::SQL::renameColumnAlias(engine(), this, statement()->select.columns[each.column].get(), each.alias);
        EXPECT_EQ(message.empty(), *each.after != '\0') << message;
        EXPECT_EQ(sql(), *each.after ? each.after : before);
    }
}

TEST_P(Renames, ATableAddedAgainGetsANameOfItsOwn)
{
    load("SELECT b.x FROM a, b, c WHERE a.x > 0");
    const auto add = [this](const std::string& table) {
        const auto found = Tools::Identifier::findTargetIdentifierCandidate(NamePath{Schema, table}, engine());
        ASSERT_TRUE(found.candidate);
        Tools::Identifier::addIdentifierComponentToExpression(engine(), this, found.candidate);
    };
    add("a");
    add("a");
    EXPECT_EQ(clause(From), "a, b, c, a AS a2, a AS a3");
    EXPECT_EQ(marks(), "-");

    // The number skips what a removed item was called, lest the texts that still call it mean the new one.
    load("SELECT a2.x + 1 FROM a AS a2, b");
    rows(From).remove({0});
    add("b");
    EXPECT_EQ(clause(From), "b, b AS b2");
    add("a");
    add("a");
    EXPECT_EQ(clause(From), "b, b AS b2, a, a AS a3");

    // Nor does it take the name of a removed item whose fields are left: they would come to mean the new item's.
    load("SELECT b.x FROM a, b");
    rows(From).remove({1});
    add("b");
    EXPECT_EQ(clause(From), "a, b AS b2");
    EXPECT_EQ(clause(Select), "b.x");
    EXPECT_NE(marks(), "-");

    // A table of another schema would make `a.x` mean either, or be refused beside the first.
    catalog.tables.push_back({"old", "a", {"id", "x"}});
    for (const DatabaseType type : {DatabaseTypeMariaDB, DatabaseTypePostgreSQL, DatabaseTypeSQLServer}) {
        load("SELECT a.x FROM a WHERE a.x > 0", type);
        engine()->addRefreshIdentifierCandidateChildrenRequest({}, false);
        engine()->addRefreshIdentifierCandidateChildrenRequest(NamePath{"old"}, false);
        engine()->refreshRequestedIdentifierCandidateChildren(false);
        const auto found = Tools::Identifier::findTargetIdentifierCandidate(NamePath{"old", "a"}, engine());
        ASSERT_TRUE(found.candidate);
        Tools::Identifier::addIdentifierComponentToExpression(engine(), this, found.candidate);
        EXPECT_EQ(clause(Where), "a.x > 0");
        EXPECT_THAT(clause(From), testing::EndsWith("old.a AS a2"));
        EXPECT_EQ(marks(), "-");
    }
}

TEST_P(Renames, TheTextOfAFromItemKeepsItsNamesWhenATableIsAdded)
{
    // A bare name in such a text names a table, and no item's column.
    load("SELECT e.id FROM orders AS e WHERE e.id > 1", DatabaseTypePostgreSQL);
    auto text = std::make_unique<SQLAnyExpressionSourceComponent>("b");
    text->alias = "e";
    rows(From).replace(0, std::move(text));
    ASSERT_EQ(clause(From), "b AS e");
    const auto found = Tools::Identifier::findTargetIdentifierCandidate(NamePath{Schema, "customers"}, engine());
    ASSERT_TRUE(found.candidate);
    Tools::Identifier::addIdentifierComponentToExpression(engine(), this, found.candidate);
    EXPECT_EQ(clause(From), "b AS e, customers");
}

TEST_P(Renames, TwoItemsOfOneNameAreMarked)
{
    const struct {
        const char* sql;
        const char* marks;
        DatabaseType type = DatabaseTypeSQLite;
    } cases[] = {
        {"SELECT * FROM a, b, a", "B"},
        {"SELECT * FROM a AS x, b AS X", "B"},
        {"SELECT * FROM a AS x, b AS X", "B", DatabaseTypePostgreSQL},
        {"SELECT * FROM (SELECT 1 AS n) AS b, b", "B"},
        {"SELECT * FROM a, a AS a2", "-"},
        {"SELECT * FROM shop.a, old.a", "-"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.sql);
        load(each.sql, each.type);
        EXPECT_EQ(marks(), each.marks);
    }
}

TEST_P(Renames, ANameThatAFieldOfARemovedItemCallsIsNotGivenToAnother)
{
    load("SELECT q.x, p.y FROM (SELECT 1 AS x) AS q, a AS p ORDER BY q.x");
    rows(From).remove({0});
    const std::string before = sql();
    EXPECT_THAT(rename("p", {.alias = "q"}), testing::StartsWith("The query still names a removed or renamed item"));
    EXPECT_EQ(sql(), before);
    EXPECT_EQ(marks(), "11");

    EXPECT_EQ(rename("p", {.alias = "r1"}), "");
    EXPECT_EQ(clause(Select), "q.x, r1.y");
}

QB_UNDER_BOTH_HOOKS(Renames);

} // namespace
} // namespace QB::Testing
