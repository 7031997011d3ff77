/*
 * Decides whether a join that matches columns by name puts its merged column in place of an item's
 * own. The constructor gathers those joins from the scopes. For each question the item's position
 * then tells which side of a join it stands on, and the join's USING list, or the fields on its
 * other side for NATURAL, tells whether the name is merged. The scopes and the engine are held by
 * reference, so both must outlive the object.
 */
#include "core/tools/detail/MergedColumns.h"

#include "core/bridge/TextNames.h"
#include "core/engine/QBEngine.h"
#include "core/model/Components.h"
#include "core/tools/IdentifierLookup.h"
#include "core/tools/SubqueryFields.h"
#include "core/tools/detail/JoinKinds.h"
#include "core/tools/detail/SourceScopes.h"

#include <algorithm>

namespace QB::Tools::Detail {

std::optional<std::vector<std::string>> knownFieldsOf(const QBEngine& engine, const SQLAbstractSourceComponent& item)
{
    if (const auto* subquery = dynamic_cast<const SQLSubquerySourceComponent*>(&item))
        return obtainKnownSubqueryFieldList(&engine, subquery);
    if (!dynamic_cast<const SQLIdentifierSourceComponent*>(&item))
        return std::nullopt;
    const QBIdentifierCandidate* table = Identifier::findTargetIdentifierCandidate(&item, &engine, true).candidate;
    if (!table)
        return std::nullopt;
    // A table found without field children gives an empty list, which `mayGiveField` reads as "has
    // no such field"; an unknown table gives no list, which it reads as "may have it".
    std::vector<std::string> fields;
    for (const QBIdentifierCandidate* field : table->children) {
        if (field->type == IdentifierTypeField)
            fields.push_back(field->name);
    }
    return fields;
}

MergedColumns::MergedColumns(const SourceScopes& scopes, const QBEngine& engine)
    : _scopes(scopes), _engine(engine), _type(engine.databaseType())
{
    // Joins without a reach are dropped here, which is why `leavesOut` can use the reach without a
    // null check.
    for (const SQLJoinSourceNodeComponent* join : scopes.joins()) {
        if (matchesByName(*join) && scopes.reachOf(join))
            _byName.push_back(join);
    }
}

bool MergedColumns::leavesOut(const SQLAbstractSourceComponent& item, const std::string& name) const
{
    const int position = _byName.empty() ? SourceScopes::NoPosition : _scopes.positionOf(&item);
    if (position == SourceScopes::NoPosition)
        return false;
    for (const SQLJoinSourceNodeComponent* join : _byName) {
        const SourceScopes::Reach* reach = _scopes.reachOf(join);
        if (position < reach->begin || position >= reach->end)
            continue;
        // With a reach of begin 0, split 1, end 3, the item at position 0 is on the left and those
        // at 1 and 2 are on the right. An item on the side whose column the join keeps loses
        // nothing to this join, though another join may still merge its column.
        const bool isLeft = position < reach->split;
        const MergedSide kept = mergedSideOf(*join);
        if ((isLeft && kept == MergedSide::Left) || (!isLeft && kept == MergedSide::Right))
            continue;
        // USING merges just the names it lists. NATURAL has no list, so the side opposite the item
        // is searched for the name.
        const bool merges = !join->isNatural() ? listsName(*join, name)
                            : isLeft           ? mayGiveField(reach->split, reach->end, name)
                                               : mayGiveField(reach->begin, reach->split, name);
        if (merges)
            return true;
    }
    return false;
}

bool MergedColumns::listsName(const SQLJoinSourceNodeComponent& join, const std::string& name) const
{
    return std::ranges::any_of(TextNames::readNames(join.usingList(), _type).runs, [&](const TextNames::NameRun& run) {
        return !run.parts.empty() && run.qualifierCount() == 0 && !run.isCall &&
               namesSameColumn(_type, run.parts.back().name, name);
    });
}

bool MergedColumns::mayGiveField(int begin, int end, const std::string& name) const
{
    for (int position = begin; position < end; ++position) {
        // A bracket has no field list of its own: `knownFieldsOf` would call it unknown, and every
        // name would then seem to match.
        const SQLAbstractSourceComponent& item = *_scopes.items().at(position);
        if (dynamic_cast<const SQLBracketedSourceNodeComponent*>(&item))
            continue;
        const std::optional<std::vector<std::string>> fields = knownFieldsOf(_engine, item);
        if (!fields ||
            std::ranges::any_of(*fields, [&](const std::string& field) { return namesSameColumn(_type, field, name); }))
            return true;
    }
    return false;
}

} // namespace QB::Tools::Detail
