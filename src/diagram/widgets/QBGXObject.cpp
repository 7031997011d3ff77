/*
 * Ties resizing to the margin constraints: setRect notes the children's margins and customLayout
 * restores them.
 */
#include "diagram/widgets/QBGXObject.h"

#include "diagram/QBGXDiagram.h"

namespace QB::DiagramGX {

void QBGXObject::setRect(const GXRect& rect)
{
    // Has to come before the base class takes the new size. A mere move changes no margin.
    if (rect.size() != getRect().size())
        before_setRect(*this);
    GXObject::setRect(rect);
}

void QBGXObject::customLayout()
{
    relayoutChildrenByMarginConstraintFlags(*this);
}

QBGXDiagram* QBGXObject::getDiagram() const
{
    return nearestAncestor<QBGXDiagram>();
}

void QBGXObject::showCursor(GXCursor cursor) const
{
    if (const QBGXDiagram* diagram = getDiagram())
        diagram->getContext().notifyCursorChange(cursor);
}

} // namespace QB::DiagramGX
