// Writes a dialect's tables, keywords and actions as C++.
#pragma once

#include "sqlparser/tablegen/Tables.h"

namespace QB::Tablegen {

/// The token codes, and the declarations of the keyword look-up and of the grammar.
std::string emitHeader(const Grammar& grammar);
std::string emitSource(const Grammar& grammar, const Tables& tables, const std::string& headerName);

} // namespace QB::Tablegen
