/*
 * Steps a sort key through a three-state cycle, reading its direction inside the modification, so
 * the step starts from what the key holds when the block runs.
 */
#include "core/tools/SortKeyEdits.h"

#include "core/engine/QBEngine.h"
#include "core/model/Components.h"

namespace QB::Tools::SQL {

OrderDirection directionAfter(OrderDirection direction)
{
    if (direction == OrderDirectionNone)
        return OrderDirectionAscending;
    return direction == OrderDirectionAscending ? OrderDirectionDescending : OrderDirectionNone;
}

void advanceOrderDirection(QBEngine* engine, const void* sender, SQLAbstractColumnComponent& key)
{
    const auto block = [&key](ELEMAbstractTopLevelQueryExpr*) {
        key.setOrderDirection(directionAfter(key.orderDirection()));
        // Needs no comparison: none, ascending and descending each lead to a different direction.
        return true;
    };
    engine->modify(TopLevelQueryComponentElementOrderBy, engine->currentTopLevelQueryComponentLayer(), block, sender);
}

} // namespace QB::Tools::SQL
