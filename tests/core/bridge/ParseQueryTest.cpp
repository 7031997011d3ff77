// Reading a text through the engine, across the thread hooks.
#include "support/Catalog.h"
#include "support/Hooks.h"
#include "support/Query.h"

#include <gmock/gmock.h>

namespace QB::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Logs callbacks and notices in one list, so that their order can be compared. The work may be
// spread over threads, and hooks.settle() has to run before the results are looked at.
class ParseQuery : public HookedTest {
protected:
    ParseQuery()
    {
        engine->setDatabaseInfo(DatabaseTypeSQLite, 0);
        engine->setCurrentSchema("shop");
        // The statement is built inside the listener, so the log shows what the engine held at the
        // moment of the notice.
        engine->registerNotifyChangeListener(TopLevelQueryComponentElementModifiedNotification,
                                             [this](const auto&, auto*) { events.push_back("modified: " + sql()); });
        engine->registerNotifyChangeListener(ParsingQueryUnsupportedNotification,
                                             [this](const auto&, auto*) { events.emplace_back("unsupported"); });
    }

    void parse(const std::string& text)
    {
        engine->parseQuery(text, [this](bool succeeded, QBRange range) {
            const auto [start, length] = range;
            events.push_back((succeeded ? "read " : "refused ") + std::to_string(start) + " " + std::to_string(length));
        });
    }

    std::string sql() const { return folded(engine->buildQuery()); }

    // Declared before the engine and so destroyed after it.
    Catalog catalog = shopCatalog();
    std::unique_ptr<QBEngine> engine = std::make_unique<QBEngine_MAC>();
    std::vector<std::string> events;
};

TEST_P(ParseQuery, CallsBackThenNotifiesAndARefusalLeavesAnEmptyStatement)
{
    // Two leading blanks give the first range its start of 2, and its length of 15 leaves out the
    // trailing one. A refusal has no range, resets the statement to SELECT * and adds
    // "unsupported" after the change. The empty text also gives -1 and 0 but counts as read, so
    // there is a single error.
    for (const char* text : {"  SELECT a FROM t ", "SELECT a FROM t WHERE", "SELECT 1", ""})
        parse(text);
    hooks.settle();
    EXPECT_THAT(events,
                ElementsAre("read 2 15", "modified: SELECT a FROM t", "refused -1 0", "modified: SELECT *",
                            "unsupported", "read 0 8", "modified: SELECT 1", "read -1 0", "modified: SELECT *"));
    EXPECT_EQ(hooks.errors.size(), 1U);
    EXPECT_FALSE(engine->isParsingQuery());
}

TEST_P(ParseQuery, FetchesTheFieldsOfItsTablesAfterTheNotice)
{
    catalog.onFetch = [this](const NamePath& path) {
        // In a path of two names the second is the table.
        if (path.size() == 2)
            events.push_back("fetch " + path[1]);
    };
    catalog.serve(*engine);
    parse("SELECT 1 FROM orders");
    hooks.settle();
    EXPECT_THAT(events, ElementsAre("read 0 20", "modified: SELECT 1 FROM orders", "fetch orders"));
}

TEST_P(ParseQuery, TellsATextThatCameTooLateFromARefusal)
{
    // A host's pool of threads may finish the texts in any order.
    std::vector<Callback::Job> jobs;
    // Jobs are collected instead of run, which lets the test pick the order in which they finish.
    Callback::runOperationOnDispatchedThread = [&jobs](Callback::Job job) { jobs.push_back(std::move(job)); };
    std::vector<std::string> outcomes;
    for (const char* text : {"SELECT 1", "SELECT 2 FROM", "SELECT 3"}) {
        engine->parseQuery(text, [&outcomes, text](QBEngine::ParseOutcome outcome, QBRange range) {
            constexpr const char* Names[] = {"read", "refused", "too late"};
            // Indexed by the value of the outcome, so the names must keep the order of the
            // enumerators.
            outcomes.push_back(std::string(text) + ": " + Names[static_cast<int>(outcome)] + " " +
                               std::to_string(range.start));
        });
    }
    // The second text finishes first and is refused, then the third is read. The first arrives
    // after a newer one and is dropped as too late, without an error of its own.
    for (const size_t job : {1, 2, 0}) {
        jobs[job]();
        hooks.settle();
    }
    EXPECT_THAT(outcomes, ElementsAre("SELECT 2 FROM: refused -1", "SELECT 3: read 0", "SELECT 1: too late -1"));
    EXPECT_EQ(sql(), "SELECT 3");
    EXPECT_EQ(hooks.errors.size(), 1U);
}

QB_UNDER_BOTH_HOOKS(ParseQuery);

class BackgroundParse : public ParseQuery {};

// Two texts are waiting at once, and until the hooks settle the engine still shows the statement
// read before them. Of the two, the later one wins.
TEST_P(BackgroundParse, LeavesTheShownStatementAloneUntilTheMainThreadTakesTheResult)
{
    parse("SELECT 1");
    hooks.settle();
    parse("SELECT 2");
    parse("SELECT 3");
    EXPECT_EQ(sql(), "SELECT 1");
    EXPECT_TRUE(engine->isParsingQuery());

    hooks.settle();
    EXPECT_EQ(sql(), "SELECT 3");
    EXPECT_FALSE(engine->isParsingQuery());
}

TEST_P(BackgroundParse, DropsTheResultForALayerThatIsGone)
{
    parse("SELECT * FROM (SELECT 1) AS d");
    hooks.settle();
    const auto& main = dynamic_cast<SQLSelectStmtComponent&>(*engine->currentTopLevelQueryComponent());
    const auto& subquery = dynamic_cast<SQLSubquerySourceComponent&>(*main.from.root->value);
    engine->pushNewLayerTopLevelQueryComponent(subquery.statement.get(), "d");
    events.clear();

    // Parsing starts on the layer of the subquery, which is closed before the result arrives. The
    // callback still gets its answer, a refusal without a range, but the outer statement stays as
    // it was and no change is announced.
    parse("SELECT 2");
    engine->popCurrentLayerTopLevelQueryComponent();
    hooks.settle();
    EXPECT_THAT(events, ElementsAre("refused -1 0"));
    EXPECT_EQ(sql(), "SELECT * FROM ( SELECT 1 ) AS d");
}

TEST_P(BackgroundParse, OutlivesItsEngineQuietly)
{
    parse("SELECT 1");
    // The engine goes while its text is still being parsed; neither the callback nor a listener
    // may run afterwards.
    engine.reset();
    hooks.settle();
    EXPECT_THAT(events, IsEmpty());
}

// These tests look at the time between the call and the taking of its result, so they run with the
// threaded hooks alone.
INSTANTIATE_TEST_SUITE_P(, BackgroundParse, testing::Values(HookPair::Threaded), nameOfHookPair);

} // namespace
} // namespace QB::Testing
