/*
 * Measures and paints a checkable tab from its text, icon and state. sizeHint and paintEvent share
 * the same paddings, so a change in one has to be made in the other. The colours depend on being
 * checked, hovered and in the active window, and each of these has to cause a repaint.
 */
#include "controls/QBBlueGlowTabBarButton.h"

#include "controls/Theme.h"

#include <QEvent>
#include <QPainter>
#include <QtMath>

namespace QB {

namespace {

constexpr int MinimumHeight = 21;
constexpr int MaximumWidth = 255;
constexpr int VerticalPadding = 3;
constexpr int TitlePadding = 7;
constexpr int ImageLeft = 5;
constexpr int ImageSize = 16;
constexpr int CornerRadius = 3;
constexpr qreal InactiveWindowAlpha = 0.36;
constexpr qreal HoverAlpha = 0.45;

} // namespace

QBBlueGlowTabBarButton::QBBlueGlowTabBarButton(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setFocusPolicy(Qt::TabFocus);
    // Makes Qt repaint when the mouse enters or leaves, which the underMouse test in paintEvent
    // relies on.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize QBBlueGlowTabBarButton::sizeHint() const
{
    const int titleWidth = qCeil(QFontMetricsF(font()).horizontalAdvance(text()));
    // A title 40 wide with an image gives 40 + 14 + 16 = 70. paintEvent then starts the title at 7
    // + 16 = 23 and has exactly 40 left for it; only beyond MaximumWidth is it elided.
    const int width = titleWidth + 2 * TitlePadding + (icon().isNull() ? 0 : ImageSize);
    return {std::min(width, MaximumWidth), std::max(fontMetrics().height() + 2 * VerticalPadding, MinimumHeight)};
}

bool QBBlueGlowTabBarButton::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        update();
    return QAbstractButton::event(event);
}

void QBBlueGlowTabBarButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const qreal stateAlpha = isChecked() ? 1 : underMouse() ? HoverAlpha : 0;
    QColor fill = Theme::accentColor();
    // The factors multiply: a hovered tab in an inactive window gets 0.45 * 0.36, about 0.16.
    fill.setAlphaF(stateAlpha * (isActiveWindow() ? 1 : InactiveWindowAlpha));
    painter.setBrush(fill);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(rect(), CornerRadius, CornerRadius);

    // White cannot be read on the pale fills of the light theme.
    const bool isFillStrong = isChecked() && isActiveWindow();
    painter.setPen(isFillStrong ? QColor(Qt::white) : palette().color(QPalette::Text));
    QRect titleArea = rect().adjusted(TitlePadding, 0, -TitlePadding, 0);
    if (!icon().isNull()) {
        icon().paint(&painter, ImageLeft, (height() - ImageSize) / 2, ImageSize, ImageSize);
        titleArea.adjust(ImageSize, 0, 0, 0);
    }
    painter.drawText(titleArea, Qt::AlignCenter,
                     QFontMetricsF(font()).elidedText(text(), Qt::ElideRight, titleArea.width()));

    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        // Takes the colour of the title, which was chosen to stand out from the fill.
        painter.setPen(QPen(painter.pen().color(), 1, Qt::DotLine));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), CornerRadius, CornerRadius);
    }
}

} // namespace QB
