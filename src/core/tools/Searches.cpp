/*
 * Finds statements, clauses, tables and select-list fields in the query that an engine holds. The
 * clause getters go through `currentClause` to the statement of the current layer, while
 * `obtainMainStatement` looks at layer 0. The table search feeds the field search, which needs the
 * table to recognise fields bound to it. Results point into the model and are not owned by the
 * caller, and null or an empty result stands for nothing found.
 */
#include "core/tools/Searches.h"

#include "core/engine/QBEngine.h"
#include "core/model/ComponentCast.h"
#include "core/model/Components.h"

namespace QB::Tools {

namespace {

// Takes the clause as a member pointer, so one null check serves all the getters below. The
// address answered lies inside the statement and is valid only as long as the statement is.
template <class Clause>
Clause* currentClause(const QBEngine* engine, Clause SQLSelectStmtComponent::*clause)
{
    SQLSelectStmtComponent* statement = obtainSelectStatement(engine);
    return statement ? &(statement->*clause) : nullptr;
}

} // namespace

SQLSelectStmtComponent* obtainSelectStatement(const QBEngine* engine)
{
    return engine ? exactCast<SQLSelectStmtComponent>(engine->currentTopLevelQueryComponent()) : nullptr;
}

SQLSelectStmtComponent* obtainMainStatement(const QBEngine* engine)
{
    // Without any layer there is no layer 0 to ask for, so the current layer is tested first.
    const bool hasLayer = engine && engine->currentTopLevelQueryComponentLayer() >= 0;
    return hasLayer ? exactCast<SQLSelectStmtComponent>(engine->topLevelQueryComponent(0)) : nullptr;
}

ELEMSQLSelectColumnExpr* obtainSelectSQLExpression(const QBEngine* engine)
{
    return currentClause(engine, &SQLSelectStmtComponent::select);
}

ELEMSQLSourceExpr* obtainFromSQLExpression(const QBEngine* engine)
{
    return currentClause(engine, &SQLSelectStmtComponent::from);
}

ELEMSQLConditionExpr* obtainWhereSQLExpression(const QBEngine* engine)
{
    return currentClause(engine, &SQLSelectStmtComponent::where);
}

ELEMSQLColumnExpr* obtainGroupBySQLExpression(const QBEngine* engine)
{
    return currentClause(engine, &SQLSelectStmtComponent::groupBy);
}

ELEMSQLConditionExpr* obtainHavingSQLExpression(const QBEngine* engine)
{
    return currentClause(engine, &SQLSelectStmtComponent::having);
}

ELEMSQLColumnExpr* obtainOrderBySQLExpression(const QBEngine* engine)
{
    return currentClause(engine, &SQLSelectStmtComponent::orderBy);
}

ELEMSQLLimitExpr* obtainLimitSQLExpression(const QBEngine* engine)
{
    return currentClause(engine, &SQLSelectStmtComponent::limit);
}

// Answers every match, since the same table may stand in FROM more than once. A null `from` gives
// an empty list.
std::vector<SQLIdentifierSourceComponent*> findTargetIdentifierSourceNodes(const ELEMSQLSourceExpr* from,
                                                                           const NamePath& schemaPath,
                                                                           const std::string& name,
                                                                           const std::string& alias, bool ignoreAlias)
{
    auto tables = obtainItemSourceComponents<SQLIdentifierSourceComponent>(from ? from->root.get() : nullptr);
    std::erase_if(tables, [&](const SQLIdentifierSourceComponent* table) {
        // Path and alias are compared in full: an empty `alias` finds only tables without one, and
        // a table written without its schema is not found under a schema path.
        return table->name != name || table->path != schemaPath || (!ignoreAlias && table->alias != alias);
    });
    return tables;
}

SQLIdentifierSourceComponent* findTargetIdentifierSourceNode(const ELEMSQLSourceExpr* from, const NamePath& schemaPath,
                                                             const std::string& name, const std::string& alias,
                                                             bool ignoreAlias)
{
    const auto tables = findTargetIdentifierSourceNodes(from, schemaPath, name, alias, ignoreAlias);
    return tables.empty() ? nullptr : tables.front();
}

SQLFieldColumnComponent* findTargetFieldColumnNode(const ELEMSQLSelectColumnExpr* select, const ELEMSQLSourceExpr* from,
                                                   const NamePath& schemaPath, const std::string& tableName,
                                                   const std::string& tableAlias, const std::string& field,
                                                   const std::string& columnAlias, const std::string& aggregate,
                                                   bool ignoreColumnAlias, bool ignoreAggregate)
{
    if (!select)
        return nullptr;
    // The alias always counts here, so that of two uses of one table the right one is taken. The
    // result may be null, and then no bound field matches.
    const auto* table = findTargetIdentifierSourceNode(from, schemaPath, tableName, tableAlias, false);
    // For schema path {s} and table t this is {s, t}, the path an unbound field must be written
    // with.
    NamePath qualifiers = schemaPath;
    qualifiers.push_back(tableName);

    for (const auto& column : select->columns) {
        auto* entry = exactCast<SQLFieldColumnComponent>(column.get());
        if (!entry || entry->name != field || (!ignoreColumnAlias && entry->alias != columnAlias) ||
            (!ignoreAggregate && entry->aggregate != aggregate))
            continue;
        // A bound field is told by its source, whatever its written path. An unbound one has only
        // its path, which names the table itself, so it cannot match when an alias is asked for.
        if (entry->source ? entry->source == table : tableAlias.empty() && entry->path == qualifiers)
            return entry;
    }
    return nullptr;
}

// A plain `*` or `t.*` stands for many columns and takes no alias in SQL, so one that is set is
// not shown. With an aggregate, as in COUNT(*), it is a single value and may have one.
bool showsAlias(const SQLAbstractColumnComponent& column)
{
    const auto* field = exactCast<SQLFieldColumnComponent>(&column);
    return !column.alias.empty() && !(field && field->isWildcard && field->aggregate.empty());
}

// Maps the statement and the subqueries in its FROM, at any depth, to paths of aliases. With an
// empty base path, a subquery `a` that holds a subquery `b` gives {}, {a} and {a, b}.
LayerPathMap obtainTopLevelComponentPathMap(const AbstractTopLevelQueryComponent* statement, const NamePath& basePath)
{
    const auto* select = exactCast<SQLSelectStmtComponent>(statement);
    if (!select)
        return {};
    LayerPathMap paths{{statement, basePath}};
    for (const auto* subquery : obtainItemSourceComponents<SQLSubquerySourceComponent>(select->from.root.get())) {
        // Without an alias there is no name to put in the path, so the subquery is left out
        // together with everything inside it.
        if (subquery->alias.empty())
            continue;
        // A copy for each subquery, so that siblings all start from `basePath`.
        NamePath path = basePath;
        path.push_back(subquery->alias);
        paths.merge(obtainTopLevelComponentPathMap(subquery->statement.get(), path));
    }
    return paths;
}

} // namespace QB::Tools
