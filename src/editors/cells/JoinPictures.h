// The 42 by 42 pictures of the join types.

#pragma once

#include "core/model/Enums.h"

class QIcon;

namespace QB {

QIcon joinTypeIcon(JoinType type);

/// For the heading of a join's conditions, where a comma shows as the cross join that it is.
QIcon joinHeadingIcon(JoinType type);

} // namespace QB
