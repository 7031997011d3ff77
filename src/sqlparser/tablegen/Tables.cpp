/*
 * Turns each state of the automaton into a default action, an offset into a shared table of
 * actions and an offset into a shared table of gotos. For each terminal one action is chosen, with
 * conflicts settled on the way: marks count first, then precedence, and what is left goes to a
 * fixed preference and is recorded. Shifts and reductions share one range of numbers: a value
 * below the state count is the next state, and the state count plus a rule's number is a
 * reduction.
 */
#include "sqlparser/tablegen/Tables.h"

#include <algorithm>

namespace QB::Tablegen {
namespace {

constexpr int None = -1;

// Serves for one `build()`, which moves the finished tables out. It refers to the grammar and the
// automaton without copying them, so both must outlive it.
class Builder {
public:
    Builder(const Grammar& grammar, const std::vector<State>& automaton)
        : _grammar(grammar), _automaton(automaton), _stateCount(static_cast<int>(automaton.size()))
    {}

    Tables build()
    {
        for (const State& state : _automaton) {
            std::vector<int> actions(_grammar.symbols.size(), None);
            for (size_t symbol = 0; symbol < actions.size(); ++symbol) {
                if (_grammar.symbols[symbol].isTerminal)
                    actions[symbol] = choose(state, static_cast<int>(symbol));
            }
            // The default has to be known before the row is packed, because the row leaves out the
            // entries that equal it.
            const uint16_t usual = defaultAction(state, actions);
            _tables.states.push_back({addActionRow(actions, usual), usual, addGotoRow(state)});
        }
        return std::move(_tables);
    }

private:
    bool wins(int rule, int terminal) const
    {
        return _grammar.rules[rule].winsAlways || std::ranges::count(_grammar.rules[rule].winsOn, terminal) > 0;
    }

    std::string describe(int rule) const { return "[" + _grammar.describe(_grammar.rules[rule]) + "]"; }

    void addConflict(int terminal, const std::string& winner, int loser)
    {
        _tables.conflicts.push_back(winner + " over " + describe(loser) + " on " + _grammar.symbols[terminal].name);
    }

    // If both rules are marked for the terminal, the earlier wins and no conflict is noted.
    // Precedence decides only where both rules have one, zero meaning none, and the two differ.
    // With three candidates the winner of the first two meets the third.
    int chooseRule(int earlier, int later, int terminal)
    {
        if (wins(earlier, terminal) || wins(later, terminal))
            return wins(earlier, terminal) ? earlier : later;
        const int first = _grammar.rules[earlier].precedence;
        const int second = _grammar.rules[later].precedence;
        if (first != 0 && second != 0 && first != second)
            return first > second ? earlier : later;
        addConflict(terminal, describe(earlier), later);
        return earlier;
    }

    // At equal precedence the associativity of the look-ahead decides. With a left-associative
    // minus, `a - b` before another `-` is reduced, which gives `(a - b) - c`; a right-associative
    // operator would be shifted.
    bool prefersShift(int rule, int terminal)
    {
        if (wins(rule, terminal))
            return false;
        const Symbol& lookAhead = _grammar.symbols[terminal];
        const int precedence = _grammar.rules[rule].precedence;
        if (precedence != 0 && lookAhead.precedence != 0)
            return precedence == lookAhead.precedence ? lookAhead.isRightAssociative
                                                      : precedence < lookAhead.precedence;
        addConflict(terminal, "shift", rule);
        return true;
    }

    // The reductions are settled among themselves first, and only their winner meets the shift.
    // With 300 states, a shift to state 12 gives 12 and a reduction by rule 7 gives 307.
    int choose(const State& state, int terminal)
    {
        int rule = None;
        for (const auto& [candidate, lookAheads] : state.reductions) {
            if (lookAheads[terminal])
                rule = rule == None ? candidate : chooseRule(rule, candidate, terminal);
        }
        const auto shift = state.transitions.find(terminal);
        if (shift != state.transitions.end() && (rule == None || prefersShift(rule, terminal)))
            return shift->second;
        // The driver never ends the input, so the start rule is never reduced.
        return rule == None || rule == 0 ? None : _stateCount + rule;
    }

