// What the direction of an ORDER BY key does to it.
#pragma once

#include "core/base/DatabaseInfo.h"
#include "core/model/ComponentsFwd.h"
#include "core/model/Enums.h"

namespace QB {
class QBEngine;
}

namespace QB::Tools::SQL {

/// Whether the text of the key says how it sorts, as `a.x DESC NULLS LAST` and `a.x USING >` do, so that a direction
/// after it would contradict it or not be read at all.
bool holdsOwnDirection(const SQLAbstractColumnComponent& key, DatabaseType type);

/// What a click on the direction of an ORDER BY key of the current layer does, in one modification: none becomes
/// ascending, then descending, then none again. A key that holds its own direction keeps it, and the user is told why;
/// false then.
bool advanceOrderDirection(QBEngine* engine, const void* sender, SQLAbstractColumnComponent& key);

} // namespace QB::Tools::SQL
