/*
 * Resolves a table or field column to a node of the engine's candidate tree, and goes back from a
 * node to the FROM items that stand for it. The forward way walks down from the root with
 * childNamed, one name at a time, and hands back the names along with the node, so a caller still
 * has a path when the node is null. The way back filters the tables of the current FROM clause by
 * name and schema.
 */
#include "core/tools/IdentifierLookup.h"

#include "core/engine/QBEngine.h"
#include "core/model/Components.h"
#include "core/tools/Searches.h"

namespace QB::Tools::Identifier {

namespace {

/// For an unbound field, the last node that its qualifiers lead to.
CandidateLookup findTableOf(const SQLFieldColumnComponent& field, const QBEngine* engine)
{
    if (field.source)
        return findTargetIdentifierCandidate(field.source, engine, true);

    // The path keeps all the qualifiers even when the walk stops early. With qualifiers a and b of
    // which only a is known, the candidate is a and the path is still {a, b}.
    CandidateLookup table{nullptr, field.path};
    QBIdentifierCandidate* node = engine->identifierCandidateRootNode();
    for (const std::string& name : field.path) {
        node = node->childNamed(name);
        if (!node)
            break;
        table.candidate = node;
    }
    return table;
}

} // namespace

CandidateLookup findTargetIdentifierCandidate(const AbstractQueryComponent* component, const QBEngine* engine,
                                              bool tableOnly)
{
    if (!engine)
        return {};
    if (const auto* table = dynamic_cast<const SQLIdentifierSourceComponent*>(component))
        return findTargetIdentifierCandidate({table->schemaName(engine->currentSchema()), table->name}, engine);

    const auto* field = dynamic_cast<const SQLFieldColumnComponent*>(component);
    if (!field)
        return {};
    CandidateLookup table = findTableOf(*field, engine);
    // An empty path means that the field has no table to look in: it has no qualifier, or its
    // source is not a plain table.
    if (tableOnly || table.path.empty())
        return table;
    if (field->isWildcard)
        return {};
    if (!table.candidate)
        return {nullptr, {field->name}};
    // childNamed may give null for a column that is not known; the path is filled in all the same,
    // with the field's name last.
    NamePath path = table.candidate->namePath();
    path.push_back(field->name);
    return {table.candidate->childNamed(field->name), std::move(path)};
}

CandidateLookup findTargetIdentifierCandidate(const NamePath& path, const QBEngine* engine)
{
    QBIdentifierCandidate* node = engine ? engine->identifierCandidateRootNode() : nullptr;
    // One unknown name makes the whole result null, whereas findTableOf keeps the last node that
    // it reached.
    for (auto name = path.begin(); node && name != path.end(); ++name)
        node = node->childNamed(*name);
    return {node, path};
}

std::vector<SQLIdentifierSourceComponent*>
findRelatedSourceComponentsUsingIdentifierCandidate(const QBIdentifierCandidate* candidate, const QBEngine* engine)
{
    const ELEMSQLSourceExpr* from = obtainFromSQLExpression(engine);
    // The parent has to be checked here, because the filter below reads its name as the schema's.
    if (!from || !candidate || !isTableLike(candidate->type) || !candidate->parent ||
        candidate->parent->type != IdentifierTypeSchema)
        return {};

    auto tables = obtainItemSourceComponents<SQLIdentifierSourceComponent>(from->root.get());
    std::erase_if(tables, [&](const SQLIdentifierSourceComponent* table) {
        return table->name != candidate->name || table->schemaName(engine->currentSchema()) != candidate->parent->name;
    });
    return tables;
}

SQLIdentifierSourceComponent* findTargetSourceComponent(const QBIdentifierCandidate* candidate,
                                                        const std::string& alias, const QBEngine* engine)
{
    for (SQLIdentifierSourceComponent* table : findRelatedSourceComponentsUsingIdentifierCandidate(candidate, engine)) {
        if (alias.empty() || table->alias == alias)
            return table;
    }
    return nullptr;
}

} // namespace QB::Tools::Identifier
