/*
 * Lays row widgets over a `QListView` that itself draws no items. The list keeps scrolling,
 * selection and keys, working on a model that holds a mere row count, while the delegate supplies
 * the cells. Layout, scrolling, showing and reloading all end in `updateRowViews`, which drops the
 * widgets that left the viewport and makes those that came into it. `_isUpdatingRows` keeps that
 * step from being entered again while rows are being changed. A drag keeps its row numbers in
 * `_draggedRows`, and its MIME data carries just a mark that identifies this view.
 */
#include "controls/QBTableView.h"

#include "controls/QBBaseView.h"
#include "controls/QBTableRowView.h"
#include "controls/Theme.h"
#include "controls/Widgets.h"

#include <QAbstractItemDelegate>
#include <QAbstractListModel>
#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScopedValueRollback>

#include <algorithm>

namespace QB {

namespace {

constexpr int MinimumRowHeight = 26;
constexpr int RowPadding = 5;
constexpr int DropIndicatorHeight = 2;

/// Gives the list the height of its rows and leaves all drawing to the row views.
class RowSizer : public QAbstractItemDelegate {
public:
    using QAbstractItemDelegate::QAbstractItemDelegate;

    void paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const override {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        // The cast relies on the constructor passing the table as parent. The width is nominal, as
        // `rowRect` gives the row views the width of the viewport.
        return {1, static_cast<const QBTableView*>(parent())->rowHeight()};
    }
};

} // namespace

/// Knows only how many rows there are.
class QBTableView::RowModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // The list is flat, so a valid parent, being a row itself, has no children.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : _count; }
    QVariant data(const QModelIndex&, int) const override { return {}; }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // The arrow keys step over a row that is not enabled.
        const QBTableViewDelegate* delegate = static_cast<const QBTableView*>(QObject::parent())->_delegate;
        if (delegate && index.isValid() && !delegate->shouldSelectRow(index.row()))
            return Qt::NoItemFlags;
        return QAbstractListModel::flags(index) | Qt::ItemIsDragEnabled;
    }

    void setRowCount(int count)
    {
        // Rows are added or removed at the end only, which keeps the selection of those that
        // remain: going from 5 to 3 removes rows 3 and 4. An equal count sends no signal.
        if (count > _count) {
            beginInsertRows({}, _count, count - 1);
            _count = count;
            endInsertRows();
        } else if (count < _count) {
            beginRemoveRows({}, count, _count - 1);
            _count = count;
            endRemoveRows();
        }
    }

private:
    int _count = 0;
};

QBTableView::QBTableView(QWidget* parent) : QListView(parent), _rowModel(new RowModel(this))
{
    auto* indicator = new QBBaseView(viewport());
    indicator->setBackgroundColor(Theme::accentColor());
    indicator->setAttribute(Qt::WA_TransparentForMouseEvents);
    indicator->hide();
    _dropIndicator = indicator;

    setModel(_rowModel);
    setItemDelegate(new RowSizer(this));
    // `rowRect` multiplies the row number by one height, so the list has to lay out its items
    // evenly too.
    setUniformItemSizes(true);
    setSelectionMode(ExtendedSelection);
    setEditTriggers(NoEditTriggers);
    setFrameShape(NoFrame);
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    connect(this, &QListView::clicked, this, [this](const QModelIndex& index) { emit rowClicked(index.row()); });
    connect(this, &QListView::doubleClicked, this,
            [this](const QModelIndex& index) { emit rowActivated(index.row()); });
}

QBTableView::~QBTableView() = default;

void QBTableView::reloadData()
{
    {
        // The new layout calls `updateGeometries`, which would otherwise build row views in the
        // middle of the change.
        const QScopedValueRollback updating(_isUpdatingRows, true);
        for (const auto& [row, rowView] : std::exchange(_rowViews, {}))
            discard(rowView);
        _draggedRows.clear();
        _rowModel->setRowCount(_delegate ? _delegate->numberOfRows() : 0);
        // Laying out at once fits the scroll offset to the new count before `updateRowViews`
        // computes from it.
        executeDelayedItemsLayout();
    }
    // This has to stay outside the block above, because the call returns at once while the flag is
    // set.
    updateRowViews();
}

int QBTableView::numberOfRows() const
{
    return _rowModel->rowCount();
}

void QBTableView::setRowHeight(int height)
{
    _rowHeight = height;
    doItemsLayout();
}

int QBTableView::rowHeight() const
{
    // Without a set height, a font 14 high gives max(26, 24) = 26, and one 20 high gives 30.
    return _rowHeight > 0 ? _rowHeight : std::max(MinimumRowHeight, fontMetrics().height() + 2 * RowPadding);
}

QWidget* QBTableView::viewAtRow(int row) const
{
    const auto found = _rowViews.find(row);
    return found == _rowViews.end() ? nullptr : found->second->cellView();
}

