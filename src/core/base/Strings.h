// Byte-string utilities. Letter case and white space are those of ASCII, whatever the locale.
#pragma once

#include <string>
#include <string_view>

namespace QB::Tools::String {

constexpr bool isSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

constexpr char toUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

/// Neither may be null.
bool streq(const char* a, const char* b);
bool equalsIgnoringCase(std::string_view a, std::string_view b);

/// Null gives "".
std::string convertToStdString(const char* text);
std::string convertToUpperStdString(std::string_view text);

void stdStringTrimEnd(std::string& text);

/// The text without the white space at either end.
std::string_view trimmed(std::string_view text);

} // namespace QB::Tools::String
