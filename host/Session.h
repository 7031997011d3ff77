#pragma once

#include "Options.h"

#include <iosfwd>

namespace QB::Host {

/// Opens the window on the database and writes its result to `out`: all that a tool does to embed the builder.
/// Needs a QApplication. Throws std::runtime_error with a line for the user.
void runSession(const Options& options, std::ostream& out);

} // namespace QB::Host
