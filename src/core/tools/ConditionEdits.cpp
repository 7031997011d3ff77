#include "core/tools/ConditionEdits.h"

#include "core/base/Strings.h"
#include "core/bridge/QBQueryParser.h"
#include "core/engine/QBEngine.h"
#include "core/model/Components.h"
#include "core/sqlgen/StringLiterals.h"
#include "core/tools/Searches.h"
#include "core/tools/detail/SourceScopes.h"

#include <utility>

namespace QB::Tools::SQL {

namespace {

using Value = std::unique_ptr<SQLAbstractColumnComponent>;

/// Goes with a bare text for as long as the user leaves it alone: the value that it was made of.
struct FormerValue final : SQLAbstractColumnComponent::ExtraDataBase {
    Value value;

    explicit FormerValue(Value value) : value(std::move(value)) {}
};

void requalify(SQLFieldColumnComponent& field)
{
    if (field.source)
        field.path = Detail::qualifiersOf(*field.source);
}

Value toBareText(Value value, DatabaseType type)
{
    // A field has no such text: a pattern would match the letters of its name.
    auto bare = std::make_unique<SQLAnyExpressionColumnComponent>();
    if (const auto* sql = dynamic_cast<const SQLAnyExpressionColumnComponent*>(value.get()))
        bare->expression = contentOfLiteral(String::trimmed(sql->expression), type).value_or(sql->expression);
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
    if (auto* bare = dynamic_cast<SQLAnyExpressionColumnComponent*>(value.get()); bare && !bare->expression.empty())
        bare->expression = "'" + escapedForLiteral(bare->expression, type) + "'";
    return value;
}

void setOperator(SQLCompareConditionComponent& comparison, CompareOp op, DatabaseType type)
{
    const bool wasBare = rightOperandOf(std::exchange(comparison.compareOp, op)) == RightOperand::BareText;
    const bool isBare = rightOperandOf(op) == RightOperand::BareText;
    if (wasBare == isBare || !comparison.right || !comparison.right->first())
        return;
    Value& value = comparison.right->expr();
    value = isBare ? toBareText(std::move(value), type) : fromBareText(std::move(value), type);
}

/// The list's operand, if the statement holds nothing but the one condition that it was made for.
SQLConditionValueComponent* soleInList(const SQLSelectStmtComponent& statement)
{
    const auto* in = dynamic_cast<const SQLCompareConditionComponent*>(statement.where.conditions.get());
    const bool endsThere = statement.groupBy.columns.empty() && !statement.having.conditions &&
                           statement.orderBy.columns.empty() && statement.limit.rowCount == ELEMSQLLimitExpr::Absent &&
                           statement.limit.offset == ELEMSQLLimitExpr::Absent;
    return in && in->compareOp == CompareOpInList && !in->next && endsThere ? in->right.get() : nullptr;
}

} // namespace

ConditionSlot withOperator(ConditionSlot condition, CompareOp op, DatabaseType type)
{
    if (auto* comparison = dynamic_cast<SQLCompareConditionComponent*>(condition.get())) {
        if (op != CompareOpCustom) {
            setOperator(*comparison, op, type);
            return condition;
        }
        if (comparison->left)
            return std::move(comparison->left);
        return std::make_unique<SQLConditionValueComponent>(std::make_unique<SQLAnyExpressionColumnComponent>());
    }
    if (op == CompareOpCustom || !dynamic_cast<SQLConditionValueComponent*>(condition.get()))
        return condition;

    auto comparison = std::make_unique<SQLCompareConditionComponent>(op);
    comparison->left.reset(static_cast<SQLConditionValueComponent*>(condition.release()));
    return comparison;
}

ColumnList readInList(const std::string& text, const QBEngine& engine)
{
    // Some dialects have no WHERE without FROM. The line break keeps a comment from swallowing the parenthesis.
    SQLSelectStmtComponent scratch;
    QBQueryParser::parse(&scratch, "SELECT 1 FROM dummy WHERE dummy in (" + text + "\n)", engine.databaseType(),
                         engine.currentSchema(), nullptr, nullptr, nullptr);

    ColumnList items;
    if (SQLConditionValueComponent* list = soleInList(scratch))
        items = std::move(list->values);

    const Detail::SourceScopes scopes(obtainFromSQLExpression(&engine)->root.get());
    for (const Value& item : items) {
        if (auto* field = dynamic_cast<SQLFieldColumnComponent*>(item.get())) {
            field->source = field->path.empty() ? nullptr : scopes.itemCalled(field->path);
            requalify(*field);
        }
    }
    if (items.empty())
        items.push_back(std::make_unique<SQLAnyExpressionColumnComponent>(text));
    return items;
}

} // namespace QB::Tools::SQL
