// The field picker over a FROM clause of 64 tables with 50 fields each.

#include "controls/QBInputPopover.h"
#include "controls/QBItemBasedOutlineView.h"
#include "core/engine/QBEngine_MAC.h"
#include "core/model/Components.h"
#include "core/tools/FieldSelection.h"
#include "core/tools/SourceEdits.h"
#include "editors/pickers/QBColumnSelectionView.h"
#include "support/Catalog.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace QB;

namespace {

constexpr int TableCount = 64;
constexpr int FieldCount = 50;

struct WideQuery {
    WideQuery()
    {
        std::vector<std::string> fields;
        for (int number = 0; number < FieldCount; ++number)
            fields.push_back("field_" + std::to_string(number));
        for (int number = 0; number < TableCount; ++number)
            catalog.tables.push_back({"warehouse", "table_" + std::to_string(number), fields});
        catalog.serve(engine);
        engine.setDatabaseInfo(DatabaseTypePostgreSQL, 0);
        engine.setCurrentSchema("warehouse");
        // Only the children of the schema are requested here, not the fields of its tables. That
        // leaves the fields for the picker to ask for when it opens for the first time.
        engine.addRefreshIdentifierCandidateChildrenRequest(NamePath{"warehouse"}, false);
        engine.refreshRequestedIdentifierCandidateChildren(false);

        for (const auto* table : engine.identifierCandidateRootNode()->children.front()->children) {
            auto* source = Tools::Identifier::addIdentifierComponentToExpression(&engine, nullptr, table);
            // Overwritten on each pass, so it ends as field_49 of table_63, the last field of the
            // last table.
            lastField = Tools::SQL::makeFieldColumn(source, fields.back());
        }
        window.resize(1200, 800);
        window.show();
        QCoreApplication::processEvents();
    }

    /// Until it is painted, with the very last field selected.
    bool openPicker()
    {
        auto* picker = new QBColumnSelectionView(&engine, {PickerContents::SelectList});
        picker->setSupportAggregate(true);
        picker->presetWithComponent(lastField.get());
        popover = std::make_unique<QBInputPopover>(&window);
        popover->setView(picker, false);
        popover->show();
        QCoreApplication::processEvents();
        // repaint() paints at once, so the time includes the painting whatever the event loop has
        // left undone.
        popover->repaint();
        return picker->outlineView()->selectedItem();
    }

    // Members are destroyed from last to first: the popover goes before the window it was opened
    // on, and both go before the engine that the picker was given.
    Testing::Catalog catalog;
    QBEngine_MAC engine;
    std::unique_ptr<SQLFieldColumnComponent> lastField;
    QWidget window;
    std::unique_ptr<QBInputPopover> popover;
};

/// Has to stay within 100 ms, also when the picker first has to ask the host for every table's fields.
void FieldPickerOpens(benchmark::State& state, bool fieldsAreKnown)
{
    // Holds one query at a time. emplace() destroys the previous one before it builds the next, so
    // no engine carries fields learned in an earlier iteration.
    std::optional<WideQuery> query;
    for (auto _ : state) {
        state.PauseTiming();
        query.emplace();
        // An opening outside the timing makes the engine learn the fields, so that the timed
        // opening finds them there.
        if (fieldsAreKnown)
            query->openPicker();
        // Closes the popover of the untimed opening, so that its destruction is not counted in the
        // next openPicker(). Without such an opening there is nothing to close.
        query->popover.reset();
        state.ResumeTiming();
        if (!query->openPicker())
            state.SkipWithError("The field is not selected");
    }
}
BENCHMARK_CAPTURE(FieldPickerOpens, FieldsKnown, true)->UseRealTime();
BENCHMARK_CAPTURE(FieldPickerOpens, FieldsUnknown, false)->UseRealTime();

} // namespace
