#pragma once

#include "core/base/DatabaseInfo.h"

#include <optional>
#include <span>
#include <string>

namespace QB::Host {

/// The command line.
struct Options {
    std::optional<std::string> databasePath; ///< none for the sample
    std::optional<std::string> sql;
    DatabaseType dialect = DatabaseTypeSQLite;
    bool dark = false;
    bool help = false;

    /// Throws std::runtime_error with a line for the user.
    static Options read(std::span<char* const> arguments);
};

extern const char Usage[];

} // namespace QB::Host
