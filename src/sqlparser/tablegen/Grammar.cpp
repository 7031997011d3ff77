/*
 * Looks up symbols by name and prints rules as text; both give or use places in the lists of the
 * grammar, not token codes.
 */
#include "sqlparser/tablegen/Grammar.h"

#include <algorithm>
#include <stdexcept>

namespace QB::Tablegen {

int Grammar::find(const std::string& name) const
{
    const auto found = std::ranges::find(symbols, name, &Symbol::name);
    return found == symbols.end() ? -1 : static_cast<int>(found - symbols.begin());
}

int Grammar::require(const std::string& name) const
{
    const int symbol = find(name);
    if (symbol < 0)
        throw std::runtime_error("the terminal " + name + " is not declared");
    return symbol;
}

// Gives for example `expr ::= expr PLUS|MINUS expr`: a space starts a position and a bar joins its
// alternatives.
std::string Grammar::describe(const Rule& rule) const
{
    std::string text = symbols[rule.left].name + " ::=";
    for (const auto& position : rule.right) {
        for (const int symbol : position)
            text += (symbol == position.front() ? " " : "|") + symbols[symbol].name;
    }
    return rule.right.empty() ? text + " %empty" : text;
}

} // namespace QB::Tablegen
