// Whether a text that the user typed holds together where the generator puts it. The dialects' grammars answer that,
// and they lie above the generator: the reader of SQL lends its answer when it is loaded.
#pragma once

#include "core/base/DatabaseInfo.h"

#include <array>
#include <string>
#include <string_view>

namespace QB {

/// What a typed text stands for where it is written.
enum class TextPlace : char {
    Condition, ///< a condition of a chain
    Operand,   ///< an operand of a comparison, which some servers refuse to be a comparison itself
};

/// Whether `text` may be written without brackets between `before` and `after`: it is read there as one whole, or
/// as a chain of ANDs or ORs that the same connectives around it merely continue. A text that needs brackets but
/// cannot take them stays as the user wrote it; one that the grammar cannot read at all is bracketed wherever
/// something surrounds it. Any thread may ask.
using WholeReading = bool (*)(std::string_view before, std::string_view text, std::string_view after, TextPlace place,
                              DatabaseType type);

/// Set once, before any generator runs.
void setWholeReading(WholeReading reading);

/// As the reading that was set; without one, every text is whole. A text of one word or number is whole anywhere, and
/// asks no reading.
bool readsAsWhole(std::string_view before, std::string_view text, std::string_view after, TextPlace place,
                  DatabaseType type);

/// Whether the text is one word or number, which every dialect reads as one token wherever it stands.
bool isOneWord(std::string_view text);

/// Pieces of text that stand one after the other.
using TextPieces = std::array<std::string_view, 4>;

/// The same for the text between what the pieces spell, which are joined only when the reading must be asked.
bool readsAsWhole(const TextPieces& before, std::string_view text, const TextPieces& after, TextPlace place,
                  DatabaseType type);

} // namespace QB
