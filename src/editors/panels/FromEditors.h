// The popover editors of FROM that the FROM panel and the diagram have in common. Each comes without an anchor, and
// makes its change in the name of `sender`.

#pragma once

#include "editors/panels/PopoverEdit.h"

namespace QB {
class QBEngine;
class QBJoinSelectionView;
} // namespace QB

namespace QB::FromEditors {

/// Its `editor` is a `QBPopoverTextField`. The fields that are bound to the source follow the new alias.
PopoverEdit alias(QBEngine& engine, const void* sender, SQLAbstractSourceComponent& source);

PopoverEdit subquerySQL(QBEngine& engine, const void* sender, SQLSubquerySourceComponent& subquery);

/// The list of a join in USING mode, which cannot be emptied.
PopoverEdit usingList(QBEngine& engine, const void* sender, SQLJoinSourceNodeComponent& join);

enum class CommaJoin { Offered, NotOffered };

/// The join keeps its conditions, even under a type that prints none.
PopoverEdit joinType(QBEngine& engine, const void* sender, SQLJoinSourceNodeComponent& join, CommaJoin comma);

/// Takes the join types that the engine's server lacks off the picker.
void limitToServer(QBJoinSelectionView& picker, const QBEngine& engine);

} // namespace QB::FromEditors
