/*
 * Lays out the anchor as a strip across the item's body and paints the hands at its two ends.
 * Connected links are told to lay themselves out again when the anchor is marked for layout, and
 * to drop their pairs when it leaves the diagram. The subclasses supply the height and the shape
 * of the hands.
 */
#include "diagram/links/QBGXJoinLinkAdaptor.h"

#include "diagram/QBGXDiagram.h"
#include "diagram/items/QBGXItem.h"
#include "diagram/links/QBGXJoinLink.h"
#include "diagram/widgets/DiagramColorTheme.h"
#include "diagram/widgets/DrawingTools.h"
#include "platform/gx/GXPaintConfig.h"

#include <QPainter>
#include <QPainterPath>

namespace QB::DiagramGX {

namespace {

constexpr int HandOutlineWidth = 2;
constexpr int HandHaloWidth = 6;

} // namespace

QBGXJoinLinkAdaptor::QBGXJoinLinkAdaptor(QBGXItem& item, JoinLinkRelationMode relationMode)
    : _item(item), _relationMode(relationMode)
{
    setPaintMargin(HandHaloWidth / 2);
}

GXPoint QBGXJoinLinkAdaptor::handBoundingPoint(Hand hand) const
{
    return {hand == HandLeft ? 0 : getRect().width(), getRect().height() / 2};
}

bool QBGXJoinLinkAdaptor::getVisible() const
{
    const QBGXDiagram* diagram = getDiagram();
    return QBGXObject::getVisible() && (!diagram || isAvailableInRelationMode(diagram->relationMode()));
}

void QBGXJoinLinkAdaptor::removedFromDiagram()
{
    // Runs over a copy, because removeTargetPairsOf() disconnects the link from this anchor while
    // the loop is under way.
    for (QBGXJoinLink* link : std::set(_links))
        link->removeTargetPairsOf(*this);
}

void QBGXJoinLinkAdaptor::requireLayoutMarked()
{
    for (QBGXJoinLink* link : _links)
        link->setRequireToVerifyLayout();
}

void QBGXJoinLinkAdaptor::customLayout()
{
    const GXRect body = _item.calculateItemBodyRectInBoundingRect();
    // The strip extends HandRadius past the body on both sides, which leaves room for the hands.
    setRect({body.x() - HandRadius, centerY() - HandRadius, body.width() + 2 * HandRadius, 2 * HandRadius});
}

void QBGXJoinLinkAdaptor::paint(GXPaintConfig& config)
{
    paintHand(config.painter(), HandLeft);
    paintHand(config.painter(), HandRight);
}

void QBGXJoinLinkAdaptor::paintHand(GXPainter& painter, Hand hand) const
{
    bool shown = false;
    bool highlighted = false;
    // Several links can dock at one hand; it is painted once, and highlighted if at least one of
    // them is selected.
    for (const QBGXJoinLink* link : _links) {
        if (link->docksAt(*this, hand)) {
            shown = true;
            highlighted = highlighted || link->getSelected();
        }
    }
    if (!shown)
        return;

    // Moves from the strip's outer edge back to the body's edge, where the shape has its origin.
    const QPainterPath shape = handShape(hand).translated(handBoundingPoint(hand) - GXPoint(hand * HandRadius, 0));
    if (highlighted)
        painter.strokePath(shape, Tools::Painter::roundPen(SelectionHaloColor, HandHaloWidth));
    const GXColor color = DiagramColorTheme::currentTheme().joinLine;
    painter.setPen(Tools::Painter::roundPen(color, HandOutlineWidth));
    painter.setBrush(color);
    painter.drawPath(shape);
}

} // namespace QB::DiagramGX
