/*
 * Runs a DOS program through a generated batch file and learns its return code from a file that
 * batch file writes. run_in_dosbox gathers the session, has session_batch turn it into text,
 * writes that into a scratch directory and starts DOSBox with the directory mounted on a free
 * letter. Afterwards session_result reads the code back and the directory is removed. The run
 * counts as finished only when a valid code was found.
 */
#include "launch/dosbox_run.h"

#include "launch/after_run.h"
#include "menudata/items.h"
#include "platform/dos_path.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/scratch_dir.h"

namespace launch {

namespace {

// Both the tests session_batch generates and the check in session_result use this limit, so a code
// that can be written can also be read back.
constexpr int MAX_ERRORLEVEL = 255;
// A DOS command tail holds at most 126 characters: an entry's stored
// parameters always fit, so the tail is never cut or refused.
constexpr std::size_t DOS_TAIL_MAX = 126;
static_assert(menudata::PARAMETERS_LEN <= DOS_TAIL_MAX);
constexpr char DOSBOX_DRIVE = 'Z';

// A batch file would take "%" for the start of a variable.
std::string batch_text(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '%') out += '%';
    out += c;
  }
  return out;
}

std::string quoted(std::string_view host_dir) {
  return '"' + std::string(host_dir) + '"';
}

// The tail ends at a line end, as a DOS command tail ends at its CR.
std::string_view one_line(std::string_view text) {
  // Without a line end, find_first_of gives npos and substr keeps the whole text.
  return text.substr(0, text.find_first_of("\r\n"));
}

}  // namespace

std::vector<std::pair<char, std::string>> dos_mounts() {
  std::vector<std::pair<char, std::string>> mounts;
  for (int drive = 0; drive < platform::DRIVE_COUNT; ++drive) {
    const char letter = static_cast<char>('A' + drive);
    if (letter != DOSBOX_DRIVE && platform::drive_valid(drive)) {
      mounts.emplace_back(letter, platform::drive_root(drive));
    }
  }
  return mounts;
}

char free_drive_letter() {
  // Z is skipped because DOSBox keeps it for itself, so the search starts at Y.
  for (char letter = DOSBOX_DRIVE - 1; letter >= 'A'; --letter) {
    if (!platform::drive_valid(letter - 'A')) return letter;
  }
  return 0;
}

std::string session_batch(const DosSession& session) {
  std::string text;
  const auto line = [&text](std::string_view l) {
    text += l;
    text += "\r\n";
  };
  line("@ECHO OFF");
  // The user's own configuration may have mounted these letters already.
  for (const auto& [letter, dir] : session.mounts) {
    line(std::string("MOUNT -U ") + letter + " >NUL");
    line(std::string("MOUNT ") + letter + ' ' + batch_text(quoted(dir)) + " >NUL");
  }
  // CD sets a drive's directory without making that drive current, so "D:" has to be given as a
  // command of its own before it.
  line(session.current_dir.substr(0, 2));
  line("CD " + batch_text(session.current_dir));
  const std::string result =
      std::string(1, session.own_drive) + ":\\" + std::string(SESSION_RESULT);
  // A program DOSBox cannot find under that name leaves no result.
  line("IF NOT EXIST " + batch_text(session.program) + " GOTO END");
  line("CLS");
  // A batch file started without CALL would not come back here, and its code would never be
  // recorded.
  std::string command = session.batch ? "CALL " : "";
  command += batch_text(session.program);
  if (const std::string_view tail = one_line(session.tail); !tail.empty()) {
    command += ' ';
    command += batch_text(tail);
  }
  line(command);
  // IF ERRORLEVEL n holds for n and every code above it.
  for (int n = MAX_ERRORLEVEL; n > 0; --n) {
    // Counting down makes the first match the exact code: for 3, the tests from 255 to 4 fail and
    // 3 jumps to E3. Counting up, every nonzero code would stop at 1.
    line("IF ERRORLEVEL " + std::to_string(n) + " GOTO E" + std::to_string(n));
  }
  for (int n = 0; n <= MAX_ERRORLEVEL; ++n) {
    // Code 0 passes all the tests and falls into the first block, which therefore needs no label.
    if (n > 0) line(":E" + std::to_string(n));
    line("ECHO " + std::to_string(n) + " >" + result);
    line("GOTO END");
  }
  line(":END");
  line("EXIT");
  return text;
}

std::vector<std::string> dosbox_arguments(const std::string& dosbox, char own_drive,
                                          const std::string& scratch_dir) {
  const std::string letter(1, own_drive);
  // The commands run in order: the letter is freed, the scratch directory mounted on it, then the
  // batch file started from there.
  return {dosbox,
          "-c",
          "MOUNT -U " + letter + " >NUL",
          "-c",
          "MOUNT " + letter + ' ' + quoted(scratch_dir) + " >NUL",
          "-c",
          letter + ":\\" + std::string(SESSION_BATCH)};
}

int session_result(std::string_view text) {
  int value = 0;
  std::size_t digits = 0;
  // At most four digits are read, so value cannot overflow. Text after the number is ignored: "3 "
  // and a line end give 3, while "256" gives -1.
  while (digits < text.size() && digits < 4 && text[digits] >= '0' && text[digits] <= '9') {
    value = value * 10 + (text[digits] - '0');
    ++digits;
  }
  if (digits == 0 || value > MAX_ERRORLEVEL) return -1;
  return value;
}

DosboxRun run_in_dosbox(const DosChoice& choice, std::string_view tail) {
  DosboxRun run;
  DosSession session;
  session.mounts = dos_mounts();
  session.current_dir = platform::dos_form(platform::host_cwd());
  session.program = platform::dos_form(choice.program);
  session.batch = choice.batch;
  session.tail = std::string(tail);
  // A letter the drive table leaves free is not in mounts, so the batch file does not unmount the
  // drive it runs from.
  session.own_drive = free_drive_letter();
  // Tested before the scratch directory exists, so this return has nothing to remove.
  if (session.current_dir.empty() || session.program.empty() || session.own_drive == 0) return run;

  const std::string scratch = platform::make_scratch_dir();
  if (scratch.empty()) return run;
  const std::string batch = session_batch(session);
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(batch.data()),
                                            batch.size());
  if (platform::write_new_private_host_file(platform::host_join(scratch, SESSION_BATCH), bytes) ==
      0) {
    // Beside the menus, never in the directory the user started in.
    const std::string log = platform::host_join(platform::to_host(work_place()), DOSBOX_LOG);
    platform::run_logged(choice.dosbox, dosbox_arguments(choice.dosbox, session.own_drive, scratch),
                         log);
    // Sixteen bytes hold the longest result, three digits with a blank and a line end.
    const platform::FileData data =
        platform::read_host_file(platform::host_join(scratch, SESSION_RESULT), 16);
    const std::string text(data.bytes.begin(), data.bytes.end());
    // With no result file the run stays unfinished, whatever DOSBox itself returned.
    if (const int code = session_result(text); data.error == 0 && code >= 0) {
      run.finished = true;
      run.result = {.end = ProgramResult::End::Exited, .code = code};
    }
  }
  // Reached also when the batch file could not be written, so the directory does not outlive the
  // call.
  platform::remove_scratch_dir(scratch);
  return run;
}

}  // namespace launch
