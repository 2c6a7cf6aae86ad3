#pragma once
// A main screen on the fake back end: default configuration, the item
// windows and prompt dialog of a started launcher, and entries to put on it.
#include <cstdint>
#include <string>
#include <string_view>

#include "fixture/fake_test.h"

class ScreenTest : public FakeTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads n entries into menu slot 0: "Entry A" ... with the programs C:\PA.COM ...
  void give_items(int n);
  // Draws the main screen for menu slot 0 and its entries.
  static void draw();
  // Runs the main loop until it waits with no scripted input left.
  static void run_main_loop();
  // The windows a started launcher holds, given back in reverse order, so
  // that a test can start the launcher from nothing.
  static void free_launcher_windows();

  // Screen text and attribute at 1-based (column, row).
  static std::string text_at(int col, int row, int length);
  static std::uint8_t attr_at(int col, int row);
  // Whether every cell of row from col for length has the attribute.
  static bool row_attr_is(int col, int row, int length, std::uint8_t attr);
  // The letter of the entry whose program ran last; 0 when none ran.
  static char last_run_letter();
};
