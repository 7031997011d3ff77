#include "core/tools/SubqueryFields.h"

#include "core/base/Strings.h"
#include "core/engine/QBEngine.h"
#include "core/model/Components.h"
#include "core/model/SourceTree.h"
#include "core/tools/IdentifierLookup.h"
#include "core/tools/detail/JoinKinds.h"
#include "core/tools/detail/SourceScopes.h"

#include <algorithm>
#include <unordered_set>

namespace QB::Tools {

namespace {

/// Gathers the names that a subquery offers, and the paths of the tables whose fields it would need for the rest.
class FieldCollector {
public:
    std::vector<std::string> names;
    std::set<NamePath> missingTables;
    bool hasUnknownNames = false; ///< a column that the server names by a rule of its own, or a source without fields

    FieldCollector(const QBEngine* engine, const SQLSubquerySourceComponent* subquery) : _engine(engine)
    {
        addSource(subquery);
    }

    /// The names of one column of the statement, each as often as the server gives it.
    FieldCollector(const QBEngine* engine, SQLSelectStmtComponent& statement, const SQLAbstractColumnComponent& column)
        : _engine(engine), _keepsRepeats(true)
    {
        const auto* field = dynamic_cast<const SQLFieldColumnComponent*>(&column);
        if (field && field->isWildcard && field->aggregate.empty())
            addStar(*field, statement.from.root);
        else if (column.alias.empty() && (!field || !field->aggregate.empty()))
            hasUnknownNames = true;
        else
            addName(field && field->alias.empty() ? field->name : column.alias);
    }

private:
    void addStatement(SQLSelectStmtComponent& statement)
    {
        std::vector<const SQLFieldColumnComponent*> stars;
        for (const auto& column : statement.select.columns) {
            const auto* field = dynamic_cast<const SQLFieldColumnComponent*>(column.get());
            if (field && field->isWildcard && field->aggregate.empty())
                stars.push_back(field);
            else if (column->alias.empty() && (!field || !field->aggregate.empty()))
                hasUnknownNames = true;
            else
                addName(field && field->alias.empty() ? field->name : column->alias);
        }
        if (statement.select.columns.empty())
            addTree(statement.from.root.get());
        for (const SQLFieldColumnComponent* star : stars)
            addStar(*star, statement.from.root);
    }

    void addStar(const SQLFieldColumnComponent& star, SourceSlot& from)
    {
        if (!star.source && star.path.empty())
            return addTree(from.get());
        const DatabaseType type = _engine ? _engine->databaseType() : DatabaseTypeNone;
        const SQLAbstractSourceComponent* item = Detail::SourceScopes(from.get(), type).itemOf(star);
        if (const SourceNode* node = nodeOfSource(from, item))
            addTree(node);
        else
            addTable(Identifier::findTargetIdentifierCandidate(star.path, _engine));
    }

    void addTree(const SourceNode* root)
    {
        for (const SQLAbstractSourceComponent* source : flattenSourceNodeTree(root)) {
            const auto* join = dynamic_cast<const SQLJoinSourceNodeComponent*>(source);
            if (!_keepsRepeats)
                addSource(source);
            // A join that matches columns by name shows each of those once, which only the server works out.
            else if (join && Detail::matchesByName(*join))
                hasUnknownNames = true;
            else if (!join && !dynamic_cast<const SQLBracketedSourceNodeComponent*>(source))
                addSource(source);
        }
    }

    void addSource(const SQLAbstractSourceComponent* source)
    {
        const auto* subquery = dynamic_cast<const SQLSubquerySourceComponent*>(source);
        if (subquery && subquery->statement)
            addStatement(*subquery->statement);
        else
            addTable(Identifier::findTargetIdentifierCandidate(source, _engine, true));
    }

    void addTable(const Identifier::CandidateLookup& table)
    {
        if (table.path.empty()) {
            hasUnknownNames = true;
            return;
        }
        if (!table.candidate || table.candidate->children.empty()) {
            missingTables.insert(table.path);
            return;
        }
        for (const QBIdentifierCandidate* child : table.candidate->children) {
            if (child->type == IdentifierTypeField)
                addName(child->name);
        }
    }

