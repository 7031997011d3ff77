// Walks a stretch of a context's text token by token, with the tokenizer of its dialect.
#pragma once

#include "sqlparser/DParserContext.h"
#include "sqlparser/DParserGrammar.h"

namespace QB {

class DParserTokenStream {
public:
    /// `text` must begin and end where tokens do.
    DParserTokenStream(const DParserContext& context, DParserToken text)
        : _state(*context.state), _end(text.end()), _token{text.start, 0}
    {}

    /// Moves to the next token, blanks and comments included; false at the end.
    bool next()
    {
        if (atEnd())
            return false;
        _lexeme = _state.scan(_token.end(), _inExecutableComment);
        _token = {_token.end(), _lexeme.length};
        return true;
    }

    /// The same, past blanks and comments.
    bool nextSolid()
    {
        while (next()) {
            if (!isBlank())
                return true;
        }
        return false;
    }

    bool atEnd() const { return _token.end() >= _end; }
    DParserToken token() const { return _token; }
    int code() const { return _lexeme.code; }
    bool isBlank() const { return _lexeme.code == _state.grammar.space; }
    bool isParameter() const { return _lexeme.isParameter; }
    bool inExecutableComment() const { return _inExecutableComment; }

private:
    const DParserState& _state;
    const char* _end;
    DParserToken _token;
    DParserLexeme _lexeme;
    bool _inExecutableComment = false;
};

} // namespace QB
