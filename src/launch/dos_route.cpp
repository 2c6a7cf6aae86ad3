/*
 * Decides whether a program goes to DOSBox or takes the host's route. choose_dos_route settles the
 * name, reads the start of the file and judges a batch file by its first two bytes, any other
 * program by dos_executable. Only a file taken for DOS reaches the checks for the DOSBox command
 * and a display. The early exits give the host's route, so an unreadable file is not refused here.
 */
#include "launch/dos_route.h"

#include "launch/path_parts.h"
#include "launch/program_search.h"
#include "platform/dos_path.h"
#include "platform/files.h"
#include "platform/host_command.h"
#include "platform/platform.h"

namespace launch {

namespace {

// Enough for the new header of any Windows or OS/2 program, whose offset
// is small; an MZ file whose field points further is taken for a DOS one.
constexpr std::size_t HEAD_BYTES = 64 * 1024;
// Where an MZ header keeps the offset of a newer header.
constexpr std::size_t NEW_HEADER_FIELD = 0x3C;

bool starts_with(std::span<const std::uint8_t> bytes, std::string_view prefix) {
  if (bytes.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (bytes[i] != static_cast<std::uint8_t>(prefix[i])) return false;
  }
  return true;
}

bool newer_format(std::span<const std::uint8_t> head) {
  if (head.size() < NEW_HEADER_FIELD + 4) return false;
  std::size_t offset = 0;
  // The field is little-endian, so the bytes are taken from the last to the first: 80 00 00 00
  // gives 0x80.
  for (std::size_t i = 4; i-- > 0;) offset = offset << 8 | head[NEW_HEADER_FIELD + i];
  // The size check above keeps this subtraction from wrapping, and two bytes remain at offset for
  // the signature.
  if (offset > head.size() - 2) return false;
  const std::span<const std::uint8_t> header = head.subspan(offset);
  for (const std::string_view signature : {"PE", "NE", "LE", "LX"}) {
    if (starts_with(header, signature)) return true;
  }
  return false;
}

bool display_there() {
  const auto display = platform::get_env("DISPLAY");
  return display && !display->empty();
}

}  // namespace

bool dos_executable(std::span<const std::uint8_t> head, bool com_name) {
  if (starts_with(head, "MZ") || starts_with(head, "ZM")) return !newer_format(head);
  return com_name && !starts_with(head, "#!") &&
         !starts_with(head,
                      "\x7F"
                      "ELF");
}

std::string dosbox_command() {
  const std::string value = platform::get_env("QUANDEL_DOSBOX").value_or("");
  if (value == "0") return {};
  return value.empty() ? "dosbox" : value;
}

DosChoice choose_dos_route(std::string_view program, bool batch, FirstPlace first) {
  std::string name(program);
  if (!batch && !find_program(name, first)) return {};
  DosChoice choice;
  if (!batch) choice.found = name;
  // Copied before program and batch are filled in, so it carries only the found name and the
  // default Host route.
  DosChoice host = choice;  // what the host's route gets
  choice.program = platform::to_host(name);
  choice.batch = batch;
  const platform::FileData head = platform::read_host_file(choice.program, HEAD_BYTES);
  if (head.error != 0) return host;
  const bool dos = batch ? !starts_with(head.bytes, "#!")
                         : dos_executable(head.bytes, extension_is(split_path(name), ".COM"));
  if (!dos) return host;
  const std::string command = dosbox_command();
  // A route switched off leaves dosbox empty, just as a command that cannot be found does.
  choice.dosbox = command.empty() ? std::string() : platform::find_host_command(command);
  if (!choice.dosbox.empty() && display_there()) {
    choice.route = DosRoute::Dosbox;
  } else if (!batch) {
    choice.route = DosRoute::NeedsDosbox;
  } else {
    // Unlike a DOS executable, a batch file still has the command processor to run it.
    return host;
  }
  return choice;
}

}  // namespace launch
