#include "core/tools/TypedTexts.h"

#include "core/base/Strings.h"
#include "core/bridge/QBQueryParser.h"
#include "core/bridge/TextNames.h"
#include "core/model/Components.h"
#include "core/model/SourceTree.h"

#include <algorithm>
#include <array>

namespace QB::Tools::TypedTexts {

ColumnReading readAsColumn(const std::string& text, DatabaseType type)
{
    thread_local std::unordered_map<std::string, ColumnReading> known;
    return cached(known, text, type, [&] {
        // The line break keeps a comment at the end from swallowing FROM.
        SQLSelectStmtComponent scratch;
        std::string message;
        QBQueryParser::parse(&scratch, "SELECT " + text + "\nFROM dummy", type, {}, nullptr, &message, nullptr);
        const ColumnList& columns = scratch.select.columns;
        if (!message.empty())
            return ColumnReading::Unread;
        if (columns.size() != 1 || !String::trimmed(scratch.select.modifier).empty())
            return ColumnReading::NotOne;
        return columns.front()->alias.empty() ? ColumnReading::One : ColumnReading::OneWithAlias;
    });
}

bool readsAsOneSource(const std::string& text, DatabaseType type)
{
    thread_local std::unordered_map<std::string, bool> known;
    return cached(known, text, type, [&] {
        // The line break keeps a comment at the end from swallowing the item after it.
        const std::string sql = "SELECT * FROM l, " + text + "\n, r";
        SQLSelectStmtComponent scratch;
        std::string message;
        QBQueryParser::parse(&scratch, sql, type, {}, nullptr, &message, nullptr);
        if (!message.empty() || !QBQueryParser::readsWithoutSlips(sql, type))
            return false;
        // Two commas and the three items that they join, with no join or bracket inside the text.
        constexpr std::size_t Components = 5;
        const auto components = flattenSourceNodeTree(scratch.from.root.get());
        const auto joins = obtainItemSourceComponents<SQLJoinSourceNodeComponent>(scratch.from.root.get());
        return components.size() == Components && joins.size() == 2 &&
               std::ranges::all_of(joins, [](const auto* join) { return join->joinType == JoinTypeComma; });
    });
}

bool callsAggregate(const std::string& text, DatabaseType type)
{
    // An aggregate is a call, and a call opens a bracket.
    if (text.find('(') == std::string::npos)
        return false;
    thread_local std::unordered_map<std::string, bool> known;
    return cached(known, text, type, [&] {
        // SQLite's MIN and MAX of several values are no aggregates, and a text does not say how many it has.
        constexpr std::array Always{"COUNT", "SUM", "AVG"};
        constexpr std::array OfOneValue{"MIN", "MAX"};
        const auto isAggregate = [&](const TextNames::NameRun& run) {
            if (!run.isCall || run.inSubquery || run.afterDot || run.parts.size() != 1)
                return false;
            const auto is = [&](const char* name) { return String::equalsIgnoringCase(run.parts[0].name, name); };
            return std::ranges::any_of(Always, is) ||
                   (type != DatabaseTypeSQLite && std::ranges::any_of(OfOneValue, is));
        };
        return std::ranges::any_of(namesIn(text, type)->runs, isAggregate);
    });
}

std::shared_ptr<const TextNames::TextReading> namesIn(const std::string& text, DatabaseType type)
{
    // Shared, so that a check of every condition of a long chain does not copy the names of each.
    thread_local std::unordered_map<std::string, std::shared_ptr<const TextNames::TextReading>> known;
    return cached(known, text, type,
                  [&] { return std::make_shared<const TextNames::TextReading>(TextNames::readNames(text, type)); });
}

} // namespace QB::Tools::TypedTexts
