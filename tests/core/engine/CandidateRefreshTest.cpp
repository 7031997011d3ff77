/*
 * Checks how the engine loads the children of its tree of identifier candidates. Tests queue
 * requests for name paths and start a batch; an updater then fills each node, with a notice to the
 * listeners before and after. The fixture writes these notices into one string, so a single
 * comparison covers order, number of fetches and number of children. The tests also cover requests
 * made from within a listener, failing updaters and changes that stay hidden until the updater
 * returns.
 */
#include "core/base/Thread.h"
#include "core/engine/QBEngine_MAC.h"
#include "support/Catalog.h"
#include "support/Hooks.h"

#include <gmock/gmock.h>

namespace QB {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class CandidateRefresh : public Testing::HookedTest {
protected:
    CandidateRefresh()
    {
        catalog.serve(engine);
        listen(IdentifierCandidateChildrenUpdateBegunNotification, "(");
        listen(IdentifierCandidateChildrenUpdateEndedNotification, ")");
    }

    /// Writes "(name" and "name)" for the notices, with the number of children in place of the closing name.
    void listen(const char* name, const std::string& mark)
    {
        // A null node stands for the root. The two marks together give one entry, such as (shop
        // 9): the first notice adds the bracket and name, the second the count and closing
        // bracket.
        engine.registerNotifyChangeListener(name, [this, mark](auto&, const PropertyMap* payload) {
            EXPECT_TRUE(Tools::Thread::checkIsOnMainThread());
            EXPECT_TRUE(engine.isRefreshingIdentifierCandidateChildren());
            const auto* node = static_cast<QBIdentifierCandidate*>(payload->at("ident").pointerValue());
            const auto& children = (node ? node : engine.identifierCandidateRootNode())->children;
            notices += mark == "(" ? "(" + (node ? node->name : "root") : " " + std::to_string(children.size()) + ")";
        });
    }

    /// The notices of one batch.
    std::string refresh(const std::vector<NamePath>& paths, bool force = false)
    {
        // Drops what earlier batches wrote, so the result covers this call alone.
        notices.clear();
        for (const NamePath& path : paths)
            engine.addRefreshIdentifierCandidateChildrenRequest(path, force);
        // With true the work may still be under way when the call returns; the notices can be read
        // only after settle().
        engine.refreshRequestedIdentifierCandidateChildren(true);
        hooks.settle();
        EXPECT_FALSE(engine.isRefreshingIdentifierCandidateChildren());
        return notices;
    }

    // Needs a root that has been loaded, as at() throws on an empty list. The pointer leads to the
    // current node, so it is fetched anew after a refresh.
    QBIdentifierCandidate* orders()
    {
        return engine.identifierCandidateRootNode()->children.at(0)->childNamed("orders");
    }

