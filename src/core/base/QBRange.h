// A stretch of a UTF-8 text, counted in bytes. The default is "no range".
#pragma once

namespace QB {

struct QBRange {
    int start = -1;
    int length = 0;

    bool operator==(const QBRange&) const = default;
};

} // namespace QB
