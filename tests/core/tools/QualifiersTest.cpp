// Whatever the edits left, the text is written in one style: a new reading of it finds that style, and writes the same
// text again.

#include "core/base/Callback.h"
#include "core/base/ScopeExit.h"
#include "core/tools/Editing.h"
#include "core/tools/FieldSelection.h"
#include "quoting/IdentifierQuoting.h"

namespace QB::Testing {
namespace {

class Qualifiers : public Editing {
protected:
    void enter(const std::string& alias)
    {
        auto* subquery = dynamic_cast<SQLSubquerySourceComponent*>(item(alias));
        ASSERT_TRUE(subquery);
        engine()->pushNewLayerTopLevelQueryComponent(subquery->statement.get(), alias);
    }

    /// The query as a new engine reads and writes its text.
    std::string readAgain()
    {
        const Query again(engine()->buildQuery(), DatabaseTypeSQLite, Schema);
        hooks.settle();
        return again.sql();
    }
};

TEST_P(Qualifiers, AnEditedQueryReadsBackAsTheSameText)
{
    struct Case {
        const char* sql;
        std::function<void()> edit;
    };
    const Case cases[] = {
        // "All fields" is the star of the one item, as a reading takes it.
        {"SELECT c.id FROM c ORDER BY c.y", [this] { rows(Select).insert(0, allFields()); }},
        // The fields that were bare beside the other item of FROM.
        {"SELECT c.id, x FROM a, c ORDER BY y", [this] { rows(From).remove({0}); }},
        {"SELECT x FROM a, c GROUP BY y, z ORDER BY COUNT(*)", [this] { rows(From).remove({0}); }},
        // A subquery's star, in a query that qualifies its fields.
        {"SELECT q.id FROM (SELECT * FROM a, b) AS q, c",
         [this] {
             enter("q");
             rows(From).remove({2});
         }},
        {"SELECT q.id FROM (SELECT c.id FROM c) AS q, d",
         [this] {
             enter("q");
             rows(Select).remove({0});
         }},
        // A field left by a removed item, whose qualifier names the item added in its place, beside a bare star.
        {"SELECT id FROM c",
         [this] {
             rows(From).remove({0});
             rows(From).insert(0, table("c"));
             Tools::SQL::changeItemComponentFieldSelection(engine(), nullptr, item("c"), "", true);
         }},
        // The one item inside a bracket, whose fields a reading binds bare names to.
        {"SELECT b.x FROM (b)", [this] { rows(Select).remove({0}); }},
        {"SELECT x FROM (b)", [this] { rows(Select).insert(1, allFields()); }},
        // Once no column of the select list is bare, nothing in the text tells that style.
        {"SELECT id FROM c ORDER BY y", [this] { rows(Select).replace(0, expression("1")); }},
        {"SELECT id, COUNT(*) FROM c GROUP BY id", [this] { rows(Select).remove({0}); }},
    };
    for (const Case& each : cases) {
        load(each.sql);
        each.edit();
        SCOPED_TRACE(std::string(each.sql) + "\nedited: " + sql());
        EXPECT_EQ(readAgain(), sql());
    }
}

TEST_P(Qualifiers, ABareKeyThatNamesAColumnOfTheResultStaysBare)
{
    // PostgreSQL calls the column c.x::text after x, and sorts by it rather than by the field.
    load("SELECT c.x::text FROM a, c ORDER BY x, y", DatabaseTypePostgreSQL);
    rows(From).remove({0});
    EXPECT_EQ(sql(), "SELECT c.x::text FROM c ORDER BY x, c.y");
}

// SQLite reads a bare name in double quotes as a text, which only the server binds to a column of that name.
TEST_P(Qualifiers, AFieldThatSQLiteQuotesReadsBackAsTheField)
{
    Callback::formatIdentifier = Host::formatIdentifier;
    const ScopeExit restore([] { Callback::formatIdentifier = Callback::DefaultImpl::formatIdentifier_default; });
    load("SELECT x FROM c WHERE x > 1");
    rows(Select).insert(0, Tools::SQL::makeFieldColumn(item("c"), "two words"));
    const Query again(engine()->buildQuery(), DatabaseTypeSQLite, Schema);
    hooks.settle();
    const auto* field = dynamic_cast<const SQLFieldColumnComponent*>(again.statement().select.columns.at(0).get());
    ASSERT_TRUE(field) << sql();
    EXPECT_EQ(field->name, "two words");
    EXPECT_EQ(again.clause(Where), "x > 1");
}

QB_UNDER_BOTH_HOOKS(Qualifiers);

} // namespace
} // namespace QB::Testing
