// The pieces that tokenizers are made of. A dialect's tokenizer handles the first bytes that it reads in a way of its
// own and leaves the rest to `common`.
#pragma once

#include "sqlparser/Characters.h"
#include "sqlparser/DParserState.h"

#include <cstring>

namespace QB {

/// `Token` is the dialect's generated list of codes. Every piece takes the terminated text at the token's first byte
/// and never reads past the terminator.
template <class Token, const DParserIdCharTable& IdChars>
struct DParserScanner {
    /// Blanks, comments, punctuation, operators, strings, quoted names, numbers and words.
    static DParserLexeme common(const char* text)
    {
        const char second = text[0] ? text[1] : '\0';
        // clang-format off
        switch (text[0]) {
        case ' ': case '\t': case '\n': case '\f': case '\r':
            return {Token::Space, charRunLength(text, DParserCharBlank)};
        case '(': return {Token::Lp, 1};
        case ')': return {Token::Rp, 1};
        case ';': return {Token::Semi, 1};
        case ',': return {Token::Comma, 1};
        case '+': return {Token::Plus, 1};
        case '*': return {Token::Star, 1};
        case '%': return {Token::Rem, 1};
        case '&': return {Token::Bitand, 1};
        case '~': return {Token::Bitnot, 1};
        case '=': return {Token::Eq, second == '=' ? 2 : 1};
        case '!': return {second == '=' ? Token::Ne : Token::Illegal, second ? 2 : 1};
        case '|': return second == '|' ? DParserLexeme{Token::Concat, 2} : DParserLexeme{Token::Bitor, 1};
        case '-': return second == '-' ? lineComment(text) : DParserLexeme{Token::Minus, 1};
        case '/': return startsBlockComment(text) ? blockComment(text) : DParserLexeme{Token::Slash, 1};
        case '.': return isDigitChar(second) ? number(text) : DParserLexeme{Token::Dot, 1};
        case '\'': return quoted(text, Token::String);
        case '"': return quoted(text, Token::Id);
        case '<':
            switch (second) {
            case '=': return {Token::Le, 2};
            case '>': return {Token::Ne, 2};
            case '<': return {Token::Lshift, 2};
            default: return {Token::Lt, 1};
            }
        case '>':
            switch (second) {
            case '=': return {Token::Ge, 2};
            case '>': return {Token::Rshift, 2};
            default: return {Token::Gt, 1};
            }
        default:
            if (isDigitChar(text[0]))
                return number(text);
            return isIdChar(text[0]) ? word(text) : DParserLexeme{Token::Illegal, 1};
        }
        // clang-format on
    }

    static bool isIdChar(char c) { return AllIdChars[static_cast<unsigned char>(c)]; }

    static int idRunLength(const char* text)
    {
        int length = 0;
        while (isIdChar(text[length]))
            ++length;
        return length;
    }

    static DParserLexeme word(const char* text)
    {
        const int length = idRunLength(text);
        return {Token::keywordCode(text, length), length};
    }

    /// What is left of the text, where a token is never closed.
    static DParserLexeme unterminated(const char* text) { return {Token::Illegal, static_cast<int>(strlen(text))}; }

    static DParserLexeme lineComment(const char* text, const char* lineEnds = "\n")
    {
        return {Token::Space, static_cast<int>(strcspn(text, lineEnds))};
    }

    static bool startsBlockComment(const char* text) { return text[0] == '/' && text[1] == '*' && text[2]; }

    /// One that is never closed runs to the end of the text.
    static DParserLexeme blockComment(const char* text, bool nests = false)
    {
        int length = 2;
        for (int depth = 1; depth > 0 && text[length];) {
            const bool closes = text[length] == '*' && text[length + 1] == '/';
            const bool opens = nests && text[length] == '/' && text[length + 1] == '*';
            depth += opens - closes;
            length += opens || closes ? 2 : 1;
        }
        return {Token::Space, length};
    }

    /// Runs to the first closing quote that is not doubled. `[` is closed by `]`, any other quote by itself.
    static DParserLexeme quoted(const char* text, int code, bool backslashEscapes = false)
    {
        const char quote = text[0] == '[' ? ']' : text[0];
        for (int i = 1; text[i]; ++i) {
            if (text[i] == quote && text[i + 1] != quote)
                return {code, i + 1, isPlaceholder(text)};
            if (text[i] == quote || (backslashEscapes && text[i] == '\\' && text[i + 1]))
                ++i;
        }
        return unterminated(text);
    }

