// Renames a column of the select list, as the alias field of its row does. What calls the column by its alias in ORDER
// BY, GROUP BY, HAVING (and, in SQLite, WHERE) follows, as each server reads a name there.
#pragma once

#include "core/model/ComponentsFwd.h"

namespace QB {
class QBEngine;
}

namespace QB::Tools::SQL {

/// Gives the column `alias`, or none when it is empty, in one modification of the select list, and rewrites the texts
/// and fields that call the column by its old alias; each other clause that changed is announced too. An entry of GROUP
/// BY or ORDER BY that stands for the column follows it anyway, and is written as its expression once it has no alias.
/// Refused when a text or field there already means something else by the new name, or when a text or a condition uses
/// the old one and no new one is given: nothing changes, and the message, also handed to the host's error hook, is
/// answered. Empty when it was done.
std::string renameColumnAlias(QBEngine* engine, const void* sender, SQLAbstractColumnComponent* column,
                              const std::string& alias);

} // namespace QB::Tools::SQL
