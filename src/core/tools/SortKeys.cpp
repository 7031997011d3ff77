/*
 * Moves a sort key's direction one step, but first reads the text of a typed key and refuses,
 * before any modification begins, one that already settles its order.
 */
#include "core/tools/SortKeys.h"

#include "core/base/Callback.h"
#include "core/bridge/TextNames.h"
#include "core/engine/QBEngine.h"
#include "core/model/Components.h"

namespace QB::Tools::SQL {

bool holdsOwnDirection(const SQLAbstractColumnComponent& key, DatabaseType type)
{
    const auto* text = dynamic_cast<const SQLAnyExpressionColumnComponent*>(&key);
    // A key of another kind casts to null and holds none. Brackets matter: the DESC in
    // `row_number() OVER (ORDER BY a.x DESC)` orders the window, not the key.
    return text && TextNames::holdsWordOutsideBrackets(text->expression, type, {"ASC", "DESC", "NULLS", "USING"});
}

bool advanceOrderDirection(QBEngine* engine, const void* sender, SQLAbstractColumnComponent& key)
{
    if (holdsOwnDirection(key, engine->databaseType())) {
        Callback::showError("The key's text says how it sorts. Edit the text to sort it otherwise.");
        return false;
    }
    const OrderDirection direction = key.orderDirection() == OrderDirectionNone        ? OrderDirectionAscending
                                     : key.orderDirection() == OrderDirectionAscending ? OrderDirectionDescending
                                                                                       : OrderDirectionNone;
    // The direction is worked out before this call, so the block sets a fixed value and does not
    // step on from the key's state.
    engine->modify(
        TopLevelQueryComponentElementOrderBy, engine->currentTopLevelQueryComponentLayer(),
        [&](ELEMAbstractTopLevelQueryExpr*) {
            key.setOrderDirection(direction);
            return true;
        },
        sender);
    return true;
}

} // namespace QB::Tools::SQL
