/*
 * Places the body inside fixed margins and turns drags into moves or resizes of the item.
 * customMouseDragging looks for a press near an edge, responderMouseDragging for one in the title
 * band, and each records the starting rectangle in `_drag`. Until the drop clears that state,
 * updateDraggingToPoint works out every step from the starting rectangle: a move is handed to the
 * diagram, a resize is applied here. The item also owns the anchors of its join links: one for
 * itself, made at once, and one per field, made on demand and dropped when the field is gone.
 */
#include "diagram/items/QBGXItem.h"

#include "diagram/QBGXDiagram.h"
#include "diagram/items/QBGXBaseItemBody.h"
#include "diagram/links/QBGXFieldJoinLinkAdaptor.h"
#include "diagram/links/QBGXItemJoinLinkAdaptor.h"
#include "diagram/widgets/DiagramColorTheme.h"
#include "platform/gx/GXControl.h"
#include "platform/gx/GXPaintConfig.h"

#include <QPainter>

#include <cstdlib>

namespace QB::DiagramGX {

namespace {

/// The room around the body, for the halo and the anchors.
constexpr QMargins BodyMargins(9, 4, 9, 4);
// Equal to the top and bottom margins, so a wider halo would stick out of the item's rectangle.
constexpr int HaloWidth = 4;
constexpr int EdgeReach = 5;

constexpr unsigned SideEdges = EdgeLeft | EdgeRight;
constexpr unsigned TopAndBottomEdges = EdgeTop | EdgeBottom;

GXCursor cursorForEdges(unsigned edges)
{
    if (edges == 0)
        return GXCursor::Default;
    if (!(edges & TopAndBottomEdges))
        return GXCursor::ResizeLeftRight;
    if (!(edges & SideEdges))
        return GXCursor::ResizeUpDown;
    const bool falling = edges == (EdgeTop | EdgeLeft) || edges == (EdgeBottom | EdgeRight);
    return falling ? GXCursor::ResizeFallingDiagonal : GXCursor::ResizeRisingDiagonal;
}

int scaled(int value, int numerator, int denominator)
{
    // Multiplies in 64 bits, since the product of two lengths may not fit an int, and drops the
    // fraction. The denominator must not be 0.
    return static_cast<int>(static_cast<qint64>(value) * numerator / denominator);
}

/// `wanted` made to have the proportions of `start`, led by its width or by its height.
GXSize proportionalSize(const GXSize& start, const GXSize& wanted, bool widthLeads)
{
    GXSize minimum = QBGXItem::minimumSize();
    // Raises the minimum until it has the proportions of `start`. The item's minimum is 117 x 58,
    // so a start of 300 x 100 gives 174 x 58: 58 * 300 / 100 = 174, while 117 * 100 / 300 = 39 is
    // below 58.
    minimum = minimum.expandedTo({scaled(minimum.height(), start.width(), start.height()),
                                  scaled(minimum.width(), start.height(), start.width())});
    const GXSize size = wanted.expandedTo(minimum);
    const GXSize proportional = widthLeads
                                    ? GXSize(size.width(), scaled(size.width(), start.height(), start.width()))
                                    : GXSize(scaled(size.height(), start.width(), start.height()), size.height());
    // Dropped fractions can leave a side just under the minimum, which this makes good.
    return proportional.expandedTo(QBGXItem::minimumSize());
}

/// `start` after its `edges` were pulled by `travel`.
GXRect resizedRect(const GXRect& start, unsigned edges, const GXPoint& travel, bool keepProportions)
{
    GXSize size = start.size();
    if (edges & SideEdges)
        size.rwidth() += edges & EdgeLeft ? -travel.x() : travel.x();
    if (edges & TopAndBottomEdges)
        size.rheight() += edges & EdgeTop ? -travel.y() : travel.y();

    // At a corner the longer travel leads: (40, 10) goes by the width, while a tie such as (20,
    // 20) goes by the height.
    const bool widthLeads =
        (edges & SideEdges) && (!(edges & TopAndBottomEdges) || std::abs(travel.y()) < std::abs(travel.x()));
    size =
        keepProportions ? proportionalSize(start.size(), size, widthLeads) : size.expandedTo(QBGXItem::minimumSize());

    // The edge opposite the pulled one stays put, also when the minimum size has stopped the pull.
    // With x 100 and width 200, pulling the left edge by 30 gives width 170 and x 300 - 170 = 130.
    return {GXPoint(edges & EdgeLeft ? gxMaxX(start) - size.width() : start.x(),
                    edges & EdgeTop ? gxMaxY(start) - size.height() : start.y()),
            size};
}

GXPoint alongOneAxis(const GXPoint& travel)
{
    // Keeps the longer part of the travel: (30, -10) becomes (30, 0). Equal parts are both kept,
    // so an exact diagonal stays one.
    const int lead = std::abs(travel.x()) - std::abs(travel.y());
    return {lead < 0 ? 0 : travel.x(), lead > 0 ? 0 : travel.y()};
}

} // namespace

QBGXItem::QBGXItem(std::unique_ptr<QBGXBaseItemBody> body)
{
    _body = addChild(std::move(body));
    _itemAdaptor = addChild(std::make_unique<QBGXItemJoinLinkAdaptor>(*this));
    // The margins are added here and taken off again in customLayout, so the body keeps its size:
    // 150 x 170 makes an item of 168 x 178.
    setRect({GXPoint(), _body->getRect().size().grownBy(BodyMargins)});

    using enum GXEventResponderType;
    registerEventResponder(MouseDragging, [this](const GXEvent& event) { return responderMouseDragging(event); });
    registerEventResponder(MouseMove, [this](const GXEvent& event) {
        showCursor(cursorForEdges(edgesAt(event.mousePoint)));
        return false;
    });
    registerEventResponder(MouseLeave, [this](const GXEvent&) {
        showCursor(GXCursor::Default);
        return false;
    });
}

GXSize QBGXItem::minimumSize()
{
    return QBGXBaseItemBody::MinimumSize.grownBy(BodyMargins);
}

GXRect QBGXItem::calculateItemBodyRectInBoundingRect() const
{
    // An item smaller than its margins gives an empty body, not one of negative size.
    return {GXPoint(BodyMargins.left(), BodyMargins.top()), getRect().size().shrunkBy(BodyMargins).expandedTo({0, 0})};
}

GXRect QBGXItem::bodyRectInDiagram() const
{
    return translateRect(calculateItemBodyRectInBoundingRect(), nullptr);
}

void QBGXItem::customLayout()
{
    _body->setRect(calculateItemBodyRectInBoundingRect());
}

void QBGXItem::requireLayoutMarked()
{
    // Null while the constructor is still adding the body.
    if (_itemAdaptor)
        _itemAdaptor->setRequireToVerifyLayout();
    for (const auto& [name, adaptor] : _fieldAdaptors)
        adaptor->setRequireToVerifyLayout();
}

QBGXFieldJoinLinkAdaptor* QBGXItem::fieldJoinLinkAdaptor(const std::string& fieldName)
{
    if (!_body->hasField(fieldName))
        return nullptr;
    if (const auto found = _fieldAdaptors.find(fieldName); found != _fieldAdaptors.end())
        return found->second;
    auto* adaptor = addChild(std::make_unique<QBGXFieldJoinLinkAdaptor>(*this, fieldName));
    _fieldAdaptors.emplace(fieldName, adaptor);
    return adaptor;
}

void QBGXItem::notifyFieldLinkAdaptorsInvalidated()
{
    // Walks a copy, because erasing from the map itself would invalidate the loop's iterator.
    // `name` belongs to the copy too and outlives the erase.
    for (const auto& [name, adaptor] : std::map(_fieldAdaptors)) {
        if (_body->hasField(name)) {
            adaptor->setRequireToVerifyLayout();
        } else {
            // The entry goes before the anchor does, so fieldJoinLinkAdaptor can't find an anchor
            // that is being removed.
            _fieldAdaptors.erase(name);
            adaptor->removedFromDiagram();
            removeChild(adaptor);
        }
    }
}

void QBGXItem::registerChangeFieldSelectionCallback(ChangeFieldSelectionCallback callback)
{
    _changeFieldSelection = std::move(callback);
}

void QBGXItem::triggerChangeFieldSelectionCallback(const std::string& fieldName, bool selected) const
{
    if (_changeFieldSelection)
        _changeFieldSelection(fieldName, selected);
}

unsigned QBGXItem::edgesAt(const GXPoint& point) const
{
    const GXRect body = calculateItemBodyRectInBoundingRect();
    const auto edgeNear = [](int position, int from, int to, unsigned fromEdge, unsigned toEdge) {
        return std::abs(position - from) <= EdgeReach ? fromEdge : std::abs(position - to) <= EdgeReach ? toEdge : 0;
    };
    unsigned edges = 0;
    // Each strip runs a little past the body's corners, so near a corner both a side and a top or
    // bottom edge are set: with the body at (9, 4), the point (10, 5) gives EdgeLeft and EdgeTop.
    if (point.y() > body.y() - EdgeReach && point.y() < gxMaxY(body) + EdgeReach)
        edges |= edgeNear(point.x(), body.x(), gxMaxX(body), EdgeLeft, EdgeRight);
    if (point.x() > body.x() - EdgeReach && point.x() < gxMaxX(body) + EdgeReach)
        edges |= edgeNear(point.y(), body.y(), gxMaxY(body), EdgeTop, EdgeBottom);
    return edges;
}

bool QBGXItem::customMouseDragging(const GXEvent& event)
{
    // The edges reach into the rows, and where the cursor promises a resize they come first.
    if (!_drag && event.containsEventKey(GXEventKeyLeftButton)) {
        // The press point decides, not where the mouse is now, so a drag that merely crosses an
        // edge doesn't become a resize.
        if (const unsigned edges = edgesAt(event.pressPoint))
            _drag = Drag{getRect(), edges};
    }
    if (!isDraggingToResize())
        return true;
    updateDraggingToPoint(event);
    return false;
}

bool QBGXItem::responderMouseDragging(const GXEvent& event)
{
    if (!event.containsEventKey(GXEventKeyLeftButton))
        return true;
    if (!_drag && _body->getTitleBarRectInBoundingRect().contains(translatePoint(event.pressPoint, _body)))
        _drag = Drag{getRect()};
    if (_drag)
        updateDraggingToPoint(event);
    return false;
}

void QBGXItem::updateDraggingToPoint(const GXEvent& event)
{
    QBGXDiagram& diagram = *getDiagram();
    // Measured from the press and applied to the starting rectangle, so steps don't build on each
    // other and going back to the press point restores the start.
    const GXPoint travel = event.mousePoint - event.pressPoint;
    const bool shift = event.containsEventKey(GXEventKeyShift);
    if (isDraggingToMove()) {
        diagram.handleItemDragging(*this, _drag->startRect.topLeft() + (shift ? alongOneAxis(travel) : travel));
        return;
    }
    // The starting rectangle is included so that an item already sticking out of the diagram isn't
    // cut at the first step.
    const GXRect bounds = diagram.getBoundingRect() | _drag->startRect;
    const GXRect resized = resizedRect(_drag->startRect, _drag->edges, travel, shift);
    // Cutting off what sticks out would spoil the proportions.
    if (!shift || bounds.contains(resized))
        setRect(resized & bounds);
}

bool QBGXItem::customMouseDrop(const GXEvent&)
{
    resetDraggingState();
    return true;
}

bool QBGXItem::customKeyDown(const GXEvent& event)
{
    if (event.keyCode != GXKeyCode::Escape || !isDraggingToResize())
        return true;
    // Put back while `_drag` still holds the starting rectangle. A move isn't taken back by
    // Escape.
    setRect(_drag->startRect);
    event.control->resetCapture();
    return false;
}

void QBGXItem::resetDraggingState()
{
    // Asked before the reset, since the answer comes from `_drag`.
    if (isDraggingToResize()) {
        showCursor(GXCursor::Default);
        invalidate();
    }
    _drag.reset();
}

void QBGXItem::paint(GXPaintConfig& config)
{
    if (getSelected()) {
        // The body's radius of 6 plus the halo's 4 gives 10, which keeps the band equally wide
        // round the corners. It is drawn first and so lies beneath the body.
        constexpr double Radius = QBGXBaseItemBody::CornerRadius + HaloWidth;
        config.painter().setPen(Qt::NoPen);
        config.painter().setBrush(SelectionHaloColor);
        config.painter().drawRoundedRect(_body->getRect() + (QMargins() + HaloWidth), Radius, Radius);
    }
    QBGXObject::paint(config);
}

} // namespace QB::DiagramGX
