// The hub of one window's query. It owns the model and the tree of database objects; every edit goes through
// `modify`, and every change leaves it as a notice. The host creates the subclass QBEngine_MAC.
//
// Its operations are for the main thread unless they say otherwise. Another thread may read the model, the layers,
// the database information and the candidates while it holds the access mutex.
#pragma once

#include "core/base/Callback.h"
#include "core/base/QBRange.h"
#include "core/base/QBVariant.h"
#include "core/base/WeakRef.h"
#include "core/engine/EngineNotifications.h"
#include "core/engine/IQBIdentifierCandidateAccessor.h"
#include "core/model/SQLSelectStmtComponent.h"

#include <atomic>
#include <concepts>
#include <cstdio>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>

namespace QB {

class CandidateTree;
class EngineJobs;

class QBEngine : public Instance {
public:
    using ListenerHandle = std::int64_t;
    using Listener = std::function<void(const std::string& name, const PropertyMap* payload)>;
    using ParseCallback = std::function<void(bool succeeded, QBRange range)>;

    /// How a text given to `parseQuery` ended.
    enum class ParseOutcome {
        Read,       ///< The layer shows it.
        Refused,    ///< The layer is empty, and ParsingQueryUnsupportedNotification follows with the reason.
        Superseded, ///< A later text, or the end of its layer, came first. Nothing changed, and no notice follows.
    };
    using ParseOutcomeCallback = std::function<void(ParseOutcome outcome, QBRange range)>;

    /// Fills the children of a candidate (null for the root) before it returns. Runs on the refresh's thread.
    using CandidateUpdater = std::function<void(IQBIdentifierCandidateAccessor*, QBIdentifierCandidate*)>;

    /// Pairs of a referring and a referred field.
    using ForeignKeys = std::set<std::pair<QBIdentifierFieldPath, QBIdentifierFieldPath>>;

    /// Gives the foreign keys between a table and some others. Runs on the dispatched thread.
    using ForeignKeySearcher =
        std::function<ForeignKeys(const QBIdentifierObjectPath& table, const std::set<QBIdentifierObjectPath>& others)>;

    QBEngine();

    /// Safe whenever `isParsingQuery` and `isRefreshingIdentifierCandidateChildren` are false: it drops the jobs that
    /// are queued and waits for those that are running.
    virtual ~QBEngine();

    QBInstanceIdPool::Id id() const { return instanceId(); }
    std::recursive_mutex& queryComponentAccessMutex() const { return _accessMutex; }

    // The server

    DatabaseInfo databaseInfo() const { return _databaseInfo; }
    DatabaseType databaseType() const { return _databaseInfo.dbType; }
    int databaseVersion() const { return _databaseInfo.dbVersion; }

    /// Any change, even of the version alone, discards the query and starts an empty one.
    void setDatabaseInfo(DatabaseType type, int version);

    /// The schema that sources without a qualifier belong to.
    std::string currentSchema() const { return _currentSchema; }
    void setCurrentSchema(const std::string& schema);

    // Layers: the main query is layer 0, and each subquery that the user has opened is one more.

    /// An empty statement; null for a database without SQL.
    std::unique_ptr<SQLSelectStmtComponent> createTopLevelQueryComponentForCurrentDatabase() const;

    /// The component stays its subquery's.
    void pushNewLayerTopLevelQueryComponent(AbstractTopLevelQueryComponent* component, const std::string& name);

    /// Throws std::runtime_error at the root layer.
    void popCurrentLayerTopLevelQueryComponent();

    /// The index of the last layer; -1 until the database information is set.
    int currentTopLevelQueryComponentLayer() const { return static_cast<int>(_layers.size()) - 1; }

    /// Null when there is no layer, or the database has no SQL.
    AbstractTopLevelQueryComponent* currentTopLevelQueryComponent() const;

    /// These two throw std::runtime_error for a layer that does not exist.
    AbstractTopLevelQueryComponent* topLevelQueryComponent(int layer) const;
    std::string topLevelQueryComponentLayerName(int layer) const;

    // Edits

