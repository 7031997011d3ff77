// QBGXClickable is the base of the small controls: a left press and a release, both inside it, make a click.
#pragma once

#include "diagram/widgets/QBGXObject.h"

namespace QB::DiagramGX {

class QBGXClickable : public QBGXObject {
public:
    virtual void performClick() = 0;

protected:
    QBGXClickable();

private:
    bool responderMouseUp(const GXEvent& event);
};

} // namespace QB::DiagramGX
