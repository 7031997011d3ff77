#include "core/sqlgen/LineComments.h"

namespace QB {

namespace {

/// What ends the string, quoted name or comment that `rest` begins with; empty when it begins with none of them.
std::string_view terminatorOf(std::string_view rest, DatabaseType type)
{
    if (rest.starts_with("--") || (rest[0] == '#' && isMySQLFamily(type)))
        return "\n";
    if (rest.starts_with("/*"))
        return "*/";
    if (rest[0] == '[' && (type == DatabaseTypeSQLServer || type == DatabaseTypeSQLite))
        return "]";
    if (rest[0] == '\'' || rest[0] == '"' || rest[0] == '`')
        return rest.substr(0, 1);
    return {};
}

} // namespace

bool endsInLineComment(std::string_view sql, DatabaseType type)
{
    // Dollar quotes, escapes and nested comments are not followed here, and one line break too many does no harm.
    if (type == DatabaseTypePostgreSQL && sql.find_first_of("$\\*") != sql.npos)
        return sql.find("--", sql.rfind('\n') + 1) != sql.npos;

    std::string_view terminator;
    for (std::size_t at = 0; at < sql.size(); ++at) {
        const std::string_view rest = sql.substr(at);
        if (terminator.empty()) {
            terminator = terminatorOf(rest, type);
            at += terminator == "*/" ? 1 : 0;
        } else if (rest.starts_with(terminator)) {
            at += terminator.size() - 1;
            terminator = {};
        } else if (rest[0] == '\\' && isMySQLFamily(type) && (terminator == "'" || terminator == "\"")) {
            ++at;
        }
    }
    return terminator == "\n";
}

} // namespace QB
