/*
 * Lays one clause out as rows and carries edits of those rows back into the model. `setupLayout`
 * chooses the clause, `makeImpl` the row logic for its kind, and `rebuildLayoutItems` fills
 * `_items` with pointers into `_records`. The methods that change the clause hand a block to
 * `edit`, which rebuilds the rows, runs the block, and then repairs names, numbers and alias
 * bindings that the change touched. A target row is turned into items by `placeOf` before `edit`
 * is entered and back into a number by `rowOfPlace` inside it, because the rebuild may shift the
 * numbers.
 */
#include "core/tools/QBComponentsListLayout.h"

#include "core/base/Callback.h"
#include "core/base/ScopeExit.h"
#include "core/engine/QBEngine.h"
#include "core/model/Components.h"
#include "core/model/SourceTree.h"
#include "core/tools/detail/AliasWatch.h"
#include "core/tools/detail/ConditionChain.h"
#include "core/tools/detail/FieldReferences.h"
#include "core/tools/detail/JoinMatches.h"
#include "core/tools/detail/KeptTexts.h"
#include "core/tools/detail/OuterNumbers.h"
#include "core/tools/detail/SelectListWatch.h"
#include "core/tools/layout/ColumnListLayoutImpl.h"
#include "core/tools/layout/ConditionChainLayoutImpl.h"
#include "core/tools/layout/SourceTreeLayoutImpl.h"

#include <algorithm>

