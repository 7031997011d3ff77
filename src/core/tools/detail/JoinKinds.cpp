#include "core/tools/detail/JoinKinds.h"

#include "core/base/Strings.h"
#include "core/model/sources/SQLJoinSourceNodeComponent.h"

namespace QB::Tools::Detail {

namespace {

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
    if (join.joinType != JoinTypeCustom || join.hasConditions() || !join.isConditionsAvailable() || join.isCross() ||
        String::trimmed(join.operatorText).empty())
        return false;
    // SQLite takes any join without one, and MySQL and MariaDB an inner one, such as JOIN or STRAIGHT_JOIN.
    if (type == DatabaseTypeSQLite)
        return false;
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

void resetJoin(SQLJoinSourceNodeComponent& join, JoinType type)
{
    join.joinType = type;
    join.operatorText.clear();
    join.conditions.reset();
    join.usingMode = false;
    join.hadConditions = false;
}

} // namespace QB::Tools::Detail
