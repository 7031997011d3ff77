#include "core/tools/SortKeyEdits.h"

#include "core/bridge/TextNames.h"
#include "core/engine/QBEngine.h"
#include "core/model/Components.h"

namespace QB::Tools::SQL {

OrderDirection directionAfter(OrderDirection direction)
{
    if (direction == OrderDirectionNone)
        return OrderDirectionAscending;
    return direction == OrderDirectionAscending ? OrderDirectionDescending : OrderDirectionNone;
}

bool holdsOwnDirection(const SQLAbstractColumnComponent& key, DatabaseType type)
{
    const auto* text = dynamic_cast<const SQLAnyExpressionColumnComponent*>(&key);
    return text && TextNames::holdsWordOutsideBrackets(text->expression, type, {"ASC", "DESC", "NULLS", "USING"});
}

void advanceOrderDirection(QBEngine* engine, const void* sender, SQLAbstractColumnComponent& key)
{
    if (holdsOwnDirection(key, engine->databaseType()))
        return;
    const auto block = [&key](ELEMAbstractTopLevelQueryExpr*) {
        key.setOrderDirection(directionAfter(key.orderDirection()));
        return true;
    };
    engine->modify(TopLevelQueryComponentElementOrderBy, engine->currentTopLevelQueryComponentLayer(), block, sender);
}

} // namespace QB::Tools::SQL
