#pragma once
// Which bytes show each code page 437 glyph on the terminal: UTF-8, the
// locale's own character set, the line-drawing set, or plain ASCII; and
// which character a byte the terminal sends is in the locale's set. The
// tables are made once at start-up; the encoder and the decoder only look
// them up.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// How one glyph goes out: its bytes, and whether they belong to the
// line-drawing set.
struct Glyph {
  std::array<char, 3> bytes{};
  std::uint8_t size = 0;
  bool line_drawing = false;
  std::string_view text() const { return {bytes.data(), size}; }
};
using GlyphTable = std::array<Glyph, 256>;

enum class Charset {
  Utf8,    // Unicode, all 256 glyphs
  Native,  // the locale's own set, then the line-drawing set, then ASCII
  Acs,     // ASCII and the line-drawing set
  Ascii,   // ASCII only
};

// QUANDEL_CHARSET's value ("utf8", "acs" or "ascii") when it names one; else
// Unicode for a UTF-8 codeset and the locale's own set for any other.
Charset choose_charset(const char* setting, std::string_view codeset);

// The byte of the codeset for each glyph, 0 where the set has none. Only a
// single printable byte counts: never a control (C0, DEL or C1, 80h-9Fh),
// never a multibyte sequence, whose width the terminal might double.
using NativeBytes = std::array<std::uint8_t, 256>;
NativeBytes native_bytes(const char* codeset);

// The terminal's byte for each line-drawing name (the VT100 letters of
// terminfo acsc); 0 where it has none.
using AcsMap = std::array<char, 128>;

GlyphTable utf8_glyphs();
// native is read only for Charset::Native. Double lines become single ones
// and all shades the checkerboard in the line-drawing set; what neither set
// has becomes the nearest ASCII character.
GlyphTable glyph_table(Charset charset, const NativeBytes& native, const AcsMap& acs);
bool uses_line_drawing(const GlyphTable& table);

// What the bytes 80h-FFh a terminal of that set sends are: the code page 437
// code (80h-FFh) of the character each byte is, 0 where code page 437 has
// none. Indexed by byte - 80h; the reverse of native.
using HighByteCodes = std::array<std::uint8_t, 128>;
HighByteCodes high_byte_codes(const NativeBytes& native);

// The terminal the program runs on, from QUANDEL_CHARSET and the current
// locale (setlocale must have run): how its glyphs go out, and what its
// bytes 80h-FFh mean coming in (nothing when it sends UTF-8: a UTF-8 locale,
// or QUANDEL_CHARSET=utf8).
struct TerminalCharset {
  GlyphTable glyphs;
  std::optional<HighByteCodes> input;
};
TerminalCharset terminal_charset(const AcsMap& acs);

// Stored text (code page 437) in the characters of the codeset, as a Linux
// program is given its path and words and as names are looked up: UTF-8 for
// "UTF-8", else the set's own byte. ASCII, and a character the set lacks,
// stay the bytes they are.
std::string stored_to_codeset(std::string_view stored, const char* codeset);
// The same for the current locale's codeset.
std::string stored_to_locale(std::string_view stored);

}  // namespace platform
