/*
 * Gathers the fields of a statement as pairs of field and clause, and rewrites what they refer to
 * when an item of FROM is replaced or removed. The other functions filter or walk the list that
 * fieldsOfStatement builds; those that change fields write through its raw pointers, so a list is
 * good only while the columns and conditions it came from live. For a removal, namesOfItems has to
 * run before the edit and keepNamesOfGoneItems after it, since the names are compared by instance
 * id.
 */
#include "core/tools/detail/FieldReferences.h"

#include "core/model/Components.h"
#include "core/model/SourceTree.h"
#include "core/tools/detail/ConditionChain.h"
#include "core/tools/detail/SourceScopes.h"

#include <map>

namespace QB::Tools::Detail {

namespace {

void addChainFields(const ConditionSlot& head, TopLevelQueryComponentElementEnum element, ClauseFields& fields)
{
    for (const SQLAbstractConditionComponent* condition : conditionsOf(head.get())) {
        for (const SQLConditionValueComponent* operand : operandsOf(condition)) {
            for (SQLFieldColumnComponent* field : fieldsOfOperand(operand))
                fields.push_back({field, element});
        }
    }
}

} // namespace

ColumnList* columnsOf(SQLSelectStmtComponent& statement, TopLevelQueryComponentElementEnum element)
{
    switch (element) {
    case TopLevelQueryComponentElementSelect:
        return &statement.select.columns;
    case TopLevelQueryComponentElementGroupBy:
        return &statement.groupBy.columns;
    case TopLevelQueryComponentElementOrderBy:
        return &statement.orderBy.columns;
    default:
        return nullptr;
    }
}

ClauseFields fieldsOfStatement(SQLSelectStmtComponent& statement)
{
    ClauseFields fields;
    for (const TopLevelQueryComponentElementEnum element : AllTopLevelQueryComponentElements) {
        // FROM, WHERE and HAVING have no column list, so they are passed over here and read as
        // condition chains below. A column typed as free text fails the cast and gives no entry.
        const ColumnList* columns = columnsOf(statement, element);
        if (!columns)
            continue;
        for (const auto& column : *columns) {
            if (auto* field = dynamic_cast<SQLFieldColumnComponent*>(column.get()))
                fields.push_back({field, element});
        }
    }
    for (const auto* join : obtainItemSourceComponents<SQLJoinSourceNodeComponent>(statement.from.root.get()))
        addChainFields(join->conditions, TopLevelQueryComponentElementFrom, fields);
    addChainFields(statement.where.conditions, TopLevelQueryComponentElementWhere, fields);
    addChainFields(statement.having.conditions, TopLevelQueryComponentElementHaving, fields);
    return fields;
}

ClauseFields fieldsOfSource(SQLSelectStmtComponent& statement, const SQLAbstractSourceComponent* source,
                            DatabaseType type)
{
    const SourceScopes scopes(statement.from.root.get(), type);
    ClauseFields fields = fieldsOfStatement(statement);
    std::erase_if(fields, [&](const ClauseField& entry) {
        // A binding outweighs the path: a field bound to another item is dropped even if its path
        // spells the name of `source`. The path is looked up only when nothing is bound.
        const SQLAbstractSourceComponent* bound = entry.field->source;
        return source != (bound ? bound : scopes.itemCalled(entry.field->path));
    });
    return fields;
}

Elements bindFields(const ClauseFields& fields, SQLAbstractSourceComponent* source)
{
    const NamePath qualifiers = qualifiersOf(*source);
    Elements elements;
    for (const auto& [field, element] : fields) {
        field->source = source;
        field->path = qualifiers;
        // A set, so two fields in WHERE and one in the select list answer two clauses.
        elements.insert(element);
    }
    return elements;
}

Elements moveFields(const ClauseFields& fields, SQLAbstractSourceComponent* replacement,
                    const NamePath& formerQualifiers)
{
    if (!qualifiersOf(*replacement).empty() || dynamic_cast<const SQLSubquerySourceComponent*>(replacement))
        return bindFields(fields, replacement);
    Elements elements;
    for (const auto& [field, element] : fields) {
        // The old binding has to go too, or the field would still count as bound to the replaced
        // item, whatever its path says.
        field->source.reset();
        field->path = formerQualifiers;
        elements.insert(element);
    }
    return elements;
}

ItemNames namesOfItems(const ELEMSQLSourceExpr& from)
{
    ItemNames names;
    for (const SQLAbstractSourceComponent* source : flattenSourceNodeTree(from.root.get())) {
        if (!dynamic_cast<const SQLJoinSourceNodeComponent*>(source))
            names.emplace_back(source->instanceId(), qualifiersOf(*source));
    }
    return names;
}

Elements keepNamesOfGoneItems(SQLSelectStmtComponent& statement, const ItemNames& before)
{
    const ItemNames now = namesOfItems(statement.from);
    // What stays in `gone` is `before` less `now`: items 1 and 2 before and item 1 now leave item
    // 2. An item that was merely renamed keeps its id and is not gone. The map points into
    // `before` and copies no name.
    std::map<QBInstanceIdPool::Id, const NamePath*> gone;
    for (const auto& [id, name] : before)
        gone.emplace(id, &name);
    for (const auto& [id, name] : now)
        gone.erase(id);
    Elements elements;
    // Most edits remove no item, and the fields need not be looked at.
    if (gone.empty())
        return elements;
    for (const auto& [field, element] : fieldsOfStatement(statement)) {
        const auto called = gone.find(field->source.id());
        // A field that already spells the gone item's name is left alone, and its clause is not
        // reported. A bare `id` bound to a removed `b` becomes `b.id`.
        if (called == gone.end() || field->path == *called->second)
            continue;
        field->path = *called->second;
        elements.insert(element);
    }
    return elements;
}

} // namespace QB::Tools::Detail
