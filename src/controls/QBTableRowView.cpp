/*
 * Paints a row's selection and separator, each through a block if one is set, and keeps the cell
 * on top at the full size of the row.
 */
#include "controls/QBTableRowView.h"

#include "controls/Theme.h"

#include <QPainter>

namespace QB {

namespace {

constexpr qreal SeparatorAlpha = 0.45;

QColor separatorColor()
{
    QColor color = Theme::borderColor();
    color.setAlphaF(SeparatorAlpha);
    return color;
}

} // namespace

QBTableRowView::QBTableRowView(QWidget* parent) : QWidget(parent) {}

void QBTableRowView::setCellView(QWidget* cell)
{
    _cellView = cell;
    if (!cell)
        return;
    // Qt hides a widget when its parent changes, hence the `show` below.
    cell->setParent(this);
    cell->setGeometry(rect());
    cell->show();
}

void QBTableRowView::setSelected(bool selected)
{
    if (std::exchange(_isSelected, selected) != selected)
        update();
}

void QBTableRowView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (_isSelected && _drawSelectionBlock)
        _drawSelectionBlock(*this, painter, rect());
    else if (_isSelected)
        painter.fillRect(rect(), Theme::selectionColor());

    if (_showSeparator && _drawSeparatorBlock)
        _drawSeparatorBlock(*this, painter, rect());
    else if (_showSeparator)
        painter.fillRect(_padding, height() - 1, width() - 2 * _padding, 1, separatorColor());
}

void QBTableRowView::resizeEvent(QResizeEvent*)
{
    if (_cellView)
        _cellView->setGeometry(rect());
}

} // namespace QB
