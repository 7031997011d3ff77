// The words that each server refuses as an unquoted name.
#pragma once

#include "core/base/DatabaseInfo.h"

#include <string_view>

namespace QB::Host {

/// In any letter case, and in any version of the server that is still in use.
bool isReservedWord(std::string_view word, DatabaseType type);

} // namespace QB::Host