    // Members are destroyed in reverse order, so the engine goes before the catalog that serves
    // it.
    Testing::Catalog catalog = Testing::shopCatalog();
    QBEngine_MAC engine;
    std::string notices;
};

TEST_P(CandidateRefresh, FetchesWhatIsMissingOnTheWayShortestPathFirst)
{
    // The deepest path is asked for first, yet root and shop must be loaded before orders can be
    // found. The unknown path nowhere gives no notice and no error.
    EXPECT_EQ(refresh({{"shop", "orders"}, {"nowhere", "t"}, {}}), "(root 1)(shop 9)(orders 4)");
    // Nothing is fetched twice without force, and ORDERS counts as the same name.
    EXPECT_EQ(refresh({{"shop", "orders"}, {"shop", "ORDERS"}}), "");

    const QBIdentifierCandidate* formerId = orders()->children[0];
    // Force reloads the last node of the path only, not its parents. The children are new objects,
    // but a pointer to an old one must stay readable, path included.
    EXPECT_EQ(refresh({{"shop", "orders"}}, true), "(orders 4)");
    EXPECT_NE(orders()->children[0], formerId);
    EXPECT_THAT(formerId->namePath(), ElementsAre("shop", "orders", "id"));
    EXPECT_THAT(hooks.errors, IsEmpty());
}

TEST_P(CandidateRefresh, AListenerMayAskForMore)
{
    engine.registerNotifyChangeListener(IdentifierCandidateChildrenUpdateEndedNotification, [&](auto&, auto* payload) {
        // Only the root's notice asks for more; without this return the notices for shop and a
        // would ask again.
        if (payload->at("ident").pointerValue())
            return;
        // One request runs at once and one later, both from inside a batch that has not finished.
        engine.addRefreshIdentifierCandidateChildrenRequest(NamePath{"shop"}, false);
        engine.refreshRequestedIdentifierCandidateChildren(false);
        engine.addRefreshIdentifierCandidateChildrenRequest(NamePath{"shop", "a"}, false);
        engine.refreshRequestedIdentifierCandidateChildren(true);
    });
    EXPECT_EQ(refresh({{}}), "(root 1)(shop 9)(a 4)");
}

TEST_P(CandidateRefresh, RunsAtOnceOnTheMainThread)
{
    engine.addRefreshRootIdentifierCandidateChildrenRequest(false);
    // With false the work is complete on return, so there is no settle() here.
    engine.refreshRequestedIdentifierCandidateChildren(false);
    EXPECT_EQ(notices, "(root 1)");
}

TEST_P(CandidateRefresh, AFailingUpdaterChangesNothingAndStopsNoOtherRequest)
{
    refresh({{"shop", "orders"}});
    // The updater empties the node and adds one child before it throws for orders. That node must
    // still show its four old children, while a, which comes next, ends with the one new child.
    engine.registerIdentifierCandidateChildrenUpdater([](auto* accessor, auto* node) {
        accessor->removeAllChildIdentifier(node);
        accessor->createAndAddChildIdentifier(node);
        if (accessor->getIdentifierName(node) == "orders")
            throw std::runtime_error("connection lost");
    });
    testing::internal::CaptureStderr();
    EXPECT_EQ(refresh({{"shop", "orders"}, {"shop", "a"}}, true), "(orders 4)(a 1)");
    EXPECT_THAT(hooks.errors, ElementsAre("Query Builder could not complete the operation"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "connection lost\n");

    engine.registerIdentifierCandidateChildrenUpdater({});
    engine.addRefreshRootIdentifierCandidateChildrenRequest(true);
    // A direct call hands the exception to its caller instead of the error hook, and must still
    // clear the refreshing flag.
    EXPECT_THAT([&] { engine.refreshRequestedIdentifierCandidateChildren(false); },
                testing::ThrowsMessage<std::runtime_error>("identCand: Updater not set"));
    EXPECT_FALSE(engine.isRefreshingIdentifierCandidateChildren());
}

TEST_P(CandidateRefresh, AFaultShowsTheUserASentenceAndLogsItsText)
{
    engine.registerIdentifierCandidateChildrenUpdater({});
    testing::internal::CaptureStderr();
    // The closing notice comes even when there is no updater, so a listener that shows progress is
    // not left waiting.
    EXPECT_EQ(refresh({{}}, true), "(root 0)");
    EXPECT_THAT(hooks.errors, ElementsAre("Query Builder could not complete the operation"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "identCand: Updater not set\n");
}

TEST_P(CandidateRefresh, OnlyTheUpdaterSeesItsChangesUntilItHasReturned)
{
    engine.registerIdentifierCandidateChildrenUpdater([this](auto* accessor, auto*) {
        // For the accessor null means the root, both as the parent to add to and as the answer for
        // a child of the root. Removing the same child twice gives false, and an index past the
        // end gives null.
        auto* kept = accessor->createAndAddChildIdentifier(nullptr);
        auto* dropped = accessor->createAndAddChildIdentifier(nullptr);
        accessor->setIdentifierName(kept, "s");
        accessor->setIdentifierContextData(kept, this);
        EXPECT_EQ(accessor->parentIdentifier(accessor->createAndAddChildIdentifier(kept)), kept);
        EXPECT_EQ(accessor->parentIdentifier(kept), nullptr);
        EXPECT_TRUE(accessor->removeChildIdentifier(nullptr, dropped));
        EXPECT_FALSE(accessor->removeChildIdentifier(nullptr, dropped));
        EXPECT_EQ(accessor->childIdentifierAt(nullptr, 0), kept);
        EXPECT_EQ(accessor->childIdentifierAt(nullptr, 1), nullptr);
        // The accessor already sees kept, but the engine's own tree is still empty until the
        // updater returns.
        EXPECT_THAT(engine.identifierCandidateRootNode()->children, IsEmpty());
    });
    // One child is counted: dropped was removed, and the unnamed node sits below kept.
    EXPECT_EQ(refresh({{}}), "(root 1)");
    EXPECT_EQ(engine.identifierCandidateRootNode()->childNamed("s")->contextData, this);
}

QB_UNDER_BOTH_HOOKS(CandidateRefresh);

} // namespace
} // namespace QB