    /// The same after a prefix, as in `N'abc'`.
    static DParserLexeme prefixedString(const char* text, int prefixLength, bool backslashEscapes = false)
    {
        const DParserLexeme string = quoted(text + prefixLength, Token::String, backslashEscapes);
        return {string.code, prefixLength + string.length};
    }

    static bool isPlaceholder(const char* text) { return text[0] == '[' && text[1] == '$'; }

    /// A name from `[` to the first `]`.
    static DParserLexeme bracketed(const char* text)
    {
        const char* close = strchr(text, ']');
        if (!close)
            return unterminated(text);
        return {Token::Id, static_cast<int>(close - text) + 1, isPlaceholder(text)};
    }

    static bool startsNumber(const char* text) { return isDigitChar(text[text[0] == '.']); }

    /// Digits, fraction and exponent, whatever follows them.
    static DParserLexeme bareNumber(const char* text)
    {
        const int digits = charRunLength(text, DParserCharDigit);
        int length = digits;
        if (text[length] == '.')
            length += 1 + charRunLength(text + length + 1, DParserCharDigit);
        if (lowerChar(text[length]) == 'e') {
            const int exponent = length + (text[length + 1] == '+' || text[length + 1] == '-' ? 2 : 1);
            if (isDigitChar(text[exponent]))
                length = exponent + charRunLength(text + exponent, DParserCharDigit);
        }
        return {length == digits ? Token::Integer : Token::Float, length};
    }

    /// A number and at most one of `suffixes`; illegal when a word is glued to it.
    static DParserLexeme number(const char* text, std::string_view suffixes = {})
    {
        DParserLexeme lexeme = bareNumber(text);
        if (suffixes.find(text[lexeme.length]) != suffixes.npos)
            ++lexeme.length;
        const int glued = idRunLength(text + lexeme.length);
        return glued ? DParserLexeme{Token::Illegal, lexeme.length + glued} : lexeme;
    }

    /// `x'0A'`, with an even number of hexadecimal digits.
    static DParserLexeme hexString(const char* text, int code)
    {
        const char* close = strchr(text + 2, '\'');
        if (!close)
            return unterminated(text);
        const int digits = static_cast<int>(close - text) - 2;
        const bool isValid = digits % 2 == 0 && charRunLength(text + 2, DParserCharHexDigit) == digits;
        return {isValid ? code : Token::Illegal, digits + 3};
    }

    /// `b'01'`, up to the first byte that is none of `digits`. One that is never closed runs to the end of the text.
    static DParserLexeme bitString(const char* text, const char* digits)
    {
        const int length = 2 + static_cast<int>(strspn(text + 2, digits));
        if (text[length] == '\'')
            return {Token::Bitnum, length + 1};
        return {text[length] ? Token::Illegal : Token::Bitnum, length};
    }

    /// One sign and the digits after it, as in `?12`.
    static DParserLexeme numbered(const char* text, int code)
    {
        return {code, 1 + charRunLength(text + 1, DParserCharDigit)};
    }

    /// One sign and a name, which may hold `::` and end in a bracket without blanks: `$a::b(x)`.
    static DParserLexeme variable(const char* text)
    {
        int length = 1;
        bool hasName = false;
        for (;;) {
            if (isIdChar(text[length])) {
                hasName = true;
                ++length;
            } else if (text[length] == ':' && text[length + 1] == ':') {
                length += 2;
            } else {
                break;
            }
        }
        if (!hasName)
            return {Token::Illegal, 1};
        if (text[length] != '(')
            return {Token::Variable, length};
        length += static_cast<int>(strcspn(text + length, ") \t\n\v\f\r"));
        return text[length] == ')' ? DParserLexeme{Token::Variable, length + 1} : DParserLexeme{Token::Illegal, length};
    }

private:
    /// Every byte from 0x80 up counts, so that UTF-8 stays inside a name.
    static constexpr auto AllIdChars = [] {
        std::array<bool, 256> table{};
        for (size_t c = FirstPrintableChar; c < table.size(); ++c)
            table[c] = c - FirstPrintableChar >= IdChars.size() || IdChars[c - FirstPrintableChar];
        return table;
    }();
};

} // namespace QB
