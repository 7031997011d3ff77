// The ground of one row of a `QBTableView`: draws the selection and the separator below the row's cell.

#pragma once

#include <QWidget>

#include <functional>

namespace QB {

/// By default a selected row is tinted with the selection colour and every row has a faint line at its bottom.
class QBTableRowView : public QWidget {
    Q_OBJECT

public:
    using DrawBlock = std::function<void(const QBTableRowView&, QPainter&, const QRect&)>;

    explicit QBTableRowView(QWidget* parent = nullptr);

    /// The inset of the separator from both ends of the row.
    void setPadding(int padding) { _padding = padding; }
    void setShowSeparator(bool show) { _showSeparator = show; }
    void setDrawSelectionBlock(DrawBlock block) { _drawSelectionBlock = std::move(block); }
    void setDrawSeparatorBlock(DrawBlock block) { _drawSeparatorBlock = std::move(block); }

    /// Takes the cell over and lets it fill the row.
    void setCellView(QWidget* cell);
    QWidget* cellView() const { return _cellView; }

    void setSelected(bool selected);
    bool isSelected() const { return _isSelected; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* _cellView = nullptr;
    int _padding = 0;
    bool _showSeparator = true;
    bool _isSelected = false;
    DrawBlock _drawSelectionBlock;
    DrawBlock _drawSeparatorBlock;
};

} // namespace QB
