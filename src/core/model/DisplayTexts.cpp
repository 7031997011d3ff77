/*
 * Turns numbers of the model's enumerations into words for the user. Reasons and comparison
 * operators serve directly as positions in a table of English texts, so each table must follow the
 * order of its enumeration without gaps. The text found is passed through `localized` on the way
 * out, except for operator symbols. Join types have no table here and take their text from
 * `joinKeyword`. The functions share no state and can be called in any order.
 */
#include "core/model/DisplayTexts.h"

#include "core/base/Localized.h"
#include "core/model/sources/SQLJoinSourceNodeComponent.h"

namespace QB::Tools {

std::string obtainInvalidReasonString(InvalidReason reason)
{
    // Entry n belongs to the reason with number n: `InvalidReasonBracketEmpty` is 10 and finds
    // "Bracket is empty". A new reason needs its text at the same position, since an insertion
    // further up would shift every later message to the wrong reason.
    static constexpr std::array Keys{
        "Referenced column alias does not exist",
        "Referenced identifier alias does not exist",
        "Parent does not exist",
        "Column does not exist in referenced identifier",
        "Referenced subquery has no alias",
        "Subquery must have alias",
        "Condition is empty",
        "Join Type is empty",
        "Text names an item that was renamed or removed",
        "Join has no condition yet",
        "Bracket is empty",
        "Referenced column number does not exist",
        "Cannot group by an aggregate function",
        "All fields (*) cannot stand here beside other fields",
        "Field must be grouped or used in an aggregate function",
        "With DISTINCT, sort only by fields of the select list",
        "With DISTINCT ON, sort first by its expressions",
        "Of all fields (*), an aggregate function takes only COUNT(*)",
        "Another item of FROM goes by the same name",
        "More than one item has a field of this name",
        "Table is not in the database",
        "Another column of this subquery has the same name",
        "DISTINCT needs a field in the select list",
        "Bracket must hold a join of its items",
        "Join of this type takes no condition",
        "All fields (*) need a table in FROM",
        "A name with a dot cannot be found outside its bracket",
        "The server has no join of this type",
        "(+) cannot stand in a query that joins with JOIN",
        "The subquery's columns have changed, and with them what this join matches by name",
        "SQLite joins the items before the comma too: put the join in brackets",
        "WITH ROLLUP must end GROUP BY",
        "ORDER BY cannot sort the rows of WITH ROLLUP here",
        "Row limit needs ORDER BY",
        "ORDER BY of a subquery needs TOP or OFFSET",
        "An aggregate function cannot stand in WHERE or ON",
        "Text does not read as one value here",
        "Subquery has marked rows inside: open it to see them",
        "Only a column number can stand here as a constant",
        "SQLite joins at most 64 tables in one FROM clause",
        "SQLite takes HAVING only beside GROUP BY or an aggregate column",
        "An item whose columns this join matched by name is gone: give it its type or list again",
    };
    // The range is tested before the table is read, so a number from outside, such as -1 or 42,
    // gives an empty text instead of a read past the array. `std::ssize` is signed, as the
    // enumeration is.
    return reason >= 0 && reason < std::ssize(Keys) ? localized(Keys[reason]) : "";
}

std::string obtainCompareOperatorText(CompareOp op)
{
    // Laid out in pairs, an even number for the operator and the next odd one for its opposite: 18
    // is "is between", 19 "is not between".
    static constexpr std::array Texts{
        "=",           "<>",
        "<",           "<=",
        ">",           ">=",
        "is like",     "is not like",
        "contains",    "does not contain",
        "begins with", "does not begin with",
        "ends with",   "does not end with",
        "is null",     "is not null",
        "is empty",    "is not empty",
        "is between",  "is not between",
        "is in list",  "is not in list",
    };
    // Custom is -1 and has no place in the table, so it must be handled before the range test
    // below, which would turn it into an empty text.
    if (op == CompareOpCustom)
        return "[" + localized("Custom") + "]";
    if (op < 0 || op >= std::ssize(Texts))
        return {};
    // Operators 0 to 5 are symbols that read the same in any language; from `CompareOpLike`, 6, on
    // they are words and need translation.
    return op < CompareOpLike ? Texts[op] : localized(Texts[op]);
}

std::string obtainJoinTypeDisplayText(JoinType type)
{
    // The brackets set the placeholder apart from a real keyword, because a custom join is written
    // with operator text of its own that the type alone does not tell.
    return type == JoinTypeCustom ? "[" + localized("Custom Join") + "]" : std::string(joinKeyword(type));
}

} // namespace QB::Tools
