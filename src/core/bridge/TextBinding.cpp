// How a typed text holds together in the place where the generator writes it, by the grammar of the dialect.

#include "core/bridge/ParsedText.h"
#include "core/bridge/QBQueryParser.h"
#include "sqlparser/DParserContext.h"
#include "sqlparser/DParserTokenStream.h"
#include "sqlparser/Records.h"
#include "sqlparser/Utilities.h"
#include "sqlparser/dparser.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace QB {

namespace {

constexpr std::string_view Carrier = "SELECT 1 FROM d WHERE ";
constexpr std::string_view Stand = "d";

/// What the tokens of a text say at a glance.
struct Outline {
    DParserToken solid; ///< from the first token to the last that is no blank or comment
    int count = 0;
    bool isOneBracket = false; ///< all of it is inside one pair of parentheses
};

Outline outlineOf(const DParserContext& context, DParserToken text)
{
    Outline outline;
    DParserTokenStream tokens(context, text);
    DParserToken first;
    int depth = 0;
    bool closedBeforeEnd = false;
    while (tokens.nextSolid()) {
        const std::string_view token = tokens.token().view();
        closedBeforeEnd = closedBeforeEnd || (outline.count > 0 && depth == 0);
        depth += token == "(" ? 1 : token == ")" ? -1 : 0;
        first = first ? first : tokens.token();
        outline.solid = spanOf(first, tokens.token());
        ++outline.count;
    }
    outline.isOneBracket = outline.count > 1 && first.view() == "(" && depth == 0 && !closedBeforeEnd;
    return outline;
}

bool isSpan(DParserToken token, DParserToken span)
{
    return token.start == span.start && token.length == span.length;
}

/// The node whose text is exactly the span. With `viaWrapper`, also a node inside which a NOT or brackets wrap the
/// span, since those are no node of their own; it is then reported there.
const DExpr* nodeSpanning(const DExpr* root, DParserToken span, bool* viaWrapper = nullptr)
{
    std::vector<const DExpr*> open{root};
    while (!open.empty()) {
        const DExpr* node = open.back();
        open.pop_back();
        if (!node)
            continue;
        // The bounds of BETWEEN and the items of IN are operands each, not the pair or the list.
        if (!node->items && isSpan(node->whole, span))
            return node;
        for (const DExprWrapper* wrapper = node->wrapper; viaWrapper && wrapper; wrapper = wrapper->inner) {
            if (isSpan(wrapper->inside, span))
                return *viaWrapper = true, node;
        }
        open.push_back(node->left);
        open.push_back(node->right);
        for (const DSelectCol* item = node->items; item; item = item->next) {
            if (isSpan(item->whole, span) && item->expr)
                return item->expr;
            open.push_back(item->expr);
        }
    }
    return nullptr;
}

using Context = std::unique_ptr<DParserContext, decltype(&dparser_free)>;

/// A text read after the carrier's words.
struct Reading {
    std::string sql;
    Context context{nullptr, dparser_free};
    const DExpr* where = nullptr; ///< null when the dialect cannot read it
    DParserToken text;            ///< the solid part of the text in `sql`

