// What a text that the user typed for one element reads as there: one element of that kind, or something else. Each
// reading asks the dialect's grammar once per text. For the main thread.
#pragma once

#include "core/base/DatabaseInfo.h"
#include "core/bridge/TextNames.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace QB::Tools::TypedTexts {

/// The reading of `text` in the dialect, made by `read` the first time only. Checks run often, on few texts.
template <class Result, class Read>
Result cached(std::unordered_map<std::string, Result>& known, const std::string& text, DatabaseType type, Read read)
{
    constexpr std::size_t Limit = 4096;
    std::string key = static_cast<char>(type) + text;
    if (const auto found = known.find(key); found != known.end())
        return found->second;
    if (known.size() >= Limit)
        known.clear();
    return known.emplace(std::move(key), read()).first->second;
}

/// How a text typed for one column of the select list reads there.
enum class ColumnReading {
    One,          ///< one column without an alias of its own
    OneWithAlias, ///< one column that names its own alias
    NotOne,       ///< several columns, or a column after a modifier such as DISTINCT
    Unread,       ///< the grammar cannot read it, though the server may
};

ColumnReading readAsColumn(const std::string& text, DatabaseType type);

/// Whether the text reads as exactly one item where an IN list holds it.
bool readsAsOneListItem(const std::string& text, DatabaseType type);

/// Whether the text reads as exactly one item of FROM between two others, which a text that the grammar cannot read
/// does not: the clause is written around it as it stands.
bool readsAsOneSource(const std::string& text, DatabaseType type);

/// The names in the text, as `TextNames::readNames` finds them. Those of a text that is a subquery without its
/// brackets, as IN holds one, all count as in a subquery.
std::shared_ptr<const TextNames::TextReading> namesIn(const std::string& text, DatabaseType type);

/// Whether a text written where a condition of WHERE or ON stands calls an aggregate function outside a subquery.
bool callsAggregate(const std::string& text, DatabaseType type);

} // namespace QB::Tools::TypedTexts
