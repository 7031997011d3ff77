/*
 * A panel that logs what it hears is attached to one of two engines, and the log must hold just
 * the changes meant for it. Notices are compared after hooks.settle(), so the order of the calls
 * before it matters.
 */
#include "controls/QBTopLevelElementPanelViewController.h"

#include "core/engine/QBEngine_MAC.h"
#include "support/Hooks.h"

#include <gmock/gmock.h>

using namespace QB;
using namespace QB::Testing;

namespace {

struct ListeningPanel : QBTopLevelElementPanelViewController {
    void relatedElementModified(const Elements& changed, const void* sender) override
    {
        log.push_back(testing::PrintToString(changed) + (sender == this ? " by itself" : ""));
    }
    void layerDidChange() override { log.push_back("layer"); }

    std::vector<std::string> log;
};

class PanelBase : public HookedTest {};

TEST_P(PanelBase, HearsOnlyOfItsOwnClausesAndEngineAndOnlyWhileItLives)
{
    QBEngine_MAC engine, other;
    engine.setDatabaseInfo(DatabaseTypeSQLite, 0);
    auto panel = std::make_unique<ListeningPanel>();
    panel->setRepresentedElements({TopLevelQueryComponentElementWhere, TopLevelQueryComponentElementHaving});
    panel->setEngine(&engine);
    // Setting the same engine again must not register the panel twice, or each entry of the log
    // would appear double.
    panel->setEngine(&engine);

    other.setDatabaseInfo(DatabaseTypeSQLite, 0);
    // Neither a clause of the other engine nor the unrepresented FROM is heard; HAVING is, with
    // the panel as its sender.
    other.modify_notify(TopLevelQueryComponentElementWhere, 0, nullptr);
    engine.modify_notify(TopLevelQueryComponentElementFrom, 0, nullptr);
    engine.modify_notify(TopLevelQueryComponentElementHaving, 0, panel.get());
    engine.setDatabaseInfo(DatabaseTypeMySQL, 0);
    hooks.settle();
    EXPECT_THAT(panel->log, testing::ElementsAre("{ 4 } by itself", "layer"));

    engine.setDatabaseInfo(DatabaseTypeOracle, 0);
    // The panel dies before the notices are settled, so a late one must not reach it.
    panel.reset();
    hooks.settle();
}

QB_UNDER_BOTH_HOOKS(PanelBase);

} // namespace
