// The colours of the clause panels.
#pragma once

#include <cstdint>

namespace QB::Color {

using RGB = std::uint32_t; ///< 0xRRGGBB, opaque

inline constexpr RGB PanelValueColor = 0x424242;
inline constexpr RGB PanelValueDarkColor = 0xDDDDDD;
inline constexpr RGB PanelOperationColor = 0x097BF7;
inline constexpr RGB PanelWarningColor = 0xF44336;
inline constexpr RGB SeparatorColor = 0xB7B7B7;
inline constexpr RGB SeparatorDarkColor = 0x484848;

} // namespace QB::Color
