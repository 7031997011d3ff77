// Recognises SQL text that would swallow whatever is written after it on its line.
#pragma once

#include "core/base/DatabaseInfo.h"

#include <string_view>

namespace QB {

/// True when a comment that runs to the end of its line is still open at the end of `sql`.
bool endsInLineComment(std::string_view sql, DatabaseType type);

} // namespace QB
