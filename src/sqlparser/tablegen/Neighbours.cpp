/*
 * Works out by fixed point which terminals each symbol can begin with and which can follow it,
 * then turns the followers of one nonterminal into flags by token code. The same routine serves
 * both directions: reading every rule backwards makes what follows into what comes before. A right
 * side is a list of positions, and a position is a list of alternative symbols, so it can derive
 * nothing as soon as one of them can.
 */
#include "sqlparser/tablegen/Neighbours.h"

#include <algorithm>
#include <set>

namespace QB::Tablegen {
namespace {

using Position = std::vector<int>;
using Terminals = std::set<int>;

/// The terminals that may follow `target` in the rules, each read from the end when `isReversed`: which are then the
/// terminals that may come before it.
Terminals followersOf(const Grammar& grammar, int target, bool isReversed)
{
    const std::size_t count = grammar.symbols.size();
    std::vector<std::vector<Position>> rules(grammar.rules.size());
    for (std::size_t rule = 0; rule < grammar.rules.size(); ++rule) {
        rules[rule] = grammar.rules[rule].right;
        if (isReversed)
            std::ranges::reverse(rules[rule]);
    }
    const auto isTerminal = [&](int symbol) { return grammar.symbols[symbol].isTerminal; };

    // Which symbols derive nothing, and the terminals that each begins with.
    std::vector<bool> nullable(count, false);
    std::vector<Terminals> first(count);
    for (std::size_t symbol = 0; symbol < count; ++symbol) {
        if (isTerminal(static_cast<int>(symbol)))
            first[symbol].insert(static_cast<int>(symbol));
    }
    const auto isNullable = [&](const Position& position) {
        return std::ranges::any_of(position, [&](int symbol) { return nullable[symbol]; });
    };
    // A rule may draw on a symbol whose set grows only later in the pass, so passes repeat until
    // one adds nothing. This ends because the sets only grow and the symbols are finite.
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t rule = 0; rule < rules.size(); ++rule) {
            const int left = grammar.rules[rule].left;
            Terminals& begins = first[left];
            const std::size_t size = begins.size();
            bool allNullable = true;
            for (const Position& position : rules[rule]) {
                for (const int symbol : position)
                    begins.insert(first[symbol].begin(), first[symbol].end());
                // The next position can stand first only if this one can vanish. In A: B C, A
                // begins with what B begins with, and with what C begins with only if B is
                // nullable.
                if (!isNullable(position)) {
                    allNullable = false;
                    break;
                }
            }
            // A rule with an empty right side skips the loop and lands here, which is where
            // nullability starts.
            if (allNullable && !nullable[left])
                nullable[left] = grew = true;
            grew = grew || begins.size() != size;
        }
    }

    std::vector<Terminals> follow(count);
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t rule = 0; rule < rules.size(); ++rule) {
            const std::vector<Position>& right = rules[rule];
            for (std::size_t at = 0; at < right.size(); ++at) {
                Terminals next;
                bool reachesEnd = true;
                for (std::size_t later = at + 1; later < right.size() && reachesEnd; ++later) {
                    for (const int symbol : right[later])
                        next.insert(first[symbol].begin(), first[symbol].end());
                    reachesEnd = isNullable(right[later]);
                }
                // Everything after `at` can vanish, so what follows the left side follows here
                // too. For the last position the loop above does not run, and this holds at once.
                if (reachesEnd)
                    next.insert(follow[grammar.rules[rule].left].begin(), follow[grammar.rules[rule].left].end());
                for (const int symbol : right[at]) {
                    if (isTerminal(symbol))
                        continue;
                    const std::size_t size = follow[symbol].size();
                    follow[symbol].insert(next.begin(), next.end());
                    grew = grew || follow[symbol].size() != size;
                }
            }
        }
    }
    return follow[target];
}

// The flags are indexed by a terminal's `index`, not by its place in `grammar.symbols`. End of
// input is left out along with the wildcard and the error terminal.
std::vector<bool> byCode(const Grammar& grammar, const Terminals& terminals)
{
    std::vector<bool> codes(static_cast<std::size_t>(grammar.codeCount), false);
    for (const int symbol : terminals) {
        if (symbol != grammar.wildcard && symbol != Grammar::Error && symbol != Grammar::EndOfInput)
            codes[static_cast<std::size_t>(grammar.symbols[symbol].index)] = true;
    }
    return codes;
}

} // namespace

Neighbours neighboursOf(const Grammar& grammar, int nonterminal)
{
    // The reversed run comes first because `before` is the first field of `Neighbours`.
    return {byCode(grammar, followersOf(grammar, nonterminal, true)),
            byCode(grammar, followersOf(grammar, nonterminal, false))};
}

} // namespace QB::Tablegen
