// Everything that a window shows of its query, as lines that two windows over one engine can be compared by.
#pragma once

#include "support/ui/Rows.h"

namespace QB {
class QueryBuilderWindowController;
} // namespace QB

namespace QB::Testing {

/// The layer bar, each item with its fields and ticks, each link with its ends, and the rows and marks of every tab.
/// Leaves out what belongs to the user: places, sizes and selections. The window must be idle, with no popover open.
Texts contentsOf(QueryBuilderWindowController& window);

} // namespace QB::Testing
