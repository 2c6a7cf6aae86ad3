// Builds the help file from its plain-text source. The source holds pages,
// each started by a marker line
//   @page NAME [COLUMN ROW]
// and followed by its text; a page without a position is centred. Lines
// beginning with "@#" are comments; blank lines at the end of a page are
// dropped. Every page is checked against what the viewer can show; the
// pages are exactly those the launcher asks for.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "help/help_file.h"
#include "help/help_pages.h"

namespace {

// Limit on the text of a page line as typed in the source; width_of adds two columns on top, so a
// line of exactly 78 makes a page 80 wide.
constexpr std::size_t MAX_LINE = 78;

struct Page {
  std::string name;
  int column = 0;  // 0: centred
  int row = 0;
  std::vector<std::string> lines;
  int source_line = 0;
};

// Shared by parse and check_and_place through error(); main writes the output only while this is
// still 0.
int errors = 0;

void error(const std::string& file, int line, const std::string& text) {
  std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), line, text.c_str());
  ++errors;
}

// The widest line plus two columns, but never below MIN_HELP_WIDTH, which is also the width of a
// page without text.
int width_of(const Page& page) {
  int width = help::MIN_HELP_WIDTH;
  for (const std::string& line : page.lines)
    width = std::max(width, static_cast<int>(line.size()) + 2);
  return width;
}

// Splits the source into pages in file order. Names, duplicates and fit are left to
// check_and_place, which needs the finished pages.
std::vector<Page> parse(const std::string& file, std::istream& in) {
  std::vector<Page> pages;
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ++number;
    if (text.starts_with("@#")) continue;
    // The space is part of the test, so "@pagexyz" counts as ordinary text. A bare "@page" yields
    // an empty name, rejected later.
    if (text == "@page" || text.starts_with("@page ")) {
      Page page;
      page.source_line = number;
      std::istringstream words(text.substr(5));
      words >> page.name;
      // With no position given, column stays 0, the value check_and_place takes as a request to
      // centre. A typed 0 is therefore an error.
      if (words >> page.column) {
        if (!(words >> page.row) || page.column < 1 || page.row < 1)
          error(file, number, "the position is two numbers from 1 on");
      }
      // Added even when its position is wrong, so the lines that follow still have a page to
      // belong to.
      pages.push_back(page);
      continue;
    }
    if (pages.empty()) {
      if (!text.empty()) error(file, number, "text before the first page");
      continue;
    }
    if (text.size() > MAX_LINE) error(file, number, "line longer than 78 characters");
    // In the output a line starting with '{' introduces a page or the end, so such text could not
    // be told from a marker.
    if (text.starts_with('{')) error(file, number, "a text line may not begin with '{'");
    // Tabs fail this too, as does the carriage return of a CRLF line ending, because main opens
    // the source in binary mode.
    if (std::any_of(text.begin(), text.end(), [](char c) {
          return static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E;
        }))
      error(file, number, "only printable ASCII characters may be used");
    pages.back().lines.push_back(text);
  }
  return pages;
}

// Changes the pages as well as checking them: trailing blank lines go and centred pages get their
// real position, so it has to run before help_file_text.
void check_and_place(const std::string& file, std::vector<Page>& pages) {
  std::set<std::string> names;
  if (pages.size() > help::MAX_HELP_TOPICS) error(file, 0, "more than 100 pages");
  // Blank lines are trimmed before the height is counted; otherwise they would push a centred page
  // upwards.
  for (Page& page : pages) {
    while (!page.lines.empty() && page.lines.back().empty()) page.lines.pop_back();
    const int line = page.source_line;
    // The name is written between braces, so a '}' would close it early, and "end" would produce
    // the same line as the closing marker.
    if (page.name.empty() || page.name.size() > help::HELP_NAME_LEN ||
        page.name.find('}') != std::string::npos || page.name == "end")
      error(file, line, "a page name is 1 to 10 characters, not \"end\"");
    if (!names.insert(page.name).second) error(file, line, "page " + page.name + " given twice");
    if (std::find(help::HELP_PAGES.begin(), help::HELP_PAGES.end(), page.name) ==
        help::HELP_PAGES.end())
      error(file, line, "page " + page.name + " is not one the launcher asks for");
    const int width = width_of(page);
    const int count = static_cast<int>(page.lines.size());
    if (page.column == 0) {
      // Half the spare space goes before the page, counted from 1: with 10 columns to spare the
      // page starts at column 6. The lower bound of 1 keeps an oversized page on a valid column
      // until the fit check below reports it.
      page.column = std::max(1, (help::HELP_MOST_RIGHT - width) / 2 + 1);
      page.row = std::max(1, (help::HELP_MOST_BOTTOM - count) / 2 + 1);
    }
    if (page.column + width > help::HELP_MOST_RIGHT || page.row + count > help::HELP_MOST_BOTTOM)
      error(file, line, "page " + page.name + " does not fit on the screen");
  }
  // The reverse of the lookup in the loop: that one catches pages nobody asks for, this one
  // catches requested pages the source lacks.
  for (const std::string_view name : help::HELP_PAGES)
    if (!names.contains(std::string(name))) error(file, 0, "no page " + std::string(name));
}

// Each page becomes its name in braces, then column, row and text, one per line. Nothing is
// escaped, so this relies on the earlier checks having passed.
std::string help_file_text(const std::vector<Page>& pages) {
  std::string out = std::string(help::HELP_SIGNATURE) + "\n";
  for (const Page& page : pages) {
    out += "{" + page.name + "}\n" + std::to_string(page.column) + "\n" + std::to_string(page.row) +
           "\n";
    for (const std::string& line : page.lines) out += line + "\n";
  }
  return out + "{end}\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_help SOURCE OUTPUT\n");
    return 2;
  }
  const std::string source = argv[1];
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "make_help: cannot read %s\n", source.c_str());
    return 1;
  }
  std::vector<Page> pages = parse(source, in);
  check_and_place(source, pages);
  // Stops before the output is opened, so a faulty source leaves an existing help file untouched.
  if (errors != 0) return 1;
  const std::string text = help_file_text(pages);
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  help::scramble_help(bytes);
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a late write failure, such as a full disk, shows up in the test
  // that follows.
  out.close();
  if (!out) {
    std::fprintf(stderr, "make_help: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
