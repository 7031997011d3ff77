// The way from the query's components to the host's database objects, and back. Names compare byte for byte, and
// nothing is fetched.
#pragma once

#include "core/engine/QBIdentifierCandidate.h"

namespace QB {
class QBEngine;
}

namespace QB::Tools::Identifier {

struct CandidateLookup {
    QBIdentifierCandidate* candidate = nullptr; ///< null when it is not known
    NamePath path;                              ///< the names that lead to it from the root, for a refresh request
};

/// The candidate of a table, which is looked for in the schema that its last qualifier names, or else in the current
/// one; or of a field column, for which `tableOnly` gives its table's. Nothing for other components, nor for a star
/// unless `tableOnly`.
CandidateLookup findTargetIdentifierCandidate(const AbstractQueryComponent* component, const QBEngine* engine,
                                              bool tableOnly);

/// The empty path gives the root.
CandidateLookup findTargetIdentifierCandidate(const NamePath& path, const QBEngine* engine);

/// The tables of the current FROM clause that stand for the candidate, left to right. One without a qualifier is
/// in the current schema.
std::vector<SQLIdentifierSourceComponent*>
findRelatedSourceComponentsUsingIdentifierCandidate(const QBIdentifierCandidate* candidate, const QBEngine* engine);

/// The first of them with that alias, or with any when `alias` is empty; null when there is none.
SQLIdentifierSourceComponent* findTargetSourceComponent(const QBIdentifierCandidate* candidate,
                                                        const std::string& alias, const QBEngine* engine);

} // namespace QB::Tools::Identifier
