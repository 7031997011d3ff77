/*
 * Adds or removes the fields of one source item in the select list of the current layer, singly or
 * all together. Both public functions pass their edit as a block to modifySelectList, which runs
 * it inside engine->modify, with watches created before it and finished after it. The block's
 * result tells whether the list changed; only then are the watches finished and the other clauses,
 * here and in the layer around, announced. Removal and the search for fields already selected both
 * go through asFieldOf to tell which entries belong to the item.
 */
#include "core/tools/FieldSelection.h"

#include "core/engine/QBEngine.h"
#include "core/model/Components.h"
#include "core/model/SourceTree.h"
#include "core/tools/IdentifierLookup.h"
#include "core/tools/SubqueryFields.h"
#include "core/tools/detail/AliasWatch.h"
#include "core/tools/detail/OuterNumbers.h"
#include "core/tools/detail/SelectListWatch.h"

#include <optional>
#include <unordered_set>

namespace QB::Tools::SQL {

namespace {

void modifySelectList(QBEngine* engine, const void* sender, const std::function<bool(ColumnList&)>& block)
{
    const int layer = engine->currentTopLevelQueryComponentLayer();
    // Null when the current component is no SELECT statement; the block then runs without watches,
    // and no other clause is announced.
    auto* statement = dynamic_cast<SQLSelectStmtComponent*>(engine->currentTopLevelQueryComponent());
    Detail::Elements renumbered;
    Detail::Elements renumberedAround;
    // Declared outside the modification because its layer is needed for the notifications after
    // it.
    std::optional<Detail::OuterNumbers> outer;
    const auto modification = [&](ELEMSQLSelectColumnExpr* select) {
        std::optional<Detail::SelectListWatch> watch;
        std::optional<Detail::AliasWatch> names;
        // The watches must be created before the block touches the columns, since they compare
        // against the list as it was.
        if (statement) {
            watch.emplace(*statement, engine->databaseType());
            names.emplace(*statement, *engine);
            outer.emplace(*engine, *statement);
        }
        // A block that changed nothing leaves both sets empty, so the loops at the end announce
        // nothing.
        if (!block(select->columns))
            return false;
        if (watch) {
            renumbered = watch->finish();
            renumbered.merge(names->finish());
            // The select list is already the element that modify is called for, so it is not
            // announced a second time.
            renumbered.erase(TopLevelQueryComponentElementSelect);
            renumberedAround = outer->finish();
        }
        return true;
    };
    engine->modify<ELEMSQLSelectColumnExpr>(TopLevelQueryComponentElementSelect, layer, modification, sender);
    for (const TopLevelQueryComponentElementEnum other : renumbered)
        engine->modify_notify(other, layer, sender);
    // This set is filled only after `outer` was created, so the loop body never runs without it.
    for (const TopLevelQueryComponentElementEnum other : renumberedAround)
        engine->modify_notify(other, outer->layer(), sender);
}

/// The column as a field of the item, or null. A bound field belongs to its source alone, even in a self-join.
const SQLFieldColumnComponent* asFieldOf(const SQLAbstractSourceComponent* item,
                                         const SQLAbstractColumnComponent* column)
{
    const auto* field = dynamic_cast<const SQLFieldColumnComponent*>(column);
    if (!field)
        return nullptr;
    // An unbound field is matched by its path. One with an empty path, such as a bare `id`,
    // belongs to no item.
    const bool belongs =
        field->source ? field->source == item : !field->path.empty() && field->path == fullNameOf(item);
    return belongs ? field : nullptr;
}

// Answers whether at least one entry went, which the callers hand on as the result of their block.
bool removeFields(ColumnList& columns, const SQLAbstractSourceComponent* item,
                  const std::function<bool(const SQLFieldColumnComponent&)>& accepts)
{
    return std::erase_if(columns, [&](const auto& column) {
               const SQLFieldColumnComponent* field = asFieldOf(item, column.get());
               return field && accepts(*field);
           }) > 0;
}

/// Nothing for an item whose fields cannot be known, which is not the same as none so far.
std::optional<std::vector<std::string>> knownFieldsOf(const SQLAbstractSourceComponent* item, const QBEngine* engine)
{
    // A subquery source without a statement falls through to the lookup by identifier.
    if (const auto* subquery = dynamic_cast<const SQLSubquerySourceComponent*>(item); subquery && subquery->statement)
        return obtainSubqueryFieldList(engine, subquery);

    const QBIdentifierCandidate* table = Identifier::findTargetIdentifierCandidate(item, engine, true).candidate;
    return table ? std::optional(table->childNames()) : std::nullopt;
}

bool addAllFields(ColumnList& columns, SQLAbstractSourceComponent* item, bool includeWildcard, const QBEngine* engine)
{
    auto names = knownFieldsOf(item, engine);
    if (!names)
        return false;
    // The empty name stands for the wildcard, as in makeFieldColumn, and goes first so that it is
    // added ahead of the named fields.
    if (includeWildcard)
        names->emplace(names->begin());

    std::unordered_set<std::string> selected;
    for (const auto& column : columns) {
        if (const SQLFieldColumnComponent* field = asFieldOf(item, column.get()))
            selected.insert(field->isWildcard ? "" : field->name);
    }
    // What is selected already is not added twice: with a, b and c known and b selected, only a
    // and c are appended, in that order.
    std::erase_if(*names, [&](const std::string& name) { return selected.contains(name); });
    for (const std::string& name : *names)
        columns.push_back(makeFieldColumn(item, name));
    // False when every name was selected already, so that nothing counts as modified.
    return !names->empty();
}

} // namespace

std::unique_ptr<SQLFieldColumnComponent> makeFieldColumn(SQLAbstractSourceComponent* item, const std::string& field)
{
    auto column = std::make_unique<SQLFieldColumnComponent>();
    column->source = item;
    column->path = fullNameOf(item);
    // An empty field name makes the column a wildcard.
    column->isWildcard = field.empty();
    column->name = field;
    return column;
}

void changeItemComponentFieldSelection(QBEngine* engine, const void* sender, SQLAbstractSourceComponent* item,
                                       const std::string& field, bool select)
{
    if (!item)
        return;
    modifySelectList(engine, sender, [&](ColumnList& columns) {
        if (select) {
            // A single field is appended without a look at the list, so selecting it twice gives
            // two entries.
            columns.push_back(makeFieldColumn(item, field));
            return true;
        }
        // A copy, since the name may be that of an entry which is about to go.
        return removeFields(columns, item, [&, name = field](const SQLFieldColumnComponent& entry) {
            // Entries with an aggregate stay. An unbound entry goes only if the item has no alias.
            // Every entry that passes is removed, duplicates included.
            return entry.name == name && entry.aggregate.empty() && (entry.source || item->alias.empty());
        });
    });
}

void changeItemComponentAllSelection(QBEngine* engine, const void* sender, SQLAbstractSourceComponent* item,
                                     bool includeWildcard, bool select)
{
    if (!item)
        return;
    modifySelectList(engine, sender, [&](ColumnList& columns) {
        if (select)
            return addAllFields(columns, item, includeWildcard, engine);
        // Unlike the removal of a single field, this takes entries with an aggregate too;
        // wildcards stay unless they are included.
        return removeFields(columns, item,
                            [&](const SQLFieldColumnComponent& entry) { return includeWildcard || !entry.isWildcard; });
    });
}

} // namespace QB::Tools::SQL
