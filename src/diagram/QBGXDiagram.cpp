/*
 * Turns presses, drags and keys into changes to the selection, the items' rectangles and the
 * diagram's width, and paints the rubber band and the join line. Items and links hand their
 * presses to the handle methods, while the responders registered in the constructor serve the
 * background. A gesture lives in `_rubberBand` or `_joinDrag`, which its first step fills, later
 * steps update and `customMouseDrop` clears. Changes that concern the query go out as context
 * callbacks. The selection, both gestures and `_automaticPlaces` hold bare pointers to children,
 * so `willRemoveChild` must clear them before a child goes.
 */
#include "diagram/QBGXDiagram.h"

#include "diagram/items/QBGXItem.h"
#include "diagram/links/QBGXJoinLink.h"
#include "diagram/widgets/DiagramColorTheme.h"
#include "diagram/widgets/DrawingTools.h"
#include "platform/gx/GXControl.h"
#include "platform/gx/GXPaintConfig.h"

#include <QPainter>

#include <algorithm>
#include <utility>

namespace QB::DiagramGX {

namespace {

constexpr int KeyMoveDistance = 3;

// The top left corner of the first automatic place. Its y also tells `autoLayoutChild` which
// bodies belong to the top row.
constexpr GXPoint FirstItemOrigin(40, 40);
constexpr int ItemSpacing = 80;
constexpr int TopRowItemSpacing = 100;

const GXColor RubberBandColor = gxWithAlpha(SelectionColor, 0.8);
const GXColor JoinDragColor(51, 171, 255);
const GXColor JoinDragHaloColor = gxWithAlpha(Qt::white, 0.5);
constexpr double JoinDragHaloWidth = 3;
constexpr double JoinDragDotRadius = 3;
/// How far the rubber band and the join line paint beyond their points.
constexpr int OverlayMargin = 6;

// Keeps the order of the input, so items taken from the selection come in the order in which they
// were selected.
template <class T>
std::vector<T*> objectsOfClass(const std::vector<QBGXObject*>& objects)
{
    std::vector<T*> found;
    for (QBGXObject* object : objects) {
        if (auto* match = dynamic_cast<T*>(object))
            found.push_back(match);
    }
    return found;
}

bool holds(const std::vector<QBGXObject*>& objects, const QBGXObject* object)
{
    return std::ranges::find(objects, object) != objects.end();
}

/// What a rubber band makes of the selection that it started with.
std::vector<QBGXObject*> combinedSelection(std::vector<QBGXObject*> selection, const std::vector<QBGXObject*>& hits,
                                           const GXEvent& event)
{
    // Command flips each hit, Shift only adds, and with neither the hits that were selected drop
    // out. With A and B selected at the start and hits on B and C, Command gives A and C, Shift
    // gives A, B and C, and neither gives A.
    const bool toggles = event.containsEventKey(GXEventKeyCommand);
    const bool adds = toggles || event.containsEventKey(GXEventKeyShift);
    for (QBGXObject* hit : hits) {
        const bool wasSelected = holds(selection, hit);
        if (!wasSelected && adds)
            selection.push_back(hit);
        else if (wasSelected && (toggles || !adds))
            std::erase(selection, hit);
    }
    return selection;
}

/// Moves the items by `travel`, or as far that way as all of them stay within `bounds`.
void moveAsBlock(const std::vector<QBGXItem*>& items, const GXPoint& travel, const GXRect& bounds)
{
    // The limit applies to the union of all rectangles, so the items keep their distances when the
    // bounds cut a move short. A block whose left side is at 10, sent by -30 in bounds that begin
    // at 0, moves by -10 as a whole.
    GXRect block;
    for (const QBGXItem* item : items)
        block |= item->getRect();
    const GXPoint distance = Tools::Geometry::movedInto(block.translated(travel), bounds).topLeft() - block.topLeft();
    for (QBGXItem* item : items)
        item->setRect(item->getRect().translated(distance));
}

// Goes depth first, so an object hears of the removal after everything inside it. An object of
// another class is not told, but its children are still visited.
void notifyRemovedFromDiagram(GXObject& object)
{
    for (const auto& child : object.getChildren())
        notifyRemovedFromDiagram(*child);
    if (auto* ours = dynamic_cast<QBGXObject*>(&object))
        ours->removedFromDiagram();
}

} // namespace

QBGXDiagram::QBGXDiagram(QBGXContext& context) : GXDiagram(context), _animationTimer(*this), _scroller(*this)
{
    GXDiagram::setRect({GXPoint(), InitialSize});

    using enum GXEventResponderType;
    registerEventResponder(MouseDown, [this](const GXEvent& event) { return responderMouseDown(event); });
    registerEventResponder(MouseDragging, [this](const GXEvent& event) { return responderMouseDragging(event); });
    registerEventResponder(MouseMove, [this](const GXEvent&) {
        getContext().notifyCursorChange(GXCursor::Default);
        return true;
    });
}

void QBGXDiagram::setRelationMode(JoinLinkRelationMode mode)
{
    // Set before the selection is cleared, so that a selection callback that asks for the mode
    // gets the new one.
    _relationMode = mode;
    unselectAllObjects();
    invalidate();
}

void QBGXDiagram::requireLayoutMarked()
{
    const bool hasChildren = !getChildren().empty();
    // The exchange stores the new state and compares the old one, so the callback runs only when
    // the diagram turns from empty to filled or back. A second item triggers nothing.
    if (std::exchange(_hadChildren, hasChildren) != hasChildren)
        context().triggerRequestChangeDiagramHintVisibilityCallback(!hasChildren);
}

void QBGXDiagram::willRemoveChild(GXObject& child)
{
    // For a join link the cast gives null, which is never a key here, so nothing is erased.
    _automaticPlaces.erase(dynamic_cast<const QBGXItem*>(&child));
    // Erased directly and not through `unselectObject`, so this step sends no selection callback.
    std::erase(_selection, &child);
    if (_rubberBand)
        std::erase(_rubberBand->selectionAtStart, &child);
    // Losing the target only leaves the drag without an end to join to. Losing the source, below,
    // ends the drag.
    if (_joinDrag && _joinDrag->target.item == &child)
        _joinDrag->target = {};
    if (_joinDrag && _joinDrag->source.item == &child) {
        // Must come before the reset, because the area to repaint is worked out from the drag
        // itself.
        invalidateOverlays();
        _joinDrag.reset();
    }
    // Without the object it began on, the gesture would fall through to the background and become a rubber band.
    if (GXControl* control = child.isPressed() ? getControl() : nullptr)
        control->resetCapture();
    notifyRemovedFromDiagram(child);
}

// The selection

void QBGXDiagram::selectObject(QBGXObject& object, bool keepOthers)
{
    // This includes the object itself: if it was selected, the context hears that it was
    // unselected and then selected again.
    if (!keepOthers)
        unselectAllObjects();
    // Stops a second entry and a second callback for a selected object, and refuses anything that
    // is not a direct child.
    if (object.getSelected() || object.getParent() != this)
        return;
    // Flag and list both change before the callback, so a handler that reads the selection finds
    // the object in it.
    object.setSelected(true);
    _selection.push_back(&object);
    context().triggerChangeObjectSelectionCallback(object, true);
}

void QBGXDiagram::unselectObject(QBGXObject& object)
{
    // The list decides, not the object's flag: without an entry there is no callback.
    if (std::erase(_selection, &object) == 0)
        return;
    object.setSelected(false);
    context().triggerChangeObjectSelectionCallback(object, false);
}

void QBGXDiagram::unselectAllObjects()
{
    // Takes the front anew each round, because `unselectObject` erases from the vector that an
    // iterator would be walking.
    while (!_selection.empty())
        unselectObject(*_selection.front());
}

void QBGXDiagram::replaceSelection(const std::vector<QBGXObject*>& objects)
{
    // Walks a copy, since `unselectObject` shrinks `_selection`. Objects in both lists are left
    // alone, so a rubber band does not send callbacks for them at every step.
    for (QBGXObject* object : std::vector(_selection)) {
        if (!holds(objects, object))
            unselectObject(*object);
    }
    for (QBGXObject* object : objects)
        selectObject(*object, true);
}

std::vector<QBGXItem*> QBGXDiagram::selectedItems() const
{
    return objectsOfClass<QBGXItem>(_selection);
}

std::vector<QBGXJoinLink*> QBGXDiagram::selectedJoinLinks() const
{
    return objectsOfClass<QBGXJoinLink>(_selection);
}

void QBGXDiagram::removeSelectedObjects()
{
    GXControl* control = getControl();
    if (isDraggingJoinLink() || _selection.empty() || !control)
        return;
    control->runEvent([this, control] {
        control->resetCapture();
        // Copied up front, because objects leave `_selection` as they are removed, which can
        // happen during the callbacks already.
        const std::vector<QBGXObject*> doomed = _selection;
        context().triggerWillRemoveItemsCallback(selectedItems());
        // Asked only now: the joins of the removed sources have taken their links along.
        context().triggerWillRemoveJoinLinksCallback(selectedJoinLinks());
        for (QBGXObject* object : doomed)
            removeChild(object);
    });
}

void QBGXDiagram::moveSelectedItems(int dx, int dy)
{
    if (!isDraggingJoinLink())
        moveAsBlock(selectedItems(), {dx, dy}, getBoundingRect());
}

// Presses and drags on items and links

void QBGXDiagram::selectOnPress(QBGXObject& object, const GXEvent& event, bool keepOthers)
{
    // With Shift or Command an unselected object joins the selection and a selected one leaves it,
    // the latter on the left button only, so that a right press keeps the selection for its menu.
    if (!event.containsEventKey(GXEventKeyShift | GXEventKeyCommand))
        selectObject(object, keepOthers);
    else if (!object.getSelected())
        selectObject(object, true);
    else if (event.containsEventKey(GXEventKeyLeftButton))
        unselectObject(object);
}

void QBGXDiagram::showMenuOnRightPress(QBGXObject& object, const GXEvent& event, const std::string& fieldName)
{
    // The info takes a copy of the selection, so callers must let the press change the selection
    // first.
    if (event.containsEventKey(GXEventKeyRightButton))
        context().notifyRightClickMenu(event, QBGXRightClickMenuInfo{&object, _selection, fieldName});
}

void QBGXDiagram::handleItemPressed(QBGXItem& item, const GXEvent& event, const std::string& fieldName)
{
    // A press on a selected item keeps the selection, so that it can be dragged as a whole.
    selectOnPress(item, event, item.getSelected());
    bringChildToFront(&item);
    showMenuOnRightPress(item, event, fieldName);
}

// Completes what `handleItemPressed` puts off: a press on one of several selected items keeps them
// all, and only a release without a move narrows the selection to that one.
void QBGXDiagram::handleItemPressedUp(QBGXItem& item, const GXEvent& event)
{
    const bool plainClick =
        event.containsEventKey(GXEventKeyLeftButton) && !event.containsEventKey(GXEventKeyShift | GXEventKeyCommand);
    if (plainClick && !item.isDraggingToMove())
        selectObject(item, false);
}

void QBGXDiagram::handleJoinLinkPressed(QBGXJoinLink& link, const GXEvent& event)
{
    // Passes false, unlike a press on an item, so a plain press narrows the selection to the link
    // at once.
    selectOnPress(link, event, false);
    showMenuOnRightPress(link, event, {});
}

void QBGXDiagram::handleItemDragging(QBGXItem& item, const GXPoint& origin)
{
    // The travel is measured from where the item stands now, so a step that the bounds cut short
    // leaves no error for the next. An item at (100, 50) with the origin (130, 40) travels by (30,
    // -10).
    moveAsBlock(item.getSelected() ? selectedItems() : std::vector{&item}, origin - item.getRect().topLeft(),
                getBoundingRect());
}

// The drag that makes a join

void QBGXDiagram::updateDraggingJoinLink(QBGXItem& source, const std::string& sourceField, const QLine& line)
{
    if (!_joinDrag)
        _joinDrag = JoinLineDrag{.source = {&source, sourceField}, .line = line};
    // Called on both sides of the change, so that the line's old area is repainted as well as its
    // new one.
    invalidateOverlays();
    _joinDrag->line.setP2(line.p2());
    invalidateOverlays();
}

void QBGXDiagram::markDraggingJoinLinkHoveringItemField(QBGXItem* target, const std::string& targetField)
{
    // Without a drag the call has no effect. A null `target` clears the mark, and a release then
    // makes no join.
    if (_joinDrag)
        _joinDrag->target = {target, targetField};
}

void QBGXDiagram::endDraggingJoinLink()
{
    // Taken out before the callback runs, so that `isDraggingJoinLink` is false by then and the
    // methods that refuse to work during a drag work again.
    const std::optional<JoinLineDrag> drag = std::exchange(_joinDrag, std::nullopt);
    if (drag && drag->target.item && drag->target.item != drag->source.item)
        context().triggerRequestMakeJoinLinkIfNecessaryCallback(drag->source, drag->target);
}

// Presses, drags and keys on the diagram as a whole

bool QBGXDiagram::responderMouseDown(const GXEvent& event)
{
    // Both tests want the button alone: a press with Shift or Command leaves the selection for the
    // rubber band to build on.
    if (event.containsOnlyEventKeys(GXEventKeyLeftButton))
        unselectAllObjects();
    else if (event.containsOnlyEventKeys(GXEventKeyRightButton))
        context().notifyRightClickMenu(event, QBGXRightClickMenuInfo{});
    return false;
}

bool QBGXDiagram::responderMouseDragging(const GXEvent& event)
{
    if (!event.containsEventKey(GXEventKeyLeftButton))
        return true;
    // Later steps combine their hits with this copy, not with the current selection, so an object
    // that the band has left again returns to its earlier state.
    if (!_rubberBand)
        _rubberBand = RubberBand{.selectionAtStart = _selection};
    invalidateOverlays();
    _rubberBand->rect = GXRect::span(event.pressPoint, event.mousePoint);
    invalidateOverlays();

    const std::vector<QBGXObject*> hits = objectsInRubberBand();
    if (event.containsOnlyEventKeys(GXEventKeyLeftButton)) {
        // Stored as the new start, so that a modifier pressed in the middle of the drag builds on
        // what the band holds at that moment.
        _rubberBand->selectionAtStart = hits;
        replaceSelection(hits);
    } else {
        replaceSelection(combinedSelection(_rubberBand->selectionAtStart, hits, event));
    }
    return false;
}

std::vector<QBGXObject*> QBGXDiagram::objectsInRubberBand() const
{
    std::vector<QBGXObject*> hits;
    // Touching an item's body is enough for a hit, while a link counts only when it is visible and
    // its centre lies inside the band. Items come before links, which is also the order in which
    // new hits are selected.
    for (QBGXItem* item : childrenOfClass<QBGXItem>()) {
        if (_rubberBand->rect.intersects(item->bodyRectInDiagram()))
            hits.push_back(item);
    }
    for (QBGXJoinLink* link : childrenOfClass<QBGXJoinLink>()) {
        if (link->getVisible() && _rubberBand->rect.contains(link->translatePoint(link->obtainCenterPoint(), this)))
            hits.push_back(link);
    }
    return hits;
}

bool QBGXDiagram::customMouseDragging(const GXEvent& event)
{
    // The scroller tells a pan from an autoscroll by the buttons, so each step is passed on
    // unsorted.
    _scroller.dragged(event);
    return true;
}

bool QBGXDiagram::customMouseDrop(const GXEvent&)
{
    _scroller.dropped();
    // Must precede the two lines that clear the gestures. After them there would be no area left
    // to invalidate, and the overlays would stay on screen.
    invalidateOverlays();
    _rubberBand.reset();
    endDraggingJoinLink();
    return true;
}

bool QBGXDiagram::customKeyDown(const GXEvent& event)
{
    // Both lambdas return the method's own result: false for a key that is acted on, true for one
    // that is not, such as Plus without Command.
    const auto zoom = [&event](void (GXControl::*operation)()) {
        const bool applies = event.containsOnlyEventKeys(GXEventKeyCommand);
        if (applies)
            (event.control->*operation)();
        return !applies;
    };
    // Scales a unit step, so the Left key moves the selection by (-3, 0). Modifiers are not looked
    // at.
    const auto move = [this](int dx, int dy) {
        moveSelectedItems(dx * KeyMoveDistance, dy * KeyMoveDistance);
        return false;
    };
    switch (event.keyCode) {
    case GXKeyCode::Plus:
        return zoom(&GXControl::zoomIn);
    case GXKeyCode::Minus:
        return zoom(&GXControl::zoomOut);
    case GXKeyCode::Zero:
        return zoom(&GXControl::resetZoom);
    case GXKeyCode::Left:
        return move(-1, 0);
    case GXKeyCode::Right:
        return move(1, 0);
    case GXKeyCode::Up:
        return move(0, -1);
    case GXKeyCode::Down:
        return move(0, 1);
    case GXKeyCode::Delete:
        removeSelectedObjects();
        return false;
    case GXKeyCode::Escape:
    case GXKeyCode::None:
        break;
    }
    return true;
}

// Placement

void QBGXDiagram::autoLayoutChild(QBGXItem& item)
{
    if (item.getParent() != this)
        return;
    // The item's own body is left out, or it would block the place where it already stands.
    std::vector<GXRect> bodies;
    for (const QBGXItem* other : childrenOfClass<QBGXItem>()) {
        if (other != &item)
            bodies.push_back(other->bodyRectInDiagram());
    }

    // Every round moves the candidate past a body, so the search ends.
    GXRect candidate(FirstItemOrigin, item.getRect().size());
    // The candidate only moves to the right and keeps its y of 40. If it hits a body at (40, 40)
    // whose right side is at 240, it goes to 240 + 100 = 340. Were that body's top at 60, it would
    // go to 240 + 80 = 320.
    for (;;) {
        GXRect hits;
        GXRect topRowHits;
        for (const GXRect& body : bodies) {
            if (!body.intersects(candidate))
                continue;
            hits |= body;
            if (body.y() == FirstItemOrigin.y())
                topRowHits |= body;
        }
        if (hits.isEmpty())
            break;
        if (!topRowHits.isEmpty())
            candidate.moveLeft(gxMaxX(topRowHits) + TopRowItemSpacing);
        // Tested again, because the jump past the top row may have cleared the other bodies too.
        if (candidate.intersects(hits))
            candidate.moveLeft(gxMaxX(hits) + ItemSpacing);
    }

    GXRect rect = getRect();
    // Grows by whole initial widths: a candidate that ends at 3200 takes the diagram from 3000 to
    // 6000. The height stays as it is.
    while (rect.width() < gxMaxX(candidate))
        rect.setWidth(rect.width() + InitialSize.width());
    setRect(rect);
    item.setRect(candidate);
    // Kept for `keepAutomaticPlacesFree`, which sees from a difference that the item has been
    // moved or resized since.
    _automaticPlaces[&item] = candidate;
}

void QBGXDiagram::keepAutomaticPlacesFree()
{
    const std::vector<QBGXItem*> items = childrenOfClass<QBGXItem>();
    // Reads the bodies afresh at each call, so an item that this pass has already moved away no
    // longer covers anything at its old place.
    const auto isCovered = [&](const QBGXItem& item) {
        const GXRect body = item.bodyRectInDiagram();
        return std::ranges::any_of(items, [&](const QBGXItem* other) {
            return other != &item && other->bodyRectInDiagram().intersects(body);
        });
    };
    // In the order in which they came, so that the earlier of two covered items keeps the nearer place.
    for (QBGXItem* item : items) {
        const auto placed = _automaticPlaces.find(item);
        if (placed != _automaticPlaces.end() && placed->second == item->getRect() && isCovered(*item))
            autoLayoutChild(*item);
    }
}

// Painting

void QBGXDiagram::invalidateOverlays()
{
    // Adding the number to empty margins sets all four sides. The halo's dots reach 3 + 3 / 2 =
    // 4.5 beyond the line's ends, and the half pixel shift in painting makes that 5, so 6 covers
    // them.
    const QMargins margins = QMargins() + OverlayMargin;
    if (_rubberBand)
        invalidateRect(_rubberBand->rect + margins);
    if (_joinDrag)
        invalidateRect(GXRect::span(_joinDrag->line.p1(), _joinDrag->line.p2()) + margins);
}

void QBGXDiagram::paint(GXPaintConfig& config)
{
    GXDiagram::paint(config);
    if (_rubberBand)
        paintRubberBand(config.painter());
    if (_joinDrag)
        paintDraggingJoinLink(config.painter());
}

void QBGXDiagram::paintRubberBand(GXPainter& painter) const
{
    painter.fillRect(_rubberBand->rect, SelectionTintColor);
    painter.setPen(Tools::Painter::thinPen(RubberBandColor));
    painter.setBrush(Qt::NoBrush);
    // Half a pixel inwards puts the thin outline on pixel centres, inside the filled area.
    painter.drawRect(QRectF(_rubberBand->rect).adjusted(0.5, 0.5, -0.5, -0.5));
}

void QBGXDiagram::paintDraggingJoinLink(GXPainter& painter) const
{
    const QLineF line = QLineF(_joinDrag->line).translated(0.5, 0.5);
    const auto draw = [&](const GXColor& color, double width, double dotRadius) {
        painter.setPen(Tools::Painter::roundPen(color, width));
        painter.drawLine(line);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(line.p1(), dotRadius, dotRadius);
        painter.drawEllipse(line.p2(), dotRadius, dotRadius);
    };
    // The halo goes first, so that the coloured line lies on top. It leaves a rim of (3 - 1) / 2 =
    // 1 along the line and of 4.5 - 3 = 1.5 around the dots.
    draw(JoinDragHaloColor, JoinDragHaloWidth, JoinDragDotRadius + JoinDragHaloWidth / 2);
    draw(JoinDragColor, 1, JoinDragDotRadius);
}

} // namespace QB::DiagramGX
