/*
 * Routes mouse, wheel and key events into the object tree. Without a press, a move finds the
 * objects under the pointer and updates the hovered set; a press captures the objects hit, which
 * then receive the drag steps, the release and the drop. Responders and hooks answer true to let
 * an event pass on and false to stop it. Since they may remove objects or end the capture, sending
 * works on copies of the lists and checks that an object is still attached.
 */
#include "platform/gx/GXEventDispatcher.h"

#include "platform/gx/GXObject.h"

#include <algorithm>
#include <utility>

namespace QB {

namespace {

using Type = GXEventResponderType;

/// A hand that trembles by less than this many pixels still clicks.
constexpr int DragThreshold = 3;

// The event is a copy, so each receiver gets its own coordinates: for an object at (100, 50), a
// mouse point of (120, 60) becomes (20, 10).
GXEvent seenBy(const GXObject& object, GXEvent event)
{
    const GXPoint origin = object.translatePoint({}, nullptr);
    event.mousePoint -= origin;
    event.pressPoint -= origin;
    return event;
}

} // namespace

void GXEventDispatcher::mouseDown(const GXEvent& event)
{
    // A press that is still held, such as one of another button, is ended before the new one
    // replaces it.
    resetCapture();
    GXEvent press = event;
    press.pressPoint = event.mousePoint;
    _press = press;
    _captured = accepting(objectsAt(press.mousePoint), Type::MouseDown, press);
    if (press.containsEventKey(GXEventKeyLeftButton)) {
        for (GXObject* object : _captured)
            setState(*object, &GXObject::_pressed, true);
    }
    // Sent from a copy, because a responder may end the capture and so empty _captured during the
    // loop.
    send(Objects(_captured), Type::MouseDown, press);
}

void GXEventDispatcher::mouseDoubleClick(const GXEvent& event)
{
    mouseDown(event);
    // A responder to the press may already have ended it, hence the test. The press is copied for
    // the same reason: it may be reset while the double click is being sent.
    if (_press && event.containsEventKey(GXEventKeyLeftButton))
        send(accepting(_captured, Type::MouseDoubleClick, event), Type::MouseDoubleClick, GXEvent(*_press));
}

void GXEventDispatcher::mouseMove(const GXEvent& event)
{
    if (!_press) {
        hover(event);
        return;
    }
    // Once begun, a drag goes on even if the pointer returns to its start. The distance is in view
    // pixels, so the zoom does not matter: two to the right and one down make 3 and start it.
    _dragging = _dragging || (event.controlPoint - _press->controlPoint).manhattanLength() >= DragThreshold;
    if (_dragging)
        drag(event);
}

void GXEventDispatcher::mouseUp(const GXEvent& event)
{
    // A last step brings the drag to the point of release, so that the drop finds the right
    // objects beneath it. The step may end the capture, so _press is tested only afterwards.
    if (_dragging)
        drag(event);
    if (!_press)
        return;
    GXEvent release = event;
    release.pressPoint = _press->pressPoint;
    send(accepting(_captured, Type::MouseUp, release), Type::MouseUp, release);
    endCapture(release);
    hover(event);
}

void GXEventDispatcher::mouseLeave(const GXEvent& event)
{
    // During a press the hovered set stays frozen; the hover at the end of mouseUp brings it up to
    // date.
    if (!_press)
        replaceSet(_hovered, {}, &GXObject::_mouseInside, Type::MouseLeave, event);
}

bool GXEventDispatcher::wheel(const GXEvent& event)
{
    return !send(objectsAt(event.mousePoint), Type::Wheel, event);
}

bool GXEventDispatcher::keyDown(const GXEvent& event)
{
    // The captured objects get the keys during a press, and otherwise the root alone does. The
    // result is true when a hook has taken the key.
    return !sendToHooks(_press ? _captured : Objects{&_root}, &GXObject::customKeyDown, event);
}

const GXObject* GXEventDispatcher::objectWithToolTipAt(const GXPoint& point) const
{
    const Objects objects = objectsAt(point);
    const auto found = std::ranges::find_if_not(objects, &QString::isEmpty, &GXObject::getToolTip);
    return found != objects.end() ? *found : nullptr;
}

// The objects under the drag are left before the drop is sent, so the drop finds no target. In
// mouseUp they are left only after it.
void GXEventDispatcher::resetCapture()
{
    if (!_press)
        return;
    const GXEvent press = *_press;
    replaceSet(_draggedOver, {}, &GXObject::_dragOver, Type::DragLeave, press);
    endCapture(press);
}

// The sets hold plain pointers, so this has to run after an object is detached and before it is
// destroyed.
void GXEventDispatcher::forgetDetachedObjects()
{
    for (Objects* objects : {&_hovered, &_captured, &_draggedOver})
        std::erase_if(*objects, [this](const GXObject* object) { return !isAttached(object); });
}

bool GXEventDispatcher::isAttached(const GXObject* object) const
{
    return object == &_root || object->hasParent(&_root);
}

GXEventDispatcher::Objects GXEventDispatcher::objectsAt(const GXPoint& point) const
{
    // Hit testing reads rectangles that a pending layout could still change.
    _root.layout();
    Objects found;
    collectObjectsAt(_root, point, found);
    // The root also answers for the part of the view that it does not fill.
    if (found.empty() || found.back() != &_root)
        found.push_back(&_root);
    return found;
}

/// Answers whether an opaque object was hit.
bool GXEventDispatcher::collectObjectsAt(GXObject& object, const GXPoint& point, Objects& found)
{
    const bool inside = object.getBoundingRect().contains(point);
    // A child is out of reach where it sticks out of its parent, except for children of the root,
    // which are searched even when the point lies outside the root.
    if ((!inside && object._parent) || !object.getVisible())
        return false;
    bool covered = false;
    // Later children lie in front, so the search runs backwards and an opaque hit hides the
    // siblings behind it. The point moves into the child's coordinates: (25, 15) is (15, 5) in a
    // child at (10, 10).
    for (auto child = object._children.rbegin(); child != object._children.rend() && !covered; ++child)
        covered = collectObjectsAt(**child, point - (*child)->_rect.topLeft(), found);
    if (inside)
        found.push_back(&object);
    return covered || object._opaque;
}

GXEventDispatcher::Objects GXEventDispatcher::accepting(Objects objects, Type type, const GXEvent& event)
{
    std::erase_if(objects, [&](const GXObject* object) {
        return !object->shouldTriggerEvent(type, seenBy(*object, event).mousePoint);
    });
    return objects;
}

/// Answers whether the event passed them all.
bool GXEventDispatcher::send(const Objects& objects, Type type, const GXEvent& event) const
{
    // The first responder that answers false stops the rest. The attachment is checked for each
    // object in turn, since an earlier responder may have removed a later receiver.
    return std::ranges::all_of(objects, [&](GXObject* object) {
        const auto found = object->_responders.find(type);
        if (found == object->_responders.end() || !isAttached(object))
            return true;
        // A copy, because the responder may replace itself.
        const GXObject::EventResponder responder = found->second;
        return responder(seenBy(*object, event));
    });
}

bool GXEventDispatcher::sendToHooks(const Objects& objects, bool (GXObject::*hook)(const GXEvent&),
                                    const GXEvent& event) const
{
    return std::ranges::all_of(Objects(objects), [&](GXObject* object) {
        return !isAttached(object) || (object->*hook)(seenBy(*object, event));
    });
}

void GXEventDispatcher::sendGesture(const Objects& objects, bool (GXObject::*hook)(const GXEvent&), Type type,
                                    const GXEvent& event) const
{
    // A copy, since a responder may change the set that `objects` refers to, such as the captured objects.
    const Objects frontToBack = objects; // NOLINT(performance-unnecessary-copy-initialization)
    // The hooks run from back to front, so an outer object can stop the gesture before those
    // inside it see it. Only if all let it pass do the responders get it, front to back.
    if (sendToHooks({frontToBack.rbegin(), frontToBack.rend()}, hook, event))
        send(frontToBack, type, event);
}

void GXEventDispatcher::replaceSet(Objects& set, Objects objects, bool GXObject::*state, Type leave,
                                   const GXEvent& event)
{
    // The new set is in place before a leave is sent. Going from {A, root} to {B, root} sends a
    // leave to A alone, and root keeps its state throughout.
    for (GXObject* object : std::exchange(set, objects)) {
        if (std::ranges::find(objects, object) == objects.end()) {
            setState(*object, state, false);
            send({object}, leave, event);
        }
    }
    for (GXObject* object : objects)
        setState(*object, state, true);
}

void GXEventDispatcher::setState(GXObject& object, bool GXObject::*state, bool value)
{
    // Repaints only on a real change, and only for objects whose look depends on the mouse.
    if (std::exchange(object.*state, value) != value && object._showsMouseState)
        object.invalidate();
}

void GXEventDispatcher::hover(const GXEvent& event)
{
    const Objects objects = accepting(objectsAt(event.mousePoint), Type::MouseMove, event);
    replaceSet(_hovered, objects, &GXObject::_mouseInside, Type::MouseLeave, event);
    send(objects, Type::MouseMove, event);
}

void GXEventDispatcher::drag(const GXEvent& event)
{
    GXEvent step = event;
    step.pressPoint = _press->pressPoint;
    sendGesture(_captured, &GXObject::customMouseDragging, Type::MouseDragging, step);
    // A responder may have ended the capture. Going on would fill _draggedOver again after
    // endCapture had emptied it.
    if (!_dragging)
        return;
    const Objects objects = accepting(objectsAt(step.mousePoint), Type::DragOver, step);
    replaceSet(_draggedOver, objects, &GXObject::_dragOver, Type::DragLeave, step);
    send(objects, Type::DragOver, step);
}

void GXEventDispatcher::endCapture(const GXEvent& event)
{
    // Let go first: what the drop sets off may reset the capture again.
    _press.reset();
    const Objects captured = std::exchange(_captured, {});
    for (GXObject* object : captured)
        setState(*object, &GXObject::_pressed, false);
    // A press that never became a drag ends without a drop. The objects under the pointer keep
    // their _dragOver state during the drop and lose it just after.
    if (std::exchange(_dragging, false))
        sendGesture(captured, &GXObject::customMouseDrop, Type::MouseDrop, event);
    replaceSet(_draggedOver, {}, &GXObject::_dragOver, Type::DragLeave, event);
}

} // namespace QB
