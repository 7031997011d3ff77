/*
 * Gives access to the clauses of a statement by number, and moves or empties them all together.
 * Clearing is built on moving, so `takeClausesFrom` is the one place that must name every clause.
 */
#include "core/model/SQLSelectStmtComponent.h"

#include "core/base/Strings.h"

#include <stdexcept>
#include <utility>

namespace QB::Component::SQL {

// The pointer leads to a member of this statement, so it is never null and lasts as long as the
// statement does.
ELEMAbstractTopLevelQueryExpr* SQLSelectStmtComponent::element(TopLevelQueryComponentElementEnum element)
{
    switch (element) {
    case TopLevelQueryComponentElementSelect:
        return &select;
    case TopLevelQueryComponentElementFrom:
        return &from;
    case TopLevelQueryComponentElementWhere:
        return &where;
    case TopLevelQueryComponentElementGroupBy:
        return &groupBy;
    case TopLevelQueryComponentElementHaving:
        return &having;
    case TopLevelQueryComponentElementOrderBy:
        return &orderBy;
    case TopLevelQueryComponentElementLimit:
        return &limit;
    }
    throw std::runtime_error("Unexpected TopLevelQueryComponentElement");
}

void SQLSelectStmtComponent::takeClausesFrom(SQLSelectStmtComponent& other)
{
    // Exchanging with a fresh value, rather than merely moving, also resets plain members that a
    // move would leave as they were.
    select = std::exchange(other.select, {});
    from = std::exchange(other.from, {});
    where = std::exchange(other.where, {});
    groupBy = std::exchange(other.groupBy, {});
    having = std::exchange(other.having, {});
    orderBy = std::exchange(other.orderBy, {});
    limit = std::exchange(other.limit, {});
}

void SQLSelectStmtComponent::clear()
{
    // The old contents are destroyed as the empty clauses are assigned over them.
    SQLSelectStmtComponent empty;
    takeClausesFrom(empty);
}

bool SQLSelectStmtComponent::hasTopWithTies() const
{
    // Upper case first, so that "top 5 with ties" is found too.
    return Tools::String::convertToUpperStdString(select.modifier).find("WITH TIES") != std::string::npos;
}

} // namespace QB::Component::SQL
