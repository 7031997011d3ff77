// QBGXSplitter holds two panes, one above the other, with a divider between them that the user can drag.
#pragma once

#include "diagram/widgets/QBGXObject.h"

#include <QPen>

namespace QB::DiagramGX {

class QBGXSplitter : public QBGXObject {
public:
    QBGXSplitter();

    QBGXObject& view1() const { return *_view1; }
    QBGXObject& view2() const { return *_view2; }

    /// The upper pane's share of the height, from 0 to 1.
    void setSplitRatio(double ratio);
    void setDividerPen(const QPen& pen);
    GXRect dividerRect() const;

    void paint(GXPaintConfig& config) override;

protected:
    void customLayout() override;
    bool customMouseDrop(const GXEvent& event) override;

private:
    int panesHeight() const;
    bool responderMouseDragging(const GXEvent& event);
    bool responderMouseMove(const GXEvent& event);

    QBGXObject* _view1;
    QBGXObject* _view2;
    double _splitRatio = 0.5;
    QPen _dividerPen;
    bool _dragging = false;
};

} // namespace QB::DiagramGX
