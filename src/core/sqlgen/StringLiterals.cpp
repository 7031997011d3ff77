/*
 * Turns a text into the body of a string literal, and a literal back into its text, by the rules
 * of the given dialect. Reading starts in contentOfLiteral, which hands dollar-quoted and q-quoted
 * forms to their own readers and walks the rest character by character. For each backslash that
 * escapes, one of three decoders is called by dialect and prefix. The PostgreSQL ones advance the
 * shared index to the last character they used, so that the loop's own increment lands on the
 * next. An empty optional from a decoder or reader ends the whole reading without a text.
 */
#include "core/sqlgen/StringLiterals.h"

#include "core/base/Strings.h"

namespace QB {

namespace {

/// What a backslash and `c` stand for in MySQL.
std::string unescaped(char c)
{
    switch (c) {
    case '0':
        // The braces build a string of one zero character; the literal "\0" would be read as a C
        // string and come out empty.
        return {'\0'};
    case 'b':
        return "\b";
    case 'n':
        return "\n";
    case 'r':
        return "\r";
    case 't':
        return "\t";
    case 'Z':
        return "\x1a";
    case '%':
    case '_':
        // The backslash stays, so that a LIKE pattern can still tell an escaped wildcard from a
        // plain one.
        return {'\\', c};
    default:
        return {c};
    }
}

void appendUtf8(std::string& text, unsigned long code)
{
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        // For example, 0x20AC becomes the bytes E2 82 AC: the top four bits go in the lead byte,
        // then six in each of the others.
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

int digitOf(char c, int base)
{
    // Setting bit 0x20 folds A-F onto a-f. A character that is no digit gets the value `base`,
    // which fails the test below just as '8' does in octal.
    const int lower = c | 0x20;
    const int digit = c >= '0' && c <= '9' ? c - '0' : lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : base;
    return digit < base ? digit : -1;
}

/// What a backslash sequence of PostgreSQL's E'...' stands for. `at` is on the character after the backslash, and
/// moves to the last character of the sequence. None for a sequence that the server refuses.
std::optional<std::string> escapedInPostgreSQL(std::string_view sql, std::size_t& at)
{
    constexpr std::string_view Letters = "bfnrt", Meanings = "\b\f\n\r\t";
    const char c = sql[at];
    if (const std::size_t letter = Letters.find(c); letter != Letters.npos)
        return std::string(Meanings.substr(letter, 1));
    const bool isOctal = c >= '0' && c <= '7';
    const bool isUnicode = c == 'u' || c == 'U';
    if (!isOctal && !isUnicode && c != 'x')
        return std::string(1, c);

    const int base = isOctal ? 8 : 16;
    const std::size_t most = isOctal ? 3 : c == 'x' ? 2 : c == 'u' ? 4 : 8;
    // An octal sequence has no letter before it, so its first digit is already at `at`.
    const std::size_t from = isOctal ? at : at + 1;
    std::size_t end = from;
    unsigned long code = 0;
    for (; end < from + most && end < sql.size() && digitOf(sql[end], base) >= 0; ++end)
        code = code * base + digitOf(sql[end], base);
    // Without digits, \x is a plain x and `at` stays where it is.
    if (end == from)
        return isUnicode ? std::nullopt : std::optional<std::string>("x");
    if (isUnicode && end - from != most)
        return {};
    // For \x41 `end` is just past the 1, so `at` goes back to that 1.
    at = end - 1;
    std::string meaning;
    if (isUnicode)
        appendUtf8(meaning, code);
    else
        meaning = std::string(1, static_cast<char>(code));
    return meaning;
}

/// The same for PostgreSQL's U&'...', whose backslash is followed by four hexadecimal digits, or by + and six.
std::optional<std::string> escapedInUnicodeString(std::string_view sql, std::size_t& at)
{
    if (sql[at] == '\\')
        return std::string(1, '\\');
    const std::size_t from = sql[at] == '+' ? at + 1 : at;
    const std::size_t digits = sql[at] == '+' ? 6 : 4;
    unsigned long code = 0;
    for (std::size_t next = from; next < from + digits; ++next) {
        if (next >= sql.size() || digitOf(sql[next], 16) < 0)
            return {};
        code = code * 16 + digitOf(sql[next], 16);
    }
    at = from + digits - 1;
    std::string meaning;
    appendUtf8(meaning, code);
    return meaning;
}

/// The content of PostgreSQL's `$tag$...$tag$`, which escapes nothing.
std::optional<std::string> contentOfDollarQuotes(std::string_view sql)
{
    const std::size_t tagEnd = sql.find('$', 1);
    if (tagEnd == sql.npos)
        return {};
    const std::string_view tag = sql.substr(0, tagEnd + 1);
    // Opening and closing tag must not overlap: `$$` alone both starts and ends with its tag. The
    // check also keeps the subtraction below from wrapping around.
    if (sql.size() < 2 * tag.size() || !sql.ends_with(tag))
        return {};
    const std::string_view content = sql.substr(tag.size(), sql.size() - 2 * tag.size());
    // A tag inside would have closed the literal earlier, so the text is more than one literal.
    if (content.find(tag) != content.npos)
        return {};
    return std::string(content);
}

/// The content of Oracle's `q'[...]'`, which escapes nothing: it ends at the delimiter's partner before the quote.
std::optional<std::string> contentOfQuotedByDelimiter(std::string_view sql)
{
    constexpr std::string_view Openings = "([{<", Closings = ")]}>";
    // The shortest form is q'[]', five characters, which keeps the lengths below from going under
    // zero.
    if (sql.size() < 5 || Tools::String::isSpace(sql[2]) || !sql.ends_with('\''))
        return {};
    const std::size_t pair = Openings.find(sql[2]);
    // A delimiter without a partner closes itself: q'!it's!' holds it's.
    const char closing = pair == Openings.npos ? sql[2] : Closings[pair];
    const std::string_view content = sql.substr(3, sql.size() - 5);
    if (sql[sql.size() - 2] != closing || content.find(std::string{closing, '\''}) != content.npos)
        return {};
    return std::string(content);
}

} // namespace

std::string escapedForLiteral(std::string_view text, DatabaseType type)
{
    std::string escaped;
    for (const char c : text) {
        const bool isSpecial = c == '\'' || (c == '\\' && isMySQLFamily(type));
        // Doubling turns it's into it''s, and a\b into a\\b where backslashes escape.
        escaped.append(isSpecial ? 2 : 1, c);
    }
    return escaped;
}

bool hasNationalLiterals(DatabaseType type)
{
    return type == DatabaseTypeSQLServer || type == DatabaseTypeOracle || isMySQLFamily(type);
}

bool isNationalLiteral(std::string_view sql, DatabaseType type)
{
    // Oracle also combines N with q, so in Nq'[a]' the quote is looked for at index 2.
    const bool isQuoted = type == DatabaseTypeOracle && sql.size() > 1 && (sql[1] == 'q' || sql[1] == 'Q');
    return hasNationalLiterals(type) && (sql.starts_with('N') || sql.starts_with('n')) &&
           sql.substr(isQuoted ? 2 : 1).starts_with('\'');
}

std::optional<std::string> contentOfLiteral(std::string_view sql, DatabaseType type)
{
    const bool isPostgreSQL = type == DatabaseTypePostgreSQL;
    if (isPostgreSQL && sql.starts_with('$'))
        return contentOfDollarQuotes(sql);
    // An E before the quote lets backslashes escape in PostgreSQL, as they always do in MySQL; after U& they name
    // characters by number.
    const bool isEscapeString = isPostgreSQL && (sql.starts_with("E'") || sql.starts_with("e'"));
    const bool isUnicodeString = isPostgreSQL && (sql.starts_with("U&'") || sql.starts_with("u&'"));
    // One letter goes, so Nq'[a]' becomes q'[a]' and is caught by the next test. The flags above
    // are taken first because the prefix is gone afterwards.
    if (sql.starts_with("N'") || sql.starts_with("n'") || isEscapeString || isNationalLiteral(sql, type))
        sql.remove_prefix(1);
    if (type == DatabaseTypeOracle && (sql.starts_with("q'") || sql.starts_with("Q'")))
        return contentOfQuotedByDelimiter(sql);
    if (isUnicodeString)
        sql.remove_prefix(2);
    if (!sql.starts_with('\'') && !(sql.starts_with('"') && isMySQLFamily(type)))
        return {};

    const bool escapes = isMySQLFamily(type) || isEscapeString || isUnicodeString;
    const char quote = sql.front();
    std::string content;
    for (std::size_t at = 1; at < sql.size(); ++at) {
        const bool isLast = at + 1 == sql.size();
        // A backslash in last place has nothing to escape; it is added as it is, and the loop then
        // ends without a closing quote.
        if (sql[at] == '\\' && escapes && !isLast) {
            ++at;
            const std::optional<std::string> meaning = isUnicodeString  ? escapedInUnicodeString(sql, at)
                                                       : isEscapeString ? escapedInPostgreSQL(sql, at)
                                                                        : unescaped(sql[at]);
            if (!meaning)
                return {};
            content += *meaning;
        } else if (sql[at] != quote) {
            content += sql[at];
        } else if (isLast) {
            // An unescaped quote closes the literal only as the very last character.
            return content;
        } else if (sql[++at] == quote) {
            content += quote;
        } else {
            // A lone quote with text after it, as in 'a' || 'b', means that `sql` is more than one
            // literal.
            break;
        }
    }
    return {};
}

} // namespace QB
