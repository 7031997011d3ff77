/*
 * Translates Qt's mouse, wheel, key and tooltip input into calls on the dispatcher. Mouse handlers
 * build their event with makeMouseEvent(), which stores it in _lastMouseEvent, so that leaving,
 * key presses and repeated moves can reuse the pointer's place. dispatch() and offer() run the
 * dispatcher's method inside runEvent(), and do nothing without a dispatcher. A second button, a
 * move with no button held and a loss of focus end a held press through resetCapture().
 */
#include "platform/gx/GXUIScrollView.h"

#include "platform/gx/GXEventDispatcher.h"
#include "platform/gx/GXObject.h"

#include <QMouseEvent>
#include <QToolTip>

#include <utility>

namespace QB {

namespace {

// Joins the held modifiers and buttons into one bit set: Shift with the left button gives
// GXEventKeyShift | GXEventKeyLeftButton.
unsigned eventKeysOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    const std::pair<bool, GXEventKey> keys[] = {
        {modifiers.testFlag(Qt::ShiftModifier), GXEventKeyShift},
        {modifiers.testFlag(Qt::ControlModifier), GXEventKeyCommand},
        {modifiers.testFlag(Qt::AltModifier), GXEventKeySubtract},
        {buttons.testFlag(Qt::LeftButton), GXEventKeyLeftButton},
        {buttons.testFlag(Qt::RightButton), GXEventKeyRightButton},
        {buttons.testFlag(Qt::MiddleButton), GXEventKeyPan},
    };
    unsigned held = 0;
    for (const auto& [isHeld, key] : keys)
        held |= isHeld ? key : 0U;
    return held;
}

GXKeyCode keyCodeOf(int key)
{
    switch (key) {
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        return GXKeyCode::Delete;
    case Qt::Key_Escape:
        return GXKeyCode::Escape;
    case Qt::Key_Left:
        return GXKeyCode::Left;
    case Qt::Key_Right:
        return GXKeyCode::Right;
    case Qt::Key_Up:
        return GXKeyCode::Up;
    case Qt::Key_Down:
        return GXKeyCode::Down;
    case Qt::Key_Plus:
    // Plus and equal share a key on many keyboards, so both count, with or without Shift.
    case Qt::Key_Equal:
        return GXKeyCode::Plus;
    case Qt::Key_Minus:
        return GXKeyCode::Minus;
    case Qt::Key_0:
        return GXKeyCode::Zero;
    default:
        return GXKeyCode::None;
    }
}

} // namespace

GXUIScrollView::GXUIScrollView(QWidget* parent) : GXControl(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Has Qt deliver the right button as plain presses and releases to this widget.
    setContextMenuPolicy(Qt::PreventContextMenu);
    // Without tracking, Qt reports moves only while a button is held, and nothing could be
    // hovered.
    viewport()->setMouseTracking(true);
}

void GXUIScrollView::showCursor(GXCursor cursor)
{
    if (std::exchange(_cursor, cursor) == cursor)
        return;
    const QCursor fallback = cursor == GXCursor::PointingHand ? Qt::PointingHandCursor : Qt::ArrowCursor;
    // The fallback serves both when there is no owner and when the owner answers none.
    viewport()->setCursor(_owner ? _owner->cursorFromGXCursor(cursor).value_or(fallback) : fallback);
}

void GXUIScrollView::popupRightClickMenu(const GXMessageRightClickParam& param)
{
    if (_owner)
        _owner->popupRightClickMenuWithParam(param);
}

GXEvent GXUIScrollView::makeEvent(const GXControlPoint& point, unsigned eventKeys)
{
    // The diagram point is worked out at each call, so an old control point gives the place that
    // lies under it now.
    return {.control = this,
            .eventKeys = eventKeys,
            .controlPoint = point,
            .mousePoint = controlSpaceToDiagramSpace(point)};
}

GXEvent GXUIScrollView::makeMouseEvent(const QSinglePointEvent& event)
{
    // At a release buttons() no longer holds the released button, so button() adds it: letting go
    // of the left button still yields GXEventKeyLeftButton.
    const unsigned eventKeys = eventKeysOf(event.modifiers(), event.buttons() | event.button());
    _lastMouseEvent = makeEvent(event.position().toPoint(), eventKeys);
    return _lastMouseEvent;
}

void GXUIScrollView::dispatch(void (GXEventDispatcher::*operation)(const GXEvent&), const GXEvent& event)
{
    if (dispatcher())
        runEvent([&] { (dispatcher()->*operation)(event); });
}

bool GXUIScrollView::offer(bool (GXEventDispatcher::*operation)(const GXEvent&), const GXEvent& event)
{
    // Stays false without a dispatcher, and the caller then falls back to Qt's own handling.
    bool taken = false;
    if (dispatcher())
        runEvent([&] { taken = (dispatcher()->*operation)(event); });
    return taken;
}

