#include "core/tools/ConditionEdits.h"

#include "core/base/Strings.h"
#include "core/bridge/QBQueryParser.h"
#include "core/engine/QBEngine.h"
#include "core/model/Components.h"
#include "core/sqlgen/LineComments.h"
#include "core/sqlgen/QBQueryComponentStringifier.h"
#include "core/sqlgen/StringLiterals.h"
#include "core/tools/Searches.h"
#include "core/tools/TypedTexts.h"
#include "core/tools/detail/SourceScopes.h"

#include <algorithm>
#include <utility>

namespace QB::Tools::SQL {

namespace {

using Value = std::unique_ptr<SQLAbstractColumnComponent>;

/// Goes with a bare text for as long as the user leaves it alone: the value that it was made of.
struct FormerValue final : SQLAbstractColumnComponent::ExtraDataBase {
    Value value;

    explicit FormerValue(Value value) : value(std::move(value)) {}
};

/// Goes with the text of a custom condition that was a comparison, for as long as the text is what it was then.
struct FormerComparison final : SQLAbstractColumnComponent::ExtraDataBase {
    ConditionSlot comparison;
    std::string text;

    FormerComparison(ConditionSlot comparison, std::string text)
        : comparison(std::move(comparison)), text(std::move(text))
    {}
};

void requalify(SQLFieldColumnComponent& field)
{
    if (field.source)
        field.path = qualifiersOf(*field.source);
}

void requalify(SQLConditionValueComponent* operand)
{
    if (!operand)
        return;
    for (const Value& value : operand->values) {
        if (auto* field = dynamic_cast<SQLFieldColumnComponent*>(value.get()))
            requalify(*field);
    }
}

/// Fields named in a text of their own are bound to the items of the current layer that their qualifiers name.
void bindFields(ColumnList& values, const QBEngine& engine)
{
    const Detail::SourceScopes scopes(obtainFromSQLExpression(&engine)->root.get(), engine.databaseType());
    for (const Value& value : values) {
        if (auto* field = dynamic_cast<SQLFieldColumnComponent*>(value.get())) {
            field->source = field->path.empty() ? nullptr : scopes.itemCalled(field->path);
            requalify(*field);
        }
    }
}

/// Whether the text is a number, whose digits are what a pattern matches.
bool isNumber(std::string_view text)
{
    text = String::trimmed(text);
    if (text.starts_with('-') || text.starts_with('+'))
        text.remove_prefix(1);
    const auto digits = std::ranges::count_if(text, [](char c) { return c >= '0' && c <= '9'; });
    return digits > 0 && digits + std::ranges::count(text, '.') == std::ssize(text) &&
           std::ranges::count(text, '.') < 2;
}

Value toBareText(Value value, DatabaseType type)
{
    // A field or an expression has no such text: a pattern would match the letters of its name, and the user has to
    // type the text to look for.
    auto bare = std::make_unique<SQLAnyExpressionColumnComponent>();
    if (const auto* sql = dynamic_cast<const SQLAnyExpressionColumnComponent*>(value.get())) {
        const std::string_view literal = String::trimmed(sql->expression);
        bare->expression = contentOfLiteral(literal, type).value_or(isNumber(literal) ? std::string(literal) : "");
        bare->isNational = isNationalLiteral(literal, type) && contentOfLiteral(literal, type);
    }
    bare->extraData = std::make_unique<FormerValue>(std::move(value));
    return bare;
}

Value fromBareText(Value value, DatabaseType type)
{
    if (auto* former = dynamic_cast<FormerValue*>(value->extraData.get())) {
        // Its source may have been renamed while it was no part of the query.
        if (auto* field = dynamic_cast<SQLFieldColumnComponent*>(former->value.get()))
            requalify(*field);
        return std::move(former->value);
    }
    if (auto* bare = dynamic_cast<SQLAnyExpressionColumnComponent*>(value.get()); bare && !bare->expression.empty()) {
        const bool isNational = std::exchange(bare->isNational, false) && hasNationalLiterals(type);
        bare->expression = (isNational ? "N'" : "'") + escapedForLiteral(bare->expression, type) + "'";
    }
    return value;
}

/// Whether a text read into WHERE went no further.
bool endsAfterWhere(const SQLSelectStmtComponent& scratch)
{
    return scratch.groupBy.columns.empty() && !scratch.having.conditions && scratch.orderBy.columns.empty() &&
           scratch.limit.rowCount == ELEMSQLLimitExpr::Absent && scratch.limit.offset == ELEMSQLLimitExpr::Absent;
}

/// Where a text typed for an IN list is read, before its closing parenthesis.
constexpr std::string_view InListCarrier = "SELECT 1 FROM dummy WHERE dummy in (";

/// The items, if `text` is exactly the inside of one IN list; else none.
ColumnList parseInList(std::string_view text, DatabaseType type)
{
    // Some dialects have no WHERE without FROM. The line break keeps a comment from swallowing the parenthesis.
    SQLSelectStmtComponent scratch;
    QBQueryParser::parse(&scratch, std::string(InListCarrier) + std::string(text) + "\n)", type, {}, nullptr, nullptr,
                         nullptr);

    auto* in = dynamic_cast<SQLCompareConditionComponent*>(scratch.where.conditions.get());
    // In `dummy in (1) in (2)` the list is the second one, and the left operand no longer a mere name.
    const bool isOurs = in && in->left && dynamic_cast<const SQLFieldColumnComponent*>(in->left->first());
    if (!isOurs || in->compareOp != CompareOpInList || !in->right || in->next || !endsAfterWhere(scratch))
        return {};
    return std::move(in->right->values);
}

bool isBareSubquery(std::string_view text, DatabaseType type)
{
    text = String::trimmed(text);
    const std::string_view word = text.substr(0, text.find_first_of(" \t\r\n(*"));
    return (String::equalsIgnoringCase(word, "SELECT") || String::equalsIgnoringCase(word, "WITH")) &&
           parseInList(text, type).size() == 1;
}

/// IN writes a subquery's parentheses itself, and a second pair would make it one value instead of a list.
void fitParentheses(SQLAbstractColumnComponent& value, bool forList, DatabaseType type)
{
    auto* free = dynamic_cast<SQLAnyExpressionColumnComponent*>(&value);
    if (!free)
        return;
    const std::string text(String::trimmed(free->expression));
    if (!forList && isBareSubquery(text, type)) {
        free->expression = "(" + text + (endsInLineComment(text, type) ? "\n)" : ")");
    } else if (forList && text.starts_with('(') && text.ends_with(')')) {
        if (const std::string inside = text.substr(1, text.size() - 2); isBareSubquery(inside, type))
            free->expression = inside;
    }
}

/// The comparison that `text` is, if it is exactly one that the rows can show.
std::unique_ptr<SQLCompareConditionComponent> readComparison(const std::string& text, const QBEngine& engine)
{
    ConditionSlot conditions = readConditions(text, engine.databaseType());
    const auto* comparison = dynamic_cast<const SQLCompareConditionComponent*>(conditions.get());
    if (!comparison || comparison->next || comparison->compareOp == CompareOpCustom)
        return nullptr;
    std::unique_ptr<SQLCompareConditionComponent> read(
        static_cast<SQLCompareConditionComponent*>(conditions.release()));
    for (SQLConditionValueComponent* operand : {read->left.get(), read->right.get()}) {
        if (operand)
            bindFields(operand->values, engine);
    }
    return read;
}

/// The comparison as the query writes it, for the user to go on with as text.
std::string textOf(const SQLCompareConditionComponent& comparison, const QBEngine& engine)
{
    const auto generator = QBQueryComponentStringifier::create(engine.databaseInfo());
    if (!generator)
        return {};
    generator->setCurrentSchema(engine.currentSchema());
    generator->setOmitsCurrentSchema(!checkMultipleSchemaInvolved(obtainFromSQLExpression(&engine)));
    return std::string(String::trimmed(generator->stringifyText(&comparison)));
}

void setOperator(SQLCompareConditionComponent& comparison, CompareOp op, DatabaseType type)
{
    const RightOperand before = rightOperandOf(std::exchange(comparison.compareOp, op));
    const RightOperand after = rightOperandOf(op);
    if (before == after || !comparison.right || !comparison.right->first())
        return;

    Value& value = comparison.right->expr();
    if (before == RightOperand::BareText)
        value = fromBareText(std::move(value), type);
    if (comparison.right->values.size() == 1 && (before == RightOperand::List || after == RightOperand::List))
        fitParentheses(*value, after == RightOperand::List, type);
    if (after == RightOperand::BareText)
        value = toBareText(std::move(value), type);
}

bool hasOperand(const SQLConditionValueComponent* operand)
{
    return operand && operand->first();
}

} // namespace

ConditionSlot makeComparison()
{
    return std::make_unique<SQLCompareConditionComponent>(CompareOpEqual);
}

ConditionSlot makeCustomCondition()
{
    return std::make_unique<SQLConditionValueComponent>(std::make_unique<SQLAnyExpressionColumnComponent>());
}

ConditionSlot makeBracket()
{
    return std::make_unique<SQLBracketedConditionComponent>();
}

ColumnList& operandValuesToWrite(SQLAbstractConditionComponent& condition, Validation::OperandPlace::Side side)
{
    auto* comparison = dynamic_cast<SQLCompareConditionComponent*>(&condition);
    if (!comparison)
        return dynamic_cast<SQLConditionValueComponent&>(condition).values;
    auto& operand = side == Validation::OperandPlace::Left ? comparison->left : comparison->right;
    if (!operand)
        operand = std::make_unique<SQLConditionValueComponent>();
    return operand->values;
}

void setValueAt(ColumnList& values, std::size_t index, std::unique_ptr<SQLAbstractColumnComponent> value)
{
    while (values.size() <= index)
        values.push_back(std::make_unique<SQLAnyExpressionColumnComponent>());
    values[index] = std::move(value);
}

ConditionSlot withOperator(ConditionSlot condition, CompareOp op, const QBEngine& engine)
{
    const DatabaseType type = engine.databaseType();
    if (auto* comparison = dynamic_cast<SQLCompareConditionComponent*>(condition.get())) {
        if (op != CompareOpCustom) {
            setOperator(*comparison, op, type);
            return condition;
        }
        const bool isEmpty = !hasOperand(comparison->left.get()) && !hasOperand(comparison->right.get());
        auto text = std::make_unique<SQLAnyExpressionColumnComponent>(isEmpty ? "" : textOf(*comparison, engine));
        if (!isEmpty)
            text->extraData = std::make_unique<FormerComparison>(std::move(condition), text->expression);
        return std::make_unique<SQLConditionValueComponent>(std::move(text));
    }
    auto* custom = dynamic_cast<SQLConditionValueComponent*>(condition.get());
    if (op == CompareOpCustom || !custom)
        return condition;

    if (auto* text =
            custom->values.size() == 1 ? dynamic_cast<SQLAnyExpressionColumnComponent*>(custom->first()) : nullptr) {
        std::unique_ptr<SQLCompareConditionComponent> comparison;
        if (auto* former = dynamic_cast<FormerComparison*>(text->extraData.get());
            former && former->text == text->expression) {
            // Its sources may have been renamed while it was no part of the query.
            comparison.reset(static_cast<SQLCompareConditionComponent*>(former->comparison.release()));
            requalify(comparison->left.get());
            requalify(comparison->right.get());
        } else {
            comparison = readComparison(text->expression, engine);
        }
        if (comparison) {
            setOperator(*comparison, op, type);
            comparison->isNegated = comparison->isNegated != custom->isNegated;
            return comparison;
        }
    }

    auto comparison = std::make_unique<SQLCompareConditionComponent>(op);
    comparison->left.reset(static_cast<SQLConditionValueComponent*>(condition.release()));
    return comparison;
}

const SQLCompareConditionComponent* formerComparisonOf(const SQLConditionValueComponent& custom)
{
    const auto* text =
        custom.values.size() == 1 ? dynamic_cast<const SQLAnyExpressionColumnComponent*>(custom.first()) : nullptr;
    const auto* former = text ? dynamic_cast<const FormerComparison*>(text->extraData.get()) : nullptr;
    return former && former->text == text->expression
               ? static_cast<const SQLCompareConditionComponent*>(former->comparison.get())
               : nullptr;
}

ConditionSlot readConditions(const std::string& text, DatabaseType type)
{
    SQLSelectStmtComponent scratch;
    QBQueryParser::parse(&scratch, "SELECT 1 FROM dummy WHERE " + text + "\n", type, {}, nullptr, nullptr, nullptr);
    return endsAfterWhere(scratch) ? std::move(scratch.where.conditions) : nullptr;
}

ColumnList readInList(const std::string& text, const QBEngine& engine)
{
    ColumnList items = parseInList(text, engine.databaseType());
    bindFields(items, engine);
    if (items.empty())
        items.push_back(std::make_unique<SQLAnyExpressionColumnComponent>(text));
    return items;
}

bool readsAsOneListItem(const std::string& text, DatabaseType type)
{
    thread_local std::unordered_map<std::string, bool> known;
    return TypedTexts::cached(known, text, type, [&] {
        return parseInList(text, type).size() == 1 &&
               QBQueryParser::readsWithoutSlips(std::string(InListCarrier) + text + "\n)", type);
    });
}

} // namespace QB::Tools::SQL
