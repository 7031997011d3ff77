#pragma once

#include "core/base/DatabaseInfo.h"

#include <string_view>

namespace QB::Host {

/// The type that a command line calls mysql, mariadb, postgresql, oracle, sqlite or sqlserver; none for other names.
DatabaseType databaseTypeNamed(std::string_view name);

} // namespace QB::Host