int QBTableView::rowForView(const QWidget* view) const
{
    for (const auto& [row, rowView] : _rowViews) {
        if (rowView->isAncestorOf(view))
            return row;
    }
    return -1;
}

void QBTableView::selectRowAtIndex(int row, bool extendSelection)
{
    const QModelIndex index = _rowModel->index(row);
    if (!index.isValid())
        return;
    selectionModel()->setCurrentIndex(index, extendSelection ? QItemSelectionModel::Select
                                                             : QItemSelectionModel::ClearAndSelect);
    scrollRowToVisible(row);
}

void QBTableView::scrollRowToVisible(int row)
{
    scrollTo(_rowModel->index(row));
}

int QBTableView::selectedRow() const
{
    // The current row may have been deselected, for instance by a Ctrl click. The highest selected
    // row then stands in: with 2 and 5 selected and 3 current, the result is 5.
    if (selectionModel()->isSelected(currentIndex()))
        return currentIndex().row();
    const std::vector<int> rows = selectedRowIndexes();
    return rows.empty() ? -1 : rows.back();
}

std::vector<int> QBTableView::selectedRowIndexes() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : selectedIndexes())
        rows.push_back(index.row());
    // Qt promises no order for `selectedIndexes`, while the delegate's `acceptDrop` and
    // `selectedRow` count on an ascending one.
    std::ranges::sort(rows);
    return rows;
}

int QBTableView::lastRightClickRow() const
{
    // An invalid index has row -1, which is the answer when the point lies on no row.
    return indexAt(_lastRightClickPosition).row();
}

void QBTableView::registerForDraggedType(const QString& type)
{
    _draggedType = type;
    setDragDropMode(DragDrop);
    // Qt's own indicator is off because `_dropIndicator` marks the gap instead.
    setDropIndicatorShown(false);
}

void QBTableView::updateGeometries()
{
    QListView::updateGeometries();
    updateRowViews();
}

void QBTableView::scrollContentsBy(int dx, int dy)
{
    QListView::scrollContentsBy(dx, dy);
    updateRowViews();
}

void QBTableView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QListView::selectionChanged(selected, deselected);
    for (const auto& [row, rowView] : _rowViews)
        rowView->setSelected(selectionModel()->isSelected(_rowModel->index(row)));
    emit selectionDidChange();
}

void QBTableView::showEvent(QShowEvent* event)
{
    QListView::showEvent(event);
    // `updateRowViews` does nothing while the table is hidden, so rows loaded before then get
    // their widgets here.
    executeDelayedItemsLayout();
    updateRowViews();
}

QRect QBTableView::rowRect(int row) const
{
    // In viewport coordinates: with a height of 26 and an offset of 30, row 2 starts at 52 - 30 =
    // 22. The number of rows is a valid argument too and gives the place just below the last row,
    // which the drop indicator needs.
    return {0, row * rowHeight() - verticalOffset(), viewport()->width(), rowHeight()};
}

void QBTableView::updateRowViews()
{
    if (_isUpdatingRows || !_delegate || !isVisible())
        return;
    const QScopedValueRollback updating(_isUpdatingRows, true);

    // The delegate may already have fewer rows, with the reload still to come.
    const int count = std::min(numberOfRows(), _delegate->numberOfRows());
    // With a height of 26, an offset of 60 and a viewport 100 high, `first` is 2 and `last` is 160
    // / 26 = 6. Without rows `last` is -1, so every view is dropped and none is made.
    const int first = verticalOffset() / rowHeight();
    const int last = std::min(count - 1, (verticalOffset() + viewport()->height()) / rowHeight());

    std::erase_if(_rowViews, [&](const auto& entry) {
        const bool isOutOfSight = entry.first < first || entry.first > last;
        if (isOutOfSight)
            discard(entry.second);
        return isOutOfSight;
    });
    for (int row = first; row <= last; ++row) {
        if (!_rowViews.contains(row))
            _rowViews.emplace(row, makeRowView(row));
        // Rows that stay in sight keep their widgets and are just moved, so a cell keeps its focus
        // while the list scrolls.
        _rowViews[row]->setGeometry(rowRect(row));
        _rowViews[row]->show();
    }
}

QBTableRowView* QBTableView::makeRowView(int row)
{
    QBTableRowView* rowView = _delegate->rowViewForRow(row);
    if (!rowView)
        rowView = new QBTableRowView;
    rowView->setParent(viewport());
    rowView->setSelected(selectionModel()->isSelected(_rowModel->index(row)));
    rowView->setCellView(_delegate->viewForRow(row));
    return rowView;
}

void QBTableView::discard(QBTableRowView* rowView)
{
    // Focus inside a vanishing row goes to the list, so the keyboard goes on working there.
    if (rowView->isAncestorOf(window()->focusWidget()))
        setFocus();
    rowView->hide();
    rowView->deleteLater();
}

