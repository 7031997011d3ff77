// GXPaintConfig carries one repaint down the object tree: the painter, and the area that is worth painting.
#pragma once

#include "platform/gx/GXValues.h"

#include <QRegion>

namespace QB {

class GXPaintConfig {
public:
    /// `dirtyRegion` is in the coordinates that `painter` is set to.
    GXPaintConfig(GXPainter& painter, const QRegion& dirtyRegion)
        : _painter(painter), _dirtyRegion(dirtyRegion), _visibleRect(dirtyRegion.boundingRect())
    {}

    /// Set to the coordinates of the object being painted. Its state is restored after every object.
    GXPainter& painter() const { return _painter; }

    /// Whether anything painted into `rect` of the object being painted would show.
    bool needsPainting(const GXRect& rect) const
    {
        const GXRect shown = rect.translated(_origin) & _visibleRect;
        return !shown.isEmpty() && _dirtyRegion.intersects(shown);
    }

private:
    friend class GXObject;

    GXPainter& _painter;
    const QRegion& _dirtyRegion;
    GXRect _visibleRect; ///< what the clipping ancestors leave of the dirty region's bounds
    GXPoint _origin;     ///< of the object being painted, in the dirty region's coordinates
};

} // namespace QB
