/*
 * Shows a real diagram and drives it as a user would, with mouse and wheel events. A test names a
 * source, the lookups find its item and turn a place on it into a view point, and the mouse
 * methods take such points. The diagram does part of its work later, so `item`, `links` and `sql`
 * settle before they read, and a release settles after it; a bare press or move does not. The last
 * pointer position and the held button tie a press to its release.
 */
#include "diagram/DiagramTest.h"

#include "core/tools/FieldSelection.h"
#include "diagram/widgets/QBGXCheckBox.h"
#include "diagram/widgets/QBGXListView.h"
#include "platform/gx/GXLabel.h"

#include <QTest>
#include <QWheelEvent>

// GoogleTest finds this through the namespace of QPoint, the global one, so it has to stay outside
// QB::Testing.
void PrintTo(const QPoint& point, std::ostream* out)
{
    *out << point.x() << ',' << point.y();
}

void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << rect.x() << ',' << rect.y() << ' ' << rect.width() << 'x' << rect.height();
}

namespace QB::Testing {

using namespace DiagramGX;

namespace {

Catalog shopWithWideTable()
{
    Catalog catalog = shopCatalog();
    catalog.tables.push_back({"shop", "wide"});
    // Thirty fields and the "*" row are more than an item shows at once, which the scrolling tests
    // depend on.
    for (int index = 0; index < 30; ++index)
        catalog.tables.back().fields.push_back("f" + std::to_string(index));
    return catalog;
}

void collectRows(const GXObject& object, std::map<int, std::string>& rows)
{
    // Hidden cells are passed over. The map sorts by row number, so the order of the cells in the
    // tree does not matter.
    if (const auto* cell = dynamic_cast<const QBGXListView::Cell*>(&object); cell && cell->getVisible()) {
        rows[cell->row()] = cell->childrenOfClass<GXLabel>().at(0)->text().toStdString() +
                            (cell->childrenOfClass<QBGXCheckBox>().at(0)->isChecked() ? "+" : "");
    }
    for (const auto& child : object.getChildren())
        collectRows(*child, rows);
}

} // namespace

DiagramTest::DiagramTest(HookPair pair) : Hooks(pair), WiredDiagram(shopWithWideTable())
{
    // Tests use literal points on the background and beside the items, so they depend on this
    // size.
    view.resize(1000, 600);
    showWindow(view);
    view.setFocus();
    settle();
}

DiagramTest::~DiagramTest()
{
    // A test may end in the middle of a drag, and the button must not stay down for the next one.
    if (_heldButton != Qt::NoButton)
        releaseMouse();
    settle();
    EXPECT_EQ(errors, Strings());
}

void DiagramTest::settle()
{
    // Events can queue jobs and jobs can post events, hence a round of events on either side.
    processEvents();
    Hooks::settle();
    processEvents();
}

std::string DiagramTest::sql()
{
    settle();
    return QString::fromStdString(engine.buildQuery()).simplified().toStdString();
}

SQLSubquerySourceComponent* DiagramTest::addSubquery()
{
    auto subquery = std::make_unique<SQLSubquerySourceComponent>();
    auto* added = subquery.get();
    auto table = std::make_unique<SQLIdentifierSourceComponent>(NamePath{"shop"}, "c");
    subquery->alias = "q";
    subquery->statement = std::make_unique<SQLSelectStmtComponent>();
    // The columns are made while `table` still owns the component; the move into `from` below
    // leaves it null.
    for (const char* field : {"x", "y"})
        subquery->statement->select.columns.push_back(Tools::SQL::makeFieldColumn(table.get(), field));
    subquery->statement->from.root = std::make_unique<SourceNode>(std::move(table));
    addSource(std::move(subquery));
    return added;
}

QBGXItem& DiagramTest::item(const Source* source)
{
    settle();
    QBGXItem* found = drawer.itemOfComponent(source);
    if (!found)
        throw std::logic_error("The source has no item");
    return *found;
}

std::vector<QBGXJoinLink*> DiagramTest::links()
{
    settle();
    std::vector<QBGXJoinLink*> shown = drawer.diagram().childrenOfClass<QBGXJoinLink>();
    std::erase_if(shown, [](const QBGXJoinLink* link) { return !link->getVisible(); });
    return shown;
}

Strings DiagramTest::rowsOf(const Source* source)
{
    std::map<int, std::string> rows;
    collectRows(item(source), rows);
    Strings texts;
    for (const auto& [row, text] : rows)
        texts.push_back(text);
    return texts;
}

QPoint DiagramTest::titleOf(const Source* source)
{
    const QRect body = item(source).bodyRectInDiagram();
    return inView(body.topLeft() + QPoint(body.width() / 2, 15));
}

QPoint DiagramTest::nameOf(const Source* source, const std::string& field)
{
    const QBGXBaseItemBody& body = item(source).itemBody();
    return inView(body.translatePoint(body.fieldRowRect(field).topLeft() + QPoint(60, 10), nullptr));
}

QPoint DiagramTest::checkBoxOf(const Source* source, const std::string& field)
{
    // `nameOf` is already in view points, so the distance has to be scaled too: 46 at zoom 1, 92
    // at zoom 2.
    return nameOf(source, field) - QPoint(46, 0) * view.zoom();
}

QPoint DiagramTest::centerOf(const QBGXJoinLink* link)
{
    return inView(link->translatePoint(link->obtainCenterPoint(), nullptr));
}

void DiagramTest::pressMouse(const QPoint& point, Qt::KeyboardModifiers modifiers, Qt::MouseButton button)
{
    // The move also records the point, so a release without further moves happens where the press
    // did.
    moveMouse(point);
    _heldButton = button;
    QTest::mousePress(view.windowHandle(), button, modifiers, point);
}

void DiagramTest::moveMouse(const QPoint& point, Qt::KeyboardModifiers modifiers)
{
    _pointer = point;
    QTest::mouseEvent(QTest::MouseMove, view.windowHandle(), Qt::NoButton, modifiers, point);
}

void DiagramTest::releaseMouse(Qt::KeyboardModifiers modifiers)
{
    QTest::mouseRelease(view.windowHandle(), std::exchange(_heldButton, Qt::NoButton), modifiers, _pointer);
    settle();
}

void DiagramTest::drag(const QPoint& from, const QPoint& to, Qt::KeyboardModifiers modifiers)
{
    pressMouse(from, modifiers);
    // The stop halfway makes the gesture pass over the diagram instead of jumping to its end.
    moveMouse((from + to) / 2, modifiers);
    moveMouse(to, modifiers);
    releaseMouse(modifiers);
}

void DiagramTest::turnWheel(const QPoint& point, int notches)
{
    // Qt counts turning away from the user as positive, which scrolls up, hence the minus: 2
    // notches down are -240.
    QWheelEvent wheel(point, view.mapToGlobal(point), {}, {0, -notches * QWheelEvent::DefaultDeltasPerStep},
                      _heldButton, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view.viewport(), &wheel);
    settle();
}

} // namespace QB::Testing
