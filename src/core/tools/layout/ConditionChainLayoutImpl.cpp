/*
 * Lays out a chain of conditions as rows and edits the chain through the slots behind them. The
 * constructor walks the chain without recursion, noting a slot for each row and the start of each
 * chain. Edits look up these slots, detach conditions and insert them elsewhere. Moves pass
 * through takeOut and putIn, which also hand connectives over between neighbours.
 */
#include "core/tools/layout/ConditionChainLayoutImpl.h"

#include "core/model/ComponentCast.h"
#include "core/model/conditions/SQLBracketedConditionComponent.h"
#include "core/tools/detail/ConditionChain.h"

#include <algorithm>
#include <ranges>
#include <set>
#include <utility>

namespace QB::QBComponentsListLayout_Private {

using namespace Tools::Detail;

ConditionChainLayoutImpl::ConditionChainLayoutImpl(ConditionSlot& root)
{
    std::vector<SQLBracketedConditionComponent*> brackets;
    ConditionSlot* slot = &root;
    _heads.push_back(&root);
    // An empty slot ends a chain. If a bracket is open, the walk closes it and goes on behind it;
    // otherwise the root chain is done.
    while (*slot || !brackets.empty()) {
        ConditionSlot* next = nullptr;
        if (!*slot) {
            closeBracket();
            next = &brackets.back()->next;
            brackets.pop_back();
        } else if (auto* bracket = exactCast<SQLBracketedConditionComponent>(slot->get())) {
            appendRow(RowKind::Opening, bracket);
            brackets.push_back(bracket);
            next = &bracket->conditions;
            _heads.push_back(next);
        } else {
            appendRow(RowKind::Single, slot->get());
            next = &(*slot)->next;
        }
        // Closing an empty bracket adds two rows at once, and both get the empty slot inside it. A
        // closing row thus stands for the end of its bracket's content.
        _slots.resize(rowCount(), slot);
        slot = next;
    }
    finishRows();
    _slots.resize(rowCount() + 1, slot);
}

bool ConditionChainLayoutImpl::insertItem(ComponentPtr component, int row, JoinPtr)
{
    auto condition = takeAs<SQLAbstractConditionComponent>(component);
    if (!condition)
        return false;
    insertConditions(*_slots[row], std::move(condition));
    return true;
}

void ConditionChainLayoutImpl::removeItems(const RowNumbers& selection)
{
    // Both rows of a bracket give the same entry, so it is removed once. The descending order
    // takes conditions out of a bracket before the bracket itself.
    std::set<int, std::greater<>> lastFirst;
    for (const int row : selection) {
        if (rows()[row].kind != RowKind::Placeholder)
            lastFirst.insert(rows()[row].first);
    }
    for (const int row : lastFirst)
        removeCondition(*_slots[row], isHead(_slots[row]));
}

bool ConditionChainLayoutImpl::exchangeItemComponent(int row, ComponentPtr& component)
{
    auto condition = takeAs<SQLAbstractConditionComponent>(component);
    if (!condition)
        return false;
    ConditionSlot old = detachCondition(*_slots[row]);
    if (condition->logicOp == LogicOpNone)
        condition->logicOp = old->logicOp;
    insertConditions(*_slots[row], std::move(condition));
    component = std::move(old);
    return true;
}

void ConditionChainLayoutImpl::convertCondition(int row, const std::function<ConditionSlot(ConditionSlot)>& convert)
{
    ConditionSlot old = detachCondition(*_slots[row]);
    // The connective and the NOT belong to the place in the chain, so the converter gets the
    // condition without them. If the result brings its own NOT, the two cancel out. A null result
    // puts nothing back.
    const LogicOp logicOp = std::exchange(old->logicOp, LogicOpNone);
    const bool isNegated = std::exchange(old->isNegated, false);
    if (ConditionSlot condition = convert(std::move(old))) {
        condition->logicOp = logicOp;
        condition->isNegated = condition->isNegated != isNegated;
        insertConditions(*_slots[row], std::move(condition));
    }
}

void ConditionChainLayoutImpl::moveItem(int row, int targetRow)
{
    const Row& moved = rows()[row];
    // A bracket can't go inside itself: for one at rows 2 to 5, the targets 2 to 5 change nothing.
    if (targetRow >= moved.first && targetRow <= moved.last)
        return;
    ConditionSlot* place = _slots[targetRow];
    ConditionSlot condition = takeOut(moved.first, place);
    putIn(*place, std::move(condition));
}

int ConditionChainLayoutImpl::moveUpRowOffset(int row) const
{
    // Counts from the bracket's opening row, whichever of its rows is given: closing row 5 of a
    // bracket opened at row 2 gives -4, so the target is row 1.
    return rows()[row].first - row + RowAbove;
}

int ConditionChainLayoutImpl::moveDownRowOffset(int row) const
{
    return rows()[row].last - row + BehindRowBelow;
}

bool ConditionChainLayoutImpl::canGroupItemsByBracket(const RowNumbers& selection) const
{
    return !conditionsToGroup(selection).empty();
}

void ConditionChainLayoutImpl::groupItemsByBracket(const RowNumbers& selection, int targetRow)
{
    // The selection must be one that canGroupItemsByBracket accepts, since the new bracket's first
    // condition is read below.
    const RowNumbers grouped = conditionsToGroup(selection);
    if (targetRow < rowCount() && rows()[targetRow].kind == RowKind::Closing)
        ++targetRow;
    for (const int row : grouped) {
        // A target inside a grouped bracket would move away with it, so it becomes that bracket's
        // opening row.
        if (targetRow > row && targetRow <= rows()[row].last)
            targetRow = row;
    }

    auto bracket = std::make_unique<SQLBracketedConditionComponent>();
    ConditionSlot* place = _slots[targetRow];
    // Each condition goes in front of those already there, so c, b, a restores the order a, b, c.
    for (const int row : grouped | std::views::reverse)
        insertConditions(bracket->conditions, detach(row, place));

    // The bracket takes over the first condition's connective, or `a OR b` would become `a AND (b)`.
    const LogicOp logicOp = bracket->conditions->logicOp;
    bracket->logicOp = logicOp == LogicOpNone ? LogicOpAnd : logicOp;
    insertConditions(*place, std::move(bracket));
}

std::string ConditionChainLayoutImpl::ungroupRefusal(int openingRow) const
{
    const auto& bracket = static_cast<const SQLBracketedConditionComponent&>(**_slots[openingRow]);
    // NOT (a) can hand its NOT to a, but in NOT (a AND b) no single condition could carry it.
    if (bracket.isNegated && bracket.conditions->next)
        return "The bracket stays, as its NOT would be lost without it. Take the NOT away first to ungroup it.";
    return {};
}

void ConditionChainLayoutImpl::ungroupBracket(int openingRow)
{
    const ConditionSlot bracket = detachCondition(*_slots[openingRow]);
    // This slot lies inside the detached bracket, which has to live until the content is moved
    // out.
    ConditionSlot& content = *_slots[openingRow + 1];
    content->logicOp = bracket->logicOp;
    // A lone condition takes over the bracket's NOT.
    content->isNegated = content->isNegated != bracket->isNegated;
    insertConditions(*_slots[openingRow], std::move(content));
}

RowNumbers ConditionChainLayoutImpl::conditionsToGroup(const RowNumbers& selection) const
{
    const RowNumbers selected = widenSelection(selection);
    RowNumbers firstRows;
    for (std::size_t index = 0; index < selected.size(); ++index) {
        const Row& row = rows()[selected[index]];
        if (row.kind == RowKind::Closing || row.kind == RowKind::Placeholder)
            return {};
        // Jumps to where the closing row must be. As the rows are ascending and unique, finding it
        // there proves that the rows between are selected too: 2, 3, 4, 5 passes for a bracket at
        // 2 to 5, while 2, 3, 5 fails.
        index += row.last - row.first;
        if (index >= selected.size() || selected[index] != row.last)
            return {};
        firstRows.push_back(row.first);
    }
    return firstRows;
}

ConditionSlot ConditionChainLayoutImpl::detach(int row, ConditionSlot*& place)
{
    ConditionSlot condition = detachCondition(*_slots[row]);
    // The slot inside the condition would leave with it; what followed the condition now hangs in
    // the row's own slot.
    if (place == &condition->next)
        place = _slots[row];
    return condition;
}

ConditionSlot ConditionChainLayoutImpl::takeOut(int row, ConditionSlot*& place)
{
    const bool wasFirst = isHead(_slots[row]);
    ConditionSlot condition = detach(row, place);
    if (SQLAbstractConditionComponent* next = _slots[row]->get()) {
        // Taking b out of `a AND b OR c` gives c the AND and b the OR, which leaves `a AND c`.
        const LogicOp shown = std::exchange(next->logicOp, wasFirst ? LogicOpNone : condition->logicOp);
        condition->logicOp = shown;
    } else if (wasFirst) {
        condition->logicOp = LogicOpNone;
    }
    return condition;
}

void ConditionChainLayoutImpl::putIn(ConditionSlot& slot, ConditionSlot condition)
{
    const bool goesFirst = isHead(&slot);
    const LogicOp takenAlong = condition->logicOp;
    if (slot)
        condition->logicOp = std::exchange(slot->logicOp, takenAlong);
    if (goesFirst)
        condition->logicOp = LogicOpNone;
    insertConditions(slot, std::move(condition));
}

bool ConditionChainLayoutImpl::isHead(const ConditionSlot* slot) const
{
    // Compares addresses, so the answer doesn't depend on what the slot holds at the moment.
    return std::ranges::find(_heads, slot) != _heads.end();
}

} // namespace QB::QBComponentsListLayout_Private
