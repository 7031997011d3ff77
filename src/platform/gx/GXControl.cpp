/*
 * Shows a diagram in a viewport that scrolls by view pixels and scales by a zoom. One transform,
 * built from the scroll bars and the zoom, serves painting, invalidation and scrolling to a
 * rectangle. Handlers run inside runEvent, which then lays the diagram out and at last frees the
 * objects removed meanwhile; a layout requested outside an event is queued as an empty one. The
 * scroll range depends on the diagram's size, the zoom and the viewport, and must be renewed when
 * one of them changes.
 */
#include "platform/gx/GXControl.h"

#include "core/base/Callback.h"
#include "core/base/Failure.h"
#include "platform/gx/GXDiagram.h"
#include "platform/gx/GXEventDispatcher.h"
#include "platform/gx/GXPaintConfig.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

namespace QB {

namespace {

constexpr double MinimumZoom = 0.25;
constexpr double MaximumZoom = 4;
constexpr double ZoomStep = 1.25;
constexpr int ScrollLineStep = 20;

/// What lies beyond the diagram is a shade off its background, to show where objects can go.
GXColor surroundingColor(const GXColor& background)
{
    return background.lightnessF() > 0.5 ? background.darker(107) : background.darker(135);
}

/// The zoom `steps` rungs up the ladder of powers of `ZoomStep`. The limits are no rungs, but count as the next one.
double steppedZoom(double zoom, int steps)
{
    // From 1 a step leads to 1.25 or 0.8. From the limit 4, at rung 6.21, a step down rounds up to
    // 7 and lands on rung 6, about 3.81. The tolerance catches a rung computed as 2.9999999, which
    // would otherwise be floored to 2 and step up to where it already is.
    const double rung = std::log(zoom) / std::log(ZoomStep);
    constexpr double Tolerance = 1e-6;
    const double from = steps > 0 ? std::floor(rung + Tolerance) : std::ceil(rung - Tolerance);
    return std::pow(ZoomStep, from + steps);
}

/// How far a view of `length` must scroll to show `from` to `to`; the start wins when both do not fit.
int distanceToShow(int from, int to, int length)
{
    // In a view of 100, the span 150 to 180 gives 80, and -20 to 10 gives -20. A span of 30 to 200
    // does not fit and gives 30, which puts its start at the edge.
    return std::min(from, std::max(0, to - length));
}

} // namespace

GXControl::GXControl(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // Qt does not clear the viewport before a paint event, so paintEvent itself has to fill
    // whatever the diagram leaves uncovered.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    horizontalScrollBar()->setSingleStep(ScrollLineStep);
    verticalScrollBar()->setSingleStep(ScrollLineStep);
}

GXControl::~GXControl() = default;

void GXControl::setDiagram(GXDiagram* diagram)
{
    _diagram = diagram;
    // The dispatcher is bound to one diagram and keeps pointers to its objects, so it is replaced
    // or dropped together with it.
    _dispatcher = diagram ? std::make_unique<GXEventDispatcher>(*diagram) : nullptr;
    updateScrollRange();
}

void GXControl::zoomIn()
{
    setZoom(steppedZoom(_zoom, 1));
}

void GXControl::zoomOut()
{
    setZoom(steppedZoom(_zoom, -1));
}

void GXControl::resetZoom()
{
    setZoom(1);
}

void GXControl::setZoom(double zoom)
{
    // The corner is taken at the old zoom, and the range is renewed before scrolling because
    // scroll bars clamp their value. An offset of 100 at zoom 1 becomes 200 at zoom 2, which the
    // old range might cut off.
    const QPointF corner = QPointF(scrollOffset()) / _zoom;
    _zoom = std::clamp(zoom, MinimumZoom, MaximumZoom);
    updateScrollRange();
    setScrollOffset((corner * _zoom).toPoint());
}

GXControlPoint GXControl::scrollOffset() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void GXControl::setScrollOffset(const GXControlPoint& offset)
{
    horizontalScrollBar()->setValue(offset.x());
    verticalScrollBar()->setValue(offset.y());
}

GXPoint GXControl::getScrollPosition() const
{
    return scrollOffset() / _zoom;
}

void GXControl::setScrollPosition(const GXPoint& position)
{
    setScrollOffset(position * _zoom);
}

bool GXControl::scrollBy(const GXControlPoint& distance)
{
    const GXControlPoint before = scrollOffset();
    setScrollOffset(before + distance);
    return scrollOffset() != before;
}

void GXControl::scrollToVisible(const GXRect& rect)
{
    if (!isVisible())
        return;
    const GXRect shown = diagramTransform().mapRect(rect);
    scrollBy({distanceToShow(shown.x(), gxMaxX(shown), viewport()->width()),
              distanceToShow(shown.y(), gxMaxY(shown), viewport()->height())});
}

void GXControl::updateScrollRange()
{
    const GXSize content = _diagram ? _diagram->getRect().size() * _zoom : GXSize(0, 0);
    const GXSize page = viewport()->size();
    horizontalScrollBar()->setPageStep(page.width());
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - page.width()));
    verticalScrollBar()->setPageStep(page.height());
    verticalScrollBar()->setRange(0, std::max(0, content.height() - page.height()));
    viewport()->update();
}

