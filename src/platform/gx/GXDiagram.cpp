/*
 * A diagram reaches the control only while its context holds it as the active one; a new rectangle
 * then renews the scroll range.
 */
#include "platform/gx/GXDiagram.h"

#include "platform/gx/GXControl.h"

namespace QB {

GXControl* GXDiagram::getControl() const
{
    return _context.getActiveDiagram() == this ? _context.getControl() : nullptr;
}

void GXDiagram::setRect(const GXRect& rect)
{
    GXObject::setRect(rect);
    if (GXControl* control = getControl())
        control->updateScrollRange();
}

} // namespace QB
