#pragma once

#include "core/base/DatabaseInfo.h"

#include <optional>
#include <span>
#include <stdexcept>
#include <string>

namespace QB::Host {

/// What the host was given cannot be opened: the command line, the file or the SQL. The host then ends with
/// `ExitStatus`, and prints the message.
struct UnusableInput : std::runtime_error {
    using std::runtime_error::runtime_error;
    static constexpr int ExitStatus = 2;
};

/// The command line.
struct Options {
    std::optional<std::string> databasePath; ///< none for the sample
    std::optional<std::string> sql;
    DatabaseType dialect = DatabaseTypeSQLite;
    bool dark = false;
    bool help = false;

    /// Throws UnusableInput with a line for the user.
    static Options read(std::span<char* const> arguments);
};

extern const char Usage[];

} // namespace QB::Host
