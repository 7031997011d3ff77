/*
 * Edits a list of columns in which row numbers double as list positions. The one exception is an
 * empty list, whose single placeholder row has no column behind it; columnAt turns that row, like
 * the row count, into the end.
 */
#include "core/tools/layout/ColumnListLayoutImpl.h"

#include "core/model/columns/SQLAbstractColumnComponent.h"

#include <algorithm>
#include <utility>

namespace QB::QBComponentsListLayout_Private {

ColumnListLayoutImpl::ColumnListLayoutImpl(ColumnList& columns) : _columns(columns)
{
    for (const auto& column : columns)
        appendRow(RowKind::Single, column.get());
    finishRows();
}

bool ColumnListLayoutImpl::insertItem(ComponentPtr component, int row, JoinPtr)
{
    auto column = takeAs<SQLAbstractColumnComponent>(component);
    if (!column)
        return false;
    _columns.insert(columnAt(row), std::move(column));
    return true;
}

void ColumnListLayoutImpl::removeItems(const RowNumbers& rows)
{
    if (_columns.empty())
        return;
    // Emptying the entries first and erasing them together keeps the remaining row numbers valid,
    // in whatever order the rows come.
    for (const int row : rows)
        _columns[row].reset();
    std::erase(_columns, nullptr);
}

bool ColumnListLayoutImpl::exchangeItemComponent(int row, ComponentPtr& component)
{
    auto column = takeAs<SQLAbstractColumnComponent>(component);
    if (!column)
        return false;
    component = std::exchange(_columns[row], std::move(column));
    return true;
}

void ColumnListLayoutImpl::moveItem(int row, int targetRow)
{
    const auto column = columnAt(row);
    const auto target = columnAt(targetRow);
    // The target counts positions before the move: in a, b, c, row 0 with target 2 gives b, a, c.
    if (target <= column)
        std::rotate(target, column, column + 1);
    else
        std::rotate(column, column + 1, target);
}

ColumnList::iterator ColumnListLayoutImpl::columnAt(int row) const
{
    return row < std::ssize(_columns) ? _columns.begin() + row : _columns.end();
}

} // namespace QB::QBComponentsListLayout_Private
