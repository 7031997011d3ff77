#include "core/tools/detail/OuterNumbers.h"

#include "core/engine/QBEngine.h"
#include "core/model/Components.h"
#include "core/model/SourceTree.h"
#include "core/tools/Searches.h"
#include "core/tools/detail/SelectListWatch.h"

#include <algorithm>

namespace QB::Tools::Detail {

namespace {

/// A star of the select list that gives the columns of the subquery item, and nothing else.
bool isStarOf(const SQLAbstractColumnComponent* column, const SQLSubquerySourceComponent& subquery,
              const SQLSelectStmtComponent& around)
{
    const auto* star = dynamic_cast<const SQLFieldColumnComponent*>(column);
    if (!star || !star->isWildcard || !star->aggregate.empty() || star->aliasColumn)
        return false;
    if (star->source)
        return star->source.get() == &subquery;
    if (!star->path.empty())
        return star->path.size() == 1 && star->path.back() == subquery.alias;
    const auto items = flattenSourceNodeTree(around.from.root.get());
    return items.size() == 1 && items.front() == &subquery;
}

} // namespace

OuterNumbers::OuterNumbers(const QBEngine& engine, SQLSelectStmtComponent& statement)
    : _statement(statement), _columnsBefore(idsOf(statement.select.columns))
{
    const int layer = engine.currentTopLevelQueryComponentLayer() - 1;
    auto* around = layer >= 0 ? dynamic_cast<SQLSelectStmtComponent*>(engine.topLevelQueryComponent(layer)) : nullptr;
    if (!around || engine.topLevelQueryComponent(layer + 1) != &statement)
        return;
    const auto subqueries = obtainItemSourceComponents<SQLSubquerySourceComponent>(around->from.root.get());
    const auto subquery = std::ranges::find_if(
        subqueries, [&](const SQLSubquerySourceComponent* item) { return item->statement.get() == &statement; });
    if (subquery == subqueries.end())
        return;
    // Only the columns before the star are counted one by one.
    const auto star = std::ranges::find_if(around->select.columns,
                                           [&](const auto& column) { return !column || givesManyColumns(*column); });
    if (star == around->select.columns.end() || !isStarOf(star->get(), **subquery, *around))
        return;
    const ColumnList& columns = statement.select.columns;
    if (std::ranges::any_of(columns, [](const auto& column) { return !column || givesManyColumns(*column); }))
        return;

    _layer = layer;
    _columnsBeforeStar = static_cast<int>(star - around->select.columns.begin());
    for (const auto element : {TopLevelQueryComponentElementGroupBy, TopLevelQueryComponentElementOrderBy}) {
        if (!countsColumns(element, engine.databaseType()))
            continue;
        for (const auto& entry : *columnsOf(*around, element)) {
            auto* free = dynamic_cast<SQLAnyExpressionColumnComponent*>(entry.get());
            const int index = free ? columnNumberOf(*free) - 1 - _columnsBeforeStar : -1;
            if (index >= 0 && index < std::ssize(columns))
                _ties.push_back({free, columns[index].get(), element});
        }
    }
}

Elements OuterNumbers::finish()
{
    Elements changed;
    if (_ties.empty() || idsOf(_statement.select.columns) == _columnsBefore)
        return changed;
    for (const Tie& tie : _ties) {
        SQLAnyExpressionColumnComponent* entry = tie.entry.get();
        if (!entry)
            continue;
        const SQLAbstractColumnComponent* column = tie.column.get();
        const std::optional<int> index = column ? countedIndexOf(_statement.select.columns, column) : std::nullopt;
        if (!index) {
            entry->position = entry;
            changed.insert(tie.element);
            continue;
        }
        const int number = _columnsBeforeStar + *index + 1;
        if (columnNumberOf(*entry) != number) {
            entry->expression = std::to_string(number);
            changed.insert(tie.element);
        }
    }
    return changed;
}

} // namespace QB::Tools::Detail
