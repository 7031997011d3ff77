#pragma once

#include "Options.h"

#include <iosfwd>

namespace QB::Host {

/// Opens the window on the database and writes its result to `out`: all that a tool does to embed the builder.
/// Needs a QApplication. Throws std::runtime_error with a line for the user, and UnusableInput before any window
/// opens when the file cannot be opened or the SQL is refused: the window must not offer a query it was not given.
void runSession(const Options& options, std::ostream& out);

} // namespace QB::Host
