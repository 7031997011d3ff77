// Whether a text that the user typed holds together where the generator puts it. The dialects' grammars answer that,
// and they lie above the generator: the reader of SQL lends its answer when it is loaded.
#pragma once

#include "core/base/DatabaseInfo.h"

#include <string_view>

namespace QB {

/// Whether `text`, written without brackets between `before` and `after`, holds together there as the rows show it.
/// A text that needs brackets but cannot take them counts as whole: it stays as the user wrote it. Any thread may ask.
using WholeReading = bool (*)(std::string_view before, std::string_view text, std::string_view after,
                              DatabaseType type);

/// Set once, before any generator runs.
void setWholeReading(WholeReading reading);

/// As the reading that was set; without one, every text is whole.
bool readsAsWhole(std::string_view before, std::string_view text, std::string_view after, DatabaseType type);

} // namespace QB
