// QBGXObjectMarginConstraintAddOn is mixed into an object to keep chosen children glued to its edges when it is
// resized.
#pragma once

#include <QMargins>

#include <optional>

namespace QB {
class GXObject;
}

namespace QB::DiagramGX {

enum Edge : unsigned { EdgeLeft = 1, EdgeRight = 2, EdgeTop = 4, EdgeBottom = 8, AllEdges = 15 };

class QBGXObjectMarginConstraintAddOn {
public:
    virtual ~QBGXObjectMarginConstraintAddOn() = default;

    /// The edges of the parent to which this object keeps its distance, from the parent's next resize on.
    void setMarginConstraintFlags(unsigned edges) { _edges = edges; }

protected:
    /// Notes the children's margins while `self` still has its old size.
    static void before_setRect(const GXObject& self);
    static void relayoutChildrenByMarginConstraintFlags(const GXObject& self);

private:
    unsigned _edges = 0;
    std::optional<QMargins> _keptMargins; ///< kept for as long as the parent is too small for them
};

} // namespace QB::DiagramGX
