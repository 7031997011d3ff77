// Which terminals a grammar lets stand straight before and straight after one of its nonterminals, such as the
// terminals that may come before an expression (an operator, a comma, WHERE) and those that may follow one (an
// operator, ASC, NULLS, THEN).
#pragma once

#include "sqlparser/tablegen/Grammar.h"

namespace QB::Tablegen {

struct Neighbours {
    std::vector<bool> before; ///< by token code
    std::vector<bool> after;  ///< by token code
};

/// The wildcard and the error terminal are no neighbours: they stand for what has no action.
Neighbours neighboursOf(const Grammar& grammar, int nonterminal);

} // namespace QB::Tablegen
