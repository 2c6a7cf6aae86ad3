#pragma once
// The help file: its signature and scrambling, the index of its pages built
// once at start-up (with a ready window for each page), and the page text
// read back when a page is shown.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "ui/window.h"

namespace help {

inline constexpr std::string_view HELP_FILE = "QUANDEL4.HLP";
inline constexpr std::string_view HELP_SIGNATURE = "QXHELP40";
inline constexpr std::size_t MAX_HELP_TOPICS = 100;
inline constexpr std::size_t HELP_NAME_LEN = 10;
inline constexpr int MIN_HELP_WIDTH = 20;
// A page's window and its shadow stay on the screen while column + width and
// row + line count are at most these.
inline constexpr int HELP_MOST_RIGHT = 77;
inline constexpr int HELP_MOST_BOTTOM = 21;
// A larger file is read up to this size; the last page ends there.
inline constexpr std::size_t MAX_HELP_FILE_SIZE = 1 << 20;

// The build's key (the build setting QUANDEL_HELP_SCRAMBLE_KEY); the help
// file is written with the same value.
extern const std::uint8_t help_scramble_key;
// Scrambling and descrambling are the same XOR with the key.
void scramble_help(std::span<std::uint8_t> bytes);

struct HelpTopic {
  std::array<char, HELP_NAME_LEN + 1> name{};  // empty ends the table
  int line_count = 0;
  int width = MIN_HELP_WIDTH;
  std::uint32_t text_offset = 0;  // the page's first text line in the file
  // None when the page is larger than the screen or no memory could be had.
  ui::WindowRef window;
};

struct HelpState {
  std::array<HelpTopic, MAX_HELP_TOPICS + 1> help_topics;
  int topic_count = 0;
  // The file's descrambled contents, kept for the whole run once loading
  // succeeded (empty otherwise): the pages are read from it when shown.
  std::vector<std::uint8_t> help_file;
  int viewer_busy = 0;
};
extern HelpState help_state;

// The help records back at their initial values (no file, no pages).
void reset_help_state();

// Builds the index from the file (the current directory first, else the
// installed data directory) and makes F1 show help; reports a missing,
// foreign or damaged file in an error box and leaves F1 an ordinary key.
void load_help(std::string_view file_name);

// What load_help does with the file's bytes (scrambled, as stored): the
// index in help_state, which keeps the descrambled bytes. Not a help file,
// or a page whose column or row is not a number: the caller reports it and
// forgets the pages.
enum class HelpIndex { Built, NotHelp, Corrupted };
HelpIndex index_help(std::vector<std::uint8_t> bytes);

// Gives every loaded page's window the current HelpColors.
void refresh_help_colors();

// The loaded page of exactly that name; none for an empty or unknown name.
HelpTopic* find_help_topic(std::string_view name);

// The text lines of a loaded page, as they are in the file.
std::vector<std::string_view> help_page_lines(const HelpTopic& topic);

}  // namespace help
