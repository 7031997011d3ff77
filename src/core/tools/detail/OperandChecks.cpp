/*
 * Walks a condition chain and gathers, by condition id and side, the fault of each operand that
 * cannot stand in its clause. The comparison's operator decides how many values of the right
 * operand count and how they are read. Each such value then goes through one ordered list of
 * tests, from being missing, through the field and name checks of `FieldCheck`, to the clause's
 * own rules on aggregates and grouping. An operand ends up with one fault at most.
 */
#include "core/tools/detail/OperandChecks.h"

#include "core/base/Strings.h"
#include "core/model/ComponentCast.h"
#include "core/model/Components.h"
#include "core/tools/ConditionEdits.h"
#include "core/tools/TypedTexts.h"
#include "core/tools/detail/ConditionChain.h"

#include <algorithm>
#include <span>

namespace QB::Tools::Detail {

namespace {

// Just a typed expression can be blank; a value of another kind is missing only when the pointer
// is null. For a bare text a single space counts as a value, while elsewhere it is trimmed away
// and counts as missing.
bool isMissing(const SQLAbstractColumnComponent* value, RightOperand kind)
{
    const auto* free = exactCast<SQLAnyExpressionColumnComponent>(value);
    if (!free)
        return !value;
    // One can look for a blank inside a text.
    return kind == RightOperand::BareText ? free->expression.empty() : String::trimmed(free->expression).empty();
}

/// How many values of an operand the operator shows: the ones that an earlier operator has left behind are neither
/// shown nor written.
std::size_t valuesShown(const SQLConditionValueComponent& operand, RightOperand kind)
{
    return kind == RightOperand::List ? operand.values.size() : kind == RightOperand::Bounds ? 2 : 1;
}

// An operand without values always lacks one: the 1 is needed for a list, whose shown count is its
// own size, so that 0 < 0 would let an empty list pass. Bounds with one value fail as 1 < 2.
bool lacksValue(const SQLConditionValueComponent* operand, RightOperand kind)
{
    if (!operand || operand->values.size() < (operand->values.empty() ? 1 : valuesShown(*operand, kind)))
        return true;
    // The size test above must come first, since `first` may not ask a span for more values than
    // it has.
    return std::ranges::any_of(std::span(operand->values).first(valuesShown(*operand, kind)),
                               [&](const auto& value) { return isMissing(value.get(), kind); });
}

/// What a value that the user typed fails to be in its place.
Fault checkTypedValue(const std::string& text, RightOperand kind, const OperandRules& rules)
{
    // The aggregate test comes before the list test, so a list item that fails both is reported as
    // an aggregate.
    if (rules.refusesAggregates && TypedTexts::callsAggregate(text, rules.type))
        return InvalidReasonAggregateInCondition;
    if (kind == RightOperand::List && !SQL::readsAsOneListItem(text, rules.type))
        return InvalidReasonTextNotOneElement;
    return {};
}

/// The last fault among the values of an operand.
Fault checkOperand(const SQLConditionValueComponent* operand, RightOperand kind, const SQLJoinSourceNodeComponent* join,
                   FieldCheck& check, const OperandRules& rules)
{
    if (!operand || operand->values.empty())
        return InvalidReasonConditionEmpty;

    const std::size_t count = operand->values.size();
    const std::size_t shown = valuesShown(*operand, kind);

    Fault fault;
    // The smaller of the two counts keeps the span within the stored values, as bounds may hold
    // one value where two are shown. Values past the shown ones are not looked at.
    for (const auto& value : std::span(operand->values).first(std::min(shown, count))) {
        auto* field = exactCast<SQLFieldColumnComponent>(value.get());
        // The text of a pattern holds no names.
        const auto* free =
            kind == RightOperand::BareText ? nullptr : exactCast<SQLAnyExpressionColumnComponent>(value.get());
        // The first test that fails names the fault of this value, so the order is the priority.
        // `fault` is not cleared between values: a later faulty value overwrites an earlier fault,
        // and a later good value leaves it standing.
        if (isMissing(value.get(), kind))
            fault = InvalidReasonConditionEmpty;
        else if (const Fault fieldFault = field ? check.checkOperandField(*field, join) : Fault())
            fault = fieldFault;
        else if (const Fault nameFault =
                     field && isBare(*field, rules.type) ? check.checkBareName(field->name, rules.place) : Fault())
            fault = nameFault;
        else if (field && rules.refusesAggregates && !field->aggregate.empty())
            fault = InvalidReasonAggregateInCondition;
        else if (field && rules.isUngrouped && rules.isUngrouped(*field))
            fault = InvalidReasonNotGrouped;
        else if (const Fault textFault = free ? check.checkText(free->expression, join) : Fault())
            fault = textFault;
        else if (free && rules.isUngrouped && rules.isUngrouped(*free))
            fault = InvalidReasonNotGrouped;
        else if (const Fault nameFault = free ? check.checkTextNames(free->expression, rules.place) : Fault())
            fault = nameFault;
        else if (const Fault typedFault = free ? checkTypedValue(free->expression, kind, rules) : Fault())
            fault = typedFault;
    }
    // Too few values outweigh whatever was found in the ones present: bounds with one faulty value
    // are marked as empty, not with that value's own fault.
    return count < shown ? InvalidReasonConditionEmpty : fault;
}

/// Whether the comparison, if any, lacks an operand that its operator shows.
bool isUnfinished(const SQLCompareConditionComponent* comparison)
{
    if (!comparison)
        return false;
    // The left side is tested as a single value whatever the operator is. The right side matters
    // only when the operator takes one.
    const RightOperand kind = rightOperandOf(comparison->compareOp);
    return lacksValue(comparison->left.get(), RightOperand::Value) ||
           (kind != RightOperand::None && lacksValue(comparison->right.get(), kind));
}

} // namespace

bool isBare(const SQLFieldColumnComponent& field, DatabaseType type)
{
    // A path, a linked source, a star or a linked column alias each rules a field out. For SQLite
    // the answer is always no, so `checkOperand` never runs the bare name check there.
    return type != DatabaseTypeSQLite && field.path.empty() && field.source.id() == QBInstanceIdPool::NoId &&
           !field.isWildcard && field.aliasColumn.id() == QBInstanceIdPool::NoId;
}

Validation::InvalidOperands checkChain(const ConditionSlot& head, const SQLJoinSourceNodeComponent* join,
                                       FieldCheck& check, const OperandRules& rules)
{
    using Validation::OperandPlace;
    Validation::InvalidOperands invalid;
    for (const SQLAbstractConditionComponent* condition : conditionsOf(head.get())) {
        // `emplace` keeps the first fault noted for a place. Each branch below notes a side of its
        // condition once at most, so nothing is dropped as long as ids are unique.
        const auto note = [&](OperandPlace::Side side, Fault fault) {
            if (fault)
                invalid.emplace(OperandPlace{condition->instanceId(), side}, *fault);
        };
        if (const auto* comparison = exactCast<SQLCompareConditionComponent>(condition)) {
            note(OperandPlace::Left, checkOperand(comparison->left.get(), RightOperand::Value, join, check, rules));
            const RightOperand kind = rightOperandOf(comparison->compareOp);
            // The right side of a custom comparison gets no mark from here, whatever it holds.
            if (kind != RightOperand::None && comparison->compareOp != CompareOpCustom)
                note(OperandPlace::Right, checkOperand(comparison->right.get(), kind, join, check, rules));
        } else if (const auto* value = exactCast<SQLConditionValueComponent>(condition)) {
            // A value that was a comparison before is first judged as that comparison: if an
            // operand was unfinished there, it is marked as empty instead of having its present
            // text checked.
            note(OperandPlace::Left, isUnfinished(SQL::formerComparisonOf(*value))
                                         ? Fault(InvalidReasonConditionEmpty)
                                         : checkOperand(value, RightOperand::Value, join, check, rules));
        } else if (!static_cast<const SQLBracketedConditionComponent*>(condition)->conditions) {
            // The cast is unchecked: what is neither a comparison nor a value is taken for a
            // bracket, so a new kind of condition needs its own branch before this one. The
            // bracket itself is marked only for being empty.
            note(OperandPlace::Left, InvalidReasonConditionEmpty);
        }
    }
    return invalid;
}

} // namespace QB::Tools::Detail
