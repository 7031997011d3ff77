/*
 * Compares what a window shows with the SQL its engine builds, in two ways. One writes the main
 * query out and checks each join's keyword in that text against the type its row shows. The other
 * parses a text in a fresh engine set up like a given one, walks down to the matching subquery
 * layer and lists the rows of a window opened there. Item ids differ between engines, so rows are
 * compared by place in FROM and layers by the place of their subquery.
 */
#include "system/Meaning.h"

#include "core/base/ScopeExit.h"
#include "core/base/Strings.h"
#include "core/engine/QBEngine_MAC.h"
#include "core/engine/QBIdentifierCandidate.h"
#include "core/model/Components.h"
#include "core/model/SourceTree.h"
#include "core/sqlgen/QBQueryComponentStringifier.h"
#include "core/tools/Searches.h"
#include "core/tools/Validation.h"
#include "editors/cells/ComponentTexts.h"
#include "editors/panels/FromEdits.h"
#include "support/Query.h"
#include "system/WindowContents.h"
#include "window/QueryBuilderWindowController.h"

#include <algorithm>
#include <map>
#include <regex>

namespace QB::Testing {

namespace {

// Null when the component at that layer is not a SELECT statement; callers test for it.
SQLSelectStmtComponent* statementAt(const QBEngine& engine, int layer)
{
    return dynamic_cast<SQLSelectStmtComponent*>(engine.topLevelQueryComponent(layer));
}

// The order of this list is what a layer's place counts in, so placesOfLayers and readBack must
// both take it from here.
std::vector<SQLSubquerySourceComponent*> subqueriesOf(const SQLSelectStmtComponent& statement)
{
    return Tools::obtainItemSourceComponents<SQLSubquerySourceComponent>(statement.from.root.get());
}

} // namespace

// With the main query open the result is an empty path, which is not the same as none. A path of
// {1, 0} means the second subquery of the main statement, then the first one inside that.
std::optional<std::vector<std::size_t>> placesOfLayers(const QBEngine& engine)
{
    std::vector<std::size_t> places;
    for (int layer = 1; layer <= engine.currentTopLevelQueryComponentLayer(); ++layer) {
        const SQLSelectStmtComponent* parent = statementAt(engine, layer - 1);
        if (!parent)
            return {};
        const auto subqueries = subqueriesOf(*parent);
        // Matched by address: the layer's component is the very statement that the subquery item
        // owns.
        const auto found = std::ranges::find(subqueries, engine.topLevelQueryComponent(layer),
                                             [](const auto* subquery) { return subquery->statement.get(); });
        if (found == subqueries.end())
            return {};
        places.push_back(found - subqueries.begin());
    }
    return places;
}

namespace {

// Both sides of the join comparison pass through here, so a difference in letter case alone is no
// fault.
std::string keywords(std::string_view text)
{
    return Tools::String::convertToUpperStdString(folded(text));
}

void addJoinsWrittenOtherwise(const SQLSelectStmtComponent& statement, const std::string& text,
                              const ComponentRanges& ranges, Texts& faults)
{
    for (const auto* join : Tools::obtainItemSourceComponents<SQLJoinSourceNodeComponent>(statement.from.root.get())) {
        // Ranges count from the start of the whole text, so nested statements are looked up in the
        // same full text, not in a piece of it.
        const auto range = ranges.find({join, ComponentRangeNameJoinKeyword});
        const std::string written =
            range == ranges.end() ? "" : keywords(text.substr(range->second.start, range->second.length));
        const std::string shown = keywords(ComponentTexts::typeOf(*join).toStdString());
        const bool hasCondition = join->isConditionsAvailable() && join->hasConditions();
        // A join whose type is not typed yet is written as nothing, as its row shows; the row is marked.
        if (written.empty() && !shown.empty())
            faults.push_back(shown + " / nothing");
        else if (written != shown || (written.find("NATURAL") != std::string::npos && hasCondition))
            faults.push_back(shown + " / " + written + (hasCondition ? " with a condition" : ""));
    }
    for (const SQLSubquerySourceComponent* subquery : subqueriesOf(statement)) {
        if (subquery->statement)
            addJoinsWrittenOtherwise(*subquery->statement, text, ranges, faults);
    }
}

} // namespace

bool buildWouldWarn(QueryBuilderWindowController& window)
{
    const bool warns = Tools::Validation::hasInvalidComponents(window.engine(), &window);
    processEvents();
    return warns;
}

Texts joinsWrittenOtherwise(const QBEngine& engine)
{
    Texts faults;
    const SQLSelectStmtComponent* main = statementAt(engine, 0);
    const auto generator = QBQueryComponentStringifier::create(engine.databaseInfo());
    if (!main || !generator)
        return faults;
    generator->setCurrentSchema(engine.currentSchema());
    // The ranges read below belong to this run, so the text has to be written first.
    const std::string text = generator->stringify(main);
    addJoinsWrittenOtherwise(*main, text, generator->componentRanges(), faults);
    return faults;
}

Texts shownRows(QueryBuilderWindowController& window)
{
    // From an id to its place, both with the sign: items with ids 9 and 12 give "#9" to "#0" and
    // "#12" to "#1". The size is read before the insertion, so places start at 0.
    std::map<std::string, std::string> places;
    if (const SQLSelectStmtComponent* statement =
            window.engine() ? Tools::obtainSelectStatement(window.engine()) : nullptr) {
        for (const SQLAbstractSourceComponent* source : flattenSourceNodeTree(statement->from.root.get()))
            places.emplace('#' + std::to_string(source->instanceId()), '#' + std::to_string(places.size()));
    }
    Texts lines = contentsOf(window);
    static const std::regex Id("#[0-9]+");
    auto diagramEnd = lines.begin();
    // Whole ids are replaced in one pass, so "#12" is never taken for "#1" and a new number is not
    // renamed again. An id that is not in FROM becomes "#?".
    for (std::string& line : lines) {
        std::string renamed;
        auto last = line.cbegin();
        for (std::sregex_iterator match(line.begin(), line.end(), Id), end; match != end; ++match) {
            renamed.append(last, (*match)[0].first);
            const auto place = places.find(match->str());
            renamed += place == places.end() ? "#?" : place->second;
            last = (*match)[0].second;
        }
        line = renamed.append(last, line.cend());
        if (line.starts_with("item #") || line.starts_with("link of type"))
            ++diagramEnd;
    }
    // The diagram comes first, sorted by text, which held the ids.
    std::sort(lines.begin(), diagramEnd);
    return lines;
}

// Fields come from the engine's own tree where it has loaded them; a table it has not loaded keeps
// those of the catalogue. The copy drops the fetch hook.
Catalog tablesKnownTo(const QBEngine& like, const Catalog& catalog)
{
    Catalog known = catalog;
    known.onFetch = {};
    for (Catalog::Table& table : known.tables) {
        const QBIdentifierCandidate* schema = like.identifierCandidateRootNode()->childNamed(table.schema);
        const QBIdentifierCandidate* node = schema ? schema->childNamed(table.name) : nullptr;
        if (node && !node->children.empty())
            table.fields = node->childNames();
    }
    return known;
}

void readAsNew(QBEngine_MAC& engine, const Catalog& known, const std::string& sql, const QBEngine& like,
               std::string& message)
{
    // Errors shown up to the end of this function, including while events run, land in `message`,
    // the last one winning. The usual handler comes back on every way out.
    const ScopeExit restore([usual = std::exchange(Callback::showError, [&](const std::string& shown) {
                                 message = shown;
                             })] { Callback::showError = usual; });
    // The engine needs its source of tables, dialect and schema before the names are fetched, and
    // the names before the text is parsed.
    known.serve(engine);
    engine.setDatabaseInfo(like.databaseType(), like.databaseVersion());
    engine.setCurrentSchema(like.currentSchema());
    engine.addRefreshRootIdentifierCandidateChildrenRequest(false);
    engine.refreshRequestedIdentifierCandidateChildren(true);
    engine.parseQuery(sql);
    processEvents();
}

ReadBack readBack(const std::string& sql, const QBEngine& like, const Catalog& catalog)
{
    ReadBack result;
    const Catalog known = tablesKnownTo(like, catalog);
    // Declared between the catalogue that serves it and the window that uses it, so that they are
    // destroyed in the order window, engine, catalogue.
    QBEngine_MAC engine;
    readAsNew(engine, known, sql, like, result.message);
    // Filled even when the text was refused; only the rows are left out then.
    result.sql = engine.buildQuery();
    if (!result.message.empty())
        return result;

    const auto places = placesOfLayers(like);
    if (!places)
        return result;
    // Each round asks for the statement again, since opening a subquery makes it the current one.
    // A place past the end gives a single line saying so, which differs from any real rows.
    for (const std::size_t place : *places) {
        const SQLSelectStmtComponent* statement = Tools::obtainSelectStatement(&engine);
        const auto subqueries = subqueriesOf(*statement);
        if (place >= subqueries.size()) {
            result.rows = Texts{"no subquery at the place of the layer"};
            return result;
        }
        FromEdits::openSubqueryLayer(engine, &engine, *subqueries[place]);
        processEvents();
    }

    QueryBuilderWindowController window;
    window.setModal(false);
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.setEngine(&engine);
    window.show();
    processEvents();
    result.rows = shownRows(window);
    return result;
}

} // namespace QB::Testing
