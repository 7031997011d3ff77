/*
 * Answers whether a typed text can stand without brackets, by asking a function that
 * setWholeReading keeps in one atomic pointer. Both forms of readsAsWhole load that pointer,
 * answer true at once when it is null or the text is one word or number, and pass on the rest.
 */
#include "core/sqlgen/TextBinding.h"

#include <algorithm>
#include <atomic>
#include <numeric>

namespace QB {

namespace {

constinit std::atomic<WholeReading> installed = nullptr;

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string joined(const TextPieces& pieces)
{
    std::string text;
    text.reserve(std::transform_reduce(pieces.begin(), pieces.end(), std::size_t{0}, std::plus<>(),
                                       [](std::string_view piece) { return piece.size(); }));
    for (const std::string_view piece : pieces)
        text += piece;
    return text;
}

} // namespace

/// Digits alone, or a letter and then letters and digits.
bool isOneWord(std::string_view text)
{
    // front() below needs at least one character.
    if (text.empty())
        return false;
    // A leading digit admits digits only, so `12` passes, while `1a` and `1.5` do not.
    if (isAsciiDigit(text.front()))
        return std::ranges::all_of(text, isAsciiDigit);
    return isAsciiLetter(text.front()) &&
           std::ranges::all_of(text, [](char c) { return isAsciiLetter(c) || isAsciiDigit(c); });
}

void setWholeReading(WholeReading reading)
{
    installed = reading;
}

bool readsAsWhole(std::string_view before, std::string_view text, std::string_view after, TextPlace place,
                  DatabaseType type)
{
    // One load serves both the null test and the call.
    const WholeReading reading = installed.load(std::memory_order_relaxed);
    return !reading || isOneWord(text) || reading(before, text, after, place, type);
}

bool readsAsWhole(const TextPieces& before, std::string_view text, const TextPieces& after, TextPlace place,
                  DatabaseType type)
{
    const WholeReading reading = installed.load(std::memory_order_relaxed);
    // The joined strings are temporaries, so the reading must not keep the views it gets.
    return !reading || isOneWord(text) || reading(joined(before), text, joined(after), place, type);
}

} // namespace QB
