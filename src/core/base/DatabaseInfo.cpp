#include "core/base/DatabaseInfo.h"

#include "core/base/Strings.h"

namespace QB {

bool namesSameSource(DatabaseType type, std::string_view name, std::string_view other)
{
    return ignoresCaseOfSourceNames(type) ? Tools::String::equalsIgnoringCase(name, other) : name == other;
}

bool namesSameColumn(DatabaseType type, std::string_view name, std::string_view other)
{
    const bool isExact = type == DatabaseTypePostgreSQL || type == DatabaseTypeOracle;
    return isExact ? name == other : Tools::String::equalsIgnoringCase(name, other);
}

} // namespace QB
