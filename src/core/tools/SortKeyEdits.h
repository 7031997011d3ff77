// What the ORDER BY panel does to the direction of a sort key.
#pragma once

#include "core/model/ComponentsFwd.h"
#include "core/model/Enums.h"

namespace QB {
class QBEngine;
}

namespace QB::Tools::SQL {

/// What a click on a sort key's direction makes of it: none, ascending, descending and round again.
OrderDirection directionAfter(OrderDirection direction);

/// Gives a key of the current layer's ORDER BY the direction after its own, in one modification.
void advanceOrderDirection(QBEngine* engine, const void* sender, SQLAbstractColumnComponent& key);

} // namespace QB::Tools::SQL
