// The classes of bytes that all tokenizers share. None of them depends on the locale.
#pragma once

#include <array>
#include <string_view>

namespace QB {

enum DParserCharClass : unsigned char {
    DParserCharBlank = 0x01,
    DParserCharLetter = 0x02,
    DParserCharDigit = 0x04,
    DParserCharHexDigit = 0x08,
    DParserCharLower = 0x20,
};

inline constexpr auto DParserUpperToLower = [] {
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return table;
}();

inline constexpr auto DParserCtypeMap = [] {
    std::array<unsigned char, 256> table{};
    const auto mark = [&](std::string_view bytes, int classes) {
        for (const char c : bytes)
            table[static_cast<unsigned char>(c)] |= classes;
    };
    mark("\t\n\v\f\r ", DParserCharBlank);
    mark("ABCDEFGHIJKLMNOPQRSTUVWXYZ", DParserCharLetter);
    mark("abcdefghijklmnopqrstuvwxyz", DParserCharLetter | DParserCharLower);
    mark("0123456789", DParserCharDigit | DParserCharHexDigit);
    mark("ABCDEFabcdef", DParserCharHexDigit);
    return table;
}();

constexpr bool hasCharClass(char c, int classes)
{
    return DParserCtypeMap[static_cast<unsigned char>(c)] & classes;
}

constexpr bool isBlankChar(char c)
{
    return hasCharClass(c, DParserCharBlank);
}

constexpr bool isDigitChar(char c)
{
    return hasCharClass(c, DParserCharDigit);
}

constexpr unsigned char lowerChar(char c)
{
    return DParserUpperToLower[static_cast<unsigned char>(c)];
}

/// How many bytes at the start of `text` are in one of the classes.
constexpr int charRunLength(const char* text, int classes)
{
    int length = 0;
    while (hasCharClass(text[length], classes))
        ++length;
    return length;
}

/// Tells for the bytes from `FirstPrintableChar` to 0x7F which may continue an identifier.
using DParserIdCharTable = std::array<bool, 96>;
inline constexpr int FirstPrintableChar = 0x20;

/// Letters, digits and `others`.
constexpr DParserIdCharTable makeIdCharTable(std::string_view others)
{
    DParserIdCharTable table{};
    for (size_t i = 0; i < table.size(); ++i) {
        const char c = static_cast<char>(FirstPrintableChar + i);
        table[i] = hasCharClass(c, DParserCharLetter | DParserCharDigit) || others.find(c) != others.npos;
    }
    return table;
}

} // namespace QB
