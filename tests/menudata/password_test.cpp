/*
 * Checks menu passwords from the key to the prompt. Scrambling combines a character with the key
 * byte at its position by exclusive or, so doing it again restores the text, and key bytes from
 * 80h up keep scrambled ASCII characters clear of line breaks and NUL. The masked field collects
 * the keys and refuses characters that would break this; the prompt runs the field, compares the
 * result with the stored password and counts the tries. Input is queued in advance, and boxes
 * already closed are read back with shown_row.
 */
#include "menudata/password.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "fixture/dialog_test.h"
#include "platform/platform.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"

namespace {

namespace fake = platform::fake;

// The screen above the bottom row, which the clock redraws at every wait.
bool same_above_clock(const platform::Grid& a, const platform::Grid& b) {
  return std::equal(a.begin(), a.end() - 80, b.begin());
}

using menudata::password_key;
using platform::KeyCode;

class PasswordTest : public DialogTest {
 protected:
  static std::array<char, menudata::PASSWORD_SIZE> scrambled(std::string_view plain) {
    std::array<char, menudata::PASSWORD_SIZE> field{};
    // copy adds no NUL, but it takes at most ten characters and the array starts zeroed, so the
    // last byte remains as the end.
    plain.copy(field.data(), menudata::PASSWORD_LEN);
    menudata::scramble_password(field.data());
    return field;
  }
  static std::string shown(int col, int row, std::size_t len) {
    return fixture::shown_row(row).substr(static_cast<std::size_t>(col), len);
  }
};

TEST_F(PasswordTest, KeyTextMustBeTenBytesFrom80hToFFh) {
  // The key can be parsed while compiling, and its hex digits may be of either case.
  static_assert(menudata::parse_password_key("80ff80FF80ff80ff80ff").has_value());
  struct Case {
    std::string_view text;
    bool valid;
  };
  // Ten bytes are exactly 20 hex digits: 19 and 22 are refused, and so is a byte such as 7F, whose
  // top bit is clear.
  const Case cases[] = {
      {"B7EF667ACC4B003BACA7", true},  {"b7e29ac4f18dd3ab95e8", true},
      {"7FE29AC4F18DD3AB95E8", false},  // a byte below 80h
      {"B7E29AC4F18DD3AB95E", false},  {"B7EF667ACC4B003BACA7E8", false},
      {"B7E29AC4F18DD3AB95EG", false}, {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(menudata::parse_password_key(c.text).has_value(), c.valid) << c.text;
  }
  EXPECT_EQ(menudata::parse_password_key("B7EF667ACC4B003BACA7")->at(9), 0xE8);
  for (const std::uint8_t byte : password_key) EXPECT_GE(byte, 0x80);
}

TEST_F(PasswordTest, ScramblingTwiceGivesTheTextBackAndNeverMakesLineBreaks) {
  for (const std::string_view plain : {"secret", "A", "abcdefghij", "~!09 zZ", "\x7f\x01"}) {
    SCOPED_TRACE(plain);
    std::array<char, menudata::PASSWORD_SIZE> field = scrambled(plain);
    for (std::size_t i = 0; i < plain.size(); ++i) {
      const auto byte = static_cast<std::uint8_t>(field[i]);
      // The top bit is set in the key byte and clear in the plain character, so it is set in the
      // result. With a key byte of 80h, for example, 'A', 41h, would become C1h. This matters
      // because the password is stored as a line of the .OPT file.
      EXPECT_GE(byte, 0x80);
      EXPECT_EQ(byte, static_cast<std::uint8_t>(plain[i]) ^ password_key[i]);
    }
    menudata::scramble_password(field.data());
    EXPECT_EQ(std::string_view(field.data()), plain);
  }
  char longer[] = "abcdefghijkl";
  menudata::scramble_password(longer);
  EXPECT_EQ(std::string_view(longer + 10), "kl") << "only ten characters are scrambled";
}

TEST_F(PasswordTest, CharactersThatWouldScrambleToLineBreaksOrNulAreRefused) {
  for (int i = 0; i < menudata::PASSWORD_LEN; ++i) {
    for (int c = 1; c < 128; ++c) EXPECT_TRUE(menudata::password_char_allowed(i, std::uint8_t(c)));
    // NUL would end the text early. The other three are the characters that turn into NUL, LF and
    // CR: for a key byte of 80h they would be 80h, 8Ah and 8Dh.
    for (const int bad :
         {0, int(password_key[i]), password_key[i] ^ '\n', password_key[i] ^ '\r'}) {
      EXPECT_FALSE(menudata::password_char_allowed(i, std::uint8_t(bad))) << i << " " << bad;
    }
  }
  // Positions count from 0 to 9, so 10 is already past the end of the password.
  EXPECT_FALSE(menudata::password_char_allowed(10, 'a'));
}

TEST_F(PasswordTest, MaskedFieldTakesEveryOtherKeyAsACharacterAndShowsStars) {
  std::array<char, menudata::PASSWORD_SIZE> buffer{};
  const KeyCode refused = password_key[0];  // would scramble to NUL
  for (const KeyCode k : {refused, KeyCode{'a'}, platform::KEY_UP, platform::KEY_ENTER}) {
    fake::push_key(k);
  }
  // Column and row count from 1 here, while row() and attr() count from 0: the field at 6, 2 is
  // read back from cell 5 of row 1. The refused key rings the bell and takes up no position.
  EXPECT_EQ(menudata::read_masked_password(buffer.data(), 6, 2), 1);
  EXPECT_STREQ(buffer.data(), "aH");  // Up gives its low byte
  EXPECT_EQ(fake::beep_count(), 1);
  EXPECT_EQ(row(1).substr(5, 11), "**         ");
  EXPECT_EQ(attr(14, 1), 0x1F);

  fake::push_text("abcdefghij");
  fake::push_key(platform::KEY_F1);  // any eleventh key ends the entry and is not taken
  EXPECT_EQ(menudata::read_masked_password(buffer.data(), 6, 2), 1);
  EXPECT_STREQ(buffer.data(), "abcdefghij");

  fake::push_text("xy\x1b");
  // Esc returns 27 but leaves what was typed in the buffer, so callers must check the result
  // before they use the text. The shorter text also shows that the end is set anew over the ten
  // characters of the call before.
  EXPECT_EQ(menudata::read_masked_password(buffer.data(), 6, 2), 27);
  EXPECT_STREQ(buffer.data(), "xy");
}

TEST_F(PasswordTest, BackspaceTakesBackTheLastCharacterTyped) {
  struct Case {
    std::string_view keys;  // '\b' is Backspace
    std::string_view typed;
    int beeps;
  };
  const Case cases[] = {
      {"abx\bc\r", "abc", 0},
      {"\b\r", "", 1},  // nothing to take back
      {"ab\b\b\bc\r", "c", 1},
      {"abcdefghij\bk\r", "abcdefghik", 0},  // the tenth character can be mended too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    std::array<char, menudata::PASSWORD_SIZE> buffer{};
    const int beeps = fake::beep_count();
    fake::push_text(c.keys);
    EXPECT_EQ(menudata::read_masked_password(buffer.data(), 6, 2), 1);
    EXPECT_EQ(std::string_view(buffer.data()), c.typed);
    EXPECT_EQ(fake::beep_count() - beeps, c.beeps);
    // There must be as many stars as characters left, and the cells freed by Backspace must be
    // blank again.
    EXPECT_EQ(row(1).substr(5, 10),
              std::string(c.typed.size(), '*').append(10 - c.typed.size(), ' '));
  }
}

// One run of password_prompt: the stored password, the tries allowed, what the user types at each
// try and how it ends.
struct PromptCase {
  std::string_view stored;  // plain; scrambled for the call
  int tries;
  std::vector<std::string_view> answers;  // each ends in Enter, Esc or an eleventh key
  menudata::PasswordAnswer result;
  int invalid_boxes;
};

TEST_F(PasswordTest, PromptTriesEscAndCase) {
  using enum menudata::PasswordAnswer;
  // A stored empty password is matched by Enter alone. For the ten-letter password the "k" just
  // ends the entry, so no Enter is queued after it.
  const PromptCase cases[] = {
      {"secret", 3, {"secret\r"}, Right, 0},
      {"secret", 3, {"a\r", "b\r", "c\r"}, Refused, 3},
      {"secret", 3, {"a\r", "\x1b"}, Esc, 1},
      {"", 1, {"\r"}, Right, 0},
      {"x", 1, {"\r"}, Refused, 1},
      {"Secret", 1, {"secret\r"}, Refused, 1},
      {"SECRET", 2, {"secret\r", "SECRET\r"}, Right, 1},
      {"abcdefghij", 1, {"abcdefghijk"}, Right, 0},
      {"abcdefghij", 1, {"abcdefghi\r"}, Refused, 1},
      {"abc", 1, {"abx\bc\r"}, Right, 0},
  };
  for (const PromptCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.stored << " tries " << c.tries << " first " << c.answers.front());
    const int beeps = fake::beep_count();
    const platform::Grid before = platform::video();
    ui::key_loop.current_topic = "menus";
    for (std::size_t i = 0; i < c.answers.size(); ++i) {
      // A key closes the error box early, so an answer queued without the pause would lose its
      // first character to the box.
      if (i > 0) fake::pause(3500);  // the error box closes by itself first
      fake::push_text(c.answers[i]);
    }
    const auto stored = scrambled(c.stored);
    EXPECT_EQ(menudata::password_prompt(stored.data(), c.tries), c.result);
    // The bell rings once for each error box, so the beeps count the boxes.
    EXPECT_EQ(fake::beep_count() - beeps, c.invalid_boxes);
    EXPECT_EQ(ui::key_loop.current_topic, "menus") << "the caller's topic is back";
    EXPECT_TRUE(same_above_clock(platform::video(), before));
    // Nothing left over means that the prompt stopped at the expected answer, and an answer it did
    // not need would show up here.
    EXPECT_EQ(fake::pending_events(), 0u);
  }
}

TEST_F(PasswordTest, PromptBoxAndInvalidMessage) {
  const auto stored = scrambled("pw");
  fake::push_text("pq\r");
  // Shorter than the time the error box stays open, so the Esc still finds the box there and goes
  // to it.
  fake::pause(500);
  fake::push_key(platform::KEY_ESC);  // closes the error box early
  EXPECT_EQ(menudata::password_prompt(stored.data(), 1), menudata::PasswordAnswer::Refused);
  EXPECT_EQ(shown(32, 4, 16), " ENTER PASSWORD ");
  EXPECT_EQ(shown(35, 5, 3), "** ");
  EXPECT_EQ(shown(25, 14, 18), " Invalid password ");
}

TEST_F(PasswordTest, ConfirmAndNoMemory) {
  const auto stored = scrambled("pw");
  fake::push_text("pw\r");
  EXPECT_TRUE(menudata::confirm_password(stored.data()));
  fake::push_text("\x1b");
  EXPECT_FALSE(menudata::confirm_password(stored.data()));

  // A new password: a second typing that differs says so.
  fake::push_text("pw\r");
  EXPECT_TRUE(menudata::confirm_new_password(stored.data()));
  EXPECT_EQ(fake::beep_count(), 0);
  fake::push_text("px\r");
  // One wrong typing is final here. The message speaks of two passwords that differ, since the
  // user is repeating a new password and not proving an old one.
  EXPECT_FALSE(menudata::confirm_new_password(stored.data()));
  EXPECT_EQ(shown(25, 14, 25), " Passwords do not match. ");
  EXPECT_EQ(fake::beep_count(), 1);

  // Without memory for its box the prompt refuses at once, although three tries were allowed and
  // no key is queued, so a lack of memory does not open a protected menu.
  fake::fail_allocations(1);
  EXPECT_EQ(menudata::password_prompt(stored.data(), 3), menudata::PasswordAnswer::Refused);
  EXPECT_EQ(shown(25, 14, 17), "Not enough memory");
}

}  // namespace
