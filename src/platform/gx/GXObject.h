// GXObject is a rectangle in a tree of rectangles that lay themselves out, paint themselves and answer the mouse.
// Layout visits only the objects marked for it, and painting only those in the dirty region.
#pragma once

#include "platform/gx/GXEvent.h"
#include "platform/gx/GXValues.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace QB {

class GXPaintConfig;

class GXObject {
public:
    /// Answers false when it has dealt with the event, and true to let it pass to the objects behind.
    using EventResponder = std::function<bool(const GXEvent&)>;

    GXObject() = default;
    GXObject(const GXObject&) = delete;
    GXObject& operator=(const GXObject&) = delete;
    virtual ~GXObject() = default;

    // The tree

    GXObject* getParent() const { return _parent; }
    /// From back to front.
    const std::vector<std::unique_ptr<GXObject>>& getChildren() const { return _children; }
    /// Adds `child` in front of the others.
    template <class T>
    T* addChild(std::unique_ptr<T> child)
    {
        T* added = child.get();
        adoptChild(std::move(child));
        return added;
    }
    /// Detaches `child` now and destroys it once the running event, if any, is over.
    void removeChild(GXObject* child);
    void clearChildren();
    void bringChildToFront(GXObject* child);
    bool hasParent(const GXObject* ancestor) const;

    template <class T>
    T* nearestAncestor() const
    {
        for (GXObject* ancestor = _parent; ancestor; ancestor = ancestor->_parent) {
            if (auto* found = dynamic_cast<T*>(ancestor))
                return found;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> childrenOfClass() const
    {
        std::vector<T*> found;
        for (const auto& child : _children) {
            if (auto* match = dynamic_cast<T*>(child.get()))
                found.push_back(match);
        }
        return found;
    }

    /// The control that shows this object; null while it is on no diagram.
    virtual GXControl* getControl() const;

    // Geometry

    /// In the parent's coordinates.
    const GXRect& getRect() const { return _rect; }
    /// A new rectangle marks the object for layout.
    virtual void setRect(const GXRect& rect);
    GXRect getBoundingRect() const { return {GXPoint(), _rect.size()}; }
    /// From this object's coordinates to those of `target` in the same tree, or of the root for null.
    GXPoint translatePoint(const GXPoint& point, const GXObject* target) const;
    GXRect translateRect(const GXRect& rect, const GXObject* target) const;

    // Layout

    /// Asks for `customLayout()` before the object is next painted or hit.
    void setRequireToVerifyLayout();
    /// Lays out the marked objects of this subtree now, parents first.
    void layout();

    // Appearance

    virtual bool getVisible() const { return _visible; }
    void setVisible(bool visible);
    virtual bool getSelected() const { return _selected; }
    void setSelected(bool selected);
    const GXColor& getBackgroundColor() const { return _backgroundColor; }
    void setBackgroundColor(const GXColor& color);
    /// Hides what the children paint outside this object, and keeps the mouse from them there.
    void setClipsChildren(bool clips) { _clipsChildren = clips; }
    const QString& getToolTip() const { return _toolTip; }
    void setToolTip(const QString& text) { _toolTip = text; }
    /// Has the object painted again soon.
    virtual void invalidate();
    /// Paints the background and the children.
    virtual void paint(GXPaintConfig& config);

    // Events

    /// Replaces the former responder of that type.
    void registerEventResponder(GXEventResponderType type, EventResponder responder);
    bool isMouseInside() const { return _mouseInside; }
    /// Whether the left button went down on the object and is still held.
    bool isPressed() const { return _pressed; }
    bool isDragOver() const { return _dragOver; }

protected:
    /// Called at every `setRequireToVerifyLayout()`, so also when a child comes or goes.
    virtual void requireLayoutMarked() {}
    virtual void customLayout() {}
    virtual void willRemoveChild(GXObject&) {}

    /// Lets an object that is not a rectangle refuse an event at `point`.
    virtual bool shouldTriggerEvent(GXEventResponderType, const GXPoint&) const { return true; }

    /// These reach the objects hit at the press before any responder does, the root first. Answering false keeps the
    /// event from all others.
    virtual bool customMouseDragging(const GXEvent&) { return true; }
    virtual bool customMouseDrop(const GXEvent&) { return true; }
    /// Reaches the objects hit at a press that is still held, then the root.
    virtual bool customKeyDown(const GXEvent&) { return true; }

    void invalidateRect(const GXRect& rect);
    /// Says how far the object paints beyond its rectangle.
    void setPaintMargin(int margin) { _paintMargin = margin; }
    /// Keeps the mouse from whatever this object covers, apart from its own ancestors.
    void setOpaque(bool opaque) { _opaque = opaque; }
    /// Has the object painted again when `isMouseInside()`, `isPressed()` or `isDragOver()` changes.
    void setShowsMouseState(bool shows) { _showsMouseState = shows; }

private:
    friend class GXEventDispatcher;

    void adoptChild(std::unique_ptr<GXObject> child);
    GXRect paintedRect() const;
    GXPoint originInRoot() const;
    void paintChild(GXObject& child, const GXPaintConfig& config);

    GXObject* _parent = nullptr;
    std::vector<std::unique_ptr<GXObject>> _children;
    std::map<GXEventResponderType, EventResponder> _responders;
    GXRect _rect{0, 0, 0, 0};
    GXColor _backgroundColor{Qt::transparent};
    QString _toolTip;
    int _paintMargin = 0;
    bool _visible = true;
    bool _selected = false;
    bool _clipsChildren = false;
    bool _opaque = false;
    bool _showsMouseState = false;
    bool _mouseInside = false;
    bool _pressed = false;
    bool _dragOver = false;
    bool _needsLayout = true;
    bool _descendantNeedsLayout = false;
};

} // namespace QB
