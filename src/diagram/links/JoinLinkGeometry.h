// JoinLinkGeometry is the course of a join link: a short level stub out of each hand, a straight stretch between the
// stubs, and in its middle the two circles that picture the join type.
#pragma once

#include "core/model/Enums.h"
#include "diagram/links/QBGXJoinLinkAdaptor.h"

#include <QLine>

namespace QB::DiagramGX {

/// Two equal circles on the link's axis, `offset` before and behind its middle.
struct JoinImageCircles {
    double offset = 0;
    double radius = 0;

    static JoinImageCircles of(JoinType type);
};

/// All points are in the diagram's coordinates.
struct JoinLinkGeometry {
    GXPoint start;
    GXPoint end;
    Hand startHand = HandRight;
    Hand endHand = HandLeft;

    /// Each anchor gives the hand that faces the other one.
    static JoinLinkGeometry between(const QBGXJoinLinkAdaptor& first, const QBGXJoinLinkAdaptor& second);

    /// From the end of the first stub to the end of the second.
    QLineF middleStretch() const;
    GXDoublePoint center() const { return middleStretch().center(); }
    /// The direction of the middle stretch, in degrees clockwise from the x axis.
    double angle() const;
    /// The point `distance` from the centre in the direction of the middle stretch.
    GXDoublePoint pointOnAxis(double distance) const;

    bool isOnLine(const GXDoublePoint& point) const;
    bool isOnImage(const GXDoublePoint& point, JoinType type) const;

    bool operator==(const JoinLinkGeometry&) const = default;
};

} // namespace QB::DiagramGX
