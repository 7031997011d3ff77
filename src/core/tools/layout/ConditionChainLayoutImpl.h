// The rows of WHERE, HAVING or an ON chain. A connective travels with the condition after it.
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
    void ungroupBracket(int openingRow) override;

private:
    /// The first row of each condition or whole bracket in the selection; none when it holds half a bracket.
    RowNumbers conditionsToGroup(const RowNumbers& rows) const;

    /// Detaches the row's condition, and keeps `place` pointing to the same place of what is left.
    ConditionSlot detach(int row, ConditionSlot*& place);

    /// For each row, and for the end of the list, the slot where a condition in front of it goes. It lies in something
    /// that comes earlier, so it stays good while conditions are detached from the last to the first.
    std::vector<ConditionSlot*> _slots;
};

} // namespace QB::QBComponentsListLayout_Private
