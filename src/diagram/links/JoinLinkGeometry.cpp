/*
 * Works out the line between two anchors in the diagram's coordinates, and tests points against
 * it. Short stubs lead out of the anchors, and the stretch between them gives the axis on which
 * the join image's circles lie.
 */
#include "diagram/links/JoinLinkGeometry.h"

#include "diagram/widgets/DrawingTools.h"

#include <QtMath>

#include <algorithm>

namespace QB::DiagramGX {

namespace {

constexpr int StubLength = 8;
constexpr double LineHitTolerance = 6;

// Centres 17 apart with radii adding up to 25 overlap by 8. The separate circles are 22 apart with
// radii adding up to 20, which leaves a gap of 2.
constexpr JoinImageCircles OverlappingCircles{.offset = 8.5, .radius = 12.5};
constexpr JoinImageCircles SeparateCircles{.offset = 11, .radius = 10};

int centerXOf(const QBGXJoinLinkAdaptor& adaptor)
{
    return Tools::Geometry::obtainRectCenterPoint(adaptor.translateRect(adaptor.getBoundingRect(), nullptr)).x();
}

double distanceBetween(const GXDoublePoint& a, const GXDoublePoint& b)
{
    return QLineF(a, b).length();
}

} // namespace

JoinImageCircles JoinImageCircles::of(JoinType type)
{
    return type == JoinTypeCross ? SeparateCircles : OverlappingCircles;
}

JoinLinkGeometry JoinLinkGeometry::between(const QBGXJoinLinkAdaptor& first, const QBGXJoinLinkAdaptor& second)
{
    // The anchors face each other when their centres differ in x. At equal x both use the right
    // hand.
    const int lead = centerXOf(second) - centerXOf(first);
    const Hand startHand = lead < 0 ? HandLeft : HandRight;
    const Hand endHand = lead > 0 ? HandLeft : HandRight;
    return {.start = first.translatePoint(first.handBoundingPoint(startHand), nullptr),
            .end = second.translatePoint(second.handBoundingPoint(endHand), nullptr),
            .startHand = startHand,
            .endHand = endHand};
}

QLineF JoinLinkGeometry::middleStretch() const
{
    return {start + GXPoint(startHand * StubLength, 0), end + GXPoint(endHand * StubLength, 0)};
}

double JoinLinkGeometry::angle() const
{
    const QLineF stretch = middleStretch();
    // With y growing downwards, a stretch of (100, 100) gives 45 and falls to the right. A stretch
    // of no length gives 0.
    return qRadiansToDegrees(std::atan2(stretch.dy(), stretch.dx()));
}

GXDoublePoint JoinLinkGeometry::pointOnAxis(double distance) const
{
    const double radians = qDegreesToRadians(angle());
    return center() + distance * GXDoublePoint(std::cos(radians), std::sin(radians));
}

bool JoinLinkGeometry::isOnLine(const GXDoublePoint& point) const
{
    const double reach = middleStretch().length() / 2;
    // The distance along the axis from the centre, negative towards the start. Clamping it finds
    // the nearest point of the stretch: with a length of 100, a point 70 along is measured from 50
    // and missed.
    const double along = GXDoublePoint::dotProduct(point - center(), pointOnAxis(1) - center());
    return distanceBetween(point, pointOnAxis(std::clamp(along, -reach, reach))) < LineHitTolerance;
}

bool JoinLinkGeometry::isOnImage(const GXDoublePoint& point, JoinType type) const
{
    const JoinImageCircles circles = JoinImageCircles::of(type);
    return distanceBetween(point, pointOnAxis(-circles.offset)) < circles.radius ||
           distanceBetween(point, pointOnAxis(circles.offset)) < circles.radius;
}

} // namespace QB::DiagramGX
