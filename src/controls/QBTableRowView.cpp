#include "controls/QBTableRowView.h"

#include "controls/Theme.h"

#include <QPainter>

namespace QB {

namespace {

/// Pale enough for the blue and the red texts of a row to stay legible on it.
constexpr qreal SelectionAlpha = 0.2;
constexpr qreal SeparatorAlpha = 0.45;

QColor faded(QColor color, qreal alpha)
{
    color.setAlphaF(alpha);
    return color;
}

} // namespace

QBTableRowView::QBTableRowView(QWidget* parent) : QWidget(parent) {}

void QBTableRowView::setCellView(QWidget* cell)
{
    _cellView = cell;
    if (!cell)
        return;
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
        painter.fillRect(rect(), faded(palette().color(QPalette::Highlight), SelectionAlpha));

    if (_showSeparator && _drawSeparatorBlock)
        _drawSeparatorBlock(*this, painter, rect());
    else if (_showSeparator)
        painter.fillRect(_padding, height() - 1, width() - 2 * _padding, 1,
                         faded(Theme::borderColor(), SeparatorAlpha));
}

void QBTableRowView::resizeEvent(QResizeEvent*)
{
    if (_cellView)
        _cellView->setGeometry(rect());
}

} // namespace QB