QTransform GXControl::diagramTransform() const
{
    const GXControlPoint offset = scrollOffset();
    // Points are scaled first and then moved, so the offset stays in view pixels: at zoom 2 and
    // offset 30, x = 20 maps to 10.
    return QTransform::fromTranslate(-offset.x(), -offset.y()).scale(_zoom, _zoom);
}

GXPoint GXControl::controlSpaceToDiagramSpace(const GXControlPoint& point) const
{
    // Floor, not truncation, keeps points left of the diagram outside it: -0.5 becomes -1, not 0.
    const QPointF exact = QPointF(point + scrollOffset()) / _zoom;
    return {static_cast<int>(std::floor(exact.x())), static_cast<int>(std::floor(exact.y()))};
}

// At zoom 1.25 without scrolling, 1 maps to 1.25 and is rounded up to 2, which converts back
// through 1.6 to 1. Rounded down it would come back as 0.
GXControlPoint GXControl::diagramSpaceToControlSpace(const GXPoint& point) const
{
    // Rounded up, so that converting back gives the same point at every zoom from 100 %.
    const QPointF exact = diagramTransform().map(QPointF(point));
    return {static_cast<int>(std::ceil(exact.x())), static_cast<int>(std::ceil(exact.y()))};
}

GXRect GXControl::translateRectToControlSpace(const GXRect& rect, const GXObject& object) const
{
    return diagramTransform().mapRect(object.translateRect(rect, nullptr));
}

// Events can nest, as when a handler resets the capture. Only the outermost one frees the removed
// objects, since outer handlers may still be running in them. The layout takes place even after a
// handler has thrown.
void GXControl::runEvent(const std::function<void()>& handler)
{
    ++_runningEvents;
    try {
        handler();
    } catch (const std::exception& error) {
        Callback::showError(reportFailure(error.what()));
    }
    if (_diagram)
        _diagram->layout();
    if (--_runningEvents == 0)
        _removedObjects.clear();
}

void GXControl::resetCapture()
{
    if (_dispatcher && _dispatcher->isCapturing())
        runEvent([this] { _dispatcher->resetCapture(); });
}

void GXControl::destroyAfterEvent(std::unique_ptr<GXObject> object)
{
    // The object must already be detached from the tree, or the dispatcher would keep its pointer
    // to it. Outside an event it is destroyed when this method returns.
    _dispatcher->forgetDetachedObjects();
    if (_runningEvents > 0)
        _removedObjects.push_back(std::move(object));
}

void GXControl::scheduleLayout()
{
    // A running event ends with a layout anyway. The flag is tested second, so it is set only when
    // a call is really queued, and further requests join that call.
    if (_runningEvents > 0 || std::exchange(_layoutScheduled, true))
        return;
    const auto layOut = [this] {
        _layoutScheduled = false;
        runEvent([] {});
    };
    QMetaObject::invokeMethod(this, layOut, Qt::QueuedConnection);
}

void GXControl::invalidateDiagramRect(const GXRect& rect)
{
    // One pixel more, for what antialiasing spills over the edge.
    viewport()->update(diagramTransform().mapRect(QRectF(rect)).toAlignedRect().adjusted(-1, -1, 1, 1));
}

void GXControl::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    if (!_diagram) {
        painter.fillRect(event->rect(), palette().base());
        return;
    }
    // A queued layout may still be pending, and painting needs the final positions.
    _diagram->layout();

    const QTransform transform = diagramTransform();
    // The strict test also fills when the exposed part merely touches the diagram's edge, where
    // antialiased pixels blend with what lies beneath.
    if (!transform.mapRect(_diagram->getBoundingRect()).contains(event->rect(), true))
        painter.fillRect(event->rect(), surroundingColor(_diagram->getBackgroundColor()));

    // The exposed parts are converted to diagram coordinates and widened outwards: at zoom 2
    // without scrolling, the pixels from 10 to 20 become 4 to 11.
    const QTransform inverse = transform.inverted();
    QRegion dirtyRegion;
    for (const QRect& rect : event->region())
        dirtyRegion += inverse.mapRect(QRectF(rect.adjusted(-1, -1, 1, 1))).toAlignedRect();

    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setTransform(transform);
    GXPaintConfig config(painter, dirtyRegion);
    _diagram->paint(config);
}

void GXControl::resizeEvent(QResizeEvent*)
{
    updateScrollRange();
}

void GXControl::scrollContentsBy(int dx, int dy)
{
    // Moves the pixels already painted, so that only the uncovered strip needs a paint event.
    viewport()->scroll(dx, dy);
}

} // namespace QB
