// What a `QBTableView` asks of its owner: the rows, their cells, and what keys, menus and drags do.

#pragma once

#include <vector>

class QKeyEvent;
class QMenu;
class QWidget;

namespace QB {

class QBTableRowView;

class QBTableViewDelegate {
public:
    virtual int numberOfRows() const = 0;

    /// A new cell, which the table takes over, or null. Asked whenever a row comes into sight, so state that has to
    /// outlast scrolling and reloading does not belong in a cell.
    virtual QWidget* viewForRow(int row) = 0;

    /// A new ground for the row; null gives a default one.
    virtual QBTableRowView* rowViewForRow(int /*row*/) { return nullptr; }

    virtual bool shouldSelectRow(int /*row*/) const { return true; }

    /// Offered every key first; true if it was used.
    virtual bool keyDown(const QKeyEvent& /*event*/, const std::vector<int>& /*selectedRows*/) { return false; }

    /// Adds the commands for the present selection. A menu that stays empty is not shown.
    virtual void fillContextMenu(QMenu& /*menu*/) {}

    /// `rows`, in ascending order, were dragged to the gap above `targetRow`, which may be the number of rows.
    virtual void acceptDrop(const std::vector<int>& /*rows*/, int /*targetRow*/) {}

protected:
    ~QBTableViewDelegate() = default;
};

} // namespace QB
