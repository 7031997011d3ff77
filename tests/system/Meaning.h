// Whether the SQL that a window builds means what the window shows: each join is written as its row reads, and the
// text reads back as the same rows and writes again as the same text.
#pragma once

#include "support/Catalog.h"
#include "support/ui/Rows.h"

#include <optional>

namespace QB {
class QBEngine_MAC;
class QueryBuilderWindowController;
} // namespace QB

namespace QB::Testing {

/// Whether Build would ask the user to confirm. The window must be idle.
bool buildWouldWarn(QueryBuilderWindowController& window);

/// Each join of the query, in any layer, whose row reads another type than the SQL writes, or that is written
/// NATURAL beside a condition, or that is written as nothing while its row names a type; as "row / written".
Texts joinsWrittenOtherwise(const QBEngine& engine);

/// What the window shows, as contentsOf, with each item known by its place in FROM rather than by its id.
Texts shownRows(QueryBuilderWindowController& window);

/// A text as a new engine over the same catalogue reads it, in the dialect and schema of `like`.
struct ReadBack {
    std::string message;       ///< why the text was refused; empty when it was read
    std::string sql;           ///< the text written again
    std::optional<Texts> rows; ///< as shownRows, at the layer where `like` stands; none when that has no match
};

/// Shown errors go to `message`, not to the host. The window of `like` may lose the focus.
ReadBack readBack(const std::string& sql, const QBEngine& like, const Catalog& catalog);

/// The tables as the worn engine `like` knows them, which may be older than what the host lists now.
Catalog tablesKnownTo(const QBEngine& like, const Catalog& catalog);

/// Reads the text into a new engine, as readBack does, served by `known`, which must outlive it. Shown errors go to
/// `message`.
void readAsNew(QBEngine_MAC& engine, const Catalog& known, const std::string& sql, const QBEngine& like,
               std::string& message);

/// For each layer after the first, the place of its subquery among those of the layer before; none when a layer
/// cannot be told.
std::optional<std::vector<std::size_t>> placesOfLayers(const QBEngine& engine);

} // namespace QB::Testing