bool QBTableView::focusNextPrevChild(bool next)
{
    // Tab leads from the list into its current row, not through all the rows above it.
    const QList<QWidget*> stops = tabStopsIn(viewAtRow(currentIndex().row()));
    // Going backwards, starting from inside a cell, or a row without tab stops takes the usual
    // way.
    if (!next || !hasFocus() || stops.isEmpty())
        return QListView::focusNextPrevChild(next);
    stops.front()->setFocus(Qt::TabFocusReason);
    return true;
}

void QBTableView::keyPressEvent(QKeyEvent* event)
{
    // A key that comes up from a text or button of a row is meant for that row.
    if (const int row = rowForView(QApplication::focusWidget()); row >= 0 && row != selectedRow())
        selectRowAtIndex(row);
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)
        setFocus();

    // The delegate comes after the selection was moved to the focused row, so the rows it is given
    // include that one.
    if (_delegate && _delegate->keyDown(*event, selectedRowIndexes()))
        return;
    if (!isReturnKey(*event))
        QListView::keyPressEvent(event);
    else if (selectedRow() >= 0)
        emit rowActivated(selectedRow());
}

void QBTableView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton) {
        QListView::mousePressEvent(event);
        return;
    }
    // Stored first, since `lastRightClickRow` reads it below. The base class does not see right
    // clicks, so it cannot change the selection. A click below the last row yields -1, which
    // `selectRowAtIndex` ignores.
    _lastRightClickPosition = event->pos();
    if (_selectItemWhenRightClick && !selectionModel()->isSelected(indexAt(event->pos())))
        selectRowAtIndex(lastRightClickRow());
}

void QBTableView::contextMenuEvent(QContextMenuEvent* event)
{
    if (_delegate)
        showMenu(this, event->globalPos(), [this](QMenu& menu) { _delegate->fillContextMenu(menu); });
}

void QBTableView::startDrag(Qt::DropActions)
{
    // Set before `exec`, because the drag events that arrive while it runs are checked against
    // these rows. The base version is not called: after a move it would remove the dragged items
    // itself.
    _draggedRows = selectedRowIndexes();
    if (_draggedRows.empty())
        return;

    auto* data = new QMimeData;
    data->setData(_draggedType, dragMarkOf(this));
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction);
}

void QBTableView::dragEnterEvent(QDragEnterEvent* event)
{
    event->setDropAction(Qt::MoveAction);
    event->setAccepted(isOwnDrag(*event));
}

void QBTableView::dragMoveEvent(QDragMoveEvent* event)
{
    event->setDropAction(Qt::MoveAction);
    event->setAccepted(isOwnDrag(*event));
    if (!event->isAccepted())
        return;

    const int y = event->position().toPoint().y();
    if (y < autoScrollMargin() || y > viewport()->height() - autoScrollMargin())
        startAutoScroll();
    // The line is centred on the gap: the one above row 3, at 78 when unscrolled with a height of
    // 26, gets its top at 77. The gap above row 0 would give -1 and is held at 0.
    const int top = std::max(0, rowRect(dropRow(*event)).top() - DropIndicatorHeight / 2);
    _dropIndicator->setGeometry(0, top, viewport()->width(), DropIndicatorHeight);
    // Row views made since the last move are younger siblings and would cover the line.
    _dropIndicator->raise();
    _dropIndicator->show();
}

void QBTableView::dragLeaveEvent(QDragLeaveEvent*)
{
    stopAutoScroll();
    _dropIndicator->hide();
}

void QBTableView::dropEvent(QDropEvent* event)
{
    stopAutoScroll();
    _dropIndicator->hide();
    event->setDropAction(Qt::MoveAction);
    event->setAccepted(isOwnDrag(*event));
    // The rows are taken out before the delegate runs, so the drop is used up even if `acceptDrop`
    // reloads the table. `isOwnDrag` has already made sure that there is a delegate.
    if (event->isAccepted())
        _delegate->acceptDrop(std::exchange(_draggedRows, {}), dropRow(*event));
}

bool QBTableView::isOwnDrag(const QDropEvent& event) const
{
    return _delegate && !_draggedRows.empty() && event.mimeData()->data(_draggedType) == dragMarkOf(this);
}

int QBTableView::dropRow(const QDropEvent& event) const
{
    // Rounding switches gaps in the middle of a row: with a height of 26 and no offset, y = 60
    // gives 2.3 and so gap 2, while y = 70 gives 2.7 and so gap 3. The upper limit is the row
    // count, not the last row, to allow a drop at the end.
    return std::clamp(qRound((event.position().y() + verticalOffset()) / rowHeight()), 0, numberOfRows());
}

} // namespace QB
