#include "core/base/DatabaseInfo.h"

#include "core/base/Strings.h"

namespace QB {

bool namesSameSource(DatabaseType type, std::string_view name, std::string_view other)
{
    return ignoresCaseOfSourceNames(type) ? Tools::String::equalsIgnoringCase(name, other) : name == other;
}

} // namespace QB
