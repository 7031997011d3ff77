// Where a popover goes, given what it points at and how much room its window has.

#pragma once

#include <QPolygon>
#include <QRect>

namespace QB {

struct PopoverPlacement {
    QRect bubble;
    QPolygon arrow; ///< empty when the bubble has to cover what it would point at
};

/// Tries the preferred side of `anchor`, then the opposite one, then the other two. The bubble always lies within
/// `bounds`, and is smaller than `size` only if they are.
PopoverPlacement placePopover(QSize size, const QRect& anchor, Qt::Edge preferredEdge, const QRect& bounds);

} // namespace QB
