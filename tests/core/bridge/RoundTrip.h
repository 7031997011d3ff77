// Tables of texts with what must come back from the engine, under the example host's quoting. The current schema is
// app.
#pragma once

#include "support/Query.h"

#include <gtest/gtest.h>

namespace QB::Testing {

struct Trip {
    std::string sql;
    std::string expected = sql; ///< with white space folded, or the message that refuses it
};

/// The message for a text that is refused at `token`, where the parser could not read on; `construct` is what the
/// message names there, if the text holds one of the refused constructs.
std::string refusedNear(const std::string& token, const std::string& construct = "");

/// The message for a text that was read, and is refused because the model cannot hold `syntax`.
std::string refusedFor(const std::string& syntax);

using Dialects = std::vector<DatabaseType>;
inline const Dialects AllDialects{DatabaseTypeMySQL, DatabaseTypePostgreSQL, DatabaseTypeOracle, DatabaseTypeSQLite,
                                  DatabaseTypeSQLServer};

/// Each text must give what is expected, and what it gives must come back unchanged from a second trip.
void expectTrips(DatabaseType type, const std::vector<Trip>& trips);

/// The same for rows that hold in several dialects. These are compared in any letter case and without `AS` and `app.`,
/// which is where the dialects differ.
void expectTrips(const Dialects& types, const std::vector<Trip>& trips);

} // namespace QB::Testing
