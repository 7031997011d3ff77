// The edits that qb-roundtrip makes, each through the functions that the window calls for the same gesture. Each one
// works on the current layer and leaves the rows meaning what they meant.
#pragma once

namespace QB {
class QBEngine;
}

namespace QB::RoundTrip {

enum class Outcome {
    Edited,
    NothingToEdit,
    NotOffered, ///< the window offers no such gesture for this query
};

using Gesture = Outcome (*)(QBEngine& engine, const void* sender);

/// Changes nothing.
Outcome readOnly(QBEngine& engine, const void* sender);

/// Types the alias `r1`, `r2`, ... into the alias field of each FROM row that has one, from the top.
Outcome renameEveryItem(QBEngine& engine, const void* sender);

/// Clicks "+" at the end of WHERE, picks the custom operator for the new row and types `1 = 1` into it.
Outcome addTrueCondition(QBEngine& engine, const void* sender);

/// Opens the join-type picker of each join row of FROM, from the top, and picks the type that it shows.
Outcome pickEveryJoinTypeAgain(QBEngine& engine, const void* sender);

/// Clicks Move Up on the last row of the select list until it stands first.
Outcome moveLastColumnToTheTop(QBEngine& engine, const void* sender);

/// Selects every row of WHERE and groups them with a bracket.
Outcome bracketTheWholeWhere(QBEngine& engine, const void* sender);

} // namespace QB::RoundTrip
