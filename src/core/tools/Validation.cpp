#include "core/tools/Validation.h"

#include "core/base/Strings.h"
#include "core/engine/QBEngine.h"
#include "core/model/Components.h"
#include "core/tools/Searches.h"
#include "core/tools/SubqueryFields.h"
#include "core/tools/detail/ConditionChain.h"
#include "core/tools/detail/FieldCheck.h"
#include "core/tools/detail/FieldReferences.h"
#include "core/tools/detail/JoinKinds.h"
#include "core/tools/detail/SelectListRules.h"
#include "core/tools/detail/SourceChain.h"
#include "core/tools/detail/SourceNames.h"

#include <algorithm>
#include <span>

namespace QB::Tools {

using namespace Detail;

namespace {

using Validation::CheckedStatement;

/// Runs `block` inside a modification of the layer, which is announced if the check has changed a reference. A
/// statement that no layer shows is checked under the access mutex alone.
void runCheck(const CheckedStatement& checked, TopLevelQueryComponentElementEnum element, QBEngine* engine,
              const void* sender, const std::function<void(FieldCheck&)>& block)
{
    if (!checked.statement)
        return;
    // The FROM clause is read before the modification begins, so that the checks of all panels share one reading.
    const SourceNode* root = checked.statement->from.root.get();
    const auto scopes = SharedSourceScopes::of(*engine, root);
    const auto modification = [&](ELEMAbstractTopLevelQueryExpr*) {
        // A check lets go of references, and changes no item of a FROM clause.
        SharedSourceScopes sharing;
        sharing.share(scopes, root, engine->databaseType());
        FieldCheck check(*checked.statement, engine, checked.around);
        block(check);
        return check.hasChangedReferences();
    };
    if (checked.layer >= 0) {
        engine->modify(element, checked.layer, modification, sender);
        return;
    }
    const std::lock_guard lock(engine->queryComponentAccessMutex());
    modification(nullptr);
}

const ELEMSQLSourceExpr* fromOf(const CheckedStatement& checked)
{
    return checked.statement ? &checked.statement->from : nullptr;
}

bool isMissing(const SQLAbstractColumnComponent* value, RightOperand kind)
{
    const auto* free = dynamic_cast<const SQLAnyExpressionColumnComponent*>(value);
    if (!free)
        return !value;
    // One can look for a blank inside a text.
    return kind == RightOperand::BareText ? free->expression.empty() : String::trimmed(free->expression).empty();
}

/// The last fault among the values of an operand. `isUngrouped` tells a field of HAVING that the server refuses.
Fault checkOperand(const SQLConditionValueComponent* operand, RightOperand kind, const SQLJoinSourceNodeComponent* join,
                   FieldCheck& check, const GroupingTest& isUngrouped)
{
    if (!operand || operand->values.empty())
        return InvalidReasonConditionEmpty;

    // The values that an earlier operator has left behind are neither shown nor written.
    const std::size_t count = operand->values.size();
    const std::size_t shown = kind == RightOperand::List ? count : kind == RightOperand::Bounds ? 2 : 1;

    Fault fault;
    for (const auto& value : std::span(operand->values).first(std::min(shown, count))) {
        auto* field = dynamic_cast<SQLFieldColumnComponent*>(value.get());
        const auto* free = dynamic_cast<const SQLAnyExpressionColumnComponent*>(value.get());
        if (isMissing(value.get(), kind))
            fault = InvalidReasonConditionEmpty;
        else if (const Fault fieldFault = field ? check.checkOperandField(*field, join) : Fault())
            fault = fieldFault;
        else if (field && isUngrouped && isUngrouped(*field))
            fault = InvalidReasonNotGrouped;
        else if (const Fault textFault = free ? check.checkText(free->expression, join) : Fault())
            fault = textFault;
    }
    return count < shown ? InvalidReasonConditionEmpty : fault;
}

/// `join` is the one that the chain belongs to, if any.
Validation::InvalidOperands checkChain(const ConditionSlot& head, const SQLJoinSourceNodeComponent* join,
                                       FieldCheck& check, const GroupingTest& isUngrouped = {})
{
    using Validation::OperandPlace;
    Validation::InvalidOperands invalid;
    for (const SQLAbstractConditionComponent* condition : conditionsOf(head.get())) {
        const auto note = [&](OperandPlace::Side side, Fault fault) {
            if (fault)
                invalid.emplace(OperandPlace{condition->instanceId(), side}, *fault);
        };
        if (const auto* comparison = dynamic_cast<const SQLCompareConditionComponent*>(condition)) {
            note(OperandPlace::Left,
                 checkOperand(comparison->left.get(), RightOperand::Value, join, check, isUngrouped));
            const RightOperand kind = rightOperandOf(comparison->compareOp);
            if (kind != RightOperand::None && comparison->compareOp != CompareOpCustom)
                note(OperandPlace::Right, checkOperand(comparison->right.get(), kind, join, check, isUngrouped));
        } else if (const auto* value = dynamic_cast<const SQLConditionValueComponent*>(condition)) {
            note(OperandPlace::Left, checkOperand(value, RightOperand::Value, join, check, isUngrouped));
        } else if (!static_cast<const SQLBracketedConditionComponent*>(condition)->conditions) {
            note(OperandPlace::Left, InvalidReasonConditionEmpty);
        }
    }
    return invalid;
}

/// Whether the server takes a bracket around `content`. Some take one only around a join, and of no commas; SQLite
/// does not see the alias of a lone item inside one.
bool takesBracketAround(const SourceNode& content, DatabaseType type)
{
    const bool joinsOnly =
        type == DatabaseTypePostgreSQL || type == DatabaseTypeOracle || type == DatabaseTypeSQLServer;
    if (!joinAt(&content))
        return joinsOnly ? false : type != DatabaseTypeSQLite || content.value->alias.empty();
    for (const SourceNode* node = &content; const SQLJoinSourceNodeComponent* join = joinAt(node);
         node = node->left.get()) {
        if (joinsOnly && join->joinType == JoinTypeComma)
            return false;
    }
    return true;
}

/// Whether the server takes an ON or USING after the typed cross join or comma: some take it as an inner join.
bool takesConditionAfter(const SQLJoinSourceNodeComponent& cross, DatabaseType type)
{
    const bool isComma = String::trimmed(cross.operatorText) == ",";
    return type == DatabaseTypeSQLite || (!isComma && isMySQLFamily(type));
}

} // namespace

CheckedStatement CheckedStatement::currentLayerOf(const QBEngine* engine)
{
    // A layer is opened from a subquery of the one below it.
    const int layer = engine ? engine->currentTopLevelQueryComponentLayer() : -1;
    const auto* around =
        layer > 0 ? dynamic_cast<const SQLSelectStmtComponent*>(engine->topLevelQueryComponent(layer - 1)) : nullptr;
    return {obtainSelectStatement(engine), layer, around};
}

Validation::InvalidOperands Validation::invalidateConditionComponents(ConditionSlot* head,
                                                                      TopLevelQueryComponentElementEnum element,
                                                                      QBEngine* engine, const void* sender)
{
    return invalidateConditionComponents(CheckedStatement::currentLayerOf(engine), head, element, engine, sender);
}

Validation::InvalidOperands Validation::invalidateConditionComponents(const CheckedStatement& checked,
                                                                      ConditionSlot* head,
                                                                      TopLevelQueryComponentElementEnum element,
                                                                      QBEngine* engine, const void* sender)
{
    InvalidOperands invalid;
    if (!head || !*head)
        return invalid;

    runCheck(checked, element, engine, sender, [&](FieldCheck& check) {
        const auto& joins = check.scopes().joins();
        const auto owner = std::ranges::find(joins, head, [](auto* join) { return &join->conditions; });
        const bool isOutermost = checked.around == nullptr;
        const GroupingTest isUngrouped =
            element == TopLevelQueryComponentElementHaving
                ? ungroupedFieldTest({*checked.statement, check.scopes(), *engine, engine->databaseType(), isOutermost})
                : GroupingTest();
        invalid = checkChain(*head, owner == joins.end() ? nullptr : *owner, check, isUngrouped);
    });
    return invalid;
}

Validation::InvalidOperandsByJoin Validation::invalidateOnConditions(QBEngine* engine, const void* sender)
{
    return invalidateOnConditions(CheckedStatement::currentLayerOf(engine), engine, sender);
}

Validation::InvalidOperandsByJoin Validation::invalidateOnConditions(const CheckedStatement& checked, QBEngine* engine,
                                                                     const void* sender)
{
    InvalidOperandsByJoin invalid;
    runCheck(checked, TopLevelQueryComponentElementFrom, engine, sender, [&](FieldCheck& check) {
        for (const SQLJoinSourceNodeComponent* join : check.scopes().joins()) {
            if (const Fault fault = join->isNatural() ? check.checkNaturalJoin(*join) : Fault())
                invalid[join->instanceId()].emplace(OperandPlace{join->instanceId()}, *fault);
            if (const Fault fault = check.checkCommaBefore(*join))
                invalid[join->instanceId()].emplace(OperandPlace{join->instanceId()}, *fault);
            if (!join->isConditionsAvailable())
                continue;
            if (join->isUsingMode()) {
                if (const Fault fault = join->conditions ? check.checkUsingList(*join) : Fault())
                    invalid[join->instanceId()].emplace(OperandPlace{join->conditions->instanceId()}, *fault);
                continue;
            }
            if (InvalidOperands operands = checkChain(join->conditions, join, check); !operands.empty())
                invalid.emplace(join->instanceId(), std::move(operands));
        }
    });
    return invalid;
}

Validation::InvalidComponents Validation::invalidateRefComponents(TopLevelQueryComponentElementEnum element,
                                                                  QBEngine* engine, const void* sender)
{
    return invalidateRefComponents(CheckedStatement::currentLayerOf(engine), element, engine, sender);
}

Validation::InvalidComponents Validation::invalidateRefComponents(const CheckedStatement& checked,
                                                                  TopLevelQueryComponentElementEnum element,
                                                                  QBEngine* engine, const void* sender)
{
    InvalidComponents invalid;
    const ColumnList* columns = checked.statement ? columnsOf(*checked.statement, element) : nullptr;
    if (!columns)
        return invalid;

    runCheck(checked, element, engine, sender, [&](FieldCheck& check) {
        for (const auto& column : *columns) {
            auto* field = dynamic_cast<SQLFieldColumnComponent*>(column.get());
            const auto* free = dynamic_cast<const SQLAnyExpressionColumnComponent*>(column.get());
            if (const Fault fault = field  ? check.checkField(*field)
                                    : free ? check.checkText(free->expression)
                                           : Fault())
                invalid.emplace(column->instanceId(), *fault);
        }
        // The modifiers, such as DISTINCT ON (...), are marked on the statement.
        if (const Fault fault = element == TopLevelQueryComponentElementSelect
                                    ? check.checkText(checked.statement->select.modifier)
                                    : Fault())
            invalid.emplace(checked.statement->instanceId(), *fault);
        const bool isOutermost = checked.around == nullptr;
        checkSelectListRules({*checked.statement, check.scopes(), *engine, engine->databaseType(), isOutermost},
                             element, invalid);
        // A subquery of FROM is a table to the query around it, whose columns MySQL, MariaDB and SQL Server tell apart
        // by name.
        const DatabaseType type = engine->databaseType();
        if (element == TopLevelQueryComponentElementSelect && !isOutermost &&
            (isMySQLFamily(type) || type == DatabaseTypeSQLServer)) {
            for (const AbstractQueryComponent* column : obtainColumnsOfTakenNames(engine, *checked.statement))
                invalid.emplace(column->instanceId(), InvalidReasonColumnNameTaken);
        }
    });
    return invalid;
}

Validation::InvalidComponents Validation::invalidateSourceComponents(const QBEngine* engine)
{
    return invalidateSourceComponents(CheckedStatement::currentLayerOf(engine), engine);
}

Validation::InvalidComponents Validation::invalidateSourceComponents(const CheckedStatement& checked,
                                                                     const QBEngine* engine)
{
    InvalidComponents invalid;
    const ELEMSQLSourceExpr* from = fromOf(checked);
    const DatabaseType type = engine ? engine->databaseType() : DatabaseTypeNone;
    for (const auto* subquery :
         obtainItemSourceComponents<SQLSubquerySourceComponent>(from ? from->root.get() : nullptr)) {
        if (subquery->alias.empty())
            invalid.emplace(subquery->instanceId(), InvalidReasonSubqueryMustHaveAlias);
    }
    for (const auto* join : obtainItemSourceComponents<SQLJoinSourceNodeComponent>(from ? from->root.get() : nullptr)) {
        if (join->joinType == JoinTypeCustom && join->operatorText.empty())
            invalid.emplace(join->instanceId(), InvalidReasonJoinTypeEmpty);
        else if (!isTakenBy(*join, type))
            invalid.emplace(join->instanceId(), InvalidReasonJoinTypeNotTaken);
        else if (waitsForCondition(*join, type))
            invalid.emplace(join->instanceId(), InvalidReasonJoinConditionMissing);
        else if (join->isCross() && join->hasConditions() && !takesConditionAfter(*join, type))
            invalid.emplace(join->instanceId(), InvalidReasonConditionNotTaken);
    }
    // An empty bracket is written as nothing between its brackets, which no server takes.
    walkSourceTree(from ? from->root.get() : nullptr, [&](WalkStep step, const SourceNode& node) {
        if (step != WalkStep::Enter || !isBracket(&node))
            return;
        if (!node.left || !node.left->value)
            invalid.emplace(node.value->instanceId(), InvalidReasonBracketEmpty);
        else if (!takesBracketAround(*node.left, type))
            invalid.emplace(node.value->instanceId(), InvalidReasonBracketNotAJoin);
    });
    if (!from || !checked.statement)
        return invalid;
    // The later of two items that go by one name is the one that the user has to rename.
    const auto scopes = SharedSourceScopes::of(*engine, from->root.get());
    for (const SQLAbstractSourceComponent* item : itemsOfTakenNames(*engine, scopes->items()))
        invalid.emplace(item->instanceId(), InvalidReasonSourceNameTaken);
    for (const auto* table : obtainItemSourceComponents<SQLIdentifierSourceComponent>(from->root.get())) {
        if (!isListedByHost(*engine, *table))
            invalid.emplace(table->instanceId(), InvalidReasonTableNotListed);
    }
    const GoneNames goneNames(*engine, *checked.statement);
    for (const auto* free : obtainItemSourceComponents<SQLAnyExpressionSourceComponent>(from->root.get())) {
        if (goneNames.areNamedIn(free->expression))
            invalid.emplace(free->instanceId(), InvalidReasonTextNamesGone);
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
    return invalidateFromComponents(CheckedStatement::currentLayerOf(engine), engine, sender, byJoin);
}

Validation::InvalidOperands Validation::invalidateFromComponents(const CheckedStatement& checked, QBEngine* engine,
                                                                 const void* sender, InvalidOperandsByJoin* byJoin)
{
    InvalidOperands invalid = asOperands(invalidateSourceComponents(checked, engine));
    InvalidOperandsByJoin on = invalidateOnConditions(checked, engine, sender);
    for (const auto& [join, operands] : on)
        invalid.insert(operands.begin(), operands.end());
    if (byJoin)
        *byJoin = std::move(on);
    return invalid;
}

Validation::InvalidOperands Validation::invalidateClauseComponents(TopLevelQueryComponentElementEnum element,
                                                                   QBEngine* engine, const void* sender)
{
    return invalidateClauseComponents(CheckedStatement::currentLayerOf(engine), element, engine, sender);
}

Validation::InvalidOperands Validation::invalidateClauseComponents(const CheckedStatement& checked,
                                                                   TopLevelQueryComponentElementEnum element,
                                                                   QBEngine* engine, const void* sender)
{
    if (!checked.statement)
        return {};
    switch (element) {
    case TopLevelQueryComponentElementSelect:
    case TopLevelQueryComponentElementGroupBy:
    case TopLevelQueryComponentElementOrderBy:
        return asOperands(invalidateRefComponents(checked, element, engine, sender));
    case TopLevelQueryComponentElementFrom:
        return invalidateFromComponents(checked, engine, sender);
    case TopLevelQueryComponentElementWhere:
    case TopLevelQueryComponentElementHaving: {
        auto* clause = dynamic_cast<ELEMSQLConditionExpr*>(checked.statement->element(element));
        return clause ? invalidateConditionComponents(checked, &clause->conditions, element, engine, sender)
                      : InvalidOperands();
    }
    case TopLevelQueryComponentElementLimit:
        break;
    }
    return {};
}

std::vector<CheckedStatement> Validation::statementsOfQuery(const QBEngine* engine)
{
    std::vector<CheckedStatement> found;
    const int current = engine ? engine->currentTopLevelQueryComponentLayer() : -1;
    const auto layerOf = [engine, current](const SQLSelectStmtComponent* statement) {
        for (int layer = 0; layer <= current; ++layer) {
            if (engine->topLevelQueryComponent(layer) == statement)
                return layer;
        }
        return -1;
    };
    if (auto* root = current >= 0 ? dynamic_cast<SQLSelectStmtComponent*>(engine->topLevelQueryComponent(0)) : nullptr)
        found.push_back({root, 0});
    // The list is its own queue: subqueries may nest deeper than the call stack would take.
    for (std::size_t next = 0; next < found.size(); ++next) {
        for (const auto* subquery :
             obtainItemSourceComponents<SQLSubquerySourceComponent>(found[next].statement->from.root.get())) {
            if (subquery->statement)
                found.push_back({subquery->statement.get(), layerOf(subquery->statement.get()), found[next].statement});
        }
    }
    return found;
}

bool Validation::hasInvalidComponents(QBEngine* engine, const void* sender)
{
    return std::ranges::any_of(statementsOfQuery(engine), [&](const CheckedStatement& checked) {
        return std::ranges::any_of(AllTopLevelQueryComponentElements, [&](TopLevelQueryComponentElementEnum element) {
            return !invalidateClauseComponents(checked, element, engine, sender).empty();
        });
    });
}

std::vector<SQLAbstractConditionComponent*> Validation::invalidateJoinConditions(const SQLJoinSourceNodeComponent* join,
                                                                                 const QBEngine* engine)
{
    const ELEMSQLSourceExpr* from = obtainFromSQLExpression(engine);
    if (!from)
        return {};
    return SharedSourceScopes::of(from->root.get(), engine->databaseType())->strayConditionsOf(join);
}

} // namespace QB::Tools
