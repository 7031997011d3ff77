/*
 * Looks a word up in short fixed lists chosen by the database type, to tell whether what was
 * parsed as a name or an alias is something else. The functions keep no state and need no order of
 * calls. The word lists ignore letter case, but the table prefixes of the last function are
 * compared exactly as written.
 */
#include "core/bridge/DialectWords.h"

#include "core/base/Strings.h"

#include <algorithm>
#include <initializer_list>

namespace QB::QBQueryParser_Private {
namespace {

bool isOneOf(std::string_view word, std::initializer_list<std::string_view> words)
{
    return std::ranges::any_of(words, [word](std::string_view each) {
        return each.size() == word.size() && Tools::String::equalsIgnoringCase(each, word);
    });
}

} // namespace

// Quotes count as part of the word, so a quoted `"USER"` matches no entry and stays a name.
bool isValueWord(std::string_view word, DatabaseType type, bool isQualified)
{
    // Tested before the qualifier is looked at, because these are values after one too:
    // `seq.NEXTVAL` is no column.
    if (type == DatabaseTypeOracle && isOneOf(word, {"NEXTVAL", "CURRVAL", "ROWID", "ORA_ROWSCN"}))
        return true;
    if (isQualified)
        return false;
    switch (type) {
    case DatabaseTypeMySQL:
    case DatabaseTypeMariaDB:
        return isOneOf(word, {"CURRENT_USER", "CURRENT_ROLE", "LOCALTIME", "LOCALTIMESTAMP", "UTC_DATE", "UTC_TIME",
                              "UTC_TIMESTAMP"});
    case DatabaseTypePostgreSQL:
        return isOneOf(word, {"CURRENT_USER", "CURRENT_ROLE", "CURRENT_SCHEMA", "CURRENT_CATALOG", "SESSION_USER",
                              "SYSTEM_USER", "USER", "LOCALTIME", "LOCALTIMESTAMP"});
    case DatabaseTypeOracle:
        return isOneOf(word,
                       {"ROWNUM", "LEVEL", "USER", "UID", "CURRENT_DATE", "CURRENT_TIMESTAMP", "LOCALTIMESTAMP",
                        "DBTIMEZONE", "SESSIONTIMEZONE", "CONNECT_BY_ISLEAF", "CONNECT_BY_ISCYCLE", "BINARY_FLOAT_NAN",
                        "BINARY_FLOAT_INFINITY", "BINARY_DOUBLE_NAN", "BINARY_DOUBLE_INFINITY"});
    case DatabaseTypeSQLServer:
        return isOneOf(word, {"CURRENT_USER", "SESSION_USER", "SYSTEM_USER", "USER"});
    default:
        return isOneOf(word, {"TRUE", "FALSE"});
    }
}

bool isPrefixWord(std::string_view word, DatabaseType type)
{
    if (type == DatabaseTypeOracle)
        return isOneOf(word, {"PRIOR", "CONNECT_BY_ROOT"});
    return isMySQLFamily(type) && isOneOf(word, {"BINARY"});
}

bool isSuffixWord(std::string_view previous, std::string_view word, DatabaseType type)
{
    if (type != DatabaseTypePostgreSQL)
        return false;
    // In `a IS JSON OBJECT` the last word belongs to the test, while OBJECT after another word can
    // be an alias.
    return isOneOf(word, {"YEAR", "MONTH", "DAY", "HOUR", "MINUTE", "SECOND", "VARYING", "NORMALIZED"}) ||
           (isOneOf(previous, {"JSON"}) && isOneOf(word, {"OBJECT", "SCALAR", "VALUE"}));
}

bool livesOutsideSchemas(std::string_view table, DatabaseType type)
{
    // Public synonyms, which a schema before them would hide.
    constexpr std::string_view DictionaryPrefixes[] = {"ALL_", "CDB_", "DBA_", "GV$", "USER_", "V$"};
    // Case matters here: `ALL_TABLES` matches and `all_tables` does not, so a bare name must
    // already be folded.
    if (type == DatabaseTypeOracle)
        return std::ranges::any_of(DictionaryPrefixes, [table](auto prefix) { return table.starts_with(prefix); });
    return (type == DatabaseTypePostgreSQL && table.starts_with("pg_")) ||
           (type == DatabaseTypeSQLServer && table.starts_with('#'));
}

} // namespace QB::QBQueryParser_Private
