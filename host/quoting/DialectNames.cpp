/*
 * Looks a server's name up in a map built on the first call. The match is exact, so "MySQL" gives
 * `DatabaseTypeNone` just as an unknown name does.
 */
#include "quoting/DialectNames.h"

#include <map>

namespace QB::Host {

DatabaseType databaseTypeNamed(std::string_view name)
{
    static const std::map<std::string_view, DatabaseType> types{
        {"mysql", DatabaseTypeMySQL},   {"mariadb", DatabaseTypeMariaDB}, {"postgresql", DatabaseTypePostgreSQL},
        {"oracle", DatabaseTypeOracle}, {"sqlite", DatabaseTypeSQLite},   {"sqlserver", DatabaseTypeSQLServer}};
    const auto found = types.find(name);
    return found == types.end() ? DatabaseTypeNone : found->second;
}

} // namespace QB::Host
