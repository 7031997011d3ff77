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

/// In each chain of WHERE, HAVING and the joins' ON whose rows all show one connective, clicks Move Down on the first
/// row until it stands last in that chain.
Outcome moveFirstConditionsToTheEnd(QBEngine& engine, const void* sender);

/// Clicks the NOT of every row of WHERE and HAVING, from the top, and then of every row again.
Outcome negateEveryConditionTwice(QBEngine& engine, const void* sender);

/// Clicks the direction of each ORDER BY key until it shows the one it showed at first.
Outcome cycleEveryOrderDirection(QBEngine& engine, const void* sender);

/// Opens the picker of each select column, from the top, and types the column's own SQL into its text tab.
Outcome retypeEverySelectColumn(QBEngine& engine, const void* sender);

/// Types into the alias field of each column that has an alias the first name of a field of a FROM item, in FROM
/// order, that differs from it. Stops at the first rename that the window refuses.
Outcome renameAliasesToFieldNames(QBEngine& engine, const void* sender);

/// Clicks "+" on the last FROM row, picks LEFT JOIN and the first table of FROM from the tree, then adds a custom
/// condition `1 = 0` to the new join's ON. Nothing to edit where the select list holds a star.
Outcome addFirstTableAgain(QBEngine& engine, const void* sender);

} // namespace QB::RoundTrip
