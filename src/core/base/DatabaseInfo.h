// The kinds of database server, and which of them a query is written for.
#pragma once

#include <string>
#include <string_view>

namespace QB {

/// The kind of database server. Hosts store these numbers.
enum DatabaseType : int {
    DatabaseTypeNone = 0,
    DatabaseTypeMySQL = 1,
    DatabaseTypePostgreSQL = 2,
    DatabaseTypeOracle = 3,
    DatabaseTypeSQLite = 4,
    DatabaseTypeSQLServer = 5,
    DatabaseTypeMariaDB = 6,
    DatabaseTypeMongoDB = 8,
};

/// The server that a query is written for.
struct DatabaseInfo {
    DatabaseType dbType = DatabaseTypeNone;
    int dbVersion = 0; ///< encoded as the host likes; it only goes back to the host's hooks

    bool operator==(const DatabaseInfo&) const = default;
};

/// True for the types that get a SELECT statement, a parser and clause panels.
constexpr bool isSQLDatabase(DatabaseType type)
{
    return type >= DatabaseTypeMySQL && type <= DatabaseTypeMariaDB;
}

constexpr bool isMySQLFamily(DatabaseType type)
{
    return type == DatabaseTypeMySQL || type == DatabaseTypeMariaDB;
}

/// True for the servers that take the name or alias of a table in any letter case.
constexpr bool ignoresCaseOfSourceNames(DatabaseType type)
{
    return type == DatabaseTypeSQLite || type == DatabaseTypeSQLServer;
}

/// Whether PostgreSQL may give this name to a column whose text does not hold it: `1::int` is called int4.
bool isInternalColumnName(std::string_view name);

/// Whether the server takes the two for the same name or alias of a table, or the same part of its path. No type
/// compares them letter for letter.
bool namesSameSource(DatabaseType type, std::string_view name, std::string_view other);

/// Whether a server of the type may take the two for the same name or alias of a table, and so refuse them side by
/// side. MySQL and MariaDB compare them in any letter case where their tables are files of a system that does, which
/// a query cannot tell; so two items must differ there in more than letter case.
bool namesMayBeSameSource(DatabaseType type, std::string_view name, std::string_view other);

/// Whether the server takes the two for the same name of a field or of a column. PostgreSQL and Oracle compare them
/// letter for letter, as their parsers have folded the names without quotes already; the others in any letter case.
bool namesSameColumn(DatabaseType type, std::string_view name, std::string_view other);

/// A key of the name of a field: two names have the same key exactly when `namesSameColumn` takes them as one.
std::string columnNameKey(DatabaseType type, std::string_view name);

/// A hash and an equality of names of fields as `namesSameColumn` compares them, for a map of views of names, which
/// makes no key of each name.
struct ColumnNameHash {
    using is_transparent = void;
    DatabaseType type = DatabaseTypeNone;
    std::size_t operator()(std::string_view name) const;
};
struct ColumnNameEqual {
    using is_transparent = void;
    DatabaseType type = DatabaseTypeNone;
    bool operator()(std::string_view name, std::string_view other) const { return namesSameColumn(type, name, other); }
};

} // namespace QB
