#include "core/bridge/ConditionReader.h"

#include "core/base/Strings.h"
#include "core/model/Components.h"
#include "sqlparser/Utilities.h"

namespace QB::QBQueryParser_Private::SQL {
namespace {

constexpr std::pair<std::string_view, CompareOp> CompareOps[] = {
    {"=", CompareOpEqual},         {"==", CompareOpEqual},
    {"<>", CompareOpNotEqual},     {"!=", CompareOpNotEqual},
    {"<", CompareOpLess},          {"<=", CompareOpLessOrEqual},
    {">", CompareOpGreater},       {">=", CompareOpGreaterOrEqual},
    {"LIKE", CompareOpLike},       {"NOT LIKE", CompareOpNotLike},
    {"IS", CompareOpIsNull},       {"IS NOT", CompareOpIsNotNull},
    {"BETWEEN", CompareOpBetween}, {"NOT BETWEEN", CompareOpNotBetween},
    {"IN", CompareOpInList},       {"NOT IN", CompareOpNotInList},
};

LogicOp logicOpFromStr(DParserToken op)
{
    return DParserIsWord(op, "AND") ? LogicOpAnd : DParserIsWord(op, "OR") ? LogicOpOr : LogicOpNone;
}

/// The custom operator stands for "no comparison of the model".
CompareOp compareOpFromExpr(const DExpr& expr)
{
    for (const auto& [text, op] : CompareOps) {
        if (DParserIsWord(expr.op, text))
            return rightOperandOf(op) != RightOperand::None || DParserIsWord(expr.right->whole, "NULL")
                       ? op
                       : CompareOpCustom;
    }
    return CompareOpCustom;
}

} // namespace

/// A node with some of its wrappers taken off.
struct ConditionReader::Term {
    Term(const DExpr* expr) : expr(expr), wrapper(expr->wrapper), span(expr->whole) {}

    bool isIn(DExprWrapper::Kind kind) const { return wrapper && wrapper->kind == kind; }
    bool isOperation() const { return !wrapper && expr->op && expr->left && expr->right; }
    LogicOp logic() const { return isOperation() ? logicOpFromStr(expr->op) : LogicOpNone; }

    Term inside() const
    {
        Term term = *this;
        term.span = wrapper->inside;
        term.wrapper = wrapper->inner;
        return term;
    }

    const DExpr* expr;
    const DExprWrapper* wrapper;
    DParserToken span;
};

ConditionSlot ConditionReader::createConditionNodeLinkedList(const DExpr* root)
{
    return root ? chainOf(root) : nullptr;
}

ConditionSlot ConditionReader::chainOf(Term term)
{
    // The first condition of a chain is joined to nothing.
    ConditionSlot chain;
    append(&chain, term, LogicOpNone);
    return chain;
}

/// Returns the new end of the chain. The left edge is as long as the clause, so only the right side recurses.
ConditionSlot* ConditionReader::append(ConditionSlot* end, Term term, LogicOp logic)
{
    const DExpr* const top = term.expr;
    while (term.logic() != LogicOpNone)
        term = term.expr->left;

    *end = single(term);
    (*end)->logicOp = logic;
    end = &(*end)->next;
    for (const DExpr* node = term.expr; node != top;) {
        node = node->parent;
        end = append(end, node->right, logicOpFromStr(node->op));
    }
    return end;
}

ConditionSlot ConditionReader::single(Term term)
{
    const bool isNegated = term.isIn(DExprWrapper::Not);
    const Term positive = isNegated ? term.inside() : term;

    ConditionSlot condition;
    if (positive.isIn(DExprWrapper::Parentheses)) {
        auto bracket = std::make_unique<SQLBracketedConditionComponent>();
        bracket->conditions = chainOf(positive.inside());
        condition = std::move(bracket);
    } else if (positive.isOperation()) {
        condition = comparison(positive);
    }
    if (!condition)
        return std::make_unique<SQLConditionValueComponent>(_columns.operand(*term.expr, term.span));
    condition->isNegated = isNegated;
    return condition;
}

/// Null when the model has no such comparison.
ConditionSlot ConditionReader::comparison(Term term)
{
    const DExpr& right = *term.expr->right;
    const CompareOp op = compareOpFromExpr(*term.expr);
    const bool hasEscape = right.whole.end() != term.span.end();
    if (op == CompareOpCustom || hasEscape)
        return nullptr;

    const RightOperand kind = rightOperandOf(op);
    Value value = kind == RightOperand::List     ? inOperand(right)
                  : kind == RightOperand::Bounds ? list(right.items)
                                                 : operand(right);
    if (!value)
        return nullptr;
    auto comparison = std::make_unique<SQLCompareConditionComponent>(op);
    comparison->left = operand(*term.expr->left);
    comparison->right = std::move(value);
    return comparison;
}

ConditionReader::Value ConditionReader::operand(const DExpr& expr)
{
    return std::make_unique<SQLConditionValueComponent>(_columns.operand(expr, expr.whole));
}

ConditionReader::Value ConditionReader::list(const DSelectCol* items)
{
    auto value = std::make_unique<SQLConditionValueComponent>();
    for (; items; items = items->next)
        value->values.push_back(_columns.listItem(*items));
    return value;
}

/// Null for an empty list, and for a table in place of the parentheses.
ConditionReader::Value ConditionReader::inOperand(const DExpr& expr)
{
    if (!expr.whole.view().starts_with('('))
        return nullptr;
    const DParserToken inside{expr.whole.start + 1, expr.whole.length - 2};
    const DParserToken first = _text.firstToken(inside);
    if (!first)
        return nullptr;
    // A subquery in which the parser met an error comes out as a list of one unreadable item.
    if (expr.items && (expr.items->whole || expr.items->next) && !DParserIsWord(first, "SELECT"))
        return list(expr.items);

    // The generator writes the parentheses. With a second pair the subquery would give one value, not a list.
    _text.hold(expr.whole);
    return std::make_unique<SQLConditionValueComponent>(
        std::make_unique<SQLAnyExpressionColumnComponent>(std::string(Tools::String::trimmed(inside.view()))));
}

} // namespace QB::QBQueryParser_Private::SQL
