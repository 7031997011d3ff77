#include "core/bridge/TextNames.h"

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

    explicit Punctuation(const DParserState& state)
    {
        bool inComment = false;
        dot = state.scan(".", inComment).code;
        star = state.scan("*", inComment).code;
        open = state.scan("(", inComment).code;
        close = state.scan(")", inComment).code;
    }
};

bool isBareWord(std::string_view token)
{
    const auto first = static_cast<unsigned char>(token.empty() ? '\0' : token[0]);
    return first == '_' || first >= 0x80 || (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z');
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

    struct Token {
        DParserToken token;
        int code;
    };
    std::vector<Token> tokens;
    for (DParserTokenStream stream(*context, {text.c_str(), static_cast<int>(text.size())}); stream.nextSolid();) {
        if (!stream.isParameter())
            tokens.push_back({stream.token(), stream.code()});
    }

    const auto isDot = [&](std::size_t at) { return at < tokens.size() && tokens[at].code == marks.dot; };
    const auto isPart = [&](std::size_t at, bool byDot) {
        if (at >= tokens.size())
            return false;
        const Token& token = tokens[at];
        return token.code == state.grammar.identifier || (byDot && isBareWord(token.token.view()));
    };

    std::vector<bool> brackets; // whether each open bracket holds a SELECT
    std::size_t subqueries = 0;
    for (std::size_t at = 0; at < tokens.size(); ++at) {
        const Token& token = tokens[at];
        if (token.code == marks.open) {
            const bool opensSelect = at + 1 < tokens.size() && (DParserIsWord(tokens[at + 1].token, "SELECT") ||
                                                                DParserIsWord(tokens[at + 1].token, "WITH"));
            brackets.push_back(opensSelect);
            subqueries += opensSelect ? 1 : 0;
            reading.holdsSubquery |= opensSelect;
            continue;
        }
        if (token.code == marks.close) {
            if (!brackets.empty()) {
                subqueries -= brackets.back() ? 1 : 0;
                brackets.pop_back();
            }
            continue;
        }
        if (!isPart(at, isDot(at + 1)))
            continue;

        NameRun run;
        run.afterDot = at > 0 && isDot(at - 1);
        run.inSubquery = subqueries > 0;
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

} // namespace TextNames

} // namespace QB
