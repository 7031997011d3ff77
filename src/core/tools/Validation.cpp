#include "core/tools/Validation.h"

#include "core/base/Strings.h"
#include "core/engine/QBEngine.h"
#include "core/model/ComponentCast.h"
#include "core/model/Components.h"
#include "core/sqlgen/QBQueryComponentStringifier.h"
#include "core/tools/Searches.h"
#include "core/tools/SubqueryFields.h"
#include "core/tools/TypedTexts.h"
#include "core/tools/detail/FieldCheck.h"
#include "core/tools/detail/FieldReferences.h"
#include "core/tools/detail/JoinKinds.h"
#include "core/tools/detail/KeptChecks.h"
#include "core/tools/detail/OperandChecks.h"
#include "core/tools/detail/SelectListRules.h"
#include "core/tools/detail/SourceChain.h"
#include "core/tools/detail/SourceNames.h"
#include "core/tools/detail/StatementReading.h"

#include <algorithm>
#include <limits>

namespace QB::Tools {

using namespace Detail;

namespace {

/// The most items that SQLite joins in one FROM clause.
constexpr int SQLiteItemsPerJoin = 64;

using Validation::CheckedStatement;

/// Runs `block` under the access mutex. A check that lets go of a reference has changed the clause, which is then
/// announced as a modification of its layer; one that no layer shows announces nothing. Answers whether a reference
/// has changed.
bool runCheck(const CheckedStatement& checked, TopLevelQueryComponentElementEnum element, QBEngine* engine,
              const void* sender, const std::function<void(FieldCheck&)>& block)
{
    if (!checked.statement)
        return false;
    // The statement is read once, so that the checks of all its clauses share one reading.
    const auto reading = KeptChecks::readingOf(*engine, *checked.statement, checked.around);
    bool hasChanged = false;
    {
        const std::lock_guard lock(engine->queryComponentAccessMutex());
        // A check lets go of references, and changes no item of a FROM clause.
        SharedSourceScopes sharing;
        sharing.share(reading->sharedScopes(), checked.statement->from.root.get(), engine->databaseType());
        FieldCheck check(reading, element);
        block(check);
        hasChanged = check.hasChangedReferences();
    }
    if (hasChanged && checked.layer >= 0)
        engine->modify(
            element, checked.layer, [](ELEMAbstractTopLevelQueryExpr*) { return true; }, sender);
    return hasChanged;
}

KeptChecks::Key keyOf(const CheckedStatement& checked, TopLevelQueryComponentElementEnum element, KeptChecks::Kind kind)
{
    return {checked.statement, checked.layer, checked.around, element, kind};
}

/// What `check` finds, which it puts into its argument, answering whether it has changed the query. It runs once while
/// the query stays the same; then what it found is answered again.
template <class Found>
Found keptCheck(const QBEngine& engine, const KeptChecks::Key& key, const std::function<bool(Found&)>& check)
{
    if (const KeptChecks::Found* kept = KeptChecks::find(engine, key))
        return std::get<Found>(*kept);
    const KeptChecks::Start start = KeptChecks::start(engine);
    Found found;
    const bool hasChanged = check(found);
    KeptChecks::keepCheck(engine, start, hasChanged, key, found);
    return found;
}

const ELEMSQLSourceExpr* fromOf(const CheckedStatement& checked)
{
    return checked.statement ? &checked.statement->from : nullptr;
}

/// Whether SQLite takes a HAVING in the statement: only beside GROUP BY, or an aggregate in the select list; one in
/// HAVING alone does not do. The other servers take HAVING over the whole table as one group.
bool isAggregateQueryForSQLite(const SQLSelectStmtComponent& statement, DatabaseType type)
{
    if (type != DatabaseTypeSQLite || !statement.groupBy.columns.empty())
        return true;
    return std::ranges::any_of(statement.select.columns, [&](const auto& column) {
        const auto* field = exactCast<SQLFieldColumnComponent>(column.get());
        const auto* free = exactCast<SQLAnyExpressionColumnComponent>(column.get());
        return (field && !field->aggregate.empty()) || (free && TypedTexts::callsAggregate(free->expression, type));
    });
}

/// Whether the typed text of a select-list column is one column there, the one whose alias the row shows. Several, or
/// one after DISTINCT, would change what the other rows mean.
bool isOneColumn(const SQLAnyExpressionColumnComponent& column, DatabaseType type)
{
    using TypedTexts::ColumnReading;
    const ColumnReading reading = TypedTexts::readAsColumn(column.expression, type);
    return reading == ColumnReading::One || reading == ColumnReading::Unread ||
           (reading == ColumnReading::OneWithAlias && column.alias.empty());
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

/// The layer that shows the statement; -1 for one that the user has not opened.
int layerShowing(const QBEngine* engine, const SQLSelectStmtComponent* statement)
{
    for (int layer = 0; engine && layer <= engine->currentTopLevelQueryComponentLayer(); ++layer) {
        if (engine->topLevelQueryComponent(layer) == statement)
            return layer;
    }
    return -1;
}

bool holdsMarks(const CheckedStatement& checked, QBEngine* engine, const void* sender)
{
    return std::ranges::any_of(AllTopLevelQueryComponentElements, [&](TopLevelQueryComponentElementEnum element) {
        return !Validation::invalidateClauseComponents(checked, element, engine, sender).empty();
    });
}

/// Where each component of the query begins in the built text, by instance id. A join begins at its keyword.
std::map<QBInstanceIdPool::Id, int> startsInText(const QBEngine& engine)
{
    std::map<QBInstanceIdPool::Id, int> starts;
    const auto generator = QBQueryComponentStringifier::create(engine.databaseInfo());
    if (!generator)
        return starts;
    {
        const std::lock_guard lock(engine.queryComponentAccessMutex());
        generator->setCurrentSchema(engine.currentSchema());
        generator->stringify(engine.topLevelQueryComponent(0));
    }
    for (const auto& [key, range] : generator->componentRanges()) {
        const auto [component, name] = key;
        const bool isJoin = exactCast<SQLJoinSourceNodeComponent>(component);
        if (name == (isJoin ? ComponentRangeNameJoinKeyword : ComponentRangeNameWhole))
            starts.emplace(component->instanceId(), range.start);
    }
    return starts;
}

/// The checks of `invalidateConditionComponents`; answers whether a reference has changed.
bool checkConditions(const CheckedStatement& checked, ConditionSlot& head, TopLevelQueryComponentElementEnum element,
                     QBEngine* engine, const void* sender, Validation::InvalidOperands& invalid)
{
    using Validation::OperandPlace;
    return runCheck(checked, element, engine, sender, [&](FieldCheck& check) {
        const auto& joins = check.scopes().joins();
        const auto owner = std::ranges::find(joins, &head, [](auto* join) { return &join->conditions; });
        const bool isOutermost = checked.around == nullptr;
        const GroupingTest isUngrouped =
            element == TopLevelQueryComponentElementHaving
                ? ungroupedValueTest({*checked.statement, check.scopes(), *engine, engine->databaseType(), isOutermost})
                : GroupingTest();
        const OperandRules rules{.type = engine->databaseType(),
                                 .place = NameBinding::placeOf(element, false),
                                 .isUngrouped = isUngrouped,
                                 .refusesAggregates = element != TopLevelQueryComponentElementHaving};
        invalid = checkChain(head, owner == joins.end() ? nullptr : *owner, check, rules);
        if (element == TopLevelQueryComponentElementHaving &&
            !isAggregateQueryForSQLite(*checked.statement, rules.type))
            invalid.try_emplace(OperandPlace{head.get()->instanceId()}, InvalidReasonHavingWithoutGrouping);
    });
}

/// The checks of `invalidateOnConditions`.
void checkJoins(FieldCheck& check, DatabaseType type, Validation::InvalidOperandsByJoin& invalid)
{
    using Validation::OperandPlace;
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
        const OperandRules rules{.type = type, .refusesAggregates = true};
        if (Validation::InvalidOperands operands = checkChain(join->conditions, join, check, rules); !operands.empty())
            invalid.emplace(join->instanceId(), std::move(operands));
    }
}

} // namespace

CheckedStatement CheckedStatement::currentLayerOf(const QBEngine* engine)
{
    // A layer is opened from a subquery of the one below it.
    const int layer = engine ? engine->currentTopLevelQueryComponentLayer() : -1;
    const auto* around =
        layer > 0 ? exactCast<SQLSelectStmtComponent>(engine->topLevelQueryComponent(layer - 1)) : nullptr;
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
    if (!head || !*head)
        return {};
    // The clause's own chain is checked once while the query stays the same; a join's, as the join panel asks.
    const auto* clause =
        checked.statement ? exactCast<ELEMSQLConditionExpr>(checked.statement->element(element)) : nullptr;
    if (clause && head == &clause->conditions) {
        return keptCheck<InvalidOperands>(*engine, keyOf(checked, element, KeptChecks::Kind::Conditions),
                                          [&](InvalidOperands& invalid) {
                                              return checkConditions(checked, *head, element, engine, sender, invalid);
                                          });
    }
    InvalidOperands invalid;
    checkConditions(checked, *head, element, engine, sender, invalid);
    return invalid;
}

Validation::InvalidOperandsByJoin Validation::invalidateOnConditions(QBEngine* engine, const void* sender)
{
    return invalidateOnConditions(CheckedStatement::currentLayerOf(engine), engine, sender);
}

Validation::InvalidOperandsByJoin Validation::invalidateOnConditions(const CheckedStatement& checked, QBEngine* engine,
                                                                     const void* sender)
{
    const auto check = [&](InvalidOperandsByJoin& invalid) {
        return runCheck(checked, TopLevelQueryComponentElementFrom, engine, sender,
                        [&](FieldCheck& check) { checkJoins(check, engine->databaseType(), invalid); });
    };
    return keptCheck<InvalidOperandsByJoin>(
        *engine, keyOf(checked, TopLevelQueryComponentElementFrom, KeptChecks::Kind::OnConditions), check);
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
    const ColumnList* columns = checked.statement ? columnsOf(*checked.statement, element) : nullptr;
    if (!columns)
        return {};

    // A bare name of GROUP BY or ORDER BY must be a known field of some item or an output alias, as where the alias
    // that it called has gone with its column.
    const DatabaseType type = engine->databaseType();
    const bool isKey = element != TopLevelQueryComponentElementSelect;
    const std::optional<NameBinding::Place> inKey =
        isKey ? std::optional(NameBinding::placeOf(element, false)) : std::nullopt;
    const auto check = [&](InvalidComponents& invalid) {
        return runCheck(checked, element, engine, sender, [&](FieldCheck& check) {
            for (const auto& column : *columns) {
                auto* field = exactCast<SQLFieldColumnComponent>(column.get());
                const auto* free = exactCast<SQLAnyExpressionColumnComponent>(column.get());
                Fault fault = field ? check.checkField(*field) : free ? check.checkText(free->expression) : Fault();
                if (!fault && field && isKey && isBare(*field, type))
                    fault = check.checkBareName(field->name, NameBinding::placeOf(element, true));
                if (!fault && free)
                    fault = check.checkTextNames(free->expression, inKey);
                if (fault)
                    invalid.emplace(column->instanceId(), *fault);
                else if (free && element == TopLevelQueryComponentElementSelect &&
                         !isOneColumn(*free, engine->databaseType()))
                    invalid.emplace(column->instanceId(), InvalidReasonTextNotOneElement);
            }
            // The modifiers, such as DISTINCT ON (...), are marked on the statement.
            if (const Fault fault = element == TopLevelQueryComponentElementSelect
                                        ? check.checkText(checked.statement->select.modifier)
                                        : Fault())
                invalid.emplace(checked.statement->instanceId(), *fault);
            const bool isOutermost = checked.around == nullptr;
            checkSelectListRules({*checked.statement, check.scopes(), *engine, engine->databaseType(), isOutermost},
                                 element, invalid);
            // A subquery of FROM is a table to the query around it, whose columns MySQL, MariaDB and SQL Server tell
            // apart by name.
            if (element == TopLevelQueryComponentElementSelect && !isOutermost &&
                (isMySQLFamily(type) || type == DatabaseTypeSQLServer)) {
                for (const AbstractQueryComponent* column : obtainColumnsOfTakenNames(engine, *checked.statement))
                    invalid.emplace(column->instanceId(), InvalidReasonColumnNameTaken);
            }
        });
    };
    return keptCheck<InvalidComponents>(*engine, keyOf(checked, element, KeptChecks::Kind::Columns), check);
}

namespace {

/// The checks of `invalidateSourceComponents`.
void checkSources(const CheckedStatement& checked, const QBEngine* engine, Validation::InvalidComponents& invalid)
{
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
        // A typed type that reads as something else would be written into FROM as it is, and change what FROM means.
        else if (join->joinType == JoinTypeCustom && type != DatabaseTypeNone && !readsAsJoin(join->operatorText, type))
            invalid.emplace(join->instanceId(), InvalidReasonTextNotOneElement);
        else if (!isTakenBy(*join, type))
            invalid.emplace(join->instanceId(), InvalidReasonJoinTypeNotTaken);
        else if (waitsForCondition(*join, type))
            invalid.emplace(join->instanceId(), InvalidReasonJoinConditionMissing);
        else if (hasLostMatch(*join))
            invalid.emplace(join->instanceId(), InvalidReasonJoinMatchLost);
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
    if (!from || !checked.statement || !engine)
        return;
    // The later of two items that go by one name is the one that the user has to rename.
    const auto reading = KeptChecks::readingOf(*engine, *checked.statement, checked.around);
    const SourceScopes& scopes = reading->scopes();
    for (const SQLAbstractSourceComponent* item : itemsOfTakenNames(*engine, scopes.items()))
        invalid.emplace(item->instanceId(), InvalidReasonSourceNameTaken);
    // SQLite joins at most 64 items in one FROM clause; those after them are the ones that it refuses.
    if (type == DatabaseTypeSQLite) {
        int joined = 0;
        for (const SQLAbstractSourceComponent* item : scopes.items()) {
            const bool isItem =
                !exactCast<SQLJoinSourceNodeComponent>(item) && !exactCast<SQLBracketedSourceNodeComponent>(item);
            if (isItem && ++joined > SQLiteItemsPerJoin)
                invalid.emplace(item->instanceId(), InvalidReasonTooManyItems);
        }
    }
    for (const auto* table : obtainItemSourceComponents<SQLIdentifierSourceComponent>(from->root.get())) {
        if (!reading->isListedByHost(*table))
            invalid.emplace(table->instanceId(), InvalidReasonTableNotListed);
    }
    for (const auto* free : obtainItemSourceComponents<SQLAnyExpressionSourceComponent>(from->root.get())) {
        if (reading->goneNames().areNamedIn(free->expression))
            invalid.emplace(free->instanceId(), InvalidReasonTextNamesGone);
        // The clause is written around the text as it stands, so one that reads as anything else changes the clause.
        else if (!TypedTexts::readsAsOneSource(free->expression, type))
            invalid.emplace(free->instanceId(), InvalidReasonTextNotOneElement);
    }
}

} // namespace

Validation::InvalidComponents Validation::invalidateSourceComponents(const QBEngine* engine)
{
    return invalidateSourceComponents(CheckedStatement::currentLayerOf(engine), engine);
}

Validation::InvalidComponents Validation::invalidateSourceComponents(const CheckedStatement& checked,
                                                                     const QBEngine* engine)
{
    if (!engine) {
        InvalidComponents invalid;
        checkSources(checked, nullptr, invalid);
        return invalid;
    }
    return keptCheck<InvalidComponents>(*engine,
                                        keyOf(checked, TopLevelQueryComponentElementFrom, KeptChecks::Kind::Sources),
                                        [&](InvalidComponents& invalid) {
                                            checkSources(checked, engine, invalid);
                                            return false;
                                        });
}

Validation::InvalidOperands Validation::asOperands(const InvalidComponents& components)
{
    InvalidOperands operands;
    for (const auto& [id, reason] : components)
        operands.emplace(OperandPlace{id, OperandPlace::Left}, reason);
    return operands;
}

namespace {

/// What the FROM clause marks, given the marks of its ON chains.
Validation::InvalidOperands findFromComponents(const CheckedStatement& checked,
                                               const Validation::InvalidOperandsByJoin& on, QBEngine* engine,
                                               const void* sender)
{
    using namespace Validation;
    InvalidOperands invalid = asOperands(invalidateSourceComponents(checked, engine));
    for (const auto& [join, operands] : on)
        invalid.insert(operands.begin(), operands.end());
    // What a subquery marks inside is shown by its own layer, which the user may never open: its row says so.
    const ELEMSQLSourceExpr* from = fromOf(checked);
    for (const auto* subquery :
         obtainItemSourceComponents<SQLSubquerySourceComponent>(from ? from->root.get() : nullptr)) {
        const OperandPlace place{subquery->instanceId()};
        const SQLSelectStmtComponent* statement = subquery->statement.get();
        if (statement && !invalid.contains(place) &&
            holdsMarks({subquery->statement.get(), layerShowing(engine, statement), checked.statement}, engine, sender))
            invalid.emplace(place, InvalidReasonSubqueryHoldsMarks);
    }
    return invalid;
}

} // namespace

Validation::InvalidOperands Validation::invalidateFromComponents(QBEngine* engine, const void* sender,
                                                                 InvalidOperandsByJoin* byJoin)
{
    return invalidateFromComponents(CheckedStatement::currentLayerOf(engine), engine, sender, byJoin);
}

Validation::InvalidOperands Validation::invalidateFromComponents(const CheckedStatement& checked, QBEngine* engine,
                                                                 const void* sender, InvalidOperandsByJoin* byJoin)
{
    const KeptChecks::Key key = keyOf(checked, TopLevelQueryComponentElementFrom, KeptChecks::Kind::Clause);
    const KeptChecks::Start start = KeptChecks::start(*engine);
    InvalidOperandsByJoin on = invalidateOnConditions(checked, engine, sender);
    const KeptChecks::Found* kept = KeptChecks::find(*engine, key);
    InvalidOperands invalid = kept ? std::get<InvalidOperands>(*kept) : findFromComponents(checked, on, engine, sender);
    if (!kept)
        KeptChecks::keepResult(*engine, start, key, invalid);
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
        auto* clause = exactCast<ELEMSQLConditionExpr>(checked.statement->element(element));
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
    if (auto* root = current >= 0 ? exactCast<SQLSelectStmtComponent>(engine->topLevelQueryComponent(0)) : nullptr)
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

std::vector<Validation::MarkedClause> Validation::markedClauses(QBEngine* engine, const void* sender)
{
    std::vector<MarkedClause> found;
    const std::vector<CheckedStatement> statements = statementsOfQuery(engine);
    if (statements.empty())
        return found;
    const std::map<QBInstanceIdPool::Id, int> starts = startsInText(*engine);
    const auto startOf = [&](const OperandPlace& place) {
        const auto start = starts.find(place.condition);
        return std::pair(start == starts.end() ? std::numeric_limits<int>::max() : start->second, place.side);
    };

    std::map<const SQLSelectStmtComponent*, std::vector<std::string>> subqueriesAround;
    for (const CheckedStatement& checked : statements) {
        std::vector<std::string> subqueries;
        if (checked.around) {
            subqueries = subqueriesAround[checked.around];
            for (const auto* subquery :
                 obtainItemSourceComponents<SQLSubquerySourceComponent>(checked.around->from.root.get())) {
                if (subquery->statement.get() == checked.statement)
                    subqueries.push_back(subquery->alias);
            }
        }
        subqueriesAround[checked.statement] = subqueries;

        for (const TopLevelQueryComponentElementEnum element : AllTopLevelQueryComponentElements) {
            InvalidOperands marks = invalidateClauseComponents(checked, element, engine, sender);
            std::erase_if(marks, [](const auto& mark) { return mark.second == InvalidReasonSubqueryHoldsMarks; });
            const auto first =
                std::ranges::min_element(marks, {}, [&](const auto& mark) { return startOf(mark.first); });
            if (first != marks.end())
                found.push_back({subqueries, element, first->second});
        }
    }
    return found;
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
