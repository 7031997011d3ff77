/*
 * Keeps a tree in which each object owns its children and stores its rectangle in its parent's
 * coordinates. Changes travel up: a dirty rectangle is translated and clipped from ancestor to
 * ancestor until it reaches the control, and a layout mark flags the ancestors. Layout then
 * travels down along those flags, and painting down through what meets the dirty region.
 */
#include "platform/gx/GXObject.h"

#include "platform/gx/GXControl.h"
#include "platform/gx/GXPaintConfig.h"

#include <QPainter>

#include <algorithm>
#include <utility>

namespace QB {

namespace {

auto findChild(std::vector<std::unique_ptr<GXObject>>& children, const GXObject* child)
{
    return std::ranges::find(children, child, &std::unique_ptr<GXObject>::get);
}

} // namespace

void GXObject::adoptChild(std::unique_ptr<GXObject> child)
{
    GXObject& added = *_children.emplace_back(std::move(child));
    added._parent = this;
    // Needs _parent to be set, because the way to the control leads through it.
    added.invalidate();
    added.setRequireToVerifyLayout();
    setRequireToVerifyLayout();
}

void GXObject::removeChild(GXObject* child)
{
    if (!child || child->_parent != this)
        return;
    // Both calls come while the child is still attached: its area could not be traced to the
    // control afterwards.
    child->invalidate();
    willRemoveChild(*child);

    // Looked up after willRemoveChild(), as an override that changes _children would invalidate an
    // earlier iterator.
    const auto place = findChild(_children, child);
    std::unique_ptr<GXObject> removed = std::move(*place);
    _children.erase(place);
    removed->_parent = nullptr;
    // The child may be the very object whose responder is running, so the control takes it over.
    // Without a control it is destroyed when this method returns.
    if (GXControl* control = getControl())
        control->destroyAfterEvent(std::move(removed));
    setRequireToVerifyLayout();
}

void GXObject::clearChildren()
{
    while (!_children.empty())
        removeChild(_children.back().get());
}

void GXObject::bringChildToFront(GXObject* child)
{
    const auto place = findChild(_children, child);
    if (place == _children.end() || place + 1 == _children.end())
        return;
    // Keeps the order of the others: moving b in a, b, c gives a, c, b.
    std::rotate(place, place + 1, _children.end());
    child->invalidate();
}

bool GXObject::hasParent(const GXObject* ancestor) const
{
    // Starts at the parent, so an object does not count as its own ancestor.
    for (const GXObject* object = _parent; object; object = object->_parent) {
        if (object == ancestor)
            return true;
    }
    return false;
}

GXControl* GXObject::getControl() const
{
    return _parent ? _parent->getControl() : nullptr;
}

void GXObject::setRect(const GXRect& rect)
{
    if (rect == _rect)
        return;
    // Called on both sides of the change, so that the old place and the new one are both
    // repainted.
    invalidate();
    _rect = rect;
    invalidate();
    setRequireToVerifyLayout();
}

GXPoint GXObject::originInRoot() const
{
    GXPoint origin;
    // Stops before the root, whose own offset is left out; the result is in the root's
    // coordinates.
    for (const GXObject* object = this; object->_parent; object = object->_parent)
        origin += object->_rect.topLeft();
    return origin;
}

GXPoint GXObject::translatePoint(const GXPoint& point, const GXObject* target) const
{
    // With this object's origin at (30, 10) and the target's at (20, 0), the point (5, 5) becomes
    // (15, 15).
    return point + originInRoot() - (target ? target->originInRoot() : GXPoint());
}

GXRect GXObject::translateRect(const GXRect& rect, const GXObject* target) const
{
    return {translatePoint(rect.topLeft(), target), rect.size()};
}

void GXObject::setRequireToVerifyLayout()
{
    _needsLayout = true;
    // Without these flags layout() would not descend from the root to this object.
    for (GXObject* ancestor = _parent; ancestor; ancestor = ancestor->_parent)
        ancestor->_descendantNeedsLayout = true;
    if (GXControl* control = getControl())
        control->scheduleLayout();
    requireLayoutMarked();
}

void GXObject::layout()
{
    // Laying out one object can mark another that has had its turn, as an item marks the lines that end on it.
    while (_needsLayout || _descendantNeedsLayout) {
        // Each flag is cleared before the work, so a mark set meanwhile brings another round. A
        // customLayout() that marks its own object every time would keep the loop from ending.
        if (std::exchange(_needsLayout, false))
            customLayout();
        if (std::exchange(_descendantNeedsLayout, false)) {
            // By index, since a child may add children to its parent while it is laid out.
            for (size_t index = 0; index < _children.size(); ++index) // NOLINT(modernize-loop-convert)
                _children[index]->layout();
        }
    }
}

void GXObject::setVisible(bool visible)
{
    if (std::exchange(_visible, visible) != visible)
        invalidate();
}

void GXObject::setSelected(bool selected)
{
    if (std::exchange(_selected, selected) != selected)
        invalidate();
}

void GXObject::setBackgroundColor(const GXColor& color)
{
    _backgroundColor = color;
    invalidate();
}

GXRect GXObject::paintedRect() const
{
    return getBoundingRect().adjusted(-_paintMargin, -_paintMargin, _paintMargin, _paintMargin);
}

void GXObject::invalidate()
{
    invalidateRect(paintedRect());
}

void GXObject::invalidateRect(const GXRect& rect)
{
    GXRect dirty = rect;
    const GXObject* object = this;
    // A 20 by 20 area at the origin of an object placed at (90, 0) becomes (90, 0), and a clipping
    // parent 100 wide cuts it to a width of 10. Once nothing is left, the control is not told.
    for (; object->_parent && !dirty.isEmpty(); object = object->_parent) {
        dirty.translate(object->_rect.topLeft());
        if (object->_parent->_clipsChildren)
            dirty &= object->_parent->getBoundingRect();
    }
    if (GXControl* control = dirty.isEmpty() ? nullptr : object->getControl())
        control->invalidateDiagramRect(dirty);
}

void GXObject::paint(GXPaintConfig& config)
{
    if (_backgroundColor.alpha() > 0)
        config.painter().fillRect(getBoundingRect(), _backgroundColor);

    // A copy, so that the narrower visible rectangle holds for the children only.
    GXPaintConfig inside = config;
    if (_clipsChildren) {
        inside._visibleRect &= getBoundingRect().translated(config._origin);
        config.painter().save();
        config.painter().setClipRect(getBoundingRect(), Qt::IntersectClip);
    }
    for (const auto& child : _children)
        paintChild(*child, inside);
    if (_clipsChildren)
        config.painter().restore();
}

void GXObject::paintChild(GXObject& child, const GXPaintConfig& config)
{
    const GXPoint origin = child._rect.topLeft();
    // The origin in config is still the parent's here, so the child's rectangle, margin included,
    // is tested in the parent's coordinates.
    if (!config.needsPainting(child.paintedRect().translated(origin)) || !child.getVisible())
        return;
    GXPaintConfig childConfig = config;
    childConfig._origin += origin;
    config.painter().save();
    config.painter().translate(origin);
    child.paint(childConfig);
    config.painter().restore();
}

void GXObject::registerEventResponder(GXEventResponderType type, EventResponder responder)
{
    _responders[type] = std::move(responder);
}

} // namespace QB
