// What the marks cost as a query grows: the checks of every clause of a long join, and one modification of a long
// WHERE clause while the whole window shows it.
//
//     checking every clause of a 64-table join with marks    within a few milliseconds, linear in its length
//     one modification of 1,000 conditions, window open     as fast as the edit of a row of them

#include "core/engine/QBEngine_MAC.h"
#include "core/model/Components.h"
#include "core/tools/Validation.h"
#include "support/Catalog.h"
#include "window/ClauseTabs.h"
#include "window/QueryBuilderWindowController.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace QB::Testing {

namespace {

constexpr char Schema[] = "shop";
constexpr int FieldsPerTable = 50;

Catalog tablesOfFields(int tableCount)
{
    Catalog catalog;
    for (int table = 0; table < tableCount; ++table) {
        catalog.tables.push_back({Schema, "t" + std::to_string(table)});
        for (int field = 0; field < FieldsPerTable; ++field)
            catalog.tables.back().fields.push_back("f" + std::to_string(field));
    }
    return catalog;
}

/// Every table joined to the one before it. The select list names a field that all of them have, and WHERE one that
/// none has: both are marked.
std::string markedJoin(int tableCount)
{
    std::string sql = "SELECT t0.f0, f2 FROM t0";
    for (int table = 1; table < tableCount; ++table) {
        sql += " INNER JOIN t" + std::to_string(table) + " ON t" + std::to_string(table) + ".f0 = t" +
               std::to_string(table - 1) + ".f1";
    }
    return sql + " WHERE t1.f3 = 1 AND t2.none = 2";
}

/// With the fields of every table known, as they are once the window has shown them. On a server that joins any
/// number of tables.
void serveAll(const Catalog& catalog, QBEngine& engine)
{
    catalog.serve(engine);
    engine.setDatabaseInfo(DatabaseTypePostgreSQL, 0);
    engine.setCurrentSchema(Schema);
    engine.addRefreshRootIdentifierCandidateChildrenRequest(true);
    engine.refreshRequestedIdentifierCandidateChildren(false);
    engine.addRefreshIdentifierCandidateChildrenRequest(NamePath{Schema}, true);
    engine.refreshRequestedIdentifierCandidateChildren(false);
    for (const Catalog::Table& table : catalog.tables)
        engine.addRefreshIdentifierCandidateChildrenRequest(NamePath{Schema, table.name}, true);
    engine.refreshRequestedIdentifierCandidateChildren(false);
}

/// What the panels mark and Build asks after a modification, once each.
void ChecksOfLongJoin(benchmark::State& state)
{
    const int tableCount = static_cast<int>(state.range(0));
    const Catalog catalog = tablesOfFields(tableCount);
    QBEngine_MAC engine;
    serveAll(catalog, engine);
    engine.parseQuery(markedJoin(tableCount));

    std::size_t marks = 0;
    for (auto _ : state) {
        // A modification that the engine announces, as an edit of a row does; what was checked before it is not kept.
        engine.modify(
            TopLevelQueryComponentElementWhere, 0, [](ELEMAbstractTopLevelQueryExpr*) { return true; }, nullptr);
        marks = 0;
        for (const TopLevelQueryComponentElementEnum element : AllTopLevelQueryComponentElements)
            marks += Tools::Validation::invalidateClauseComponents(element, &engine, nullptr).size();
        benchmark::DoNotOptimize(Tools::Validation::hasInvalidComponents(&engine, nullptr));
    }
    if (marks != 2)
        state.SkipWithError("The two faults are not marked, or more is");
    state.SetComplexityN(tableCount);
}
BENCHMARK(ChecksOfLongJoin)->Arg(16)->Arg(64)->Arg(256)->Complexity(benchmark::oN);

/// Negates the first of 1,000 conditions and back in turn; each time runs until the window is painted.
void ModificationOfLongWhere(benchmark::State& state)
{
    constexpr int Conditions = 1'000;
    const Catalog catalog = shopCatalog();
    QBEngine_MAC engine;
    catalog.serve(engine);
    engine.setDatabaseInfo(DatabaseTypeSQLite, 0);
    engine.setCurrentSchema("shop");
    std::string sql = "SELECT t.x FROM a t WHERE t.y <> 0";
    for (int condition = 1; condition < Conditions; ++condition)
        sql += " AND t.y <> " + std::to_string(condition);
    engine.parseQuery(sql);

    QueryBuilderWindowController window;
    window.setEngine(&engine);
    window.show();
    window.resize(1240, 780);
    window.findChild<ClauseTabs*>()->selectTabWithRepresentedElement(TopLevelQueryComponentElementWhere);
    QCoreApplication::processEvents();

    bool negated = false;
    for (auto _ : state) {
        engine.modify<ELEMSQLConditionExpr>(
            TopLevelQueryComponentElementWhere, 0,
            [&](ELEMSQLConditionExpr* where) {
                where->conditions->isNegated = negated = !negated;
                return true;
            },
            nullptr);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window.repaint();
    }
    if (engine.buildQuery().find("NOT") == std::string::npos && negated)
        state.SkipWithError("The condition is not negated");
}
BENCHMARK(ModificationOfLongWhere)->UseRealTime();

} // namespace

} // namespace QB::Testing
