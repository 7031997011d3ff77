#pragma once

#include "core/bridge/ColumnReader.h"
#include "core/model/Enums.h"

namespace QB::QBQueryParser_Private::SQL {

/// Turns an expression tree into a chain of conditions. Only AND, OR, one NOT, parentheses and the model's comparisons
/// become structure; an operand is always a field, a list or text.
class ConditionReader {
public:
    ConditionReader(ParsedText& text, ColumnReader& columns) : _text(text), _columns(columns) {}

    /// Null for no expression.
    ConditionSlot createConditionNodeLinkedList(const DExpr* root);

private:
    struct Term;
    using Value = std::unique_ptr<SQLConditionValueComponent>;

    ConditionSlot chainOf(Term term);
    ConditionSlot* append(ConditionSlot* end, Term term, LogicOp logic);
    ConditionSlot single(Term term);
    ConditionSlot comparison(Term term);
    Value operand(const DExpr& expr);
    Value list(const DSelectCol* items);
    Value inOperand(const DExpr& expr);

    ParsedText& _text;
    ColumnReader& _columns;
};

} // namespace QB::QBQueryParser_Private::SQL
