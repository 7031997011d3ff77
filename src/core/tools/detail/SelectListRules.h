// The rules by which servers tie GROUP BY, ORDER BY and the select list to each other and to FROM, which no reference
// check sees: numbers that count to no column, grouping by an aggregate, a field that is not grouped beside GROUP BY,
// an aggregate or HAVING, where a star can stand and how it can be qualified, and what DISTINCT and DISTINCT ON ask of
// ORDER BY.
#pragma once

#include "core/base/DatabaseInfo.h"
#include "core/base/QBInstanceIdPool.h"
#include "core/model/ComponentsFwd.h"
#include "core/model/Enums.h"

#include <functional>
#include <map>

namespace QB {
class QBEngine;
}

namespace QB::Tools::Detail {

class SourceScopes;

struct StatementRules {
    const SQLSelectStmtComponent& statement;
    const SourceScopes& scopes;
    const QBEngine& engine; ///< for the fields and keys of tables
    DatabaseType type;
    bool isOutermost; ///< a field without qualifier can then name no item of an enclosing statement
};

/// Adds a reason for each entry of the select list, GROUP BY or ORDER BY that breaks one of those rules.
void checkSelectListRules(const StatementRules& rules, TopLevelQueryComponentElementEnum element,
                          std::map<QBInstanceIdPool::Id, InvalidReason>& invalid);

/// Whether a value of HAVING, a field or a typed text, is one that the server refuses there, as GROUP BY does not
/// group it.
using GroupingTest = std::function<bool(const SQLAbstractColumnComponent&)>;

/// A picture of the moment, as the scopes of the rules are.
GroupingTest ungroupedValueTest(const StatementRules& rules);

} // namespace QB::Tools::Detail
