#include "core/bridge/QBQueryParser.h"
#include "core/tools/Editing.h"
#include "core/tools/FieldSelection.h"
#include "core/tools/Validation.h"

namespace QB::Testing {
namespace {

class SelectListRules : public Editing {
protected:
    /// Each row's reason, or `-`, with blanks between them: P no such column number, G grouped by an aggregate,
    /// S a star that cannot stand there, U not grouped, D not in the select list of DISTINCT, O not first for
    /// DISTINCT ON, A an aggregate of a star, N a name that a column before gives, L a row limit that needs ORDER BY,
    /// T an ORDER BY that needs a row limit; another reason by its number.
    std::string marks(Element element)
    {
        const std::map<InvalidReason, std::string> letters{
            {InvalidReasonPositionNotExist, "P"},   {InvalidReasonGroupedByAggregate, "G"},
            {InvalidReasonStarNeedsQualifier, "S"}, {InvalidReasonNotGrouped, "U"},
            {InvalidReasonOrderNotSelected, "D"},   {InvalidReasonDistinctOnNotFirst, "O"},
            {InvalidReasonAggregateOfStar, "A"},    {InvalidReasonColumnNameTaken, "N"},
            {InvalidReasonRollupNotLast, "R"},      {InvalidReasonOrderBesideRollup, "B"},
            {InvalidReasonRowLimitNeedsOrder, "L"}, {InvalidReasonConstantNotAColumn, "K"},
            {InvalidReasonOrderWithoutLimit, "T"},
        };
        const auto invalid = Tools::Validation::invalidateRefComponents(element, engine(), this);
        std::string text;
        const Rows list = rows(element);
        for (const auto* row : list.layout.layoutItemList()) {
            // The statement stands for what an empty clause is written as.
            const auto found = invalid.find(row->placeholder ? statement()->instanceId() : row->component.id());
            const std::string mark = found == invalid.end()            ? "-"
                                     : letters.contains(found->second) ? letters.at(found->second)
                                                                       : std::to_string(found->second);
            text += (text.empty() ? "" : " ") + mark;
        }
        return text;
    }

