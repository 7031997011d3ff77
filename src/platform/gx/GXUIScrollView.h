// GXUIScrollView is the widget of a diagram: it turns Qt's input into the diagram's events, and asks its owner for
// cursors and context menus.
#pragma once

#include "platform/gx/GXControl.h"

#include <optional>

class QHelpEvent;
class QSinglePointEvent;

namespace QB {

class GXUIScrollViewOwner {
public:
    virtual ~GXUIScrollViewOwner() = default;

    /// None leaves the choice to the view.
    virtual std::optional<QCursor> cursorFromGXCursor(GXCursor cursor) const = 0;
    /// Shows the menu and returns at once.
    virtual void popupRightClickMenuWithParam(const GXMessageRightClickParam& param) = 0;
};

class GXUIScrollView : public GXControl {
    Q_OBJECT

public:
    explicit GXUIScrollView(QWidget* parent = nullptr);

    /// The owner is not owned, and takes itself back with null before it is destroyed.
    void setOwner(GXUIScrollViewOwner* owner) { _owner = owner; }
    /// The widget whose coordinates are the control's: the one to map drop points into and to anchor popovers on.
    QWidget* documentView() const { return viewport(); }

    void repeatMouseMove() override;
    void showCursor(GXCursor cursor) override;
    void popupRightClickMenu(const GXMessageRightClickParam& param) override;

protected:
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    GXEvent makeEvent(const GXControlPoint& point, unsigned eventKeys);
    /// Also remembers the event as the pointer's last.
    GXEvent makeMouseEvent(const QSinglePointEvent& event);
    void dispatch(void (GXEventDispatcher::*operation)(const GXEvent&), const GXEvent& event);
    bool offer(bool (GXEventDispatcher::*operation)(const GXEvent&), const GXEvent& event);
    bool showToolTip(const QHelpEvent& event);

    GXUIScrollViewOwner* _owner = nullptr;
    GXCursor _cursor = GXCursor::Default;
    GXEvent _lastMouseEvent;
};

} // namespace QB
