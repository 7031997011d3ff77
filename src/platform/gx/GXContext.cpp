/*
 * Passes the diagram's requests on to the control, if there still is one; the QPointer turns null
 * when the control is destroyed.
 */
#include "platform/gx/GXContext.h"

#include "platform/gx/GXControl.h"
#include "platform/gx/GXDiagram.h"

namespace QB {

GXContext::GXContext() = default;

// The control drops its plain pointer before the diagram dies, and _control is cleared first, so
// that the dying diagram finds no control to call.
GXContext::~GXContext()
{
    if (_control)
        _control->setDiagram(nullptr);
    _control = nullptr;
    _diagram.reset();
}

void GXContext::setActiveDiagram(GXControl& control, std::unique_ptr<GXDiagram> diagram)
{
    _control = &control;
    _diagram = std::move(diagram);
    control.setDiagram(_diagram.get());
}

GXControl* GXContext::getControl() const
{
    return _control;
}

void GXContext::notifyCursorChange(GXCursor cursor) const
{
    if (_control)
        _control->showCursor(cursor);
}

void GXContext::notifyRightClickMenu(const GXEvent& event, std::any userData) const
{
    if (!_control)
        return;
    _control->resetCapture();
    _control->showCursor(GXCursor::Default);
    _control->popupRightClickMenu({event.controlPoint, std::move(userData)});
}

} // namespace QB
