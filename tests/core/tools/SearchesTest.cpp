/*
 * Checks the lookups that run over a loaded statement: from identifiers to catalog candidates,
 * from a candidate back to source items and columns, from nested layers to alias paths, and from a
 * subquery to the field names it offers. Each test loads SQL through the fixture and queries the
 * resulting tree. The fetching tests share one list of answers, which fills through a callback, so
 * they call hooks.settle() before reading it.
 */
#include "core/tools/Searches.h"

#include "core/tools/Editing.h"
#include "core/tools/FieldSelection.h"
#include "core/tools/IdentifierLookup.h"
#include "core/tools/SubqueryFields.h"

namespace QB::Testing {
namespace {

using namespace Tools;
using Names = std::vector<std::string>;

class Searches : public Editing {
protected:
    // Looked up anew on each call, so it follows a reload; null when q is gone or is no subquery.
    SQLSubquerySourceComponent* subquery() { return dynamic_cast<SQLSubquerySourceComponent*>(item("q")); }

    void fetch()
    {
        obtainAndFetchSubqueryFieldList(engine(), subquery(), [this](auto*, const Names& names) {
            // The list has no lock, so an answer has to arrive on the thread that built the
            // fixture.
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            answers.push_back(names);
        });
    }

    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<Names> answers;
};

TEST_P(Searches, ATableIsLookedUpInTheSchemaOfItsLastQualifier)
{
    load("SELECT * FROM orders o");
    auto* orders = static_cast<SQLIdentifierSourceComponent*>(item("o"));
    const QBIdentifierCandidate* expected =
        Identifier::findTargetIdentifierCandidate({Schema, "orders"}, engine()).candidate;
    ASSERT_NE(expected, nullptr);

    // All three spellings must end at the same candidate object: a missing schema is filled in,
    // and "db" before the schema is dropped from the path.
    for (const NamePath& qualifiers : {NamePath{}, NamePath{Schema}, NamePath{"db", Schema}}) {
        orders->path = qualifiers;
        const auto found = Identifier::findTargetIdentifierCandidate(orders, engine(), false);
        EXPECT_EQ(found.candidate, expected);
        EXPECT_THAT(found.path, ElementsAre(Schema, "orders"));
    }

    const auto lookUp = [&](const char* field, bool tableOnly) {
        return Identifier::findTargetIdentifierCandidate(Tools::SQL::makeFieldColumn(orders, field).get(), engine(),
                                                         tableOnly);
    };
    EXPECT_EQ(lookUp("price", false).candidate, expected->childNamed("price"));
    // An unknown field still gets its full path. An empty field name finds nothing, unless
    // tableOnly is set, which yields the table itself.
    EXPECT_THAT(lookUp("nothing", false).path, ElementsAre(Schema, "orders", "nothing"));
    EXPECT_EQ(lookUp("", false).candidate, nullptr);
    EXPECT_EQ(lookUp("", true).candidate, expected);
}

TEST_P(Searches, ItemsAndColumnsAreFoundByTheirNames)
{
    load("SELECT SUM(m.x), e.x, m.x AS n FROM a e, other.a o, a m");
    const auto* candidate = Identifier::findTargetIdentifierCandidate({Schema, "a"}, engine()).candidate;
    // With no alias given, the first source of that table wins, here e. The alias o exists, but
    // its table is in another schema, so it does not match.
    EXPECT_EQ(Identifier::findTargetSourceComponent(candidate, "", engine()), item("e"));
    EXPECT_EQ(Identifier::findTargetSourceComponent(candidate, "m", engine()), item("m"));
    EXPECT_EQ(Identifier::findTargetSourceComponent(candidate, "o", engine()), nullptr);

    const ELEMSQLSourceExpr* from = obtainFromSQLExpression(engine());
    // Here an empty alias matches both sources of the table in this schema, not just the first.
    EXPECT_THAT(findTargetIdentifierSourceNodes(from, {Schema}, "a", "", true), ElementsAre(item("e"), item("m")));

    // The alias and aggregate sought are empty. Ignoring both stops at SUM(m.x), row 0; heeding
    // the aggregate passes on to m.x AS n, row 2; heeding the alias too rules that out because of
    // n. Row 1 belongs to e.
    const auto columnOfM = [&](bool ignoreAlias, bool ignoreAggregate) {
        return findTargetFieldColumnNode(obtainSelectSQLExpression(engine()), from, {Schema}, "a", "m", "x", "", "",
                                         ignoreAlias, ignoreAggregate);
    };
    EXPECT_EQ(columnOfM(true, true), rows(Select).at(0));
    EXPECT_EQ(columnOfM(true, false), rows(Select).at(2));
    EXPECT_EQ(columnOfM(false, false), nullptr);
}

TEST_P(Searches, LayersAreNamedByTheAliasesThatLeadToThem)
{
    // The second derived table has no alias, so neither it nor "hidden" inside it gets a path.
    load("SELECT * FROM (SELECT * FROM (SELECT 1) r) q, (SELECT * FROM (SELECT 1) hidden)");
    std::vector<NamePath> paths;
    for (const auto& entry : obtainTopLevelComponentPathMap(statement(), {"root"}))
        paths.push_back(entry.second);
    EXPECT_THAT(paths, testing::UnorderedElementsAre(Names{"root"}, Names{"root", "q"}, Names{"root", "q", "r"}));
}

TEST_P(Searches, ASubqueryOffersItsAliasesFieldsAndStars)
{
    // Expressions without an alias give no name. Named columns come before those of a star, and a
    // repeated name is kept once: "*, city" gives city, id, name. An unknown table adds nothing.
    const std::pair<const char*, Names> cases[] = {
        {"SELECT COUNT(*) AS n, x + 1 AS m, y, 1 FROM a", {"n", "m", "y"}},
        {"SELECT COUNT(*) FROM a", {}},
        {"SELECT *, city FROM customers", {"city", "id", "name"}},
        {"SELECT c.* FROM a, customers c", {"id", "name", "city"}},
        {"SELECT * FROM (SELECT * FROM big_orders) r, customers, missing", {"id", "price", "name", "city"}},
    };
    for (const auto& [sql, names] : cases) {
        load(std::string("SELECT * FROM (") + sql + ") q");
        answers.clear();
        fetch();
        hooks.settle();
        // Exactly one answer is expected per fetch, even when its list is empty.
        EXPECT_THAT(answers, ElementsAre(names)) << sql;
        EXPECT_EQ(obtainSubqueryFieldList(engine(), subquery()), names) << sql;
    }

    load("SELECT * FROM (SELECT 1 FROM customers) q");
    // A select list without columns counts as a star. The direct call does not wait for the
    // catalog, so it is still empty here, while the fetch brings the three names.
    subquery()->statement->select.columns.clear();
    EXPECT_THAT(obtainSubqueryFieldList(engine(), subquery()), IsEmpty());
    fetch();
    hooks.settle();
    EXPECT_THAT(answers.back(), ElementsAre("id", "name", "city"));
}

TEST_P(Searches, ASubqueryThatIsRemovedDuringTheFetchGetsNoAnswer)
{
    load("SELECT * FROM (SELECT * FROM (SELECT * FROM a) r) q");
    // The removal is queued from within the catalog fetch, so q disappears while its answer is
    // still pending.
    catalog.onFetch = [this](auto&) { engine()->runOnMainThread([this] { rows(From).remove({0}); }); };
    fetch();
    hooks.settle();
    // Shows that the removal did run, without which the empty list below would prove little.
    EXPECT_EQ(item("q"), nullptr);
    EXPECT_THAT(answers, IsEmpty());
}

TEST_P(Searches, ATableThatCannotBeReadDoesNotHoldBackTheOtherNames)
{
    load("SELECT * FROM (SELECT 1 AS n, * FROM a) q");
    // The name n comes from the select list and needs no catalog, so it is still delivered when
    // the star's table fails. The user gets a general message, and the exception's own text goes
    // to stderr.
    catalog.onFetch = [](auto&) { throw std::runtime_error("no access"); };
    testing::internal::CaptureStderr();
    fetch();
    hooks.settle();
    EXPECT_THAT(answers, ElementsAre(Names{"n"}));
    EXPECT_THAT(hooks.errors, ElementsAre("Query Builder could not complete the operation"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "no access\n");
}

QB_UNDER_BOTH_HOOKS(Searches);

} // namespace
} // namespace QB::Testing
