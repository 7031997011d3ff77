// The conditions that a list of conditions adds, what becomes of a condition's operands when it gets another operator
// or a value, and of the text typed for an IN list.
#pragma once

#include "core/base/DatabaseInfo.h"
#include "core/model/ComponentsFwd.h"
#include "core/model/Enums.h"
#include "core/tools/Validation.h"

namespace QB {
class QBEngine;
}

namespace QB::Tools::SQL {

/// What "+" adds: a comparison with "=" and no operands yet.
ConditionSlot makeComparison();

/// A custom condition without text.
ConditionSlot makeCustomCondition();

/// An empty bracket.
ConditionSlot makeBracket();

/// The values of an operand, to be written; a comparison gets the operand first if it has none. A custom condition
/// is its own left operand.
ColumnList& operandValuesToWrite(SQLAbstractConditionComponent& condition, Validation::OperandPlace::Side side);

/// Puts `value` at `index`, with empty values before it where there are none. The values after it stay, for an
/// operator that may show them again.
void setValueAt(ColumnList& values, std::size_t index, std::unique_ptr<SQLAbstractColumnComponent> value);

/// The custom operator turns a comparison into its text as the query writes it, for the user to go on with. Another
/// operator gives that comparison back while the text is unchanged, the comparison that an edited text reads as, or
/// else a comparison whose left operand is the text. Otherwise the operands stay, also values that the new operator
/// does not show.
///
/// "contains" and its kin take bare text where the others take SQL. The right value keeps its meaning on the way
/// there and back: `'Bob'` becomes `Bob`, and `O'Brien` becomes `'O''Brien'`. A subquery gains or loses the
/// parentheses that IN writes for it.
ConditionSlot withOperator(ConditionSlot condition, CompareOp op, const QBEngine& engine);

/// The comparison whose text the custom condition is, while the text is unchanged; null otherwise. The text is as
/// unfinished as that comparison was, though it no longer shows a missing operand.
const SQLCompareConditionComponent* formerComparisonOf(const SQLConditionValueComponent& custom);

/// The conditions that `text` reads as where a condition stands, as the server reads them, with their fields unbound;
/// none when it reads as more than conditions.
ConditionSlot readConditions(const std::string& text, DatabaseType type);

/// The items of the list, with their fields bound to the sources of the current layer. A text that is not exactly one
/// list stays whole, as a single expression.
ColumnList readInList(const std::string& text, const QBEngine& engine);

/// Whether `text`, as one value of an IN list, is exactly one item there; one that is not breaks out of the list or
/// leaves SQL that the server refuses.
bool readsAsOneListItem(const std::string& text, DatabaseType type);

} // namespace QB::Tools::SQL
