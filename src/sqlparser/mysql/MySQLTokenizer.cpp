#include "sqlparser/mysql/MySQLTokenizer.h"

#include "sqlparser/DParserScanner.h"
#include "sqlparser/Utilities.h"

namespace QB {
namespace {

using Token = MySQLToken;
using Scan = DParserScanner<Token, DParserMySQLIsAsciiIdChar>;

/// Two dashes begin a comment only before a blank or a control character: `1--2` is a subtraction.
DParserLexeme minus(const char* text)
{
    const bool isComment = text[1] == '-' && text[2] && static_cast<unsigned char>(text[2]) <= ' ';
    return isComment ? Scan::lineComment(text) : DParserLexeme{Token::Minus, 1};
}

/// `/*!`, or MariaDB's `/*M!`, and a version number open a comment that the server runs.
DParserLexeme slash(const char* text, bool& inExecutableComment)
{
    for (const std::string_view opening : {"/*!", "/*M!"}) {
        if (strncmp(text, opening.data(), opening.size()) == 0) {
            inExecutableComment = true;
            const int length = static_cast<int>(opening.size());
            return {Token::Space, length + charRunLength(text + length, DParserCharDigit)};
        }
    }
    return Scan::common(text);
}

/// A name may begin with digits, after a dot too: `123abc`, `0x1G`, `t.5e`.
DParserLexeme numberOrName(const char* text)
{
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'b')) {
        const bool isHex = text[1] == 'x';
        const int length = 2 + charRunLength(text + 2, isHex ? DParserCharHexDigit : DParserCharDigit);
        if (!Scan::isIdChar(text[length]))
            return {isHex ? Token::Blob : Token::Bitnum, length};
    }
    const DParserLexeme number = Scan::bareNumber(text);
    if (!Scan::isIdChar(text[number.length]))
        return number;
    if (text[0] == '.')
        return {Token::Dot, 1};
    return number.code == Token::Integer ? DParserLexeme{Token::Id, Scan::idRunLength(text)} : number;
}

/// A word, or the character set of the string that follows at once: `N'a'`, `_utf8mb4'a'`. The type of a literal,
/// `DATE '2020-01-01'`, introduces its string in the same way, across blanks.
DParserLexeme wordOrIntroducer(const char* text)
{
    const DParserLexeme word = Scan::word(text);
    const auto isQuote = [](char c) { return c == '\'' || c == '"'; };
    const DParserToken name{text, word.length};
    const bool isType = DParserIsWord(name, "DATE") || DParserIsWord(name, "TIME") || DParserIsWord(name, "TIMESTAMP");
    const bool introduces = isType ? isQuote(text[word.length + charRunLength(text + word.length, DParserCharBlank)])
                                   : (text[0] == '_' || word.length == 1) && isQuote(text[word.length]);
    return introduces ? DParserLexeme{Token::Introducer, word.length} : word;
}

/// The server has no full join and takes FULL for an alias. Before OUTER it cannot be one, and a user may have chosen
/// that join in the builder.
DParserLexeme wordOrFull(const char* text)
{
    const DParserLexeme word = Scan::word(text);
    if (!DParserIsWord({text, word.length}, "FULL"))
        return word;
    const char* next = text + word.length + charRunLength(text + word.length, DParserCharBlank);
    return DParserIsWord({next, Scan::idRunLength(next)}, "OUTER") ? DParserLexeme{Token::Joinword, word.length} : word;
}

/// NOT before IN, LIKE or BETWEEN negates that word, which binds tighter than a comparison: `a = b NOT IN (1)` is
/// `a = (b NOT IN (1))`. Anywhere else NOT binds looser than a comparison.
DParserLexeme wordOrNegatedPredicate(const char* text)
{
    const DParserLexeme word = wordOrIntroducer(text);
    if (word.code != Token::Not)
        return word;
    const char* next = text + word.length + charRunLength(text + word.length, DParserCharBlank);
    const DParserToken following{next, Scan::idRunLength(next)};
    const bool negatesPredicate = DParserIsWord(following, "IN") || DParserIsWord(following, "LIKE") ||
                                  DParserIsWord(following, "RLIKE") || DParserIsWord(following, "BETWEEN");
    return negatesPredicate ? DParserLexeme{Token::NotPredicate, word.length} : word;
}

} // namespace

DParserLexeme DParserMySQLGetToken(const char* text, bool& inExecutableComment)
{
    switch (text[0]) {
    case '\'':
    case '"':
        return Scan::quoted(text, Token::String, true);
    case '`':
        return Scan::quoted(text, Token::Id);
    case '[':
        return Scan::bracketed(text);
    case '#':
        return Scan::lineComment(text);
    case '-':
        return minus(text);
    case '/':
        return slash(text, inExecutableComment);
    case '*':
        if (!inExecutableComment || text[1] != '/')
            return {Token::Star, 1};
        inExecutableComment = false;
        return {Token::Space, 2};
    case '@':
        return {Token::AtSign, 1};
    case '?':
        return Scan::numbered(text, Token::Variable);
    case '$':
        return Scan::variable(text);
    case ':': {
        const DParserLexeme variable = Scan::variable(text);
        return variable.length > 1 ? variable : DParserLexeme{Token::Colon, 1};
    }
    case 'b':
    case 'B':
        return text[1] == '\'' ? Scan::bitString(text, "0123456789") : Scan::word(text);
    case 'x':
    case 'X':
        return text[1] == '\'' ? Scan::hexString(text, Token::Blob) : Scan::word(text);
    case 'f':
    case 'F':
        return wordOrFull(text);
    case 'n':
    case 'N':
        return wordOrNegatedPredicate(text);
    case 'd':
    case 'D':
    case 't':
    case 'T':
    case '_':
        return wordOrIntroducer(text);
    default:
        return Scan::startsNumber(text) ? numberOrName(text) : Scan::common(text);
    }
}

} // namespace QB
