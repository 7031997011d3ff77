/*
 * Turns the items of a `QBComponentsListLayout` into table rows, and commands on rows back into
 * edits of that layout. `updateRows` lays the clause out, and the row and cell functions then read
 * the result. Edits translate row numbers into items, run inside `performEdit` and set the
 * selection afterwards, because the layout is made anew in between. Dragging and the two footer
 * buttons both end in `moveRow`.
 */
#include "editors/panels/QBLayoutListPanel.h"

#include "controls/Conversions.h"
#include "controls/QBBaseView.h"
#include "controls/QBButton.h"
#include "controls/QBResources.h"
#include "controls/QBTableView.h"
#include "core/engine/QBEngine_MAC.h"
#include "core/model/Components.h"
#include "editors/cells/QBCloseBracketTableCellView.h"
#include "editors/cells/QBDummyTableCellView.h"
#include "editors/cells/QBOpenBracketTableCellView.h"

#include <QHBoxLayout>

namespace QB {

namespace {

constexpr QMargins FooterMargins(6, 3, 10, 2);
constexpr int FooterSpacing = 2;

// Brackets around conditions and around sources share the same opening and closing cells.
bool isBracket(const AbstractQueryComponent* component)
{
    return dynamic_cast<const SQLBracketedConditionComponent*>(component) ||
           dynamic_cast<const SQLBracketedSourceNodeComponent*>(component);
}

} // namespace

QBLayoutListPanel::QBLayoutListPanel(const Traits& traits, QWidget* parent) : QBListPanel(parent), _traits(traits)
{
    if (!traits.dragType)
        return;
    tableView()->registerForDraggedType(traits.dragType);
    // This appends to the column layout that the constructor of `QBListPanel` has already made, so
    // the bar lands below the table.
    addFooter();
}

// `updateRows` calls this only while there is a statement.
void QBLayoutListPanel::setupLayout()
{
    _componentLayout.setupLayout(statement(), firstRepresentedElement());
}

// Rows without an item are skipped, so the result may be shorter than `rows`, or empty.
QBComponentsListLayout::Items QBLayoutListPanel::itemsAtRows(const Rows& rows) const
{
    QBComponentsListLayout::Items items;
    for (const int row : rows) {
        if (Item* item = itemAtRow(row))
            items.push_back(item);
    }
    return items;
}

bool QBLayoutListPanel::canRemoveSelectedRows() const
{
    const Item* item = itemAtRow(selectedRow());
    return item && !item->placeholder;
}

void QBLayoutListPanel::addGroupingCommands(QMenu& menu)
{
    // These items only decide which commands are enabled; `performRowsGrouping` reads the
    // selection again when one is chosen.
    const auto items = itemsAtRows(selectedRows());
    addCommand(menu, "Group with Bracket", _componentLayout.canGroupItemsByBracket(items),
               [this] { performRowsGrouping(false); });
    addCommand(menu, "Ungroup", _componentLayout.canUngroupItemsByBracket(items),
               [this] { performRowsGrouping(true); });
}

// The component is remembered before the edit, since its row number changes with the move. With 5
// rows the gaps run from 0 to 5: moving row 1 to gap 3 puts it behind row 2, and a target of 7 is
// cut to 5. A row without a component, such as a placeholder, does not move.
void QBLayoutListPanel::moveRow(int row, int targetRow)
{
    const WeakRef moved = componentAtRow(row);
    if (!moved || targetRow < 0)
        return;
    performEdit([&] {
        _componentLayout.moveItem(engine(), firstRepresentedElement(), this, itemAtRow(row),
                                  std::min(targetRow, numberOfRows()));
    });
    selectComponent(moved);
}

void QBLayoutListPanel::updateRows(bool)
{
    // Also after a change in this panel's name: tools make some of them, and know nothing of the rows.
    if (statement())
        setupLayout();
    else
        _componentLayout.setupLayout(nullptr, firstRepresentedElement());
}

AbstractQueryComponent* QBLayoutListPanel::componentAtRow(int row) const
{
    const Item* item = itemAtRow(row);
    return item ? (item->partner ? item->partner : item)->component.get() : nullptr;
}

QBBaseTableCellView* QBLayoutListPanel::cellForRow(int row)
{
    const Item* item = itemAtRow(row);
    AbstractQueryComponent* component = componentAtRow(row);
    // The component may be gone while its item is still laid out; such a row gets no cell.
    if (!item || (!component && !item->placeholder))
        return nullptr;

    QBBaseTableCellView* cell = nullptr;
    // The order of these cases matters. A placeholder has no component to look at, and a closing
    // row answers the bracket itself, so `isBracket` would take it for an opening one if it were
    // asked first. The hint appears only at level 0; a placeholder further in is blank.
    if (item->placeholder)
        cell = new QBDummyTableCellView(item->level == 0 ? localizedText(_traits.emptyHint) : QString());
    else if (item->partner)
        cell = new QBCloseBracketTableCellView(component);
    else if (isBracket(component))
        cell = new QBOpenBracketTableCellView(component);
    else
        cell = cellForComponent(component, row);

    if (cell) {
        cell->setIndentLevel(item->level);
        cell->setHasAddButton(item->lastAtLevel);
        cell->setHasAddBracketButton(item->lastAtLevel && _traits.hasBrackets);
    }
    return cell;
}

// The rows ascend, so the front one is the topmost. Removing rows 3 and 4 of five leaves rows 0 to
// 2, and `selectRow(3)` then selects row 2.
void QBLayoutListPanel::removeRow(const Rows& rows)
{
    performEdit([&] { _componentLayout.removeItems(engine(), firstRepresentedElement(), this, itemsAtRows(rows)); });
    selectRow(rows.front());
}

// Only the first of the dragged rows is moved.
void QBLayoutListPanel::acceptDrop(const Rows& rows, int targetRow)
{
    moveRow(rows.front(), targetRow);
}

void QBLayoutListPanel::addFooter()
{
    auto* footer = new QBBaseView;
    footer->useThemeBorderColor();
    footer->setBorderEdge(QBBaseView::TopEdge);
    layout()->addWidget(footer);

    QBButton* up = makeIconButton(QBResources::imageNamed("TB_Move_Up"), localizedText("Move Up"));
    QBButton* down = makeIconButton(QBResources::imageNamed("TB_Move_Down"), localizedText("Move Down"));
    onClick(up, [this] { ibMoveUp(); });
    onClick(down, [this] { ibMoveDown(); });

    _footerLayout = new QHBoxLayout(footer);
    _footerLayout->setContentsMargins(FooterMargins);
    _footerLayout->setSpacing(FooterSpacing);
    // The buttons start disabled and follow the selection. Up stays enabled in row 0, where
    // `ibMoveUp` does nothing.
    for (QBButton* button : {up, down}) {
        _footerLayout->addWidget(button);
        button->setEnabled(false);
        connect(tableView(), &QBTableView::selectionDidChange, button,
                [this, button] { button->setEnabled(selectedRow() >= 0); });
    }
    // What a subclass adds through `footerLayout()` comes after this stretch, at the right end.
    _footerLayout->addStretch();
}

void QBLayoutListPanel::ibMoveUp()
{
    const int row = selectedRow();
    // `moveRow` refuses negative targets, so the sum is raised to 0: from row 1, an offset of -2
    // would otherwise give -1 and move nothing.
    if (const Item* item = itemAtRow(row); item && row > 0)
        moveRow(row, std::max(0, row + _componentLayout.moveUpRowOffset(item)));
}

void QBLayoutListPanel::ibMoveDown()
{
    const int row = selectedRow();
    // The sum is a gap, not a row: gap 3 lies directly below row 2, so passing row 3 takes gap 4.
    // `moveRow` limits it to the end of the list.
    if (const Item* item = itemAtRow(row))
        moveRow(row, row + _componentLayout.moveDownRowOffset(item));
}

void QBLayoutListPanel::performRowsGrouping(bool ungroup)
{
    const int row = selectedRow();
    const auto items = itemsAtRows(selectedRows());
    if (items.empty())
        return;
    performEdit([&] {
        if (ungroup)
            _componentLayout.ungroupItemsByBracket(engine(), firstRepresentedElement(), this, items);
        else
            _componentLayout.groupItemsByBracket(engine(), firstRepresentedElement(), this, items);
    });
    // The selection returns by number, not by component, and `selectRow` limits it if the list has
    // become shorter.
    selectRow(row);
}

} // namespace QB
