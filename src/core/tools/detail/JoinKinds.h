// What the type and the operator text of a join say about the edits that it can bear.
#pragma once

#include "core/base/DatabaseInfo.h"
#include "core/model/ComponentsFwd.h"
#include "core/model/Enums.h"

namespace QB::Tools::Detail {

/// USING and NATURAL: the join matches whatever columns of those names its left side happens to have.
bool matchesByName(const SQLJoinSourceNodeComponent& join);

/// CROSS APPLY and OUTER APPLY: the right side may name the items of the left side.
bool appliesRightSide(const SQLJoinSourceNodeComponent& join);

/// Whether a comparison can be added to it, if need be by making it an INNER JOIN.
bool takesLink(const SQLJoinSourceNodeComponent& join);

/// Whether it means something else once its left side holds more items, or fewer, even without an ON that names them.
bool dependsOnWholeLeftSide(const SQLJoinSourceNodeComponent& join);

/// Whether the server would take it only with a condition that it does not have yet: a join of a type that takes one,
/// or one typed as such a join, which some servers take without one as a cross join.
bool waitsForCondition(const SQLJoinSourceNodeComponent& join, DatabaseType type);

/// Whether the server has a join of its type: MySQL and MariaDB have no FULL OUTER JOIN, and read FULL as an alias.
bool isTakenBy(const SQLJoinSourceNodeComponent& join, DatabaseType type);

/// Whether it is written with a keyword, rather than as a comma.
bool isWrittenAsJoin(const SQLJoinSourceNodeComponent& join);

/// What a join by names matches by: its USING list, or its NATURAL keyword.
std::string matchedByText(const SQLJoinSourceNodeComponent& join);

/// The side of a join by names whose columns stand for the columns that it matches: a star and a bare name take the
/// left side's, or the right side's under a RIGHT join, and neither side's under a FULL one, which merges them.
enum class MergedSide { Left, Right, Neither };
MergedSide mergedSideOf(const SQLJoinSourceNodeComponent& join);

/// Whether an edit took away an item whose columns it may have matched, and it still matches by the same.
bool hasLostMatch(const SQLJoinSourceNodeComponent& join);

/// Whether a typed join type reads, in the dialect, as the keywords of one join between two items.
bool readsAsJoin(const std::string& text, DatabaseType type);

/// Makes it a plain join of that type, without conditions.
void resetJoin(SQLJoinSourceNodeComponent& join, JoinType type);

} // namespace QB::Tools::Detail
