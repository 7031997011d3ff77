// What the user reads when something fails inside the library, which is no text of ours that the user could act on.
#pragma once

#include <string>
#include <string_view>

namespace QB {

/// Writes `detail` to standard error, which is where the library keeps its log, and gives the sentence that tells the
/// user, in their language, that what they asked for could not be done. Any thread.
std::string reportFailure(std::string_view detail);

} // namespace QB
