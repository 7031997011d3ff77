#include "sqlparser/postgresql/PostgreSQLTokenizer.h"

#include "sqlparser/DParserScanner.h"
#include "sqlparser/Utilities.h"

#include <string>

namespace QB {
namespace {

using Token = PostgreSQLToken;
using Scan = DParserScanner<Token, DParserPostgreSQLIsAsciiIdChar>;

/// `$tag$ ... $tag$`, where the tag may be empty.
DParserLexeme dollarString(const char* text)
{
    int tagEnd = 1;
    while (text[tagEnd] != '$' && Scan::isIdChar(text[tagEnd]))
        ++tagEnd;
    if (text[tagEnd] != '$')
        return {Token::Illegal, 1};
    const std::string delimiter(text, tagEnd + 1);
    const char* close = strstr(text + delimiter.size(), delimiter.c_str());
    if (!close)
        return {Token::Illegal, 1};
    return {Token::DollarString, static_cast<int>(close - text + delimiter.size())};
}

DParserLexeme bracket(const char* text)
{
    if (Scan::isPlaceholder(text) && dollarString(text + 1).code != Token::DollarString)
        return Scan::bracketed(text);
    return {Token::Lbracket, 1};
}

DParserLexeme minus(const char* text)
{
    if (text[1] == '-')
        return Scan::lineComment(text, "\r\n");
    if (text[1] == '>')
        return {Token::Arrow, text[2] == '>' ? 3 : 2};
    return {Token::Minus, 1};
}

/// The server reads a run of signs as one operator, which anybody may define: `a <~ b` is not `a < ~b`. Only trailing
/// pluses and minuses are split off, and only from a run of the signs that standard SQL has.
DParserLexeme comparison(const char* text)
{
    const DParserLexeme plain = Scan::common(text);
    int length = 0;
    bool isCustom = false;
    for (; text[length] && strchr("+-*/<>=~!@#%^&|`?", text[length]); ++length) {
        if (strncmp(text + length, "--", 2) == 0 || strncmp(text + length, "/*", 2) == 0)
            break;
        isCustom = isCustom || !strchr("+-*/<>=", text[length]);
    }
    while (!isCustom && (text[length - 1] == '+' || text[length - 1] == '-'))
        --length;
    return length > plain.length && plain.code != Token::Illegal ? DParserLexeme{Token::Operator, length} : plain;
}

/// `E'a\'b'`. A string that follows after nothing but blanks and line comments continues it, escapes included.
DParserLexeme escapeString(const char* text)
{
    DParserLexeme string;
    for (int next = 1; text[next] == '\'' && string.code != Token::Illegal;) {
        string = Scan::quoted(text + next, Token::EscapeString, true);
        next = string.length += next;
        while (isBlankChar(text[next]) || (text[next] == '-' && text[next + 1] == '-'))
            next += text[next] == '-' ? minus(text + next).length : 1;
    }
    return string;
}

/// INTERVAL before a string starts a constant, which may end in its units: `INTERVAL '1' DAY`. Elsewhere it is a name.
DParserLexeme wordOrInterval(const char* text)
{
    const DParserLexeme word = Scan::word(text);
    const bool startsConstant = text[word.length + charRunLength(text + word.length, DParserCharBlank)] == '\'';
    return startsConstant && DParserIsWord({text, word.length}, "INTERVAL")
               ? DParserLexeme{Token::Interval, word.length}
               : word;
}

/// `TIMESTAMP WITH TIME ZONE '2020-01-01 10:00+02'` is one constant too. Its type is one token, so that each of its
/// words stays a name everywhere else.
DParserLexeme wordOrZonedType(const char* text)
{
    constexpr std::string_view Words[][2] = {
        {"TIMESTAMP", "TIME"}, {"WITH", "WITHOUT"}, {"TIME", "TIME"}, {"ZONE", "ZONE"}};
    const DParserLexeme word = Scan::word(text);
    int length = 0;
    for (const auto& choices : Words) {
        const int blanks = length == 0 ? 0 : charRunLength(text + length, DParserCharBlank);
        const DParserToken next{text + length + blanks, Scan::idRunLength(text + length + blanks)};
        if ((length > 0 && blanks == 0) || !(DParserIsWord(next, choices[0]) || DParserIsWord(next, choices[1])))
            return word;
        length += blanks + next.length;
    }
    const bool startsConstant = text[length + charRunLength(text + length, DParserCharBlank)] == '\'';
    return startsConstant ? DParserLexeme{Token::ZonedType, length} : word;
}

} // namespace

DParserLexeme DParserPostgreSQLGetToken(const char* text)
{
    switch (text[0]) {
    case '$':
        return dollarString(text);
    case '[':
        return bracket(text);
    case ']':
        return {Token::Rbracket, 1};
    case '^':
        return {Token::Caret, 1};
    case '#':
        // `#>` and `#>>` take a path, as `->` and `->>` take a key.
        return text[1] == '>' ? DParserLexeme{Token::Arrow, text[2] == '>' ? 3 : 2} : Scan::common(text);
    case ':':
        return text[1] == ':' ? DParserLexeme{Token::DoubleColon, 2} : DParserLexeme{Token::Colon, 1};
    case '-':
        return minus(text);
    case '/':
        return Scan::startsBlockComment(text) ? Scan::blockComment(text, true) : Scan::common(text);
    case '<':
    case '>':
    case '=':
    case '!':
        return comparison(text);
    case 'b':
        return text[1] == '\'' ? Scan::bitString(text, "01") : Scan::word(text);
    case 'e':
    case 'E':
        return text[1] == '\'' ? escapeString(text) : Scan::word(text);
    case 'i':
    case 'I':
        return wordOrInterval(text);
    case 't':
    case 'T':
        return wordOrZonedType(text);
    case 'x':
    case 'X':
        return text[1] == '\'' ? Scan::hexString(text, Token::Blob) : Scan::word(text);
    default:
        return Scan::common(text);
    }
}

} // namespace QB
