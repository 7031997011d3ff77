/*
 * Works out, before an edit, which items could supply a column to each USING or NATURAL join, and
 * after the edit marks the joins that have lost such an item. The constructor compares the columns
 * of an item with those of the other side, or with the USING list, and keeps instance ids.
 * `finish` looks those ids up in the edited tree and sets `lostMatchOf`. Where columns are not
 * known, an item counts as a possible match, so the watch errs towards marking a join.
 */
#include "core/tools/detail/JoinMatches.h"

#include "core/bridge/TextNames.h"
#include "core/engine/QBEngine.h"
#include "core/engine/QBIdentifierCandidate.h"
#include "core/model/Components.h"
#include "core/model/SourceTree.h"
#include "core/tools/IdentifierLookup.h"
#include "core/tools/SubqueryFields.h"
#include "core/tools/detail/JoinKinds.h"
#include "core/tools/detail/SourceScopes.h"

#include <algorithm>
#include <unordered_set>

namespace QB::Tools::Detail {

namespace {

/// None where the host has not told them.
std::optional<std::vector<std::string>> knownColumnsOf(const SQLAbstractSourceComponent& item, const QBEngine& engine)
{
    if (const auto* subquery = dynamic_cast<const SQLSubquerySourceComponent*>(&item))
        return obtainKnownSubqueryFieldList(&engine, subquery);
    const QBIdentifierCandidate* table = Identifier::findTargetIdentifierCandidate(&item, &engine, true).candidate;
    // A table with an empty list of children counts as not known, rather than as a table without
    // columns; otherwise it would never be watched.
    if (!dynamic_cast<const SQLIdentifierSourceComponent*>(&item) || !table || table->children.empty())
        return std::nullopt;
    return table->childNames();
}

/// Whether columns of the item may be among `names`; any may be where `names` is unknown.
bool mayGiveOneOf(const std::optional<std::vector<std::string>>& columns,
                  const std::optional<std::vector<std::string>>& names, DatabaseType type)
{
    if (!columns || !names)
        return true;
    return std::ranges::any_of(*columns, [&](const std::string& column) {
        return std::ranges::any_of(*names,
                                   [&](const std::string& name) { return namesSameColumn(type, column, name); });
    });
}

/// The names that USING lists; none where it lists what is not a bare name.
std::optional<std::vector<std::string>> listedNames(const SQLJoinSourceNodeComponent& join, DatabaseType type)
{
    std::vector<std::string> names;
    for (const TextNames::NameRun& run : TextNames::readNames(join.usingList(), type).runs) {
        // A single qualified name or call makes the whole list unknown, and `mayGiveOneOf` then
        // accepts all items on both sides.
        if (run.parts.size() != 1 || run.isCall)
            return std::nullopt;
        names.push_back(run.parts.front().name);
    }
    return names;
}

/// The columns of the items in [begin, end); none where one of them is not known.
std::optional<std::vector<std::string>> columnsOfItems(const SourceScopes& scopes, int begin, int end,
                                                       const QBEngine& engine)
{
    std::vector<std::string> columns;
    for (int position = begin; position < end; ++position) {
        const SQLAbstractSourceComponent& item = *scopes.items().at(position);
        // A bracket has a position among the items but is no source of columns, and asking for its
        // columns would make the whole range unknown.
        if (dynamic_cast<const SQLBracketedSourceNodeComponent*>(&item))
            continue;
        const auto known = knownColumnsOf(item, engine);
        // A partial list would wrongly rule out matches with the item that is not known, so one
        // such item makes the answer none.
        if (!known)
            return std::nullopt;
        columns.insert(columns.end(), known->begin(), known->end());
    }
    return columns;
}

} // namespace

JoinMatchWatch::JoinMatchWatch(const ELEMSQLSourceExpr& from, const QBEngine& engine)
{
    const DatabaseType type = engine.databaseType();
    const auto joins = obtainItemSourceComponents<SQLJoinSourceNodeComponent>(from.root.get());
    // Without a join by names there is nothing to watch, and the scopes need not be built.
    if (std::ranges::none_of(joins, [](const auto* join) { return matchesByName(*join); }))
        return;
    const SourceScopes scopes(from.root.get(), type);
    for (const SQLJoinSourceNodeComponent* join : scopes.joins()) {
        const SourceScopes::Reach* reach = matchesByName(*join) ? scopes.reachOf(join) : nullptr;
        if (!reach)
            continue;
        // SQLite takes the items before a comma into the join after it.
        const int begin = type == DatabaseTypeSQLite ? scopes.levelBeginOf(join) : reach->begin;
        const bool isNatural = join->isNatural();
        const auto listed = isNatural ? std::nullopt : listedNames(*join, type);
        // USING gives both sides the same list to be compared with. NATURAL has no list, so each
        // side is compared with the columns of the other.
        const auto leftColumns = isNatural ? columnsOfItems(scopes, begin, reach->split, engine) : listed;
        const auto rightColumns = isNatural ? columnsOfItems(scopes, reach->split, reach->end, engine) : listed;
        // Ids are kept instead of pointers, because the edit may destroy the items before `finish`
        // asks after them.
        Watched watched{join->instanceId(), {}};
        for (int position = begin; position < reach->end; ++position) {
            const SQLAbstractSourceComponent& item = *scopes.items().at(position);
            if (dynamic_cast<const SQLBracketedSourceNodeComponent*>(&item))
                continue;
            // For `a NATURAL JOIN b` with a(id, x) and b(id, y), a is tested against {id, y} and b
            // against {id, x}. Both share id and are watched. In `a JOIN c JOIN b USING (y)`, an
            // item known to have no y is left out, and removing it marks nothing.
            const auto& otherSide = position < reach->split ? rightColumns : leftColumns;
            if (mayGiveOneOf(knownColumnsOf(item, engine), otherSide, type))
                watched.items.push_back(item.instanceId());
        }
        if (!watched.items.empty())
            _joins.push_back(std::move(watched));
    }
}

void JoinMatchWatch::finish(const ELEMSQLSourceExpr& from) const
{
    if (_joins.empty())
        return;
    std::unordered_set<QBInstanceIdPool::Id> present;
    for (const SQLAbstractSourceComponent* item : flattenSourceNodeTree(from.root.get()))
        present.insert(item->instanceId());
    for (SQLJoinSourceNodeComponent* join : obtainItemSourceComponents<SQLJoinSourceNodeComponent>(from.root.get())) {
        const auto watched = std::ranges::find(_joins, join->instanceId(), &Watched::join);
        // A join made by the edit was never watched, and one that the edit turned into another
        // type no longer matches by names.
        if (watched == _joins.end() || !matchesByName(*join))
            continue;
        // Losing one possible supplier is enough. The text of this moment is stored, for
        // `hasLostMatch` to compare with later.
        if (std::ranges::any_of(watched->items, [&](QBInstanceIdPool::Id item) { return !present.contains(item); }))
            join->lostMatchOf = matchedByText(*join);
    }
}

} // namespace QB::Tools::Detail
