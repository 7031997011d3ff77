// One edit in a clause of 1,000 rows, in the whole window. Each time runs until the window is painted.

#include "controls/QBTableView.h"
#include "controls/QBTopLevelElementPanelViewController.h"
#include "core/engine/QBEngine_MAC.h"
#include "support/Catalog.h"
#include "window/ClauseTabs.h"
#include "window/QueryBuilderWindowController.h"

#include <QAbstractButton>
#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace QB;

namespace {

constexpr int RowCount = 1'000;

/// Every row names a field, so that all of them have to be validated.
std::string longQuery()
{
    // Row 0 is written here because it takes no comma or AND before it. The loop adds rows 1 to
    // 999, which makes 1,000 in each clause.
    std::string columns = "t.x AS c0";
    std::string conditions = "t.y <> 0";
    for (int row = 1; row < RowCount; ++row) {
        columns += ", t.x AS c" + std::to_string(row);
        conditions += " AND t.y <> " + std::to_string(row);
    }
    return "SELECT " + columns + " FROM a t WHERE " + conditions;
}

// The panel must hold a button with this accessible name, as the search result is dereferenced at
// once.
QAbstractButton* buttonNamed(const QWidget& panel, const QString& name)
{
    const auto buttons = panel.findChildren<QAbstractButton*>();
    return *std::ranges::find(buttons, name, &QWidget::accessibleName);
}

/// Has to stay within 100 ms. Moves the middle row down and up in turn.
void ClauseListShowsEdit(benchmark::State& state, TopLevelQueryComponentElementEnum element)
{
    const Testing::Catalog catalog = Testing::shopCatalog();
    QBEngine_MAC engine;
    catalog.serve(engine);
    engine.setDatabaseInfo(DatabaseTypeSQLite, 0);
    engine.setCurrentSchema("shop");
    engine.parseQuery(longQuery());

    // Declared after the engine, so that it is destroyed first, while the engine it was given
    // still exists.
    QueryBuilderWindowController window;
    window.setEngine(&engine);
    window.show();
    window.resize(1240, 780);
    auto* tabs = window.findChild<ClauseTabs*>();
    tabs->selectTabWithRepresentedElement(element);
    const QWidget& panel = *tabs->panels().at(element);
    auto* table = panel.findChild<QBTableView*>();
    // A shorter list would give a time that says nothing about 1,000 rows, so the run ends with an
    // error instead.
    if (!table || table->numberOfRows() != RowCount) {
        state.SkipWithError("The rows are not shown");
        return;
    }
    // Row 500 has neighbours on both sides, which leaves room for a move either way.
    table->selectRowAtIndex(RowCount / 2);

    QAbstractButton* next = buttonNamed(panel, "Move Down");
    QAbstractButton* other = buttonNamed(panel, "Move Up");
    // The setup above is not timed. Swapping the buttons after each pass makes every second click
    // undo the one before, so the row stays near the middle however many passes run.
    for (auto _ : state) {
        const int row = table->selectedRow();
        next->click();
        QCoreApplication::processEvents();
        // processEvents() leaves deferred deletions pending, so they are sent here. Otherwise
        // objects given to deleteLater() would pile up from pass to pass, and their cost would be
        // missing from the time.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // repaint() paints before it returns, unlike update(), which would leave the painting to a
        // later pass.
        window.repaint();
        std::swap(next, other);
        // The selection is expected to follow the moved row, so an unchanged index means that the
        // click moved nothing.
        if (table->selectedRow() == row)
            state.SkipWithError("The row has not moved");
    }
}
// Wall-clock time counts here, as the user's wait does, rather than processor time alone.
BENCHMARK_CAPTURE(ClauseListShowsEdit, Columns, TopLevelQueryComponentElementSelect)->UseRealTime();
BENCHMARK_CAPTURE(ClauseListShowsEdit, Conditions, TopLevelQueryComponentElementWhere)->UseRealTime();

} // namespace
