/*
 * Holds the query being edited as a stack of layers, the root statement first and opened
 * subqueries after it, and tells listeners of changes by named notices. A new database type or
 * version replaces the root statement and the whole stack. `modify_noteBeforeEdit` is for the
 * moment before a clause changes and `modify_notify` for the moment after, when layers whose
 * statement is gone are closed before the notice goes out. Layers, schema and host hooks change
 * under `_accessMutex`, which is released again before a listener or hook is called.
 */
#include "core/engine/QBEngine.h"

#include "core/base/Localized.h"
#include "core/engine/CandidateTree.h"
#include "core/model/SourceTree.h"
#include "core/model/sources/SQLIdentifierSourceComponent.h"
#include "core/model/sources/SQLJoinSourceNodeComponent.h"
#include "core/model/sources/SQLSubquerySourceComponent.h"
#include "core/sqlgen/QBQueryComponentStringifier.h"

#include <algorithm>

namespace QB {

QBEngine::QBEngine()
    : _jobs(std::make_shared<EngineJobs>()), _candidates(std::make_unique<CandidateTree>(*this, *_jobs))
{}

QBEngine::~QBEngine()
{
    // Comes before the members are destroyed, since running background jobs may still use them,
    // the candidate tree among them.
    _jobs->close();
}

void QBEngine::setDatabaseInfo(DatabaseType type, int version)
{
    // Copied because the member is overwritten before the payload compares old with new. A change
    // from version 8 to 9 of one type sends "dbTypeChanged" 0 and "dbVersionChanged" 1, and still
    // replaces the main query with an empty one.
    const DatabaseInfo former = _databaseInfo;
    if (former == DatabaseInfo{type, version})
        return;
    {
        const std::lock_guard lock(_accessMutex);
        _databaseInfo = {type, version};
        dbInfoChanged();
    }
    notifyChange(TopLevelQueryComponentLayerChangedNotification, nullptr);
    const PropertyMap payload{{"dbTypeChanged", former.dbType != type ? 1 : 0},
                              {"dbVersionChanged", former.dbVersion != version ? 1 : 0}};
    notifyChange(DatabaseServerChangedNotification, &payload);
}

// The caller holds `_accessMutex`. The stack is rebuilt in the same step as the main query, since
// its layers refer to statements that the assignment destroys.
void QBEngine::dbInfoChanged()
{
    ++_changeCount;
    _mainQuery = createTopLevelQueryComponentForCurrentDatabase();
    _layers = {{_mainQuery.get(), generateTopLevelQueryComponentRootLayerName()}};
}

void QBEngine::setCurrentSchema(const std::string& schema)
{
    if (schema == _currentSchema)
        return;
    {
        const std::lock_guard lock(_accessMutex);
        _currentSchema = schema;
    }
    notifyChange(CurrentSchemaChangedNotification, nullptr);
}

std::unique_ptr<SQLSelectStmtComponent> QBEngine::createTopLevelQueryComponentForCurrentDatabase() const
{
    // Null for a type without SQL, so the root layer then exists without a statement, and users of
    // a layer's component must allow for null.
    return isSQLDatabase(databaseType()) ? std::make_unique<SQLSelectStmtComponent>() : nullptr;
}

std::string QBEngine::generateTopLevelQueryComponentRootLayerName() const
{
    return isSQLDatabase(databaseType()) ? "(" + Localized::MainQuery.text() + ")" : "(Root)";
}

void QBEngine::pushNewLayerTopLevelQueryComponent(AbstractTopLevelQueryComponent* component, const std::string& name)
{
    {
        const std::lock_guard lock(_accessMutex);
        ++_changeCount;
        _layers.push_back({component, name});
    }
    notifyChange(TopLevelQueryComponentLayerChangedNotification, nullptr);
}

void QBEngine::popCurrentLayerTopLevelQueryComponent()
{
    if (_layers.size() <= 1)
        throw std::runtime_error("popCurrentLayerTopLevelQueryComponent: You cannot pop the root layer");
    // Taken before the pop, while the layer is still the last. The value is null when the layer's
    // statement is already gone, as it can be when `closeLayersOfGoneSubqueries` pops it.
    const PropertyMap payload{{"poppedLayer", currentTopLevelQueryComponent()}};
    {
        const std::lock_guard lock(_accessMutex);
        ++_changeCount;
        _layers.pop_back();
    }
    notifyChange(TopLevelQueryComponentLayerChangedNotification, &payload);
}

AbstractTopLevelQueryComponent* QBEngine::currentTopLevelQueryComponent() const
{
    return _layers.empty() ? nullptr : _layers.back().component.get();
}

AbstractTopLevelQueryComponent* QBEngine::topLevelQueryComponent(int layer) const
{
    return layerAt(layer).component;
}

std::string QBEngine::topLevelQueryComponentLayerName(int layer) const
{
    return layerAt(layer).name;
}

const QBEngine::Layer& QBEngine::layerAt(int layer) const
{
    // Layers count from 0 at the root: with two of them, 0 and 1 pass, while -1 and 2 throw.
    if (layer < 0 || layer >= std::ssize(_layers))
        throw std::runtime_error("topLevelQueryComponentLayerName: Out of bound");
    return _layers[layer];
}

ELEMAbstractTopLevelQueryExpr* QBEngine::modify_obtainElement(TopLevelQueryComponentElementEnum element,
                                                              int layer) const
{
    AbstractTopLevelQueryComponent* component = topLevelQueryComponent(layer);
    return component ? component->element(element) : nullptr;
}

void QBEngine::modify_noteBeforeEdit(TopLevelQueryComponentElementEnum element, ELEMAbstractTopLevelQueryExpr* clause)
{
    // Works on the root statement whichever layer is being edited, so a change inside a subquery
    // is covered as well.
    if (auto* query =
            _layers.empty() ? nullptr : dynamic_cast<SQLSelectStmtComponent*>(_layers.front().component.get()))
        noteSubqueryColumnNames(*query);
    auto* from = element == TopLevelQueryComponentElementFrom ? dynamic_cast<ELEMSQLSourceExpr*>(clause) : nullptr;
    if (!from)
        return;
    // The flag is only ever switched on here: a join that had conditions before one edit keeps it
    // through later edits, even after its conditions have been removed.
    for (auto* join : Tools::obtainItemSourceComponents<SQLJoinSourceNodeComponent>(from->root.get()))
        join->hadConditions |= join->hasConditions();
}

std::optional<bool> QBEngine::modify_styleOfNames(TopLevelQueryComponentElementEnum element, int layer) const
{
    // Only the SELECT clause of the root layer has an answer; another clause or layer, or a root
    // that is no SELECT statement, gives none.
    const auto* query = layer == 0 && element == TopLevelQueryComponentElementSelect
                            ? dynamic_cast<const SQLSelectStmtComponent*>(topLevelQueryComponent(0))
                            : nullptr;
    if (!query)
        return std::nullopt;
    return writesFieldsBare(*query, _databaseInfo);
}

void QBEngine::modify_notify(TopLevelQueryComponentElementEnum element, int layer, const void* sender)
{
    modify_notify(std::set{element}, layer, sender);
}

void QBEngine::modify_notify(const std::set<TopLevelQueryComponentElementEnum>& elements, int layer, const void* sender)
{
    // The payload is built now and moved into the job, because the job may run after this call has
    // returned and the caller's set is gone.
    runOnMainThread([this, payload = modifiedPayload(elements, layer, sender)] {
        closeLayersOfGoneSubqueries();
        notifyChange(TopLevelQueryComponentElementModifiedNotification, &payload);
    });
}

void QBEngine::closeLayersOfGoneSubqueries()
{
    // A subquery that an edit has removed takes the layers opened on it along, however late the window learns of it.
    const auto gone = std::ranges::find_if(_layers, [](const Layer& layer) { return !layer.component; });
    // The first layer without a statement goes, and so does everything above it, even if still
    // alive. With layers 0 to 3 and layer 2 gone, `kept` is 2, so 3 and then 2 are popped. With
    // none gone, `kept` is the full size. The minimum of 1 spares the root, which has no statement
    // for a type without SQL.
    const std::size_t kept = std::max<std::size_t>(1, gone - _layers.begin());
    while (_layers.size() > kept)
        popCurrentLayerTopLevelQueryComponent();
}

PropertyMap QBEngine::modifiedPayload(const std::set<TopLevelQueryComponentElementEnum>& elements, int layer,
                                      const void* sender)
{
    PropertyMap payload{{"layer", layer}, {"sender", sender}, {"elements.size", static_cast<int>(elements.size())}};
    // The set yields each clause once in ascending enum order, so two clauses become "elements[0]"
    // and "elements[1]" with "elements.size" 2. The loop variable is an int, so the payload holds
    // plain numbers.
    for (int index = 0; const int element : elements)
        payload[elementKey(index++)] = element;
    return payload;
}

std::string QBEngine::elementKey(int index)
{
    return "elements[" + std::to_string(index) + "]";
}

QBIdentifierCandidate* QBEngine::identifierCandidateRootNode() const
{
    return _candidates->root();
}

void QBEngine::registerIdentifierCandidateChildrenUpdater(CandidateUpdater updater)
{
    const std::lock_guard lock(_accessMutex);
    _candidateUpdater = std::move(updater);
}

bool QBEngine::hasIdentifierCandidateChildrenUpdater() const
{
    const std::lock_guard lock(_accessMutex);
    return _candidateUpdater != nullptr;
}

void QBEngine::triggerIdentifierCandidateChildrenUpdater(IQBIdentifierCandidateAccessor* accessor,
                                                         QBIdentifierCandidate* node) const
{
    // The hook is copied under the lock and called without it: a slow updater then blocks nobody,
    // and the host may register another one meanwhile. The test for an empty hook is needed
    // although `CandidateTree::refresh` asks first, since the hook can be cleared between the two
    // calls.
    std::unique_lock lock(_accessMutex);
    const CandidateUpdater update = _candidateUpdater;
    lock.unlock();
    if (update)
        update(accessor, node);
}

void QBEngine::addRefreshRootIdentifierCandidateChildrenRequest(bool force)
{
    _candidates->addRequest({}, force);
}

void QBEngine::addRefreshIdentifierCandidateChildrenRequest(NamePath path, bool force)
{
    _candidates->addRequest(std::move(path), force);
}

void QBEngine::addRefreshIdentifierCandidateChildrenRequest(const QBIdentifierCandidate* node, bool force)
{
    // The node is turned into names at once, and the walk later looks them up again from the root,
    // so no pointer waits in the queue. A null node gives the empty path, which means the root.
    // The tree's own mutex is taken inside this lock; taking the two in the reverse order
    // elsewhere could deadlock.
    const std::lock_guard lock(_accessMutex);
    _candidates->addRequest(node ? node->namePath() : NamePath(), force);
}

void QBEngine::refreshRequestedIdentifierCandidateChildren(bool inBackground)
{
    _candidates->refreshRequested(inBackground);
}

void QBEngine::fetchMissingIdentifierCandidateChildren(const std::set<NamePath>& paths)
{
    // Runs on the calling thread and forces nothing, so a named path whose node already has
    // children is not fetched again. If another thread is walking and this is the main thread, the
    // paths are left to that walk and the call returns before they are fetched.
    _candidates->fetchMissing(paths);
}

bool QBEngine::isRefreshingIdentifierCandidateChildren() const
{
    return _candidates->isRefreshing();
}

std::uint64_t QBEngine::candidateChangeCount() const
{
    return _candidates->publishCount();
}

bool QBEngine::hasIdentifierCandidateRequestsAhead() const
{
    return _candidates->hasRequestsAhead();
}

std::vector<NamePath> QBEngine::findAllIdentifierRefreshPathInCurrentQueryLevel() const
{
    const auto* statement = dynamic_cast<const SQLSelectStmtComponent*>(currentTopLevelQueryComponent());
    if (!statement)
        return {};

    // Covers the innermost open layer alone. Each path has two parts, schema and table, and a
    // table that stands twice in FROM is listed twice.
    std::vector<NamePath> paths;
    for (const auto* table :
         Tools::obtainItemSourceComponents<SQLIdentifierSourceComponent>(statement->from.root.get()))
        paths.push_back({table->schemaName(_currentSchema), table->name});
    return paths;
}

void QBEngine::registerForeignKeySearcher(ForeignKeySearcher searcher)
{
    const std::lock_guard lock(_accessMutex);
    _foreignKeySearcher = std::move(searcher);
}

QBEngine::ForeignKeys QBEngine::triggerForeignKeySearcher(const QBIdentifierObjectPath& table,
                                                          const std::set<QBIdentifierObjectPath>& others) const
{
    // Copied and called unlocked, as the candidate updater is; without a searcher the result is
    // empty.
    std::unique_lock lock(_accessMutex);
    const ForeignKeySearcher search = _foreignKeySearcher;
    lock.unlock();
    return search ? search(table, others) : ForeignKeys();
}

void QBEngine::runInBackground(Callback::Job job) const
{
    _jobs->runInBackground(std::move(job));
}

void QBEngine::runOnMainThread(Callback::Job job) const
{
    _jobs->runOnMainThread(std::move(job));
}

QBEngine::ListenerHandle QBEngine::registerNotifyChangeListener(const std::string& name, Listener listener)
{
    // One counter serves all names, so a handle is not given out twice, but it can be unregistered
    // only under the name it was registered for.
    _listeners[name][++_lastListener] = std::move(listener);
    return _lastListener;
}

void QBEngine::unregisterNotifyChangeListener(const std::string& name, ListenerHandle handle)
{
    _listeners[name].erase(handle);
}

void QBEngine::notifyChange(const std::string& name, const PropertyMap* payload)
{
    // Listeners may come and go while they are called, and one may even delete the engine.
    const WeakRef<QBEngine> self = this;
    // The loop goes over a copy, so a listener added during the notice waits for the next one, and
    // a listener that unregisters itself does not destroy the function being run. The live map is
    // asked before each call, to skip those removed meanwhile. `self` must be tested first, as the
    // map is gone along with the engine.
    for (const auto& [handle, listener] : std::map(_listeners[name])) {
        if (self && _listeners[name].contains(handle))
            listener(name, payload);
    }
    if (self)
        notified(name, payload);
}

} // namespace QB