    Reading(std::string_view before, std::string_view typed, std::string_view after, DParserLangType language)
        // The line break ends a comment that the text may end in.
        : sql(std::string(Carrier) + std::string(before) + std::string(typed) + "\n" + std::string(after)),
          context(dparser_create(language, sql.c_str(), 1), dparser_free)
    {
        const DSelect* select = context ? dparser_select(context.get()) : nullptr;
        if (!select || dparser_number_of_error(context.get()) > 0)
            return;
        where = dparser_select_where_expr(select);
        const char* start = sql.c_str() + Carrier.size() + before.size();
        text = outlineOf(*context, {start, static_cast<int>(typed.size())}).solid;
    }
};

bool isConnective(const DExpr& node, std::string_view word)
{
    return !node.wrapper && node.left && node.right && DParserIsWord(node.op, word);
}

/// The operands of a chain of one connective, as offsets into the text.
void collectOperands(const DExpr& node, std::string_view word, const char* origin,
                     std::vector<std::pair<int, int>>& operands)
{
    for (const DExpr* side : {node.left, node.right}) {
        if (isConnective(*side, word))
            collectOperands(*side, word, origin, operands);
        else
            operands.emplace_back(static_cast<int>(side->whole.start - origin), side->whole.length);
    }
}

/// Whether the text is a chain of ANDs or ORs that the same connectives around it only regroup, which changes nothing.
bool isRegrouped(const Reading& placed, std::string_view text, DParserLangType language)
{
    const Reading alone("", text, "", language);
    const DExpr* root = alone.where;
    const std::string_view word = !root                        ? ""
                                  : isConnective(*root, "AND") ? "AND"
                                  : isConnective(*root, "OR")  ? "OR"
                                                               : "";
    if (word.empty() || !alone.text)
        return false;
    std::vector<std::pair<int, int>> operands;
    collectOperands(*root, word, alone.text.start, operands);
    for (const auto& [offset, length] : operands) {
        const DExpr* node = nodeSpanning(placed.where, {placed.text.start + offset, length});
        while (node && !node->whole.covers(placed.text)) {
            node = node->parent;
            if (!node || !isConnective(*node, word))
                return false;
        }
        if (!node)
            return false;
    }
    return true;
}

enum class Fit { Whole, Split, Unread };

Fit fitOf(std::string_view before, std::string_view text, std::string_view after, DParserLangType language)
{
    const Reading placed(before, text, after, language);
    if (!placed.where)
        return Fit::Unread;
    bool viaWrapper = false;
    if (nodeSpanning(placed.where, placed.text, &viaWrapper) || isRegrouped(placed, text, language))
        return Fit::Whole;
    return Fit::Split;
}

bool isPlainlyWhole(std::string_view text, DatabaseType type)
{
    const DParserContext* tokenizer = QBQueryParser_Private::lexingContextOf(type);
    if (!tokenizer)
        return true;
    const std::string copy(text);
    const Outline outline = outlineOf(*tokenizer, {copy.c_str(), static_cast<int>(copy.size())});
    return outline.count <= 1 || outline.isOneBracket;
}

} // namespace

bool QBQueryParser::readsWithoutSlips(const std::string& sql, DatabaseType type)
{
    if (!isSQLDatabase(type))
        return true;
    const Context context(dparser_create(QBQueryParser_Private::parserLangTypeFromDatabaseType(type), sql.c_str(), 1),
                          dparser_free);
    return context && dparser_number_of_error(context.get()) == 0 &&
           std::ranges::none_of(context->notes, [](const DParserNote& note) {
               return note.kind == DParserNote::AbsorbedError || note.kind == DParserNote::Unclosed;
           });
}

bool QBQueryParser::readsAsWhole(std::string_view before, std::string_view text, std::string_view after,
                                 TextPlace place, DatabaseType type)
{
    if (!isSQLDatabase(type))
        return true;
    const DParserLangType language = QBQueryParser_Private::parserLangTypeFromDatabaseType(type);
    if (isPlainlyWhole(text, type))
        return true;

    // Generation runs often, on few distinct texts.
    constexpr std::size_t CacheLimit = 4096;
    thread_local std::unordered_map<std::string, bool> known;
    std::string key;
    key.reserve(before.size() + text.size() + after.size() + 3);
    key.append(1, static_cast<char>(type))
        .append(1, static_cast<char>(place))
        .append(before)
        .append(1, '\0')
        .append(text)
        .append(1, '\0')
        .append(after);
    if (const auto found = known.find(key); found != known.end())
        return found->second;

    const Fit fit = fitOf(before, text, after, language);
    // PostgreSQL, Oracle and SQL Server refuse a comparison as an operand of another, where the grammar reads one as
    // MySQL and SQLite do. There an operand holds together under the operator that binds next tighter than them all.
    const bool comparisonsChain = isMySQLFamily(type) || type == DatabaseTypeSQLite;
    const bool isWhole = fit == Fit::Whole && (place == TextPlace::Condition || comparisonsChain ||
                                               fitOf(std::string(Stand) + " & ", text, "", language) == Fit::Whole);
    // What the grammar cannot read may still be something that the server reads, and brackets keep it whole. A text
    // that cannot take brackets stays as the user wrote it.
    const bool staysAsTyped = isWhole || (fit == Fit::Unread ? before.empty() && after.empty()
                                                             : fitOf(before, "(" + std::string(text) + "\n)", after,
                                                                     language) == Fit::Unread);
    if (known.size() >= CacheLimit)
        known.clear();
    known.emplace(std::move(key), staysAsTyped);
    return staysAsTyped;
}

} // namespace QB
