#include "core/tools/JoinQueries.h"

#include "core/model/Components.h"
#include "core/tools/QBComponentsListLayout.h"
#include "core/tools/Searches.h"
#include "core/tools/detail/ConditionChain.h"
#include "core/tools/detail/SourceChain.h"
#include "core/tools/detail/SourceScopes.h"

#include <algorithm>

namespace QB::Tools {

using namespace Detail;

namespace {

bool isBracketSource(const SQLAbstractSourceComponent* source)
{
    return dynamic_cast<const SQLBracketedSourceNodeComponent*>(source) != nullptr;
}

SourceScopes scopesOf(const SQLSelectStmtComponent* statement)
{
    return SourceScopes(statement ? statement->from.root.get() : nullptr);
}

SourceList relatedComponents(const SQLSelectStmtComponent* statement, const SQLJoinSourceNodeComponent* join)
{
    const SourceScopes scopes = scopesOf(statement);
    const SourceScopes::Reach* reach = scopes.reachOf(join);
    if (!reach)
        return {};

    SourceList related(scopes.items().begin() + reach->begin, scopes.items().begin() + reach->end);
    std::reverse(related.begin(), related.begin() + (reach->split - reach->begin));
    std::erase_if(related, [&](const SQLAbstractSourceComponent* item) {
        return !scopes.reaches(join, item) || (isBracketSource(item) && item->alias.empty());
    });
    return related;
}

/// The bound field that leads an operand; without an item when there is none.
struct BoundField {
    SQLAbstractSourceComponent* item = nullptr;
    std::string_view name;

    explicit BoundField(const std::unique_ptr<SQLConditionValueComponent>& operand)
    {
        if (const SQLFieldColumnComponent* field = leadingFieldOf(operand.get())) {
            item = field->source;
            name = field->name;
        }
    }

