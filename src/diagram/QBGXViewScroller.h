// QBGXViewScroller scrolls the view during a drag: along with the pointer while the pan button is held, and by itself
// while anything else is dragged to the view's edge.
#pragma once

#include "platform/gx/GXEvent.h"
#include "platform/gx/GXTimer.h"

#include <optional>

namespace QB {
class GXDiagram;
}

namespace QB::DiagramGX {

class QBGXViewScroller {
public:
    explicit QBGXViewScroller(const GXDiagram& diagram);

    /// `event` is in the diagram's coordinates.
    void dragged(const GXEvent& event);
    void dropped();

private:
    void pan(const GXEvent& event);
    void autoscroll(const GXEvent& event);
    void tick();

    const GXDiagram& _diagram;
    GXTimer _timer;
    GXControlPoint _step;                     ///< of the autoscroll, per tick
    std::optional<GXControlPoint> _panAnchor; ///< the pointer at the last step of a pan
};

} // namespace QB::DiagramGX
