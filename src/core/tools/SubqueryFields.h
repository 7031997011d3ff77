// The names that a subquery offers to the query around it, each once: first the alias or field name of each column,
// then the fields that its stars stand for. An empty select list is a star; the star inside an aggregate is none.
#pragma once

#include "core/model/ComponentsFwd.h"

#include <functional>
#include <optional>

namespace QB {
class QBEngine;
}

namespace QB::Tools {

/// The names as far as they are known now.
std::vector<std::string> obtainSubqueryFieldList(const QBEngine* engine, const SQLSubquerySourceComponent* subquery);

/// All the names, or none while one of them is not known: a table of a star has no fields yet, or the server names a
/// column by a rule of its own.
std::optional<std::vector<std::string>> obtainKnownSubqueryFieldList(const QBEngine* engine,
                                                                     const SQLSubquerySourceComponent* subquery);

/// The columns of a statement's select list that give a name that an earlier column, or the same star, gave already;
/// MySQL, MariaDB and SQL Server take no such subquery in FROM. The statement stands for the star of an empty select
/// list. Names are compared without case, and a column whose names are not all known is passed over.
std::vector<const AbstractQueryComponent*> obtainColumnsOfTakenNames(const QBEngine* engine,
                                                                     SQLSelectStmtComponent& statement);

/// Whether the subquery's columns give more than once a name that `isName` takes; the query around it cannot name
/// such a column, or not the one that it means.
bool givesNameTwice(const QBEngine* engine, const SQLSubquerySourceComponent* subquery,
                    const std::function<bool(const std::string&)>& isName);

/// Whether the subquery gives a column of a name that `isName` takes; none while that cannot be told, as when a table
/// of a star has no fields yet, or a column without an alias may be named so by a rule of the server's own.
std::optional<bool> givesName(const QBEngine* engine, const SQLSubquerySourceComponent* subquery,
                              const std::function<bool(const std::string&)>& isName);

using SubqueryFieldListCallback =
    std::function<void(const SQLSubquerySourceComponent* subquery, const std::vector<std::string>& names)>;

/// Fetches the field lists that are missing in the background, then calls back on the main thread if the subquery and
/// the engine are still there. With the default hooks that happens before it returns. Not for use inside a
/// modification.
void obtainAndFetchSubqueryFieldList(QBEngine* engine, const SQLSubquerySourceComponent* subquery,
                                     SubqueryFieldListCallback callback);

} // namespace QB::Tools
