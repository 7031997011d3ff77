/*
 * Finds items and links of a window's diagram and turns them into names, texts and points to
 * click. Look-ups by name or index go through `item` and `links`, which run pending events first
 * so that the diagram is up to date. Points start in a body's, button's or link's own coordinates,
 * go to the diagram's by `translatePoint` and to the view's by `inDiagram`. The window must
 * outlive this object, which keeps a reference to its drawer.
 */
#include "support/ui/WindowDiagram.h"

#include "diagram/QBGXDiagram.h"
#include "diagram/drawer/QBGXDiagramDrawer.h"
#include "diagram/items/QBGXDatabaseItemBody.h"
#include "diagram/items/QBGXItem.h"
#include "diagram/items/QBGXTextBasedItemBody.h"
#include "diagram/links/QBGXFieldJoinLinkAdaptor.h"
#include "diagram/links/QBGXJoinLink.h"
#include "diagram/widgets/QBGXButton.h"
#include "platform/gx/GXControl.h"
#include "window/diagram/QBDiagramPanelViewController.h"

#include <QTest>

namespace QB::Testing {

using namespace DiagramGX;

namespace {

constexpr QPoint CheckBoxInRow(14, 10);

std::string nameOf(const QBGXItem& item)
{
    // A table aliased `o` goes by `o`, and a table `orders` without an alias by `orders`. Other
    // kinds of item have just their alias, so one without an alias is named by an empty string.
    const auto* table = dynamic_cast<const QBGXDatabaseItemBody*>(&item.itemBody());
    return table && table->objectAlias().empty() ? table->objectName() : item.itemBody().objectAlias();
}

} // namespace

WindowDiagram::WindowDiagram(const QWidget& window)
    : _drawer(window.findChild<QBDiagramPanelViewController*>()->drawer())
{}

bool WindowDiagram::showsHint() const
{
    return _drawer.gxControl()->isHidden();
}

std::vector<std::string> WindowDiagram::itemNames() const
{
    std::vector<std::string> names;
    for (const QBGXItem* item : _drawer.diagram().childrenOfClass<QBGXItem>())
        names.push_back(nameOf(*item));
    return names;
}

std::vector<std::string> WindowDiagram::rowsOf(const std::string& name) const
{
    const QBGXBaseItemBody& body = item(name).itemBody();
    std::vector<std::string> rows = body.rowNames();
    // The first row's own text gives way to "*" before the marks go on, so a ticked one reads
    // "*+". The body must have at least one row.
    rows.front() = "*";
    for (int row = 0; row < std::ssize(rows); ++row)
        rows[row] += body.isRowSelected(row) ? "+" : "";
    return rows;
}

std::string WindowDiagram::textOf(const std::string& name) const
{
    // The cast to a reference throws `std::bad_cast` for an item whose body is not text-based.
    return dynamic_cast<const QBGXTextBasedItemBody&>(item(name).itemBody()).text();
}

QRect WindowDiagram::rectOf(const std::string& name) const
{
    return item(name).getRect();
}

Spot WindowDiagram::at(QPoint point) const
{
    return {_drawer.gxControl()->viewport(), point};
}

Spot WindowDiagram::titleOf(const std::string& name) const
{
    const QBGXBaseItemBody& body = item(name).itemBody();
    return inDiagram(body.translatePoint(body.getTitleBarRectInBoundingRect().center(), nullptr));
}

Spot WindowDiagram::subqueryButtonOf(const std::string& name) const
{
    const QBGXButton* button = dynamic_cast<QBGXTextBasedItemBody&>(item(name).itemBody()).editButton();
    return inDiagram(button->translatePoint(button->getBoundingRect().center(), nullptr));
}

Spot WindowDiagram::fieldOf(const std::string& name, const std::string& field) const
{
    const QBGXBaseItemBody& body = item(name).itemBody();
    return inDiagram(body.translatePoint(body.fieldRowRect(field).center(), nullptr));
}

Spot WindowDiagram::checkBoxOf(const std::string& name, const std::string& field) const
{
    const QBGXBaseItemBody& body = item(name).itemBody();
    return inDiagram(body.translatePoint(body.fieldRowRect(field).topLeft() + CheckBoxInRow, nullptr));
}

Spot WindowDiagram::link(int index) const
{
    const QBGXJoinLink* link = links().at(index);
    return inDiagram(link->translatePoint(link->obtainCenterPoint(), nullptr));
}

std::vector<std::string> WindowDiagram::linkEnds() const
{
    // An end that is no field adaptor stands for the whole item, so its name goes without a dot
    // and a field.
    const auto endOf = [](const QBGXJoinLinkAdaptor* end) {
        const auto* field = dynamic_cast<const QBGXFieldJoinLinkAdaptor*>(end);
        return nameOf(end->item()) + (field ? '.' + field->fieldName() : "");
    };
    std::vector<std::string> ends;
    for (const QBGXJoinLink* link : links()) {
        const QBGXJoinLink::TargetPair drawn = link->availableTargetPairs().front();
        ends.push_back(endOf(drawn.first) + " - " + endOf(drawn.second));
    }
    return ends;
}

bool WindowDiagram::isLinkMarked(int index) const
{
    return links().at(index)->isMarked();
}

QBGXItem& WindowDiagram::item(const std::string& name) const
{
    processEvents();
    // With two items of one name, the one further back is found, as the items come from back to
    // front.
    for (QBGXItem* item : _drawer.diagram().childrenOfClass<QBGXItem>()) {
        if (nameOf(*item) == name)
            return *item;
    }
    throw std::logic_error("The diagram has no item " + name);
}

std::vector<QBGXJoinLink*> WindowDiagram::links() const
{
    processEvents();
    std::vector<QBGXJoinLink*> links = _drawer.diagram().childrenOfClass<QBGXJoinLink>();
    std::erase_if(links, [](const QBGXJoinLink* link) { return !link->getVisible(); });
    return links;
}

Spot WindowDiagram::inDiagram(QPoint point) const
{
    return at(_drawer.gxControl()->diagramSpaceToControlSpace(point));
}

void dragMouse(Spot from, Spot to)
{
    // Both points are taken to the window of `from`, so `to` must lie in that same window.
    QWidget* window = from.widget->window();
    const QPoint start = from.widget->mapTo(window, from.position);
    const QPoint end = to.widget->mapTo(window, to.position);
    QTest::mouseMove(window->windowHandle(), start);
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, start);
    // The halfway stop gives the drag two moves with the button down: from (100, 100) to (300,
    // 200) it passes (200, 150).
    QTest::mouseMove(window->windowHandle(), (start + end) / 2);
    QTest::mouseMove(window->windowHandle(), end);
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, end);
    processEvents();
}

} // namespace QB::Testing
