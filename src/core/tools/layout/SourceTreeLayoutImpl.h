// The rows of FROM: its items and the joins between them, in the order of the text. Its edits leave the tree
// left-deep.
#pragma once

#include "core/tools/detail/SourceChain.h"
#include "core/tools/layout/BasicQBComponentsListLayoutImpl.h"

namespace QB::QBComponentsListLayout_Private {

class SourceTreeLayoutImpl final : public BasicQBComponentsListLayoutImpl {
public:
    explicit SourceTreeLayoutImpl(SourceSlot& root);

    bool insertItem(ComponentPtr component, int row, JoinPtr join) override;
    void removeItems(const RowNumbers& rows) override;
    bool exchangeItemComponent(int row, ComponentPtr& component) override;

    bool canGroupItemsByBracket(const RowNumbers& rows) const override;
    void groupItemsByBracket(const RowNumbers& rows, int targetRow) override;
    void ungroupBracket(int openingRow) override;

private:
    SQLAbstractSourceComponent* sourceAt(int row) const;
    void removeWithItsJoin(const SQLAbstractSourceComponent* source);
    static void keepJoinsAfterComma(Tools::Detail::SourceChain& chain);

    SourceSlot& _root;
};

} // namespace QB::QBComponentsListLayout_Private
