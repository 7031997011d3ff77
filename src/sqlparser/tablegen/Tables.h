// Settles an automaton's conflicts and packs it into the form that the engine reads.
#pragma once

#include "sqlparser/DParserGrammar.h"
#include "sqlparser/tablegen/Automaton.h"

namespace QB::Tablegen {

struct Tables {
    std::vector<DParserGrammar::State> states;
    std::vector<uint16_t> actions;
    std::vector<uint16_t> gotos;
    /// One line for each conflict that neither precedence nor a mark settled.
    std::vector<std::string> conflicts;
};

Tables buildTables(const Grammar& grammar, const std::vector<State>& automaton);

} // namespace QB::Tablegen
