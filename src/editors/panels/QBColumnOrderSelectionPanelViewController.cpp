/*
 * Serves as the GROUP BY or the ORDER BY list, asking isOrderBy whenever it matters instead of
 * storing a mode. The picker's contents and the direction text depend on the answer. A direction
 * changes at a click, without a popover: ibEditOrder runs the change through performEdit and then
 * selects the column again.
 */
#include "editors/panels/QBColumnOrderSelectionPanelViewController.h"

#include "controls/Notifications.h"
#include "core/engine/QBEngine_MAC.h"
#include "core/model/columns/SQLAbstractColumnComponent.h"
#include "core/tools/SortKeyEdits.h"
#include "editors/cells/QBOrderedTableCellView.h"
#include "editors/pickers/QBColumnSelectionView.h"

namespace QB {

QBColumnOrderSelectionPanelViewController::QBColumnOrderSelectionPanelViewController(QWidget* parent)
    : QBColumnListPanel(QBColumnOrderPasteBoardType, parent)
{}

QBListPanel::Elements QBColumnOrderSelectionPanelViewController::relatedElements() const
{
    // A sort key that GROUP BY does not group is marked beside an aggregate or HAVING.
    return {firstRepresentedElement(), TopLevelQueryComponentElementSelect, TopLevelQueryComponentElementFrom,
            TopLevelQueryComponentElementGroupBy, TopLevelQueryComponentElementHaving};
}

QBColumnSelectionView* QBColumnOrderSelectionPanelViewController::makePicker()
{
    return new QBColumnSelectionView(engine(),
                                     {.kind = isOrderBy() ? PickerContents::OrderBy : PickerContents::GroupBy});
}

void QBColumnOrderSelectionPanelViewController::setUpCell(QBOrderedTableCellView& cell, int row)
{
    cell.setHasAliasTextField(false);
    cell.setHasOrderTextField(isOrderBy());
    onClick(cell.orderTextField(), [this, row] { ibEditOrder(row); });
}

void QBColumnOrderSelectionPanelViewController::ibEditOrder(int row)
{
    auto* column = componentAtRowAs<SQLAbstractColumnComponent>(row);
    // setUpCell connects the direction text without regard to the clause, so the clause is checked
    // here.
    if (!column || !isOrderBy())
        return;
    const WeakRef edited = column;
    performEdit([&] { Tools::SQL::advanceOrderDirection(engine(), this, *column); });
    // Comes after performEdit, whose refresh would otherwise follow the selection. The weak
    // reference finds the column without relying on its row number.
    selectComponent(edited);
}

} // namespace QB
