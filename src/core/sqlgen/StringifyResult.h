// What a generator makes: a text, and where in it each component lies.
#pragma once

#include "core/base/QBRange.h"
#include "core/model/ComponentsFwd.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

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

/// A component and the part of its text, as a key of `ComponentRanges`.
using ComponentRangeKey = std::pair<const AbstractQueryComponent*, int>;

struct ComponentRangeKeyHash {
    std::size_t operator()(const ComponentRangeKey& key) const
    {
        constexpr std::size_t Spread = 0x9e3779b97f4a7c15ULL;
        return std::hash<const void*>()(key.first) ^ (static_cast<std::size_t>(key.second) * Spread);
    }
};

/// Hashed: the preview asks for the places of a long query's components after each edit, and only ever finds them.
using ComponentRanges = std::unordered_map<ComponentRangeKey, QBRange, ComponentRangeKeyHash>;

/// Generated text and, if asked for, the places of the components in it. The text only ever grows at its end, so a
/// generation takes time in proportion to its length however deep the model is.
class StringifyResult {
public:
    /// Whether the places are noted: most texts are wanted for themselves alone, and a long query has many places.
    enum class Places { Skipped, Recorded };

    explicit StringifyResult(Places places = Places::Skipped) : _recordsPlaces(places == Places::Recorded) {}

    /// Inline: the generator appends short pieces, and many of them.
    StringifyResult& operator+=(std::string_view text)
    {
        _text += text;
        return *this;
    }

    /// Ends the line, without the blanks at its end, and appends `indent` tabs.
    void newLine(int indent);

    /// Notes that this part of `component` runs from `start` to the present end of the text, if places are noted.
    void record(const AbstractQueryComponent* component, ComponentRangeName name, int start)
    {
        if (_recordsPlaces)
            _ranges.push_back({{component, name}, {start, length() - start}});
    }
    bool recordsPlaces() const { return _recordsPlaces; }

    int length() const { return static_cast<int>(_text.size()); }
    bool empty() const { return _text.empty(); }
    const std::string& text() const& { return _text; }
    std::string text() && { return std::move(_text); }
    /// Empty unless places are noted.
    ComponentRanges componentRanges() const;

private:
    std::string _text;
    bool _recordsPlaces;
    std::vector<std::pair<ComponentRangeKey, QBRange>> _ranges; ///< hashed only when someone asks
};

} // namespace QB
