// GXContext owns a diagram and ties it to the control that shows it. Either of the two may be destroyed first.
#pragma once

#include "platform/gx/GXValues.h"

#include <QPointer>

#include <any>
#include <memory>

namespace QB {

class GXControl;
class GXDiagram;
struct GXEvent;

/// A request for a context menu.
struct GXMessageRightClickParam {
    GXControlPoint controlPoint;
    std::any userData; ///< what the diagram tells the control's owner about the click
};

class GXContext {
public:
    GXContext();
    GXContext(const GXContext&) = delete;
    GXContext& operator=(const GXContext&) = delete;
    virtual ~GXContext();

    /// Called once.
    void setActiveDiagram(GXControl& control, std::unique_ptr<GXDiagram> diagram);
    GXDiagram* getActiveDiagram() const { return _diagram.get(); }
    GXControl* getControl() const;

    void notifyCursorChange(GXCursor cursor) const;
    /// Ends the gesture that `event` belongs to, since its release will go to the menu.
    void notifyRightClickMenu(const GXEvent& event, std::any userData) const;

private:
    QPointer<GXControl> _control;
    std::unique_ptr<GXDiagram> _diagram;
};

} // namespace QB
