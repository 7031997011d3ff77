// Small tools for colours, pens and rectangles that the diagram's objects share.
#pragma once

#include "platform/gx/GXValues.h"

#include <QPen>

namespace QB::DiagramGX::Tools {

namespace Color {

/// The brighter colour shown while the pointer is over an object.
GXColor calculateHoverColor(const GXColor& color);

} // namespace Color

namespace Painter {

/// A pen one unit wide; an empty `dash` makes it solid.
QPen thinPen(const GXColor& color, const QList<qreal>& dash = {});
QPen roundPen(const GXColor& color, double width);

} // namespace Painter

namespace Geometry {

GXPoint obtainRectCenterPoint(const GXRect& rect);
/// `rect`, moved as little as it takes to lie in `bounds`. One that is too large keeps its top left corner inside.
GXRect movedInto(const GXRect& rect, const GXRect& bounds);

} // namespace Geometry

} // namespace QB::DiagramGX::Tools
