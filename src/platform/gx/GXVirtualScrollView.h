// GXVirtualScrollView scrolls vertically over content of any height, by the wheel and by a slim scroll bar. It only
// keeps the offset; a subclass moves what it shows.
#pragma once

#include "platform/gx/GXObject.h"

namespace QB {

class GXVirtualScrollView : public GXObject {
public:
    GXVirtualScrollView();

    int getContentHeight() const { return _contentHeight; }
    void setContentHeight(int height);
    int getContentOffsetY() const { return _contentOffsetY; }
    /// Goes as far towards `offset` as the content allows.
    void setContentOffsetY(int offset);
    /// The share of the view's height that one notch of the wheel scrolls.
    void setVerticalScrollBarScrollStepFactor(double factor) { _stepFactor = factor; }
    /// A locked view ignores the wheel.
    void setLockVerticalScroll(bool locked) { _locked = locked; }

protected:
    /// The clipping parent of what scrolls.
    GXObject& getContentObject() const { return *_contentObject; }
    virtual void contentOffsetChanged() = 0;
    void customLayout() override;

private:
    class ScrollBar;

    int maximumOffset() const;
    bool responderWheel(const GXEvent& event);

    GXObject* _contentObject;
    ScrollBar* _scrollBar;
    int _contentHeight = 0;
    int _contentOffsetY = 0;
    double _stepFactor = 0.2;
    double _unscrolledWheelDistance = 0; ///< the fraction of a pixel that a fine wheel has turned so far
    bool _locked = false;
};

} // namespace QB