    void tick(const std::string& source, const std::string& field, bool select = true)
    {
        Tools::SQL::changeItemComponentFieldSelection(engine(), this, item(source), field, select);
    }
};

TEST_P(SelectListRules, ANumberFollowsItsColumnAndIsMarkedWhenTheColumnIsGone)
{
    struct Case {
        const char* sql;
        std::function<void()> edit;
        const char* groupBy;
        const char* orderBy;
        const char* marks; ///< of GROUP BY, then ORDER BY
    };
    const Case cases[] = {
        {"SELECT a.x, a.y FROM a ORDER BY 2 DESC", [this] { rows(Select).moveUp(1); }, "", "1 DESC", "| -"},
        {"SELECT a.x, a.y FROM a ORDER BY 2 DESC", [this] { tick("a", "x", false); }, "", "1 DESC", "| -"},
        {"SELECT a.x, a.y, COUNT(*) FROM a GROUP BY 1, 2", [this] { tick("a", "x", false); }, "1, 1", "", "P - |"},
        {"SELECT a.x, a.y FROM a ORDER BY 1, 2", [this] { rows(Select).insert(0, expression("0")); }, "", "2, 3",
         "| - -"},
        // A replaced column keeps the numbers that counted to it; one of the other kind too.
        {"SELECT a.x, a.y FROM a ORDER BY 2", [this] { rows(Select).replace(1, expression("a.z")); }, "", "2", "| -"},
        // A star gives as many columns as its sources have: a number behind one is marked once the columns before
        // it change, and not when one is added at the end.
        {"SELECT a.x, b.* FROM a, b ORDER BY 3", [this] { rows(Select).moveUp(1); }, "", "3", "| P"},
        {"SELECT a.x, b.* FROM a, b ORDER BY 3", [this] { tick("a", "y"); }, "", "3", "| -"},
        {"SELECT a.x, a.y FROM a, b ORDER BY 2", [this] { rows(Select).insert(0, allFields()); }, "", "2", "| P"},
        // A number that was typed counts from then on.
        {"SELECT a.x, a.y FROM a",
         [this] {
             rows(OrderBy).add(0, expression("2"));
             rows(Select).remove({1});
         },
         "", "2", "| P"},
    };
    for (const Case& each : cases) {
        load(each.sql);
        each.edit();
        SCOPED_TRACE(sql());
        EXPECT_EQ(clause(GroupBy), each.groupBy);
        EXPECT_EQ(clause(OrderBy), each.orderBy);
        EXPECT_EQ((each.groupBy[0] ? marks(GroupBy) + " |" : "|") + (each.orderBy[0] ? " " + marks(OrderBy) : ""),
                  each.marks);
    }
}

TEST_P(SelectListRules, OracleAndSQLServerGroupByANumberAsByAConstant)
{
    for (const DatabaseType type : {DatabaseTypeOracle, DatabaseTypeSQLServer}) {
        load(R"(SELECT "a".x, "a".y FROM "a" GROUP BY 2, "a".x, "a".y ORDER BY 2)", type);
        rows(Select).moveUp(1);
        EXPECT_EQ(clause(GroupBy), type == DatabaseTypeOracle ? "2, a.X, a.Y" : "2, a.x, a.y");
        EXPECT_EQ(clause(OrderBy), "1");
    }
}

TEST_P(SelectListRules, AStarBesideOtherColumnsIsQualifiedWhereTheServerNeedsIt)
{
    struct Case {
        const char* sql;
        DatabaseType type;
        std::function<void()> edit;
        const char* select;
        const char* marks;
    };
    const auto tickAndMoveUp = [this] {
        tick("b", "x");
        rows(Select).moveUp(1);
    };
    const auto insertStar = [this] { rows(Select).insert(1, allFields()); };
    const Case cases[] = {
        {"SELECT * FROM a, b", DatabaseTypeMySQL, tickAndMoveUp, "b.x, a.*, b.*", "- - -"},
        {R"(SELECT * FROM "a", "b")", DatabaseTypeOracle, [this] { tick("b", "x"); }, "a.*, b.*, b.x", "- - -"},
        {"SELECT a.x, q.y FROM a, b AS q", DatabaseTypeMariaDB, insertStar, "a.x, a.*, q.*, q.y", "- - - -"},
        {R"(SELECT "a"."x" FROM "a")", DatabaseTypeOracle, insertStar, "a.x, a.*", "- -"},
        {"SELECT * FROM a, b", DatabaseTypePostgreSQL, tickAndMoveUp, "b.x, *", "- -"},
        // A star that no qualifier can stand for: a join by names shows their columns once.
        {"SELECT * FROM a JOIN b USING (x)", DatabaseTypeMySQL, tickAndMoveUp, "b.x, *", "- S"},
        {R"(SELECT * FROM "a", (SELECT 1 AS n FROM dual))", DatabaseTypeOracle, [this] { tick("a", "x"); }, "*, a.x",
         "S -"},
    };
    for (const Case& each : cases) {
        load(each.sql, each.type);
        each.edit();
        SCOPED_TRACE(sql());
        EXPECT_EQ(clause(Select), each.select);
        EXPECT_EQ(marks(Select), each.marks);
    }
}

TEST_P(SelectListRules, WhatTheServersRefuseIsMarked)
{
    struct Case {
        const char* sql;
        DatabaseType type;
        Element element;
        const char* marks;
    };
    const Case cases[] = {
        // Grouping by an aggregate, by its alias or by its number.
        {"SELECT SUM(a.x) AS n, COUNT(*) FROM a GROUP BY n, a.y, 2", DatabaseTypeSQLite, GroupBy, "G - G"},
        {"SELECT count(DISTINCT a.x) AS n, a.y FROM a GROUP BY n, 2", DatabaseTypePostgreSQL, GroupBy, "G -"},
        // Of a star, only COUNT(*) is written and read back as such.
        {"SELECT COUNT(*), COUNT(a.*) FROM a", DatabaseTypeMySQL, Select, "- -"},
        {"SELECT COUNT(*) FROM a, b", DatabaseTypeSQLite, Select, "-"},
        // A field beside an aggregate without GROUP BY, where the server wants it grouped.
        {"SELECT COUNT(*), a.x, 1 FROM a ORDER BY a.y", DatabaseTypePostgreSQL, Select, "- U -"},
        {"SELECT COUNT(*), a.x, 1 FROM a ORDER BY a.y", DatabaseTypePostgreSQL, OrderBy, "U"},
        {"SELECT COUNT(*), a.x FROM a", DatabaseTypeOracle, Select, "- U"},
        {"SELECT count(DISTINCT a.y), a.x, a.y + 1 FROM a", DatabaseTypePostgreSQL, Select, "- U U"},
        {"SELECT COUNT(*), a.x FROM a", DatabaseTypeSQLServer, Select, "- U"},
        {"SELECT COUNT(*), a.x FROM a", DatabaseTypeSQLite, Select, "- -"},
        {"SELECT COUNT(*), a.x FROM a", DatabaseTypeMariaDB, Select, "- -"},
        {"SELECT COUNT(*), a.x FROM a GROUP BY a.x", DatabaseTypePostgreSQL, Select, "- -"},
        // With GROUP BY, PostgreSQL takes the other fields of a table whose whole primary key is grouped, by name,
        // alias or number; a view or a subquery has none.
        {"SELECT a.x, a.y, b.y, b.* FROM a, b GROUP BY a.id, 1", DatabaseTypePostgreSQL, Select, "- - U U"},
        {"SELECT a.id AS k, a.*, d.z FROM a, d GROUP BY k, d.x, d.id", DatabaseTypePostgreSQL, Select, "- - -"},
        {"SELECT a.y, d.y, c.y FROM a, d, c GROUP BY a.x, d.id, c.id", DatabaseTypePostgreSQL, Select, "U U U"},
        {"SELECT big_orders.price FROM big_orders GROUP BY big_orders.id", DatabaseTypePostgreSQL, Select, "U"},
        {"SELECT s.x FROM (SELECT a.id, a.x FROM a) AS s GROUP BY s.id", DatabaseTypePostgreSQL, Select, "U"},
        {"SELECT a.x, a.y, a.* FROM a GROUP BY a.id, 1", DatabaseTypeSQLServer, Select, "U U U"},
        {"SELECT a.* FROM a GROUP BY a.id, a.x, a.y, a.z", DatabaseTypeSQLServer, Select, "-"},
        {"SELECT a.x, a.y FROM a GROUP BY a.x", DatabaseTypeMariaDB, Select, "- -"},
        // A typed entry groups the names that it lists, and an expression groups no field.
        {"SELECT a.x, a.y FROM a GROUP BY a.x + 1", DatabaseTypePostgreSQL, Select, "U U"},
        {"SELECT a.x, a.y, a.z FROM a GROUP BY ROLLUP (a.x, (a.y))", DatabaseTypePostgreSQL, Select, "- - U"},
        // A typed column groups when every field that it names outside an aggregate is grouped, or GROUP BY holds it.
        {"SELECT a.y, a.x + 1, a.y || 'k', SUM(a.x) + 1, x * 2 FROM a GROUP BY a.y", DatabaseTypePostgreSQL, Select,
         "- U - - U"},
        {"SELECT a.y, MAX(a.x) - MIN(a.x), a.x + 1 FROM a GROUP BY a.y, a.x + 1", DatabaseTypePostgreSQL, Select,
         "- - -"},
        {"SELECT COUNT(*) FROM a ORDER BY a.x NULLS LAST, 1", DatabaseTypePostgreSQL, OrderBy, "U -"},
        // PostgreSQL takes a constant there only as a column number.
        {"SELECT a.x FROM a GROUP BY a.x, 'a\\b', 1", DatabaseTypePostgreSQL, GroupBy, "- K -"},
        {"SELECT a.x FROM a ORDER BY 2.5, 'it''s', a.x || 'k', NULL", DatabaseTypePostgreSQL, OrderBy, "K K - K"},
        {"SELECT a.x FROM a ORDER BY 2.5, 'k'", DatabaseTypeSQLite, OrderBy, "- -"},
        // MariaDB sorts no rows of WITH ROLLUP.
        {"SELECT a.x FROM a GROUP BY a.x WITH ROLLUP ORDER BY a.x", DatabaseTypeMariaDB, OrderBy, "B"},
        {"SELECT a.x FROM a GROUP BY a.x WITH ROLLUP", DatabaseTypeMariaDB, GroupBy, "-"},
        // HAVING groups the rows as an aggregate does.
        {"SELECT a.x FROM a HAVING COUNT(*) > 1", DatabaseTypePostgreSQL, Select, "U"},
        // DISTINCT sorts only by what the select list holds.
        {"SELECT DISTINCT a.x AS n, a.y FROM a ORDER BY n, 2, a.y, a.z, a.x + 1", DatabaseTypePostgreSQL, OrderBy,
         "- - - D D"},
        {"SELECT DISTINCT a.* FROM a ORDER BY a.z", DatabaseTypeSQLServer, OrderBy, "-"},
        {"SELECT DISTINCT a.x FROM a ORDER BY a.z", DatabaseTypeOracle, OrderBy, "D"},
        {"SELECT DISTINCT a.x FROM a ORDER BY a.z", DatabaseTypeMariaDB, OrderBy, "-"},
        // DISTINCT ON keeps the first row of each group, so ORDER BY must begin with its expressions.
        {"SELECT DISTINCT ON (a.x, y) a.x, a.y FROM a ORDER BY a.y, 1, a.z", DatabaseTypePostgreSQL, OrderBy, "- - -"},
        {"SELECT DISTINCT ON (a.x) a.x, a.y FROM a ORDER BY a.y DESC, a.x", DatabaseTypePostgreSQL, OrderBy, "O -"},
    };
    for (const Case& each : cases) {
        load(each.sql, each.type);
        SCOPED_TRACE(sql());
        EXPECT_EQ(marks(each.element), each.marks);
    }
}

TEST_P(SelectListRules, AnAggregateOfAStarIsMarkedUnlessItIsCountOfAll)
{
    load("SELECT a.x FROM a, b");
    for (const char* aggregate : {"MIN", "count"}) {
        auto star = Tools::SQL::makeFieldColumn(item("b"), "");
        star->aggregate = aggregate;
        rows(Select).add(0, std::move(star));
    }
    EXPECT_EQ(clause(Select), "a.x, MIN(b.*), count(b.*)");
    EXPECT_EQ(marks(Select), "- A A");
}

TEST_P(SelectListRules, ASubqueryOfFromGivesEachNameOnceInMySQLAndMariaDB)
{
    struct Case {
        const char* sql;
        DatabaseType type;
        const char* marks; ///< of the subquery's select list
    };
    const Case cases[] = {
        {"SELECT * FROM (SELECT a.x, b.X, b.y AS x, b.y FROM a, b) AS s", DatabaseTypeMariaDB, "- N N -"},
        {"SELECT * FROM (SELECT a.*, b.id AS n, b.y FROM a, b) AS s", DatabaseTypeMySQL, "- - N"},
        {"SELECT * FROM (SELECT * FROM a, b) AS s", DatabaseTypeMariaDB, "N"},
        // A join by names shows those once, and the other columns of both sides.
        {"SELECT * FROM (SELECT * FROM a JOIN b USING (x)) AS s", DatabaseTypeMariaDB, "N"},
        {"SELECT * FROM (SELECT * FROM a JOIN b USING (id, X, y, z)) AS s", DatabaseTypeMariaDB, "-"},
        {"SELECT * FROM (SELECT * FROM a NATURAL JOIN b) AS s", DatabaseTypeMySQL, "-"},
        {"SELECT * FROM (SELECT * FROM (a NATURAL JOIN b), a AS e) AS s", DatabaseTypeMariaDB, "N"},
        // Only the server knows which name it gives an expression.
        {"SELECT * FROM (SELECT a.x + 1, a.x + 1 FROM a) AS s", DatabaseTypeMariaDB, "- -"},
        {"SELECT * FROM (SELECT a.x, b.x FROM a, b) AS s", DatabaseTypePostgreSQL, "- -"},
    };
    // As a double click on the subquery's item, with the fields of its tables shown.
    const auto openSubquery = [this] {
        auto* subquery = dynamic_cast<SQLSubquerySourceComponent*>(item("s"));
        ASSERT_NE(subquery, nullptr);
        engine()->pushNewLayerTopLevelQueryComponent(subquery->statement.get(), "s");
        for (const char* name : {"a", "b"})
            engine()->addRefreshIdentifierCandidateChildrenRequest(NamePath{Schema, name}, false);
        engine()->refreshRequestedIdentifierCandidateChildren(false);
    };
    for (const Case& each : cases) {
        load(each.sql, each.type);
        openSubquery();
        SCOPED_TRACE(sql());
        EXPECT_EQ(marks(Select), each.marks);
    }
    // An empty select list is written as a star, which the statement stands for.
    load("SELECT * FROM (SELECT a.x FROM a, b) AS s", DatabaseTypeMariaDB);
    openSubquery();
    tick("a", "x", false);
    EXPECT_EQ(clause(Select), "*");
    EXPECT_TRUE(Tools::Validation::invalidateRefComponents(Select, engine(), this).contains(statement()->instanceId()));
    // Nor can the query around it name such a column, in any dialect.
    load("SELECT s.x, s.y FROM (SELECT a.x, b.x, a.y FROM a, b) AS s", DatabaseTypePostgreSQL);
    EXPECT_EQ(marks(Select), "N -");
    // The query itself is no subquery of FROM.
    load("SELECT a.x, b.x FROM a, b", DatabaseTypeMariaDB);
    EXPECT_EQ(marks(Select), "- -");
}

TEST_P(SelectListRules, DistinctOverAnEmptySelectListIsMarkedOnTheStatement)
{
    load("SELECT DISTINCT a.x FROM a");
    tick("a", "x", false);
    EXPECT_EQ(sql(), "SELECT * FROM a");
    const auto invalid = Tools::Validation::invalidateRefComponents(Select, engine(), this);
    const auto found = invalid.find(statement()->instanceId());
    ASSERT_NE(found, invalid.end());
    EXPECT_EQ(found->second, InvalidReasonModifierOfNoColumn);
}

// Pages and ties are measured by ORDER BY. SQL Server takes OFFSET and TOP ... WITH TIES only after one; Oracle ties
// rows by nothing else. No order is written that the rows do not show: the empty ORDER BY is marked, and the text
// that is written is one that a reading refuses too.
TEST_P(SelectListRules, ARowLimitWithoutTheOrderThatItNeedsIsMarked)
{
    struct Case {
        DatabaseType type;
        const char* sql;
        const char* after; ///< once the only ORDER BY row is removed
        bool isMarked;
    };
    const Case cases[] = {
        {DatabaseTypeSQLServer, "SELECT TOP 2 WITH TIES a.x FROM a ORDER BY a.x",
         "SELECT TOP 2 WITH TIES a.x FROM shop.a", true},
        {DatabaseTypeSQLServer, "SELECT a.x FROM a ORDER BY a.x OFFSET 5 ROWS FETCH NEXT 2 ROWS ONLY",
         "SELECT a.x FROM shop.a OFFSET 5 ROWS FETCH NEXT 2 ROWS ONLY", true},
        {DatabaseTypeOracle, "SELECT a.x FROM a ORDER BY a.x FETCH FIRST 2 ROWS WITH TIES",
         "SELECT A.X FROM A FETCH FIRST 2 ROWS WITH TIES", true},
        {DatabaseTypeOracle, "SELECT a.x FROM a ORDER BY a.x FETCH FIRST 2 ROWS ONLY",
         "SELECT A.X FROM A FETCH FIRST 2 ROWS ONLY", false},
        {DatabaseTypeSQLServer, "SELECT TOP 2 a.x FROM a ORDER BY a.x", "SELECT TOP 2 a.x FROM shop.a", false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.sql);
        load(each.sql, each.type);
        rows(OrderBy).remove({0});
        EXPECT_EQ(sql(), each.after);
        EXPECT_EQ(marks(OrderBy), each.isMarked ? "L" : "-");
        EXPECT_EQ(Tools::Validation::hasInvalidComponents(engine(), this), each.isMarked);
        std::string refusal;
        QBQueryParser::parse_SQL(nullptr, sql(), each.type, Schema, nullptr, &refusal, nullptr);
        EXPECT_EQ(refusal.empty(), !each.isMarked);

        // An order that the user gives takes the mark away.
        rows(OrderBy).insert(0, expression("a.x"));
        EXPECT_EQ(marks(OrderBy), "-");
    }
}

// SQL Server sorts a derived table only for TOP or OFFSET, and refuses an ORDER BY there without them.
TEST_P(SelectListRules, SQLServerMarksTheOrderOfASubqueryWithoutARowLimit)
{
    const std::tuple<const char*, const char*, const char*> cases[] = {
        // The inner query, and the marks of its ORDER BY in SQL Server and Oracle.
        {"SELECT a.x, a.y FROM a ORDER BY a.x, a.y", "T T", "- -"},
        {"SELECT TOP 5 a.x FROM a ORDER BY a.x", "-", nullptr},
        {"SELECT TOP (5) PERCENT WITH TIES a.x FROM a ORDER BY a.x", "-", nullptr},
        {"SELECT a.x FROM a ORDER BY a.x OFFSET 0 ROWS", "-", nullptr},
        {"SELECT a.x FROM a ORDER BY a.x FETCH FIRST 1 ROWS ONLY", nullptr, "-"},
    };
    for (const auto& [inner, sqlServerMarks, oracleMarks] : cases) {
        SCOPED_TRACE(inner);
        for (const auto& [type, orderMarks] :
             {std::pair{DatabaseTypeSQLServer, sqlServerMarks}, {DatabaseTypeOracle, oracleMarks}}) {
            if (!orderMarks)
                continue;
            load(std::string("SELECT q.x FROM (") + inner + ") q ORDER BY q.x", type);
            EXPECT_EQ(marks(OrderBy), "-");
            auto* subquery = dynamic_cast<SQLSubquerySourceComponent*>(item(type == DatabaseTypeOracle ? "Q" : "q"));
            ASSERT_TRUE(subquery);
            engine()->pushNewLayerTopLevelQueryComponent(subquery->statement.get(), "q");
            EXPECT_EQ(marks(OrderBy), orderMarks);
        }
    }
}

QB_UNDER_BOTH_HOOKS(SelectListRules);

} // namespace
} // namespace QB::Testing
