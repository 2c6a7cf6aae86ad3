#pragma once
// Code page 437 and Unicode: the glyph of every byte, and the byte of a
// typed character.
#include <cstdint>
#include <optional>

namespace platform {

// The Unicode code point shown for a code page 437 byte (all 256 glyphs,
// the control range as the PC displays it).
char32_t cp437_to_unicode(std::uint8_t ch);
// The code page 437 byte for a code point, when it has one.
std::optional<std::uint8_t> cp437_from_unicode(char32_t cp);

}  // namespace platform
