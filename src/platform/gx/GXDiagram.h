// GXDiagram is the root of an object tree: the sheet that a control shows.
#pragma once

#include "platform/gx/GXContext.h"
#include "platform/gx/GXObject.h"

namespace QB {

class GXDiagram : public GXObject {
public:
    explicit GXDiagram(GXContext& context) : _context(context) {}

    GXContext& getContext() const { return _context; }
    GXControl* getControl() const override;
    void setRect(const GXRect& rect) override;

private:
    GXContext& _context;
};

} // namespace QB
