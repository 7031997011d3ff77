#include "core/tools/Validation.h"

#include "core/base/Strings.h"
#include "core/engine/QBEngine.h"
#include "core/model/Components.h"
#include "core/tools/Searches.h"
#include "core/tools/detail/ConditionChain.h"
#include "core/tools/detail/FieldCheck.h"
#include "core/tools/detail/FieldReferences.h"
#include "core/tools/detail/JoinConditionWatch.h"
#include "core/tools/detail/SelectListRules.h"

#include <algorithm>
#include <span>

namespace QB::Tools {

using namespace Detail;

namespace {

/// Runs `block` inside a modification, which is announced if the check has changed a reference.
void runCheck(TopLevelQueryComponentElementEnum element, QBEngine* engine, const void* sender,
              const std::function<void(FieldCheck&)>& block)
{
    const SQLSelectStmtComponent* statement = obtainSelectStatement(engine);
    if (!statement)
        return;
    const auto modification = [&](ELEMAbstractTopLevelQueryExpr*) {
        FieldCheck check(*statement, engine);
        block(check);
        return check.hasChangedReferences();
    };
    engine->modify(element, engine->currentTopLevelQueryComponentLayer(), modification, sender);
}

bool isMissing(const SQLAbstractColumnComponent* value, RightOperand kind)
{
    const auto* free = dynamic_cast<const SQLAnyExpressionColumnComponent*>(value);
    if (!free)
        return !value;
    // One can look for a blank inside a text.
    return kind == RightOperand::BareText ? free->expression.empty() : String::trimmed(free->expression).empty();
}

/// The last fault among the values of an operand.
Fault checkOperand(const SQLConditionValueComponent* operand, RightOperand kind, const SQLJoinSourceNodeComponent* join,
                   FieldCheck& check)
{
    if (!operand || operand->values.empty())
        return InvalidReasonConditionEmpty;

    // The values that an earlier operator has left behind are neither shown nor written.
    const std::size_t count = operand->values.size();
    const std::size_t shown = kind == RightOperand::List ? count : kind == RightOperand::Bounds ? 2 : 1;

    Fault fault;
    for (const auto& value : std::span(operand->values).first(std::min(shown, count))) {
        auto* field = dynamic_cast<SQLFieldColumnComponent*>(value.get());
        if (isMissing(value.get(), kind))
            fault = InvalidReasonConditionEmpty;
        else if (const Fault fieldFault = field ? check.checkOperandField(*field, join) : Fault())
            fault = fieldFault;
    }
    return count < shown ? InvalidReasonConditionEmpty : fault;
}

/// `join` is the one that the chain belongs to, if any.
Validation::InvalidOperands checkChain(const ConditionSlot& head, const SQLJoinSourceNodeComponent* join,
                                       FieldCheck& check)
{
    using Validation::OperandPlace;
    Validation::InvalidOperands invalid;
    for (const SQLAbstractConditionComponent* condition : conditionsOf(head.get())) {
        const auto note = [&](OperandPlace::Side side, Fault fault) {
            if (fault)
                invalid.emplace(OperandPlace{condition->instanceId(), side}, *fault);
        };
        if (const auto* comparison = dynamic_cast<const SQLCompareConditionComponent*>(condition)) {
            note(OperandPlace::Left, checkOperand(comparison->left.get(), RightOperand::Value, join, check));
            const RightOperand kind = rightOperandOf(comparison->compareOp);
            if (kind != RightOperand::None && comparison->compareOp != CompareOpCustom)
                note(OperandPlace::Right, checkOperand(comparison->right.get(), kind, join, check));
        } else if (const auto* value = dynamic_cast<const SQLConditionValueComponent*>(condition)) {
            note(OperandPlace::Left, checkOperand(value, RightOperand::Value, join, check));
        } else if (!static_cast<const SQLBracketedConditionComponent*>(condition)->conditions) {
            note(OperandPlace::Left, InvalidReasonConditionEmpty);
        }
    }
    return invalid;
}

} // namespace

Validation::InvalidOperands Validation::invalidateConditionComponents(ConditionSlot* head,
                                                                      TopLevelQueryComponentElementEnum element,
                                                                      QBEngine* engine, const void* sender)
{
    InvalidOperands invalid;
    if (!head || !*head)
        return invalid;

    runCheck(element, engine, sender, [&](FieldCheck& check) {
        const auto& joins = check.scopes().joins();
        const auto owner = std::ranges::find(joins, head, [](auto* join) { return &join->conditions; });
        invalid = checkChain(*head, owner == joins.end() ? nullptr : *owner, check);
    });
    return invalid;
}

Validation::InvalidOperandsByJoin Validation::invalidateOnConditions(QBEngine* engine, const void* sender)
{
    InvalidOperandsByJoin invalid;
    runCheck(TopLevelQueryComponentElementFrom, engine, sender, [&](FieldCheck& check) {
        for (const SQLJoinSourceNodeComponent* join : check.scopes().joins()) {
            if (join->isUsingMode() || !join->isConditionsAvailable())
                continue;
            if (InvalidOperands operands = checkChain(join->conditions, join, check); !operands.empty())
                invalid.emplace(join->instanceId(), std::move(operands));
        }
    });
    return invalid;
}

Validation::InvalidComponents Validation::invalidateRefComponents(TopLevelQueryComponentElementEnum element,
                                                                  QBEngine* engine, const void* sender)
{
    InvalidComponents invalid;
    SQLSelectStmtComponent* statement = obtainSelectStatement(engine);
    const ColumnList* columns = statement ? columnsOf(*statement, element) : nullptr;
    if (!columns)
        return invalid;

    runCheck(element, engine, sender, [&](FieldCheck& check) {
        for (const auto& column : *columns) {
            auto* field = dynamic_cast<SQLFieldColumnComponent*>(column.get());
            if (const Fault fault = field ? check.checkField(*field) : Fault())
                invalid.emplace(field->instanceId(), *fault);
        }
        const bool isOutermost = engine->currentTopLevelQueryComponentLayer() == 0;
        checkSelectListRules({*statement, check.scopes(), engine->databaseType(), isOutermost}, element, invalid);
    });
    return invalid;
}

Validation::InvalidComponents Validation::invalidateSourceComponents(const QBEngine* engine)
{
    InvalidComponents invalid;
    const ELEMSQLSourceExpr* from = obtainFromSQLExpression(engine);
    for (const auto* subquery :
         obtainItemSourceComponents<SQLSubquerySourceComponent>(from ? from->root.get() : nullptr)) {
        if (subquery->alias.empty())
            invalid.emplace(subquery->instanceId(), InvalidReasonSubqueryMustHaveAlias);
    }
    for (const auto* join : obtainItemSourceComponents<SQLJoinSourceNodeComponent>(from ? from->root.get() : nullptr)) {
        if (join->joinType == JoinTypeCustom && join->operatorText.empty())
            invalid.emplace(join->instanceId(), InvalidReasonJoinTypeEmpty);
    }
    return invalid;
}

Validation::InvalidOperands Validation::asOperands(const InvalidComponents& components)
{
    InvalidOperands operands;
    for (const auto& [id, reason] : components)
        operands.emplace(OperandPlace{id, OperandPlace::Left}, reason);
    return operands;
}

Validation::InvalidOperands Validation::invalidateFromComponents(QBEngine* engine, const void* sender,
                                                                 InvalidOperandsByJoin* byJoin)
{
    InvalidOperands invalid = asOperands(invalidateSourceComponents(engine));
    InvalidOperandsByJoin on = invalidateOnConditions(engine, sender);
    for (const auto& [join, operands] : on)
        invalid.insert(operands.begin(), operands.end());
    if (byJoin)
        *byJoin = std::move(on);
    return invalid;
}

Validation::InvalidOperands Validation::invalidateClauseComponents(TopLevelQueryComponentElementEnum element,
                                                                   QBEngine* engine, const void* sender)
{
    SQLSelectStmtComponent* statement = obtainSelectStatement(engine);
    if (!statement)
        return {};
    switch (element) {
    case TopLevelQueryComponentElementSelect:
    case TopLevelQueryComponentElementGroupBy:
    case TopLevelQueryComponentElementOrderBy:
        return asOperands(invalidateRefComponents(element, engine, sender));
    case TopLevelQueryComponentElementFrom:
        return invalidateFromComponents(engine, sender);
    case TopLevelQueryComponentElementWhere:
    case TopLevelQueryComponentElementHaving: {
        auto* clause = dynamic_cast<ELEMSQLConditionExpr*>(statement->element(element));
        return clause ? invalidateConditionComponents(&clause->conditions, element, engine, sender) : InvalidOperands();
    }
    case TopLevelQueryComponentElementLimit:
        break;
    }
    return {};
}

bool Validation::hasInvalidComponents(QBEngine* engine, const void* sender)
{
    return std::ranges::any_of(AllTopLevelQueryComponentElements, [&](TopLevelQueryComponentElementEnum element) {
        return !invalidateClauseComponents(element, engine, sender).empty();
    });
}

std::vector<SQLAbstractConditionComponent*> Validation::invalidateJoinConditions(const SQLJoinSourceNodeComponent* join,
                                                                                 const QBEngine* engine)
{
    const ELEMSQLSourceExpr* from = obtainFromSQLExpression(engine);
    if (!from)
        return {};
    return SourceScopes(from->root.get(), engine->databaseType()).strayConditionsOf(join);
}

void clearInvalidJoinConditions(QBEngine* engine, const void* sender)
{
    const auto clear = [type = engine->databaseType()](ELEMSQLSourceExpr* from) {
        const SourceScopes scopes(from->root.get(), type);
        JoinConditionWatch::Ids strays;
        for (const SQLJoinSourceNodeComponent* join : scopes.joins()) {
            for (const SQLAbstractConditionComponent* condition : scopes.strayConditionsOf(join))
                strays.insert(condition->instanceId());
        }
        removeJoinConditions(from->root.get(), strays);
        return !strays.empty();
    };
    engine->modify<ELEMSQLSourceExpr>(TopLevelQueryComponentElementFrom, engine->currentTopLevelQueryComponentLayer(),
                                      clear, sender);
}

} // namespace QB::Tools
