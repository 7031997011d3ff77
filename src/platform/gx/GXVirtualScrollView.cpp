/*
 * Keeps a vertical offset from 0 up to the content height less the view height, and paints and
 * drives a thumb from it. Wheel turns and thumb drags both end in setContentOffsetY, which clamps,
 * repaints and then tells the subclass. The bar stores no scroll position: it works the thumb out
 * from the view's offset when needed. A new height takes effect in customLayout, which shows or
 * hides the bar and clamps the offset again.
 */
#include "platform/gx/GXVirtualScrollView.h"

#include "platform/gx/GXPaintConfig.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace QB {

namespace {

constexpr int ScrollBarWidth = 8;
/// Keeps the bar clear of the edge by which a surrounding box is resized.
constexpr int ScrollBarInset = 2;
constexpr int ThumbWidth = 4;
constexpr int ActiveThumbWidth = 6;
constexpr int MinimumThumbHeight = 16;

/// Reads on a light and on a dark background.
const GXColor ThumbColor(136, 136, 136);
constexpr double ThumbAlpha = 0.55;
constexpr double ActiveThumbAlpha = 0.9;

} // namespace

class GXVirtualScrollView::ScrollBar : public GXObject {
public:
    explicit ScrollBar(GXVirtualScrollView& view) : _view(view)
    {
        using enum GXEventResponderType;
        setShowsMouseState(true);
        registerEventResponder(MouseDown, [this](const GXEvent& event) { return grabThumb(event); });
        registerEventResponder(MouseDragging, [this](const GXEvent& event) { return moveThumb(event); });
        registerEventResponder(MouseUp, [](const GXEvent&) { return false; });
    }

    void paint(GXPaintConfig& config) override
    {
        // A pressed bar stays wide even when a drag takes the mouse off it.
        const bool active = isMouseInside() || isPressed();
        const int width = active ? ActiveThumbWidth : ThumbWidth;
        const QRectF thumb(ScrollBarWidth - width, thumbTop(), width, thumbHeight());
        config.painter().setPen(Qt::NoPen);
        config.painter().setBrush(gxWithAlpha(ThumbColor, active ? ActiveThumbAlpha : ThumbAlpha));
        config.painter().drawRoundedRect(thumb, width / 2.0, width / 2.0);
    }

private:
    // The thumb takes the share of the bar that the view takes of the content: a view of 200 over
    // 1000 gives 40. Over 5000 it would be 8 and is raised to 16, but not beyond the bar itself.
    int thumbHeight() const
    {
        const int height = getRect().height();
        const auto share = static_cast<int>(static_cast<double>(height) * height / _view.getContentHeight());
        return std::min(height, std::max(share, MinimumThumbHeight));
    }

    double offsetPerPixel() const
    {
        // For a view of 200 over 1000, a range of 800 over a travel of 160 makes 5 per pixel. The
        // 1 prevents a division by zero when the thumb fills the bar.
        return _view.maximumOffset() / static_cast<double>(std::max(1, getRect().height() - thumbHeight()));
    }

    int thumbTop() const { return qRound(_view.getContentOffsetY() / offsetPerPixel()); }

    // A press on the thumb keeps the spot where it is held; a press beside it first centres the
    // thumb on the mouse.
    bool grabThumb(const GXEvent& event)
    {
        if (!event.containsEventKey(GXEventKeyLeftButton))
            return true;
        _grip = event.mousePoint.y() - thumbTop();
        if (_grip >= 0 && _grip < thumbHeight())
            return false;
        _grip = thumbHeight() / 2;
        return moveThumb(event);
    }

    bool moveThumb(const GXEvent& event)
    {
        if (!event.containsEventKey(GXEventKeyLeftButton))
            return true;
        // This bound is wider than the thumb's travel; setContentOffsetY cuts off the excess.
        const int top = std::clamp(event.mousePoint.y() - _grip, 0, getRect().height());
        _view.setContentOffsetY(qRound(top * offsetPerPixel()));
        return false;
    }

    GXVirtualScrollView& _view;
    int _grip = 0; ///< how far below its top the thumb is held
};

GXVirtualScrollView::GXVirtualScrollView()
    : _contentObject(addChild(std::make_unique<GXObject>())), _scrollBar(addChild(std::make_unique<ScrollBar>(*this)))
{
    _contentObject->setClipsChildren(true);
    registerEventResponder(GXEventResponderType::Wheel, [this](const GXEvent& event) { return responderWheel(event); });
}

int GXVirtualScrollView::maximumOffset() const
{
    return std::max(0, _contentHeight - getRect().height());
}

void GXVirtualScrollView::setContentHeight(int height)
{
    if (height == _contentHeight)
        return;
    // The offset may lie beyond the new maximum until the layout runs.
    _contentHeight = height;
    _scrollBar->invalidate();
    setRequireToVerifyLayout();
}

void GXVirtualScrollView::setContentOffsetY(int offset)
{
    offset = std::clamp(offset, 0, maximumOffset());
    if (offset == _contentOffsetY)
        return;
    // Stored before the call below, so that the subclass reads the new offset.
    _contentOffsetY = offset;
    invalidate();
    contentOffsetChanged();
}

void GXVirtualScrollView::customLayout()
{
    _contentObject->setRect(getBoundingRect());
    _scrollBar->setRect({getRect().width() - ScrollBarInset - ScrollBarWidth, 0, ScrollBarWidth, getRect().height()});
    _scrollBar->setVisible(maximumOffset() > 0);
    setContentOffsetY(_contentOffsetY);
}

bool GXVirtualScrollView::responderWheel(const GXEvent& event)
{
    if (!_locked) {
        _unscrolledWheelDistance +=
            event.wheelPixels != 0 ? event.wheelPixels : event.wheelSteps * _stepFactor * getRect().height();
        // Whole pixels are scrolled and the fraction is carried over: two turns of 0.6 scroll 0
        // and then 1, leaving 0.2.
        const double distance = std::trunc(_unscrolledWheelDistance);
        _unscrolledWheelDistance -= distance;
        setContentOffsetY(_contentOffsetY - static_cast<int>(distance));
    }
    return false;
}

} // namespace QB
