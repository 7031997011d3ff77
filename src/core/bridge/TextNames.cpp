/*
 * Finds the names, list items, words and outer brackets of a typed text by running only the
 * dialect's tokenizer over it, so a text that the grammar could not parse can still be searched.
 * Each entry point borrows the shared tokenizing context of the database type and compares token
 * codes with the codes that this grammar gives to its punctuation. The widest pass collects dotted
 * names in one walk, with a stack of open brackets that tells whether a name is inside a subquery
 * or an aggregate, and it weaves in the names from Oracle's hint comments. The narrower passes
 * just count bracket depth. Positions are byte offsets into the caller's text, and a type without
 * a tokenizer gets a neutral answer instead of an error.
 */
#include "core/bridge/TextNames.h"

#include "core/base/Strings.h"
#include "core/bridge/ParsedText.h"
#include "sqlparser/Utilities.h"
#include "sqlparser/dparser.h"

#include <algorithm>

namespace QB {

namespace QBQueryParser_Private {

// Lends a context that stays owned by the static list below; the caller must not free it, and has
// to expect null for a type that is no SQL database.
const DParserContext* lexingContextOf(DatabaseType type)
{
    // Built once on the first call, which the language guarantees even when several threads arrive
    // together.
    static const auto contexts = [] {
        std::vector<std::shared_ptr<DParserContext>> list;
        // The position in the list serves as the language code at the lookup, so the languages
        // must be added in the order of their codes and without a gap.
        for (int language = DParserLangNone; language <= DParserLangMSSQL; ++language)
            list.emplace_back(dparser_create_lex(language, "", 1), dparser_free);
        return list;
    }();
    // The test comes first so that a type without an SQL grammar is never turned into an index.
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
    int plus;

    // Scans each mark as a text of its own and keeps the code that the grammar gives it, so that
    // the passes below compare integers and need no knowledge of the dialect.
    explicit Punctuation(const DParserState& state)
    {
        bool inComment = false;
        plus = state.scan("+", inComment).code;
        dot = state.scan(".", inComment).code;
        star = state.scan("*", inComment).code;
        open = state.scan("(", inComment).code;
        close = state.scan(")", inComment).code;
        comma = state.scan(",", inComment).code;
    }
};

// A token with its code. The token points into the text that was read, so it is good only while
// that text lives unchanged.
struct Token {
    DParserToken token;
    int code;
};

// Lists the tokens that are no blank, comment or parameter, in the order of the text.
std::vector<Token> solidTokens(const DParserContext& context, DParserToken text)
{
    std::vector<Token> tokens;
    for (DParserTokenStream stream(context, text); stream.nextSolid();) {
        // A quote that does not close runs to the end of the whole text.
        if (stream.token().end() > text.end())
            break;
        // Leaving parameters out makes their neighbours adjacent in the list, so the next index is
        // not always the next token of the text.
        if (!stream.isParameter())
            tokens.push_back({stream.token(), stream.code()});
    }
    return tokens;
}

// The tokens point into `text`, so it must outlive the result; a temporary string would leave them
// dangling.
std::vector<Token> solidTokens(const DParserContext& context, const std::string& text)
{
    return solidTokens(context, DParserToken{text.c_str(), static_cast<int>(text.size())});
}

// Holds only for a token cut from this same string, since it is the distance between two pointers
// into one buffer.
std::size_t offsetOf(const std::string& text, const DParserToken& token)
{
    return static_cast<std::size_t>(token.start - text.c_str());
}

// Judges by the first byte alone, so keywords pass as well, while numbers, quoted names and an
// empty token do not.
bool isBareWord(std::string_view token)
{
    // The cast matters where char is signed: a byte of 0x80 or more, as in UTF-8 letters outside
    // ASCII, would be negative there and fail the comparison.
    const auto first = static_cast<unsigned char>(token.empty() ? '\0' : token[0]);
    return first == '_' || first >= 0x80 || (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z');
}

/// Whether a bracket after the word holds what an aggregate takes in: its arguments, its FILTER, or its WITHIN GROUP.
bool opensAggregate(DParserToken word)
{
    // GROUP is here for `WITHIN GROUP (`. In `GROUP BY (a)` the word before the bracket is BY, so
    // that bracket does not count.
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

/// Oracle's comments of hints to the optimizer, each with the number of solid tokens before it.
std::vector<std::pair<std::size_t, DParserToken>> hintComments(const DParserContext& context, const std::string& text)
{
    std::vector<std::pair<std::size_t, DParserToken>> hints;
    std::size_t solid = 0;
    // Steps with next() and not nextSolid(), because the comments it looks for would be passed
    // over otherwise.
    for (DParserTokenStream stream(context, {text.c_str(), static_cast<int>(text.size())}); stream.next();) {
        const std::string_view token = stream.token().view();
        if (!stream.isBlank())
            solid += stream.isParameter() ? 0 : 1;
        else if (token.starts_with("/*+") || token.starts_with("--+"))
            hints.emplace_back(solid, stream.token());
    }
    return hints;
}

/// Whether a hint names tables by its `argument`th argument: most name the one that they concern first, the join
/// hints name nothing else, and a few name none.
bool namesTableBy(const std::string& hint, std::size_t argument)
{
    // The comparison is exact, so the hint must come in upper case.
    static constexpr std::string_view NoTables[] = {"QB_NAME", "OPT_PARAM", "REWRITE", "NO_REWRITE", "RESULT_CACHE"};
    static constexpr std::string_view JoinHints[] = {"LEADING",   "USE_NL",      "USE_HASH",    "USE_MERGE",
                                                     "NO_USE_NL", "NO_USE_HASH", "NO_USE_MERGE"};
    if (std::ranges::find(NoTables, hint) != std::end(NoTables))
        return false;
    return argument == 0 || std::ranges::find(JoinHints, hint) != std::end(JoinHints);
}

/// Reads the tables that the hints of a comment name, by what the statement calls them: `INDEX(e emp_ix)` or
/// `LEADING(e d)`. A query block, such as `@sel$1`, is no argument.
void readHints(const DParserContext& context, const Punctuation& marks, const std::string& text, DParserToken comment,
               bool inSubquery, TextReading& reading)
{
    const std::string_view whole = comment.view();
    const int closing = whole.starts_with("/*") && whole.size() >= 5 && whole.ends_with("*/") ? 2 : 0;
    const std::vector<Token> tokens =
        solidTokens(context, DParserToken{comment.start + 3, comment.length - 3 - closing});
    const int identifier = context.state->grammar.identifier;
    std::string hint;
    int depth = 0;
    std::size_t argument = 0;
    for (std::size_t at = 0; at < tokens.size(); ++at) {
        const Token& token = tokens[at];
        if (token.code == marks.open || token.code == marks.close) {
            // Stopping at zero keeps a stray closing bracket from hiding the hints after it.
            depth = std::max(0, depth + (token.code == marks.open ? 1 : -1));
            continue;
        }
        // Outside brackets a token is taken as the name of the next hint, and the count of
        // arguments starts again.
        if (depth == 0) {
            hint = Tools::String::convertToUpperStdString(token.token.view());
            argument = 0;
            continue;
        }
        const bool isName = token.code == identifier || isBareWord(token.token.view());
        // What is skipped here does not raise `argument`, so a query block or a comma before the
        // table leaves the table as argument 0. Deeper brackets, such as the column list in
        // `INDEX(e (deptno))`, name no table.
        if (depth > 1 || token.code == marks.comma || (!isName && token.token.view().starts_with('@')))
            continue;
        // The count goes up for each name, kept or not. In `INDEX(e emp_ix)`, `e` is argument 0
        // and kept, and `emp_ix` is argument 1 and refused; in `LEADING(e d)` both are kept.
        if (!isName || !namesTableBy(hint, argument++))
            continue;
        NameRun run{.inSubquery = inSubquery, .namesItem = true};
        for (;; at += 2) {
            // The offset is into the whole text, not into the comment, as with the names outside
            // hints.
            run.parts.push_back({offsetOf(text, tokens[at].token), static_cast<std::size_t>(tokens[at].token.length),
                                 DParserGetNameFromToken(&context, tokens[at].token)});
            const bool goesOn = at + 2 < tokens.size() && tokens[at + 1].code == marks.dot &&
                                (tokens[at + 2].code == identifier || isBareWord(tokens[at + 2].token.view()));
            if (!goesOn)
                break;
        }
        reading.runs.push_back(std::move(run));
    }
}

} // namespace

// Tells how many of the leading parts qualify the name. `s.t.f` gives 2, and `t.*` gives 1,
// because the star takes the place of the field.
std::size_t NameRun::qualifierCount() const
{
    if (namesItem)
        return 1;
    // What stands before the dot was not read as part of this name, so none of its parts can be
    // the source.
    if (afterDot)
        return 0;
    // The last part of a call is the function and no field: `a.b.f(` has 2 named parts and 1
    // qualifier. A plain `f(` has none, and the test for 0 keeps the unsigned subtraction from
    // wrapping around.
    const std::size_t named = parts.size() - (isCall ? 1 : 0);
    return endsInStar ? named : named == 0 ? 0 : named - 1;
}

// Walks the tokens once, keeping count of the open subqueries and aggregates, and stores one run
// for each dotted name. `start` matters only to a hint that precedes the first token, where the
// text itself cannot show whether SELECT came before.
TextReading readNames(const std::string& text, DatabaseType type, TextStart start)
{
    TextReading reading;
    const DParserContext* context = QBQueryParser_Private::lexingContextOf(type);
    if (!context || !context->state || text.empty())
        return reading;
    const DParserState& state = *context->state;
    const Punctuation marks(state);

    const std::vector<Token> tokens = solidTokens(*context, text);
    const auto hints =
        type == DatabaseTypeOracle ? hintComments(*context, text) : std::vector<std::pair<std::size_t, DParserToken>>();
    auto nextHint = hints.begin();
    // The operand of IN or EXISTS is kept as its statement alone, which is a subquery all the same.
    const bool isStatement = !tokens.empty() && (DParserIsWord(tokens.front().token, "SELECT") ||
                                                 DParserIsWord(tokens.front().token, "WITH"));
    // A bare statement has no bracket that would end it, so its 1 stays in the count to the end of
    // the walk.
    std::size_t subqueries = isStatement ? 1 : 0;
    reading.holdsSubquery = isStatement;
    // A hint counts only straight after SELECT.
    const auto readHintsBefore = [&](std::size_t at) {
        // Must be called with rising positions, since `nextHint` only moves forward. Reading a
        // hint when the walk gets to it makes `subqueries` right for that place.
        for (; nextHint != hints.end() && nextHint->first <= at; ++nextHint) {
            const std::size_t before = nextHint->first;
            if (before == 0 ? start == TextStart::AfterSelect : DParserIsWord(tokens[before - 1].token, "SELECT"))
                readHints(*context, marks, text, nextHint->second, subqueries > 0, reading);
        }
    };

    // Also answers for positions past the end, so callers may ask about `at + 1` freely.
    const auto isDot = [&](std::size_t at) { return at < tokens.size() && tokens[at].code == marks.dot; };
    // The last token of the last name read, which is an operand and takes none after it.
    std::size_t lastNamed = tokens.size();
    // A keyword that the server also takes as a name is one where the grammar lets an expression stand: after what
    // may come before one and before what may follow one. `NULLS LAST` or `PARTITION BY` stay keywords.
    const auto isNamingKeyword = [&](std::size_t at) {
        const DParserGrammar& grammar = state.grammar;
        if (!grammar.hasRole(tokens[at].code, DParserGrammar::NamingKeyword))
            return false;
        // Three things rule the word out as a name: a name just read, a closing bracket, or a
        // token that the grammar does not let an expression follow. The first token of the text
        // has nothing before it and passes.
        const bool isAfterOperand = at > 0 && (lastNamed == at - 1 || tokens[at - 1].code == marks.close ||
                                               !grammar.hasRole(tokens[at - 1].code, DParserGrammar::BeforeExpression));
        if (isAfterOperand)
            return false;
        if (at + 1 == tokens.size())
            return true;
        const int next = tokens[at + 1].code;
        // An identifier or an opening bracket after the word leaves it a keyword, whatever role
        // the grammar gives to that token.
        return next != grammar.identifier && next != marks.open &&
               grammar.hasRole(next, DParserGrammar::AfterExpression);
    };
    const auto isPart = [&](std::size_t at, bool byDot) {
        if (at >= tokens.size())
            return false;
        const Token& token = tokens[at];
        // Next to a dot even a keyword can only be a name, as in `t.order`, so any bare word is
        // accepted there.
        return token.code == state.grammar.identifier || (byDot && isBareWord(token.token.view()));
    };

    // Oracle's mark of the outer side of a join follows a field as a call's bracket would.
    const auto isOuterJoinMark = [&](std::size_t at) {
        return type == DatabaseTypeOracle && at + 2 < tokens.size() && tokens[at].code == marks.open &&
               tokens[at + 1].code == marks.plus && tokens[at + 2].code == marks.close;
    };

    // Remembers what an opening bracket added to the two counts, so that its closing one takes
    // away the same.
    struct Bracket {
        bool holdsSelect;
        bool isAggregates;
    };
    std::vector<Bracket> brackets;
    std::size_t aggregates = 0;
    for (std::size_t at = 0; at < tokens.size(); ++at) {
        readHintsBefore(at);
        const Token& token = tokens[at];
        if (token.code == marks.open) {
            const bool opensSelect = at + 1 < tokens.size() && (DParserIsWord(tokens[at + 1].token, "SELECT") ||
                                                                DParserIsWord(tokens[at + 1].token, "WITH"));
            const bool isAggregates = at > 0 && opensAggregate(tokens[at - 1].token);
            brackets.push_back({opensSelect, isAggregates});
            // A subquery inside an aggregate raises both counts, and names in it are marked as
            // both.
            subqueries += opensSelect ? 1 : 0;
            aggregates += isAggregates ? 1 : 0;
            reading.holdsSubquery |= opensSelect;
            continue;
        }
        if (token.code == marks.close) {
            // A closing bracket without an opening one changes nothing, which keeps the unsigned
            // counts from falling below zero.
            if (!brackets.empty()) {
                subqueries -= brackets.back().holdsSelect ? 1 : 0;
                aggregates -= brackets.back().isAggregates ? 1 : 0;
                brackets.pop_back();
            }
            continue;
        }
        const bool isKeyword = !isPart(at, isDot(at + 1)) && isNamingKeyword(at);
        if (!isKeyword && !isPart(at, isDot(at + 1)))
            continue;

        NameRun run{.isKeyword = isKeyword};
        // Happens where the thing before the dot is no name, as in `f(x).y`: the bracket ends the
        // first run, and `y` starts one of its own.
        run.afterDot = at > 0 && isDot(at - 1);
        run.inSubquery = subqueries > 0;
        run.inAggregate = aggregates > 0;
        // Takes a dot and a part at a time and leaves `at` on the last token of the name, where
        // the loop outside goes on. `s.t.*` gives the parts `s` and `t` with endsInStar set.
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
            // A dot without a name after it ends the run at the part before the dot.
            if (!isPart(at + 2, true))
                break;
            at += 2;
        }
        // `e.id(+)` in Oracle is a field and not a call, so its last part stays a field for
        // qualifierCount.
        run.isCall =
            !run.endsInStar && at + 1 < tokens.size() && tokens[at + 1].code == marks.open && !isOuterJoinMark(at + 1);
        run.isAliased = !run.isCall && at + 1 < tokens.size() &&
                        (tokens[at + 1].code == state.grammar.identifier || DParserIsWord(tokens[at + 1].token, "AS"));
        // SQLite takes a name with a collation after it as the name alone.
        const auto isTrailing = [&](std::size_t word) {
            const bool isCollation = type == DatabaseTypeSQLite && DParserIsWord(tokens[word - 1].token, "COLLATE");
            return isCollation ||
                   (tokens[word].code != state.grammar.identifier && isBareWord(tokens[word].token.view()));
        };
        // The name must be the first token, and only trailing words may follow. `name DESC` passes
        // if DESC is a keyword of the grammar; `name + 1` does not, because `+` is no word.
        run.standsAlone = static_cast<std::size_t>(tokens.front().token.start - text.c_str()) == run.parts[0].offset;
        for (std::size_t word = at + 1; run.standsAlone && word < tokens.size(); ++word)
            run.standsAlone = isTrailing(word);
        lastNamed = at;
        reading.runs.push_back(std::move(run));
    }
    // A hint behind the last token has a count equal to the number of tokens, which the loop never
    // reaches.
    readHintsBefore(tokens.size());
    // A name is read in one go, so a hint between its parts would be stored after it; sorting by
    // offset restores the order of the text. The first part exists in each run, since it is added
    // before the run is stored.
    if (!hints.empty())
        std::ranges::stable_sort(reading.runs, {}, [](const NameRun& run) { return run.parts.front().offset; });
    return reading;
}

// Cuts at the commas outside brackets and trims the items: `a, f(b, c)` gives `a` and `f(b, c)`.
// Commas in strings or comments do not cut, because they are no tokens of their own. Without a
// tokenizer the whole text is the one item.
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
    // A blank text has no items, but a comma always has an item on both sides: `a,` gives `a` and
    // an empty one.
    if (!items.empty() || !Tools::String::trimmed(text).empty())
        cut(text.size());
    return items;
}

// Looks for any of the words at bracket depth 0, so `a UNION b` holds UNION and `(a UNION b)` does
// not. Without a tokenizer the answer is false.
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

// Strips one pair of brackets that encloses the whole text, and gives nullopt when there is none.
// The inside comes back as typed, with its blanks, comments and parameters; `()` gives an empty
// string, which is not the same as nullopt.
std::optional<std::string> readInsideBrackets(const std::string& text, DatabaseType type)
{
    const DParserContext* context = QBQueryParser_Private::lexingContextOf(type);
    if (!context || !context->state)
        return std::nullopt;
    const Punctuation marks(*context->state);
    const std::vector<Token> tokens = solidTokens(*context, text);
    int depth = 0;
    for (std::size_t at = 0; at < tokens.size(); ++at) {
        // In `(a) + (b)` the depth is back at 0 on the third token with more to come, so the outer
        // brackets are no pair.
        depth += tokens[at].code == marks.open ? 1 : tokens[at].code == marks.close ? -1 : 0;
        // The first bracket must close with the last token, and not before.
        if (depth == 0 && (at == 0 || at + 1 < tokens.size()))
            return std::nullopt;
    }
    // Refuses a text without tokens and one whose bracket stays open, such as `(a`.
    if (tokens.size() < 2 || depth != 0)
        return std::nullopt;
    // In ` (a + b) ` the first bracket is at 1 and the last at 7, so 5 characters from offset 2
    // are taken: `a + b`.
    const std::size_t begin = offsetOf(text, tokens.front().token) + tokens.front().token.length;
    return text.substr(begin, offsetOf(text, tokens.back().token) - begin);
}

} // namespace TextNames

} // namespace QB
