// What the bridge puts into the model, where the printed text cannot show it.
#include "core/bridge/QBQueryParser.h"

#include "support/Query.h"

#include <gmock/gmock.h>

namespace QB::Testing {
namespace {

using testing::ElementsAre;

// A component of another class makes the reference cast throw std::bad_cast, which fails the test
// at that point. The pointer must not be null; raw and smart pointers both work, as it is only
// dereferenced.
template <class Class, class Pointer>
Class& as(const Pointer& component)
{
    return dynamic_cast<Class&>(*component);
}

std::string repeated(const std::string& piece, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

TEST(QueryParser, BindsFieldsToTheirSources)
{
    // The join is the root's value and its two tables are the nodes to the left and right. A bare
    // table gets the current schema, so u has the path shop, and the field u.b the path shop, u.
    const Query query("SELECT u.b, c FROM s.t x LEFT OUTER JOIN u ON x.a = u.b");
    const SourceNode& root = *query.statement().from.root;
    const auto& join = as<SQLJoinSourceNodeComponent>(root.value);
    EXPECT_EQ(join.joinType, JoinTypeLeft);
    EXPECT_THAT(as<SQLIdentifierSourceComponent>(root.right->value).path, ElementsAre("shop"));

    const auto& comparison = as<SQLCompareConditionComponent>(join.conditions);
    EXPECT_EQ(as<SQLFieldColumnComponent>(comparison.left->first()).source, root.left->value.get());
    EXPECT_EQ(as<SQLFieldColumnComponent>(comparison.right->first()).source, root.right->value.get());

    const ColumnList& columns = query.statement().select.columns;
    EXPECT_THAT(as<SQLFieldColumnComponent>(columns[0]).path, ElementsAre("shop", "u"));
    // With two sources a bare c could belong to either, so it stays unbound.
    EXPECT_EQ(as<SQLFieldColumnComponent>(columns[1]).source, nullptr);
}

TEST(QueryParser, TellsTablesOfOneNameApartBySchema)
{
    const Query query("SELECT s2.t.a, t.a FROM s1.t, s2.t");
    const SQLSelectStmtComponent& statement = query.statement();
    // The schema picks the right-hand table for s2.t.a; t.a fits both tables and is bound to
    // neither.
    EXPECT_EQ(as<SQLFieldColumnComponent>(statement.select.columns[0]).source, statement.from.root->right->value.get());
    EXPECT_EQ(as<SQLFieldColumnComponent>(statement.select.columns[1]).source, nullptr);
}

TEST(QueryParser, ASortKeyIsAnAliasBeforeItIsAFieldOfTheLoneSource)
{
    const Query query("SELECT a, COUNT(*) AS n FROM t ORDER BY N DESC, b");
    const SQLSelectStmtComponent& statement = query.statement();
    EXPECT_TRUE(statement.select.implicitSourceBinding);
    // N finds the alias n whatever its letter case and points at the column itself. No alias is
    // called b, so that key falls through to the only source.
    EXPECT_EQ(as<SQLFieldColumnComponent>(statement.orderBy.columns[0]).aliasColumn, statement.select.columns[1].get());
    EXPECT_EQ(as<SQLFieldColumnComponent>(statement.orderBy.columns[1]).source, statement.from.root->value.get());
}

TEST(QueryParser, BuildsConditionsAsAFlatChain)
{
    // The three conditions hang on one another through next, with no tree for the precedence of
    // AND over OR. The AND inside BETWEEN 1 AND 2 belongs to the comparison and starts no link.
    const Query query("SELECT 1 WHERE a IN (1, b) OR c BETWEEN 1 AND 2 AND NOT (d)");
    const auto& first = as<SQLCompareConditionComponent>(query.statement().where.conditions);
    EXPECT_EQ(first.compareOp, CompareOpInList);
    EXPECT_EQ(as<SQLFieldColumnComponent>(first.right->values.at(1)).name, "b");
    EXPECT_EQ(as<SQLCompareConditionComponent>(first.next).compareOp, CompareOpBetween);
    EXPECT_TRUE(as<SQLBracketedConditionComponent>(first.next->next).isNegated);
}

TEST(QueryParser, DedentsASubqueryButNotItsLiterals)
{
    // The subquery is indented by four spaces, so the six before the literal become two. The four
    // before b are inside the literal and must stay, or the value would change.
    const Query query("SELECT * FROM (\n\n    SELECT f(1,\n      'a\n    b')\n) AS d");
    const auto& subquery = as<SQLSubquerySourceComponent>(query.statement().from.root->value);
    EXPECT_EQ(as<SQLAnyExpressionColumnComponent>(subquery.statement->select.columns[0]).expression,
              "f(1,\n  'a\n    b')");
}

TEST(QueryParser, ChecksATextWithoutAStatement)
{
    std::string message;
    // Three of the arguments are null here; the message alone must report the error.
    QBQueryParser::parse(nullptr, "SELECT a +, b", DatabaseTypeSQLite, "", nullptr, &message, nullptr);
    EXPECT_NE(message, "");
}

TEST(QueryParser, TakesAnyLengthButNotAnyDepth)
{
    // Long lists of terms, sources and conditions must parse, whereas nesting of the same count
    // must end in a message and not in a crash.
    constexpr int Terms = 50'000;
    Query query("SELECT 1" + repeated(" + a", Terms) + " FROM t" + repeated(", t", Terms) + " WHERE a" +
                repeated(" OR a", Terms));
    EXPECT_EQ(query.message(), "");

    // The openings are never closed, as the parser gives up before it gets to the end. The space
    // in "- " keeps two of them from forming a line comment.
    for (const char* opening : {"(", "NOT ", "- ", "a IN (SELECT ", "* FROM (SELECT "}) {
        query.parse("SELECT " + repeated(opening, Terms) + "1");
        EXPECT_THAT(query.message(), testing::EndsWith("parser stack overflow")) << opening;
    }
}

} // namespace
} // namespace QB::Testing
