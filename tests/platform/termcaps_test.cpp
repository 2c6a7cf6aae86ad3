/*
 * Loads the capabilities of named terminals and checks the colours, flags, output sequences and
 * key table that come out. The two helpers search the key table, which pairs each byte sequence
 * with a key code. The last test covers a name without an entry, where xterm's values stand in.
 */
#include "platform/termcaps.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace platform {
namespace {

// Both halves of the pair must match, so a sequence listed under another key does not count.
bool has_key(const Caps& caps, const std::string& seq, KeyCode code) {
  return std::find(caps.keys.begin(), caps.keys.end(), std::pair{seq, code}) != caps.keys.end();
}

// Looks at the sequence alone, whatever key it is listed under.
bool has_sequence(const Caps& caps, const std::string& seq) {
  return std::any_of(caps.keys.begin(), caps.keys.end(),
                     [&](const auto& k) { return k.first == seq; });
}

TEST(Termcaps, Xterm256) {
  const Caps caps = load_caps("xterm-256color");
  EXPECT_EQ(caps.colors, 256);
  EXPECT_TRUE(caps.bce);
  EXPECT_TRUE(caps.rep);
  EXPECT_TRUE(caps.el);
  EXPECT_TRUE(caps.ech);
  EXPECT_TRUE(caps.hpa);
  EXPECT_TRUE(caps.cursor_shape);
  EXPECT_TRUE(caps.mouse);
  // Searched for rather than compared, since the entry may send more than this sequence.
  EXPECT_NE(caps.smcup.find("\x1b[?1049h"), std::string::npos);
  EXPECT_EQ(caps.acs['q'], 'q');
  EXPECT_TRUE(has_key(caps, "\x1bOP", KEY_F1));
  EXPECT_TRUE(has_key(caps, "\x1b[24~", KEY_F12));
  EXPECT_TRUE(has_key(caps, "\x1b[1;2P", KEY_SHIFT_F1));
  EXPECT_TRUE(has_key(caps, "\x1bOA", KEY_UP));
}

TEST(Termcaps, LinuxConsole) {
  const Caps caps = load_caps("linux");
  EXPECT_EQ(caps.colors, 8);
  EXPECT_TRUE(caps.smcup.empty());
  EXPECT_FALSE(caps.mouse);
  EXPECT_FALSE(caps.cursor_shape);
  EXPECT_TRUE(has_key(caps, "\x1b[[A", KEY_F1));
  // Its kf11 and kf12 are Shift+F1 and Shift+F2.
  EXPECT_TRUE(has_key(caps, "\x1b[23~", KEY_SHIFT_F1));
  // The shifted function keys have consecutive codes, so adding 1 gives Shift+F2.
  EXPECT_TRUE(has_key(caps, "\x1b[24~", KEY_SHIFT_F1 + 1));
  // One sequence must not stand for two keys: the same bytes may not be listed as F11 too.
  EXPECT_FALSE(has_key(caps, "\x1b[23~", KEY_F11));
}

TEST(Termcaps, ScreenAndTmuxHaveNoBackgroundColourEraseNorRepeat) {
  for (const char* term : {"screen", "tmux-256color"}) {
    const Caps caps = load_caps(term);
    EXPECT_FALSE(caps.bce) << term;
    EXPECT_FALSE(caps.rep) << term;
    // Erasing to the end of the line is still there; what is missing is its filling with the
    // current background.
    EXPECT_TRUE(caps.el) << term;
  }
  EXPECT_EQ(load_caps("screen").colors, 8);
  EXPECT_FALSE(load_caps("screen").cursor_shape);
}

// Entries without colours are monochrome terminals, not 8-colour ones.
TEST(Termcaps, EntriesWithoutColours) {
  for (const char* term : {"xterm-mono", "vt100"}) EXPECT_LT(load_caps(term).colors, 8) << term;
}

// Padding ($<n>) is a delay for old terminals, not bytes to send.
TEST(Termcaps, PaddingIsNeverSent) {
  EXPECT_EQ(load_caps("vt100").clear, "\x1b[H\x1b[J");
  const Caps vt220 = load_caps("vt220");
  EXPECT_EQ(vt220.smacs, "\x1b(0");
  EXPECT_EQ(vt220.rmacs, "\x1b(B");
}

TEST(Termcaps, MissingEntryGivesXtermDefaults) {
  const Caps caps = load_caps("no-such-terminal-here");
  // The name asked for is kept, although the sequences are xterm's.
  EXPECT_EQ(caps.term, "no-such-terminal-here");
  EXPECT_EQ(caps.smcup, xterm_caps().smcup);
  // Repeat stays off here, while the real xterm-256color entry turns it on.
  EXPECT_FALSE(caps.rep);
  EXPECT_FALSE(caps.civis.empty());
  EXPECT_TRUE(caps.mouse);
  // An empty sequence is a prefix of every input, so a capability without a value must not enter
  // the table.
  EXPECT_FALSE(has_sequence(caps, ""));
}

}  // namespace
}  // namespace platform
