/*
 * Decides when two names mean the same table or the same column on a given server, and offers
 * column names as keys and hashes for lookups. Equality, key and hash of columns share one choice
 * between exact and case-blind comparison, so they change together. Tables have a choice of their
 * own, with a stricter variant for names that stand side by side.
 */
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
    // For MySQL, "Orders" and "orders" give true here but false from `namesSameSource`, which
    // compares them exactly.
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

std::size_t ColumnNameHash::operator()(std::string_view name) const
{
    // Names that compare equal must hash equal, or a map would miss them: where case is ignored,
    // "id" and "ID" both hash as "ID".
    if (comparesColumnNamesExactly(type))
        return std::hash<std::string_view>()(name);
    // FNV-1a over the letters as `columnNameKey` writes them.
    constexpr std::size_t Basis = 14695981039346656037ULL;
    constexpr std::size_t Prime = 1099511628211ULL;
    std::size_t hash = Basis;
    // The cast makes a byte above 127 count as 128 to 255 even where char is signed.
    for (const char next : name)
        hash = (hash ^ static_cast<unsigned char>(Tools::String::toUpper(next))) * Prime;
    return hash;
}

} // namespace QB
