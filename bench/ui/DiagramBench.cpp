// What the diagram costs in a view of 1600 by 1000. Every figure includes the repaint that follows.
//
//     building 64 tables of 50 fields with 63 joins    under 300 ms
//     one step of a drag among them                    under 8 ms, and at most three times that among 4 tables
//     ticking a field of a table of 2,000              under 16 ms

#include "core/model/Components.h"
#include "core/tools/Searches.h"
#include "diagram/QBGXDiagram.h"
#include "diagram/WiredDiagram.h"
#include "diagram/items/QBGXBaseItemBody.h"
#include "diagram/items/QBGXItem.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace QB::Testing {

namespace {

constexpr QSize ViewSize(1600, 1000);
constexpr int FieldsPerTable = 50;

Catalog catalogOf(int tableCount, int fieldCount)
{
    Catalog catalog;
    for (int table = 0; table < tableCount; ++table) {
        catalog.tables.push_back({"shop", "table_" + std::to_string(table)});
        for (int field = 0; field < fieldCount; ++field)
            catalog.tables.back().fields.push_back("field_" + std::to_string(field));
    }
    return catalog;
}

/// Tables in a chain of joins, arranged so that they fill the view.
struct Scene : WiredDiagram {
    Scene(int tableCount, int fieldCount) : WiredDiagram(catalogOf(tableCount, fieldCount))
    {
        view.resize(ViewSize);
        view.show();
        for (const Catalog::Table& table : catalog.tables) {
            tables.push_back(addTable(table.name));
            if (tables.size() > 1)
                join(tables[tables.size() - 2], "field_1", tables.back(), "field_3");
        }
        arrange();
        waitForPrompts();
    }

    /// Rows of eight that run to and fro.
    void arrange()
    {
        constexpr int Columns = 8;
        constexpr QSize Pitch(230, 195);
        for (int index = 0; index < std::ssize(tables); ++index) {
            const int row = index / Columns;
            const int column = row % 2 == 0 ? index % Columns : Columns - 1 - index % Columns;
            DiagramGX::QBGXItem& item = *drawer.itemOfComponent(tables[index]);
            item.setRect({QPoint(20 + column * Pitch.width(), 20 + row * Pitch.height()), item.getRect().size()});
        }
        drawer.resetDiagramScroller();
    }

    static void waitForPrompts()
    {
        QEventLoop loop;
        QTimer::singleShot(std::chrono::seconds(2), &loop, &QEventLoop::quit);
        loop.exec();
    }

    void sendMouse(QEvent::Type type, const QPoint& point)
    {
        const Qt::MouseButton changed = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButton held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, point, view.viewport()->mapToGlobal(point), changed, held, {});
        QCoreApplication::sendEvent(view.viewport(), &event);
        QCoreApplication::processEvents();
    }

    std::vector<Source*> tables;
};

void buildDiagram(benchmark::State& state)
{
    Scene scene(static_cast<int>(state.range(0)), FieldsPerTable);
    for (auto _ : state) {
        scene.drawer.resetDiagram();
        scene.editFrom([](ELEMSQLSourceExpr&) {});
        scene.arrange();
        QCoreApplication::processEvents();
    }
}

void dragStep(benchmark::State& state, JoinLinkRelationMode mode)
{
    Scene scene(static_cast<int>(state.range(0)), FieldsPerTable);
    scene.drawer.diagram().setRelationMode(mode);
    // A table with a link on either side: among many, one in the middle of the view.
    const auto* table = scene.tables[scene.tables.size() > 20 ? 19 : 1];
    const QPoint grip = scene.drawer.itemOfComponent(table)->bodyRectInDiagram().topLeft() + QPoint(75, 15);
    scene.sendMouse(QEvent::MouseButtonPress, grip);
    int step = 0;
    for (auto _ : state) {
        // To and fro, halfway across its neighbours.
        constexpr int Steps = 25;
        const int distance = 1 + std::abs(step++ % (2 * Steps) - Steps);
        scene.sendMouse(QEvent::MouseMove, grip + QPoint(4, 4) * distance);
    }
    scene.sendMouse(QEvent::MouseButtonRelease, grip);
}

void tickField(benchmark::State& state)
{
    Scene scene(1, static_cast<int>(state.range(0)));
    const DiagramGX::QBGXBaseItemBody& body = scene.drawer.itemOfComponent(scene.tables[0])->itemBody();
    const QPoint box = body.translatePoint(body.fieldRowRect("field_2").topLeft() + QPoint(14, 10), nullptr);
    for (auto _ : state) {
        scene.sendMouse(QEvent::MouseButtonPress, box);
        scene.sendMouse(QEvent::MouseButtonRelease, box);
    }
    if (std::ssize(Tools::obtainSelectSQLExpression(&scene.engine)->columns) != state.iterations() % 2)
        state.SkipWithError("The clicks missed the check box");
}

// A fixed number of iterations, so that each scene is set up only once.
BENCHMARK(buildDiagram)->Arg(64)->Iterations(10);
BENCHMARK_CAPTURE(dragStep, tables, JoinLinkRelationModeTable)->Arg(4)->Arg(64)->Iterations(500);
BENCHMARK_CAPTURE(dragStep, fields, JoinLinkRelationModeField)->Arg(4)->Arg(64)->Iterations(500);
BENCHMARK(tickField)->Arg(2000)->Iterations(201);

} // namespace

} // namespace QB::Testing
