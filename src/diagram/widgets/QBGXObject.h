// QBGXObject is the base of everything placed on a diagram: an object with margin constraints that knows its diagram
// and hears when it leaves it.
#pragma once

#include "diagram/widgets/QBGXObjectMarginConstraintAddOn.h"
#include "platform/gx/GXObject.h"

namespace QB::DiagramGX {

class QBGXDiagram;

class QBGXObject : public GXObject, public QBGXObjectMarginConstraintAddOn {
public:
    void setRect(const GXRect& rect) override;

    /// Called on every object of a subtree that is about to leave the diagram.
    virtual void removedFromDiagram() {}

    /// Null while the object is on no diagram.
    QBGXDiagram* getDiagram() const;

protected:
    void customLayout() override;
    void showCursor(GXCursor cursor) const;
};

} // namespace QB::DiagramGX
