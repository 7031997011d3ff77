// How SQL text gets into the engine and out of it.

#include "core/base/Failure.h"
#include "core/base/ScopeExit.h"
#include "core/bridge/QBQueryParser.h"
#include "core/engine/QBEngine.h"
#include "core/sqlgen/QBQueryComponentStringifier.h"

#include <algorithm>

namespace QB {

/// One text on its way from the worker that reads it to the main thread. The worker fills a statement of its own,
/// since the panels go on showing the layer's meanwhile.
struct QBEngine::Parse {
    std::int64_t number = 0;
    QBInstanceIdPool::Id targetId = QBInstanceIdPool::NoId;
    ParseOutcomeCallback callback;
    std::unique_ptr<SQLSelectStmtComponent> statement; ///< null for a database without SQL
    QBQueryParser::ElementSet changed;
    std::string message;
    QBRange range;
};

void QBEngine::parseQuery(const std::string& sql, ParseCallback callback)
{
    if (!callback)
        return startParse(sql, {});
    startParse(sql, [callback = std::move(callback)](ParseOutcome outcome, QBRange range) {
        callback(outcome == ParseOutcome::Read, range);
    });
}

void QBEngine::startParse(const std::string& sql, ParseOutcomeCallback callback)
{
    const auto parse = std::make_shared<Parse>();
    parse->number = ++_lastParse;
    parse->callback = std::move(callback);
    parse->statement = createTopLevelQueryComponentForCurrentDatabase();
    if (!_layers.empty())
        parse->targetId = _layers.back().component.id();

    ++_runningParses;
    runInBackground([this, parse, sql, type = databaseType(), schema = _currentSchema] {
        try {
            QBQueryParser::parse(parse->statement.get(), sql, type, schema, &parse->changed, &parse->message,
                                 &parse->range);
        } catch (const std::exception& error) {
            parse->changed.clear();
            parse->range = {};
            parse->message = reportFailure(error.what());
        }
        runOnMainThread([this, parse] { finishParse(*parse); });
    });
}

void QBEngine::finishParse(Parse& parse)
{
    bool isCurrent = false;
    {
        const ScopeExit finish([this] { --_runningParses; });
        isCurrent = !parse.statement || adopt(parse);
        const ParseOutcome outcome = !isCurrent              ? ParseOutcome::Superseded
                                     : parse.message.empty() ? ParseOutcome::Read
                                                             : ParseOutcome::Refused;
        if (parse.callback)
            parse.callback(outcome, outcome == ParseOutcome::Read ? parse.range : QBRange());
    }
    if (!isCurrent)
        return;

    // From here on the host is free to delete the engine, and a listener may do so.
    const WeakRef<QBEngine> self = this;
    const PropertyMap modified = modifiedPayload(parse.changed, currentTopLevelQueryComponentLayer(), this);
    notifyChange(TopLevelQueryComponentElementModifiedNotification, &modified);
    if (self && !parse.message.empty()) {
        const PropertyMap refusal{{"message", parse.message}};
        notifyChange(ParsingQueryUnsupportedNotification, &refusal);
    }
    if (self)
        refreshTablesOfCurrentLayer();
}

/// Moves the result into its layer. False when it comes too late.
bool QBEngine::adopt(Parse& parse)
{
    const auto layer =
        std::ranges::find(_layers, parse.targetId, [](const Layer& each) { return each.component.id(); });
    if (layer == _layers.end() || layer->shownParse > parse.number)
        return false;
    if (parse.changed.empty())
        return true;
    ++_changeCount;
    layer->shownParse = parse.number;
    const WeakRef target = dynamic_cast<SQLSelectStmtComponent*>(layer->component.get());

    // Subqueries that were opened meanwhile belong to the clauses that are about to go.
    for (const auto index = layer - _layers.begin(); currentTopLevelQueryComponentLayer() > index;)
        popCurrentLayerTopLevelQueryComponent();

    const std::lock_guard lock(_accessMutex);
    if (target)
        target->takeClausesFrom(*parse.statement);
    return target != nullptr;
}

void QBEngine::refreshTablesOfCurrentLayer()
{
    if (!hasIdentifierCandidateChildrenUpdater())
        return;
    for (NamePath& path : findAllIdentifierRefreshPathInCurrentQueryLevel())
        addRefreshIdentifierCandidateChildrenRequest(std::move(path), false);
    refreshRequestedIdentifierCandidateChildren(true);
}

std::string QBEngine::buildQuery() const
{
    return stringifyComponent(_mainQuery.get(), _databaseInfo, _currentSchema);
}

} // namespace QB
