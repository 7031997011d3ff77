/*
 * Places a field's anchor at the middle of its row and shapes its hands. centerY() brings the row
 * and the list into the item's coordinates first, as only there can they be compared.
 */
#include "diagram/links/QBGXFieldJoinLinkAdaptor.h"

#include "diagram/items/QBGXBaseItemBody.h"
#include "diagram/items/QBGXItem.h"
#include "diagram/widgets/DrawingTools.h"
#include "diagram/widgets/QBGXScrollView.h"

#include <QPainterPath>

#include <algorithm>

namespace QB::DiagramGX {

int QBGXFieldJoinLinkAdaptor::centerY() const
{
    const QBGXBaseItemBody& body = item().itemBody();
    const GXRect row = body.translateRect(body.fieldRowRect(_fieldName), &item());
    const GXRect list = body.fieldScrollView().translateRect(body.fieldScrollView().getBoundingRect(), &item());
    // With a list from 40 to 200, a row centred at 230 gives 200, the list's lower edge.
    return std::clamp(Tools::Geometry::obtainRectCenterPoint(row).y(), list.y(), gxMaxY(list));
}

/// A tab that points into the row.
QPainterPath QBGXFieldJoinLinkAdaptor::handShape(Hand hand) const
{
    const double outside = hand * HandRadius;
    QPainterPath tab({outside, -HandRadius});
    tab.lineTo(0, -HandRadius);
    tab.lineTo(-2 * outside, 0);
    tab.lineTo(0, HandRadius);
    tab.lineTo(outside, HandRadius);
    tab.closeSubpath();
    return tab;
}

} // namespace QB::DiagramGX
