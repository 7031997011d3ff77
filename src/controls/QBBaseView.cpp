/*
 * Fills a rectangle, draws one-pixel lines along chosen edges, and posts notifications when the
 * view comes under another window. The setters store a value and ask for a repaint or a new
 * layout, and paintEvent puts colours and edges together.
 */
#include "controls/QBBaseView.h"

#include "controls/Notifications.h"
#include "controls/Theme.h"

#include <QEvent>
#include <QPainter>

namespace QB {

namespace {

// Needs no alpha byte, since a QColor made from a QRgb is opaque.
constexpr QRgb SeparatorGrey = 0xcbcbcb;

} // namespace

QBBaseView::QBBaseView(QWidget* parent) : QWidget(parent) {}

QBBaseView* QBBaseView::seperatorView(int height, QWidget* parent)
{
    auto* view = new QBBaseView(parent);
    view->setFixedSize(1, height);
    view->setBackgroundColor(SeparatorGrey);
    view->setBorderColor(SeparatorGrey);
    return view;
}

void QBBaseView::setBackgroundColor(const QColor& color)
{
    _backgroundColor = color;
    update();
}

void QBBaseView::setBorderColor(const QColor& color)
{
    _borderColor = color;
    _hasThemeBorder = false;
    update();
}

void QBBaseView::useThemeBorderColor()
{
    _hasThemeBorder = true;
    update();
}

void QBBaseView::setBorderEdge(int edges)
{
    _borderEdge = edges;
    update();
}

void QBBaseView::setIntrinsicContentSize(QSize size)
{
    _intrinsicContentSize = size;
    updateGeometry();
}

QSize QBBaseView::sizeHint() const
{
    const QSize own = _intrinsicContentSize;
    const QSize natural = QWidget::sizeHint();
    // Each direction is decided alone: {-1, 24} takes the natural width and a height of 24.
    return {own.width() < 0 ? natural.width() : own.width(), own.height() < 0 ? natural.height() : own.height()};
}

bool QBBaseView::event(QEvent* event)
{
    // A widget is not told when an ancestor moves to another window, but it is shown again afterwards.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        announceWindow();
    return QWidget::event(event);
}

void QBBaseView::announceWindow()
{
    // A view that is itself a window counts as being in none.
    QWidget* newWindow = isWindow() ? nullptr : window();
    if (newWindow == _announcedWindow)
        return;
    // Stored before posting, so that an event caused by an observer is compared with the new
    // window and not announced twice.
    _announcedWindow = newWindow;

    PropertyMap userInfo;
    if (newWindow)
        userInfo.emplace(QBBaseViewNewWindowKey, QBVariant(static_cast<void*>(newWindow)));
    postNotification(QBBaseViewWillMoveToWindowNotification, this, userInfo);
    postNotification(QBBaseViewDidMoveToWindowNotification, this);
}

void QBBaseView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (_backgroundColor.isValid())
        painter.fillRect(rect(), _backgroundColor);

    const QColor color = _hasThemeBorder ? Theme::borderColor() : _borderColor;
    if (!color.isValid())
        return;
    const auto thickness = [this](BorderEdge edge) { return _borderEdge & edge ? 1 : 0; };
    // With LeftEdge | BottomEdge on 100 by 20 the margins are 1, 0, 0, 1. What is left of the
    // region is the left column and the bottom row, in rectangles that do not overlap, so a
    // translucent colour is not laid twice on a corner.
    const QMargins border(thickness(LeftEdge), thickness(TopEdge), thickness(RightEdge), thickness(BottomEdge));
    for (const QRect& line : QRegion(rect()).subtracted(rect().marginsRemoved(border)))
        painter.fillRect(line, color);
}

} // namespace QB
