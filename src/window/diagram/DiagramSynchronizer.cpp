/*
 * Keeps the diagram in step with the FROM clause of the current layer, and carries the places of
 * items across changes of layer and to and from JSON. updateAllSourceComponentInDiagram is the
 * centre of it: on a change of layer it saves and clears the old one, then matches items and links
 * to the clause, sets the ticks and restores the places. Fields come in later, through
 * updateAllComponentsUsingIdentifier or showSubqueryFields. A layout given as text waits while the
 * engine is parsing.
 */
#include "window/diagram/DiagramSynchronizer.h"

#include "core/base/ScopeExit.h"
#include "core/engine/QBEngine.h"
#include "core/model/Components.h"
#include "core/tools/IdentifierLookup.h"
#include "core/tools/Searches.h"
#include "core/tools/SharedSourceScopes.h"
#include "core/tools/SubqueryFields.h"
#include "core/tools/Validation.h"
#include "diagram/drawer/QBGXDiagramDrawer.h"
#include "diagram/items/QBGXBaseItemBody.h"
#include "diagram/items/QBGXItem.h"
#include "editors/panels/FromEdits.h"

#include <algorithm>
#include <optional>

namespace QB {

namespace {

using Source = SQLAbstractSourceComponent;

constexpr QPoint AutomaticPlace(QBGXDiagramDrawer::AutomaticPosition, QBGXDiagramDrawer::AutomaticPosition);

std::vector<Source*> sourcesOfCurrentLayer(const QBEngine& engine)
{
    const ELEMSQLSourceExpr* from = Tools::obtainFromSQLExpression(&engine);
    return flattenSourceNodeTree(from ? from->root.get() : nullptr);
}

bool isJoin(const Source* source)
{
    return dynamic_cast<const SQLJoinSourceNodeComponent*>(source);
}

/// The sources in whose items the column is ticked.
std::vector<Source*> obtainSourceComponents(const SQLFieldColumnComponent& column, const ELEMSQLSourceExpr& from)
{
    // A column that knows its source needs no search. Otherwise the first and last parts of its
    // path are looked up in the FROM clause, so "orders.id" searches for "orders" with "id". More
    // than one table may match, and a column without a path ticks nothing.
    if (column.source)
        return {column.source};
    if (column.path.empty())
        return {};
    const auto tables =
        Tools::findTargetIdentifierSourceNodes(&from, {column.path.front()}, column.path.back(), "", false);
    return {tables.begin(), tables.end()};
}

// Gives the layers the path names under which the JSON text files their layouts, counted from the
// first layer as "root". Saving and loading must both use it, or a stored layout would not find
// its layer. Empty while there is no current layer.
Tools::LayerPathMap layerPaths(const QBEngine& engine)
{
    if (!engine.currentTopLevelQueryComponent())
        return {};
    return Tools::obtainTopLevelComponentPathMap(engine.topLevelQueryComponent(0), {"root"});
}

} // namespace

void DiagramSynchronizer::updateAllSourceComponentInDiagram()
{
    // Held weakly, because the layer shown last may be deleted before the next update.
    const WeakRef layer = _engine.currentTopLevelQueryComponent();
    const bool isNewLayer = layer.id() != _shownLayer.id();
    if (isNewLayer) {
        // Comes before _shownLayer changes, since the drawer still holds the old layer's items and
        // they are saved under that layer.
        leaveShownLayer();
        _shownLayer = layer;
    }
    updateItemsAndLinks();
    updateFieldSelectionOfAllComponents();
    // Comes last, because places can only be given to items that exist.
    if (isNewLayer)
        restoreLayout();
}

void DiagramSynchronizer::leaveShownLayer()
{
    for (const Source* source : _drawer.componentsInDiagram()) {
        const DiagramGX::QBGXItem* item = _drawer.itemOfComponent(source);
        // Without an alias or a table name there is nothing lasting to file the item's place
        // under, so its rectangle is kept by instance id. This has to be done before the reset
        // below, which removes the items.
        if (item && source->alias.empty() && !dynamic_cast<const SQLIdentifierSourceComponent*>(source))
            _rectsOfUnnamedItems[source->instanceId()] = item->getRect();
    }
    _drawer.saveDiagramLayout(_shownLayer);
    _drawer.resetDiagram();
}

void DiagramSynchronizer::restoreLayout()
{
    for (const Source* source : sourcesOfCurrentLayer(_engine)) {
        // Taking the entry out means that a rectangle is used once. Those that belong to other
        // layers stay until their layer is shown again.
        if (const auto saved = _rectsOfUnnamedItems.extract(source->instanceId()))
            _drawer.itemOfComponent(source)->setRect(saved.mapped());
    }
    _drawer.loadDiagramLayout(_shownLayer);
}

void DiagramSynchronizer::updateItemsAndLinks()
{
    std::vector<Source*> sources = sourcesOfCurrentLayer(_engine);
    const std::set<Source*> inClause(sources.begin(), sources.end());
    std::set<Source*> inDiagram;
    for (Source* component : _drawer.componentsInDiagram()) {
        if (inClause.contains(component))
            inDiagram.insert(component);
        else
            _drawer.removeComponentFromDiagram(component);
    }

    // Has to be settled before the loop, which uses up the drop point. True when nothing of the
    // diagram was kept and the user has not dropped an item at a chosen place.
    const bool isNewQuery = inDiagram.empty() && !_dropPoint;

    // Items before the links that join them. Held weakly, since fields that arrive at once may lead to further edits.
    std::ranges::stable_partition(sources, std::not_fn(isJoin));
    // Updates only read the clause, and share what they read of it until an item is added.
    std::optional<Tools::SharedSourceScopes> sharing;
    // Weak as well, since a source added early in the loop may be gone by the end of it.
    std::vector<WeakRef<Source>> added;
    for (const WeakRef<Source>& source : std::vector<WeakRef<Source>>(sources.begin(), sources.end())) {
        // Items already shown, and joins whether new or not, are updated. A source that was
        // deleted earlier in the loop is null here, matches neither branch and is skipped.
        // Brackets get no item of their own.
        if (inDiagram.contains(source) || isJoin(source)) {
            if (!sharing)
                sharing.emplace();
            _drawer.updateComponentInDiagram(source);
        } else if (source && !dynamic_cast<SQLBracketedSourceNodeComponent*>(source.get())) {
            sharing.reset();
            // The first new item uses up the drop point. If an edit at (300, 200) brings two
            // sources, the first is placed there and the second automatically.
            const QPoint place = std::exchange(_dropPoint, {}).value_or(AutomaticPlace);
            _drawer.addComponentToDiagram(source, place.x(), place.y());
            updateIdentifierOfComponent(source);
            added.push_back(source);
        }
    }
    // The fields of all new tables are asked for at once, and arrive one after the other.
    std::vector<const Source*> fetched;
    for (const WeakRef<Source>& source : added) {
        if (source)
            fetched.push_back(source.get());
    }
    FromEdits::fetchFields(_engine, fetched);
    // Each new item has been scrolled into sight, but a whole query is read from its first table on.
    if (isNewQuery)
        _drawer.resetDiagramScroller();
}

void DiagramSynchronizer::updateFieldSelectionOfAllComponents()
{
    const SQLSelectStmtComponent* statement = Tools::obtainSelectStatement(&_engine);
    if (!statement)
        return;

    // Names the ticked fields by source, with an empty name for the wildcard. "SELECT a.id, a.*,
    // COUNT(a.x)" gives "a" the list "id" and "". The count is left out, as an aggregate is not
    // the plain field.
    std::map<const Source*, std::vector<std::string>> ticks;
    for (const auto& column : statement->select.columns) {
        const auto* field = dynamic_cast<const SQLFieldColumnComponent*>(column.get());
        if (!field || !field->aggregate.empty())
            continue;
        for (const Source* source : obtainSourceComponents(*field, statement->from))
            ticks[source].push_back(field->isWildcard ? std::string() : field->name);
    }
    // Goes through every source, not just those with ticks. For the others the map makes an empty
    // list, so an item whose last column was removed hears of it too.
    for (const Source* source : sourcesOfCurrentLayer(_engine))
        _drawer.updateFieldSelectionOfComponent(source, ticks[source]);
}

void DiagramSynchronizer::placeNewItemAt(QPoint point, const std::function<void()>& edit)
{
    // Neither before nor after the edit is there any waiting for notices, or another item might take the point.
    updateAllSourceComponentInDiagram();
    _dropPoint = point;
    // Runs when the function is left, also by an exception. If the edit added no item, the point
    // would otherwise go to some later one.
    const ScopeExit forget([this] { _dropPoint.reset(); });
    edit();
    updateAllSourceComponentInDiagram();
}

void DiagramSynchronizer::updateAllComponentsUsingIdentifier(const QBIdentifierCandidate* candidate)
{
    // A change to one table's fields can change the columns of subqueries that read from it, so
    // those are shown anew. Any other candidate is a list further up, and null stands for the root
    // of them all.
    if (candidate && isTableLike(candidate->type))
        showFieldsOfSubqueries();
    else
        fetchForgottenFields(candidate ? *candidate : *_engine.identifierCandidateRootNode());
    // Null names no identifier that items could be matched with, so the rest does not apply.
    if (!candidate)
        return;
    // Fields arrive table by table, and the links of each table read the FROM clause as it was read for the others.
    Tools::SharedSourceScopes sharing;
    if (const SQLSelectStmtComponent* statement = Tools::obtainSelectStatement(&_engine)) {
        const SourceNode* root = statement->from.root.get();
        // Shared before the drawer starts, and kept until the end of this function, so that the
        // updates below find the scopes ready.
        sharing.share(Tools::SharedSourceScopes::of(_engine, root, DatabaseTypeNone), root, DatabaseTypeNone);
    }
    _drawer.updateAllComponentsUsingIdentifier(candidate);

    // The drawer goes by the names in the query, and does not know which schema a table without one belongs to.
    for (auto* table : Tools::Identifier::findRelatedSourceComponentsUsingIdentifierCandidate(candidate, &_engine)) {
        if (table->schemaName().empty())
            _drawer.updateItemComponentIdentifierInDiagram(table, candidate);
    }
}

void DiagramSynchronizer::showFieldsOfSubqueries()
{
    for (const Source* source : sourcesOfCurrentLayer(_engine)) {
        if (const auto* subquery = dynamic_cast<const SQLSubquerySourceComponent*>(source))
            showSubqueryFields(subquery, Tools::obtainSubqueryFieldList(&_engine, subquery));
    }
}

/// A new list of schemas or tables comes without the fields that were known below the old one.
void DiagramSynchronizer::fetchForgottenFields(const QBIdentifierCandidate& relisted)
{
    // An empty list is fetched again by every request that passes through it, and that would never end.
    if (relisted.children.empty())
        return;
    std::vector<const Source*> tables;
    for (Source* source : sourcesOfCurrentLayer(_engine)) {
        const DiagramGX::QBGXItem* item = _drawer.itemOfComponent(source);
        if (!item || item->itemBody().rowNames().size() == 1)
            continue;
        // The fields of a subquery follow from its own statement, so it is refreshed by itself.
        // Tables are gathered for one request at the end.
        if (dynamic_cast<const SQLSubquerySourceComponent*>(source))
            refreshItemComponents({source});
        else
            tables.push_back(source);
    }
    // Validation reads the fields of the tables of every layer and subquery too, which no item shows now.
    const SQLSelectStmtComponent* shown = Tools::obtainSelectStatement(&_engine);
    for (const Tools::Validation::CheckedStatement& checked : Tools::Validation::statementsOfQuery(&_engine)) {
        // The tables of the statement on show were dealt with in the loop above.
        if (checked.statement == shown)
            continue;
        for (const Source* source : flattenSourceNodeTree(checked.statement->from.root.get())) {
            if (dynamic_cast<const SQLIdentifierSourceComponent*>(source))
                tables.push_back(source);
        }
    }
    FromEdits::fetchFields(_engine, tables);
}

// Looks up what the engine knows under the source's name and ties the item to it. Needed for a new
// item, and again when the current schema changes and the same name may mean another table.
void DiagramSynchronizer::updateIdentifierOfComponent(Source* source)
{
    const auto lookup = Tools::Identifier::findTargetIdentifierCandidate(source, &_engine, false);
    _drawer.updateItemComponentIdentifierInDiagram(source, lookup.candidate);
}

void DiagramSynchronizer::updateTablesOfCurrentSchema()
{
    std::vector<const Source*> tables;
    for (Source* source : sourcesOfCurrentLayer(_engine)) {
        const auto* table = dynamic_cast<const SQLIdentifierSourceComponent*>(source);
        // Only names without a schema depend on the current one: "orders" is looked up again,
        // while "sales.orders" keeps its meaning.
        if (table && table->schemaName().empty()) {
            updateIdentifierOfComponent(source);
            tables.push_back(source);
        }
    }
    FromEdits::fetchFields(_engine, tables);
}

void DiagramSynchronizer::refreshItemComponents(const std::vector<Source*>& sources)
{
    // The answer for a subquery may come after this object is gone, so the callback holds it
    // weakly and then does nothing.
    const auto showFields = [self = WeakRef(this)](const SQLSubquerySourceComponent* subquery, const auto& names) {
        if (self)
            self->showSubqueryFields(subquery, names);
    };
    std::vector<NamePath> tables;
    for (const Source* source : sources) {
        if (const auto* subquery = dynamic_cast<const SQLSubquerySourceComponent*>(source))
            Tools::obtainAndFetchSubqueryFieldList(&_engine, subquery, showFields);
        else if (dynamic_cast<const SQLIdentifierSourceComponent*>(source))
            tables.push_back(Tools::Identifier::findTargetIdentifierCandidate(source, &_engine, false).path);
    }

    // Subqueries have been started by now. The rest needs both a table and someone to fetch its
    // children.
    if (tables.empty() || !_engine.hasIdentifierCandidateChildrenUpdater())
        return;
    // The requests are all put in the queue first, then started by a single call.
    for (NamePath& table : tables)
        _engine.addRefreshIdentifierCandidateChildrenRequest(std::move(table), true);
    _engine.refreshRequestedIdentifierCandidateChildren(true);
}

void DiagramSynchronizer::showSubqueryFields(const SQLSubquerySourceComponent* subquery,
                                             const std::vector<std::string>& names)
{
    // Presents the names as if they were a table's fields, so that subqueries and tables reach the
    // drawer by the same path. The subquery itself goes along as context data, since it has no
    // identifier of its own.
    QBIdentifierCandidate list{.type = IdentifierTypeSubquery,
                               .contextData = const_cast<SQLSubquerySourceComponent*>(subquery)};
    std::vector<QBIdentifierCandidate> fields;
    for (const std::string& name : names)
        fields.push_back({.parent = &list, .name = name, .type = IdentifierTypeField});
    // A loop of its own, because adding to the vector may move its elements. Pointers to them hold
    // only once the last one is in.
    for (QBIdentifierCandidate& field : fields)
        list.children.push_back(&field);
    // The list and its fields are local, so nothing may hold on to them after this call.
    _drawer.updateAllComponentsUsingIdentifier(&list);
}

std::string DiagramSynchronizer::layoutJSONString()
{
    applyWaitingLayout();
    // Still waiting means that the query is being parsed. The text is then handed back as it came,
    // or a host that saves now would lose the layout.
    if (_waitingLayout)
        return *_waitingLayout;
    updateAllSourceComponentInDiagram();
    // The diagram is brought up to date first, and its present places are stored with those of the
    // other layers before the text is made.
    _drawer.saveDiagramLayout(_shownLayer);
    return _drawer.obtainJsonString(layerPaths(_engine));
}

void DiagramSynchronizer::setLayoutJSONString(const std::string& text)
{
    // Replaces a text that may still be waiting, so the last one set wins.
    _waitingLayout = text;
    applyWaitingLayout();
}

void DiagramSynchronizer::applyWaitingLayout()
{
    if (!_waitingLayout || _engine.isParsingQuery())
        return;
    // Taken out before the update, so that a nested call finds nothing waiting and the text is
    // applied once.
    const std::string text = *std::exchange(_waitingLayout, {});
    // Has to come before the loading. A change of layer saves the places of the old layer, which
    // would otherwise overwrite those just read from the text.
    updateAllSourceComponentInDiagram();
    // The places are applied to the items on show only if the text could be read. Other layers get
    // theirs when they are opened.
    if (_drawer.loadJsonString(text, layerPaths(_engine)))
        _drawer.loadDiagramLayout(_shownLayer);
}

} // namespace QB
