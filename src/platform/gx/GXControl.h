// GXControl shows a diagram in a viewport-sized scroll area: it zooms, scrolls, converts coordinates, repaints what
// was invalidated, and keeps objects alive until the event that removed them is over.
#pragma once

#include "platform/gx/GXEvent.h"
#include "platform/gx/GXValues.h"

#include <QAbstractScrollArea>

#include <functional>
#include <memory>
#include <vector>

namespace QB {

class GXDiagram;
class GXEventDispatcher;
class GXObject;
struct GXMessageRightClickParam;

class GXControl : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit GXControl(QWidget* parent = nullptr);
    ~GXControl() override;

    /// Null until a context has given it one.
    GXDiagram* getDiagram() const { return _diagram; }

    /// From 0.25 to 4. Zooming keeps the top left corner of the view on the same point of the diagram.
    double zoom() const { return _zoom; }
    void zoomIn();
    void zoomOut();
    void resetZoom();

    /// The point of the diagram at the top left corner of the view.
    GXPoint getScrollPosition() const;
    void setScrollPosition(const GXPoint& position);
    /// Scrolls by pixels of the view, as far as it can, and answers whether anything moved.
    bool scrollBy(const GXControlPoint& distance);
    /// Scrolls as little as it takes to show `rect` of the diagram. A control that is not on screen stays as it is.
    void scrollToVisible(const GXRect& rect);

    GXPoint controlSpaceToDiagramSpace(const GXControlPoint& point) const;
    GXControlPoint diagramSpaceToControlSpace(const GXPoint& point) const;
    /// From the coordinates of `object`.
    GXRect translateRectToControlSpace(const GXRect& rect, const GXObject& object) const;

    /// Runs `handler` as one event: the objects it removes live until it returns, the diagram is laid out after it,
    /// and an exception ends in the host's error message instead of the event loop.
    void runEvent(const std::function<void()>& handler);
    /// Ends a held press without a release. A drag is dropped on nothing.
    void resetCapture();
    /// Sends the pointer's last move again, for when the objects have moved under a pointer that stands still.
    virtual void repeatMouseMove() = 0;

    virtual void showCursor(GXCursor cursor) = 0;
    virtual void popupRightClickMenu(const GXMessageRightClickParam& param) = 0;

protected:
    /// Null while there is no diagram.
    GXEventDispatcher* dispatcher() const { return _dispatcher.get(); }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    friend class GXContext;
    friend class GXDiagram;
    friend class GXObject;

    void setDiagram(GXDiagram* diagram);
    void invalidateDiagramRect(const GXRect& rect);
    void scheduleLayout();
    void destroyAfterEvent(std::unique_ptr<GXObject> object);
    void updateScrollRange();

    void setZoom(double zoom);
    GXControlPoint scrollOffset() const;
    void setScrollOffset(const GXControlPoint& offset);
    QTransform diagramTransform() const;

    GXDiagram* _diagram = nullptr;
    std::unique_ptr<GXEventDispatcher> _dispatcher;
    std::vector<std::unique_ptr<GXObject>> _removedObjects;
    double _zoom = 1;
    int _runningEvents = 0;
    bool _layoutScheduled = false;
};

} // namespace QB
