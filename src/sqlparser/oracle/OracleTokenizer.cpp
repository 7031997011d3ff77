/*
 * Turns the start of an Oracle text into one token, a code with a length, chosen by the first
 * character. Strings with a delimiter of the user's choice are read here, and the rest goes to the
 * common scanner. No state is kept between calls.
 */
#include "sqlparser/oracle/OracleTokenizer.h"

#include "sqlparser/DParserScanner.h"

#include <string>

namespace QB {
namespace {

using Token = OracleToken;
using Scan = DParserScanner<Token, DParserOracleIsAsciiIdChar>;

// The two lists pair up by position, so a bracket and its partner must keep the same index in
// both.
constexpr std::string_view OpeningBrackets = "(<[{";
constexpr std::string_view ClosingBrackets = ")>]}";

/// The whole character: a delimiter may take several bytes of UTF-8.
std::string characterAt(const char* text)
{
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so `é`, C3 A9, has length 2. The
    // terminating zero is no such byte and ends the loop.
    const auto continues = [](char c) { return (c & 0xC0) == 0x80; };
    size_t length = 1;
    while (continues(text[length]))
        ++length;
    return {text, length};
}

/// `q'[It's]'`, where `prefixLength` counts the letters and the apostrophe.
DParserLexeme delimitedString(const char* text, int prefixLength)
{
    const char* opening = text + prefixLength;
    if (!*opening || isBlankChar(*opening))
        return {Token::Illegal, prefixLength};

    std::string delimiter = characterAt(opening);
    if (const size_t bracket = OpeningBrackets.find(*opening); bracket != OpeningBrackets.npos)
        delimiter = ClosingBrackets[bracket];
    // The search starts after the opening delimiter and needs delimiter and apostrophe together,
    // so the apostrophe in `q'[It's]'` does not end it.
    const char* close = strstr(opening + delimiter.size(), (delimiter + '\'').c_str());
    if (!close)
        return Scan::unterminated(text);
    // In `q'[It's]'` the closing bracket is at offset 7; adding 1 for it and 1 for the apostrophe
    // gives the full length 9.
    return {Token::String, static_cast<int>(close - text + delimiter.size()) + 1};
}

/// A word, or a string after N, Q or NQ.
DParserLexeme wordOrString(const char* text)
{
    // Being 0 or 1, this also serves as the offset of the letter that may be a Q.
    const int national = lowerChar(text[0]) == 'n';
    if (lowerChar(text[national]) == 'q' && text[national + 1] == '\'')
        return delimitedString(text, national + 2);
    return national && text[1] == '\'' ? Scan::prefixedString(text, 1) : Scan::word(text);
}

} // namespace

DParserLexeme DParserOracleGetToken(const char* text)
{
    switch (text[0]) {
    case '`':
        return Scan::quoted(text, Token::Id);
    case '[':
        return Scan::bracketed(text);
    case '?':
        return Scan::numbered(text, Token::Variable);
    case ':':
        return text[1] == '=' ? DParserLexeme{Token::Assign, 2} : Scan::variable(text);
    case '@':
    case '$':
        return Scan::variable(text);
    case 'n':
    case 'N':
    case 'q':
    case 'Q':
        return wordOrString(text);
    default:
        return Scan::startsNumber(text) ? Scan::number(text, "DFdf") : Scan::common(text);
    }
}

} // namespace QB
