/*
 * Chooses the scanner for the next token from its first character, or its first two for `#` and
 * `x`; whatever needs no rule of its own goes to Scan::common.
 */
#include "sqlparser/sqlite/SQLiteTokenizer.h"

#include "sqlparser/DParserScanner.h"

namespace QB {

DParserLexeme DParserSQLiteGetToken(const char* text)
{
    using Token = SQLiteToken;
    using Scan = DParserScanner<Token, DParserSQLiteIsAsciiIdChar>;

    switch (text[0]) {
    case '`':
        return Scan::quoted(text, Token::Id);
    case '[':
        return Scan::bracketed(text);
    case '?':
        return Scan::numbered(text, Token::Variable);
    case '#':
        // `#1` is a register, while `#a` is read as a variable.
        return isDigitChar(text[1]) ? Scan::numbered(text, Token::Register) : Scan::variable(text);
    case '$':
    case ':':
    case '@':
        return Scan::variable(text);
    case 'x':
    case 'X':
        // Only a quote right after the letter makes a blob: `x'1F'` is one, `x1` is a word.
        return text[1] == '\'' ? Scan::hexString(text, Token::Blob) : Scan::word(text);
    default:
        return Scan::common(text);
    }
}

} // namespace QB
