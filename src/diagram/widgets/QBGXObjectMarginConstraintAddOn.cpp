/*
 * Keeps children glued to their parent's edges in two steps: before a resize each constrained
 * child's margins are noted, and a later layout places the child from them. They stay with the
 * child until they fit, so several resizes before one layout still count from the first size.
 */
#include "diagram/widgets/QBGXObjectMarginConstraintAddOn.h"

#include "platform/gx/GXObject.h"

namespace QB::DiagramGX {

void QBGXObjectMarginConstraintAddOn::before_setRect(const GXObject& self)
{
    const GXSize size = self.getRect().size();
    for (const auto& child : self.getChildren()) {
        auto* addOn = dynamic_cast<QBGXObjectMarginConstraintAddOn*>(child.get());
        // Margins that are still kept win, as the child's present rect may be squeezed or out of
        // date.
        if (!addOn || addOn->_edges == 0 || addOn->_keptMargins)
            continue;
        const GXRect& rect = child->getRect();
        addOn->_keptMargins = QMargins(rect.x(), rect.y(), size.width() - gxMaxX(rect), size.height() - gxMaxY(rect));
    }
}

void QBGXObjectMarginConstraintAddOn::relayoutChildrenByMarginConstraintFlags(const GXObject& self)
{
    for (const auto& child : self.getChildren()) {
        auto* addOn = dynamic_cast<QBGXObjectMarginConstraintAddOn*>(child.get());
        if (!addOn || !addOn->_keptMargins)
            continue;
        const unsigned edges = addOn->_edges;
        const GXRect inside = self.getBoundingRect() - *addOn->_keptMargins;
        GXRect rect = child->getRect();
        // Moving keeps the width, and setLeft then stretches it if both edges are glued. A child
        // from 10 to 90 in a parent 100 wide reaches from 10 to 140 when the parent grows to 150.
        if (edges & EdgeRight) {
            rect.moveRight(inside.right());
            if (edges & EdgeLeft)
                rect.setLeft(inside.left());
        }
        if (edges & EdgeBottom) {
            rect.moveBottom(inside.bottom());
            if (edges & EdgeTop)
                rect.setTop(inside.top());
        }
        // Margins of 10 and 10 in a width of 15 leave -5. The child then gets 0, and keeps its
        // margins to grow back from.
        if (rect.width() >= 0 && rect.height() >= 0)
            addOn->_keptMargins.reset();
        child->setRect({rect.topLeft(), rect.size().expandedTo({0, 0})});
    }
}

} // namespace QB::DiagramGX
