// The form of the tables that tablegen writes for a dialect, and the value that its actions work on.
#pragma once

#include "sqlparser/Records.h"

#include <cstdint>

namespace QB {

class DParserState;

/// The value of a grammar symbol. Which member of the union holds is the convention of each nonterminal.
struct DParserValue {
    DParserToken span;  ///< All the text of the symbol. The engine keeps it; actions only read it.
    DParserToken token; ///< The part that matters, such as the name of `AS name`; the span unless an action sets it.
    union {
        void* record = nullptr; ///< For a dialect's own records.
        DExpr* expr;
        DSelectCol* items;
        DSelectTab* tab;
        DToken* tokens;
        DParserToken3* words;
        DSelectWhere* condition;
        DSelectOrderBy* list;
        DSelectLimit* limit;
    };
    int number = 0;

    operator DParserToken() const { return token; }
};

/// An action below `stateCount` shifts and goes to that state; from there up it reduces by rule `action - stateCount`.
struct DParserGrammar {
    static constexpr int SyntaxError = UINT16_MAX;
    static constexpr int UseDefault = 0; ///< Nothing shifts to the start state.

    struct State {
        uint32_t actionRow; ///< Where its row of `actions` begins; fallback and wildcard are already applied there.
        uint16_t defaultAction;
        uint16_t gotoRow;
    };

    struct Rule {
        uint16_t nonterminal;
        uint8_t length;
        bool hasAction;
    };

    int actionFor(int state, int code) const
    {
        const int action = actions[states[state].actionRow + code];
        return action == UseDefault ? states[state].defaultAction : action;
    }

    int gotoFor(int state, int nonterminal) const { return gotos[states[state].gotoRow + nonterminal]; }

    int identifier;
    int semi;
    int space;
    int illegal;
    int wildcard;
    int error;
    int stateCount;
    const State* states;
    const uint16_t* actions;
    const uint16_t* gotos;
    const Rule* rules;
    void (*runAction)(int rule, DParserState& state, const DParserValue* symbols, DParserValue& result);
    int codeCount;
    const uint16_t* codeRoles; ///< by code, of `Role`

    /// What a token may be: a keyword that is read as a name wherever the grammar has no action for it; a token that
    /// may stand straight before an expression, or straight after one.
    enum Role : uint16_t { NamingKeyword = 1, BeforeExpression = 2, AfterExpression = 4 };

    bool hasRole(int code, Role role) const { return code >= 0 && code < codeCount && (codeRoles[code] & role) != 0; }
};

} // namespace QB
