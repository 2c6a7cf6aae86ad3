// The storm's vocabulary and its weights.
#include "storm/script.h"

#include <array>
#include <string>

#include "platform/fake.h"

namespace storm {

namespace {

using platform::KeyCode;

constexpr std::int64_t DOUBLE_CLICK_MS = 100;

enum Choice {
  Letter,
  OtherChar,
  Enter,
  Esc,
  Movement,
  BarTitle,
  ExitTitle,
  Help,
  Save,
  Bar,
  OtherKey,
  Editing,
  Click,
  DoubleClick,
  RightClick,
  Move,
  ShortPause,
  LongPause,
  MenuPhrase,
  KnownText,
  CHOICES
};

// Letters choose hot letters and fill fields; Enter and Esc go in and out
// of dialogs; the Alt keys open the pull-downs. Exits are rare, so a run
// gets deep before it ends.
constexpr std::array<int, CHOICES> WEIGHTS = {
    60,  // Letter
    10,  // OtherChar
    24,  // Enter
    16,  // Esc
    28,  // Movement
    10,  // BarTitle
    1,   // ExitTitle
    3,   // Help
    2,   // Save
    4,   // Bar
    4,   // OtherKey
    6,   // Editing
    12,  // Click
    4,   // DoubleClick
    2,   // RightClick
    2,   // Move
    6,   // ShortPause
    1,   // LongPause
    10,  // MenuPhrase
    3,   // KnownText
};

// Texts that fields give meaning to: the demo menus' data files (a new
// menu's file that exists), programs and batch files that are there, menu
// names with their '~', a password.
constexpr std::string_view KNOWN_TEXTS[] = {"QXAPPS",        "qxutil", "QXGAME", "NANO", "DEMO.BAT",
                                            "C:\\GUESS.BAT", "~Tools", "KEY",    "10",   "NONE"};

constexpr std::array<KeyCode, 8> MOVEMENTS = {
    platform::KEY_UP,   platform::KEY_DOWN, platform::KEY_LEFT, platform::KEY_RIGHT,
    platform::KEY_HOME, platform::KEY_END,  platform::KEY_PGUP, platform::KEY_PGDN};
constexpr std::array<KeyCode, 3> BAR_TITLES = {platform::KEY_ALT_M, platform::KEY_ALT_E,
                                               platform::KEY_ALT_S};
constexpr std::array<KeyCode, 8> EDITING = {
    platform::KEY_TAB, platform::KEY_SHIFT_TAB, platform::KEY_BACKSPACE, platform::KEY_DEL,
    platform::KEY_INS, platform::KEY_CTRL_Y,    platform::KEY_CTRL_N,    127};
constexpr std::string_view OTHER_CHARS =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ~!.,:;\\/-_*?\"'$<>|[]{}()";

// Any other key a keyboard can send: function keys with and without
// modifiers, Alt with a letter, control characters, codes above ASCII.
KeyCode other_key(Random& r) {
  switch (r.below(6)) {
    case 0:
      return static_cast<KeyCode>(platform::KEY_F1 + r.below(10));
    case 1:
      return static_cast<KeyCode>(platform::KEY_SHIFT_F1 + r.below(30));  // Shift, Ctrl, Alt
    case 2:
      return r.chance(50) ? platform::KEY_F11 : platform::KEY_F12;
    case 3:
      return static_cast<KeyCode>(256 + r.between(16, 50));  // Alt+letter row keys
    case 4:
      return static_cast<KeyCode>(r.between(1, 31));
    default:
      return static_cast<KeyCode>(r.between(128, 255));
  }
}

// A pointer event on the menu bar, the item window, or anywhere.
Event pointer(Random& r, Event::Kind kind) {
  Event e{kind, 0, 0, 0, 0};
  const int where = r.below(100);
  if (where < 25) {
    e.col = r.below(80);
    e.row = 1;
  } else if (where < 60) {
    e.col = r.between(9, 70);
    e.row = r.between(5, 19);
  } else {
    e.col = r.below(80);
    e.row = r.below(25);
  }
  return e;
}

Event key(KeyCode k) {
  return Event{Event::Kind::Key, k, 0, 0, 0};
}

Event make_event(Random& r, int choice) {
  switch (choice) {
    case Letter:
      return key(static_cast<KeyCode>('a' + r.below(26)));
    case OtherChar:
      return key(static_cast<KeyCode>(OTHER_CHARS[r.below(static_cast<int>(OTHER_CHARS.size()))]));
    case Enter:
      return key(platform::KEY_ENTER);
    case Esc:
      return key(platform::KEY_ESC);
    case Movement:
      return key(r.pick<KeyCode>(MOVEMENTS));
    case BarTitle:
      return key(r.pick<KeyCode>(BAR_TITLES));
    case ExitTitle:
      return key(platform::KEY_ALT_X);
    case Help:
      return key(platform::KEY_F1);
    case Save:
      return key(platform::function_key(2));
    case Bar:
      return key(platform::KEY_F10);
    case OtherKey:
      return key(other_key(r));
    case Editing:
      return key(r.pick<KeyCode>(EDITING));
    case Click:
      return pointer(r, Event::Kind::Click);
    case DoubleClick:
      return pointer(r, Event::Kind::DoubleClick);
    case RightClick:
      return pointer(r, Event::Kind::RightClick);
    case Move:
      return pointer(r, Event::Kind::Move);
    case ShortPause:
      return Event{Event::Kind::Pause, 0, 0, 0, r.between(100, 5000)};
    default:  // LongPause
      // Long enough for the blanker (1 to 10 minutes) now and then.
      return Event{Event::Kind::Pause, 0, 0, 0, r.between(20, 700) * std::int64_t{1000}};
  }
}

}  // namespace

std::string key_name(KeyCode k) {
  using namespace platform;
  switch (k) {
    case KEY_ENTER:
      return "Enter";
    case KEY_ESC:
      return "Esc";
    case KEY_TAB:
      return "Tab";
    case KEY_SHIFT_TAB:
      return "Shift+Tab";
    case KEY_BACKSPACE:
      return "Backspace";
    case KEY_UP:
      return "Up";
    case KEY_DOWN:
      return "Down";
    case KEY_LEFT:
      return "Left";
    case KEY_RIGHT:
      return "Right";
    case KEY_HOME:
      return "Home";
    case KEY_END:
      return "End";
    case KEY_PGUP:
      return "PgUp";
    case KEY_PGDN:
      return "PgDn";
    case KEY_INS:
      return "Ins";
    case KEY_DEL:
      return "Del";
    case KEY_ALT_M:
      return "Alt+M";
    case KEY_ALT_E:
      return "Alt+E";
    case KEY_ALT_S:
      return "Alt+S";
    case KEY_ALT_X:
      return "Alt+X";
    case KEY_F11:
      return "F11";
    case KEY_F12:
      return "F12";
    default:
      break;
  }
  if (k >= KEY_F1 && k <= KEY_F10) return std::string("F").append(std::to_string(k - KEY_F1 + 1));
  if (k >= KEY_SHIFT_F1 && k < KEY_SHIFT_F1 + 10)
    return "Shift+F" + std::to_string(k - KEY_SHIFT_F1 + 1);
  if (k >= KEY_CTRL_F1 && k < KEY_CTRL_F1 + 10)
    return "Ctrl+F" + std::to_string(k - KEY_CTRL_F1 + 1);
  if (k >= KEY_ALT_F1 && k < KEY_ALT_F1 + 10) return "Alt+F" + std::to_string(k - KEY_ALT_F1 + 1);
  if (k < 32) return "Ctrl+" + std::string(1, static_cast<char>('@' + k));
  return "key" + std::to_string(k);
}

// A command chosen from the menu bar: a title, a few moves along the
// pull-down and across the titles, then a choice. Keys alone reach the
// fourth entry of a pull-down too rarely.
void add_menu_phrase(Random& r, std::vector<Event>& events) {
  static constexpr KeyCode titles[] = {platform::KEY_ALT_M, platform::KEY_ALT_E,
                                       platform::KEY_ALT_S, platform::KEY_ALT_X, platform::KEY_F10};
  static constexpr KeyCode moves[] = {platform::KEY_DOWN, platform::KEY_DOWN, platform::KEY_UP,
                                      platform::KEY_RIGHT, platform::KEY_LEFT};
  static constexpr int title_weights[] = {6, 6, 6, 1, 1};
  events.push_back(key(titles[r.weighted(title_weights)]));
  for (int moves_left = r.below(7); moves_left > 0; --moves_left)
    events.push_back(key(r.pick<KeyCode>(moves)));
  if (r.chance(70)) {
    events.push_back(key(platform::KEY_ENTER));
  } else {
    events.push_back(key(static_cast<KeyCode>('a' + r.below(26))));
  }
}

std::vector<Event> make_script(Random& random, int count) {
  std::vector<Event> events;
  events.reserve(static_cast<std::size_t>(count));
  while (static_cast<int>(events.size()) < count) {
    const int choice = random.weighted(WEIGHTS);
    if (choice == MenuPhrase) {
      add_menu_phrase(random, events);
    } else if (choice == KnownText) {
      for (const char c : random.pick<std::string_view>(KNOWN_TEXTS))
        events.push_back(key(static_cast<KeyCode>(c)));
      events.push_back(key(platform::KEY_ENTER));
    } else {
      events.push_back(make_event(random, choice));
    }
  }
  return events;
}

void push_script(const std::vector<Event>& events) {
  namespace fake = platform::fake;
  for (const Event& e : events) {
    switch (e.kind) {
      case Event::Kind::Key:
        fake::push_key(e.key);
        break;
      case Event::Kind::Click:
        fake::click(e.col, e.row);
        break;
      case Event::Kind::DoubleClick:
        fake::click(e.col, e.row);
        fake::pause(DOUBLE_CLICK_MS);
        fake::click(e.col, e.row);
        break;
      case Event::Kind::RightClick:
        fake::right_click(e.col, e.row);
        break;
      case Event::Kind::Move:
        fake::move_pointer(e.col, e.row);
        break;
      case Event::Kind::Pause:
        fake::pause(e.ms);
        break;
    }
  }
}

std::string describe(const std::vector<Event>& events) {
  std::string text;
  bool in_text = false;
  const auto word = [&](const std::string& w) {
    if (in_text) text += '"';
    in_text = false;
    if (!text.empty()) text += ' ';
    text += w;
  };
  // The pointer events by kind, in the order of Event::Kind.
  static constexpr const char* pointer_words[] = {"", "click", "dclick", "rclick", "move"};
  for (const Event& e : events) {
    switch (e.kind) {
      case Event::Kind::Key:
        if (e.key > ' ' && e.key < 127 && e.key != '"') {
          if (!in_text) {
            word("\"");
            in_text = true;
          }
          text += static_cast<char>(e.key);
        } else if (e.key == ' ') {
          word("Space");
        } else {
          word(key_name(e.key));
        }
        break;
      case Event::Kind::Click:
      case Event::Kind::DoubleClick:
      case Event::Kind::RightClick:
      case Event::Kind::Move:
        word(std::string(pointer_words[static_cast<int>(e.kind)]) + "(" + std::to_string(e.col) +
             "," + std::to_string(e.row) + ")");
        break;
      case Event::Kind::Pause:
        word("pause(" + std::to_string(e.ms) + "ms)");
        break;
    }
  }
  if (in_text) text += '"';
  return text;
}

std::int64_t pause_ms(const std::vector<Event>& events) {
  std::int64_t total = 0;
  for (const Event& e : events) {
    if (e.kind == Event::Kind::Pause) total += e.ms;
    if (e.kind == Event::Kind::DoubleClick) total += DOUBLE_CLICK_MS;
  }
  return total;
}

}  // namespace storm
