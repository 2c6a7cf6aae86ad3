/*
 * Checks that the catalogue ends at its first empty name or after sixteen menus, and that
 * menu_hot_keys, which the tests rebuild after changing cfg.menus, lists exactly those menus' keys
 * in order.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/config.h"
#include "fixture/data_files.h"
#include "ui/fixed_text.h"

namespace {

using config::cfg;

class CatalogueTest : public DataFilesTest {
 protected:
  void add_menus(int n) {
    for (int i = 0; i < n; ++i) {
      ui::set_field(cfg.menus[i].name, "~" + std::string(1, static_cast<char>('A' + i)));
      cfg.menus[i].hot_key = static_cast<char>('a' + i);
    }
  }
  std::string hot_keys() const { return std::string(ui::field_text(config::menu_hot_keys)); }
};

TEST_F(CatalogueTest, HotKeysFollowTheMenusUpToTheFirstEmptyName) {
  config::set_default_config();
  config::rebuild_menu_hot_keys();
  EXPECT_EQ(config::count_menus(), 3);
  EXPECT_EQ(hot_keys(), "aug");

  cfg.menus[1].name = {};
  config::rebuild_menu_hot_keys();
  EXPECT_EQ(config::count_menus(), 1);
  EXPECT_EQ(hot_keys(), "a");
}

TEST_F(CatalogueTest, AFullCatalogueHasSixteenMenusWhateverSlotSixteenHolds) {
  // Slots 0 to 16 are filled, so the last, "~Q" with key 'q', must be missing from both the count
  // and the keys.
  add_menus(17);
  config::rebuild_menu_hot_keys();
  EXPECT_EQ(config::count_menus(), 16);
  EXPECT_EQ(hot_keys(), "abcdefghijklmnop");
}

TEST_F(CatalogueTest, AnEmptyCatalogueHasNoHotKeys) {
  // The first rebuild leaves "ab", so an empty result shows that the second one clears old keys.
  add_menus(2);
  config::rebuild_menu_hot_keys();
  cfg.menus = {};
  config::rebuild_menu_hot_keys();
  EXPECT_EQ(config::count_menus(), 0);
  EXPECT_EQ(hot_keys(), "");
}

}  // namespace
