/*
 * Turns text into FROM sources and brings changes of them into the current layer. `parseSubquery`
 * is the common gate: `makeSourceFromText` and `setSubqueryText` both go through it, and it parses
 * into new objects, so a refused text leaves the model alone. Accepted changes then run through
 * the engine in the name of `sender`, so that they are made as modifications of FROM. Opening a
 * subquery as a layer and asking for missing field lists work on the engine's state rather than on
 * the text.
 */
#include "editors/panels/FromEdits.h"

#include "core/base/Callback.h"
#include "core/base/Localized.h"
#include "core/base/Strings.h"
#include "core/bridge/QBQueryParser.h"
#include "core/engine/QBEngine.h"
#include "core/model/Components.h"
#include "core/model/SourceTree.h"
#include "core/sqlgen/QBQueryComponentStringifier.h"
#include "core/tools/IdentifierLookup.h"
#include "core/tools/QBComponentsListLayout.h"
#include "core/tools/Searches.h"

#include <algorithm>
#include <cctype>

namespace QB::FromEdits {

namespace {

constexpr auto From = TopLevelQueryComponentElementFrom;

/// Why the text is not one SELECT statement, and where; empty when it is one, and then `statement` holds it.
std::string parseStatement(const QBEngine& engine, std::string_view text, SQLSelectStmtComponent& statement,
                           QBRange& place)
{
    std::string message;
    QBQueryParser::parse(&statement, std::string(text), engine.databaseType(), engine.currentSchema(), nullptr,
                         &message, &place);
    // The parser has no objection to a text without any statement, which would print as `SELECT *`.
    if (message.empty() && place.length <= 0)
        message = Localized::MsgQBUnsupportStatementType.text();
    // The range is filled on success too, as the test above relies on its length to tell that a
    // statement was found. It is cleared here so that an accepted text reports no place.
    if (message.empty())
        place = {};
    return message;
}

// An unnamed subquery at layer 2 gives `(Subquery Layer 2)` in English; an alias is used as it
// stands.
std::string layerName(const SQLSubquerySourceComponent& subquery, int layer)
{
    if (!subquery.alias.empty())
        return subquery.alias;
    constexpr std::string_view NumberMark = "%d";
    std::string name = localized("Subquery Layer %d");
    // The number is put in by search and not by a format function, so a translation that lacks the
    // mark merely shows no number.
    if (const std::size_t mark = name.find(NumberMark); mark != std::string::npos)
        name.replace(mark, NumberMark.size(), std::to_string(layer));
    return "(" + name + ")";
}

// The source is looked up by its address among the sources of the current FROM and is not read
// itself. Without a FROM expression the answer is false.
bool isInCurrentLayer(const QBEngine& engine, const SQLAbstractSourceComponent* source)
{
    const ELEMSQLSourceExpr* from = Tools::obtainFromSQLExpression(&engine);
    return from && std::ranges::count(flattenSourceNodeTree(from->root.get()), source) > 0;
}

bool beginsAsStatement(std::string_view text)
{
    text = Tools::String::trimmed(text);
    // Trimming again after each bracket lets `( ( SELECT 1` through as well as `((SELECT 1`.
    while (text.starts_with('('))
        text = Tools::String::trimmed(text.substr(1));
    // A word counts only if no letter or digit follows it: `select*` begins with SELECT,
    // `selected` does not. The sizes are compared first, so the character after the word is read
    // only where there is one. The cast is needed because `std::isalnum` is undefined for negative
    // values, which bytes beyond ASCII may have.
    const auto isWord = [&](std::string_view word) {
        return text.size() >= word.size() && Tools::String::equalsIgnoringCase(text.substr(0, word.size()), word) &&
               (text.size() == word.size() || !std::isalnum(static_cast<unsigned char>(text[word.size()])));
    };
    return isWord("SELECT") || isWord("WITH");
}

} // namespace

void modify(QBEngine& engine, const void* sender, const std::function<void()>& change)
{
    const auto block = [&](ELEMAbstractTopLevelQueryExpr*) {
        change();
        return true;
    };
    engine.modify(From, engine.currentTopLevelQueryComponentLayer(), block, sender);
}

// Tries the text as it stands and then, if it is in brackets, what is inside them. On success
// `message` and `place` are not written, so the result alone tells whether the text was accepted.
std::unique_ptr<SQLSubquerySourceComponent> parseSubquery(const QBEngine& engine, const std::string& text,
                                                          std::string* message, QBRange* place)
{
    auto subquery = std::make_unique<SQLSubquerySourceComponent>();
    subquery->statement = std::make_unique<SQLSelectStmtComponent>();
    QBRange where;
    std::string refusal = parseStatement(engine, text, *subquery->statement, where);
    if (refusal.empty())
        return subquery;

    // In brackets, what refuses the statement inside them is what the user has to mend.
    const std::string_view bare = Tools::String::trimmed(text);
    // Both tests together need at least two characters, so the length below cannot go under zero;
    // `()` gives an empty inner text.
    if (bare.starts_with('(') && bare.ends_with(')')) {
        const std::string_view inner = bare.substr(1, bare.size() - 2);
        QBRange innerWhere;
        std::string innerRefusal = parseStatement(engine, inner, *subquery->statement, innerWhere);
        if (innerRefusal.empty())
            return subquery;
        refusal = std::move(innerRefusal);
        // Both views look into `text`, so the distance between them shifts a place inside the
        // brackets to one in the whole text. With two spaces before the bracket, `inner` starts at
        // 3, and a fault at its byte 0 is reported at 3. A negative start means that no place is
        // known and must not be shifted, or it would look like a real one.
        const int innerStart = static_cast<int>(inner.data() - text.data());
        where = innerWhere.start < 0 ? QBRange() : QBRange{innerWhere.start + innerStart, innerWhere.length};
    }
    if (message)
        *message = refusal;
    if (place)
        *place = where;
    return nullptr;
}

std::unique_ptr<SQLAbstractSourceComponent> makeSourceFromText(const QBEngine& engine, const std::string& text,
                                                               std::string* message, QBRange* place)
{
    // Leaves `message` untouched, by which a caller can tell a blank text from a refused one.
    if (Tools::String::trimmed(text).empty())
        return nullptr;
    std::string refusal;
    QBRange where;
    if (auto subquery = parseSubquery(engine, text, &refusal, &where))
        return subquery;
    // As a text in FROM, a statement that the model cannot hold would be written without its brackets.
    if (beginsAsStatement(text)) {
        if (message)
            *message = refusal;
        if (place)
            *place = where;
        return nullptr;
    }
    // Whatever does not begin as a statement is accepted as an expression, even if the parser has
    // objections to it.
    auto expression = std::make_unique<SQLAnyExpressionSourceComponent>();
    setExpressionText(engine, *expression, text);
    return expression;
}

void setExpressionText(const QBEngine& engine, SQLAnyExpressionSourceComponent& expression, const std::string& text)
{
    // Stored as typed, before and regardless of what the parser makes of it.
    expression.expression = text;
    SQLSelectStmtComponent statement;
    std::string message;
    // The text is parsed as the FROM of a throwaway statement, only to see what kind of source it
    // becomes. The message is not looked at, as a failure shows in `read` being null.
    QBQueryParser::parse(&statement, "SELECT * FROM " + text, engine.databaseType(), engine.currentSchema(), nullptr,
                         &message, nullptr);
    const auto* read = statement.from.root
                           ? dynamic_cast<const SQLAnyExpressionSourceComponent*>(statement.from.root->value.get())
                           : nullptr;
    // A text that ends with an alias of its own takes no second one either.
    expression.takesAlias = !read || (read->takesAlias && read->alias.empty());
    // If `f(1) AS n` is read as an expression with the alias `n`, it takes no further alias. If
    // the text is read as some other kind of source, or not at all, it may take one and has no
    // written alias.
    expression.writtenAlias = read ? aliasInClause(*read) : "";
}

void replaceSource(QBEngine& engine, const void* sender, SQLAbstractSourceComponent& source,
                   std::unique_ptr<SQLAbstractSourceComponent> replacement)
{
    if (!replacement)
        return;
    // Copied while `source` is still in the tree; after the replacement it must be taken as gone.
    replacement->alias = source.alias;
    QBComponentsListLayout rows;
    // The layout is made afresh from the current statement, because the replacement needs the row
    // in which `source` stands now.
    rows.setupLayout(Tools::obtainSelectStatement(&engine), From);
    rows.replaceItemComponent(&engine, From, sender, rows.layoutItemOf(&source), std::move(replacement));
}

std::string subqueryText(const QBEngine& engine, const SQLSubquerySourceComponent& subquery)
{
    return stringifyComponent(subquery.statement.get(), engine.databaseInfo(), engine.currentSchema(),
                              Tools::obtainMainStatement(&engine));
}

void setSubqueryText(QBEngine& engine, const void* sender, SQLSubquerySourceComponent& subquery,
                     const std::string& text)
{
    // An edit may arrive after the user has moved to another layer or removed the subquery; it is
    // then dropped without a message, as is a blank text.
    if (!isInCurrentLayer(engine, &subquery) || Tools::String::trimmed(text).empty())
        return;
    std::string message;
    // Parsed before the modification begins, so a refused text starts none. The constant pointer
    // does not make the subquery constant, so its statement can still be moved out below.
    const std::unique_ptr<SQLSubquerySourceComponent> parsed = parseSubquery(engine, text, &message);
    if (!parsed) {
        Callback::showError(message);
        return;
    }
    modify(engine, sender, [&] {
        // The statement stays the same object, since the arrangement of its diagram is kept under it.
        if (subquery.statement)
            subquery.statement->takeClausesFrom(*parsed->statement);
        else
            subquery.statement = std::move(parsed->statement);
    });
}

void openSubqueryLayer(QBEngine& engine, const void* sender, SQLSubquerySourceComponent& subquery)
{
    if (!isInCurrentLayer(engine, &subquery))
        return;
    // A subquery without a statement gets a new one first, since the layer needs an object to work
    // on. The lock covers just this assignment and is released before the layer is pushed and the
    // listeners are told.
    if (!subquery.statement) {
        const std::lock_guard lock(engine.queryComponentAccessMutex());
        subquery.statement = engine.createTopLevelQueryComponentForCurrentDatabase();
    }
    // Outside a modification, because the panels fetch field lists when they hear of the new layer.
    const int layer = engine.currentTopLevelQueryComponentLayer();
    // `layer` was read before the push, so the notification names the layer whose FROM holds the
    // subquery, not the one just opened. From layer 0, the new layer is named with 1 and the
    // notification goes out for 0.
    engine.pushNewLayerTopLevelQueryComponent(subquery.statement.get(), layerName(subquery, layer + 1));
    engine.modify_notify(From, layer, sender);
}

void fetchFields(QBEngine& engine, const SQLAbstractSourceComponent* source)
{
    fetchFields(engine, std::vector{source});
}

void fetchFields(QBEngine& engine, const std::vector<const SQLAbstractSourceComponent*>& sources)
{
    // Without an updater nobody could answer the request.
    if (!engine.hasIdentifierCandidateChildrenUpdater())
        return;
    // Validation reads the fields of the tables inside a subquery too, which its columns may not need.
    std::vector<const SQLIdentifierSourceComponent*> tables;
    for (const SQLAbstractSourceComponent* source : sources) {
        if (const auto* table = dynamic_cast<const SQLIdentifierSourceComponent*>(source))
            tables.push_back(table);
        else if (const auto* subquery = dynamic_cast<const SQLSubquerySourceComponent*>(source);
                 subquery && subquery->statement)
            std::ranges::copy(tablesInAnyDepth(subquery->statement->from.root.get()), std::back_inserter(tables));
    }
    bool isRequested = false;
    for (const SQLIdentifierSourceComponent* source : tables) {
        // By path, since the table's schema may not have been listed yet either.
        auto [candidate, path] = Tools::Identifier::findTargetIdentifierCandidate(source, &engine, false);
        // An empty path leaves nothing to ask for, and a candidate with children has its fields
        // already. A candidate without children counts as unknown and is asked for again on each
        // call.
        if (path.empty() || (candidate && !candidate->children.empty()))
            continue;
        engine.addRefreshIdentifierCandidateChildrenRequest(std::move(path), false);
        isRequested = true;
    }
    // Requests are only gathered in the loop and sent together here: of three tables with one
    // known, two are queued and one refresh starts. If all are known, none does.
    if (isRequested)
        engine.refreshRequestedIdentifierCandidateChildren(true);
}

} // namespace QB::FromEdits
