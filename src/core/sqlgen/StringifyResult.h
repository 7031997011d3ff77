// What a generator makes: a text, and where in it each component lies.
#pragma once

#include "core/base/QBRange.h"
#include "core/model/ComponentsFwd.h"

#include <map>
#include <string_view>

namespace QB {

/// The parts of a component's text whose places a generator records.
enum ComponentRangeName : int {
    ComponentRangeNameWhole = 0, ///< for a condition, this runs to the end of its chain
    ComponentRangeNameJoinKeyword = 10000,
    ComponentRangeNameJoinLeft = 10001,
    ComponentRangeNameJoinRight = 10002,
    ComponentRangeNameJoinCondition = 10003, ///< the ON or USING part
    ComponentRangeNameCondition = 11000,     ///< a comparison without the conditions after it
    ComponentRangeNameConnective = 11001,    ///< the AND or OR between a condition and the next
};

using ComponentRanges = std::map<std::pair<const AbstractQueryComponent*, int>, QBRange>;

/// Generated text and the places of the components in it. The text only ever grows at its end, so a generation takes
/// time in proportion to its length however deep the model is.
class StringifyResult {
public:
    /// Inline: the generator appends short pieces, and many of them.
    StringifyResult& operator+=(std::string_view text)
    {
        _text += text;
        return *this;
    }

    /// Ends the line, without the blanks at its end, and appends `indent` tabs.
    void newLine(int indent);

    /// Notes that this part of `component` runs from `start` to the present end of the text.
    void record(const AbstractQueryComponent* component, ComponentRangeName name, int start);

    int length() const { return static_cast<int>(_text.size()); }
    bool empty() const { return _text.empty(); }
    const std::string& text() const { return _text; }
    ComponentRanges componentRanges() const;

private:
    std::string _text;
    std::vector<std::pair<ComponentRanges::key_type, QBRange>> _ranges; ///< sorted only when someone asks
};

} // namespace QB
