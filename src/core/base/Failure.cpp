/*
 * Splits a failure in two: the detail goes to standard error, a general sentence to the caller.
 */
#include "core/base/Failure.h"

#include "core/base/Localized.h"

#include <cstdio>

namespace QB {

std::string reportFailure(std::string_view detail)
{
    std::fprintf(stderr, "%.*s\n", static_cast<int>(detail.size()), detail.data());
    return Localized::MsgQBOperationFailed.text();
}

} // namespace QB
