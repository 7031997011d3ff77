/*
 * Gives the item's anchor its height, the middle of the body's rect, and its hand, a dot that
 * looks the same on either side.
 */
#include "diagram/links/QBGXItemJoinLinkAdaptor.h"

#include "diagram/items/QBGXItem.h"
#include "diagram/widgets/DrawingTools.h"

#include <QPainterPath>

namespace QB::DiagramGX {

int QBGXItemJoinLinkAdaptor::centerY() const
{
    return Tools::Geometry::obtainRectCenterPoint(item().calculateItemBodyRectInBoundingRect()).y();
}

QPainterPath QBGXItemJoinLinkAdaptor::handShape(Hand) const
{
    QPainterPath dot;
    dot.addEllipse(QPointF(), HandRadius, HandRadius);
    return dot;
}

} // namespace QB::DiagramGX
