// The values that the object tree is measured and painted with. They are Qt's own, with the y axis pointing down.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>

class QPainter;

namespace QB {

using GXColor = QColor;
using GXDoublePoint = QPointF;
using GXPainter = QPainter;
using GXPoint = QPoint;
using GXRect = QRect;
using GXSize = QSize;

/// A point in the pixels of a control's viewport, whatever its zoom and scroll position.
using GXControlPoint = QPoint;

enum class GXCursor {
    Default,
    PointingHand,
    ResizeLeftRight,
    ResizeUpDown,
    ResizeFallingDiagonal, ///< from top left to bottom right
    ResizeRisingDiagonal,  ///< from bottom left to top right
    OpenHand,
    ClosedHand,
};

/// The first x beyond the rectangle; `QRect::right()` is the last one inside it.
inline int gxMaxX(const GXRect& rect)
{
    return rect.x() + rect.width();
}

/// The first y below the rectangle; `QRect::bottom()` is the last one inside it.
inline int gxMaxY(const GXRect& rect)
{
    return rect.y() + rect.height();
}

inline GXColor gxWithAlpha(GXColor color, double alpha)
{
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

} // namespace QB
