// The LALR(1) engine of all dialects: takes one token at a time, runs the grammar's actions, recovers from errors.
#pragma once

#include "sqlparser/DParserGrammar.h"

#include <array>

namespace QB {

class DParserEngine {
public:
    explicit DParserEngine(DParserState& state);

    /// Returns false when the token was dropped. Feed nothing more once an error stands in the context.
    bool feed(int code, DParserToken token);

private:
    /// Deeper nesting is refused, which also bounds the recursion of whoever walks the records.
    static constexpr int StackSize = 100;
    /// How many tokens must be shifted after an error before the next one is reported.
    static constexpr int QuietTokens = 3;

    int top() const { return _states[_depth - 1]; }
    void push(int state, const DParserValue& value);
    void reduce(const DParserGrammar::Rule& rule, int number);
    void recover(int code, DParserToken token);

    DParserState& _state;
    const DParserGrammar& _grammar;
    int _depth = 1;
    int _errorCountdown = -1;
    std::array<uint16_t, StackSize> _states{};
    std::array<DParserValue, StackSize> _values;
};

} // namespace QB
