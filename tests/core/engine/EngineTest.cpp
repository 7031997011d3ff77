/*
 * Checks the engine's state around a query: the server and schema it is set to, the stack of
 * layers being edited, and the lock and notices of a modification. Tests change the engine through
 * its public calls and compare the notices they collect in order. Layer and server notices are
 * read right after the call, while those of a modification are read after settle(). The last tests
 * cover reading from a second thread and destroying the engine while jobs are running.
 */
#include "core/engine/QBEngine_MAC.h"
#include "core/model/Components.h"
#include "core/model/SourceTree.h"
#include "support/Hooks.h"

#include <gmock/gmock.h>

#include <future>

namespace QB {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::ThrowsMessage;

class Engine : public Testing::HookedTest {
protected:
    /// Collects what the engine posts under `name`, as `describe` puts it.
    void observe(const char* name, const std::function<std::string(const Notification&)>& describe)
    {
        // Bound to this engine's identifier, so what another engine posts under the same name is
        // not collected.
        subscriptions.push_back(NotificationCenter::defaultCenter().addObserver(
            name, engine->identifier(),
            [this, describe](const Notification& note) { heard.push_back(describe(note)); }));
    }

    void setRowCount(int count, bool changed = true)
    {
        // The block's return value tells the engine whether to announce a change. With changed set
        // to false the row count is still written, but nobody is told.
        const auto block = [&](ELEMSQLLimitExpr* limit) {
            limit->rowCount = count;
            return changed;
        };
        engine->modify<ELEMSQLLimitExpr>(TopLevelQueryComponentElementLimit, 0, block, this);
    }

