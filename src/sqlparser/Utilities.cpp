/*
 * Keeps the context's error record, and turns tokens, which only point into the parsed text, into
 * strings of their own. Names go through DParserGetNameFromToken, which either strips the quotes
 * with DParserDequote or folds the letter case by dialect. DParserNameCmp builds on that folding:
 * where the dialect gives unquoted names one case, it can compare byte by byte. Null contexts and
 * token groups are accepted, and so are null strings in comparisons.
 */
#include "sqlparser/Utilities.h"

#include "sqlparser/Characters.h"
#include "sqlparser/DParserContext.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace QB {
namespace {

constexpr size_t LongestMessage = 510;
// Masking keeps the cast to int from going negative; a length of 2^30 or more wraps to its low 30
// bits.
constexpr size_t Low30Bits = 0x3fffffff;

// An absent token adds neither text nor separator, so "a", nothing, "c" joined by blanks gives "a
// c" with a single blank.
void append(std::string& text, DParserToken token, std::string_view separator)
{
    if (!token)
        return;
    if (!text.empty())
        text += separator;
    text += token.view();
}

std::string combine(std::initializer_list<DParserToken> tokens, std::string_view separator)
{
    std::string text;
    for (const DParserToken token : tokens)
        append(text, token, separator);
    return text;
}

// Given reverse iterators it finds the last token present, as DParserGetLastToken3 needs. When all
// are empty, the answer is an empty token.
template <class Iterator>
DParserToken firstPresent(const Iterator& begin, const Iterator& end)
{
    const auto found = std::find_if(begin, end, [](DParserToken token) { return token.length > 0; });
    return found == end ? DParserToken{} : *found;
}

char upperChar(char c)
{
    return hasCharClass(c, DParserCharLower) ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

void DParserErrorMsg(DParserContext* context, const char* format, ...)
{
    if (!context)
        return;
    char message[LongestMessage + 1];
    va_list arguments;
    va_start(arguments, format);
    // A longer message is cut, and the buffer's extra byte leaves room for the terminating null.
    vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
    context->errorMessage = message;
    context->errorToken = {};
    ++context->errorCount;
}

void DParserSyntaxError(DParserContext* context, DParserToken near)
{
    // A token's text has no terminating null, so its length goes in as the precision.
    DParserErrorMsg(context, "near \"%.*s\": syntax error", near.length, near ? near.start : "");
    // This must follow the call above, because DParserErrorMsg clears the token.
    if (context)
        context->errorToken = near;
}

void DParserErrorClear(DParserContext* context)
{
    if (!context)
        return;
    context->errorMessage.reset();
    context->errorToken = {};
    context->errorCount = 0;
}

std::string DParserGetStringFromToken(DParserToken token)
{
    return std::string(token.view());
}

std::string DParserGetNameFromToken(const DParserContext* context, DParserToken token)
{
    std::string name(token.view());
    const int language = context ? context->language : DParserLangNone;
    // A length of 0 still means quoted, as for a bare pair of quotes, and gives an empty name.
    // Only unquoted names are folded: Abc becomes ABC for Oracle and abc for PostgreSQL, while
    // "Abc" stays Abc.
    if (const int length = DParserDequote(name.data()); length >= 0)
        name.resize(length);
    else if (language == DParserLangOracle)
        std::ranges::transform(name, name.begin(), upperChar);
    else if (language == DParserLangPostgreSQL)
        std::ranges::transform(name, name.begin(), lowerChar);
    return name;
}

const char* DParserGetTokenQuote(DParserToken token)
{
    const char c = token ? *token.start : '\0';
    return c == '"' ? "\"" : c == '\'' ? "'" : c == '`' ? "`" : c == '[' ? "[" : nullptr;
}

const char* DParserGetNameTokenStart(DParserToken token)
{
    // Only the start moves; the closing quote is still in the text that the pointer leads into.
    return token ? token.start + (DParserGetTokenQuote(token) ? 1 : 0) : nullptr;
}

const char* DParserGetStringTokenStart(DParserToken token)
{
    return token.start;
}

std::string DparserCopyNameFromName(const char* name)
{
    return name ? name : "";
}

std::string DParserGetCombinedTokens(DParserToken a, DParserToken b, DParserToken c, DParserToken d)
{
    return combine({a, b, c, d}, " ");
}

std::string DParserGetCombinedTokensNoSpaces(DParserToken a, DParserToken b, DParserToken c, DParserToken d)
{
    return combine({a, b, c, d}, "");
}

std::string DParserGetCombinedDTokens(const DToken* list)
{
    std::string text;
    for (; list; list = list->next)
        append(text, list->token, " ");
    return text;
}

DParserToken3* DParserPrepareToken3(DParserToken3* group, DParserToken a, DParserToken b, DParserToken c,
                                    DParserToken d)
{
    if (group)
        group->tokens = {a, b, c, d};
    return group;
}

DParserToken DParserGetFirstToken3(const DParserToken3* group)
{
    return group ? firstPresent(group->tokens.begin(), group->tokens.end()) : DParserToken{};
}

DParserToken DParserGetLastToken3(const DParserToken3* group)
{
    return group ? firstPresent(group->tokens.rbegin(), group->tokens.rend()) : DParserToken{};
}

// Reading runs ahead of writing, so the string can be rewritten in place. For [a]]b] the quote is
// ], the pair in the middle is copied as one ], and the last ] is followed by the null, which ends
// the loop: the result is a]b with length 3. Without a closing quote, the loop stops at the
// terminating null.
int DParserDequote(char* string)
{
    if (!string || !DParserGetTokenQuote({string, 1}))
        return -1;
    const char quote = string[0] == '[' ? ']' : string[0];
    int length = 0;
    for (int i = 1; string[i]; ++i) {
        // A doubled quote stands for one; a single one ends the name.
        if (string[i] == quote) {
            ++i;
            if (string[i] != quote)
                break;
        }
        string[length++] = string[i];
    }
    string[length] = '\0';
    return length;
}

int DParserStrCmp(const char* a, const char* b)
{
    return DParserStrNCmp(a, b, INT_MAX);
}

int DParserStrNCmp(const char* a, const char* b, int length)
{
    // A negative length would become a huge size_t, so it is raised to 0, which makes any two
    // strings equal.
    return strncmp(a ? a : "", b ? b : "", std::max(length, 0));
}

int DParserStrICmp(const char* a, const char* b)
{
    return DParserStrNICmp(a, b, INT_MAX);
}

int DParserStrNICmp(const char* a, const char* b, int length)
{
    a = a ? a : "";
    b = b ? b : "";
    for (int i = 0; i < length; ++i) {
        // Testing a[i] for null ends the loop when both strings end together; if only b ends, the
        // bytes differ. Neither string is thus read past its end.
        if (!a[i] || lowerChar(a[i]) != lowerChar(b[i]))
            return lowerChar(a[i]) - lowerChar(b[i]);
    }
    return 0;
}

int DParserNameCmp(const DParserContext* context, const char* a, const char* b)
{
    const int language = context ? context->language : DParserLangNone;
    // PostgreSQL and Oracle names were already folded if unquoted, so any case difference left is
    // a real one. MySQL is exact only when its setting is 0. The setting is read only for MySQL,
    // which a null context never reports.
    const bool isExact = language == DParserLangPostgreSQL || language == DParserLangOracle ||
                         (language == DParserLangMySQL && context->mysqlLowerCaseTableNames == 0);
    return isExact ? DParserStrCmp(a, b) : DParserStrICmp(a, b);
}

int DParserNameNCmp(const DParserContext* context, const char* a, const char* b)
{
    return DParserNameCmp(context, a, b);
}

bool DParserIsWord(DParserToken token, std::string_view word)
{
    // Lengths must match too, so GOTO is not taken for GO.
    return std::ranges::equal(token.view(), word, {}, lowerChar, lowerChar);
}

int DParserIsNaN(double value)
{
    return std::isnan(value);
}

int DParserStrlen30(const char* string)
{
    return string ? static_cast<int>(strlen(string) & Low30Bits) : 0;
}

} // namespace QB
