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

/// Whether two of its columns go by one name, as far as the names are known, in any letter case. A column that a join
/// by names matches is not counted twice.
bool offersNameTwice(const QBEngine* engine, const SQLSubquerySourceComponent* subquery);

using SubqueryFieldListCallback =
    std::function<void(const SQLSubquerySourceComponent* subquery, const std::vector<std::string>& names)>;

/// Fetches the field lists that are missing in the background, then calls back on the main thread if the subquery and
/// the engine are still there. With the default hooks that happens before it returns. Not for use inside a
/// modification.
void obtainAndFetchSubqueryFieldList(QBEngine* engine, const SQLSubquerySourceComponent* subquery,
                                     SubqueryFieldListCallback callback);

} // namespace QB::Tools
