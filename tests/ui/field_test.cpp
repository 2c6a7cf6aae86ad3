/*
 * Runs the one-line input field against a scripted console and compares what comes back with what
 * stays on the screen. A test queues keys, clicks and pauses, calls edit_field, which consumes
 * them, then checks the ending key, the caller's text, the drawn cells and the number of beeps.
 * The caller's text and the cells are checked apart because some ending keys leave an edit visible
 * without handing it back. Events must be queued before the call, since the field reads them while
 * it runs.
 */
#include "ui/field.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "fixture/fake_test.h"
#include "platform/platform.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/screen.h"

namespace {

namespace fake = platform::fake;
using namespace platform;

// Serves both as a script entry and as the expected result, since an accepted click ends the field
// with this same code.
constexpr KeyCode CLICK = KEY_MOUSE_CLICK;  // scripted as a click on the field
constexpr KeyCode PAUSE = 0xFFFF;           // scripted as 3.5 seconds of nothing

// Fields at view-relative (11,4) of the whole screen: 0-based row 3 from column 10.
class FieldTest : public FakeTest {
 protected:
  void SetUp() override {
    FakeTest::SetUp();
    // Detection has to come first: standard_mouse_setup installs no hook when mouse_present is
    // false, and the click cases need the hook.
    ui::mouse.mouse_present = ui::detect_mouse();
    ui::standard_mouse_setup();
  }
  static void push(const std::vector<KeyCode>& keys) {
    for (const KeyCode k : keys) {
      if (k == CLICK) {
        // Cell (12,3) is 0-based and lies on the third cell of the field, which starts at column
        // 10.
        fake::click(12, 3);
      } else if (k == PAUSE) {
        // Outlasts the message box for a refused character, which stays up for three seconds at
        // most; a key arriving sooner would close the box and be lost to the field.
        fake::pause(3500);
      } else {
        fake::push_key(k);
      }
    }
  }
  static std::vector<KeyCode> typed(std::string_view text, std::vector<KeyCode> then) {
    // Characters widen straight from char, which may be signed, so this suits ASCII text; codes
    // such as 0x82 are listed as numbers in the cases instead.
    std::vector<KeyCode> keys(text.begin(), text.end());
    keys.insert(keys.end(), then.begin(), then.end());
    return keys;
  }
};

// One editing session: the starting text and settings, the keys played, and what must be left in
// the buffer, on the screen and in the beep count.
struct Case {
  const char* initial;
  int max_len;
  char mode;
  bool insert;
  std::vector<KeyCode> keys;
  KeyCode result;
  const char* text;       // the caller's buffer afterwards
  const char* on_screen;  // the field's cells afterwards (blanks trimmed)
  int beeps;
};

// The first character typed replaces the whole text unless an editing key came before it: 'X' on
// "ABC" gives "X", but KEY_RIGHT and then 'X' gives "AXBC". Moving or deleting past either end
// beeps and changes nothing.
TEST_F(FieldTest, Editing) {
  // With max_len 3 and insert on, 'X' and 'Y' at the end of "ABC" are both refused, so two beeps.
  // With insert off, 'X' and 'Y' overwrite B and C and 'Z' finds no cell left, so one beep. Mode
  // 'A' raises a to z and leaves 0x82 and 0xFE as they are.
  const Case cases[] = {
      {"ABC", 10, 'a', true, {'X', KEY_ENTER}, KEY_ENTER, "X", "X", 0},
      {"ABC", 10, 'a', true, {KEY_RIGHT, 'X', KEY_ENTER}, KEY_ENTER, "AXBC", "AXBC", 0},
      {"ABC", 10, 'a', true, {KEY_HOME, KEY_DEL, KEY_ENTER}, KEY_ENTER, "BC", "BC", 0},
      {"ABC", 10, 'a', true, {KEY_END, KEY_BACKSPACE, KEY_ENTER}, KEY_ENTER, "AB", "AB", 0},
      {"ABC",
       10,
       'a',
       true,
       {KEY_END, KEY_DEL, KEY_BACKSPACE, KEY_HOME, KEY_BACKSPACE, KEY_ENTER},
       KEY_ENTER,
       "AB",
       "AB",
       2},
      {"ABC", 10, 'a', true, {KEY_LEFT, KEY_END, KEY_RIGHT, KEY_ENTER}, KEY_ENTER, "ABC", "ABC", 2},
      {"ABC", 3, 'a', true, {KEY_END, 'X', 'Y', KEY_ENTER}, KEY_ENTER, "ABC", "ABC", 2},
      {"ABC", 3, 'a', false, {KEY_RIGHT, 'X', 'Y', 'Z', KEY_ENTER}, KEY_ENTER, "AXY", "AXY", 1},
      {"ABCDE", 10, 'a', false, {KEY_RIGHT, 'x', KEY_ENTER}, KEY_ENTER, "AxCDE", "AxCDE", 0},
      {"ABC", 10, 'a', true, {KEY_RIGHT, KEY_INS, 'X', KEY_ENTER}, KEY_ENTER, "AXC", "AXC", 0},
      {"", 20, 'A', true, typed("c:\\dos", {KEY_ENTER}), KEY_ENTER, "C:\\DOS", "C:\\DOS", 0},
      {"", 20, 'a', true, typed("c:\\dos", {KEY_ENTER}), KEY_ENTER, "c:\\dos", "c:\\dos", 0},
      // Characters of the code page's upper half are stored as their bytes
      // ("Café" as 43 61 66 82), the first one replacing the text.
      {"ABC", 10, 'a', true, {0x82, KEY_ENTER}, KEY_ENTER, "\x82", "\x82", 0},
      {"", 10, 'a', true, {'C', 'a', 'f', 0x82, KEY_ENTER}, KEY_ENTER, "Caf\x82", "Caf\x82", 0},
      {"", 10, 'A', true, {'c', 0x82, 0xFE, KEY_ENTER}, KEY_ENTER, "C\x82\xFE", "C\x82\xFE", 0},
      {"", 10, 'd', true, typed("12/31", {KEY_ENTER}), KEY_ENTER, "12/31", "12/31", 0},
      {"", 10, 'P', true, typed("555-12", {KEY_ENTER}), KEY_ENTER, "555-12", "555-12", 0},
      {"", 10, 'c', true, typed("3.14", {KEY_ENTER}), KEY_ENTER, "3.14", "3.14", 0},
      {"", 10, 'N', true, {'5', 'A', PAUSE, KEY_ENTER}, KEY_ENTER, "5", "5", 1},
      {"ABC", 10, 'a', true, {KEY_END, KEY_F11, 7, KEY_ENTER}, KEY_ENTER, "ABC", "ABC", 0},
      // Ending keys that copy the text back and those that do not.
      {"ABC", 10, 'a', true, {'X', KEY_DOWN}, KEY_DOWN, "X", "X", 0},
      {"ABC", 10, 'a', true, {'X', function_key(2)}, function_key(2), "X", "X", 0},
      {"ABC", 10, 'a', true, {'X', KEY_PGUP}, KEY_PGUP, "X", "X", 0},
      {"ABC", 10, 'a', true, {'X', KEY_TAB}, KEY_TAB, "ABC", "X", 0},
      {"ABC", 10, 'a', true, {'X', KEY_ESC}, KEY_ESC, "ABC", "X", 0},
      {"ABC", 10, 'a', true, {'X', KEY_CTRL_Y}, KEY_CTRL_Y, "ABC", "X", 0},
      {"ABC", 10, 'a', true, {'X', KEY_ALT_F1 + 9}, KEY_ALT_F1 + 9, "ABC", "X", 0},
      {"ABC", 10, 'a', true, {KEY_F10}, KEY_F10, "ABC", "ABC", 0},
      // A click accepts only as the first event.
      {"ABC", 10, 'a', true, {CLICK}, CLICK, "ABC", "ABC", 0},
      {"ABC", 10, 'a', true, {'X', CLICK, KEY_ESC}, KEY_ESC, "ABC", "X", 0},
      {"ABC", 3, 'a', true, {KEY_END, CLICK, KEY_ESC}, KEY_ESC, "ABC", "ABC", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.initial << " mode " << c.mode << " first key "
                                    << c.keys.front() << " insert " << c.insert);
    // The count runs on through the loop, so a case is judged by the difference.
    const int beeps = fake::beep_count();
    // Set again for each case, so a KEY_INS in one row cannot affect the next.
    ui::screen.insert_mode = c.insert;
    std::array<char, 80> buffer{};
    std::strcpy(buffer.data(), c.initial);
    push(c.keys);
    EXPECT_EQ(ui::edit_field(11, 4, 0x70, buffer.data(), c.max_len, c.mode), c.result);
    EXPECT_STREQ(buffer.data(), c.text);
    std::string cells = row(3).substr(10, static_cast<std::size_t>(c.max_len));
    // For a field of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
    // string is erased as wanted.
    cells.erase(cells.find_last_not_of(' ') + 1);
    EXPECT_EQ(cells, c.on_screen);
    EXPECT_EQ(attr(10, 3), 0x70);
    EXPECT_EQ(fake::beep_count() - beeps, c.beeps);
    // A leftover event would mean that the field ended too early, and it would also run into the
    // next case.
    EXPECT_EQ(fake::pending_events(), 0u);
  }
}

// Of 80 typed characters 79 are taken and the last one beeps, although the caller asked for 80.
TEST_F(FieldTest, LengthAbove79IsTaken79) {
  std::array<char, 100> buffer{};
  push(typed(std::string(80, 'q'), {KEY_ENTER}));
  EXPECT_EQ(ui::edit_field(1, 5, 0x70, buffer.data(), 80, 'a'), KEY_ENTER);
  EXPECT_EQ(std::string(buffer.data()), std::string(79, 'q'));
  EXPECT_EQ(fake::beep_count(), 1);
}

// KEY_TAB ends the field without copying back, so the string keeps "old"; KEY_ENTER stores the new
// text.
TEST_F(FieldTest, StringFieldIsReplacedOnlyWhenAccepted) {
  std::string text = "old";
  push(typed("new", {KEY_TAB}));
  EXPECT_EQ(ui::edit_field(11, 4, 0x70, text, 10, 'a'), KEY_TAB);
  EXPECT_EQ(text, "old");
  push(typed("new", {KEY_ENTER}));
  ui::edit_field(11, 4, 0x70, text, 10, 'a');
  EXPECT_EQ(text, "new");
}

// Letter case makes no difference to which characters a mode takes: 'N' and 'n' refuse with the
// same message.
TEST_F(FieldTest, RefusedCharactersShowTheirModesMessage) {
  struct Refusal {
    char mode;
    KeyCode key;
    std::string_view message;
  };
  const Refusal cases[] = {
      {'D', '-', " Numbers and '/' only, please. "},  {'p', '/', " Numbers and '-' only, please. "},
      {'C', ',', " Numbers or decimal point only. "}, {'N', 'A', " Numbers only, Please. "},
      {'n', '.', " Numbers only, Please. "},
  };
  // Without a mouse hook a mouse event ends the field with 0; the click that
  // arrives while the box is up does so right after the box, so the last
  // picture shown is the box.
  ui::key_loop.mouse_hook = nullptr;
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.mode);
    // Ten characters and the terminating zero, matching the max_len of 10 passed below.
    char buffer[11] = "7";
    fake::push_key('5');
    fake::push_key(c.key);
    fake::click(70, 10);
    EXPECT_EQ(ui::edit_field(11, 4, 0x70, buffer, 10, c.mode), KEY_NONE);
    EXPECT_STREQ(buffer, "7");
    std::string shown;
    for (std::size_t i = 0; i < c.message.size(); ++i) {
      // The message starts at 0-based row 14, column 25; the mask drops the colour byte of the
      // cell.
      shown += static_cast<char>(fake::shown_grid()[14 * 80 + 25 + i] & 0xFF);
    }
    EXPECT_EQ(shown, c.message);
    // The accepted '5' has replaced "7" on the screen and the refused character left no trace,
    // while the buffer still holds "7".
    EXPECT_EQ(row(3).substr(10, 2), "5 ");
  }
}

TEST_F(FieldTest, ExitKeysAndBlankTexts) {
  int exits = 0;
  // Counting over the whole range catches an extra or lost exit key that the samples below would
  // miss.
  for (int key = 0; key < 1024; ++key) exits += ui::is_field_exit_key(static_cast<KeyCode>(key));
  EXPECT_EQ(exits, 33);
  // 327 is KEY_HOME, which counts here although edit_field uses it to move the cursor, so this
  // predicate alone does not tell which keys end a field.
  for (const KeyCode key : {9, 13, 14, 25, 27, 315, 324, 327, 337, 360, 369}) {
    EXPECT_TRUE(ui::is_field_exit_key(key)) << key;
  }
  // 514 is the mouse click, which edit_field accepts as a first event but which is no exit key.
  for (const KeyCode key : {8, 326, 338, 339, 370, 514}) EXPECT_FALSE(ui::is_field_exit_key(key));
  EXPECT_TRUE(ui::is_blank(""));
  EXPECT_TRUE(ui::is_blank("   "));
  EXPECT_FALSE(ui::is_blank("  x "));
}

}  // namespace
