#include "core/tools/Validation.h"

#include "core/tools/ConditionEdits.h"
#include "core/tools/Editing.h"
#include "core/tools/FieldSelection.h"
#include "core/tools/SourceEdits.h"

namespace QB::Testing {
namespace {

using namespace Tools::Validation;

class Validation : public Editing {
protected:
    /// The number of each row's reason, or `-`.
    std::string columnMarks(Element element)
    {
        const InvalidComponents invalid = invalidateRefComponents(element, engine(), this);
        std::string marks;
        const Rows list = rows(element);
        for (const auto* row : list.layout.layoutItemList())
            marks += markOf(invalid, row->component.id());
        return marks;
    }

    /// The same, with two signs for each row that has a condition.
    std::string operandMarks(const Rows& chain, Element element)
    {
        const InvalidOperands invalid =
            invalidateConditionComponents(chain.layout.conditionRoot(), element, engine(), this);
        std::string marks;
        for (const auto* row : chain.layout.layoutItemList()) {
            if (!row->component)
                continue;
            marks += marks.empty() ? "" : " ";
            for (const auto side : {OperandPlace::Left, OperandPlace::Right})
                marks += markOf(invalid, {row->component.id(), side});
        }
        return marks;
    }

    template <class Map>
    static char markOf(const Map& invalid, const typename Map::key_type& key)
    {
        return invalid.contains(key) ? static_cast<char>('0' + invalid.at(key)) : '-';
    }
};

TEST_P(Validation, FieldsAreCheckedAgainstTheirSources)
{
    load("SELECT a.x, a.nothing, a.*, nowhere.x, x, unknown.x, u.x, j.x, q.n, 1 "
         "FROM a, unknown, f() u, (b, c) j, (SELECT 1 AS n) q");
    EXPECT_EQ(columnMarks(Select), "-3-2------");
    EXPECT_THAT(invalidateSourceComponents(engine()), IsEmpty());
    EXPECT_THAT(notices(), IsEmpty());

    SQLAbstractSourceComponent* subquery = item("q");
    Tools::SQL::renameSourceComponent(engine(), this, subquery, {.alias = ""});
    EXPECT_EQ(columnMarks(Select), "-3-2----4-");
    EXPECT_THAT(invalidateSourceComponents(engine()),
                ElementsAre(testing::Pair(subquery->instanceId(), InvalidReasonSubqueryMustHaveAlias)));
}

TEST_P(Validation, LetterCaseMattersOnlyWhereItDoesToTheServer)
{
    load("SELECT a.X, a.W FROM a");
    EXPECT_EQ(columnMarks(Select), "-3");
    load(R"(SELECT a.X, a."X" FROM a)", DatabaseTypePostgreSQL);
    EXPECT_EQ(columnMarks(Select), "-3");

    // SQLite takes an alias in any letter case too, where MySQL does not.
    const std::string sql = "SELECT * FROM a AS t WHERE T.x = t.x AND T.W = 1";
    load(sql);
    EXPECT_EQ(operandMarks(rows(Where), Where), "-- 3-");
    load(sql, DatabaseTypeMySQL);
    EXPECT_EQ(operandMarks(rows(Where), Where), "2- 2-");
}

TEST_P(Validation, AFieldTypedIntoAnInListNamesItsSourceAsTheServerDoes)
{
    for (const auto& [type, marks] : {std::pair{DatabaseTypeSQLite, "--"}, {DatabaseTypeMySQL, "-2"}}) {
        SCOPED_TRACE(type);
        load("SELECT * FROM a AS t WHERE x IN (1)", type);
        auto& comparison = dynamic_cast<SQLCompareConditionComponent&>(*statement()->where.conditions);
        comparison.right->values = Tools::SQL::readInList("T.y", *engine());
        EXPECT_EQ(operandMarks(rows(Where), Where), marks);
    }
}

TEST_P(Validation, ATableWhoseFieldsHaveNotArrivedMarksNothing)
{
    load("SELECT a.nothing FROM a, b");
    Tools::SQL::renameSourceComponent(engine(), this, item("a"), {.name = "d"});
    EXPECT_EQ(columnMarks(Select), "-");

    engine()->addRefreshIdentifierCandidateChildrenRequest({Schema, "d"}, false);
    engine()->refreshRequestedIdentifierCandidateChildren(false);
    EXPECT_EQ(columnMarks(Select), "3");
}

TEST_P(Validation, AFieldOfARemovedSourceBuildsAndStaysMarked)
{
    load("SELECT o.id FROM orders o, c WHERE o.id = c.id");
    rows(From).remove({0});
    EXPECT_EQ(clause(Select), "o.id");
    EXPECT_EQ(columnMarks(Select), "1");
    EXPECT_EQ(operandMarks(rows(Where), Where), "1-");
    EXPECT_THAT(notices(), ElementsAre(From, Select, Where));

    EXPECT_EQ(columnMarks(Select), "2");
    EXPECT_THAT(notices(), IsEmpty());

    auto again = table("orders");
    again->alias = "o";
    rows(From).insert(0, std::move(again));
    EXPECT_EQ(columnMarks(Select), "-");
}

TEST_P(Validation, AMarkThatTheTextAloneWouldNotShowIsNotLost)
{
    load("SELECT 1 FROM a e, a m, (SELECT 1 AS n) q");
    Rows select = rows(Select);
    select.add(0, Tools::SQL::makeFieldColumn(item("m"), "x"));
    select.add(0, Tools::SQL::makeFieldColumn(item("q"), "n"));
    rows(From).remove({2, 4});
    for (int check = 0; check < 2; ++check)
        EXPECT_EQ(columnMarks(Select), "-11");
}

TEST_P(Validation, ASortKeyNeedsTheAliasThatItNames)
{
    load("SELECT a.x AS n, a.y AS m FROM a, b ORDER BY n, m, b.nothing");
    Rows select = rows(Select);
    select.at<SQLAbstractColumnComponent>(1)->alias.clear();
    select.remove({0});
    for (int check = 0; check < 2; ++check)
        EXPECT_EQ(columnMarks(OrderBy), "003");

    auto again = expression("1");
    again->alias = "n";
    select.add(0, std::move(again));
    EXPECT_EQ(columnMarks(OrderBy), "-03");
}

TEST_P(Validation, OperandsMustBeThere)
{
    load("SELECT * FROM a WHERE nowhere.x = 1 AND a.x IS NULL AND a.x IN (1, a.nothing) AND a.x IN (1) "
         "AND a.x BETWEEN 1 AND 2 AND a.x = 1 AND (a.x = 1)");
    Rows where = rows(Where);
    const auto comparison = [&](int row) { return where.at<SQLCompareConditionComponent>(row); };
    comparison(3)->right->expr() = expression(" ");
    comparison(4)->right->values.pop_back();
    comparison(5)->compareOp = CompareOpContains;
    comparison(5)->right->expr() = expression(" ");
    where.remove({7});
    where.add(0, std::make_unique<SQLCompareConditionComponent>(CompareOpEqual));
    where.add(0, condition(""));

    EXPECT_EQ(operandMarks(where, Where), "2- -- -3 -6 -6 -- 6- 66 6-");
}

TEST_P(Validation, AnOnConditionOutOfReachIsMarkedAndOnlyRemovedOnRequest)
{
    load("SELECT * FROM a CROSS JOIN b INNER JOIN c ON a.x = c.x AND b.x = c.x AND nowhere.x = 1",
         DatabaseTypePostgreSQL);
    rows(From).group({2, 4});
    const Rows on(*engine(), join(1));
    EXPECT_EQ(operandMarks(on, From), "2- -- 2-");
    EXPECT_THAT(invalidateOnConditions(engine(), this), ElementsAre(testing::Pair(join(1)->instanceId(), SizeIs(2))));
    EXPECT_THAT(invalidateJoinConditions(join(1), engine()), ElementsAre(on.at(0)));

    Tools::clearInvalidJoinConditions(engine(), this);
    EXPECT_EQ(clause(From), "a CROSS JOIN ( b INNER JOIN c ON b.x = c.x AND nowhere.x = 1 )");

    load("SELECT * FROM a, b INNER JOIN c ON a.x = c.x", DatabaseTypeSQLite);
    EXPECT_EQ(operandMarks(Rows(*engine(), join(1)), From), "--");
    // SQLite's ON sees across a comma and into a bracket, but not out of one.
    load("SELECT * FROM a INNER JOIN (b INNER JOIN c ON a.x = c.x AND b.x = c.x) ON a.x = c.y", DatabaseTypeSQLite);
    EXPECT_EQ(operandMarks(Rows(*engine(), join(1)), From), "2- --");
    EXPECT_EQ(operandMarks(Rows(*engine(), join(0)), From), "--");
}

TEST_P(Validation, AHintedTableIsKnownByTheAliasInItsTextAndTakesNoOther)
{
    const std::pair<const char*, DatabaseType> hinted[] = {
        {"SELECT o.id FROM customers c INNER JOIN orders AS o WITH (NOLOCK) ON c.id = o.customer_id",
         DatabaseTypeSQLServer},
        {"SELECT o.id FROM customers c INNER JOIN orders AS o USE INDEX (ix) ON c.id = o.customer_id",
         DatabaseTypeMySQL},
    };
    for (const auto& [sql, type] : hinted) {
        load(sql, type);
        EXPECT_FALSE(hasInvalidComponents(engine(), this)) << sql;
        const std::string before = clause(From);
        Tools::SQL::renameSourceComponent(engine(), this, rows(From).at<SQLAbstractSourceComponent>(2), {.alias = "x"});
        EXPECT_EQ(clause(From), before);
    }
}

QB_UNDER_BOTH_HOOKS(Validation);

} // namespace
} // namespace QB::Testing
