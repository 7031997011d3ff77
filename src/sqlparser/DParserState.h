// What the driver needs of a dialect: its tokenizer and its grammar. A dialect derives its state from this and adds
// the descriptions that its grammar collects.
#pragma once

namespace QB {

struct DParserContext;
struct DParserGrammar;

/// A tokenizer's answer.
struct DParserLexeme {
    int code = 0;
    int length = 0;           ///< At least 1, unless the text has ended.
    bool isParameter = false; ///< A placeholder such as `[$id]`.
};

class DParserState {
public:
    DParserState(DParserContext* context, const DParserGrammar& grammar) : context(context), grammar(grammar) {}
    virtual ~DParserState() = default;

    /// The token at `text`. A dialect with comments that the server runs sets `inExecutableComment` at the token that
    /// opens one and clears it at the token that closes it; the caller keeps the flag between calls.
    virtual DParserLexeme scan(const char* text, bool& inExecutableComment) const = 0;

    DParserContext* const context;
    const DParserGrammar& grammar;
};

} // namespace QB
