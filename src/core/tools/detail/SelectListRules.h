// The rules by which servers tie GROUP BY, ORDER BY and the select list to each other and to FROM, which no reference
// check sees: numbers that count to no column, grouping by an aggregate, a field beside an aggregate without GROUP BY,
// where a star can stand and how it can be qualified, and what DISTINCT and DISTINCT ON ask of ORDER BY.
#pragma once

#include "core/base/DatabaseInfo.h"
#include "core/base/QBInstanceIdPool.h"
#include "core/model/ComponentsFwd.h"
#include "core/model/Enums.h"

#include <map>

namespace QB::Tools::Detail {

class SourceScopes;

struct StatementRules {
    const SQLSelectStmtComponent& statement;
    const SourceScopes& scopes;
    DatabaseType type;
    bool isOutermost; ///< a field without qualifier can then name no item of an enclosing statement
};

/// Adds a reason for each entry of the select list, GROUP BY or ORDER BY that breaks one of those rules.
void checkSelectListRules(const StatementRules& rules, TopLevelQueryComponentElementEnum element,
                          std::map<QBInstanceIdPool::Id, InvalidReason>& invalid);

} // namespace QB::Tools::Detail
