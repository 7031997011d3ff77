// A stretch of the SQL text, and the arithmetic on such stretches.
#pragma once

#include <array>
#include <string_view>

namespace QB {

/// Points into the caller's text and owns nothing. An absent token has length 0.
struct DParserToken {
    const char* start = nullptr;
    int length = 0;

    static DParserToken between(const char* start, const char* end) { return {start, static_cast<int>(end - start)}; }

    explicit operator bool() const { return length > 0; }
    const char* end() const { return start + length; }
    std::string_view view() const { return {start, static_cast<size_t>(length)}; }
    bool covers(DParserToken other) const { return start <= other.start && other.end() <= end(); }
};

/// From the start of `first` to the end of `last`; an absent one is skipped.
inline DParserToken spanOf(DParserToken first, DParserToken last)
{
    if (!first || !last)
        return first ? first : last;
    return DParserToken::between(first.start, last.end());
}

/// The words of one operator, such as LEFT OUTER JOIN, in text order.
struct DParserToken3 {
    std::array<DParserToken, 4> tokens;
};

} // namespace QB
