/*
 * Runs the grammar's tables over a stack of states and a parallel stack of values that share
 * `_depth`. A token causes reductions until it can be shifted; if it does not fit, the stack is
 * unwound to a state that shifts the error symbol. A depth of 0 means that parsing has stopped for
 * good, and feed then drops what it is given.
 */
#include "sqlparser/DParserEngine.h"

#include "sqlparser/DParserContext.h"
#include "sqlparser/Utilities.h"

namespace QB {

DParserEngine::DParserEngine(DParserState& state) : _state(state), _grammar(state.grammar) {}

bool DParserEngine::feed(int code, DParserToken token)
{
    bool hasRecovered = false;
    while (_depth > 0) {
        const int action = _grammar.actionFor(top(), code);
        // With a stateCount of 200, action 150 shifts and enters state 150, while 203 reduces by
        // rule 3.
        if (action < _grammar.stateCount) {
            push(action, {token, token});
            --_errorCountdown;
            return true;
        }
        if (action != DParserGrammar::SyntaxError) {
            const int rule = action - _grammar.stateCount;
            reduce(_grammar.rules[rule], rule);
        } else if (hasRecovered) {
            // Recovery has already run for this token, and repeating it could loop forever, so the
            // token is dropped.
            _state.context->notes.push_back({DParserNote::AbsorbedError, token, token});
            return false;
        } else {
            recover(code, token);
            hasRecovered = true;
        }
    }
    return false;
}

void DParserEngine::push(int state, const DParserValue& value)
{
    if (_depth == StackSize) {
        _depth = 0;
        DParserErrorMsg(_state.context, "parser stack overflow");
        return;
    }
    _states[_depth] = static_cast<uint16_t>(state);
    _values[_depth++] = value;
}

void DParserEngine::reduce(const DParserGrammar::Rule& rule, int number)
{
    _depth -= rule.length;
    const int next = _grammar.gotoFor(top(), rule.nonterminal);
    // The value already lies in the slot just popped, so only the state changes and the stack
    // cannot overflow.
    if (rule.length == 1 && !rule.hasAction) {
        _states[_depth++] = static_cast<uint16_t>(next);
        return;
    }

    // The popped values stay readable above `_depth` until push overwrites them, so the action
    // runs first and writes to a separate result.
    const DParserValue* symbols = _values.data() + _depth;
    DParserValue result;
    if (rule.length == 1) {
        result = symbols[0];
    } else {
        for (int i = 0; i < rule.length; ++i)
            result.span = spanOf(result.span, symbols[i].span);
        result.token = result.span;
    }
    if (rule.hasAction)
        _grammar.runAction(number, _state, symbols, result);
    push(next, result);
}

void DParserEngine::recover(int code, DParserToken token)
{
    DParserContext* context = _state.context;
    // Shifts lower the countdown and each error sets it back, so errors that follow closely are
    // not reported.
    if (_errorCountdown < 0)
        DParserSyntaxError(context, token);
    _errorCountdown = QuietTokens;

    DParserToken skipped;
    // Reductions and syntax errors both lie at or above stateCount, so unwinding goes on past
    // either.
    while (_depth > 0 && _grammar.actionFor(top(), _grammar.error) >= _grammar.stateCount)
        skipped = spanOf(_values[--_depth].span, skipped);
    if (_depth == 0) {
        if (context->errorCount == 0)
            DParserSyntaxError(context, token);
        return;
    }

    // The semicolon that the driver adds borrows the text of the last token, but stands after it.
    if (!skipped)
        skipped = {code == _grammar.semi ? token.end() : token.start, 0};
    context->notes.push_back({DParserNote::AbsorbedError, skipped, token});
    push(_grammar.actionFor(top(), _grammar.error), {});
}

} // namespace QB
