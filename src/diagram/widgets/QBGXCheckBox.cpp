/*
 * Keeps a ticked state and draws it as a small framed box in the middle of the object's rect. A
 * click flips the state and then reports it, while setting it from code only repaints.
 */
#include "diagram/widgets/QBGXCheckBox.h"

#include "diagram/widgets/DiagramColorTheme.h"
#include "diagram/widgets/DrawingTools.h"
#include "platform/gx/GXPaintConfig.h"

#include <QPainter>

#include <utility>

namespace QB::DiagramGX {

namespace {

constexpr int BoxSide = 14;
constexpr double TickWidth = 1.5;
// Measured from the box's top left corner, which paint makes the origin, so they have to change
// along with BoxSide.
constexpr QPointF TickPoints[] = {{2, 7}, {5, 11}, {11, 3}};

const GXColor BoxColor = gxWithAlpha(Qt::white, 0.3);
const GXColor FrameColor(148, 148, 148);

} // namespace

void QBGXCheckBox::setChecked(bool checked)
{
    // The exchange gives back the old state, so setting the same one again asks for no repaint.
    if (std::exchange(_checked, checked) != checked)
        invalidate();
}

void QBGXCheckBox::registerChangeCheckStateCallback(std::function<void(bool)> callback)
{
    _onChange = std::move(callback);
}

void QBGXCheckBox::performClick()
{
    setChecked(!_checked);
    // The new state is already in place, so the callback may read isChecked() or set it back.
    if (_onChange)
        _onChange(_checked);
}

void QBGXCheckBox::paint(GXPaintConfig& config)
{
    GXPainter& painter = config.painter();
    // On whole pixels, so that the frame stays sharp.
    const int left = (getRect().width() - BoxSide) / 2;
    const int top = (getRect().height() - BoxSide) / 2;
    painter.translate(left, top);
    painter.fillRect(0, 0, BoxSide, BoxSide, isPressed() ? PressedControlColor : BoxColor);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Tools::Painter::thinPen(isMouseInside() ? SelectionColor : FrameColor));
    // A line one unit wide lies half on either side of its path, so a path from 0.5 to 13.5 fills
    // exactly the box's outermost pixels.
    painter.drawRect(QRectF(0.5, 0.5, BoxSide - 1, BoxSide - 1));
    if (_checked) {
        painter.setPen(Tools::Painter::roundPen(DiagramColorTheme::currentTheme().tick, TickWidth));
        painter.drawPolyline(TickPoints, std::size(TickPoints));
    }
}

} // namespace QB::DiagramGX
