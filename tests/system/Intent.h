// What a query means, as a new engine reads its text: entries that a gesture either may change or must keep.
#pragma once

#include "support/Catalog.h"

#include <string>
#include <vector>

namespace QB::Testing {

/// One thing that the query means. Items are known by their table and its count among the items of that table, so
/// that renaming an item changes none of the entries that name it.
struct IntentEntry {
    /// The statement and the clause: "WHERE", "ON shop.b#0", "JOIN shop.b#0", "SELECT", ...; the place of a subquery
    /// goes first, as "subquery#0 > WHERE".
    std::string place;
    /// For a condition, the groups that hold it as the server groups them, innermost last; "grouping" for the whole
    /// chain of the clause; a sort key's place among the keys.
    std::string context;
    std::string text; ///< with each name as what it binds to
    auto operator<=>(const IntentEntry&) const = default;
};

struct Intent {
    std::string message; ///< why the text did not read; no entries then
    std::vector<IntentEntry> entries;
};

/// Reads the text as readBack does, in the dialect and schema of `like`, and with the tables that it knows.
Intent intentOf(const std::string& sql, const QBEngine& like, const Catalog& catalog);

/// The place of the statement of the current layer, as the entries begin: empty for the main query.
std::string layerPlace(const QBEngine& engine);

} // namespace QB::Testing