    void addName(const std::string& name)
    {
        if (!name.empty() && (_seen.insert(name).second || _keepsRepeats))
            names.push_back(name);
    }

    const QBEngine* _engine;
    bool _keepsRepeats = false;
    std::unordered_set<std::string> _seen;
};

using SubqueryRef = WeakRef<const SQLSubquerySourceComponent>;

void fetchMissingTables(QBEngine* engine, const SubqueryRef& subquery)
{
    std::unique_lock lock(engine->queryComponentAccessMutex());
    const std::set<NamePath> tables = FieldCollector(engine, subquery).missingTables;
    lock.unlock();

    if (!tables.empty() && engine->hasIdentifierCandidateChildrenUpdater())
        engine->fetchMissingIdentifierCandidateChildren(tables);
}

} // namespace

std::vector<std::string> obtainSubqueryFieldList(const QBEngine* engine, const SQLSubquerySourceComponent* subquery)
{
    return FieldCollector(engine, subquery).names;
}

std::optional<std::vector<std::string>> obtainKnownSubqueryFieldList(const QBEngine* engine,
                                                                     const SQLSubquerySourceComponent* subquery)
{
    FieldCollector collector(engine, subquery);
    if (!subquery || !subquery->statement || collector.hasUnknownNames || !collector.missingTables.empty())
        return std::nullopt;
    return std::move(collector.names);
}

namespace {

/// Calls `visit` with the names of each column of the select list, and the component that stands for the column: the
/// statement for the star of an empty list. Columns whose names are not all known are left out.
template <class Visit>
void visitColumnNames(const QBEngine* engine, SQLSelectStmtComponent& statement, Visit visit)
{
    const auto check = [&](const SQLAbstractColumnComponent& column, const AbstractQueryComponent& component) {
        FieldCollector collector(engine, statement, column);
        if (!collector.hasUnknownNames && collector.missingTables.empty())
            visit(collector.names, component);
    };
    for (const auto& column : statement.select.columns) {
        if (column)
            check(*column, *column);
    }
    if (statement.select.columns.empty()) {
        SQLFieldColumnComponent star;
        star.isWildcard = true;
        check(star, statement);
    }
}

} // namespace

std::vector<const AbstractQueryComponent*> obtainColumnsOfTakenNames(const QBEngine* engine,
                                                                     SQLSelectStmtComponent& statement)
{
    std::vector<const AbstractQueryComponent*> columns;
    std::unordered_set<std::string> taken;
    visitColumnNames(engine, statement,
                     [&](const std::vector<std::string>& names, const AbstractQueryComponent& column) {
                         bool isTaken = false;
                         for (const std::string& name : names)
                             isTaken = !taken.insert(String::convertToUpperStdString(name)).second || isTaken;
                         if (isTaken)
                             columns.push_back(&column);
                     });
    return columns;
}

bool givesNameTwice(const QBEngine* engine, const SQLSubquerySourceComponent* subquery,
                    const std::function<bool(const std::string&)>& isName)
{
    int count = 0;
    if (subquery && subquery->statement) {
        visitColumnNames(engine, *subquery->statement, [&](const std::vector<std::string>& names, const auto&) {
            count += static_cast<int>(std::ranges::count_if(names, isName));
        });
    }
    return count > 1;
}

void obtainAndFetchSubqueryFieldList(QBEngine* engine, const SQLSubquerySourceComponent* subquery,
                                     SubqueryFieldListCallback callback)
{
    const SubqueryRef target = subquery;
    // The names are read at the last moment, so they are those of the subquery as the user has left it.
    Callback::Job answer = [engine, target, callback = std::move(callback)] {
        if (target && callback)
            callback(target, obtainSubqueryFieldList(engine, target));
    };
    engine->runInBackground([engine, target, answer = std::move(answer)] {
        // One table that cannot be read must not leave the caller waiting for the other names.
        std::exception_ptr failure;
        try {
            fetchMissingTables(engine, target);
        } catch (...) {
            failure = std::current_exception();
        }
        engine->runOnMainThread(answer);
        if (failure)
            std::rethrow_exception(failure);
    });
}

} // namespace QB::Tools
