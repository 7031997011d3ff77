// The text of condition chains: WHERE, HAVING and ON.

#include "core/model/Components.h"
#include "core/sqlgen/QBQueryComponentStringifier_SQL.h"
#include "core/sqlgen/StringLiterals.h"

#include <algorithm>

namespace QB {

namespace {

/// What stands before and after the right operand.
struct OperatorText {
    std::string_view before;
    std::string_view after;
};

/// In the order of Array::CompareOperatorList.
constexpr std::array<OperatorText, Array::CompareOperatorList.size()> OperatorTexts{{
    {" = "},
    {" <> "},
    {" < "},
    {" <= "},
    {" > "},
    {" >= "},
    {" LIKE "},
    {" NOT LIKE "},
    {" LIKE '%", "%'"},
    {" NOT LIKE '%", "%'"},
    {" LIKE '", "%'"},
    {" NOT LIKE '", "%'"},
    {" LIKE '%", "'"},
    {" NOT LIKE '%", "'"},
    {" IS NULL"},
    {" IS NOT NULL"},
    {" = ''"},
    {" <> ''"},
    {" BETWEEN "},
    {" NOT BETWEEN "},
    {" IN (", ")"},
    {" NOT IN (", ")"},
    {" "},
}};

const OperatorText* operatorTextOf(CompareOp op)
{
    const auto found = std::ranges::find(Array::CompareOperatorList, op);
    return found == Array::CompareOperatorList.end() ? nullptr
                                                     : &OperatorTexts[found - Array::CompareOperatorList.begin()];
}

std::string_view connectiveText(LogicOp op)
{
    return op == LogicOpAnd ? "AND" : op == LogicOpOr ? "OR" : "";
}

} // namespace

QBQueryComponentStringifier_SQL::SQLConditionValueListMode QBQueryComponentStringifier_SQL::listModeOf(CompareOp op)
{
    switch (rightOperandOf(op)) {
    case RightOperand::Bounds:
        return SQLConditionValueListModeBetween;
    case RightOperand::List:
        return SQLConditionValueListModeList;
    default:
        return SQLConditionValueListModeSingle;
    }
}

void QBQueryComponentStringifier_SQL::stringifyExpr_ELEMSQLConditionExpr(const ELEMSQLConditionExpr& element,
                                                                         std::string_view keyword, int indent,
                                                                         StringifyResult& out)
{
    if (!element.conditions)
        return;
    out.newLine(indent);
    out += keyword;
    out.newLine(indent + 1);
    writeChain(element.conditions.get(), indent + 1, out);
}

void QBQueryComponentStringifier_SQL::writeChain(const SQLAbstractConditionComponent* first, int indent,
                                                 StringifyResult& out)
{
    std::vector<std::pair<const SQLAbstractConditionComponent*, int>> starts;
    for (const auto* condition = first; condition; condition = condition->next.get()) {
        starts.emplace_back(condition, out.length());
        writeCondition(condition, indent, out);
        if (!condition->next)
            break;
        out += " ";
        const int connectiveStart = out.length();
        out += connectiveText(condition->next->logicOp);
        out.record(condition, ComponentRangeNameConnective, connectiveStart);
        out.newLine(indent);
    }
    for (const auto& [condition, start] : starts)
        out.record(condition, ComponentRangeNameWhole, start);
}

void QBQueryComponentStringifier_SQL::writeCondition(const SQLAbstractConditionComponent* condition, int indent,
                                                     StringifyResult& out)
{
    if (const auto* comparison = dynamic_cast<const SQLCompareConditionComponent*>(condition)) {
        stringify_SQLCompareConditionComponent(*comparison, indent, out);
    } else if (const auto* value = dynamic_cast<const SQLConditionValueComponent*>(condition)) {
        stringify_SQLConditionValueComponent(*value, SQLConditionValueListModeFromProperty, indent, out);
    } else if (const auto* bracket = dynamic_cast<const SQLBracketedConditionComponent*>(condition)) {
        out += bracket->isNegated ? "NOT (" : "(";
        out.newLine(indent + 1);
        writeChain(bracket->conditions.get(), indent + 1, out);
        out.newLine(indent);
        out += ")";
    }
}

void QBQueryComponentStringifier_SQL::stringify_SQLCompareConditionComponent(
    const SQLCompareConditionComponent& comparison, int indent, StringifyResult& out)
{
    const int start = out.length();
    if (comparison.isNegated)
        out += "NOT ";
    if (const OperatorText* text = operatorTextOf(comparison.compareOp)) {
        writeOperand(comparison.left.get(), SQLConditionValueListModeFromProperty, indent, out);
        out += text->before;
        const RightOperand right = rightOperandOf(comparison.compareOp);
        if (right == RightOperand::BareText)
            writeLikePattern(comparison.right.get(), out);
        else if (right != RightOperand::None)
            writeOperand(comparison.right.get(), listModeOf(comparison.compareOp), indent, out);
        out += text->after;
    }
    out.record(&comparison, ComponentRangeNameCondition, start);
}

void QBQueryComponentStringifier_SQL::writeOperand(const SQLConditionValueComponent* operand,
                                                   SQLConditionValueListMode mode, int indent, StringifyResult& out)
{
    if (!operand)
        return;
    const int start = out.length();
    stringify_SQLConditionValueComponent(*operand, mode, indent, out);
    out.record(operand, ComponentRangeNameWhole, start);
}

void QBQueryComponentStringifier_SQL::writeLikePattern(const SQLConditionValueComponent* operand, StringifyResult& out)
{
    const SQLAbstractColumnComponent* value = operand ? operand->first() : nullptr;
    if (!value)
        return;

    // Inside a literal the text is no SQL, so `--` in it starts no comment.
    StringifyResult pattern;
    if (const auto* free = dynamic_cast<const SQLAnyExpressionColumnComponent*>(value))
        pattern += free->expression;
    else
        writeColumn(value, 0, pattern);

    const int start = out.length();
    out += escapedForLiteral(pattern.text(), databaseInfo().dbType);
    out.record(value, ComponentRangeNameWhole, start);
    out.record(operand, ComponentRangeNameWhole, start);
}

void QBQueryComponentStringifier_SQL::stringify_SQLConditionValueComponent(const SQLConditionValueComponent& value,
                                                                           SQLConditionValueListMode mode, int indent,
                                                                           StringifyResult& out)
{
    if (value.isNegated)
        out += "NOT ";
    if (mode == SQLConditionValueListModeFromProperty) {
        static const std::string key = ListModeProperty;
        const QBVariant* chosen = property(key);
        mode = chosen ? static_cast<SQLConditionValueListMode>(chosen->intValue()) : SQLConditionValueListModeList;
    }

    const bool isBetween = mode == SQLConditionValueListModeBetween;
    const std::size_t positions = mode == SQLConditionValueListModeList ? value.values.size() : isBetween ? 2 : 1;
    bool anyWritten = false;
    for (std::size_t index = 0; index < positions; ++index) {
        if (anyWritten)
            out += isBetween ? " AND " : ",";
        if (index < value.values.size() && value.values[index]) {
            writeColumn(value.values[index].get(), indent, out);
            anyWritten = true;
        }
    }
}

} // namespace QB
