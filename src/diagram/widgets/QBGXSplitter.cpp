/*
 * Shares its height between two child panes and a divider, working out their rects from a single
 * ratio. Dragging the divider sets the ratio from the pointer, which asks for a new layout and a
 * repaint, and the drop ends the drag. The line and its grip are painted by the splitter itself,
 * in the gap that the panes leave.
 */
#include "diagram/widgets/QBGXSplitter.h"

#include "platform/gx/GXPaintConfig.h"

#include <QPainter>

#include <algorithm>

namespace QB::DiagramGX {

namespace {

constexpr int DividerHeight = 10;

/// The grip in the middle of the divider is two small triangles that point away from the line.
constexpr double GripReach = 5;
constexpr double GripHalfWidth = 3;
constexpr double GripGap = 1;

} // namespace

QBGXSplitter::QBGXSplitter()
    : _view1(addChild(std::make_unique<QBGXObject>())), _view2(addChild(std::make_unique<QBGXObject>()))
{
    using enum GXEventResponderType;
    registerEventResponder(MouseDragging, [this](const GXEvent& event) { return responderMouseDragging(event); });
    registerEventResponder(MouseMove, [this](const GXEvent& event) { return responderMouseMove(event); });
}

void QBGXSplitter::setSplitRatio(double ratio)
{
    _splitRatio = std::clamp(ratio, 0.0, 1.0);
    setRequireToVerifyLayout();
    invalidate();
}

void QBGXSplitter::setDividerPen(const QPen& pen)
{
    _dividerPen = pen;
    invalidate();
}

int QBGXSplitter::panesHeight() const
{
    // A splitter lower than its divider would otherwise give the panes a negative height.
    return std::max(0, getRect().height() - DividerHeight);
}

GXRect QBGXSplitter::dividerRect() const
{
    return {0, static_cast<int>(_splitRatio * panesHeight()), getRect().width(), DividerHeight};
}

void QBGXSplitter::customLayout()
{
    // Rounded down by itself and placed from the bottom, so the lower pane ends exactly at the
    // splitter's edge. With 101 units for the panes and a ratio of 0.5 both get 50, and one unit
    // stays free below the divider.
    const int lowerHeight = static_cast<int>((1 - _splitRatio) * panesHeight());
    _view1->setRect({0, 0, getRect().width(), dividerRect().y()});
    _view2->setRect({0, getRect().height() - lowerHeight, getRect().width(), lowerHeight});
}

bool QBGXSplitter::responderMouseDragging(const GXEvent& event)
{
    const GXRect divider = dividerRect();
    // Once begun, a drag goes on wherever the pointer is, until the drop clears the flag. Testing
    // both points also catches a pointer that reaches the divider after a press elsewhere.
    _dragging = _dragging || (event.containsEventKey(GXEventKeyLeftButton) &&
                              (divider.contains(event.pressPoint) || divider.contains(event.mousePoint)));
    // Taking off half the divider's height keeps its middle under the pointer: with 200 units for
    // the panes, a pointer at 105 gives 100 / 200 = 0.5. The max prevents a division by zero when
    // there is no room for panes, and setSplitRatio clamps a pointer beyond the ends.
    if (_dragging)
        setSplitRatio((event.mousePoint.y() - DividerHeight / 2.0) / std::max(1, panesHeight()));
    return !_dragging;
}

bool QBGXSplitter::customMouseDrop(const GXEvent&)
{
    _dragging = false;
    return true;
}

bool QBGXSplitter::responderMouseMove(const GXEvent& event)
{
    if (!dividerRect().contains(event.mousePoint))
        return true;
    showCursor(GXCursor::ResizeUpDown);
    return false;
}

void QBGXSplitter::paint(GXPaintConfig& config)
{
    GXPainter& painter = config.painter();
    const double width = getRect().width();
    const double x = width / 2;
    // The middle of a row of pixels, so that the line is sharp.
    const double y = dividerRect().y() + DividerHeight / 2.0 - 0.5;
    painter.setPen(_dividerPen);
    // The two halves of the line stop 5 units short of the middle to leave room for the grip.
    painter.drawLine(QLineF(0, y, x - GripReach, y));
    painter.drawLine(QLineF(x + GripReach, y, width, y));

    painter.setPen(Qt::NoPen);
    painter.setBrush(_dividerPen.color());
    // -1 gives the triangle that points up and 1 the one that points down, each with its base 1
    // unit from the line and its tip at 5.
    for (const int side : {-1, 1}) {
        const double base = y + side * GripGap;
        painter.drawPolygon(
            QPolygonF({{x, y + side * GripReach}, {x - GripHalfWidth, base}, {x + GripHalfWidth, base}}));
    }
    QBGXObject::paint(config);
}

} // namespace QB::DiagramGX
