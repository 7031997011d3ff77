// The texts that the user reads, looked up by their English keys through a lookup that the host may replace.
#pragma once

#include <string>

namespace QB {

/// Gives the user's text for an English key. Called on any thread.
using TextLookup = std::string (*)(const char* key);

/// Null restores the default, which gives the key itself.
void setTextLookup(TextLookup lookup);

/// The user's text for an English key.
std::string localized(const char* key);

/// A text that is looked up when it is used, so that it follows a lookup installed after the library was loaded.
struct LocalizedText {
    const char* key;

    std::string text() const { return localized(key); }
};

namespace Localized {

inline constexpr LocalizedText MsgQBUnsupportSyntax{"Query Builder does not support syntax:"};
inline constexpr LocalizedText MsgQBUnsupportMultiStatement{"Query Builder does not support multi-statement"};
inline constexpr LocalizedText MsgQBUnsupportStatementType{"Query Builder supports SELECT statement only"};
inline constexpr LocalizedText MsgQBOperationFailed{"Query Builder could not complete the operation"};
inline constexpr LocalizedText Subquery{"Subquery"};
inline constexpr LocalizedText Expression{"Expression"};
inline constexpr LocalizedText MainQuery{"Main Query"};

} // namespace Localized

} // namespace QB