    std::unique_ptr<QBEngine_MAC> engine = std::make_unique<QBEngine_MAC>();
    // Held for the whole test and, being declared after the engine, released before it.
    std::vector<Subscription> subscriptions;
    std::vector<std::string> heard;
};

TEST_P(Engine, AChangeOfServerStartsAnEmptyQuery)
{
    observe(TopLevelQueryComponentLayerDidChangeNotification, [](auto&) { return "layer"; });
    observe(DatabaseServerDidChangeNotification, [](auto&) { return "server"; });
    observe(CurrentSchemaDidChangeNotification, [](auto&) { return "schema"; });
    EXPECT_EQ(engine->buildQuery(), "");

    // The second round sets the same values and must post nothing, which leaves three notices in
    // all.
    for (int repeat = 0; repeat < 2; ++repeat) {
        engine->setDatabaseInfo(DatabaseTypeMySQL, 80000);
        engine->setCurrentSchema("shop");
    }
    EXPECT_THAT(heard, ElementsAre("layer", "server", "schema"));
    EXPECT_EQ(engine->topLevelQueryComponentLayerName(0), "(Main Query)");

    setRowCount(1);
    heard.clear();
    // A new version of the same server discards the query too, so the limit of 1 is gone from the
    // text. This posts the layer notice but not the server notice.
    engine->setDatabaseInfo(DatabaseTypeMySQL, 80001);
    EXPECT_THAT(heard, ElementsAre("layer"));
    EXPECT_EQ(engine->buildQuery(), "SELECT\n\t*");

    // This type has no query component: the current one is null, and building gives an empty text.
    engine->setDatabaseInfo(DatabaseTypeMongoDB, 0);
    EXPECT_EQ(engine->topLevelQueryComponentLayerName(0), "(Root)");
    EXPECT_EQ(engine->currentTopLevelQueryComponent(), nullptr);
    EXPECT_EQ(engine->buildQuery(), "");
}

TEST_P(Engine, LayersStackAboveTheRoot)
{
    engine->setDatabaseInfo(DatabaseTypeSQLite, 3);
    setRowCount(1);
    // Lives on the test's stack. The engine gets a plain pointer and must not delete it.
    SQLSelectStmtComponent inner;
    observe(TopLevelQueryComponentLayerDidChangeNotification,
            [&](auto& note) { return note.pointer("poppedLayer") == &inner ? "popped" : "pushed"; });

    engine->pushNewLayerTopLevelQueryComponent(&inner, "q");
    EXPECT_EQ(engine->currentTopLevelQueryComponent(), &inner);
    // The text is built from the root, even while another layer is on top.
    EXPECT_EQ(engine->buildQuery(), "SELECT\n\t*\nLIMIT 1");
    engine->popCurrentLayerTopLevelQueryComponent();
    EXPECT_THAT(heard, ElementsAre("pushed", "popped"));

    EXPECT_THAT(
        [&] { engine->popCurrentLayerTopLevelQueryComponent(); },
        ThrowsMessage<std::runtime_error>("popCurrentLayerTopLevelQueryComponent: You cannot pop the root layer"));
    // Only layer 0 is left after the pop, so index 1 is already out of range.
    EXPECT_THAT([&] { engine->topLevelQueryComponent(1); },
                ThrowsMessage<std::runtime_error>("topLevelQueryComponentLayerName: Out of bound"));
}

TEST_P(Engine, AnEditThatRemovesASubqueryClosesTheLayersOpenedOnIt)
{
    engine->setDatabaseInfo(DatabaseTypeSQLite, 3);
    engine->parseQuery("SELECT * FROM (SELECT * FROM (SELECT * FROM a) AS r) AS q");
    hooks.settle();
    // Finds the first subquery in the FROM clause of a statement; at(0) throws if there is none.
    const auto subqueryOf = [](AbstractTopLevelQueryComponent* component) {
        const auto* statement = dynamic_cast<SQLSelectStmtComponent*>(component);
        return Tools::obtainItemSourceComponents<SQLSubquerySourceComponent>(statement->from.root.get()).at(0);
    };
    // Each round starts from the layer opened last, so the first opens q and the second opens r
    // inside it.
    for (int layer = 0; layer < 2; ++layer)
        engine->pushNewLayerTopLevelQueryComponent(subqueryOf(engine->currentTopLevelQueryComponent())->statement.get(),
                                                   "inner");
    observe(TopLevelQueryComponentLayerDidChangeNotification, [](auto&) { return "popped"; });

    // As from a panel that still shows the outer query while the inner one is open.
    engine->modify<ELEMSQLSourceExpr>(
        TopLevelQueryComponentElementFrom, 0,
        [](ELEMSQLSourceExpr* from) {
            // Destroys both subqueries while layers 1 and 2 still point at them. The engine has to
            // close these layers, or the current component would be a dangling pointer.
            from->root.reset();
            return true;
        },
        this);
    hooks.settle();
    EXPECT_EQ(engine->currentTopLevelQueryComponentLayer(), 0);
    // One notice for each closed layer.
    EXPECT_THAT(heard, ElementsAre("popped", "popped"));
    EXPECT_EQ(engine->currentTopLevelQueryComponent(), engine->topLevelQueryComponent(0));
}

TEST_P(Engine, AModificationIsAnnouncedOnceAndOnlyToItsOwnObservers)
{
    engine->setDatabaseInfo(DatabaseTypeSQLite, 3);
    engine->registerNotifyChangeListener(TopLevelQueryComponentElementModifiedNotification, [&](auto&, auto* payload) {
        heard.push_back("listener " + std::to_string(payload->at("elements[0]").intValue()));
    });
    // Registered and removed at once; a call to it fails the test.
    const auto gone = engine->registerNotifyChangeListener(TopLevelQueryComponentElementModifiedNotification,
                                                           [](auto&, auto*) { ADD_FAILURE(); });
    engine->unregisterNotifyChangeListener(TopLevelQueryComponentElementModifiedNotification, gone);
    observe(TopLevelQueryComponentElementDidModifyNotification, [this](const Notification& note) {
        EXPECT_EQ(note.pointer(ComponentModifiedNotificationKeySender), this);
        EXPECT_THAT(note.list(ComponentModifiedNotificationKeyChanged), ElementsAre(6));
        return "observer";
    });
    QBEngine_MAC other;
    other.setDatabaseInfo(DatabaseTypeSQLite, 3);

    // Of these three calls only the last may be heard. The first comes from another engine, and
    // the second reports no change.
    other.modify_notify(TopLevelQueryComponentElementFrom, 0, nullptr);
    setRowCount(1, false);
    setRowCount(2);
    hooks.settle();
    // 6 is the number of the limit element. The listener and the observer each hear of the change
    // once.
    EXPECT_THAT(heard, ElementsAre("listener 6", "observer"));
}

TEST_P(Engine, AFailedModificationLeavesNoLockAndNoNotice)
{
    engine->setDatabaseInfo(DatabaseTypeSQLite, 3);
    observe(TopLevelQueryComponentElementDidModifyNotification, [](auto&) { return "modified"; });
    // Throws if it is run at all, which also shows in the cases below whether the engine got as
    // far as calling it.
    const auto fail = [](auto*) -> bool { throw std::logic_error("block"); };

    EXPECT_THROW(engine->modify(TopLevelQueryComponentElementWhere, 0, fail, nullptr), std::logic_error);
    EXPECT_THAT([&] { engine->modify(TopLevelQueryComponentElementWhere, 0, {}, nullptr); },
                ThrowsMessage<std::runtime_error>("No modification block"));
    // 7 is one past the limit element.
    EXPECT_THAT([&] { engine->modify(TopLevelQueryComponentElementEnum(7), 0, fail, nullptr); },
                ThrowsMessage<std::runtime_error>("Unexpected TopLevelQueryComponentElement"));
    testing::internal::CaptureStderr();
    // The type asked for does not belong to the WHERE element. The engine logs this and leaves the
    // block alone, as otherwise its logic_error would escape here.
    engine->modify<ELEMSQLLimitExpr>(TopLevelQueryComponentElementWhere, 0, fail, nullptr);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::StartsWith("Inconsistent component requested"));

