// The object tree over a schema of 10,000 tables. Each time runs until the rows are painted.

#include "controls/QBItemBasedOutlineView.h"
#include "core/engine/QBEngine_MAC.h"
#include "support/Catalog.h"
#include "window/QBDiagramObjectTreePanelViewController.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <benchmark/benchmark.h>

using namespace QB;

namespace {

constexpr int TableCount = 10'000;

struct LargeSchema {
    LargeSchema()
    {
        for (int number = 0; number < TableCount; ++number)
            catalog.tables.push_back({"warehouse", "customer_orders_" + std::to_string(number)});
        catalog.serve(engine);
        engine.setDatabaseInfo(DatabaseTypePostgreSQL, 0);
        engine.setCurrentSchema("warehouse");
        tree.setEngine(&engine);
        tree.resize(240, 740);
        tree.show();
    }

    void load()
    {
        engine.addRefreshRootIdentifierCandidateChildrenRequest(true);
        engine.refreshRequestedIdentifierCandidateChildren(false);
        paint();
    }

    void paint()
    {
        QCoreApplication::processEvents();
        tree.repaint();
    }

    Testing::Catalog catalog;
    QBEngine_MAC engine;
    QBDiagramObjectTreePanelViewController tree;
};

/// Has to stay within 200 ms, the host's updater included.
void ObjectTreeShowsSchema(benchmark::State& state)
{
    LargeSchema schema;
    for (auto _ : state)
        schema.load();
    if (schema.tree.outlineView()->shownItems().size() != TableCount + 1)
        state.SkipWithError("The tables are not shown");
}
BENCHMARK(ObjectTreeShowsSchema)->UseRealTime();

/// Has to stay within 50 ms. Types and deletes one key in turn: "s" keeps every row, "7" a third of them.
void ObjectTreeFiltersOnKeystroke(benchmark::State& state, const char* key)
{
    LargeSchema schema;
    schema.load();
    auto* search = schema.tree.findChild<QLineEdit*>();
    for (auto _ : state) {
        const bool types = search->text().isEmpty();
        QKeyEvent press(QEvent::KeyPress, types ? Qt::Key_unknown : Qt::Key_Backspace, {}, types ? key : "");
        QCoreApplication::sendEvent(search, &press);
        schema.paint();
    }
}
BENCHMARK_CAPTURE(ObjectTreeFiltersOnKeystroke, AllMatch, "s")->UseRealTime();
BENCHMARK_CAPTURE(ObjectTreeFiltersOnKeystroke, SomeMatch, "7")->UseRealTime();

} // namespace
