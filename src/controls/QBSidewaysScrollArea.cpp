/*
 * Holds a row layout inside a scroll area whose bars are hidden, and turns the wheel into sideways
 * movement. One widget can be marked to stay in view; its position is checked again when the
 * scroll range changes or the content is shown or resized.
 */
#include "controls/QBSidewaysScrollArea.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QWheelEvent>

#include <memory>

namespace QB {

namespace {

constexpr int Spacing = 4;

} // namespace

QBSidewaysScrollArea::QBSidewaysScrollArea(Qt::Alignment alignment, QWidget* parent) : QScrollArea(parent)
{
    auto* content = new QWidget;
    _row = new QHBoxLayout(content);
    _row->setContentsMargins(Spacing, 0, Spacing, 0);
    _row->setSpacing(Spacing);
    _row->setAlignment(alignment | Qt::AlignVCenter);

    setWidget(content);
    // The content fills the viewport while the row is narrower, which gives the alignment room to
    // act.
    setWidgetResizable(true);
    // Must follow `setWidget`, which switches the background filling on.
    content->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setFrameShape(NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, &QBSidewaysScrollArea::scrollToKeptWidget);
}

void QBSidewaysScrollArea::removeWidgetsFrom(int index)
{
    // Later items move up, so the same index is taken until none is left. Items must be widgets,
    // as a spacer has no widget to hide.
    while (const std::unique_ptr<QLayoutItem> item{_row->takeAt(index)}) {
        item->widget()->hide();
        item->widget()->deleteLater();
    }
}

void QBSidewaysScrollArea::keepVisible(QWidget* widget)
{
    _keptVisible = widget;
    scrollToKeptWidget();
}

QSize QBSidewaysScrollArea::sizeHint() const
{
    return _row->sizeHint();
}

QSize QBSidewaysScrollArea::minimumSizeHint() const
{
    // No least width, so the bar can be narrower than its row and scroll.
    return {0, sizeHint().height()};
}

bool QBSidewaysScrollArea::eventFilter(QObject* watched, QEvent* event)
{
    // The base class goes first, as it adjusts the scroll range to the new size.
    const bool isHandled = QScrollArea::eventFilter(watched, event);
    if (watched == widget() && (event->type() == QEvent::Show || event->type() == QEvent::Resize))
        scrollToKeptWidget();
    return isHandled;
}

void QBSidewaysScrollArea::wheelEvent(QWheelEvent* event)
{
    QCoreApplication::sendEvent(horizontalScrollBar(), event);
}

void QBSidewaysScrollArea::scrollToKeptWidget()
{
    // The `QPointer` turns null once the widget is deleted.
    if (_keptVisible)
        ensureWidgetVisible(_keptVisible, Spacing, 0);
}

} // namespace QB
