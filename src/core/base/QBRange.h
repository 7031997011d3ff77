#pragma once

namespace QB {

/// A stretch of a UTF-8 text, counted in bytes. The default is "no range".
struct QBRange {
    int start = -1;
    int length = 0;

    bool operator==(const QBRange&) const = default;
};

} // namespace QB
