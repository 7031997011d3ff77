/*
 * Keeps one JSON layout per layer in memory, and converts the whole set to and from the text that
 * hosts store. Saving records the scroll position, the diagram's size and a rectangle for each
 * item; loading finds the items again by their names, not by pointer. Layers are known by instance
 * id in memory and by name path in the text, so the caller's paths link the two. Numbers read back
 * are limited before they reach the diagram, since the text may hold anything.
 */
#include "diagram/drawer/QBGXDiagramSaveLoadHandler.h"

#include "core/model/AbstractTopLevelQueryComponent.h"
#include "diagram/QBGXDiagram.h"
#include "diagram/items/QBGXDatabaseItemBody.h"
#include "diagram/items/QBGXItem.h"
#include "diagram/widgets/DrawingTools.h"
#include "platform/gx/GXControl.h"

#include <algorithm>

namespace QB {

using namespace DiagramGX;

namespace {

/// Room for thousands of tables in a row, and far from where sums of coordinates overflow at the largest zoom.
constexpr int LargestCoordinate = 1'000'000;

void saveRectToJson(const GXRect& rect, ZUJson& object)
{
    object.setMember("X", rect.x());
    object.setMember("Y", rect.y());
    object.setMember("Width", rect.width());
    object.setMember("Height", rect.height());
}

/// A point or a size; none unless both members are numbers.
template <class Pair>
std::optional<Pair> loadPairFromJson(const ZUJson& object, std::string_view firstKey, std::string_view secondKey)
{
    const std::optional<int> first = object.member(firstKey).asInt();
    const std::optional<int> second = object.member(secondKey).asInt();
    if (!first || !second)
        return std::nullopt;
    // Numbers out of range are pulled in, not refused: -5 becomes 0 and 2,000,000 becomes
    // 1,000,000.
    return Pair(std::clamp(*first, 0, LargestCoordinate), std::clamp(*second, 0, LargestCoordinate));
}

std::optional<GXPoint> loadPointFromJson(const ZUJson& object)
{
    return loadPairFromJson<GXPoint>(object, "X", "Y");
}

std::optional<GXSize> loadSizeFromJson(const ZUJson& object)
{
    return loadPairFromJson<GXSize>(object, "Width", "Height");
}

ZUJson jsonOfItem(const QBGXItem& item)
{
    ZUJson object;
    object.setMember("Alias", item.itemBody().objectAlias());
    if (const auto* body = dynamic_cast<const QBGXDatabaseItemBody*>(&item.itemBody())) {
        object.setMember("Name", body->objectName());
        object.setMember("Schema", body->schemaName());
    }
    saveRectToJson(item.getRect(), object);
    return object;
}

// A database item must agree in alias, name and schema. Any other item has only its alias to go
// by, so without one it matches nothing.
bool describes(const ZUJson& object, const QBGXItem& item)
{
    const std::string& alias = item.itemBody().objectAlias();
    if (object.member("Alias").asString() != alias)
        return false;
    const auto* body = dynamic_cast<const QBGXDatabaseItemBody*>(&item.itemBody());
    if (!body)
        return !alias.empty();
    return object.member("Name").asString() == body->objectName() &&
           object.member("Schema").asString() == body->schemaName();
}

/// Answers the items that none of `objects` placed.
std::vector<QBGXItem*> placeItems(std::vector<QBGXItem*> unplaced, const ZUJson& objects, const GXRect& bounds)
{
    for (const ZUJson& object : objects.elements()) {
        const std::optional<GXPoint> origin = loadPointFromJson(object);
        const std::optional<GXSize> size = loadSizeFromJson(object);
        // Each placed item leaves the list, so two items of the same table without aliases take
        // the first and the second matching entry in turn.
        const auto item =
            std::ranges::find_if(unplaced, [&](const QBGXItem* each) { return describes(object, *each); });
        if (!origin || !size || item == unplaced.end())
            continue;
        // The limit to the bounds comes last and wins over the minimum size, so the rectangle can
        // fit: a width of 2500 in bounds 2000 wide becomes 2000.
        const GXRect rect(*origin, size->expandedTo(QBGXItem::minimumSize()).boundedTo(bounds.size()));
        (*item)->setRect(DiagramGX::Tools::Geometry::movedInto(rect, bounds));
        unplaced.erase(item);
    }
    return unplaced;
}

// An array keeps the names apart, so the paths "a", "b.c" and "a.b", "c" stay different, as they
// would not when joined by dots.
ZUJson jsonOfPath(const NamePath& path)
{
    return std::vector<ZUJson>(path.begin(), path.end());
}

} // namespace

void QBGXDiagramSaveLoadHandler::saveDiagramLayout(const AbstractTopLevelQueryComponent* layer,
                                                   const QBGXDiagram& diagram)
{
    if (!layer)
        return;
    std::vector<ZUJson> objects;
    for (const QBGXItem* item : diagram.childrenOfClass<QBGXItem>())
        objects.push_back(jsonOfItem(*item));

    const GXControl* control = diagram.getControl();
    ZUJson layout;
    // Not one rectangle: X and Y hold the scroll position, Width and Height the size of the
    // diagram. Without a control the position is the origin.
    saveRectToJson({control ? control->getScrollPosition() : GXPoint(), diagram.getRect().size()}, layout);
    layout.setMember("Objects", objects);
    _layouts[layer->instanceId()] = layout;
}

void QBGXDiagramSaveLoadHandler::loadDiagramLayout(const AbstractTopLevelQueryComponent* layer,
                                                   QBGXDiagram& diagram) const
{
    // A null layer is treated like one without a remembered layout, and the diagram stays as it
    // is.
    const auto saved = layer ? _layouts.find(layer->instanceId()) : _layouts.end();
    if (saved == _layouts.end())
        return;
    const ZUJson& layout = saved->second;

    const GXSize size = loadSizeFromJson(layout).value_or(diagram.getRect().size());
    GXRect bounds(GXPoint(), size.expandedTo(QBGXDiagram::InitialSize));
    const std::vector<QBGXItem*> items = diagram.childrenOfClass<QBGXItem>();
    const std::vector<QBGXItem*> unplaced = placeItems(items, layout.member("Objects"), bounds);
    // The diagram does not shrink away from under the items that stay where they are.
    for (const QBGXItem* item : unplaced)
        bounds.setSize(bounds.size().expandedTo({gxMaxX(item->getRect()), gxMaxY(item->getRect())}));
    // With bounds of 2000 by 1500 and an unplaced item reaching to (2300, 900), the diagram
    // becomes 2300 by 1500.
    diagram.setRect(bounds);

    // Scrolled as it was, a layout of other tables would hide the first of these.
    const std::optional<GXPoint> scrollPosition = loadPointFromJson(layout);
    // Scrolls only if at least one item was placed: with three items, two unplaced still scroll
    // and three do not.
    if (GXControl* control = diagram.getControl(); control && scrollPosition && unplaced.size() < items.size())
        control->setScrollPosition(*scrollPosition);
}

std::string QBGXDiagramSaveLoadHandler::obtainJsonString(const LayerPaths& paths) const
{
    // Ordered by path, so that the same layouts always give the same text.
    std::multimap<NamePath, ZUJson> layoutOfPath;
    // `paths` is ordered by the layers' addresses, which differ from run to run. Layers without a
    // remembered layout are left out, and layers that share a path are all kept.
    for (const auto& [layer, path] : paths) {
        if (const auto saved = _layouts.find(layer->instanceId()); saved != _layouts.end())
            layoutOfPath.emplace(path, saved->second);
    }
    std::vector<ZUJson> layouts;
    for (const auto& [path, layout] : layoutOfPath)
        layouts.emplace_back(layout).setMember("ID", jsonOfPath(path));
    return ZUJson(layouts).serialize();
}

bool QBGXDiagramSaveLoadHandler::loadJsonString(const std::string& text, const LayerPaths& paths)
{
    const ZUJson document = ZUJson::parse(text);
    // Tested before anything is cleared, so a refused text leaves the remembered layouts intact.
    if (!document.isArray())
        return false;
    _layouts.clear();
    std::vector<ZUJson> unused = document.elements();
    for (const auto& [layer, path] : paths) {
        // A layout is used once, so layers with equal paths get different ones. Layouts that match
        // no path are dropped.
        const auto layout =
            std::ranges::find(unused, jsonOfPath(path), [](const ZUJson& each) { return each.member("ID"); });
        if (layout == unused.end())
            continue;
        _layouts[layer->instanceId()] = *layout;
        unused.erase(layout);
    }
    // Also true when nothing matched: the text "[]" forgets all layouts and succeeds.
    return true;
}

} // namespace QB
