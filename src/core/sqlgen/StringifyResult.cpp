#include "core/sqlgen/StringifyResult.h"

#include <algorithm>

namespace QB {

StringifyResult& StringifyResult::operator+=(std::string_view text)
{
    _text += text;
    return *this;
}

void StringifyResult::newLine(int indent)
{
    _text += '\n';
    _text.append(std::max(indent, 0), '\t');
}

void StringifyResult::record(const AbstractQueryComponent* component, ComponentRangeName name, int start)
{
    _ranges.push_back({{component, name}, {start, length() - start}});
}

ComponentRanges StringifyResult::componentRanges() const
{
    return {_ranges.begin(), _ranges.end()};
}

} // namespace QB
