/*
 * Draws an icon at its own size, with a rounded highlight behind it while the button is pressed or
 * hovered, and passes a click to the registered callback, if there is one.
 */
#include "diagram/widgets/QBGXButton.h"

#include "diagram/widgets/DiagramColorTheme.h"
#include "platform/gx/GXPaintConfig.h"

#include <QPainter>

namespace QB::DiagramGX {

namespace {

constexpr int HighlightMargin = 2;
constexpr double HighlightRadius = 3;

} // namespace

void QBGXButton::setImage(const GXImage& image)
{
    _icon = image.icon;
    // The highlight is drawn 2 units beyond the bounds on each side.
    setPaintMargin(HighlightMargin);
    setRect({getRect().topLeft(), image.size});
    // An image of the same size leaves the rect as it was, so the repaint is asked for here.
    invalidate();
}

void QBGXButton::performClick()
{
    if (_onClick)
        _onClick();
}

void QBGXButton::paint(GXPaintConfig& config)
{
    GXPainter& painter = config.painter();
    if (isPressed() || isMouseInside()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(PressedControlColor);
        painter.drawRoundedRect(getBoundingRect() + (QMargins() + HighlightMargin), HighlightRadius, HighlightRadius);
    }
    _icon.paint(&painter, getBoundingRect());
}

} // namespace QB::DiagramGX
