#include "core/sqlgen/TextBinding.h"

#include <atomic>

namespace QB {

namespace {

constinit std::atomic<WholeReading> installed = nullptr;

} // namespace

void setWholeReading(WholeReading reading)
{
    installed = reading;
}

bool readsAsWhole(std::string_view before, std::string_view text, std::string_view after, TextPlace place,
                  DatabaseType type)
{
    const WholeReading reading = installed.load(std::memory_order_relaxed);
    return !reading || reading(before, text, after, place, type);
}

} // namespace QB