void GXUIScrollView::repeatMouseMove()
{
    // Builds a new event instead of resending the old one, because the diagram may have moved
    // under a resting pointer.
    dispatch(&GXEventDispatcher::mouseMove, makeEvent(_lastMouseEvent.controlPoint, _lastMouseEvent.eventKeys));
}

bool GXUIScrollView::viewportEvent(QEvent* event)
{
    // Qt's leave event carries no position, so the last known one stands in.
    if (event->type() == QEvent::Leave)
        dispatch(&GXEventDispatcher::mouseLeave, _lastMouseEvent);
    else if (event->type() == QEvent::ToolTip && showToolTip(*static_cast<QHelpEvent*>(event)))
        return true;
    return GXControl::viewportEvent(event);
}

bool GXUIScrollView::showToolTip(const QHelpEvent& event)
{
    const GXPoint point = controlSpaceToDiagramSpace(event.pos());
    const GXObject* object = dispatcher() ? dispatcher()->objectWithToolTipAt(point) : nullptr;
    if (object) {
        // Qt hides the tooltip once the pointer leaves the given rectangle, here the object's own
        // in control coordinates.
        QToolTip::showText(event.globalPos(), object->getToolTip(), viewport(),
                           translateRectToControlSpace(object->getBoundingRect(), *object));
    }
    return object != nullptr;
}

// With the left button held, pressing the right one leaves the left in the masked set, which is
// not empty; that press is neither dispatched nor remembered.
void GXUIScrollView::mousePressEvent(QMouseEvent* event)
{
    // A second button does not start a gesture of its own; it calls the running one off.
    if (event->buttons() & ~Qt::MouseButtons(event->button()))
        resetCapture();
    else
        dispatch(&GXEventDispatcher::mouseDown, makeMouseEvent(*event));
}

void GXUIScrollView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends this in place of the second press, so mouseDown() does not run for it.
    dispatch(&GXEventDispatcher::mouseDoubleClick, makeMouseEvent(*event));
}

void GXUIScrollView::mouseMoveEvent(QMouseEvent* event)
{
    // The release went elsewhere, to a menu or a popover.
    if (event->buttons() == Qt::NoButton)
        resetCapture();
    dispatch(&GXEventDispatcher::mouseMove, makeMouseEvent(*event));
}

void GXUIScrollView::mouseReleaseEvent(QMouseEvent* event)
{
    dispatch(&GXEventDispatcher::mouseUp, makeMouseEvent(*event));
}

void GXUIScrollView::wheelEvent(QWheelEvent* event)
{
    // A copy, so the wheel distances do not stay in _lastMouseEvent.
    GXEvent wheel = makeMouseEvent(*event);
    // Qt counts 120 to a step: 120 gives 1.0, and 60 from a finer wheel 0.5. The cast keeps the
    // fraction.
    wheel.wheelSteps = event->angleDelta().y() / static_cast<double>(QWheelEvent::DefaultDeltasPerStep);
    // A plain wheel has no phases, and the distance that some platforms report for it means nothing.
    wheel.wheelPixels = event->phase() == Qt::NoScrollPhase ? 0 : event->pixelDelta().y();
    if (!offer(&GXEventDispatcher::wheel, wheel))
        GXControl::wheelEvent(event);
    // Scrolling can bring another object under the pointer without any mouse move.
    repeatMouseMove();
}

void GXUIScrollView::keyPressEvent(QKeyEvent* event)
{
    Qt::KeyboardModifiers modifiers = event->modifiers();
    // Many keyboards need Shift to type a plus at all.
    if (event->key() == Qt::Key_Plus)
        modifiers.setFlag(Qt::ShiftModifier, false);
    // Key events take the pointer's last place and name no buttons, even if one is held.
    GXEvent key = makeEvent(_lastMouseEvent.controlPoint, eventKeysOf(modifiers, Qt::NoButton));
    key.keyCode = keyCodeOf(event->key());

    // Escape in the middle of a gesture is meant for that gesture, and must not go on to close the window.
    const bool escapesGesture = key.keyCode == GXKeyCode::Escape && dispatcher() && dispatcher()->isCapturing();
    // The offer comes first, so the objects hear Escape during a gesture too. Whether a press is
    // held was read before it, since handling the key may end the press.
    if (!offer(&GXEventDispatcher::keyDown, key) && !escapesGesture)
        GXControl::keyPressEvent(event);
}

void GXUIScrollView::focusOutEvent(QFocusEvent*)
{
    // The release may go to whatever took the focus, so the press is not kept waiting for it.
    resetCapture();
}

} // namespace QB
