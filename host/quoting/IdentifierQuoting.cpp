#include "quoting/IdentifierQuoting.h"

#include "core/bridge/QBQueryParser.h"
#include "quoting/ReservedWords.h"

#include <algorithm>

namespace QB::Host {
namespace {

/// Whether the server leaves the byte as it is in an unquoted name.
bool staysBare(char c, DatabaseType type)
{
    if (c >= 'a' && c <= 'z')
        return type != DatabaseTypeOracle;
    if (c >= 'A' && c <= 'Z')
        return type != DatabaseTypePostgreSQL;
    // Oracle folds letters beyond ASCII too, so only quotes are sure to keep them.
    if (static_cast<unsigned char>(c) >= 0x80)
        return type != DatabaseTypeOracle;
    if (c == '#')
        return type == DatabaseTypeOracle || type == DatabaseTypeSQLServer;
    return (c >= '0' && c <= '9') || c == '_' || c == '$' || (c == '@' && type == DatabaseTypeSQLServer);
}

bool mayBegin(char c, DatabaseType type)
{
    if (type == DatabaseTypeOracle)
        return c >= 'A' && c <= 'Z';
    return (c < '0' || c > '9') && c != '$' && c != '@';
}

bool needsQuotes(const std::string& name, DatabaseType type)
{
    return !mayBegin(name[0], type) || !std::ranges::all_of(name, [type](char c) { return staysBare(c, type); }) ||
           isReservedWord(name, type) || !QBQueryParser::readsAsName(name, type);
}

} // namespace

std::string formatIdentifier(const std::string& name, DatabaseType type, int)
{
    if (!isSQLDatabase(type) || !needsQuotes(name, type))
        return name;
    // `[$a]` is a placeholder to the builder, and SQL Server takes double quotes as well.
    const bool inBrackets = type == DatabaseTypeSQLServer && !name.starts_with('$');
    const char closing = inBrackets ? ']' : isMySQLFamily(type) ? '`' : '"';
    std::string quoted(1, inBrackets ? '[' : closing);
    for (const char c : name)
        quoted.append(c == closing ? 2 : 1, c);
    return quoted + closing;
}

} // namespace QB::Host
