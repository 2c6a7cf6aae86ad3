#pragma once
// Writing and reading a file descriptor whole: the one loop each way that
// the files, the terminal and the word splitter share.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

// Writes every byte, retrying interrupted writes; on a descriptor that
// someone else made non-blocking (a shared terminal) it waits until it
// drains. false, with errno set, when a write fails or writes nothing.
bool write_fully(int fd, std::string_view bytes);
bool write_fully(int fd, std::span<const std::uint8_t> bytes);

// Appends what the descriptor gives until end of file or until bytes holds
// limit bytes. false, with errno set, when a read fails.
bool read_fully(int fd, std::size_t limit, std::vector<std::uint8_t>& bytes);

}  // namespace platform
