// The help file the build makes from the help source: the launcher loads it
// without complaint and finds a page for every topic it asks for.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "fixture/fake_test.h"
#include "help/help_file.h"
#include "help/help_pages.h"
#include "platform/fake.h"

namespace {

class BuiltHelpTest : public FakeTest {};

TEST_F(BuiltHelpTest, LoadsAndHasEveryPageTheLauncherAsksFor) {
  std::ifstream in(QUANDEL_BUILT_HELP, std::ios::binary);
  ASSERT_TRUE(in) << QUANDEL_BUILT_HELP;
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  write_file(help::HELP_FILE, bytes);
  help::load_help(help::HELP_FILE);
  EXPECT_EQ(platform::fake::beep_count(), 0) << "an error box was shown";
  for (const std::string_view topic : help::HELP_PAGES) {
    const help::HelpTopic* page = help::find_help_topic(topic);
    ASSERT_NE(page, nullptr) << topic;
    EXPECT_NE(page->window, nullptr) << topic << " has no window: it does not fit the screen";
    EXPECT_GT(page->line_count, 0) << topic;
  }
}

}  // namespace
