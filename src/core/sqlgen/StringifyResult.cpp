#include "core/sqlgen/StringifyResult.h"

#include <algorithm>

namespace QB {

void StringifyResult::newLine(int indent)
{
    // No line ends in blanks: those after a comma or ON, and the indent of a line that stayed empty.
    const std::size_t end = _text.find_last_not_of(" \t") + 1;
    if (end < _text.size()) {
        _text.erase(end);
        // Ranges are recorded at the end of the text as it grows, so only the last ones can reach into the blanks.
        for (auto range = _ranges.rbegin();
             range != _ranges.rend() && range->second.start + range->second.length > length(); ++range)
            range->second.length = std::max(length() - range->second.start, 0);
    }
    _text += '\n';
    _text.append(std::max(indent, 0), '\t');
}

ComponentRanges StringifyResult::componentRanges() const
{
    ComponentRanges ranges;
    ranges.reserve(_ranges.size());
    // Where a part is noted twice, its first place counts.
    ranges.insert(_ranges.begin(), _ranges.end());
    return ranges;
}

} // namespace QB
