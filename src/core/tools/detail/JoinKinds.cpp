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
    if (!join.isConditionsAvailable())
        return false;
    // An outer join that the user has just made has no condition either, but is waiting for one.
    return join.usingMode || (!join.hasConditions() && isWrittenWith(join, "NATURAL"));
}

bool appliesRightSide(const SQLJoinSourceNodeComponent& join)
{
    return join.joinType == JoinTypeCustom && isWrittenWith(join, "APPLY");
}

bool takesLink(const SQLJoinSourceNodeComponent& join)
{
    return !matchesByName(join) && !appliesRightSide(join);
}

bool dependsOnWholeLeftSide(const SQLJoinSourceNodeComponent& join)
{
    if (join.joinType == JoinTypeCustom && (isWrittenWith(join, "RIGHT") || isWrittenWith(join, "FULL")))
        return true;
    return join.joinType == JoinTypeRight || join.joinType == JoinTypeFullOuter || matchesByName(join) ||
           (isOuterJoin(join.joinType) && !join.hasConditions());
}

void resetJoin(SQLJoinSourceNodeComponent& join, JoinType type)
{
    join.joinType = type;
    join.operatorText.clear();
    join.conditions.reset();
    join.usingMode = false;
}

void keepFromTurningNatural(SQLJoinSourceNodeComponent& join)
{
    if (join.hasConditions() || !isOuterJoin(join.joinType))
        return;
    join.operatorText = joinKeyword(join.joinType);
    join.joinType = JoinTypeCustom;
}

} // namespace QB::Tools::Detail