    bool operator==(const BoundField&) const = default;
};

} // namespace

std::vector<SQLCompareConditionComponent*> comparisonsOf(const SQLJoinSourceNodeComponent& join)
{
    std::vector<SQLCompareConditionComponent*> comparisons;
    for (SQLAbstractConditionComponent* condition : conditionsOf(join.conditions.get())) {
        if (auto* comparison = dynamic_cast<SQLCompareConditionComponent*>(condition))
            comparisons.push_back(comparison);
    }
    return comparisons;
}

SQLFieldColumnComponent* leadingFieldOf(const SQLConditionValueComponent* operand)
{
    return operand ? dynamic_cast<SQLFieldColumnComponent*>(operand->first()) : nullptr;
}

SourceList obtainJoinConditionRelatedComponents(const QBComponentsListLayout* layout, int row)
{
    const QBComponentsListLayoutItem* item = layout ? layout->layoutItemAt(row) : nullptr;
    if (!item)
        return {};
    return relatedComponents(layout->statement(), dynamic_cast<SQLJoinSourceNodeComponent*>(item->component.get()));
}

SourceList obtainJoinConditionRelatedComponents(const QBEngine* engine, const SQLJoinSourceNodeComponent* join)
{
    return relatedComponents(obtainSelectStatement(engine), join);
}

void SQL::findNeighbouringItemSourceComponentOfJoinComponent(const QBEngine* engine,
                                                             const SQLJoinSourceNodeComponent* join,
                                                             SQLAbstractSourceComponent*& before,
                                                             SQLAbstractSourceComponent*& after)
{
    before = after = nullptr;
    const SourceScopes scopes = scopesOf(obtainSelectStatement(engine));
    const SourceScopes::Reach* reach = scopes.reachOf(join);
    for (int position = 0; reach && !after && position < std::ssize(scopes.items()); ++position) {
        if (SQLAbstractSourceComponent* item = scopes.items()[position]; !isBracketSource(item))
            (position < reach->split ? before : after) = item;
    }
}

void SQL::findDisplayInfoOfJoinComponent(const QBEngine* engine, const SQLJoinSourceNodeComponent* join,
                                         SQLAbstractSourceComponent*& left, SQLAbstractSourceComponent*& right,
                                         std::vector<SQLCompareConditionComponent*>& others)
{
    left = right = nullptr;
    const SourceScopes scopes = scopesOf(obtainSelectStatement(engine));
    const SourceScopes::Reach* reach = scopes.reachOf(join);
    if (!reach)
        return;

    const auto isSide = [&](const SQLAbstractSourceComponent* item) {
        return scopes.reaches(join, item) && isLinkable(item);
    };
    const auto isLeft = [&](const SQLAbstractSourceComponent* item) { return scopes.positionOf(item) < reach->split; };
    for (SQLCompareConditionComponent* comparison : comparisonsOf(*join)) {
        SQLAbstractSourceComponent* one = BoundField(comparison->left).item;
        SQLAbstractSourceComponent* other = BoundField(comparison->right).item;
        if (!isSide(one) || !isSide(other) || isLeft(one) == isLeft(other)) {
            others.push_back(comparison);
        } else if (!left) {
            left = isLeft(one) ? one : other;
            right = isLeft(one) ? other : one;
        }
    }
    if (!left)
        findNeighbouringItemSourceComponentOfJoinComponent(engine, join, left, right);
}

void SQL::findSameFieldNodeCompareCondition(const QBEngine* engine, const SQLCompareConditionComponent* comparison,
                                            std::vector<AbstractQueryComponent*>& result)
{
    result.clear();
    if (!comparison)
        return;
    const BoundField one(comparison->left);
    const BoundField other(comparison->right);
    if (!one.item || !other.item)
        return;

    const SourceScopes scopes = scopesOf(obtainSelectStatement(engine));
    for (SQLJoinSourceNodeComponent* join : scopes.joins()) {
        if (!join->isConditionsAvailable())
            continue;
        result.push_back(join);
        for (SQLCompareConditionComponent* candidate : comparisonsOf(*join)) {
            const BoundField left(candidate->left);
            const BoundField right(candidate->right);
            if ((left == one && right == other) || (left == other && right == one))
                result.push_back(candidate);
        }
        if (result.back() == join)
            result.pop_back();
    }
}

void SQL::findParentItemComponentOfJoinConditionFieldComponent(
    const SourceNode* node, std::map<SQLFieldColumnComponent*, SQLAbstractSourceComponent*>& result)
{
    result.clear();
    const SQLJoinSourceNodeComponent* join = joinAt(node);
    if (!join)
        return;

    std::map<NamePath, SQLAbstractSourceComponent*> itemByName;
    for (SQLAbstractSourceComponent* source : flattenSourceNodeTree(node)) {
        if (dynamic_cast<SQLIdentifierSourceComponent*>(source) || isBracketSource(source))
            itemByName.emplace(qualifiersOf(*source), source);
    }
    itemByName.erase(NamePath{});

    const auto addOperand = [&](const SQLConditionValueComponent* operand) {
        SQLFieldColumnComponent* field = leadingFieldOf(operand);
        if (!field)
            return;
        if (field->source)
            result.emplace(field, field->source);
        else if (const auto named = itemByName.find(field->path); named != itemByName.end())
            result.emplace(field, named->second);
    };
    for (const SQLAbstractConditionComponent* condition : conditionsOf(join->conditions.get()))
        std::ranges::for_each(operandsOf(condition), addOperand);
}

void SQL::checkItemComponentsSideOnJoinComponent(const SourceNode* root, const SourceNode* joinNode,
                                                 const SourceList& items, SourceList& left, SourceList& right)
{
    left.clear();
    right.clear();
    const SourceScopes scopes(root);
    const SourceScopes::Reach* reach = scopes.reachOf(joinAt(joinNode));
    if (!reach)
        return;

    const SourceScopes::Reach* last = reach;
    while (last->outer)
        last = scopes.reachOf(last->outer);
    for (SQLAbstractSourceComponent* item : items) {
        const int position = scopes.positionOf(item);
        if (position >= reach->begin && position < last->end)
            (position < reach->split ? left : right).push_back(item);
    }
}

} // namespace QB::Tools
