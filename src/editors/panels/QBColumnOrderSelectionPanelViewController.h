// The GROUP BY tab or the ORDER BY tab, by its represented element. Only the latter has directions and offers aliases.

#pragma once

#include "editors/panels/QBColumnListPanel.h"

namespace QB {

class QBColumnOrderSelectionPanelViewController final : public QBColumnListPanel {
public:
    explicit QBColumnOrderSelectionPanelViewController(QWidget* parent = nullptr);

private:
    Elements relatedElements() const override;
    QBColumnSelectionView* makePicker() override;
    void setUpCell(QBOrderedTableCellView& cell, int row) override;

    bool isOrderBy() const { return firstRepresentedElement() == TopLevelQueryComponentElementOrderBy; }
    void ibEditOrder(int row);
};

} // namespace QB
