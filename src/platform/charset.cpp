/*
 * Builds the start-up tables that take code page 437 to the terminal's bytes and back.
 * terminal_charset picks the character set, asks iconv which single bytes the locale has for the
 * 256 codes, and from that one table makes both the outgoing glyphs and, by reversing it, the
 * meaning of incoming high bytes. Where the locale's set has no byte, a glyph falls to line
 * drawing and then to ASCII. Stored text is converted for programs and file names through the same
 * native table, kept between calls.
 */
#include "platform/charset.h"

#include <iconv.h>
#include <langinfo.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace platform {

namespace {

// What each byte becomes when no other set has a glyph for it.
constexpr std::string_view ASCII_FALLBACK =
    " oo*****#o#*****><|!PS_|^v><L-^v"
    " !\"#$%&'()*+,-./0123456789:;<=>?"
    "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"
    "`abcdefghijklmnopqrstuvwxyz{|}~^"
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPf"
    "aiounNao?--%%!<>###|++++++|+++++"
    "++++-++++++++-+++++++++++++#####"
    "aBGpSsutFTOd8fen=+><()/~o..vn2# ";
// Each row holds 32 codes, so C4h, a horizontal line, is the fifth character of the seventh row,
// '-'. The table is indexed by byte without a bounds check, so a dropped character has to fail
// here.
static_assert(ASCII_FALLBACK.size() == 256);

// The VT100 line-drawing name for a byte (double lines become single ones,
// all shades the checkerboard); 0 where there is none.
constexpr std::array<char, 256> acs_names() {
  std::array<char, 256> names{};
  const auto set = [&](std::string_view bytes, char name) {
    // char may be signed, and a byte such as C4h would then be a negative index without the cast.
    for (const char b : bytes) names[static_cast<unsigned char>(b)] = name;
  };
  set("\x04", '`');
  set("\x07\xF9\xFA", '~');
  set("\x10\x1A", '+');
  set("\x11\x1B", ',');
  set("\x18\x1E", '-');
  set("\x19\x1F", '.');
  set("\x9C", '}');
  set("\xB0\xB1\xB2", 'a');
  set("\xB3\xBA", 'x');
  set("\xC4\xCD", 'q');
  set("\xDA\xC9\xD5\xD6", 'l');
  set("\xBF\xBB\xB7\xB8", 'k');
  set("\xC0\xC8\xD3\xD4", 'm');
  set("\xD9\xBC\xBD\xBE", 'j');
  set("\xC3\xCC\xC6\xC7", 't');
  set("\xB4\xB9\xB5\xB6", 'u');
  set("\xC2\xCB\xD1\xD2", 'w');
  set("\xC1\xCA\xCF\xD0", 'v');
  set("\xC5\xCE\xD7\xD8", 'n');
  set("\xDB", '0');
  set("\xE3", '{');
  set("\xF1", 'g');
  set("\xF2", 'z');
  set("\xF3", 'y');
  set("\xF8", 'f');
  return names;
}
constexpr std::array<char, 256> ACS_NAMES = acs_names();

bool printable_ascii(unsigned char b) {
  return b >= 0x20 && b < 0x7F;
}

Glyph single(char byte, bool line_drawing) {
  Glyph g;
  g.bytes[0] = byte;
  g.size = 1;
  g.line_drawing = line_drawing;
  return g;
}

}  // namespace

// The setting must match exactly, in lower case; any other value is ignored and the codeset
// decides.
Charset choose_charset(const char* setting, std::string_view codeset) {
  if (setting != nullptr) {
    const std::string_view s = setting;
    if (s == "utf8") return Charset::Utf8;
    if (s == "acs") return Charset::Acs;
    if (s == "ascii") return Charset::Ascii;
  }
  return codeset == "UTF-8" ? Charset::Utf8 : Charset::Native;
}

NativeBytes native_bytes(const char* codeset) {
  NativeBytes out{};
  // With the byte order named, iconv expects no byte order mark and the bytes laid out by hand
  // below suit any host. A codeset iconv does not know leaves the whole table 0.
  const iconv_t cd = ::iconv_open(codeset, "UTF-32LE");
  // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open's failure value
  if (cd == reinterpret_cast<iconv_t>(-1)) return out;
  for (int ch = 0; ch < 256; ++ch) {
    const char32_t cp = cp437_to_unicode(static_cast<std::uint8_t>(ch));
    // Lowest byte first: U+2500 becomes 00 25 00 00.
    char in[4] = {static_cast<char>(cp & 0xFF), static_cast<char>((cp >> 8) & 0xFF),
                  static_cast<char>((cp >> 16) & 0xFF), 0};
    char converted[8] = {};
    char* in_ptr = in;
    char* out_ptr = converted;
    std::size_t in_left = sizeof in;
    std::size_t out_left = sizeof converted;
    ::iconv(cd, nullptr, nullptr, nullptr, nullptr);  // a fresh shift state
    if (::iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left) == static_cast<std::size_t>(-1))
      continue;
    // The next call makes iconv write whatever returns to the initial shift state; if that adds
    // bytes, the set is stateful and the character cannot stand as one byte.
    const char* end = out_ptr;
    ::iconv(cd, nullptr, nullptr, &out_ptr, &out_left);
    if (out_ptr != end || end - converted != 1) continue;  // stateful or multibyte
    const auto b = static_cast<unsigned char>(converted[0]);
    if (printable_ascii(b) || b >= 0xA0) out[static_cast<std::size_t>(ch)] = b;
  }
  ::iconv_close(cd);
  return out;
}

