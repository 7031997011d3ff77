/*
 * Turns the command line into an Options value in one pass from left to right, and holds the help
 * text. Options that take a value consume the argument after them, and the one argument without a
 * dash becomes the database path. The first argument that does not fit ends the reading with
 * UnusableInput, so a caller never gets a half-read result.
 */
#include "Options.h"

#include "quoting/DialectNames.h"

#include <stdexcept>

namespace QB::Host {

const char Usage[] = R"(Usage: ./run [database.sqlite] [--sql TEXT] [--dialect NAME] [--dark]

Opens the query builder on a SQLite file, which is only read, or else on a sample shop.
Build prints the SQL; Build and Run prints the rows as well; Cancel prints nothing.
A file that cannot be opened, or SQL that the builder refuses, ends it at once with status 2 and the reason.

  --sql TEXT       start from this SELECT
  --dialect NAME   read and write the SQL of mysql, mariadb, postgresql, oracle, sqlite or sqlserver;
                   only sqlite, the default, can be run
  --dark           use the dark theme
  --help           show this text
)";

// The span must not include the program name, which would be taken for the database path. When an
// option is repeated, the last one wins.
Options Options::read(std::span<char* const> arguments)
{
    Options options;
    for (auto next = arguments.begin(); next != arguments.end();) {
        const std::string argument = *next++;
        // Advances the loop's own iterator, so the value is not read again as an option. It is
        // taken as it stands: "--sql --dark" makes "--dark" the SQL.
        const auto value = [&]() -> std::string {
            if (next == arguments.end())
                throw UnusableInput(argument + " needs a value; see --help");
            return *next++;
        };

        if (argument == "--sql") {
            options.sql = value();
        } else if (argument == "--dialect") {
            const std::string name = value();
            options.dialect = databaseTypeNamed(name);
            if (options.dialect == DatabaseTypeNone)
                throw UnusableInput("unknown dialect \"" + name + "\"; see --help");
        } else if (argument == "--dark") {
            options.dark = true;
        } else if (argument == "--help" || argument == "-h") {
            // Reading goes on after this, so a faulty argument behind --help is still refused.
            options.help = true;
        } else if (argument.starts_with('-') || options.databasePath) {
            // Also reached by a second path, since the first has already filled databasePath.
            throw UnusableInput("unexpected argument \"" + argument + "\"; see --help");
        } else {
            options.databasePath = argument;
        }
    }
    return options;
}

} // namespace QB::Host
