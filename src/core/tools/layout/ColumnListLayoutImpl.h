// The rows of the select list, GROUP BY or ORDER BY: one for each column.
#pragma once

#include "core/tools/layout/BasicQBComponentsListLayoutImpl.h"

namespace QB::QBComponentsListLayout_Private {

class ColumnListLayoutImpl final : public BasicQBComponentsListLayoutImpl {
public:
    explicit ColumnListLayoutImpl(ColumnList& columns);

    bool insertItem(ComponentPtr component, int row, JoinPtr join) override;
    void removeItems(const RowNumbers& rows) override;
    bool exchangeItemComponent(int row, ComponentPtr& component) override;
    void moveItem(int row, int targetRow) override;

private:
    /// The end for a placeholder and for the row count.
    ColumnList::iterator columnAt(int row) const;

    ColumnList& _columns;
};

} // namespace QB::QBComponentsListLayout_Private
