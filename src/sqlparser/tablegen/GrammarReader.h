// Reads grammar files, whose format ../README.md describes.
#pragma once

#include "sqlparser/tablegen/Grammar.h"

namespace QB::Tablegen {

/// Throws `std::runtime_error`, naming the place, for a fault in the file or in one that it includes.
Grammar readGrammar(const std::string& path);

} // namespace QB::Tablegen
