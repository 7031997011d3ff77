// The example host's `QB::Callback::formatIdentifier` hook.
#pragma once

#include "core/base/DatabaseInfo.h"

#include <string>

namespace QB::Host {

/// Quotes the name in the server's way when, and only when, it would be read as something else without quotes: as a
/// reserved word, in another letter case, or as more than one word.
std::string formatIdentifier(const std::string& name, DatabaseType type, int version);

} // namespace QB::Host
