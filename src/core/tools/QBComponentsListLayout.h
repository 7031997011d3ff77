// Shows one clause (a column list, a condition chain or the FROM tree) as a flat list of rows, and edits the clause
// through those rows. For the main thread.
//
// A component keeps its row record through edits and `setupLayout`, and no record is freed before the layout is, so a
// row pointer may be kept; an edit ignores a row that has left the list. The rows may be out of date: every edit finds
// its place in the model again by identity, and does nothing when the clause's statement or join is gone.
//
// Each edit is one modification of `element` in the current layer. The rows are up to date before its notice is sent.
#pragma once

#include "core/model/SQLSelectStmtComponent.h"
#include "core/model/sources/SQLJoinSourceNodeComponent.h"
#include "core/tools/QBComponentsListLayoutItem.h"

#include <functional>
#include <unordered_map>

namespace QB {

class QBEngine;

namespace QBComponentsListLayout_Private {
class BasicQBComponentsListLayoutImpl;
}

class QBComponentsListLayout {
public:
    using Item = QBComponentsListLayoutItem;
    using Items = std::vector<Item*>;
    using Element = TopLevelQueryComponentElementEnum;
    using ComponentPtr = std::unique_ptr<AbstractQueryComponent>;
    using JoinPtr = std::unique_ptr<SQLJoinSourceNodeComponent>;

    /// As a target row: behind the last row, at the top level.
    static constexpr int End = -1;

    QBComponentsListLayout();
    ~QBComponentsListLayout();

    /// Lays out a clause of the statement. A null statement, and LIMIT, give no rows.
    void setupLayout(SQLSelectStmtComponent* statement, Element element);

    /// Lays out the ON chain of the join. A null join gives no rows.
    void setupLayout(SQLJoinSourceNodeComponent* join);

    /// Lays out the same clause again.
    void rebuildLayoutItems();

    const Items& layoutItemList() const { return _items; }
    int rowCount() const { return static_cast<int>(_items.size()); }

    /// Null for a row outside the list.
    Item* layoutItemAt(int row) const;

    /// The row (for a bracket, the opening row) of a component; null when it has none.
    Item* layoutItemOf(const AbstractQueryComponent* component) const;

    /// The row count for an item that is not in the list.
    int rowOfLayoutItem(const Item* item) const;

    /// The statement whose clause is laid out. Null for an ON chain and when it is gone.
    SQLSelectStmtComponent* statement() const;

    /// The head of the condition chain that is laid out, for use at once. Null for other clauses and when it is gone.
    ConditionSlot* conditionRoot() const;

    /// Puts the component in front of `row` and answers the new rows; none for a component of the wrong kind.
    /// A condition that ends up behind another one without a connective gets AND.
    /// In FROM, `join` (by default a custom join without text) ties a source to the one before it, and its row is the
    /// first new one. A source that goes first in its group is tied to the next one by a comma instead.
    Items insertItem(QBEngine* engine, Element element, const void* sender, ComponentPtr component, int row,
                     JoinPtr join = {});

    /// As `insertItem`, at the end of the bracket or clause that holds `row`.
    Items addItem(QBEngine* engine, Element element, const void* sender, ComponentPtr component, int row,
                  JoinPtr join = {});

    /// Either row of a bracket stands for all of it. The conditions that stay are grouped as they were. In FROM a
    /// source goes with the join that tied it, a join row stands for the source after it, and the ON conditions of any
    /// join that named what was removed go as well.
    void removeItems(QBEngine* engine, Element element, const void* sender, Items items);

    /// Puts `component` in the place of the row's, and answers the one that is not in the model afterwards: the old
    /// one, or `component` when it was refused. Fields that were bound to the old source, or stood for the old column's
    /// alias, follow to the new one. The new component keeps its own alias and NOT, and its connective if it has one.
    ComponentPtr replaceItemComponent(QBEngine* engine, Element element, const void* sender, Item* item,
                                      ComponentPtr component);

    /// Replaces the row's condition by one that `convert` makes out of it, inside the modification. `convert` gets the
    /// condition without the rest of its chain and without its connective and NOT, which pass to what it answers.
    void convertItemCondition(QBEngine* engine, Element element, const void* sender, Item* item,
                              const std::function<ConditionSlot(ConditionSlot)>& convert);

    /// Moves the row, or its whole bracket, in front of `targetRow` as counted before the move. FROM has no moves.
    /// A condition's row takes along the connective at its end, and every other row keeps the one it shows.
    void moveItem(QBEngine* engine, Element element, const void* sender, Item* item, int targetRow);

    /// Added to the item's row and kept within 0 and the row count, these give the target of Move Up and Move Down.
    int moveUpRowOffset(const Item* item) const;
    int moveDownRowOffset(const Item* item) const;

    bool canGroupItemsByBracket(const Items& items) const;

    /// Wraps the rows in a new bracket. Conditions need not be adjacent: their bracket stands at `targetRow`, or for
    /// -1 at the first of them, and takes the first one's connective.
    void groupItemsByBracket(QBEngine* engine, Element element, const void* sender, Items items, int targetRow = -1);

    bool canUngroupItemsByBracket(const Items& items) const;

    /// Puts a bracket's content in its place. A source bracket's alias goes with it. A condition bracket's NOT passes
    /// to its lone condition; one around several conditions stays, and the user is told why.
    void ungroupItemsByBracket(QBEngine* engine, Element element, const void* sender, Items items);

private:
    using Impl = QBComponentsListLayout_Private::BasicQBComponentsListLayoutImpl;

    std::unique_ptr<Impl> makeImpl() const;

    /// Runs `block` in a modification, on rows that are up to date. It answers whether there was anything to edit.
    void edit(QBEngine* engine, Element element, const void* sender, const std::function<bool()>& block);

    /// The rows of those items that are in the list, in the given order.
    std::vector<int> rowsOf(const Items& items) const;

    /// The items from `row` on: the first of them that is still in the list later marks the same place.
    Items placeOf(int row) const;
    int rowOfPlace(const Items& place) const;

    WeakRef<SQLSelectStmtComponent> _statement;
    Element _element = TopLevelQueryComponentElementSelect;
    WeakRef<SQLJoinSourceNodeComponent> _join;

    std::unique_ptr<Impl> _impl; ///< as of the last rebuild; null without a clause
    Items _items;
    std::unordered_map<std::int64_t, Item> _records; ///< every row there ever was, by its identity
};

} // namespace QB
