/*
 * Keeps one interval for the whole process, 400 milliseconds until the setter replaces it.
 */
#include "core/base/DoubleClickInterval.h"

namespace QB {

namespace {

constexpr int UsualMilliseconds = 400;
int interval = UsualMilliseconds;

} // namespace

int DoubleClickInterval()
{
    return interval;
}

void setDoubleClickInterval(int milliseconds)
{
    interval = milliseconds;
}

} // namespace QB
