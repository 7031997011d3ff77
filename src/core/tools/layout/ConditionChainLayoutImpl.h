// The rows of WHERE, HAVING or an ON chain. A connective is stored in the condition after it and shown at the end of
// the row before it; the first condition of each chain has none.
#pragma once

#include "core/tools/layout/BasicQBComponentsListLayoutImpl.h"

#include <functional>

namespace QB::QBComponentsListLayout_Private {

class ConditionChainLayoutImpl final : public BasicQBComponentsListLayoutImpl {
public:
    explicit ConditionChainLayoutImpl(ConditionSlot& root);

    bool insertItem(ComponentPtr component, int row, JoinPtr join) override;
    void removeItems(const RowNumbers& rows) override;
    bool exchangeItemComponent(int row, ComponentPtr& component) override;
    void convertCondition(int row, const std::function<ConditionSlot(ConditionSlot)>& convert);

    void moveItem(int row, int targetRow) override;
    int moveUpRowOffset(int row) const override;
    int moveDownRowOffset(int row) const override;

    bool canGroupItemsByBracket(const RowNumbers& rows) const override;
    void groupItemsByBracket(const RowNumbers& rows, int targetRow) override;
    std::string ungroupRefusal(int openingRow) const override;
    void ungroupBracket(int openingRow) override;

private:
    /// The first row of each condition or whole bracket in the selection; none when it holds half a bracket.
    RowNumbers conditionsToGroup(const RowNumbers& rows) const;

    /// Detaches the row's condition, and keeps `place` pointing to the same place of what is left.
    ConditionSlot detach(int row, ConditionSlot*& place);

    /// As `detach`, for a move: the rows that stay show the connectives they showed, and the condition takes along the
    /// one at the end of its row, or when it was last the one that the row before it showed, in its logic op.
    ConditionSlot takeOut(int row, ConditionSlot*& place);

    /// Puts a condition from `takeOut` in front of the one in `slot`: its row shows the connective that it took along,
    /// and the row before it keeps its own.
    void putIn(ConditionSlot& slot, ConditionSlot condition);

    bool isHead(const ConditionSlot* slot) const;

    /// For each row, and for the end of the list, the slot where a condition in front of it goes. It lies in something
    /// that comes earlier, so it stays good while conditions are detached from the last to the first.
    std::vector<ConditionSlot*> _slots;

    /// The first slot of each chain: the root, and the inside of each bracket.
    std::vector<const ConditionSlot*> _heads;
};

} // namespace QB::QBComponentsListLayout_Private
