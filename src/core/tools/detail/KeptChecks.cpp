/*
 * Caches check results and statement readings per thread, for one state of one engine at a time.
 * `Moment` identifies that state, and `current` empties the cache when it no longer fits. A check
 * calls `start` before it runs and hands the result to `keepCheck` or `keepResult`, which store it
 * if the generation is still the same.
 */
#include "core/tools/detail/KeptChecks.h"

#include "core/engine/QBEngine.h"
#include "core/tools/detail/StatementReading.h"

namespace QB::Tools::Detail::KeptChecks {

namespace {

/// What the kept checks were read from.
struct Moment {
    QBInstanceIdPool::Id engine = QBInstanceIdPool::NoId;
    std::uint64_t changeCount = 0;
    std::uint64_t candidateCount = 0;
    std::string schema;

    static Moment of(const QBEngine& engine)
    {
        return {engine.id(), engine.changeCount(), engine.candidateChangeCount(), engine.currentSchema()};
    }

    bool operator==(const Moment&) const = default;
};

struct Kept {
    Moment moment;
    std::uint64_t generation = 0; ///< grows each time that what is kept is dropped
    std::map<Key, Found> found;
    std::map<std::pair<const SQLSelectStmtComponent*, const SQLSelectStmtComponent*>,
             std::shared_ptr<const StatementReading>>
        readings;
};

thread_local Kept kept;

void drop(const QBEngine& engine)
{
    kept.moment = Moment::of(engine);
    // A `Start` taken before the drop now differs from the generation, so a check still under way
    // cannot store a result from the earlier state.
    ++kept.generation;
    kept.found.clear();
    kept.readings.clear();
}

/// What is kept for the query as it is now.
Kept& current(const QBEngine& engine)
{
    if (kept.moment != Moment::of(engine))
        drop(engine);
    return kept;
}

} // namespace

std::shared_ptr<const StatementReading> readingOf(const QBEngine& engine, const SQLSelectStmtComponent& statement,
                                                  const SQLSelectStmtComponent* around)
{
    std::shared_ptr<const StatementReading>& reading = current(engine).readings[{&statement, around}];
    if (!reading)
        reading = std::make_shared<const StatementReading>(statement, engine, around);
    // The shared pointer keeps the reading alive for its caller even if a drop empties the map
    // meanwhile.
    return reading;
}

const Found* find(const QBEngine& engine, const Key& key)
{
    const Kept& now = current(engine);
    const auto found = now.found.find(key);
    // The pointer leads into the cache: it dangles after a drop, so copy the result before
    // changing the query.
    return found == now.found.end() ? nullptr : &found->second;
}

Start start(const QBEngine& engine)
{
    return {current(engine).generation};
}

void keepCheck(const QBEngine& engine, const Start& start, bool hasChanged, const Key& key, Found found)
{
    // `hasChanged` is tested apart from the moment, since a check reports its own change through
    // it. The old results go as well, having been read before that change.
    if (hasChanged || kept.generation != start.generation || kept.moment != Moment::of(engine)) {
        drop(engine);
        return;
    }
    kept.found.insert_or_assign(key, std::move(found));
}

void keepResult(const QBEngine& engine, const Start& start, const Key& key, Found found)
{
    // If the moment has passed, `current` drops first and raises the generation, so the comparison
    // then fails and nothing is stored.
    if (current(engine).generation == start.generation)
        kept.found.insert_or_assign(key, std::move(found));
}

} // namespace QB::Tools::Detail::KeptChecks
