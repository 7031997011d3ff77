#include "diagram/widgets/QBGXListView.h"

#include <algorithm>

namespace QB::DiagramGX {

void QBGXListView::showRows(int rowCount, const GXRect& visibleRect)
{
    setRect({0, 0, visibleRect.width(), rowCount * RowHeight});
    const int endRow = std::min(rowCount, (gxMaxY(visibleRect) + RowHeight - 1) / RowHeight);
    _firstVisibleRow = std::min(visibleRect.y() / RowHeight, endRow);
    _visibleRowCount = endRow - _firstVisibleRow;
    updateCells();
}

void QBGXListView::customLayout()
{
    while (std::ssize(_cells) < _visibleRowCount)
        _cells.push_back(addChild(_makeCell()));

    // The cells form a ring, so a row keeps its cell for as long as it stays in sight.
    for (int offset = 0; offset < std::ssize(_cells); ++offset) {
        const int row = _firstVisibleRow + offset;
        Cell& cell = *_cells[row % _cells.size()];
        cell.setVisible(offset < _visibleRowCount);
        if (offset < _visibleRowCount) {
            cell._row = row;
            cell.setRect(rowRect(row));
            cell.updateCell();
        }
    }
}

} // namespace QB::DiagramGX
