// A grammar as its files state it.
#pragma once

#include <string>
#include <vector>

namespace QB::Tablegen {

struct Location {
    std::string file;
    int line = 0;

    std::string text() const { return file + ":" + std::to_string(line); }
};

struct Symbol {
    std::string name;
    bool isTerminal = false;
    int index = 0;                  ///< A terminal's token code, or a nonterminal's column in the goto table.
    std::vector<std::string> words; ///< The keywords that give this terminal.
    bool fallsBack = false;         ///< Read as ID wherever it has no action of its own.
    int precedence = 0;             ///< 0 for none; higher binds tighter.
    bool isRightAssociative = false;
    std::vector<int> rules; ///< Of a nonterminal.
};

struct Rule {
    int left = 0;
    std::vector<std::vector<int>> right; ///< Each position is one symbol, or several terminals.
    int precedence = 0;
    bool winsAlways = false;
    std::vector<int> winsOn;
    std::string action;
    Location location;
    Location actionLocation;
};

/// Symbols and rules are referred to by their place in these lists. Rule 0 makes the start symbol.
struct Grammar {
    static constexpr int EndOfInput = 0;
    static constexpr int Error = 1;

    /// -1 when there is none of that name.
    int find(const std::string& name) const;
    /// Throws when there is none.
    int require(const std::string& name) const;
    std::string describe(const Rule& rule) const;

    std::string dialect;
    std::vector<std::string> headers;
    std::vector<Symbol> symbols;
    std::vector<Rule> rules;
    int wildcard = -1;
    int expectedConflicts = 0;
    int codeCount = 0; ///< One more than the highest token code.
    int nonterminalCount = 0;
};

} // namespace QB::Tablegen
