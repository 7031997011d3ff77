// A dialect's keywords as a constant hash table, which tablegen fills.
#pragma once

#include "sqlparser/Characters.h"

#include <algorithm>
#include <cstdint>

namespace QB {

struct DParserKeywordTable {
    static constexpr int BucketCount = 256;

    struct Keyword {
        std::string_view text; ///< In lower case.
        int code;
    };

    static constexpr int bucketOf(std::string_view word)
    {
        return static_cast<int>((lowerChar(word.front()) * 4U ^ lowerChar(word.back()) * 3U ^ word.size()) %
                                BucketCount);
    }

    /// The code of the keyword, in any letter case, else `identifierCode`.
    int find(std::string_view word) const
    {
        if (word.size() < 2)
            return identifierCode;
        const int bucket = bucketOf(word);
        for (int i = bucketStarts[bucket]; i < bucketStarts[bucket + 1]; ++i) {
            if (std::ranges::equal(word, keywords[i].text, {}, lowerChar))
                return keywords[i].code;
        }
        return identifierCode;
    }

    const Keyword* keywords;      ///< Ordered by bucket.
    const uint16_t* bucketStarts; ///< `BucketCount + 1` indexes into `keywords`.
    int identifierCode;
};

} // namespace QB
