/*
 * Turns the start of a SQL Server text into one token, a code with a length. The first character
 * picks the rule, and what the dialect shares with others is left to the common scanner. The only
 * outside state is the quoted identifier setting, so the same text and setting give the same
 * token. Some rules look past the token's end to choose its code, but the length returned covers
 * only what is consumed.
 */
#include "sqlparser/mssql/MSSQLTokenizer.h"

#include "sqlparser/DParserScanner.h"
#include "sqlparser/Utilities.h"

namespace QB {
namespace {

using Token = MSSQLToken;
using Scan = DParserScanner<Token, DParserMSSQLIsAsciiIdChar>;

/// `;2` numbers a procedure, but a keyword after the semicolon begins the next statement.
DParserLexeme semicolon(const char* text)
{
    const int length = charRunLength(text + 1, DParserCharLetter | DParserCharDigit);
    // With `;2` the result is a Procnumber of length 2, while `;SELECT` gives a Semi of length 1
    // and leaves the keyword to the next call. A run that an identifier character such as `_`
    // follows is only part of a name, so it also gives a plain Semi.
    if (length == 0 || Scan::isIdChar(text[1 + length]) || Token::keywordCode(text + 1, length) != Token::Id)
        return {Token::Semi, 1};
    return {Token::Procnumber, 1 + length};
}

/// `NEXT VALUE FOR` is one token, so that NEXT stays a name everywhere else.
DParserLexeme wordOrNextValueFor(const char* text)
{
    const DParserLexeme word = Scan::word(text);
    if (!DParserIsWord({text, word.length}, "NEXT"))
        return word;
    // The length grows word by word, to 14 for `NEXT VALUE FOR` with single blanks. A mismatch at
    // either word returns the token for NEXT alone.
    int length = word.length;
    for (const std::string_view next : {"VALUE", "FOR"}) {
        const int blanks = charRunLength(text + length, DParserCharBlank);
        const int nextLength = Scan::idRunLength(text + length + blanks);
        if (blanks == 0 || !DParserIsWord({text + length + blanks, nextLength}, next))
            return word;
        length += blanks + nextLength;
    }
    return {Token::NextValueFor, length};
}

DParserLexeme exclamation(const char* text)
{
    if (text[1] == '<' || text[1] == '>')
        return {text[1] == '<' ? Token::Notlt : Token::Notgt, 2};
    return Scan::common(text);
}

} // namespace

DParserLexeme DParserMSSQLGetToken(const char* text, bool quotedIdentifiers)
{
    switch (text[0]) {
    case '"':
        return Scan::quoted(text, quotedIdentifiers ? Token::Id : Token::String);
    case '[':
        return Scan::quoted(text, Token::Id);
    case '/':
        return Scan::startsBlockComment(text) ? Scan::blockComment(text, true) : Scan::common(text);
    case '-':
        return text[1] == '-' ? Scan::lineComment(text, "\r\n") : Scan::common(text);
    case '^':
        return {Token::Bitxor, 1};
    case '!':
        return exclamation(text);
    case ';':
        return semicolon(text);
    case '?':
        return Scan::numbered(text, Token::Variable);
    case ':':
        // The name after `::` belongs to the token, so `::fn` has length 4 and a bare `::` has
        // length 2.
        return text[1] == ':' ? DParserLexeme{Token::Scopename, 2 + Scan::idRunLength(text + 2)} : Scan::variable(text);
    case '@':
    case '$':
        return Scan::variable(text);
    case 'n':
    case 'N':
        // Only the letter is consumed. The quote starts the next call, so the text in `N"a"` still
        // follows the quoted identifier setting.
        return text[1] == '\'' || text[1] == '"' ? DParserLexeme{Token::Nprefix, 1} : wordOrNextValueFor(text);
    default:
        if (text[0] == '0' && text[1] == 'x')
            return {Token::Hexnumber, 2 + charRunLength(text + 2, DParserCharHexDigit)};
        return Scan::startsNumber(text) ? Scan::number(text, "DFdf") : Scan::common(text);
    }
}

} // namespace QB
