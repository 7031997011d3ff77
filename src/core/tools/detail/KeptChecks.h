// What the checks have found since the query last changed, so that one modification is checked once, however many
// panels ask and Build asks after them; and what every clause of a statement reads alike, read once for all of them.
//
// It is kept for one engine while its change count, its current schema and the host's lists of children stay the
// same: any modification drops it, as do a text read, a layer opened or closed and the arrival of fields. A check that
// lets go of a reference has changed the query, and nothing is kept of that moment. For the main thread.
#pragma once

#include "core/model/ComponentsFwd.h"
#include "core/model/Enums.h"
#include "core/tools/Validation.h"

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <variant>

namespace QB {
class QBEngine;
}

namespace QB::Tools::Detail {

class StatementReading;

namespace KeptChecks {

/// What a check finds.
enum class Kind {
    Columns,      ///< invalidateRefComponents
    Conditions,   ///< invalidateConditionComponents of the clause's own chain
    Sources,      ///< invalidateSourceComponents
    OnConditions, ///< invalidateOnConditions
    Clause,       ///< invalidateClauseComponents
};

struct Key {
    const SQLSelectStmtComponent* statement = nullptr;
    int layer = -1;
    const SQLSelectStmtComponent* around = nullptr;
    TopLevelQueryComponentElementEnum element = TopLevelQueryComponentElementSelect;
    Kind kind = Kind::Clause;

    auto operator<=>(const Key&) const = default;
};

using Found =
    std::variant<Validation::InvalidComponents, Validation::InvalidOperands, Validation::InvalidOperandsByJoin>;

/// The reading of the statement as the query is now.
std::shared_ptr<const StatementReading> readingOf(const QBEngine& engine, const SQLSelectStmtComponent& statement,
                                                  const SQLSelectStmtComponent* around);

/// What was kept under the key as the query is now; null when nothing was.
const Found* find(const QBEngine& engine, const Key& key);

/// Where the keeping stood when a check began.
struct Start {
    std::uint64_t generation = 0;
};
Start start(const QBEngine& engine);

/// Keeps what a check found, if neither the check nor anything while it ran has changed the query. Otherwise drops
/// everything kept.
void keepCheck(const QBEngine& engine, const Start& start, bool hasChanged, const Key& key, Found found);

/// Keeps what was put together of kept checks, if nothing has changed the query since `start`.
void keepResult(const QBEngine& engine, const Start& start, const Key& key, Found found);

} // namespace KeptChecks

} // namespace QB::Tools::Detail
