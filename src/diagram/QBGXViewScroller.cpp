/*
 * Turns drag steps into scrolling, either at once by the pointer's travel or through `_step`,
 * which a timer applies until the pointer leaves the edge or the drag ends.
 */
#include "diagram/QBGXViewScroller.h"

#include "platform/gx/GXControl.h"
#include "platform/gx/GXDiagram.h"

#include <algorithm>

namespace QB::DiagramGX {

namespace {

constexpr int TickInterval = 33;
constexpr int EdgeWidth = 15;

/// The view scrolls by one pixel a tick for each of these that the pointer is past the inner side of the edge.
constexpr int PixelsPerSpeed = 3;
constexpr int FullSpeedDistance = 100;

int stepAlongAxis(int position, int length)
{
    const auto speed = [](int distance) {
        return distance > 0 ? std::clamp(distance, PixelsPerSpeed, FullSpeedDistance) / PixelsPerSpeed : 0;
    };
    // In a view 800 long the far edge begins at 785. A pointer at 795 gives 10 / 3 = 3 pixels a
    // tick, one at 900 is capped at 100 / 3 = 33, and the near edge counts negative.
    return speed(position - (length - EdgeWidth)) - speed(EdgeWidth - position);
}

} // namespace

QBGXViewScroller::QBGXViewScroller(const GXDiagram& diagram) : _diagram(diagram), _timer(diagram, [this] { tick(); }) {}

void QBGXViewScroller::dragged(const GXEvent& event)
{
    if (event.containsEventKey(GXEventKeyLeftButton))
        autoscroll(event);
    else if (event.containsOnlyEventKeys(GXEventKeyPan))
        pan(event);
}

void QBGXViewScroller::dropped()
{
    _timer.stop();
    if (_panAnchor)
        _diagram.getContext().notifyCursorChange(GXCursor::Default);
    _panAnchor.reset();
}

void QBGXViewScroller::pan(const GXEvent& event)
{
    _diagram.getContext().notifyCursorChange(_panAnchor ? GXCursor::ClosedHand : GXCursor::OpenHand);
    // The first step starts from the press. Anchors are in control space, because diagram
    // positions shift under the pointer as the view scrolls.
    const GXControlPoint anchor = _panAnchor.value_or(event.control->diagramSpaceToControlSpace(event.pressPoint));
    event.control->scrollBy(anchor - event.controlPoint);
    _panAnchor = event.controlPoint;
}

void QBGXViewScroller::autoscroll(const GXEvent& event)
{
    const GXSize view = event.control->viewport()->size();
    _step = {stepAlongAxis(event.controlPoint.x(), view.width()), stepAlongAxis(event.controlPoint.y(), view.height())};
    if (_step.isNull())
        _timer.stop();
    else
        _timer.start(TickInterval);
}

void QBGXViewScroller::tick()
{
    GXControl& control = *_diagram.getControl();
    if (control.scrollBy(_step))
        control.repeatMouseMove();
    else
        _timer.stop();
}

} // namespace QB::DiagramGX
