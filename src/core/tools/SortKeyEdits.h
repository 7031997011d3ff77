// What the ORDER BY panel does to the direction of a sort key.
#pragma once

#include "core/base/DatabaseInfo.h"
#include "core/model/ComponentsFwd.h"
#include "core/model/Enums.h"

namespace QB {
class QBEngine;
}

namespace QB::Tools::SQL {

/// What a click on a sort key's direction makes of it: none, ascending, descending and round again.
OrderDirection directionAfter(OrderDirection direction);

/// Whether the text of the key says how it sorts, as `a.x DESC NULLS LAST` and `a.x USING >` do, so that a direction
/// after it would contradict it or not be read at all. Such a key has no direction to click.
bool holdsOwnDirection(const SQLAbstractColumnComponent& key, DatabaseType type);

/// Gives a key of the current layer's ORDER BY the direction after its own, in one modification; nothing for a key
/// that holds its own direction.
void advanceOrderDirection(QBEngine* engine, const void* sender, SQLAbstractColumnComponent& key);

} // namespace QB::Tools::SQL