namespace QB {

using namespace QBComponentsListLayout_Private;
using namespace Tools::Detail;

namespace {

using RowKind = BasicQBComponentsListLayoutImpl::RowKind;

/// Tells apart the up to three rows of a component: its own, and a bracket's closing row and placeholder.
std::int64_t identityOf(const AbstractQueryComponent* component, RowKind kind)
{
    constexpr int RowsPerComponent = 3;
    // Component 7 gets 21 for its own row, 22 for the closing row and 23 for the placeholder, and
    // component 8 starts at 24, so identities never collide. An opening row falls under 0 as well,
    // which is how `layoutItemOf` finds a bracket by `Single`.
    const int part = kind == RowKind::Closing ? 1 : kind == RowKind::Placeholder ? 2 : 0;
    return (component ? component->instanceId() : QBInstanceIdPool::NoId) * RowsPerComponent + part;
}

// Only compares `from` by address. It has to be still alive, though, or a new component could have
// taken its address.
void redirectAliasReferences(SQLSelectStmtComponent& statement, const AbstractQueryComponent* from,
                             SQLAbstractColumnComponent* to)
{
    for (const ClauseField& entry : fieldsOfStatement(statement)) {
        if (entry.field->aliasColumn == from)
            entry.field->aliasColumn = to;
    }
    // Besides the fields, a free expression in GROUP BY or ORDER BY may refer to a select column
    // through `position`.
    for (const ELEMSQLColumnExpr* clause : {&statement.groupBy, &statement.orderBy}) {
        for (const auto& column : clause->columns) {
            auto* free = dynamic_cast<SQLAnyExpressionColumnComponent*>(column.get());
            if (free && free->position == from)
                free->position = to;
        }
    }
}

} // namespace

QBComponentsListLayout::QBComponentsListLayout() = default;
QBComponentsListLayout::~QBComponentsListLayout() = default;

void QBComponentsListLayout::setupLayout(SQLSelectStmtComponent* statement, Element element)
{
    _statement = statement;
    _element = element;
    // A join that stayed set would win in `conditionRoot`, and its ON chain would be laid out
    // instead of this clause.
    _join.reset();
    rebuildLayoutItems();
}

void QBComponentsListLayout::setupLayout(SQLJoinSourceNodeComponent* join)
{
    // Without a statement, `edit` skips the statement-wide repairs, and `_element`, which keeps
    // its old value, has no effect on `makeImpl`.
    _statement.reset();
    _join = join;
    rebuildLayoutItems();
}

SQLSelectStmtComponent* QBComponentsListLayout::statement() const
{
    return _statement;
}

ConditionSlot* QBComponentsListLayout::conditionRoot() const
{
    if (_join)
        return &_join->conditions;
    // The cast also sorts the clauses: one that is not a condition clause gives null, and
    // `makeImpl` goes on to the other kinds.
    auto* clause = _statement ? dynamic_cast<ELEMSQLConditionExpr*>(_statement->element(_element)) : nullptr;
    return clause ? &clause->conditions : nullptr;
}

// Null means that there is nothing to lay out. The result works directly on the clause in the
// model, so it is made anew at each rebuild.
std::unique_ptr<QBComponentsListLayout::Impl> QBComponentsListLayout::makeImpl() const
{
    // Has to come before the test of `_statement`, which is null for an ON chain.
    if (ConditionSlot* root = conditionRoot())
        return std::make_unique<ConditionChainLayoutImpl>(*root);
    if (!_statement)
        return nullptr;
    if (_element == TopLevelQueryComponentElementFrom)
        return std::make_unique<SourceTreeLayoutImpl>(_statement->from.root);
    ColumnList* columns = columnsOf(*_statement, _element);
    return columns ? std::make_unique<ColumnListLayoutImpl>(*columns) : nullptr;
}

void QBComponentsListLayout::rebuildLayoutItems()
{
    _impl = makeImpl();
    _items.clear();
    if (!_impl)
        return;

    for (const Impl::Row& row : _impl->rows()) {
        // Reuses the record of a row seen before. An `unordered_map` does not move its elements
        // when it grows, so the pointers in `_items` and those held by callers stay valid.
        Item& record = _records[identityOf(row.component, row.kind)];
        record.placeholder = row.kind == RowKind::Placeholder;
        // `row.first` indexes the rows added so far, so an opening row must come before its
        // closing row.
        record.partner = row.kind == RowKind::Closing ? _items[row.first] : nullptr;
        record.component = record.placeholder || record.partner ? nullptr : row.component;
        record.level = row.level;
        // Holds until a next row proves otherwise. For levels 0, 1, 1, 0 the flags end up false,
        // false, true, true.
        record.lastAtLevel = true;
        // Taken before the push, so the count is the index that this row is about to get.
        record._row = rowCount();
        if (!_items.empty())
            _items.back()->lastAtLevel = row.level < _items.back()->level;
        _items.push_back(&record);
    }
}

QBComponentsListLayout::Item* QBComponentsListLayout::layoutItemAt(int row) const
{
    return row >= 0 && row < rowCount() ? _items[row] : nullptr;
}

QBComponentsListLayout::Item* QBComponentsListLayout::layoutItemOf(const AbstractQueryComponent* component) const
{
    // A record outlives its row, so finding one is not enough: for a row that has left,
    // `rowOfLayoutItem` answers the row count and `layoutItemAt` turns that into null.
    const auto found = component ? _records.find(identityOf(component, RowKind::Single)) : _records.end();
    return found == _records.end() ? nullptr : layoutItemAt(rowOfLayoutItem(&found->second));
}

int QBComponentsListLayout::rowOfLayoutItem(const Item* item) const
{
    // `_row` is stale once the item has left, so the list has to confirm it. An item that last
    // stood at 4 in a list that now has 3 rows gives 3.
    return item && layoutItemAt(item->_row) == item ? item->_row : rowCount();
}

QBComponentsListLayout::Items QBComponentsListLayout::insertItem(QBEngine* engine, Element element, const void* sender,
                                                                 ComponentPtr component, int row, JoinPtr join)
{
    const Items place = placeOf(row);
    Items added;
    edit(engine, element, sender, [&] {
        // Taken inside the modification, after the rebuild, so that rows from somebody else's edit
        // do not count as added.
        const Items before = _items;
        if (!_impl->insertItem(std::move(component), rowOfPlace(place), std::move(join)))
            return false;
        rebuildLayoutItems();
        added = _items;
        // What is left after crossing out the old items is new. If A, B becomes A, J, C, B, rows 0
        // and 3 are cleared and J, C are answered. A placeholder that gave way to the new row is
        // no longer in the list and is skipped.
        for (const int oldRow : rowsOf(before))
            added[oldRow] = nullptr;
        std::erase(added, nullptr);
        return true;
    });
    return added;
}

QBComponentsListLayout::Items QBComponentsListLayout::addItem(QBEngine* engine, Element element, const void* sender,
                                                              ComponentPtr component, int row, JoinPtr join)
{
    // Goes on to the first row that is less deep. For levels 0, 1, 1, 0 and row 1 it stops at 3. A
    // row outside the list, such as `End`, is passed on as it is.
    if (const Item* item = layoutItemAt(row)) {
        while (row < rowCount() && _items[row]->level >= item->level)
            ++row;
    }
    return insertItem(engine, element, sender, std::move(component), row, std::move(join));
}

void QBComponentsListLayout::removeItems(QBEngine* engine, Element element, const void* sender, Items items)
{
    edit(engine, element, sender, [&] {
        const RowNumbers rows = rowsOf(items);
        if (rows.empty())
            return false;
        // A join by names that loses an item that it may have matched waits for the user to say what it matches now.
        std::optional<JoinMatchWatch> matches;
        // Has to be set up while the items are still in FROM, and finished after they are gone.
        if (_statement && !_join && element == TopLevelQueryComponentElementFrom)
            matches.emplace(_statement->from, *engine);
        _impl->removeItems(rows);
        if (matches)
            matches->finish(_statement->from);
        return true;
    });
}

ComponentPtr QBComponentsListLayout::replaceItemComponent(QBEngine* engine, Element element, const void* sender,
                                                          Item* item, ComponentPtr component)
{
    // Read before the edit, so that the later notices name the layer that was edited even if the
    // current one changes meanwhile.
    const int layer = engine->currentTopLevelQueryComponentLayer();
    Elements requalified;
    edit(engine, element, sender, [&] {
        const int row = rowOfLayoutItem(item);
        // Closing rows and placeholders have no component and cannot be replaced.
        if (row == rowCount() || !item->component)
            return false;

        AbstractQueryComponent* const old = item->component;
        AbstractQueryComponent* const replacement = component.get();
        const auto* oldSource = dynamic_cast<SQLAbstractSourceComponent*>(old);
        // The bound fields and the old qualifiers are collected before the exchange, while the old
        // source still has its place in the statement.
        const ClauseFields boundFields =
            oldSource ? fieldsOfSource(*_statement, oldSource, engine->databaseType()) : ClauseFields{};
        const NamePath oldQualifiers = oldSource ? qualifiersOf(*oldSource) : NamePath{};
        if (!_impl->exchangeItemComponent(row, component))
            return false;

        // `old` can still be compared here, since `component` owns the replaced one after the
        // exchange.
        if (auto* source = dynamic_cast<SQLAbstractSourceComponent*>(replacement))
            requalified = moveFields(boundFields, source, oldQualifiers);
        else if (auto* column = dynamic_cast<SQLAbstractColumnComponent*>(replacement))
            redirectAliasReferences(*_statement, old, column);
        return true;
    });
    // `edit` already covers this element, so only the other clauses with changed fields need a
    // notice.
    requalified.erase(element);
    for (const Element other : requalified)
        engine->modify_notify(other, layer, sender);
    return component;
}

void QBComponentsListLayout::convertItemCondition(QBEngine* engine, Element element, const void* sender, Item* item,
                                                  const std::function<ConditionSlot(ConditionSlot)>& convert)
{
    edit(engine, element, sender, [&] {
        // The cast makes this do nothing for column lists and FROM.
        auto* chain = dynamic_cast<ConditionChainLayoutImpl*>(_impl.get());
        const int row = rowOfLayoutItem(item);
        if (!chain || row == rowCount() || !item->component)
            return false;
        chain->convertCondition(row, convert);
        return true;
    });
}

void QBComponentsListLayout::moveItem(QBEngine* engine, Element element, const void* sender, Item* item, int targetRow)
{
    const Items place = placeOf(targetRow);
    edit(engine, element, sender, [&] {
        const int row = rowOfLayoutItem(item);
        if (row == rowCount() || item->placeholder)
            return false;
        _impl->moveItem(row, rowOfPlace(place));
        return true;
    });
}

int QBComponentsListLayout::moveUpRowOffset(const Item* item) const
{
    const int row = rowOfLayoutItem(item);
    // A row in the list implies an `_impl`, since a rebuild without one leaves no rows.
    return row < rowCount() ? _impl->moveUpRowOffset(row) : Impl::RowAbove;
}

int QBComponentsListLayout::moveDownRowOffset(const Item* item) const
{
    const int row = rowOfLayoutItem(item);
    return row < rowCount() ? _impl->moveDownRowOffset(row) : Impl::BehindRowBelow;
}

bool QBComponentsListLayout::canGroupItemsByBracket(const Items& items) const
{
    return _impl && _impl->canGroupItemsByBracket(rowsOf(items));
}

void QBComponentsListLayout::groupItemsByBracket(QBEngine* engine, Element element, const void* sender, Items items,
                                                 int targetRow)
{
    const Items place = placeOf(targetRow);
    edit(engine, element, sender, [&] {
        const RowNumbers rows = rowsOf(items);
        // Asked again on the fresh rows, as an earlier answer to the caller may no longer hold.
        if (!_impl->canGroupItemsByBracket(rows))
            return false;
        // `rows` are in the order the caller gave, so the first one is the smallest: 4, 2, 5 gives
        // 2.
        _impl->groupItemsByBracket(rows, targetRow < 0 ? std::ranges::min(rows) : rowOfPlace(place));
        return true;
    });
}

bool QBComponentsListLayout::canUngroupItemsByBracket(const Items& items) const
{
    return _impl && _impl->bracketToUngroup(rowsOf(items));
}

void QBComponentsListLayout::ungroupItemsByBracket(QBEngine* engine, Element element, const void* sender, Items items)
{
    // Filled inside the modification but shown after it, so that no message appears while the
    // model is being modified.
    std::string refusal;
    edit(engine, element, sender, [&] {
        const std::optional<int> opening = _impl->bracketToUngroup(rowsOf(items));
        if (opening)
            refusal = _impl->ungroupRefusal(*opening);
        if (!opening || !refusal.empty())
            return false;
        _impl->ungroupBracket(*opening);
        return true;
    });
    if (!refusal.empty())
        Callback::showError(refusal);
}

void QBComponentsListLayout::edit(QBEngine* engine, Element element, const void* sender,
                                  const std::function<bool()>& block)
{
    const int layer = engine->currentTopLevelQueryComponentLayer();
    Elements renumbered;
    Elements renumberedAround;
    // Declared out here because its layer is needed for the notices after the modification.
    std::optional<OuterNumbers> outer;
    const auto modification = [&](ELEMAbstractTopLevelQueryExpr*) {
        rebuildLayoutItems();
        // Runs on every return, also when nothing was edited. It is declared before the watches,
        // so they are destroyed first and the rows are laid out last.
        const ScopeExit layOutAgain([this] { rebuildLayoutItems(); });
        std::optional<SelectListWatch> watch;
        if (_statement && _element == TopLevelQueryComponentElementSelect) {
            // The watches, and the names below, have to be taken before the block runs, since they
            // are finished against the changed statement.
            watch.emplace(*_statement, engine->databaseType());
            outer.emplace(*engine, *_statement);
        }
        std::optional<AliasWatch> bindings;
        if (_statement)
            bindings.emplace(*_statement, *engine);
        const bool isFrom = _statement && !_join && _element == TopLevelQueryComponentElementFrom;
        const std::vector<std::string> names = isFrom ? calledNames(_statement->from) : std::vector<std::string>();
        const ItemNames items = isFrom ? namesOfItems(_statement->from) : ItemNames();
        // The edits take the first condition of a chain to have no connective, as it shows none.
        if (const ConditionSlot* root = conditionRoot())
            completeConnectives(root->get());
        // Without an `_impl` the statement or join is gone or the clause has no rows. The blocks
        // rely on this test and use `_impl` unchecked.
        if (!_impl || !block())
            return false;
        // Texts that call a removed item are marked.
        if (isFrom)
            noteGoneNames(_statement->from, names, engine->databaseType());
        // The block may have put a condition without a connective behind another one, or a new one
        // at the head.
        if (const ConditionSlot* root = conditionRoot())
            completeConnectives(root->get());
        if (watch) {
            renumbered = watch->finish();
            renumberedAround = outer->finish();
        }
        if (bindings)
            renumbered.merge(bindings->finish());
        // The fields of a removed item go on naming it, and are marked.
        if (isFrom)
            renumbered.merge(keepNamesOfGoneItems(*_statement, items));
        renumbered.erase(element);
        return true;
    };
    engine->modify(element, layer, modification, sender);
    for (const Element other : renumbered)
        engine->modify_notify(other, layer, sender);
    // These lie in the layer that `outer` names, so they are kept apart from `renumbered` and
    // `element` is not taken out of them. The set is empty unless `outer` was made.
    for (const Element other : renumberedAround)
        engine->modify_notify(other, outer->layer(), sender);
}

std::vector<int> QBComponentsListLayout::rowsOf(const Items& items) const
{
    std::vector<int> rows;
    for (const Item* item : items) {
        if (const int row = rowOfLayoutItem(item); row < rowCount())
            rows.push_back(row);
    }
    return rows;
}

QBComponentsListLayout::Items QBComponentsListLayout::placeOf(int row) const
{
    // A row outside the list gives an empty place, which `rowOfPlace` reads as behind the last
    // row.
    return layoutItemAt(row) ? Items(_items.begin() + row, _items.end()) : Items();
}

int QBComponentsListLayout::rowOfPlace(const Items& place) const
{
    // If the place was B, C, D and B has left the list, C marks it now.
    const auto found =
        std::ranges::find_if(place, [&](const Item* item) { return rowOfLayoutItem(item) < rowCount(); });
    return found == place.end() ? rowCount() : (*found)->_row;
}

} // namespace QB
