#include "core/sqlgen/StringLiterals.h"

namespace QB {

namespace {

/// What a backslash and `c` stand for in MySQL.
std::string unescaped(char c)
{
    switch (c) {
    case '0':
        return {'\0'};
    case 'b':
        return "\b";
    case 'n':
        return "\n";
    case 'r':
        return "\r";
    case 't':
        return "\t";
    case 'Z':
        return "\x1a";
    case '%':
    case '_':
        return {'\\', c};
    default:
        return {c};
    }
}

} // namespace

std::string escapedForLiteral(std::string_view text, DatabaseType type)
{
    std::string escaped;
    for (const char c : text) {
        const bool isSpecial = c == '\'' || (c == '\\' && isMySQLFamily(type));
        escaped.append(isSpecial ? 2 : 1, c);
    }
    return escaped;
}

std::optional<std::string> contentOfLiteral(std::string_view sql, DatabaseType type)
{
    if (sql.starts_with("N'") || sql.starts_with("n'"))
        sql.remove_prefix(1);
    if (!sql.starts_with('\'') && !(sql.starts_with('"') && isMySQLFamily(type)))
        return {};

    const char quote = sql.front();
    std::string content;
    for (std::size_t at = 1; at < sql.size(); ++at) {
        const bool isLast = at + 1 == sql.size();
        if (sql[at] == '\\' && isMySQLFamily(type) && !isLast)
            content += unescaped(sql[++at]);
        else if (sql[at] != quote)
            content += sql[at];
        else if (isLast)
            return content;
        else if (sql[++at] == quote)
            content += quote;
        else
            break;
    }
    return {};
}

} // namespace QB
