/*
 * Pulls tokens from the context's text, records placeholders and, unless the mode is lex-only,
 * feeds tokens to the grammar engine. Results and errors gather in the shared context, whose error
 * count ends the loop. When the text runs out without an error, a last step supplies a missing
 * semicolon so that the engine can complete the final statement. The context's state must be set
 * before a run, because the grammar, the tokenizer and the engine are taken from it.
 */
#include "sqlparser/Driver.h"

#include "sqlparser/DParserEngine.h"
#include "sqlparser/DParserTokenStream.h"
#include "sqlparser/Utilities.h"

namespace QB {
namespace {

class Driver {
public:
    explicit Driver(DParserContext& context)
        : _context(context), _grammar(context.state->grammar), _tokens(context, context.sql), _engine(*context.state)
    {}

    void run()
    {
        while (_tokens.next()) {
            const DParserToken token = _tokens.token();
            if (_tokens.isParameter())
                DParserAddQenParam(&_context, _context.offsetOf(token.start), token.length);
            if (_context.mode != DParserModeLexOnly && !take(token))
                break;
        }
        if (_context.mode != DParserModeLexOnly && _tokens.atEnd() && _context.errorCount == 0)
            finish();
    }

private:
    /// Returns false to stop.
    bool take(DParserToken token)
    {
        // In wildcard mode each token, even a blank or a semicolon, takes the wildcard code.
        const int code = _context.mode == DParserModeWildcard ? _grammar.wildcard : _tokens.code();
        // Comes before the blank test, since a token that opens or closes such a comment may
        // itself count as blank. The second condition lets in the closing token, at which the
        // tokenizer has already cleared its flag.
        if (_tokens.inExecutableComment() || _executableComment)
            followExecutableComment(token);
        if (code == _grammar.space)
            return true;

        if (code == _grammar.semi) {
            if (_context.statementCount > 1)
                return false;
            _context.statementEnd = token.end();
        } else if (_lastCode == _grammar.semi && _context.hasWholeStatement) {
            // Blanks never reach _lastCode, so in "a; b" the b still counts as following the
            // semicolon.
            _context.hasSecondStatement = true;
        }

        if (code == _grammar.illegal) {
            DParserErrorMsg(&_context, "unrecognized token: \"%.*s\"", token.length, token.start);
            _context.errorToken = token;
        } else
            feed(code, token);
        return _context.errorCount == 0;
    }

    void feed(int code, DParserToken token)
    {
        _wasShifted = _engine.feed(code, token);
        _lastCode = code;
        _lastFed = token;
    }

    void finish()
    {
        if (_executableComment)
            _context.notes.push_back(
                {DParserNote::Unclosed, spanOf(_executableComment, _tokens.token()), _executableComment});
        // The added semicolon borrows the last token read as its text, while the statement ends at
        // the last token fed, which leaves trailing blanks out.
        if (_lastCode != _grammar.semi) {
            _context.statementEnd = _lastFed.end();
            feed(_grammar.semi, _tokens.token());
        }
        if (!_wasShifted && _context.errorCount == 0)
            DParserSyntaxError(&_context, _lastFed);
    }

    void followExecutableComment(DParserToken token)
    {
        if (!_executableComment)
            _executableComment = token;
        else if (!_tokens.inExecutableComment())
            noteExecutableComment(token);
    }

    void noteExecutableComment(DParserToken last)
    {
        _context.notes.push_back({DParserNote::ServerComment, spanOf(_executableComment, last), _executableComment});
        _executableComment = {};
    }

    DParserContext& _context;
    const DParserGrammar& _grammar;
    DParserTokenStream _tokens;
    DParserEngine _engine;
    int _lastCode = -1;
    DParserToken _lastFed;
    bool _wasShifted = true;
    DParserToken _executableComment; ///< The token that opened the one we are in.
};

} // namespace

void DParserRun(DParserContext& context)
{
    Driver(context).run();
}

} // namespace QB