    // Has to run on another thread: a recursive mutex would let its own thread in again, and
    // trying a plain one twice from the same thread is undefined.
    const auto tryLock = [&] {
        return std::unique_lock(engine->queryComponentAccessMutex(), std::try_to_lock).owns_lock();
    };
    EXPECT_TRUE(std::async(std::launch::async, tryLock).get());
    hooks.settle();
    EXPECT_THAT(heard, IsEmpty());
}

TEST_P(Engine, AnotherThreadMayReadTheLayersUnderTheAccessMutex)
{
    engine->setDatabaseInfo(DatabaseTypeSQLite, 3);
    SQLSelectStmtComponent inner;
    std::atomic<bool> done = false;
    std::atomic<int> reads = 0;
    // Stands in for a background reader. The engine's own calls must take the same mutex, or this
    // thread could meet a layer that is half replaced.
    auto reader = std::async(std::launch::async, [&] {
        // Goes on until at least one read is done, even if the other thread finishes all its
        // rounds first.
        while (!done || reads == 0) {
            const std::lock_guard lock(engine->queryComponentAccessMutex());
            const auto* current = engine->currentTopLevelQueryComponent();
            // Under the lock there is a current component at each moment, either inner or a root
            // statement, and never null.
            EXPECT_TRUE(current == &inner || dynamic_cast<const SQLSelectStmtComponent*>(current));
            EXPECT_NE(engine->currentSchema(), "none");
            ++reads;
        }
    });
    for (int round = 0; round < 200; ++round) {
        engine->pushNewLayerTopLevelQueryComponent(&inner, "q");
        engine->popCurrentLayerTopLevelQueryComponent();
        // The version differs in each round, so the root statement is replaced each time and not
        // left as it was.
        engine->setDatabaseInfo(DatabaseTypeSQLite, 4 + round);
        engine->setCurrentSchema("s" + std::to_string(round));
    }
    done = true;
    // Waits for the reader before inner and the counters go out of scope, and passes on an
    // exception from it.
    reader.get();
}

QB_UNDER_BOTH_HOOKS(Engine);

TEST(EngineDeletion, DropsQueuedJobsAndWaitsForRunningOnes)
{
    // Asks for the threaded hooks, since the job has to run while this thread is in the
    // destructor.
    Testing::Hooks hooks(Testing::HookPair::Threaded);
    auto engine = std::make_unique<QBEngine_MAC>();
    std::promise<void> begun;
    bool finished = false;

    // The job keeps a raw pointer, because reset() clears the unique_ptr before it runs the
    // destructor.
    engine->runInBackground([&, running = engine.get()] {
        begun.set_value();
        // Gives the main thread time to enter the destructor while the job is still busy.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        // Waiting for a main thread that is itself waiting in the destructor would never end.
        running->addRefreshRootIdentifierCandidateChildrenRequest(false);
        running->refreshRequestedIdentifierCandidateChildren(false);
        finished = true;
    });
    // Still queued behind the running job when the engine goes, so it must be dropped, like the
    // one for the main thread below.
    engine->runInBackground([] { ADD_FAILURE(); });
    engine->runOnMainThread([] { ADD_FAILURE(); });
    // Without this wait the first job could itself be dropped from the queue, and finished would
    // stay false.
    begun.get_future().wait();
    engine.reset();
    // Can be read without a lock, as the destructor has waited for the job that writes it.
    EXPECT_TRUE(finished);
}

} // namespace
} // namespace QB
