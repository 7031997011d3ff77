// QBGXListView is a column of equal rows. Only the rows in sight have a cell, so a long list costs no more than a
// short.
#pragma once

#include "diagram/widgets/QBGXObject.h"

namespace QB::DiagramGX {

class QBGXListView : public QBGXObject {
public:
    static constexpr int RowHeight = 20;

    /// Shows one row, and another one after scrolling.
    class Cell : public QBGXObject {
    public:
        int row() const { return _row; }

    protected:
        /// Reads the values of `row()`.
        virtual void updateCell() = 0;

    private:
        friend class QBGXListView;
        int _row = 0;
    };

    using CellFactory = std::function<std::unique_ptr<Cell>()>;

    explicit QBGXListView(CellFactory makeCell) : _makeCell(std::move(makeCell)) {}

    /// Takes the size of `rowCount` rows and shows the part of itself that is in `visibleRect`.
    void showRows(int rowCount, const GXRect& visibleRect);
    /// Has the cells read their rows again. Only what differs is painted again.
    void updateCells() { setRequireToVerifyLayout(); }
    GXRect rowRect(int row) const { return {0, row * RowHeight, getRect().width(), RowHeight}; }

protected:
    void customLayout() override;

private:
    CellFactory _makeCell;
    std::vector<Cell*> _cells; ///< never fewer than before, since one of them may be in the middle of a drag
    int _firstVisibleRow = 0;
    int _visibleRowCount = 0;
};

} // namespace QB::DiagramGX
