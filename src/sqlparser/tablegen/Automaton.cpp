/*
 * Turns a grammar into the states of an LALR(1) parser. Each state grows from a kernel of items:
 * its closure gives the reductions and, for each symbol, the kernel of a following state, which is
 * looked up or added. Look-aheads are kept apart from the items, as numbered sets joined by edges
 * that say which set flows into which. Only when all states and edges exist are the sets filled,
 * and only then are they copied into the reductions.
 */
#include "sqlparser/tablegen/Automaton.h"

#include <algorithm>
#include <stdexcept>

namespace QB::Tablegen {
namespace {

/// A rule, and how many of its positions have been read.
struct Item {
    int rule;
    size_t dot;

    // Compares the rule, then the dot, which makes an item usable as a key and gives every kernel
    // one fixed order.
    auto operator<=>(const Item&) const = default;
};

/// Builds the LR(0) states, then lets look-aheads flow between their items until nothing changes.
class Builder {
public:
    explicit Builder(const Grammar& grammar)
        : _grammar(grammar), _first(grammar.symbols.size()), _isNullable(grammar.symbols.size())
    {}

    // The steps depend on each other: closures need the first sets, propagation needs every edge,
    // and the reductions need the finished sets.
    std::vector<State> build()
    {
        findFirstSets();
        stateFor({{0, 0}});
        // The one look-ahead known from the start: the end of input follows rule 0. Others come
        // from the first sets or flow along the edges.
        _sets[_kernels[0].begin()->second].set(Grammar::EndOfInput);
        // Goes by index because expand appends new kernels; the loop ends when no state adds
        // another.
        for (size_t state = 0; state < _kernels.size(); ++state)
            expand(state);
        propagate();
        for (const auto& [state, rule, set] : _reductions)
            _states[state].reductions[rule] = _sets[set];
        return std::move(_states);
    }

private:
    /// Items with the number of their set of look-aheads.
    using Items = std::map<Item, int>;

    // Holds the number of the set, not its contents, because the set is still incomplete when the
    // reduction is found.
    struct Reduction {
        size_t state;
        int rule;
        int set;
    };

    /// Adds what can begin the rule from `dot` on, and tells whether all of that can be empty.
    bool addFirst(const Rule& rule, size_t dot, SymbolSet& set) const
    {
        // With `dot` already at the end nothing is added and the answer is true, which closure
        // relies on for the last symbol of a rule.
        for (; dot < rule.right.size(); ++dot) {
            for (const int symbol : rule.right[dot])
                set |= _first[symbol];
            // The first symbol answers for the whole position, since a position with several
            // symbols holds only terminals and those are never empty.
            if (!_isNullable[rule.right[dot].front()])
                return false;
        }
        return true;
    }

    // Repeats over all rules until a pass changes nothing, because a rule may use a nonterminal
    // whose set grows later. The sets only grow, so this ends.
    void findFirstSets()
    {
        // A terminal begins with itself; a nonterminal starts with an empty set.
        for (size_t symbol = 0; symbol < _first.size(); ++symbol)
            _first[symbol][symbol] = _grammar.symbols[symbol].isTerminal;
        for (bool changed = true; changed;) {
            changed = false;
            for (const Rule& rule : _grammar.rules) {
                SymbolSet first = _first[rule.left];
                const bool isNullable = addFirst(rule, 0, first) || _isNullable[rule.left];
                changed |= first != _first[rule.left] || isNullable != _isNullable[rule.left];
                _first[rule.left] = first;
                _isNullable[rule.left] = isNullable;
            }
        }
    }

    // Keeps _sets and _flowsTo equally long, so that one number serves both. Callers hold the
    // number, as a reference would not survive the growth of the vector.
    int newSet()
    {
        _sets.emplace_back();
        _flowsTo.emplace_back();
        return static_cast<int>(_sets.size()) - 1;
    }

