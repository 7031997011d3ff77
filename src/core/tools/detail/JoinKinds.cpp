/*
 * Classifies joins for the code that edits a FROM tree, from the join type and, for custom joins,
 * from words found in the typed operator text. The small predicates build on one another:
 * `matchesByName` feeds `takesLink`, `dependsOnWholeLeftSide` and `hasLostMatch`. `readsAsJoin`
 * judges typed text by parsing a scratch statement, and `resetJoin` clears what an earlier type
 * has left on a join.
 */
#include "core/tools/detail/JoinKinds.h"

#include "core/base/Strings.h"
#include "core/bridge/QBQueryParser.h"
#include "core/model/Components.h"
#include "core/model/SourceTree.h"
#include "core/tools/TypedTexts.h"

namespace QB::Tools::Detail {

namespace {

// The join's text is upper-cased and `word` is not, so `word` must be given in capitals. It is a
// substring search: "LEFT" is found in "left outer join".
bool isWrittenWith(const SQLJoinSourceNodeComponent& join, std::string_view word)
{
    return String::convertToUpperStdString(join.operatorText).find(word) != std::string::npos;
}

} // namespace

bool matchesByName(const SQLJoinSourceNodeComponent& join)
{
    // A join that waits for its condition has none either, but matches nothing by name.
    return join.isNatural() || (join.isConditionsAvailable() && join.usingMode);
}

bool appliesRightSide(const SQLJoinSourceNodeComponent& join)
{
    return join.isApply();
}

bool takesLink(const SQLJoinSourceNodeComponent& join)
{
    return !matchesByName(join) && !appliesRightSide(join);
}

bool dependsOnWholeLeftSide(const SQLJoinSourceNodeComponent& join)
{
    if (join.joinType == JoinTypeCustom && (isWrittenWith(join, "RIGHT") || isWrittenWith(join, "FULL")))
        return true;
    return join.joinType == JoinTypeRight || join.joinType == JoinTypeFullOuter || matchesByName(join);
}

bool waitsForCondition(const SQLJoinSourceNodeComponent& join, DatabaseType type)
{
    if (join.isWaitingForCondition())
        return true;
    // From here on only a typed join can be waiting. One that has a condition, can take none, is a
    // cross join or has blank text needs nothing more.
    if (join.joinType != JoinTypeCustom || join.hasConditions() || !join.isConditionsAvailable() || join.isCross() ||
        String::trimmed(join.operatorText).empty())
        return false;
    // SQLite takes any join without one, and MySQL and MariaDB an inner one, such as JOIN or STRAIGHT_JOIN.
    if (type == DatabaseTypeSQLite)
        return false;
    // In the MySQL family a typed "left join" without a condition waits, while "STRAIGHT_JOIN"
    // does not. Other types, SQLite having left above, wait whatever the words are.
    return !isMySQLFamily(type) || isWrittenWith(join, "LEFT") || isWrittenWith(join, "RIGHT");
}

bool isTakenBy(const SQLJoinSourceNodeComponent& join, DatabaseType type)
{
    const bool isFull =
        join.joinType == JoinTypeFullOuter || (join.joinType == JoinTypeCustom && isWrittenWith(join, "FULL"));
    return !isFull || !isMySQLFamily(type);
}

bool isWrittenAsJoin(const SQLJoinSourceNodeComponent& join)
{
    return join.joinType != JoinTypeComma && String::trimmed(join.operatorText) != ",";
}

std::string matchedByText(const SQLJoinSourceNodeComponent& join)
{
    return join.isNatural() ? join.operatorText : join.usingList();
}

MergedSide mergedSideOf(const SQLJoinSourceNodeComponent& join)
{
    const bool isCustom = join.joinType == JoinTypeCustom;
    if (join.joinType == JoinTypeFullOuter || (isCustom && isWrittenWith(join, "FULL")))
        return MergedSide::Neither;
    if (join.joinType == JoinTypeRight || (isCustom && isWrittenWith(join, "RIGHT")))
        return MergedSide::Right;
    return MergedSide::Left;
}

bool hasLostMatch(const SQLJoinSourceNodeComponent& join)
{
    // The mark holds the text that the join matched by when the item went. Once the list or
    // keyword reads differently the comparison fails, so a new choice ends the wait without the
    // mark being cleared.
    return join.lostMatchOf && matchesByName(join) && *join.lostMatchOf == matchedByText(join);
}

bool readsAsJoin(const std::string& text, DatabaseType type)
{
    thread_local std::unordered_map<std::string, bool> known;
    // Parsing is costly for a question asked repeatedly, so the answer is kept by text and type,
    // in a separate map for each thread.
    return TypedTexts::cached(known, text, type, [&] {
        // Some grammars take a join of some types only with a condition, and others none after a cross join. The line
        // breaks keep a comment at the end from swallowing what follows.
        for (const char* condition : {"", "\nON 1 = 1"}) {
            SQLSelectStmtComponent scratch;
            std::string message;
            QBQueryParser::parse(&scratch, "SELECT * FROM l\n" + text + "\nr" + condition, type, {}, nullptr, &message,
                                 nullptr);
            const auto joins = obtainItemSourceComponents<SQLJoinSourceNodeComponent>(scratch.from.root.get());
            const auto tables = obtainItemSourceComponents<SQLIdentifierSourceComponent>(scratch.from.root.get());
            // An error-free parse is not enough. In MySQL "FULL JOIN" reads as the table l under
            // the alias FULL, joined to r, and the alias check turns it down. For a custom join
            // the operator text must also be the whole of what was typed, so that no part of it
            // was read as something else.
            if (message.empty() && joins.size() == 1 && tables.size() == 2 && tables[0]->alias.empty() &&
                tables[1]->alias.empty() &&
                (joins[0]->joinType != JoinTypeCustom ||
                 String::trimmed(joins[0]->operatorText) == String::trimmed(text)))
                return true;
        }
        return false;
    });
}

void resetJoin(SQLJoinSourceNodeComponent& join, JoinType type)
{
    join.joinType = type;
    join.operatorText.clear();
    join.conditions.reset();
    join.usingMode = false;
    join.hadConditions = false;
    join.lostMatchOf.reset();
}

} // namespace QB::Tools::Detail
