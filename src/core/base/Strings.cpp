/*
 * Compares, folds and trims text one char at a time, so that a change of case never changes its
 * length.
 */
#include "core/base/Strings.h"

#include <algorithm>

namespace QB::Tools::String {

bool streq(const char* a, const char* b)
{
    // Neither pointer may be null, as a string_view is built from each.
    return std::string_view(a) == b;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, {}, toUpper, toUpper);
}

std::string convertToStdString(const char* text)
{
    return text ? text : "";
}

std::string convertToUpperStdString(std::string_view text)
{
    std::string upper(text);
    std::ranges::transform(upper, upper.begin(), toUpper);
    return upper;
}

void stdStringTrimEnd(std::string& text)
{
    while (!text.empty() && isSpace(text.back()))
        text.pop_back();
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    // Still points into the caller's text, which must outlive it; text of spaces alone comes back
    // empty.
    return text;
}

} // namespace QB::Tools::String