    /// Runs `block` on one clause under the access mutex. When it answers true, one notice follows through the
    /// main-thread hook and names `sender`. A clause that is missing or no `ELEM` is reported on standard error.
    template <class ELEM = ELEMAbstractTopLevelQueryExpr>
    void modify(TopLevelQueryComponentElementEnum element, int layer,
                const std::type_identity_t<std::function<bool(ELEM*)>>& block, const void* sender);

    /// Grows with every change of the query: each modification (before its block runs and after it has changed
    /// something), each text read into a layer, each layer opened or closed, and each change of the server. What is
    /// read of the query may be kept while it stays the same. For the main thread.
    std::uint64_t changeCount() const { return _changeCount; }

    /// Null when the layer has no component.
    ELEMAbstractTopLevelQueryExpr* modify_obtainElement(TopLevelQueryComponentElementEnum element, int layer) const;
    /// Before an edit, notes what it may take away: each join of the FROM clause edited notes that it has a condition,
    /// so that one which the edit takes away is waited for, and each subquery of the query notes its columns' names.
    void modify_noteBeforeEdit(TopLevelQueryComponentElementEnum element, ELEMAbstractTopLevelQueryExpr* clause);
    void modify_notify(TopLevelQueryComponentElementEnum element, int layer, const void* sender);
    void modify_notify(const std::set<TopLevelQueryComponentElementEnum>& elements, int layer, const void* sender);
    static constexpr TopLevelQueryComponentElementEnum StyledElements[] = {
        TopLevelQueryComponentElementSelect, TopLevelQueryComponentElementFrom,
        TopLevelQueryComponentElementWhere,  TopLevelQueryComponentElementGroupBy,
        TopLevelQueryComponentElementHaving, TopLevelQueryComponentElementOrderBy};
    /// For an edit of the main query's select list: whether its text writes fields bare, which every clause's text
    /// follows, and those of its subqueries. Empty for any other edit.
    std::optional<bool> modify_styleOfNames(TopLevelQueryComponentElementEnum element, int layer) const;

    // Text

    /// Reads `sql` into the current layer, on the dispatched thread. The model changes on the main thread, just before
    /// `callback` (which may be empty) and the notices. A refused text leaves the layer empty. If the layer is gone by
    /// then, or has taken a later text, nothing changes and no notice follows.
    /// `callback` gets true when the layer shows the text, with the range of the SELECT that was read, and otherwise
    /// false and an empty range: for a refusal and for a text that came too late alike. A callback that takes a
    /// `ParseOutcome` tells these two apart.
    void parseQuery(const std::string& sql, ParseCallback callback = {});
    template <std::invocable<ParseOutcome, QBRange> Callback>
    void parseQuery(const std::string& sql, Callback&& callback)
    {
        startParse(sql, std::forward<Callback>(callback));
    }
    bool isParsingQuery() const { return _runningParses > 0; }

    /// The SQL of the whole query, whichever layer is current.
    std::string buildQuery() const;

    // Database objects. Any thread may add requests and run them, unless it holds the access mutex.

    QBIdentifierCandidate* identifierCandidateRootNode() const;
    void registerIdentifierCandidateChildrenUpdater(CandidateUpdater updater);
    bool hasIdentifierCandidateChildrenUpdater() const;
    void triggerIdentifierCandidateChildrenUpdater(IQBIdentifierCandidateAccessor* accessor,
                                                   QBIdentifierCandidate* node) const;

    /// Without `force`, only children that are not known yet are fetched; the root's are fetched in any case.
    void addRefreshRootIdentifierCandidateChildrenRequest(bool force);
    void addRefreshIdentifierCandidateChildrenRequest(NamePath path, bool force);
    void addRefreshIdentifierCandidateChildrenRequest(const QBIdentifierCandidate* node, bool force);

    /// Runs the requests, shortest path first. A failure of the updater goes to the host's error hook when
    /// `inBackground`, and is otherwise thrown. A call from the main thread or from the updater that finds a refresh
    /// under way leaves its requests to that one and returns.
    void refreshRequestedIdentifierCandidateChildren(bool inBackground);

    /// Runs unforced requests for these paths on the calling thread, for a worker that needs the result. They bypass
    /// the queue, where another thread's refresh could take them and leave the worker to go on without them.
    void fetchMissingIdentifierCandidateChildren(const std::set<NamePath>& paths);

