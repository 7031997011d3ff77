#include "core/bridge/TextNames.h"

#include "core/base/Strings.h"
#include "core/bridge/ParsedText.h"
#include "sqlparser/Utilities.h"
#include "sqlparser/dparser.h"

#include <algorithm>

namespace QB {

namespace QBQueryParser_Private {

const DParserContext* lexingContextOf(DatabaseType type)
{
    static const auto contexts = [] {
        std::vector<std::shared_ptr<DParserContext>> list;
        for (int language = DParserLangNone; language <= DParserLangMSSQL; ++language)
            list.emplace_back(dparser_create_lex(language, "", 1), dparser_free);
        return list;
    }();
    return isSQLDatabase(type) ? contexts[parserLangTypeFromDatabaseType(type)].get() : nullptr;
}

} // namespace QBQueryParser_Private

namespace TextNames {

namespace {

/// The codes of the few tokens that tie names together, which differ from one grammar to the next.
struct Punctuation {
    int dot;
    int star;
    int open;
    int close;
    int comma;

    explicit Punctuation(const DParserState& state)
    {
        bool inComment = false;
        dot = state.scan(".", inComment).code;
        star = state.scan("*", inComment).code;
        open = state.scan("(", inComment).code;
        close = state.scan(")", inComment).code;
        comma = state.scan(",", inComment).code;
    }
};

struct Token {
    DParserToken token;
    int code;
};

std::vector<Token> solidTokens(const DParserContext& context, const std::string& text)
{
    std::vector<Token> tokens;
    for (DParserTokenStream stream(context, {text.c_str(), static_cast<int>(text.size())}); stream.nextSolid();) {
        if (!stream.isParameter())
            tokens.push_back({stream.token(), stream.code()});
    }
    return tokens;
}

std::size_t offsetOf(const std::string& text, const DParserToken& token)
{
    return static_cast<std::size_t>(token.start - text.c_str());
}

bool isBareWord(std::string_view token)
{
    const auto first = static_cast<unsigned char>(token.empty() ? '\0' : token[0]);
    return first == '_' || first >= 0x80 || (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z');
}

/// Whether a bracket after the word holds what an aggregate takes in: its arguments, its FILTER, or its WITHIN GROUP.
bool opensAggregate(DParserToken word)
{
    static constexpr std::string_view Words[] = {"COUNT",
                                                 "SUM",
                                                 "AVG",
                                                 "MIN",
                                                 "MAX",
                                                 "GROUP_CONCAT",
                                                 "STRING_AGG",
                                                 "ARRAY_AGG",
                                                 "LISTAGG",
                                                 "BOOL_AND",
                                                 "BOOL_OR",
                                                 "EVERY",
                                                 "BIT_AND",
                                                 "BIT_OR",
                                                 "BIT_XOR",
                                                 "STDDEV",
                                                 "STDDEV_POP",
                                                 "STDDEV_SAMP",
                                                 "VARIANCE",
                                                 "VAR_POP",
                                                 "VAR_SAMP",
                                                 "JSON_AGG",
                                                 "JSONB_AGG",
                                                 "JSON_OBJECT_AGG",
                                                 "JSONB_OBJECT_AGG",
                                                 "XMLAGG",
                                                 "JSON_ARRAYAGG",
                                                 "JSON_OBJECTAGG",
                                                 "TOTAL",
                                                 "CORR",
                                                 "COVAR_POP",
                                                 "COVAR_SAMP",
                                                 "PERCENTILE_CONT",
                                                 "PERCENTILE_DISC",
                                                 "MODE",
                                                 "FILTER",
                                                 "GROUP"};
    return std::ranges::any_of(Words, [&](std::string_view name) { return DParserIsWord(word, name); });
}

} // namespace

std::size_t NameRun::qualifierCount() const
{
    if (afterDot)
        return 0;
    const std::size_t named = parts.size() - (isCall ? 1 : 0);
    return endsInStar ? named : named == 0 ? 0 : named - 1;
}

TextReading readNames(const std::string& text, DatabaseType type)
{
    TextReading reading;
    const DParserContext* context = QBQueryParser_Private::lexingContextOf(type);
    if (!context || !context->state || text.empty())
        return reading;
    const DParserState& state = *context->state;
    const Punctuation marks(state);

    const std::vector<Token> tokens = solidTokens(*context, text);

    const auto isDot = [&](std::size_t at) { return at < tokens.size() && tokens[at].code == marks.dot; };
    const auto isPart = [&](std::size_t at, bool byDot) {
        if (at >= tokens.size())
            return false;
        const Token& token = tokens[at];
        return token.code == state.grammar.identifier || (byDot && isBareWord(token.token.view()));
    };

    struct Bracket {
        bool holdsSelect;
        bool isAggregates;
    };
    std::vector<Bracket> brackets;
    std::size_t subqueries = 0;
    std::size_t aggregates = 0;
    for (std::size_t at = 0; at < tokens.size(); ++at) {
        const Token& token = tokens[at];
        if (token.code == marks.open) {
            const bool opensSelect = at + 1 < tokens.size() && (DParserIsWord(tokens[at + 1].token, "SELECT") ||
                                                                DParserIsWord(tokens[at + 1].token, "WITH"));
            const bool isAggregates = at > 0 && opensAggregate(tokens[at - 1].token);
            brackets.push_back({opensSelect, isAggregates});
            subqueries += opensSelect ? 1 : 0;
            aggregates += isAggregates ? 1 : 0;
            reading.holdsSubquery |= opensSelect;
            continue;
        }
        if (token.code == marks.close) {
            if (!brackets.empty()) {
                subqueries -= brackets.back().holdsSelect ? 1 : 0;
                aggregates -= brackets.back().isAggregates ? 1 : 0;
                brackets.pop_back();
            }
            continue;
        }
        if (!isPart(at, isDot(at + 1)))
            continue;

        NameRun run;
        run.afterDot = at > 0 && isDot(at - 1);
        run.inSubquery = subqueries > 0;
        run.inAggregate = aggregates > 0;
        for (;;) {
            const DParserToken part = tokens[at].token;
            run.parts.push_back({static_cast<std::size_t>(part.start - text.c_str()),
                                 static_cast<std::size_t>(part.length), DParserGetNameFromToken(context, part)});
            if (!isDot(at + 1))
                break;
            if (at + 2 < tokens.size() && tokens[at + 2].code == marks.star) {
                run.endsInStar = true;
                at += 2;
                break;
            }
            if (!isPart(at + 2, true))
                break;
            at += 2;
        }
        run.isCall = !run.endsInStar && at + 1 < tokens.size() && tokens[at + 1].code == marks.open;
        run.isAliased = !run.isCall && at + 1 < tokens.size() &&
                        (tokens[at + 1].code == state.grammar.identifier || DParserIsWord(tokens[at + 1].token, "AS"));
        run.standsAlone =
            static_cast<std::size_t>(tokens.front().token.start - text.c_str()) == run.parts[0].offset &&
            std::all_of(tokens.begin() + static_cast<std::ptrdiff_t>(at) + 1, tokens.end(), [&](const Token& word) {
                return word.code != state.grammar.identifier && isBareWord(word.token.view());
            });
        reading.runs.push_back(std::move(run));
    }
    return reading;
}

std::vector<std::string> readListItems(const std::string& text, DatabaseType type)
{
    const DParserContext* context = QBQueryParser_Private::lexingContextOf(type);
    if (!context || !context->state)
        return {text};
    const Punctuation marks(*context->state);
    std::vector<std::string> items;
    std::size_t begin = 0;
    int depth = 0;
    const auto cut = [&](std::size_t end) {
        items.emplace_back(Tools::String::trimmed(std::string_view(text).substr(begin, end - begin)));
        begin = end + 1;
    };
    for (const Token& token : solidTokens(*context, text)) {
        depth += token.code == marks.open ? 1 : token.code == marks.close ? -1 : 0;
        if (token.code == marks.comma && depth == 0)
            cut(offsetOf(text, token.token));
    }
    if (!items.empty() || !Tools::String::trimmed(text).empty())
        cut(text.size());
    return items;
}

bool holdsWordOutsideBrackets(const std::string& text, DatabaseType type, std::initializer_list<std::string_view> words)
{
    const DParserContext* context = QBQueryParser_Private::lexingContextOf(type);
    if (!context || !context->state)
        return false;
    const Punctuation marks(*context->state);
    int depth = 0;
    for (const Token& token : solidTokens(*context, text)) {
        depth += token.code == marks.open ? 1 : token.code == marks.close ? -1 : 0;
        if (depth == 0 &&
            std::ranges::any_of(words, [&](std::string_view word) { return DParserIsWord(token.token, word); }))
            return true;
    }
    return false;
}

std::optional<std::string> readInsideBrackets(const std::string& text, DatabaseType type)
{
    const DParserContext* context = QBQueryParser_Private::lexingContextOf(type);
    if (!context || !context->state)
        return std::nullopt;
    const Punctuation marks(*context->state);
    const std::vector<Token> tokens = solidTokens(*context, text);
    int depth = 0;
    for (std::size_t at = 0; at < tokens.size(); ++at) {
        depth += tokens[at].code == marks.open ? 1 : tokens[at].code == marks.close ? -1 : 0;
        // The first bracket must close with the last token, and not before.
        if (depth == 0 && (at == 0 || at + 1 < tokens.size()))
            return std::nullopt;
    }
    if (tokens.size() < 2 || depth != 0)
        return std::nullopt;
    const std::size_t begin = offsetOf(text, tokens.front().token) + tokens.front().token.length;
    return text.substr(begin, offsetOf(text, tokens.back().token) - begin);
}

} // namespace TextNames

} // namespace QB
