// ScrollViewExtraActionReceiver lies over a field list and scrolls it while a join line is held near its upper or
// lower edge.
#pragma once

#include "diagram/widgets/QBGXObject.h"
#include "platform/gx/GXTimer.h"

namespace QB::DiagramGX {

class QBGXScrollView;

class ScrollViewExtraActionReceiver : public QBGXObject {
public:
    explicit ScrollViewExtraActionReceiver(QBGXScrollView& scrollView);

private:
    bool responderDragOver(const GXEvent& event);
    void tick();

    QBGXScrollView& _scrollView;
    GXTimer _timer;
    int _step = 0; ///< per tick; negative upwards
};

} // namespace QB::DiagramGX
