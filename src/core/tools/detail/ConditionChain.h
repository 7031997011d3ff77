// Walks and edits of a chain of conditions with its brackets.
#pragma once

#include "core/model/ComponentsFwd.h"

#include <array>
#include <functional>

namespace QB::Tools::Detail {

/// Every condition in the order of the text, those inside brackets included.
std::vector<SQLAbstractConditionComponent*> conditionsOf(SQLAbstractConditionComponent* head);

/// The operands of a comparison, even one that its operator hides, or a custom condition itself. Either may be null.
std::array<const SQLConditionValueComponent*, 2> operandsOf(const SQLAbstractConditionComponent* condition);

/// The fields among the values of an operand, which may be null.
std::vector<SQLFieldColumnComponent*> fieldsOfOperand(const SQLConditionValueComponent* operand);

/// The fields that a comparison or custom condition prints. A bracket has none of its own.
std::vector<SQLFieldColumnComponent*> fieldsOfCondition(const SQLAbstractConditionComponent* condition);

/// Takes the condition out of its chain, which closes behind it.
ConditionSlot detachCondition(ConditionSlot& slot);

/// As `detachCondition`, and leaves the others grouped as they were: the gap keeps an OR that either side of it had, so
/// `a OR b AND c` and `a AND b OR c` without b are both `a OR c`. `isHead` tells the first slot of a chain.
ConditionSlot removeCondition(ConditionSlot& slot, bool isHead);

/// Puts the condition, with whatever follows it, in front of the one in `slot`.
void insertConditions(ConditionSlot& slot, ConditionSlot conditions);

/// Makes the chain hold only where `condition` does too: a chain with an OR is put into a bracket first.
void restrictChain(ConditionSlot& head, ConditionSlot condition);

/// Gives AND to every condition that follows another one without a connective, and takes it from the first of each
/// chain, whose connective no row shows and the text does not write.
void completeConnectives(SQLAbstractConditionComponent* head);

/// Removes the conditions that `isDoomed` takes and the brackets that this empties, and leaves the logic of the rest
/// as it is: `a OR b AND c` without b is `a OR c`. False when none was removed.
bool pruneConditions(ConditionSlot& head, const std::function<bool(const SQLAbstractConditionComponent&)>& isDoomed);

} // namespace QB::Tools::Detail
