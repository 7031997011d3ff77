/*
 * Wraps an engine so that a test can read SQL text and compare what is generated from it. The
 * constructor sets dialect and schema before it parses, since the parse works with the engine's
 * settings. `sql` and `clause` both generate text anew from the current state and fold it, so
 * edits made through the engine show up in the next call.
 */
#include "support/Query.h"

#include "core/base/Callback.h"
#include "core/base/ScopeExit.h"
#include "core/base/Strings.h"
#include "core/sqlgen/QBQueryComponentStringifier.h"

#include <algorithm>
#include <sstream>
#include <utility>

namespace QB::Testing {

std::string folded(std::string_view text)
{
    std::string result;
    for (const char c : Tools::String::trimmed(text)) {
        if (!Tools::String::isSpace(c))
            result += c;
        else if (!result.ends_with(' '))
            result += ' ';
    }
    return result;
}

Query::Query(const std::string& sql, DatabaseType type, const std::string& schema)
{
    engine.setDatabaseInfo(type, 0);
    engine.setCurrentSchema(schema);
    parse(sql);
}

void Query::parse(const std::string& sql)
{
    _message.clear();
    const auto collect = [this](const std::string& message) { _message = message; };
    // The hook is swapped as the guard is built and put back on leaving, even by an exception. Of
    // several errors, the last is kept.
    const ScopeExit restore([usual = std::exchange(Callback::showError, collect)] { Callback::showError = usual; });
    engine.parseQuery(sql, {});
}

std::string Query::sql() const
{
    return folded(engine.buildQuery());
}

std::string Query::clause(TopLevelQueryComponentElementEnum element) const
{
    constexpr std::string_view Keywords[] = {"SELECT",   "FROM",  "WHERE",  "GROUP BY", "HAVING",
                                             "ORDER BY", "LIMIT", "OFFSET", "FETCH"};
    // The generator begins each clause at the left margin.
    std::istringstream lines(stringifyComponent(&statement(), engine.databaseInfo(), engine.currentSchema()));
    std::string text;
    int current = TopLevelQueryComponentElementSelect;
    for (std::string line; std::getline(lines, line);) {
        const auto keyword = std::ranges::find_if(Keywords, [&](auto word) { return line.starts_with(word); });
        if (keyword != std::end(Keywords)) {
            // The index serves as the enum value, so the keywords must stay in the enum's order.
            // OFFSET and FETCH follow LIMIT and are counted as part of it. A line without a
            // keyword stays with the clause before it.
            current = std::min<int>(keyword - Keywords, TopLevelQueryComponentElementLimit);
            line.erase(0, current == TopLevelQueryComponentElementLimit ? 0 : keyword->size());
        }
        if (current == element)
            text += line + "\n";
    }
    return folded(text);
}

SQLSelectStmtComponent& Query::statement() const
{
    // The cast to a reference throws std::bad_cast if the current component is no SELECT
    // statement.
    return dynamic_cast<SQLSelectStmtComponent&>(*engine.currentTopLevelQueryComponent());
}

} // namespace QB::Testing