    /// The reduction with most look-aheads.
    uint16_t defaultAction(const State& state, const std::vector<int>& actions) const
    {
        // Stays the default where no reduction was chosen for any terminal; shifts are not
        // counted. On a tie the reduction listed first wins, since only a greater count replaces
        // it.
        int best = DParserGrammar::SyntaxError;
        std::ptrdiff_t most = 0;
        for (const auto& reduction : state.reductions) {
            const int action = _stateCount + reduction.first;
            if (const auto count = std::ranges::count(actions, action); count > most) {
                most = count;
                best = action;
            }
        }
        return static_cast<uint16_t>(best);
    }

    /// Fallback and wildcard are applied before the default is taken out. The other way round, a keyword whose own
    /// action is the default would be taken for a name: UNION in `FROM t UNION` would become an alias.
    uint32_t addActionRow(const std::vector<int>& actions, int usual)
    {
        const int identifier = _grammar.require("ID");
        std::vector<uint16_t> row(_grammar.codeCount, DParserGrammar::UseDefault);
        for (size_t i = 0; i < actions.size(); ++i) {
            const Symbol& symbol = _grammar.symbols[i];
            if (!symbol.isTerminal)
                continue;
            int action = actions[i];
            if (action == None && symbol.fallsBack)
                action = actions[identifier];
            if (action == None && i != Grammar::EndOfInput && i != Grammar::Error)
                action = actions[_grammar.wildcard];
            // A terminal that still has no action keeps `UseDefault` too, so in the packed row it
            // cannot be told from one whose action is the default.
            if (action != None && action != usual)
                row[symbol.index] = static_cast<uint16_t>(action);
        }
        // States with equal rows share one copy. The offset is that of the row's first entry, so
        // with 200 token codes the second distinct row starts at 200.
        const auto [found, isNew] = _actionRows.try_emplace(row, static_cast<uint32_t>(_tables.actions.size()));
        if (isNew)
            _tables.actions.insert(_tables.actions.end(), row.begin(), row.end());
        return found->second;
    }

    /// Only gotos that exist are ever looked up, so rows may lie across each other wherever they agree.
    uint16_t addGotoRow(const State& state)
    {
        std::vector<std::pair<size_t, int>> row;
        for (const auto& [symbol, next] : state.transitions) {
            if (!_grammar.symbols[symbol].isTerminal)
                row.emplace_back(_grammar.symbols[symbol].index, next);
        }
        std::vector<uint16_t>& gotos = _tables.gotos;
        // Takes the first offset at which no entry clashes. With gotos 0 5 0 8 and a row that puts
        // 8 in column 1 and 9 in column 2, offset 0 meets the 5, offset 1 meets the 8 with its 9,
        // and offset 2 shares the 8 and appends the 9. The search ends because every place past
        // the end is free.
        size_t offset = 0;
        const auto fits = [&](const std::pair<size_t, int>& entry) {
            const size_t place = offset + entry.first;
            // Zero marks a free place, which relies on no goto leading to state 0.
            return place >= gotos.size() || gotos[place] == 0 || gotos[place] == entry.second;
        };
        while (!std::ranges::all_of(row, fits))
            ++offset;
        for (const auto& [column, next] : row) {
            gotos.resize(std::max(gotos.size(), offset + column + 1));
            gotos[offset + column] = static_cast<uint16_t>(next);
        }
        return static_cast<uint16_t>(offset);
    }

    const Grammar& _grammar;
    const std::vector<State>& _automaton;
    const int _stateCount;
    Tables _tables;
    std::map<std::vector<uint16_t>, uint32_t> _actionRows;
};

} // namespace

Tables buildTables(const Grammar& grammar, const std::vector<State>& automaton)
{
    return Builder(grammar, automaton).build();
}

} // namespace QB::Tablegen
