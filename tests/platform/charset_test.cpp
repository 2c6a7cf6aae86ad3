#include "platform/charset.h"

#include <gtest/gtest.h>

#include "platform/termcaps.h"

namespace platform {
namespace {

TEST(Charset, TheSettingWinsThenTheLocaleDecides) {
  struct Case {
    const char* setting;
    const char* codeset;
    Charset expected;
  };
  const Case cases[] = {
      {nullptr, "UTF-8", Charset::Utf8},
      {nullptr, "ISO-8859-1", Charset::Native},
      {nullptr, "ANSI_X3.4-1968", Charset::Native},
      {"ascii", "UTF-8", Charset::Ascii},
      {"acs", "UTF-8", Charset::Acs},
      {"utf8", "ISO-8859-1", Charset::Utf8},
      {"", "KOI8-R", Charset::Native},
      {"latin1", "UTF-8", Charset::Utf8},
  };
  for (const Case& c : cases)
    EXPECT_EQ(choose_charset(c.setting, c.codeset), c.expected)
        << (c.setting ? c.setting : "unset") << " " << c.codeset;
}

std::string shown(const GlyphTable& table, std::uint8_t ch) {
  return std::string(table[ch].text()) + (table[ch].line_drawing ? " (line drawing)" : "");
}

// Latin-1 has the accented letters and some symbols; lines and shades come
// from the line-drawing set, faces and arrows become ASCII.
TEST(Charset, Latin1LocaleSet) {
  const GlyphTable t = glyph_table(Charset::Native, native_bytes("ISO-8859-1"), xterm_caps().acs);
  const std::pair<std::uint8_t, std::string> cases[] = {
      {'A', "A"},
      {0x00, " "},
      {0x82, "\xE9"},
      {0xF8, "\xB0"},
      {0x15, "\xA7"},
      {0xFF, "\xA0"},
      {0xE1, "\xDF"},
      {0xCD, "q (line drawing)"},
      {0xC9, "l (line drawing)"},
      {0xB2, "a (line drawing)"},
      {0x01, "o"},
      {0x10, ">"},
  };
  for (const auto& [ch, expected] : cases) EXPECT_EQ(shown(t, ch), expected) << int(ch);
}

// KOI8-R keeps its single lines in 80h-9Fh, which a terminal may take for
// C1 controls: those come from the line-drawing set; its double lines lie
// above and are used.
TEST(Charset, LocaleBytesAreNeverControls) {
  const NativeBytes koi8 = native_bytes("KOI8-R");
  EXPECT_EQ(koi8[0xC4], 0);
  EXPECT_EQ(koi8[0xCD], 0xA0);
  for (const char* set : {"KOI8-R", "ISO-8859-1", "ANSI_X3.4-1968", "EUC-JP", "CP1252"}) {
    const NativeBytes bytes = native_bytes(set);
    for (int ch = 0; ch < 256; ++ch) {
      const int b = bytes[ch];
      EXPECT_TRUE(b == 0 || (b >= 0x20 && b < 0x7F) || b >= 0xA0) << set << " " << ch;
    }
  }
  // Multibyte sets give single bytes only: ASCII here.
  EXPECT_EQ(native_bytes("EUC-JP")[0xC4], 0);
  EXPECT_EQ(native_bytes("EUC-JP")['A'], 'A');
  EXPECT_EQ(native_bytes("NO-SUCH-CODESET")['A'], 0);
}

TEST(Charset, LineDrawingAndAsciiTables) {
  const AcsMap acs = xterm_caps().acs;
  const GlyphTable with_acs = glyph_table(Charset::Acs, {}, acs);
  const GlyphTable ascii = glyph_table(Charset::Ascii, {}, acs);
  const GlyphTable unknown_set = glyph_table(Charset::Native, native_bytes("NO-SUCH-CODESET"), acs);
  const std::tuple<std::uint8_t, std::string, std::string> cases[] = {
      {0xC9, "l (line drawing)", "+"},
      {0xCD, "q (line drawing)", "-"},
      {0xB1, "a (line drawing)", "#"},
      {0x82, "e", "e"},
      {'~', "~", "~"},
      {0x01, "o", "o"},
  };
  for (const auto& [ch, line_drawing, plain] : cases) {
    EXPECT_EQ(shown(with_acs, ch), line_drawing) << int(ch);
    EXPECT_EQ(shown(unknown_set, ch), line_drawing) << int(ch);
    EXPECT_EQ(shown(ascii, ch), plain) << int(ch);
  }
  EXPECT_FALSE(uses_line_drawing(ascii));
  EXPECT_TRUE(uses_line_drawing(with_acs));
  // A terminal without a line-drawing set gets ASCII.
  EXPECT_FALSE(uses_line_drawing(glyph_table(Charset::Acs, {}, AcsMap{})));
}

// Typed bytes of the locale's set: the character's code page 437 code, none
// where code page 437 lacks it or has it only among the control-range
// glyphs (Latin-1's pilcrow and section sign), none in the C1 range.
TEST(Charset, TypedBytesOfTheLocalesSet) {
  const HighByteCodes latin1 = high_byte_codes(native_bytes("ISO-8859-1"));
  const HighByteCodes koi8 = high_byte_codes(native_bytes("KOI8-R"));
  const HighByteCodes ascii = high_byte_codes(native_bytes("ANSI_X3.4-1968"));
  const std::pair<std::uint8_t, int> cases[] = {
      {0xE9, 0x82}, {0xA3, 0x9C}, {0xFF, 0x98}, {0xA0, 0xFF},  // é £ ÿ, no-break space
      {0xB0, 0xF8}, {0xB6, 0},    {0xA7, 0},    {0x9C, 0},     // ° ¶ §, C1
  };
  for (const auto& [byte, code] : cases) {
    EXPECT_EQ(latin1[byte - 0x80], code) << int(byte);
    EXPECT_EQ(ascii[byte - 0x80], 0) << int(byte);
  }
  EXPECT_EQ(koi8[0xE9 - 0x80], 0);     // Cyrillic
  EXPECT_EQ(koi8[0xA0 - 0x80], 0xCD);  // a double line
}

// Whatever the set, a glyph is one printable character: never a control
// byte (nor, outside UTF-8, a C1 one), and ASCII where ASCII was asked for.
TEST(Charset, EveryGlyphIsPrintable) {
  const AcsMap acs = xterm_caps().acs;
  const std::pair<const char*, GlyphTable> tables[] = {
      {"utf8", utf8_glyphs()},
      {"latin-1", glyph_table(Charset::Native, native_bytes("ISO-8859-1"), acs)},
      {"koi8-r", glyph_table(Charset::Native, native_bytes("KOI8-R"), acs)},
      {"acs", glyph_table(Charset::Acs, {}, acs)},
      {"ascii", glyph_table(Charset::Ascii, {}, acs)},
  };
  for (const auto& [name, table] : tables) {
    for (int ch = 0; ch < 256; ++ch) {
      const std::string_view text = table[static_cast<std::size_t>(ch)].text();
      ASSERT_FALSE(text.empty()) << name << " " << ch;
      for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        EXPECT_TRUE(b >= 0x20 && b != 0x7F) << name << " " << ch;
        if (std::string_view(name) != "utf8")
          EXPECT_FALSE(b >= 0x80 && b < 0xA0) << name << " " << ch;
        if (std::string_view(name) == "ascii" || std::string_view(name) == "acs")
          EXPECT_LT(b, 0x80) << name << " " << ch;
      }
    }
  }
}

}  // namespace
// Stored bytes are code page 437; a Linux program gets its names and words
// in the locale's characters.
TEST(Charset, StoredTextInTheSetsOwnForm) {
  struct Case {
    const char* codeset;
    std::string stored;
    std::string expected;
  };
  const Case cases[] = {
      {"UTF-8", "Caf\x82 \xc9\xcd\xbb", "Caf\xc3\xa9 \xe2\x95\x94\xe2\x95\x90\xe2\x95\x97"},
      {"ISO-8859-1", "Caf\x82 \x9c", "Caf\xe9 \xa3"},
      // What the set lacks stays the byte it is: the name is still a name.
      {"ISO-8859-1", "\xc9", "\xc9"},
      {"ANSI_X3.4-1968", "Caf\x82", "Caf\x82"},
      {"UTF-8", "plain C:\\ASCII\x01", "plain C:\\ASCII\x01"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::stored_to_codeset(c.stored, c.codeset), c.expected)
        << c.codeset << " " << c.stored;
  }
}

}  // namespace platform
