/*
 * Turns the mouse's height over the list into a scroll step and lets a timer apply it, so
 * scrolling goes on while the mouse rests; leaving the list stops it.
 */
#include "diagram/items/ScrollViewExtraActionReceiver.h"

#include "diagram/QBGXDiagram.h"
#include "diagram/widgets/QBGXScrollView.h"
#include "platform/gx/GXControl.h"

namespace QB::DiagramGX {

namespace {

constexpr int BandHeight = 10;
constexpr int ScrollStep = 2;
constexpr int TickInterval = 30;

} // namespace

ScrollViewExtraActionReceiver::ScrollViewExtraActionReceiver(QBGXScrollView& scrollView)
    : _scrollView(scrollView), _timer(*this, [this] { tick(); })
{
    using enum GXEventResponderType;
    registerEventResponder(DragOver, [this](const GXEvent& event) { return responderDragOver(event); });
    registerEventResponder(DragLeave, [this](const GXEvent&) {
        _timer.stop();
        return true;
    });
}

bool ScrollViewExtraActionReceiver::responderDragOver(const GXEvent& event)
{
    const int y = event.mousePoint.y();
    // In a list 100 high, y from 0 to 9 scrolls up and y from 90 scrolls down. Where the bands
    // overlap, the upper one wins.
    _step = y < BandHeight ? -ScrollStep : y >= getRect().height() - BandHeight ? ScrollStep : 0;
    if (_step != 0 && getDiagram()->isDraggingJoinLink())
        _timer.start(TickInterval);
    else
        _timer.stop();
    return true;
}

void ScrollViewExtraActionReceiver::tick()
{
    const int offset = _scrollView.getContentOffsetY();
    _scrollView.setContentOffsetY(offset + _step);
    // An offset that didn't change means the end is reached. Otherwise the rows have moved under a
    // resting mouse, so its move is repeated to find the row now beneath it.
    if (_scrollView.getContentOffsetY() == offset)
        _timer.stop();
    else
        getControl()->repeatMouseMove();
}

} // namespace QB::DiagramGX
