#include "core/base/DatabaseInfo.h"

#include "core/base/Strings.h"

#include <algorithm>

namespace QB {

bool isInternalColumnName(std::string_view name)
{
    constexpr std::string_view Names[] = {"int2",  "int4",   "int8",    "float4",  "float8", "numeric",
                                          "bool",  "bpchar", "varchar", "varbit",  "timetz", "timestamptz",
                                          "btrim", "ltrim",  "rtrim",   "?column?"};
    return std::ranges::any_of(Names,
                               [name](std::string_view each) { return Tools::String::equalsIgnoringCase(each, name); });
}

bool namesSameSource(DatabaseType type, std::string_view name, std::string_view other)
{
    return ignoresCaseOfSourceNames(type) ? Tools::String::equalsIgnoringCase(name, other) : name == other;
}

bool namesMayBeSameSource(DatabaseType type, std::string_view name, std::string_view other)
{
    return isMySQLFamily(type) ? Tools::String::equalsIgnoringCase(name, other) : namesSameSource(type, name, other);
}

namespace {

bool comparesColumnNamesExactly(DatabaseType type)
{
    return type == DatabaseTypePostgreSQL || type == DatabaseTypeOracle;
}

} // namespace

bool namesSameColumn(DatabaseType type, std::string_view name, std::string_view other)
{
    return comparesColumnNamesExactly(type) ? name == other : Tools::String::equalsIgnoringCase(name, other);
}

std::string columnNameKey(DatabaseType type, std::string_view name)
{
    return comparesColumnNamesExactly(type) ? std::string(name) : Tools::String::convertToUpperStdString(name);
}

} // namespace QB
