// What the check boxes of a FROM item do to the select list of the current layer. Each edit is one modification, which
// is announced only when something changed. The empty field name stands for the item's star.
#pragma once

#include "core/model/ComponentsFwd.h"

namespace QB {
class QBEngine;
}

namespace QB::Tools::SQL {

/// A new column for that field, bound to the item.
std::unique_ptr<SQLFieldColumnComponent> makeFieldColumn(SQLAbstractSourceComponent* item, const std::string& field);

/// Appends the field, even if it is there already; or removes every entry that names it. An entry with an aggregate
/// stays, since it does not tick the box.
void changeItemComponentFieldSelection(QBEngine* engine, const void* sender, SQLAbstractSourceComponent* item,
                                       const std::string& field, bool select);

/// Appends the known fields of the item that are not selected yet, or removes every entry that belongs to it.
void changeItemComponentAllSelection(QBEngine* engine, const void* sender, SQLAbstractSourceComponent* item,
                                     bool includeWildcard, bool select);

} // namespace QB::Tools::SQL
