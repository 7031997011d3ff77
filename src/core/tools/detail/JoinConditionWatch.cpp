/*
 * Resolves the fields of the ON conditions to items before an edit, and afterwards compares each
 * item's reach with what it was. The constructor must run before the edit and `brokenConditions`
 * after it, on the same root slot, which is held by reference and has to outlive the watch. The
 * ids that come back are what `removeJoinConditions` prunes by.
 */
#include "core/tools/detail/JoinConditionWatch.h"

#include "core/model/Components.h"
#include "core/model/SourceTree.h"
#include "core/tools/detail/ConditionChain.h"
#include "core/tools/detail/SourceScopes.h"

namespace QB::Tools::Detail {

JoinConditionWatch::JoinConditionWatch(const SourceSlot& root, DatabaseType type) : _root(root)
{
    const SourceScopes scopes(root.get(), type);
    for (SQLJoinSourceNodeComponent* join : scopes.joins()) {
        for (SQLAbstractConditionComponent* condition : conditionsOf(join->conditions.get())) {
            for (const SQLFieldColumnComponent* field : fieldsOfCondition(condition)) {
                if (SQLAbstractSourceComponent* item = scopes.itemOf(*field))
                    _references.push_back({join, condition, item, scopes.reaches(join, item)});
            }
        }
    }
}

JoinConditionWatch::Ids JoinConditionWatch::brokenConditions() const
{
    const SourceScopes scopes(_root.get());
    Ids broken;
    for (const auto& [join, condition, item, wasInReach] : _references) {
        // An item moved out of the join's range is alive yet breaks a condition that used to reach
        // it. One that was out of reach from the start breaks its condition just by being
        // destroyed.
        const bool isBroken = wasInReach ? !scopes.reaches(join, item) : item.expired();
        if (isBroken && condition)
            broken.insert(condition.id());
    }
    return broken;
}

void removeJoinConditions(const SourceNode* root, const JoinConditionWatch::Ids& conditions)
{
    if (conditions.empty())
        return;
    const auto isListed = [&](const SQLAbstractConditionComponent& condition) {
        return conditions.contains(condition.instanceId());
    };
    // A join left without any waits for a new one, and is marked until it has it.
    for (SQLJoinSourceNodeComponent* join : obtainItemSourceComponents<SQLJoinSourceNodeComponent>(root))
        pruneConditions(join->conditions, isListed);
}

} // namespace QB::Tools::Detail
