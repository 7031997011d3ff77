// Text into the model and out again: a query of everyday size, and chains that grow.

#include "core/engine/QBEngine_MAC.h"

#include <benchmark/benchmark.h>

namespace QB {
namespace {

// Parses the text and builds it again in each iteration. One engine serves them all, so creating
// it and choosing its dialect stay outside the time.
void roundTrip(benchmark::State& state, const std::string& sql)
{
    QBEngine_MAC engine;
    engine.setDatabaseInfo(DatabaseTypePostgreSQL, 0);
    for ([[maybe_unused]] auto iteration : state) {
        engine.parseQuery(sql, [&](bool succeeded, QBRange) {
            if (!succeeded)
                state.SkipWithError("the query was refused");
        });
        // The result is not used otherwise; this keeps the compiler from dropping the work that
        // produces it.
        benchmark::DoNotOptimize(engine.buildQuery());
    }
}

void EverydayQueryRoundTrip(benchmark::State& state)
{
    roundTrip(state, "SELECT c.name, COUNT(*) AS n, SUM(o.total) AS spent FROM customers c "
                     "INNER JOIN orders o ON o.customer_id = c.id LEFT JOIN employees e ON e.id = o.employee_id "
                     "WHERE o.status <> 'cancelled' AND (c.country IN ('Ireland', 'Italy') OR o.total > 40) "
                     "GROUP BY c.name HAVING COUNT(*) > 1 ORDER BY spent DESC LIMIT 10");
}
BENCHMARK(EverydayQueryRoundTrip)->Unit(benchmark::kMicrosecond);

void ConditionChainRoundTrip(benchmark::State& state)
{
    std::string sql = "SELECT a FROM t WHERE a = 0";
    // Starts at 1 because the text already holds the condition for 0: an argument of 1,000 gives
    // the terms 0 to 999. The text is complete before the timed loop starts.
    for (int term = 1; term < state.range(0); ++term)
        sql += " OR a = " + std::to_string(term);
    roundTrip(state, sql);
}
BENCHMARK(ConditionChainRoundTrip)->Arg(1'000)->Arg(100'000);

} // namespace
} // namespace QB