    // The kernel must come sorted, as it does from the map in expand; the same items in another
    // order would give a second state.
    int stateFor(const std::vector<Item>& kernel)
    {
        const auto [found, isNew] = _stateOfKernel.try_emplace(kernel, static_cast<int>(_kernels.size()));
        if (isNew) {
            _states.emplace_back();
            _kernels.emplace_back();
            for (const Item item : kernel)
                _kernels.back()[item] = newSet();
        }
        return found->second;
    }

    /// All rules of one nonterminal that a state begins share one set of look-aheads.
    Items closure(const Items& kernel)
    {
        // This list grows while it is walked, hence the index below and the copy of each entry.
        std::vector<std::pair<Item, int>> items(kernel.begin(), kernel.end());
        std::map<int, int> setOfNonterminal;
        for (size_t i = 0; i < items.size(); ++i) {
            const auto [item, set] = items[i];
            const Rule& rule = _grammar.rules[item.rule];
            if (item.dot == rule.right.size() || _grammar.symbols[rule.right[item.dot].front()].isTerminal)
                continue;
            // The nonterminal after the dot gets its set and its rules only at its first
            // appearance; later items just add to that set.
            const auto [next, isNew] = setOfNonterminal.try_emplace(rule.right[item.dot].front());
            if (isNew) {
                next->second = newSet();
                for (const int begun : _grammar.symbols[next->first].rules)
                    items.push_back({{begun, 0}, next->second});
            }
            // What follows the nonterminal can begin after it. In `a ::= b C` with the dot before
            // `b`, C goes into the set of `b`; in `a ::= b` nothing is left, so the look-aheads of
            // `a` flow there too.
            if (addFirst(rule, item.dot + 1, _sets[next->second]))
                _flowsTo[set].push_back(next->second);
        }
        return {items.begin(), items.end()};
    }

    void expand(size_t state)
    {
        std::map<int, Items> advanced;
        for (const auto& [item, set] : closure(_kernels[state])) {
            const Rule& rule = _grammar.rules[item.rule];
            if (item.dot == rule.right.size()) {
                _reductions.push_back({state, item.rule, set});
                continue;
            }
            // A position such as `A|B` advances on either terminal to the same item.
            for (const int symbol : rule.right[item.dot])
                advanced[symbol][{item.rule, item.dot + 1}] = set;
        }
        for (const auto& [symbol, items] : advanced) {
            std::vector<Item> kernel;
            for (const auto& entry : items)
                kernel.push_back(entry.first);
            // May add a state and so move _states and _kernels, which is why both are indexed anew
            // afterwards.
            const int next = stateFor(kernel);
            _states[state].transitions[symbol] = next;
            // Added also when the state already existed: several predecessors then feed one set,
            // which is the merging that sets LALR(1) apart from LR(1).
            for (const auto& [item, set] : items)
                _flowsTo[set].push_back(_kernels[next][item]);
        }
    }

    // A set may flow into one with a lower number whose turn has passed, so passes repeat until
    // nothing changes.
    void propagate()
    {
        for (bool changed = true; changed;) {
            changed = false;
            for (size_t from = 0; from < _sets.size(); ++from) {
                for (const int to : _flowsTo[from]) {
                    const SymbolSet merged = _sets[to] | _sets[from];
                    changed |= merged != _sets[to];
                    _sets[to] = merged;
                }
            }
        }
    }

    const Grammar& _grammar;
    std::vector<SymbolSet> _first;
    std::vector<bool> _isNullable;
    std::vector<State> _states;
    // For each state, its kernel items with the numbers of their sets.
    std::vector<Items> _kernels;
    std::map<std::vector<Item>, int> _stateOfKernel;
    std::vector<SymbolSet> _sets;
    std::vector<std::vector<int>> _flowsTo;
    std::vector<Reduction> _reductions;
};

} // namespace

std::vector<State> buildAutomaton(const Grammar& grammar)
{
    // Places of symbols are bits of a SymbolSet, so exactly MostSymbols of them still fit.
    if (grammar.symbols.size() > MostSymbols)
        throw std::runtime_error("the grammar has too many symbols");
    return Builder(grammar).build();
}

} // namespace QB::Tablegen