GlyphTable utf8_glyphs() {
  GlyphTable table{};
  for (int ch = 0; ch < 256; ++ch) {
    std::string bytes;
    append_utf8(bytes, cp437_to_unicode(static_cast<std::uint8_t>(ch)));
    Glyph& g = table[static_cast<std::size_t>(ch)];
    // Code page 437's characters all lie below U+10000, so UTF-8 needs at most the three bytes a
    // Glyph holds: U+2588 is E2 96 88.
    std::memcpy(g.bytes.data(), bytes.data(), bytes.size());
    g.size = static_cast<std::uint8_t>(bytes.size());
  }
  return table;
}

GlyphTable glyph_table(Charset charset, const NativeBytes& native, const AcsMap& acs) {
  if (charset == Charset::Utf8) return utf8_glyphs();
  GlyphTable table{};
  for (std::size_t ch = 0; ch < 256; ++ch) {
    if (charset == Charset::Native && native[ch] != 0) {
      table[ch] = single(static_cast<char>(native[ch]), false);
      continue;
    }
    // For example C4h is named 'q': a terminal that maps 'q' gets that byte flagged as line
    // drawing, any other gets '-'. Letters and digits have no name and go straight to ASCII.
    const char name = ACS_NAMES[ch];
    const auto shown =
        name != 0 ? static_cast<unsigned char>(acs[static_cast<std::size_t>(name)]) : 0;
    // A mapping onto a blank or a control byte would show nothing or act: never use one.
    if (charset != Charset::Ascii && shown > 0x20 && shown < 0x7F) {
      table[ch] = single(static_cast<char>(shown), true);
    } else {
      table[ch] = single(ASCII_FALLBACK[ch], false);
    }
  }
  return table;
}

bool uses_line_drawing(const GlyphTable& table) {
  for (const Glyph& g : table)
    if (g.line_drawing) return true;
  return false;
}

HighByteCodes high_byte_codes(const NativeBytes& native) {
  HighByteCodes codes{};
  // Code page 437's first half is ASCII and the glyphs of the control range,
  // which typed would act as control keys: only its upper half counts.
  for (std::size_t ch = 0x80; ch < 256; ++ch) {
    // In ISO-8859-1 the letter at 82h is byte E9h, so codes[69h] becomes 82h. The test also drops
    // the 0 of a missing glyph, which would give an index outside the table.
    if (native[ch] >= 0x80) codes[native[ch] - 0x80u] = static_cast<std::uint8_t>(ch);
  }
  return codes;
}

std::string stored_to_codeset(std::string_view stored, const char* codeset) {
  const bool utf8 = std::string_view(codeset) == "UTF-8";
  // One set's table at a time: a launcher keeps its locale.
  static std::string table_for;
  static NativeBytes native{};
  // Pure ASCII text skips the conversion, and a table left from another codeset does no harm then,
  // since the loop reads it only for bytes from 80h up.
  if (!utf8 && table_for != codeset &&
      std::any_of(stored.begin(), stored.end(), [](char c) { return (c & 0x80) != 0; })) {
    native = native_bytes(codeset);
    table_for = codeset;
  }
  std::string out;
  for (const char c : stored) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out += c;
    } else if (utf8) {
      append_utf8(out, cp437_to_unicode(b));
    } else {
      out += native[b] != 0 ? static_cast<char>(native[b]) : c;
    }
  }
  return out;
}

std::string stored_to_locale(std::string_view stored) {
  const char* codeset = ::nl_langinfo(CODESET);
  // The fallback is glibc's name for plain ASCII; that set has no high bytes, so stored ones pass
  // unchanged.
  return stored_to_codeset(stored, codeset != nullptr ? codeset : "ANSI_X3.4-1968");
}

TerminalCharset terminal_charset(const AcsMap& acs) {
  const char* codeset = ::nl_langinfo(CODESET);
  if (codeset == nullptr) codeset = "ANSI_X3.4-1968";
  const Charset charset = choose_charset(std::getenv("QUANDEL_CHARSET"), codeset);
  // Input follows the locale even when the setting asks for acs or ascii glyphs: a UTF-8 terminal
  // still sends UTF-8. The empty native table is harmless then, because Charset::Native is never
  // chosen with a UTF-8 codeset.
  const bool utf8 = charset == Charset::Utf8 || std::string_view(codeset) == "UTF-8";
  const NativeBytes native = utf8 ? NativeBytes{} : native_bytes(codeset);
  TerminalCharset out;
  out.glyphs = glyph_table(charset, native, acs);
  if (!utf8) out.input = high_byte_codes(native);
  return out;
}

}  // namespace platform
