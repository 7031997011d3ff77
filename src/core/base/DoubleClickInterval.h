// The double-click interval, which only the user interface can learn from the system.
#pragma once

namespace QB {

/// The system's double-click interval in milliseconds, as the user interface last supplied it.
int DoubleClickInterval();
void setDoubleClickInterval(int milliseconds);

} // namespace QB
