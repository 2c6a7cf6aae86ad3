/*
 * Checks code page 437 in both directions: each byte sampled gives its screen glyph, control codes
 * included, and a typed character gives its byte, or no value if the page lacks it.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Cp437, GlyphsAsThePcShowsThem) {
  const std::pair<std::uint8_t, char32_t> cases[] = {
      {0x00, U' '}, {0x01, U'☺'}, {0x0F, U'☼'}, {0x1F, U'▼'}, {'A', U'A'},
      {0x7F, U'⌂'}, {0x80, U'Ç'}, {0xB0, U'░'}, {0xB1, U'▒'}, {0xB2, U'▓'},
      {0xC9, U'╔'}, {0xDB, U'█'}, {0xE1, U'ß'}, {0xFE, U'■'}, {0xFF, U'\u00A0'},
  };
  for (const auto& [byte, glyph] : cases) EXPECT_EQ(cp437_to_unicode(byte), glyph) << int(byte);
}

TEST(Cp437, TypedCharactersMapBack) {
  // Byte 0 is left out because it shows as a space, which maps back to 20h.
  for (int i = 1; i < 256; ++i) {
    const auto back = cp437_from_unicode(cp437_to_unicode(static_cast<std::uint8_t>(i)));
    ASSERT_TRUE(back.has_value()) << i;
    EXPECT_EQ(*back, i);
  }
  EXPECT_EQ(cp437_from_unicode(U' '), 0x20);
  EXPECT_EQ(cp437_from_unicode(U'é'), 0x82);
  EXPECT_FALSE(cp437_from_unicode(U'€').has_value());
  EXPECT_FALSE(cp437_from_unicode(U'\u4E2D').has_value());
}

}  // namespace
}  // namespace platform
