#include "core/bridge/RefusedConstructs.h"

#include "core/base/Strings.h"
#include "sqlparser/DParserTokenStream.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

namespace QB::QBQueryParser_Private {

namespace {

struct Construct {
    std::string_view name;    ///< as the README's table of refusals calls it
    std::string_view pattern; ///< tokens between blanks; ? stands for any word
};

/// The more particular before the more general: START WITH belongs to CONNECT BY, WITH TIES to a row limit.
constexpr Construct Constructs[] = {
    {"CONNECT BY", "START WITH"},
    {"CONNECT BY", "CONNECT BY"},
    {"WITH TIES", "WITH TIES"},
    {"WITH", "WITH RECURSIVE"},
    {"WITH", "WITH ? AS ("},
    {"WITH", "WITH ? ("},
    {"WINDOW", "WINDOW ? AS ("},
    {"window functions", "OVER ("},
    {"window functions", "OVER ?"},
    {"GROUPING SETS", "GROUPING SETS"},
    {"UNION", "UNION"},
    {"EXCEPT", "EXCEPT"},
    {"INTERSECT", "INTERSECT"},
    {"MINUS", "MINUS"},
    {"INTO", "INTO ?"},
    {"INTO", "INTO"},
    {"FOR UPDATE", "FOR UPDATE"},
    {"FOR SHARE", "FOR SHARE"},
    {"LOCK IN SHARE MODE", "LOCK IN SHARE MODE"},
    {"LATERAL", "LATERAL"},
    {"VALUES in FROM", "( VALUES ("},
    {"NULLS FIRST", "NULLS FIRST"},
    {"NULLS LAST", "NULLS LAST"},
    {"TABLESAMPLE", "TABLESAMPLE"},
    {"FILTER", "FILTER ( WHERE"},
    {"IS DISTINCT FROM", "IS NOT DISTINCT FROM"},
    {"IS DISTINCT FROM", "IS DISTINCT FROM"},
    {"SIMILAR TO", "SIMILAR TO"},
    {"OVERLAPS", "OVERLAPS"},
    {"AT TIME ZONE", "AT TIME ZONE"},
    {"OPERATOR(…)", "OPERATOR ("},
    {"PROCEDURE", "PROCEDURE"},
    {"PARTITION", "PARTITION ("},
    {"XOR", "XOR"},
    {"DIV", "DIV"},
    {"MOD", "MOD"},
    {"REGEXP", "REGEXP"},
    {"PIVOT", "UNPIVOT"},
    {"PIVOT", "PIVOT"},
    {"SAMPLE", "SAMPLE"},
    {"AS OF", "AS OF"},
    {"APPLY", "APPLY"},
    {"TABLE(…)", "TABLE ("},
    {"MULTISET", "MULTISET"},
    {"UNIQUE", "UNIQUE"},
    {"COMPUTE", "COMPUTE"},
    {"FOR XML", "FOR XML"},
    {"FOR JSON", "FOR JSON"},
    {"FOR BROWSE", "FOR BROWSE"},
    {"FOR SYSTEM_TIME", "FOR SYSTEM_TIME"},
    {"OPTION", "OPTION ("},
    {"GO", "GO"},
    {"&&", "&&"},
    {"<=>", "<=>"},
    {"->", "->"},
    {"$1", "$"},
    {"@variables", "@"},
    {"&variables", "&"},
    {"~", "~"},
    {"^", "^"},
    {"!", "!"},
};

bool isWord(std::string_view text)
{
    const char c = text.empty() ? '\0' : text.front();
    return c == '_' || c == '"' || c == '`' || c == '[' || (c & 0x80) || std::isalpha(static_cast<unsigned char>(c));
}

/// How many tokens from `at` the element takes: an operator may come as several tokens that touch, or as the start of
/// one.
std::size_t matchAt(const std::vector<DParserToken>& tokens, std::size_t at, std::string_view element)
{
    if (element == "?")
        return isWord(tokens[at].view()) ? 1 : 0;
    if (isWord(element))
        return Tools::String::equalsIgnoringCase(tokens[at].view(), element) ? 1 : 0;
    // A tokenizer may take what follows an operator that it does not know into one token with it.
    if (tokens[at].view().starts_with(element))
        return 1;
    std::string joined;
    for (std::size_t next = at; next < tokens.size() && joined.size() < element.size(); ++next) {
        if (next > at && tokens[next - 1].end() != tokens[next].start)
            break;
        joined += tokens[next].view();
        if (joined == element)
            return next - at + 1;
    }
    return 0;
}

/// The index of the last token of the pattern when it begins at `at`.
std::optional<std::size_t> lastTokenOf(const std::vector<DParserToken>& tokens, std::size_t at,
                                       std::string_view pattern)
{
    std::size_t next = at;
    while (!pattern.empty()) {
        const std::size_t blank = std::min(pattern.find(' '), pattern.size());
        const std::size_t taken = next < tokens.size() ? matchAt(tokens, next, pattern.substr(0, blank)) : 0;
        if (taken == 0)
            return std::nullopt;
        next += taken;
        pattern.remove_prefix(std::min(blank + 1, pattern.size()));
    }
    return next - 1;
}

} // namespace

std::string_view refusedConstructAt(const DParserContext& context, DParserToken failed)
{
    if (!failed.start)
        return {};
    std::vector<DParserToken> tokens;
    for (DParserTokenStream stream(context, context.sql); stream.nextSolid();)
        tokens.push_back(stream.token());
    const auto isFailed = [&](DParserToken token) { return token.end() > failed.start; };
    const std::size_t failedAt = std::ranges::find_if(tokens, isFailed) - tokens.begin();

    // The parser gives up at the construct, or at the token after it.
    for (const Construct& construct : Constructs) {
        for (std::size_t at = 0; at < tokens.size() && at <= failedAt; ++at) {
            const auto last = lastTokenOf(tokens, at, construct.pattern);
            if (last && failedAt <= *last + 1)
                return construct.name;
        }
    }
    return {};
}

} // namespace QB::QBQueryParser_Private
