// Owns everything that one parse produces. Hosts see it as an opaque handle (dparser.h).
#pragma once

#include "sqlparser/DParserState.h"
#include "sqlparser/Records.h"
#include "sqlparser/dparser.h"

#include <map>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace QB {

struct DParserContext {
    DParserContext(int language, const char* text, int mode);

    /// A record that lives as long as the context.
    template <class Record>
    Record* make(const Record& value = {})
    {
        static_assert(std::is_trivially_destructible_v<Record>);
        return new (_arena.allocate(sizeof(Record), alignof(Record))) Record(value);
    }

    /// A copy of `value` that lives as long as the context.
    DParserToken keep(std::string_view value);

    /// The token as written, and as a name: terminated, made once, and null for an absent token.
    const char* textOf(DParserToken token) { return cached(token, false); }
    const char* nameOf(DParserToken token) { return cached(token, true); }

    int offsetOf(const char* position) const { return static_cast<int>(position - sql.start); }

    const int language;
    const DParserToken sql;
    int mode;
    int mysqlLowerCaseTableNames = 0;
    std::unique_ptr<DParserState> state;

    int errorCount = 0;
    std::optional<std::string> errorMessage;
    DParserToken errorToken; ///< the token that the last message names, if it names one

    int statementCount = 0; ///< Counts only the kinds of statement that the grammar reports.
    int lastStatementType = DParserStmtNone;
    const char* statementEnd = nullptr;
    bool hasWholeStatement = false;  ///< A statement of any kind has been read to its end,
    bool hasSecondStatement = false; ///< and something other than blanks and semicolons follows it.

    DSelect* lastSelect = nullptr;
    std::vector<DQenParam> parameters;
    std::vector<DParserNote> notes;

private:
    const char* cached(DParserToken token, bool asName);

    std::pmr::monotonic_buffer_resource _arena;
    std::map<std::tuple<const char*, int, bool>, const char*> _strings;
};

/// Counts a statement that the grammar has read to its end.
void DParserStmt(DParserContext* context, DParserStmtType type);
void DParserAddQenParam(DParserContext* context, int start, int length);

} // namespace QB
