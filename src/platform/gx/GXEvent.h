// GXEvent is one mouse or key event as a single object of the tree receives it.
#pragma once

#include "platform/gx/GXValues.h"

namespace QB {

class GXControl;

enum class GXEventResponderType {
    MouseDown,
    MouseMove,
    MouseUp,
    MouseLeave,
    MouseDoubleClick, ///< follows the second press
    MouseDragging,    ///< for the objects hit at the press, wherever the pointer is now
    MouseDrop,        ///< ends the dragging, after the release
    DragOver,         ///< for the objects under the pointer during a drag
    DragLeave,
    Wheel,
};

/// The modifiers and buttons that are held, as bits.
enum GXEventKey : unsigned {
    GXEventKeyShift = 2,
    GXEventKeyCommand = 4,
    GXEventKeySubtract = 8,
    GXEventKeyLeftButton = 16,
    GXEventKeyRightButton = 32,
    GXEventKeyPan = 64,
};

enum class GXKeyCode { None, Delete, Escape, Left, Right, Up, Down, Plus, Minus, Zero };

struct GXEvent {
    GXControl* control = nullptr;
    unsigned eventKeys = 0; ///< a release and a drop still carry their button
    GXKeyCode keyCode = GXKeyCode::None;
    GXControlPoint controlPoint;
    GXPoint mousePoint;    ///< in the receiver's coordinates
    GXPoint pressPoint;    ///< where the button went down, in the receiver's present coordinates
    double wheelSteps = 0; ///< notches of a wheel, positive upwards
    int wheelPixels = 0;   ///< the distance instead, from a device that knows one

    /// Whether any of `keys` is held.
    bool containsEventKey(unsigned keys) const { return (eventKeys & keys) != 0; }
    bool containsOnlyEventKeys(unsigned keys) const { return eventKeys == keys; }
};

} // namespace QB
