/*
 * Walks and edits chains of conditions, in which a condition owns the one after it and a bracket
 * owns a chain of its own. The edits take a slot, the owning pointer that holds a condition, so
 * the head of a chain and a `next` are handled alike. A condition carries the connective that ties
 * it to the one before it, which is why an edit that gives a condition another neighbour may have
 * to mend `logicOp` too.
 */
#include "core/tools/detail/ConditionChain.h"

#include "core/model/ComponentCast.h"
#include "core/model/Components.h"

namespace QB::Tools::Detail {

namespace {

// The empty slot behind the last condition, or `head` itself when the chain is empty, so that
// assigning to it appends in both cases.
ConditionSlot& endOfChain(ConditionSlot& head)
{
    ConditionSlot* slot = &head;
    while (*slot)
        slot = &(*slot)->next;
    return *slot;
}

// The head's own connective is not looked at, nor is the inside of a bracket, whose OR is already
// closed off.
bool isDisjunction(const SQLAbstractConditionComponent* head)
{
    for (; head && head->next; head = head->next.get()) {
        if (head->next->logicOp == LogicOpOr)
            return true;
    }
    return false;
}

} // namespace

std::vector<SQLAbstractConditionComponent*> conditionsOf(SQLAbstractConditionComponent* head)
{
    std::vector<SQLAbstractConditionComponent*> conditions;
    std::vector<SQLAbstractConditionComponent*> pending{head};
    while (!pending.empty()) {
        SQLAbstractConditionComponent* condition = pending.back();
        pending.pop_back();
        if (!condition)
            continue;
        conditions.push_back(condition);
        // The last one pushed is taken first, so what a bracket holds comes before what follows
        // the bracket.
        pending.push_back(condition->next.get());
        if (const auto* bracket = exactCast<SQLBracketedConditionComponent>(condition))
            pending.push_back(bracket->conditions.get());
    }
    return conditions;
}

std::array<const SQLConditionValueComponent*, 2> operandsOf(const SQLAbstractConditionComponent* condition)
{
    if (const auto* comparison = exactCast<SQLCompareConditionComponent>(condition))
        return {comparison->left.get(), comparison->right.get()};
    // A bracket is neither of the two and gives two nulls.
    return {exactCast<SQLConditionValueComponent>(condition), nullptr};
}

std::vector<SQLFieldColumnComponent*> fieldsOfOperand(const SQLConditionValueComponent* operand)
{
    std::vector<SQLFieldColumnComponent*> fields;
    if (!operand)
        return fields;
    for (const auto& value : operand->values) {
        if (auto* field = exactCast<SQLFieldColumnComponent>(value.get()))
            fields.push_back(field);
    }
    return fields;
}

std::vector<SQLFieldColumnComponent*> fieldsOfCondition(const SQLAbstractConditionComponent* condition)
{
    const auto* comparison = exactCast<SQLCompareConditionComponent>(condition);
    if (!comparison)
        return fieldsOfOperand(exactCast<SQLConditionValueComponent>(condition));

    auto fields = fieldsOfOperand(comparison->left.get());
    if (rightOperandOf(comparison->compareOp) != RightOperand::None) {
        const auto right = fieldsOfOperand(comparison->right.get());
        fields.insert(fields.end(), right.begin(), right.end());
    }
    return fields;
}

ConditionSlot detachCondition(ConditionSlot& slot)
{
    // `slot` must hold a condition. It is emptied first, as the rest of the chain is then moved
    // out of the detached one.
    ConditionSlot condition = std::move(slot);
    slot = std::move(condition->next);
    return condition;
}

ConditionSlot removeCondition(ConditionSlot& slot, bool isHead)
{
    ConditionSlot condition = detachCondition(slot);
    // In `a OR b AND c` b carries OR, which c takes over; in `a AND b OR c` b carries AND, and c
    // keeps its OR.
    if (slot && (isHead || condition->logicOp == LogicOpOr))
        slot->logicOp = isHead ? LogicOpNone : LogicOpOr;
    return condition;
}

void insertConditions(ConditionSlot& slot, ConditionSlot conditions)
{
    // The old content is hung on first, or filling the slot would destroy it. Connectives stay as
    // they are.
    endOfChain(conditions) = std::move(slot);
    slot = std::move(conditions);
}

void restrictChain(ConditionSlot& head, ConditionSlot condition)
{
    // `a OR b` restricted by c becomes `(a OR b) AND c`, where a plain append would tie c to b
    // alone.
    if (isDisjunction(head.get())) {
        auto bracket = std::make_unique<SQLBracketedConditionComponent>();
        bracket->conditions = std::move(head);
        head = std::move(bracket);
    }
    condition->logicOp = head ? LogicOpAnd : LogicOpNone;
    endOfChain(head) = std::move(condition);
}

void completeConnectives(SQLAbstractConditionComponent* head)
{
    if (head)
        head->logicOp = LogicOpNone;
    for (const SQLAbstractConditionComponent* condition : conditionsOf(head)) {
        if (condition->next && condition->next->logicOp == LogicOpNone)
            condition->next->logicOp = LogicOpAnd;
        if (const auto* bracket = exactCast<SQLBracketedConditionComponent>(condition); bracket && bracket->conditions)
            bracket->conditions->logicOp = LogicOpNone;
    }
}

bool pruneConditions(ConditionSlot& head, const std::function<bool(const SQLAbstractConditionComponent&)>& isDoomed)
{
    bool pruned = false;
    for (ConditionSlot* slot = &head; *slot;) {
        auto* bracket = exactCast<SQLBracketedConditionComponent>(slot->get());
        const bool prunedInside = bracket && pruneConditions(bracket->conditions, isDoomed);
        pruned |= prunedInside;
        // A bracket goes when this pruning emptied it; one that was empty before stays unless it
        // is doomed itself.
        if (!isDoomed(**slot) && !(prunedInside && !bracket->conditions)) {
            slot = &(*slot)->next;
            continue;
        }
        // The slot now holds the next condition, so the loop must not step on.
        removeCondition(*slot, slot == &head);
        pruned = true;
    }
    return pruned;
}

} // namespace QB::Tools::Detail
