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
    bool hasNameTwice = false;    ///< two columns of one name in any letter case, that no join by names makes one

    FieldCollector(const QBEngine* engine, const SQLSubquerySourceComponent* subquery) : _engine(engine)
    {
        addSource(subquery);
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
        // A join by names gives the columns that it matches once, which is not told apart here.
        const auto joins = obtainItemSourceComponents<SQLJoinSourceNodeComponent>(root);
        const bool merges = std::ranges::any_of(joins, [](const auto* join) { return Detail::matchesByName(*join); });
        _mergingTrees += merges;
        for (const SQLAbstractSourceComponent* source : flattenSourceNodeTree(root))
            addSource(source);
        _mergingTrees -= merges;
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
        if (name.empty())
            return;
        if (!_folded.insert(String::convertToUpperStdString(name)).second && _mergingTrees == 0)
            hasNameTwice = true;
        if (_seen.insert(name).second)
            names.push_back(name);
    }

    const QBEngine* _engine;
    std::unordered_set<std::string> _seen;
    std::unordered_set<std::string> _folded;
    int _mergingTrees = 0;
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

bool offersNameTwice(const QBEngine* engine, const SQLSubquerySourceComponent* subquery)
{
    return subquery && subquery->statement && FieldCollector(engine, subquery).hasNameTwice;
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
