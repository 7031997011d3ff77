/*
 * Connects a diagram drawer to a query engine and plays the part of the panel around them. What
 * the user does reaches the drawer's callbacks, which either edit the query through the tools or
 * write down a request as text. An edit does not touch the diagram itself: the engine posts a
 * notification, and the observers compare the query with what is shown and bring the drawer in
 * step. Fields take a similar way, as they are requested from the engine and passed to the drawer
 * when the update ends.
 */
#include "diagram/WiredDiagram.h"

#include "core/engine/QBIdentifierCandidate.h"
#include "core/model/Components.h"
#include "core/model/SourceTree.h"
#include "core/sqlgen/QBQueryComponentStringifier.h"
#include "core/tools/FieldSelection.h"
#include "core/tools/IdentifierLookup.h"
#include "core/tools/JoinEdits.h"
#include "core/tools/JoinQueries.h"
#include "core/tools/QBComponentsListLayout.h"
#include "core/tools/Searches.h"
#include "core/tools/SubqueryFields.h"

#include <algorithm>
#include <utility>

namespace QB::Testing {

namespace {

using Join = SQLJoinSourceNodeComponent;
using Tools::Identifier::findTargetIdentifierCandidate;

constexpr auto From = TopLevelQueryComponentElementFrom;
constexpr char Schema[] = "shop";

// A table goes by its name even if it has an alias; any other source goes by its alias, which may
// be empty. The source must not be null.
std::string nameOf(const SQLAbstractSourceComponent* source)
{
    const auto* table = dynamic_cast<const SQLIdentifierSourceComponent*>(source);
    return table ? table->name : source->alias;
}

// For example, 49, ',' and 44 give "49,44", and 150, 'x' and 170 give "150x170".
std::string textOf(int first, char separator, int second)
{
    return std::to_string(first) + separator + std::to_string(second);
}

} // namespace

// The order matters: the engine gets its database, schema and catalogue before the drawer is
// attached, and the observers are in place before the first names are requested. The callbacks and
// observers hold `this`, so the object has to stay where it was built.
WiredDiagram::WiredDiagram(Catalog tables) : catalog(std::move(tables))
{
    engine.setDatabaseInfo(DatabaseTypeSQLite, 0);
    engine.setCurrentSchema(Schema);
    catalog.serve(engine);
    drawer.setupDiagram(&view, makeCallbacks());
    drawer.setEngine(&engine);

    const auto observe = [this](std::string_view name, NotificationCenter::Observer observer) {
        // The subscriptions are in the member declared last, which is destroyed first, while the
        // drawer and the engine that the observers use still exist.
        _subscriptions.push_back(
            NotificationCenter::defaultCenter().addObserver(name, engine.identifier(), std::move(observer)));
    };
    observe(TopLevelQueryComponentElementDidModifyNotification, [this](const Notification& notice) {
        // The ticks follow every modification, because a change of SELECT or of FROM can alter
        // them. Sources come first, so that a new item is there before its ticks are set.
        if (namesElement(notice, From))
            updateSources();
        updateTicks();
    });
    observe(TopLevelQueryComponentLayerDidChangeNotification, [this](const Notification&) {
        // Another layer has its own FROM, so nothing on display is kept and all its sources are
        // added as new ones.
        drawer.resetDiagram();
        updateSources();
    });
    observe(IdentifierCandidateChildrenUpdateDidEndNotification, [this](const Notification& notice) {
        drawer.updateAllComponentsUsingIdentifier(
            notice.pointer<QBIdentifierCandidate>(IdentifierCandidateNotificationKeyCandidate));
    });

    engine.addRefreshRootIdentifierCandidateChildrenRequest(false);
    engine.addRefreshIdentifierCandidateChildrenRequest(NamePath{Schema}, false);
    // The two calls above only note what is wanted; this one has the engine carry it out.
    engine.refreshRequestedIdentifierCandidateChildren(true);
}

QBGXDiagramDrawer::Callbacks WiredDiagram::makeCallbacks()
{
    using namespace Tools::SQL;
    QBGXDiagramDrawer::Callbacks callbacks;
    callbacks.changeDiagramHintVisibility = [this](bool isEmpty) { showsHint = isEmpty; };
    callbacks.removeItemComponents = [this](auto& sources) { removeSources(sources); };
    callbacks.removeJoinComponents = [this](const auto& links) { removeJoins(&engine, this, links); };
    callbacks.refreshItemComponents = [this](const auto& sources) { refresh(sources); };
    callbacks.obtainJoinComponentDisplayInfo = [this](Join* join, auto& left, auto& right) {
        findDisplayInfoOfJoinComponent(&engine, join, left, right);
    };
    callbacks.obtainJoinComparedFields = [this](Join* join, auto& comparisons) {
        comparisons = obtainComparedFields(&engine, join);
    };
    callbacks.checkItemComponentsSideOnJoinComponent = [this](Join* join, const auto& items, auto& left, auto& right) {
        const SourceNode* root = Tools::obtainFromSQLExpression(&engine)->root.get();
        // The drawer knows joins as components while the tool works on the tree, so the node of
        // the join is looked up first.
        checkItemComponentsSideOnJoinComponent(root, nodeOf(join), items, left, right);
    };
    callbacks.changeItemComponentFieldSelection = [this](Source* source, const std::string& field, bool selected) {
        changeItemComponentFieldSelection(&engine, this, source, field, selected);
    };
    callbacks.makeJoinLinkIfNecessary = [this](Source* a, const auto& fieldA, Source* b, const auto& fieldB) {
        makeJoinLinkIfNecessary(&engine, this, a, fieldA, b, fieldB);
    };
    callbacks.obtainSubquerySQL = [this](SQLSubquerySourceComponent* subquery) {
        return stringifyComponent(subquery->statement.get(), engine.databaseInfo(), Schema);
    };
    callbacks.openSubqueryLayer = [this](SQLSubquerySourceComponent* subquery) {
        // The diagram changes only through the notification that follows from this.
        engine.pushNewLayerTopLevelQueryComponent(subquery->statement.get(), subquery->alias);
    };
    callbacks.changeComponentFocus = [this](AbstractQueryComponent* component, bool isFocused) {
        if (isFocused)
            focused.insert(component);
        else
            focused.erase(component);
    };
    wireRequests(callbacks);
    return callbacks;
}

void WiredDiagram::wireRequests(QBGXDiagramDrawer::Callbacks& callbacks)
{
    // The returned callback copies `what`, because it is kept by the drawer long after this call
    // has ended. Only the helper itself is temporary.
    const auto editorOf = [this](const std::string& what) {
        return [this, what](Source* source, int x, int y, int width, int height) {
            requests.push_back(what + " of " + nameOf(source) + " at " + textOf(x, ',', y) + " " +
                               textOf(width, 'x', height));
        };
    };
    callbacks.editItemComponentAlias = editorOf("alias");
    callbacks.editSubquerySQL = editorOf("SQL");
    callbacks.editJoinComponent = [this](Join*, SQLCompareConditionComponent* comparison, int x, int y, bool) {
        // A null comparison means that the join as a whole is to be edited.
        requests.push_back((comparison ? "comparison at " : "join at ") + textOf(x, ',', y));
    };
    callbacks.addWhereItemFieldComparison = [this](Source* source, const std::string& field, CompareOp op) {
        // The operator is written as its enum value, as is the direction further down.
        requests.push_back("where " + nameOf(source) + "." + field + " " + std::to_string(op));
    };
    callbacks.addGroupByItemField = [this](Source* source, const std::string& field) {
        requests.push_back("group by " + nameOf(source) + "." + field);
    };
    callbacks.addOrderByItemField = [this](Source* source, const std::string& field, OrderDirection direction) {
        requests.push_back("order by " + nameOf(source) + "." + field + " " + std::to_string(direction));
    };
}

SourceNode* WiredDiagram::nodeOf(const Join* join) const
{
    return nodeOfSource(Tools::obtainFromSQLExpression(&engine)->root, join);
}

SQLIdentifierSourceComponent* WiredDiagram::addTable(const std::string& name, std::optional<QPoint> dropPoint)
{
    auto table = std::make_unique<SQLIdentifierSourceComponent>(NamePath{Schema}, name);
    // The query becomes the owner below, so the address is taken before the move. It is valid for
    // as long as the table stays in the query.
    SQLIdentifierSourceComponent* added = table.get();
    // This has to be set before the edit, since updateSources() reads it when the engine reports
    // the change.
    _dropPoint = dropPoint;
    addSource(std::move(table));
    return added;
}

void WiredDiagram::addSource(std::unique_ptr<Source> source)
{
    editFrom([&source](ELEMSQLSourceExpr& from) {
        auto leaf = std::make_unique<SourceNode>(std::move(source));
        // The tree grows to the left: a, b and c become ((a, b), c), and the newest join is always
        // the root. The first source of an empty FROM becomes the root by itself, without a join.
        from.root = from.root ? std::make_unique<SourceNode>(std::make_unique<Join>(JoinTypeComma),
                                                             std::move(from.root), std::move(leaf))
                              : std::move(leaf);
    });
}

void WiredDiagram::join(Source* left, const std::string& leftField, Source* right, const std::string& rightField,
                        JoinType type)
{
    // The tool makes its own modification, and another type than inner is set by a second one. The
    // cast there needs a join at the root, which two sources in FROM ensure.
    Tools::SQL::makeJoinLinkIfNecessary(&engine, this, left, leftField, right, rightField);
    if (type != JoinTypeInner)
        editFrom([type](ELEMSQLSourceExpr& from) { static_cast<Join&>(*from.root->value).joinType = type; });
}

void WiredDiagram::removeSources(const std::vector<Source*>& sources)
{
    QBComponentsListLayout layout;
    // The tool removes rows of a list rather than sources, so a list of the present FROM is laid
    // out just to find the rows.
    layout.setupLayout(Tools::obtainSelectStatement(&engine), From);
    QBComponentsListLayout::Items rows;
    for (const Source* source : sources)
        rows.push_back(layout.layoutItemOf(source));
    layout.removeItems(&engine, From, this, rows);
}

void WiredDiagram::editFrom(const std::function<void(ELEMSQLSourceExpr&)>& edit)
{
    // `edit` is held by reference, so it must run before modify() returns. It works on the FROM of
    // the layer on display, which may be that of a subquery.
    const auto block = [&edit](ELEMSQLSourceExpr* from) {
        edit(*from);
        return true;
    };
    engine.modify<ELEMSQLSourceExpr>(From, engine.currentTopLevelQueryComponentLayer(), block, this);
}

void WiredDiagram::refresh(const std::vector<Source*>& sources)
{
    const auto showFields = [this](const SQLSubquerySourceComponent* subquery, const std::vector<std::string>& names) {
        // The vector gets its full size at once, as the list keeps pointers to its elements and
        // growing would make them invalid. Everything here lives only until the drawer has been
        // updated.
        std::vector<QBIdentifierCandidate> fields(names.size());
        QBIdentifierCandidate list{.type = IdentifierTypeSubquery,
                                   .contextData = const_cast<SQLSubquerySourceComponent*>(subquery)};
        for (size_t index = 0; index < names.size(); ++index) {
            fields[index].name = names[index];
            list.children.push_back(&fields[index]);
        }
        drawer.updateAllComponentsUsingIdentifier(&list);
    };
    // Subqueries have no entry among the engine's identifiers, so their fields are worked out from
    // the statement. A table without a known candidate is passed over.
    for (Source* source : sources) {
        if (auto* subquery = dynamic_cast<SQLSubquerySourceComponent*>(source))
            Tools::obtainAndFetchSubqueryFieldList(&engine, subquery, showFields);
        else if (const auto* candidate = findTargetIdentifierCandidate(source, &engine, false).candidate)
            engine.addRefreshIdentifierCandidateChildrenRequest(candidate, true);
    }
    engine.refreshRequestedIdentifierCandidateChildren(true);
}

void WiredDiagram::updateSources()
{
    std::vector<Source*> sources = flattenSourceNodeTree(Tools::obtainFromSQLExpression(&engine)->root.get());
    // A link needs its items, so all joins go behind the other sources. The partition is stable,
    // which keeps the items in the order of FROM when they are placed.
    std::ranges::stable_partition(sources, [](Source* source) { return !dynamic_cast<Join*>(source); });
    const std::vector<Source*> shown = drawer.componentsInDiagram();
    for (Source* source : shown) {
        // Sources are compared by address, so one replaced by an equal copy is removed here and
        // added again below.
        if (std::ranges::find(sources, source) == sources.end())
            drawer.removeComponentFromDiagram(source);
    }
    for (Source* source : sources) {
        if (std::ranges::find(shown, source) != shown.end()) {
            drawer.updateComponentInDiagram(source);
            continue;
        }
        // The first new source uses up the drop point, and the others get -1,-1, which leaves the
        // place to the drawer. Adding a second table also adds a comma join, but the sorting above
        // makes sure that the table comes first and gets the point.
        const QPoint point = std::exchange(_dropPoint, std::nullopt).value_or(QPoint(-1, -1));
        drawer.addComponentToDiagram(source, point.x(), point.y());
        if (const auto* candidate = findTargetIdentifierCandidate(source, &engine, false).candidate) {
            // Fields that are already known appear at once; the request after it fetches the rest,
            // which arrive through the observer.
            drawer.updateAllComponentsUsingIdentifier(candidate);
            engine.addRefreshIdentifierCandidateChildrenRequest(candidate, false);
        }
    }
    engine.refreshRequestedIdentifierCandidateChildren(true);
}

void WiredDiagram::updateTicks()
{
    std::map<const Source*, std::vector<std::string>> fieldsOfSource;
    for (const auto& column : Tools::obtainSelectSQLExpression(&engine)->columns) {
        // Columns that are expressions belong to no row of an item and are left out.
        if (const auto* field = dynamic_cast<const SQLFieldColumnComponent*>(column.get()))
            fieldsOfSource[field->source].push_back(field->name);
    }
    for (Source* source : flattenSourceNodeTree(Tools::obtainFromSQLExpression(&engine)->root.get()))
        drawer.updateFieldSelectionOfComponent(source, fieldsOfSource[source]);
}

} // namespace QB::Testing
