#pragma once

#include "core/base/DatabaseInfo.h"
#include "core/base/QBRange.h"
#include "core/model/ComponentsFwd.h"
#include "core/model/Enums.h"
#include "core/sqlgen/TextBinding.h"

#include <set>

namespace QB {

/// Reads SQL text into the model. A text is either refused with a message, or held so that it prints again with the
/// same meaning. It keeps no state, so any thread may call it on a statement that no other thread sees.
class QBQueryParser {
public:
    using ElementSet = std::set<TopLevelQueryComponentElementEnum>;

    QBQueryParser() = delete;

    /// Refills `component` from `sql`; a refused text leaves it empty. Does nothing for a database without SQL.
    /// The outputs may be null: `changed` gains the clauses that were emptied or filled, `message` is set only for a
    /// refused text, and `range` to the place of the SELECT that was read, or to the place of what refuses the text
    /// ({-1, 0} when no one place does).
    static void parse(AbstractTopLevelQueryComponent* component, const std::string& sql, DatabaseType type,
                      const std::string& defaultSchema, ElementSet* changed, std::string* message, QBRange* range);

    /// As `parse`. Without a statement the text is only checked.
    static void parse_SQL(SQLSelectStmtComponent* statement, const std::string& sql, DatabaseType type,
                          const std::string& defaultSchema, ElementSet* changed, std::string* message, QBRange* range);

    /// Whether the word, without quotes, is read as a name wherever the generators write one. A host's
    /// `formatIdentifier` hook must quote the words that are not, or the query that it builds cannot be opened again.
    static bool readsAsName(const std::string& word, DatabaseType type);

    /// Whether the parser reads all of `sql` without passing over a slip, which it does to read on after one.
    static bool readsWithoutSlips(const std::string& sql, DatabaseType type);

    /// Whether `text` may stay as it is, without brackets, between `before` and `after` (TextBinding.h).
    static bool readsAsWhole(std::string_view before, std::string_view text, std::string_view after, TextPlace place,
                             DatabaseType type);
};

} // namespace QB