    bool isRefreshingIdentifierCandidateChildren() const;
    /// Grows each time that children the host has listed take their place in the tree. What is read of the candidates
    /// may be kept while it stays the same. For the main thread.
    std::uint64_t candidateChangeCount() const;
    /// Whether the refresh under way has more requests after the one that it is doing, so that more children are
    /// about to arrive.
    bool hasIdentifierCandidateRequestsAhead() const;

    /// Schema and name of every table in the FROM clause of the current layer.
    std::vector<NamePath> findAllIdentifierRefreshPathInCurrentQueryLevel() const;

    void registerForeignKeySearcher(ForeignKeySearcher searcher);

    /// Empty without a searcher. Any thread.
    ForeignKeys triggerForeignKeySearcher(const QBIdentifierObjectPath& table,
                                          const std::set<QBIdentifierObjectPath>& others) const;

    // Jobs that use the engine. They go through the host's hooks, are dropped if the engine is deleted first, and
    // keep it alive while they run. Any thread may hand them in.

    /// What the job throws goes to the host's error hook.
    void runInBackground(Callback::Job job) const;
    void runOnMainThread(Callback::Job job) const;

    // Notices (EngineNotifications.h)

    ListenerHandle registerNotifyChangeListener(const std::string& name, Listener listener);
    void unregisterNotifyChangeListener(const std::string& name, ListenerHandle handle);

    /// Calls the name's listeners in the order of their registration, then `notified`.
    virtual void notifyChange(const std::string& name, const PropertyMap* payload);

protected:
    /// Where a notice leaves the engine for the user interface.
    virtual void notified(const std::string& name, const PropertyMap* payload) = 0;

    /// The key of the payload entry for the changed clause at `index`.
    static std::string elementKey(int index);

private:
    struct Layer {
        WeakRef<AbstractTopLevelQueryComponent> component;
        std::string name;
        std::int64_t shownParse = 0; ///< the number of the last parse that it took
    };
    struct Parse;

    const Layer& layerAt(int layer) const;
    void closeLayersOfGoneSubqueries();
    void dbInfoChanged();
    std::string generateTopLevelQueryComponentRootLayerName() const;

    static PropertyMap modifiedPayload(const std::set<TopLevelQueryComponentElementEnum>& elements, int layer,
                                       const void* sender);

    void startParse(const std::string& sql, ParseOutcomeCallback callback);
    void finishParse(Parse& parse);
    bool adopt(Parse& parse);
    void refreshTablesOfCurrentLayer();

    mutable std::recursive_mutex _accessMutex;
    DatabaseInfo _databaseInfo;
    std::string _currentSchema;
    std::unique_ptr<SQLSelectStmtComponent> _mainQuery;
    std::vector<Layer> _layers;

    std::atomic<int> _runningParses = 0;
    std::uint64_t _changeCount = 0;
    std::int64_t _lastParse = 0;

    std::shared_ptr<EngineJobs> _jobs;
    std::unique_ptr<CandidateTree> _candidates;
    CandidateUpdater _candidateUpdater;
    ForeignKeySearcher _foreignKeySearcher;

    std::map<std::string, std::map<ListenerHandle, Listener>> _listeners;
    ListenerHandle _lastListener = 0;
};

template <class ELEM>
void QBEngine::modify(TopLevelQueryComponentElementEnum element, int layer,
                      const std::type_identity_t<std::function<bool(ELEM*)>>& block, const void* sender)
{
    if (!block)
        throw std::runtime_error("No modification block");

    ++_changeCount;
    std::unique_lock lock(_accessMutex);
    auto* clause = dynamic_cast<ELEM*>(modify_obtainElement(element, layer));
    if (!clause) {
        std::perror("Inconsistent component requested");
        return;
    }
    modify_noteBeforeEdit(element, clause);
    const std::optional<bool> style = modify_styleOfNames(element, layer);
    const bool changed = block(clause);
    lock.unlock();
    if (!changed)
        return;
    ++_changeCount;
    // A change of style writes the names of every clause anew, and the texts of the subqueries of FROM.
    if (style && *style != modify_styleOfNames(element, layer))
        modify_notify(std::set(std::begin(StyledElements), std::end(StyledElements)), layer, sender);
    else
        modify_notify(element, layer, sender);
}

} // namespace QB
