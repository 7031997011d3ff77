// GXEventDispatcher decides which objects of a tree hear an event, and remembers which are hovered and pressed.
// Events go front to back, children before their parent and through overlapping siblings, until a responder answers
// false. The points of the events it is given are in the root's coordinates.
#pragma once

#include "platform/gx/GXEvent.h"

#include <optional>
#include <vector>

namespace QB {

class GXObject;

class GXEventDispatcher {
public:
    explicit GXEventDispatcher(GXObject& root) : _root(root) {}

    void mouseDown(const GXEvent& event);
    void mouseDoubleClick(const GXEvent& event);
    /// Hovers, or drags once the pointer has left the place of a press that is still held.
    void mouseMove(const GXEvent& event);
    void mouseUp(const GXEvent& event);
    void mouseLeave(const GXEvent& event);
    /// These two answer whether an object took the event.
    bool wheel(const GXEvent& event);
    bool keyDown(const GXEvent& event);

    /// The frontmost object at `point` that has a tooltip, or null.
    const GXObject* objectWithToolTipAt(const GXPoint& point) const;
    /// Whether a press is still held.
    bool isCapturing() const { return _press.has_value(); }
    /// Ends a held press without a release. A drag is dropped on nothing.
    void resetCapture();
    /// Lets go of the objects that are no longer in the tree; to be called before they are destroyed.
    void forgetDetachedObjects();

private:
    using Objects = std::vector<GXObject*>;

    bool isAttached(const GXObject* object) const;
    Objects objectsAt(const GXPoint& point) const;
    static bool collectObjectsAt(GXObject& object, const GXPoint& point, Objects& found);
    static Objects accepting(Objects objects, GXEventResponderType type, const GXEvent& event);

    bool send(const Objects& objects, GXEventResponderType type, const GXEvent& event) const;
    bool sendToHooks(const Objects& objects, bool (GXObject::*hook)(const GXEvent&), const GXEvent& event) const;
    void sendGesture(const Objects& objects, bool (GXObject::*hook)(const GXEvent&), GXEventResponderType type,
                     const GXEvent& event) const;
    void replaceSet(Objects& set, Objects objects, bool GXObject::*state, GXEventResponderType leave,
                    const GXEvent& event);
    static void setState(GXObject& object, bool GXObject::*state, bool value);

    void hover(const GXEvent& event);
    void drag(const GXEvent& event);
    void endCapture(const GXEvent& event);

    GXObject& _root;
    Objects _hovered;
    Objects _captured;
    Objects _draggedOver;
    std::optional<GXEvent> _press;
    bool _dragging = false;
};

} // namespace QB
