/*
 * Turns a click on a column, "+" or Insert into a picker popover whose column ends up in the
 * clause's list. ibEditField and addComponent differ in the function that places the column, which
 * replaces or inserts. pickerEdit combines that function with a picker, and openEditor runs the
 * result. On confirmation the column passes from the picker through performEdit into the layout,
 * and its row is selected.
 */
#include "editors/panels/QBColumnListPanel.h"

#include "controls/QBClickableTextField.h"
#include "controls/QBTableView.h"
#include "core/engine/QBEngine_MAC.h"
#include "core/model/Components.h"
#include "editors/cells/ComponentTexts.h"
#include "editors/cells/QBAnyExpressionTableCellView.h"
#include "editors/cells/QBSourceColumnTableCellView.h"
#include "editors/pickers/QBColumnSelectionView.h"

namespace QB {

QBColumnListPanel::QBColumnListPanel(const char* dragType, QWidget* parent)
    : QBLayoutListPanel({.emptyHint = "Click \"+\" to add field", .dragType = dragType}, parent)
{}

QBBaseTableCellView* QBColumnListPanel::cellForComponent(AbstractQueryComponent* component, int row)
{
    QBOrderedTableCellView* cell = nullptr;
    if (auto* field = dynamic_cast<SQLFieldColumnComponent*>(component))
        cell = new QBSourceColumnTableCellView(field, ComponentTexts(*engine()));
    else if (auto* expression = dynamic_cast<SQLAnyExpressionColumnComponent*>(component))
        cell = new QBAnyExpressionTableCellView(expression);
    else
        return nullptr;

    // The row number is fixed when the cell is built; ibEditField looks the component up by it at
    // the click.
    onClick(cell->valueTextField(), [this, row, cell] { ibEditField(row, cell->valueTextField()); });
    setUpCell(*cell, row);
    return cell;
}

InvalidMarks::Found QBColumnListPanel::findInvalidComponents()
{
    return Tools::Validation::invalidateClauseComponents(firstRepresentedElement(), engine(), this);
}

void QBColumnListPanel::fillContextMenu(QMenu& menu)
{
    // Insert needs exactly one selected row, which serves both as the place to insert in front of
    // and as the anchor of the popover.
    addCommand(menu, "Insert", selectedRows().size() == 1, [this] { ibInsert(); });
    addCommand(menu, "Remove", canRemoveSelectedRows(), [this] { removeSelectedRows(); });
}

void QBColumnListPanel::ibAdd(int, QWidget* anchor)
{
    addComponent(nullptr, anchor, Qt::BottomEdge);
}

void QBColumnListPanel::ibInsert()
{
    addComponent(itemAtRow(selectedRow()), tableView()->viewAtRow(selectedRow()), Qt::TopEdge);
}

void QBColumnListPanel::ibEditField(int row, QWidget* anchor)
{
    auto* column = componentAtRowAs<SQLAbstractColumnComponent>(row);
    if (!column)
        return;
    // The plain column pointer is used only on applying. It is also the edit's target, and
    // runPopoverEdit does not apply an edit whose target has expired.
    openEditor(pickerEdit(column, anchor, [this, column](ColumnPtr picked) {
        componentLayout().replaceItemComponent(engine(), firstRepresentedElement(), this,
                                               componentLayout().layoutItemOf(column), std::move(picked));
    }));
}

void QBColumnListPanel::addComponent(const Item* next, QWidget* anchor, Qt::Edge edge)
{
    PopoverEdit edit = pickerEdit(nullptr, anchor, [this, next](ColumnPtr picked) {
        componentLayout().insertItem(engine(), firstRepresentedElement(), this, std::move(picked),
                                     componentLayout().rowOfLayoutItem(next));
    });
    edit.edge = edge;
    openEditor(std::move(edit));
}

PopoverEdit QBColumnListPanel::pickerEdit(SQLAbstractColumnComponent* column, QWidget* anchor,
                                          std::function<void(ColumnPtr)> place)
{
    QBColumnSelectionView* picker = makePicker();
    picker->presetWithComponent(column);

    PopoverEdit edit;
    edit.editor = picker;
    edit.anchor = anchor;
    edit.target = column;
    edit.apply = [this, picker, place = std::move(place)] {
        // No isChanged is set, so confirming gets as far as this even if nothing was picked.
        // Returning on null then leaves the query alone and starts no edit.
        ColumnPtr picked = picker->pickedColumn();
        if (!picked)
            return;
        // Taken before the move, since the list owns the column afterwards and `picked` is empty.
        // The selection has to wait for performEdit, whose refresh shows the new column.
        const WeakRef placed = picked.get();
        performEdit([&] { place(std::move(picked)); });
        selectComponent(placed);
    };
    return edit;
}

} // namespace QB
