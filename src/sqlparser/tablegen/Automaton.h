// The LALR(1) states of a grammar, with their conflicts still open.
#pragma once

#include "sqlparser/tablegen/Grammar.h"

#include <bitset>
#include <map>

namespace QB::Tablegen {

inline constexpr size_t MostSymbols = 1024;
using SymbolSet = std::bitset<MostSymbols>;

struct State {
    std::map<int, int> transitions;      ///< From a symbol to the next state.
    std::map<int, SymbolSet> reductions; ///< From a rule to its look-aheads.
};

/// State 0 is the start.
std::vector<State> buildAutomaton(const Grammar& grammar);

} // namespace QB::Tablegen
