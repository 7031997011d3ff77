// The checks of the operands of a condition chain: what WHERE, HAVING and ON mark in each comparison and value.
#pragma once

#include "core/model/ComponentsFwd.h"
#include "core/tools/NameBinding.h"
#include "core/tools/Validation.h"
#include "core/tools/detail/FieldCheck.h"
#include "core/tools/detail/SelectListRules.h"

namespace QB::Tools::Detail {

/// What the clause of a chain refuses in its operands.
struct OperandRules {
    DatabaseType type = DatabaseTypeNone;
    NameBinding::Place place = NameBinding::Place::On; ///< where its bare names bind
    GroupingTest isUngrouped;                          ///< tells a value of HAVING that the server refuses
    bool refusesAggregates = false;                    ///< WHERE and ON, which are read before any grouping
};

/// A field that only its name binds, to whatever has a field of that name where it stands.
/// SQLite takes a name in double quotes that no field has for a string, and a field does not tell how it was written.
bool isBare(const SQLFieldColumnComponent& field, DatabaseType type);

/// The marks of the operands of the chain at `head`; `join` is the one that the chain belongs to, if any.
Validation::InvalidOperands checkChain(const ConditionSlot& head, const SQLJoinSourceNodeComponent* join,
                                       FieldCheck& check, const OperandRules& rules);

} // namespace QB::Tools::Detail
