/*
 * Finds a place for a bubble beside an anchor rectangle. `placePopover` limits the size to the
 * bounds and tries the four edges in turn, taking the first at which the whole bubble fits,
 * together with an arrow towards the anchor. If none fits, the bubble is pushed into the bounds
 * from the preferred edge, where it may cover the anchor, and the arrow is left empty.
 */
#include "controls/PopoverPlacement.h"

#include "controls/Widgets.h"

#include <algorithm>
#include <array>

namespace QB {

namespace {

constexpr int ArrowLength = 8;

/// Keeps the arrow off the bubble's round corners.
constexpr int ArrowInset = 2 * ArrowLength;

std::array<Qt::Edge, 4> edgesToTry(Qt::Edge preferred)
{
    // The opposite edge comes second, before the two at the sides. A value without a case of its
    // own counts as the bottom edge.
    switch (preferred) {
    case Qt::TopEdge:
        return {Qt::TopEdge, Qt::BottomEdge, Qt::RightEdge, Qt::LeftEdge};
    case Qt::LeftEdge:
        return {Qt::LeftEdge, Qt::RightEdge, Qt::BottomEdge, Qt::TopEdge};
    case Qt::RightEdge:
        return {Qt::RightEdge, Qt::LeftEdge, Qt::BottomEdge, Qt::TopEdge};
    default:
        return {Qt::BottomEdge, Qt::TopEdge, Qt::RightEdge, Qt::LeftEdge};
    }
}

/// Centred on the anchor along `edge` as far as the bounds allow; across it, it may stick out of them.
QRect bubbleBeside(QSize size, const QRect& anchor, Qt::Edge edge, const QRect& bounds)
{
    QRect bubble({}, size);
    bubble.moveCenter(anchor.center());
    // Has to precede the move to the edge: this one corrects the position along the edge, and the
    // next overrides the other axis, so that a lack of room there still shows in the caller's
    // `contains`.
    bubble = movedInto(bubble, bounds);
    // `QRect::bottom()` is the last row inside, hence the extra 1: an anchor ending at row 99 puts
    // the bubble's top at 108 and leaves eight rows for the arrow.
    if (edge == Qt::BottomEdge)
        bubble.moveTop(anchor.bottom() + 1 + ArrowLength);
    else if (edge == Qt::TopEdge)
        bubble.moveBottom(anchor.top() - 1 - ArrowLength);
    else if (edge == Qt::RightEdge)
        bubble.moveLeft(anchor.right() + 1 + ArrowLength);
    else
        bubble.moveRight(anchor.left() - 1 - ArrowLength);
    return bubble;
}

QPolygon arrowOf(const QRect& bubble, const QRect& anchor, Qt::Edge edge)
{
    // For a bubble from 0 to 199 and an anchor centred at 300, x is 183. With `max` outermost, a
    // bubble too narrow for both insets keeps the left one.
    const int x = std::max(bubble.left() + ArrowInset, std::min(anchor.center().x(), bubble.right() - ArrowInset));
    const int y = std::max(bubble.top() + ArrowInset, std::min(anchor.center().y(), bubble.bottom() - ArrowInset));
    const auto triangle = [](QPoint foot, QPoint direction) {
        // Swapping x and y turns the direction by a right angle: (0, 1) gives (8, 0), half the
        // width of the arrow's base.
        const QPoint side = direction.transposed() * ArrowLength;
        // The base lies one pixel inside the bubble so that the two shapes overlap. A foot at (50,
        // 99) pointing down has its base at (50, 98) and its tip at (50, 106).
        const QPoint base = foot - direction;
        return QPolygon({base - side, base + direction * ArrowLength, base + side});
    };
    switch (edge) {
    case Qt::TopEdge:
        return triangle({x, bubble.bottom()}, {0, 1});
    case Qt::LeftEdge:
        return triangle({bubble.right(), y}, {1, 0});
    case Qt::RightEdge:
        return triangle({bubble.left(), y}, {-1, 0});
    default:
        return triangle({x, bubble.top()}, {0, -1});
    }
}

} // namespace

PopoverPlacement placePopover(QSize size, const QRect& anchor, Qt::Edge preferredEdge, const QRect& bounds)
{
    size = size.boundedTo(bounds.size());
    for (const Qt::Edge edge : edgesToTry(preferredEdge)) {
        const QRect bubble = bubbleBeside(size, anchor, edge, bounds);
        if (bounds.contains(bubble))
            return {bubble, arrowOf(bubble, anchor, edge)};
    }
    return {movedInto(bubbleBeside(size, anchor, preferredEdge, bounds), bounds), {}};
}

} // namespace QB
