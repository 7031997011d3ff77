/*
 * Turns presses and releases of the left button into calls of performClick.
 */
#include "diagram/widgets/QBGXClickable.h"

namespace QB::DiagramGX {

QBGXClickable::QBGXClickable()
{
    using enum GXEventResponderType;
    const auto takeLeftButton = [](const GXEvent& event) { return !event.containsEventKey(GXEventKeyLeftButton); };
    setShowsMouseState(true);
    registerEventResponder(MouseDown, takeLeftButton);
    // The second press of a quick pair arrives as a double click, and is treated like the first.
    registerEventResponder(MouseDoubleClick, takeLeftButton);
    registerEventResponder(MouseUp, [this](const GXEvent& event) { return responderMouseUp(event); });
}

bool QBGXClickable::responderMouseUp(const GXEvent& event)
{
    // Letting go outside the bounds calls the click off.
    if (event.containsEventKey(GXEventKeyLeftButton) && getBoundingRect().contains(event.mousePoint))
        performClick();
    return false;
}

} // namespace QB::DiagramGX
