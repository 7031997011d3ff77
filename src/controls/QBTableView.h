// A list whose rows are widgets. Only the rows in sight have any, so its cost does not grow with its length.

#pragma once

#include "controls/QBTableViewDelegate.h"

#include <QListView>

#include <map>

namespace QB {

/// Cells are as wide as the table and elide their texts. Ctrl and Shift extend the selection. Return is not passed on
/// to the window; it is reported, like a double click, by `rowActivated`.
class QBTableView : public QListView {
    Q_OBJECT

public:
    explicit QBTableView(QWidget* parent = nullptr);
    ~QBTableView() override;

    /// The delegate is not owned, and is first asked by `reloadData`.
    void setDelegate(QBTableViewDelegate* delegate) { _delegate = delegate; }

    /// Asks for the number of rows and their cells again; selected rows and the scroll position stay. Old cells are
    /// deleted later, so a cell may cause this from its own click.
    void reloadData();
    int numberOfRows() const;

    /// One height for all rows; without it the height follows the font.
    void setRowHeight(int height);
    int rowHeight() const;

    /// The cell of a row that is in sight, else null.
    QWidget* viewAtRow(int row) const;

    /// The row that holds `view`, however deep; -1 if none does.
    int rowForView(const QWidget* view) const;

    /// Selects the row and scrolls to it. A row that does not exist changes nothing.
    void selectRowAtIndex(int row, bool extendSelection = false);
    void scrollRowToVisible(int row);

    /// The row selected last; -1 without a selection.
    int selectedRow() const;

    /// In ascending order.
    std::vector<int> selectedRowIndexes() const;

    /// On at first. A right click on a selected row always leaves the selection as it is.
    void setSelectItemWhenRightClick(bool select) { _selectItemWhenRightClick = select; }
    int lastRightClickRow() const;

    /// Lets the user reorder rows by dragging them. Drags from any other view are refused.
    void registerForDraggedType(const QString& type);

signals:
    /// The selection changed, by the user or by code.
    void selectionDidChange();
    void rowClicked(int row);
    void rowActivated(int row);

protected:
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void showEvent(QShowEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    class RowModel;

    QRect rowRect(int row) const;
    void updateRowViews();
    QBTableRowView* makeRowView(int row);
    void discard(QBTableRowView* rowView);

    bool isOwnDrag(const QDropEvent& event) const;
    int dropRow(const QDropEvent& event) const;

    QBTableViewDelegate* _delegate = nullptr;
    RowModel* _rowModel;
    std::map<int, QBTableRowView*> _rowViews;
    int _rowHeight = 0;
    bool _isUpdatingRows = false;

    bool _selectItemWhenRightClick = true;
    QPoint _lastRightClickPosition;

    QString _draggedType;
    std::vector<int> _draggedRows; ///< Emptied by a reload, after which the numbers may mean other rows.
    QWidget* _dropIndicator;
};

} // namespace QB
