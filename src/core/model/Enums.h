// The enumerations that the whole library shares. Hosts and notices carry their numbers, so these never change.
#pragma once

#include <array>

namespace QB {

/// The clauses of a statement; the window numbers its panels in the same way.
enum TopLevelQueryComponentElementEnum : int {
    TopLevelQueryComponentElementSelect = 0,
    TopLevelQueryComponentElementFrom = 1,
    TopLevelQueryComponentElementWhere = 2,
    TopLevelQueryComponentElementGroupBy = 3,
    TopLevelQueryComponentElementHaving = 4,
    TopLevelQueryComponentElementOrderBy = 5,
    TopLevelQueryComponentElementLimit = 6,
};

inline constexpr std::array AllTopLevelQueryComponentElements{
    TopLevelQueryComponentElementSelect,  TopLevelQueryComponentElementFrom,   TopLevelQueryComponentElementWhere,
    TopLevelQueryComponentElementGroupBy, TopLevelQueryComponentElementHaving, TopLevelQueryComponentElementOrderBy,
    TopLevelQueryComponentElementLimit,
};

enum JoinType : int {
    JoinTypeCustom = 0, ///< written with the join's own operator text
    JoinTypeComma = 1,
    JoinTypeInner = 2,
    JoinTypeLeft = 3,
    JoinTypeRight = 4,
    JoinTypeCross = 5,
    JoinTypeFullOuter = 6,
};

constexpr bool isOuterJoin(JoinType type)
{
    return type == JoinTypeLeft || type == JoinTypeRight || type == JoinTypeFullOuter;
}

enum LogicOp : int {
    LogicOpNone = -1,
    LogicOpOr = 0,
    LogicOpAnd = 1,
};

enum CompareOp : int {
    CompareOpCustom = -1, ///< the two operands with a blank between them
    CompareOpEqual = 0,
    CompareOpNotEqual = 1,
    CompareOpLess = 2,
    CompareOpLessOrEqual = 3,
    CompareOpGreater = 4,
    CompareOpGreaterOrEqual = 5,
    CompareOpLike = 6,
    CompareOpNotLike = 7,
    CompareOpContains = 8,
    CompareOpNotContains = 9,
    CompareOpBeginsWith = 10,
    CompareOpNotBeginsWith = 11,
    CompareOpEndsWith = 12,
    CompareOpNotEndsWith = 13,
    CompareOpIsNull = 14,
    CompareOpIsNotNull = 15,
    CompareOpIsEmpty = 16,
    CompareOpIsNotEmpty = 17,
    CompareOpBetween = 18,
    CompareOpNotBetween = 19,
    CompareOpInList = 20,
    CompareOpNotInList = 21,
};

/// What an operator takes on its right.
enum class RightOperand {
    None,
    Value,
    BareText, ///< unquoted text that the generator puts into a LIKE pattern
    Bounds,
    List,
};

constexpr RightOperand rightOperandOf(CompareOp op)
{
    if (op >= CompareOpContains && op <= CompareOpNotEndsWith)
        return RightOperand::BareText;
    if (op >= CompareOpIsNull && op <= CompareOpIsNotEmpty)
        return RightOperand::None;
    if (op == CompareOpBetween || op == CompareOpNotBetween)
        return RightOperand::Bounds;
    if (op == CompareOpInList || op == CompareOpNotInList)
        return RightOperand::List;
    return RightOperand::Value;
}

enum OrderDirection : int {
    OrderDirectionNone = 0,
    OrderDirectionAscending = 1,
    OrderDirectionDescending = 2,
};

/// The kinds of database object in the tree of identifier candidates.
enum IdentifierType : int {
    IdentifierTypeNone = 0,   ///< the root
    IdentifierTypeSchema = 1, ///< in MySQL, MariaDB and SQLite, a database
    IdentifierTypeTable = 2,
    IdentifierTypeView = 3,
    IdentifierTypeMaterializedView = 4,
    IdentifierTypeSubquery = 5, ///< the field list of a subquery, which is no part of the engine's tree
    IdentifierTypeField = 6,
};

/// True for the objects that can stand in FROM: tables, views and materialized views.
constexpr bool isTableLike(IdentifierType type)
{
    return type >= IdentifierTypeTable && type <= IdentifierTypeMaterializedView;
}

enum InvalidReason : int {
    InvalidReasonColumnAliasNotExist = 0,
    InvalidReasonIdentifierAliasNotExist = 1,
    InvalidReasonParentNotExist = 2,
    InvalidReasonColumnNotExist = 3,
    InvalidReasonSubqueryNoAlias = 4,
    InvalidReasonSubqueryMustHaveAlias = 5,
    InvalidReasonConditionEmpty = 6,
    InvalidReasonJoinTypeEmpty = 7,
    InvalidReasonTextNamesGone = 8,        ///< a text calls an item by a name that it has lost
    InvalidReasonJoinConditionMissing = 9, ///< a join of a type that takes a condition has none yet
    InvalidReasonBracketEmpty = 10,        ///< a bracket of FROM holds nothing
    InvalidReasonPositionNotExist = 11,    ///< a number in GROUP BY or ORDER BY that counts to no column
    InvalidReasonGroupedByAggregate = 12,  ///< GROUP BY names a column that is an aggregate
    InvalidReasonStarNeedsQualifier = 13,  ///< a star that the server takes only alone, or first, and cannot qualify
    InvalidReasonNotGrouped = 14,          ///< a field that is not grouped, beside GROUP BY, an aggregate or HAVING
    InvalidReasonOrderNotSelected = 15,    ///< DISTINCT sorts only by what the select list holds
    InvalidReasonDistinctOnNotFirst = 16,  ///< DISTINCT ON needs its expressions first in ORDER BY
    InvalidReasonAggregateOfStar = 17,     ///< an aggregate of a star that is not COUNT(*)
    InvalidReasonSourceNameTaken = 18,     ///< the server would take another item of FROM for this one
    InvalidReasonFieldNameAmbiguous = 19,  ///< a field without qualifiers names a field that two items have
    InvalidReasonTableNotListed = 20,      ///< the host lists the tables of its schema, and not this one
    InvalidReasonColumnNameTaken = 21,     ///< a name that two columns of a subquery of FROM give
    InvalidReasonModifierOfNoColumn = 22,  ///< DISTINCT or another option over a select list that is still empty
    InvalidReasonBracketNotAJoin = 23,     ///< a bracket of FROM around what the server takes only as a join
    InvalidReasonConditionNotTaken = 24,   ///< a typed cross join or comma with an ON that the server does not take
    InvalidReasonStarWithoutItem = 25,     ///< a star, or an empty select list, over a FROM clause that has no item
    InvalidReasonHiddenInBracket = 26,     ///< a name with a dot, in a bracket that SQLite reads as a FROM of its own
    InvalidReasonJoinTypeNotTaken = 27,    ///< a join of a type that the server does not have
    InvalidReasonOuterJoinMarkBesideJoin = 28, ///< Oracle's (+) in a query that also joins with JOIN
    InvalidReasonNaturalMatchChanged = 29,     ///< a NATURAL join to a subquery whose columns have been edited
    InvalidReasonCommaBindsJoin = 30,          ///< SQLite takes what stands before a comma into the join after it
    InvalidReasonRollupNotLast = 31,           ///< an entry of GROUP BY that ends in WITH ROLLUP has others after it
    InvalidReasonOrderBesideRollup = 32,       ///< MariaDB sorts no rows that WITH ROLLUP adds to
    InvalidReasonRowLimitNeedsOrder = 33,      ///< OFFSET, or rows that tie, with no ORDER BY to measure them by
    InvalidReasonOrderWithoutLimit = 34,    ///< an ORDER BY that SQL Server refuses in a subquery without TOP or OFFSET
    InvalidReasonAggregateInCondition = 35, ///< an aggregate in WHERE or ON, which the servers refuse there
    InvalidReasonTextNotOneElement = 36,    ///< a typed text that does not read as the one element that its place holds
    InvalidReasonSubqueryHoldsMarks = 37,   ///< a subquery of FROM marks something inside, which its layer shows
    InvalidReasonConstantNotAColumn = 38,   ///< a constant other than a column number in GROUP BY or ORDER BY
    InvalidReasonTooManyItems = 39,         ///< an item beyond the most that the server joins in one FROM clause
    InvalidReasonHavingWithoutGrouping = 40, ///< HAVING where SQLite sees neither GROUP BY nor an aggregate column
    InvalidReasonJoinMatchLost = 41,         ///< a join by names whose matched item an edit took away
};

namespace Array {

/// The order in which editors offer the operators.
inline constexpr std::array CompareOperatorList{
    CompareOpEqual,          CompareOpNotEqual,      CompareOpLess,       CompareOpLessOrEqual, CompareOpGreater,
    CompareOpGreaterOrEqual, CompareOpLike,          CompareOpNotLike,    CompareOpContains,    CompareOpNotContains,
    CompareOpBeginsWith,     CompareOpNotBeginsWith, CompareOpEndsWith,   CompareOpNotEndsWith, CompareOpIsNull,
    CompareOpIsNotNull,      CompareOpIsEmpty,       CompareOpIsNotEmpty, CompareOpBetween,     CompareOpNotBetween,
    CompareOpInList,         CompareOpNotInList,     CompareOpCustom,
};

} // namespace Array

} // namespace QB
