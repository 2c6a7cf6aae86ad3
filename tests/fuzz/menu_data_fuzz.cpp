// Reads arbitrary bytes as a menu data file: what loads stays within the
// table's limits, has one entry per group of four lines with every field
// taken from its own line, draws on the main screen as it is held, and
// saving it and loading that again gives the same entries and the same bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_program.h"
#include "menudata/item_lines.h"
#include "menudata/items.h"
#include "menudata/menu_file.h"
#include "menudata/menu_state.h"
#include "platform/fake.h"
#include "ui/fixed_text.h"

namespace {

using fuzz::check;
using menudata::items;
using ui::field_text;

constexpr std::string_view SIGNATURE = "QX40OPT";

// The index is -1 for an empty table, so the number of entries is this plus one.
int last_index() {
  return menudata::menu_state.last_index;
}

// The lines after the signature as the format has them: each up to an LF,
// a last one without an LF included.
std::vector<std::string_view> lines_of(std::string_view rest) {
  std::vector<std::string_view> lines;
  while (!rest.empty()) {
    // Without an LF, find gives npos and the minimum turns it into the rest of the text. "a\nb"
    // and "a\nb\n" both give two lines, since nothing is left after a final LF.
    const std::size_t lf = std::min(rest.find('\n'), rest.size());
    lines.push_back(rest.substr(0, lf));
    // Removing more than the view holds is undefined, so the step past the LF is capped for a last
    // line that has none.
    rest.remove_prefix(std::min(lf + 1, rest.size()));
  }
  return lines;
}

std::string_view without_trailing_spaces(std::string_view text) {
  // When there is nothing but spaces the search gives npos, and npos + 1 wraps to 0, which leaves
  // an empty text.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

void check_entries(std::string_view rest) {
  const std::vector<std::string_view> lines = lines_of(rest);
  // Rounded up, so an incomplete last group still counts as an entry: 5 lines make (5 + 3) / 4 = 2
  // groups, and no lines make none.
  const std::size_t groups = (lines.size() + 3) / 4;
  check(last_index() + 1 == static_cast<int>(std::min<std::size_t>(groups, menudata::ITEM_SLOTS)),
        "one entry per four lines, at most 26");
  for (int i = 0; i <= last_index(); ++i) {
    const menudata::MenuItem& item = items[i];
    check(ui::field_text(item.description).size() == menudata::DESCRIPTION_LEN,
          "a description of exactly 22 characters");
    check(ui::field_text(item.path).size() <= menudata::PATH_LEN,
          "a path of at most 60 characters");
    check(ui::field_text(item.parameters).size() <= menudata::PARAMETERS_LEN,
          "parameters of at most 60 characters");
    check(ui::field_text(item.password).size() <= 10, "a password of at most 10 bytes");
    // A description is held at its full 22 characters even when its line is shorter, so the
    // padding has to go before it can be compared with the line.
    const std::string_view fields[] = {without_trailing_spaces(ui::field_text(item.description)),
                                       ui::field_text(item.path), ui::field_text(item.parameters),
                                       ui::field_text(item.password)};
    for (std::size_t f = 0; f < 4; ++f) {
      const std::size_t line = 4 * static_cast<std::size_t>(i) + f;
      const std::string_view source = line < lines.size() ? lines[line] : std::string_view{};
      check(source.starts_with(fields[f]), "every field comes from the start of its own line");
    }
  }
}

void check_drawn() {
  for (int i = 0; i <= last_index(); ++i) {
    menudata::draw_item_line(i);
    // Two columns of 13 entries: A to M stand at column 11 and N to Z at column 42, both on rows 6
    // to 18. Entry 13, the letter N, is thus back on row 6. The text compared is 4 + 22 = 26
    // characters long, so the left column's ends before the right one begins.
    const int col = i < 13 ? 11 : 42;
    const int row = (i < 13 ? i : i - 13) + 6;
    std::string expected = "[";
    expected += static_cast<char>('A' + i);
    expected.append("] ").append(ui::field_text(items[i].description));
    check(platform::fake::row_text(row).substr(static_cast<std::size_t>(col), expected.size()) ==
              expected,
          "an entry is drawn as it is held");
  }
}

bool same_entries(const menudata::ItemTable& a, const menudata::ItemTable& b) {
  // All slots are compared, not just those up to the last index, so anything left in an unused
  // slot counts as a difference.
  for (int i = 0; i < menudata::ITEM_SLOTS; ++i) {
    if (a[i].description != b[i].description || a[i].path != b[i].path ||
        a[i].parameters != b[i].parameters || a[i].password != b[i].password)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const std::span<const std::uint8_t> bytes(data, size);

  fuzz::fresh_program();
  menudata::clear_item_table();
  const int loaded = menudata::read_menu_data(bytes);
  check(loaded == (file.starts_with(SIGNATURE) ? 1 : 0),
        "a file loads exactly when it begins with the signature");
  if (loaded == 0) {
    check(last_index() == -1, "a refused file gives an empty table");
    return 0;
  }
  // The first line begins right behind the signature: if an LF follows it at once, the first
  // description is an empty line.
  check_entries(file.substr(SIGNATURE.size()));
  check_drawn();

  const menudata::ItemTable first = items;
  // The last index is kept in menu_state, not in the table, so copying the items does not save it.
  const int first_last = last_index();
  const std::vector<std::uint8_t> saved = menudata::menu_data_bytes();
  // Emptied first, so that the entries compared below come from the saved bytes and not from the
  // load before.
  menudata::clear_item_table();
  check(menudata::read_menu_data(saved) == 1, "a saved file loads");
  check(last_index() == first_last, "a saved file loads back as many entries");
  check(same_entries(first, items), "a saved file loads back the same entries");
  // Only the two saves must agree; the input itself may have overlong lines or an incomplete last
  // group.
  check(menudata::menu_data_bytes() == saved, "a saved file is saved again the same");
  return 0;
}
