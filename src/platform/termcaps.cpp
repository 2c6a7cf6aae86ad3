#include "platform/termcaps.h"

#include <algorithm>
#include <cstdlib>

#include "platform/terminfo.h"

namespace platform {

namespace {

void set_acs(Caps& caps, std::string_view acsc) {
  caps.acs.fill(0);
  for (std::size_t i = 0; i + 1 < acsc.size(); i += 2) {
    const auto name = static_cast<unsigned char>(acsc[i]);
    if (name < caps.acs.size()) caps.acs[name] = acsc[i + 1];
  }
}

void add_key(Caps& caps, const char* name, int code) {
  std::string seq = terminfo_string(name);
  if (!seq.empty()) caps.keys.emplace_back(std::move(seq), static_cast<KeyCode>(code));
}

void read_keys(Caps& caps) {
  static constexpr std::pair<const char*, int> EDITING[] = {
      {"kcuu1", KEY_UP},   {"kcud1", KEY_DOWN}, {"kcub1", KEY_LEFT},     {"kcuf1", KEY_RIGHT},
      {"khome", KEY_HOME}, {"kend", KEY_END},   {"kpp", KEY_PGUP},       {"knp", KEY_PGDN},
      {"kich1", KEY_INS},  {"kdch1", KEY_DEL},  {"kcbt", KEY_SHIFT_TAB},
  };
  for (const auto& [name, code] : EDITING) add_key(caps, name, code);
  const auto fkey = [&](int n, int code) {
    const std::string name = "kf" + std::to_string(n);
    add_key(caps, name.c_str(), code);
  };
  for (int n = 1; n <= 10; ++n) fkey(n, KEY_F1 + n - 1);
  // The Linux console numbers its shifted keys from kf11 (Shift+F1 is
  // CSI 23 ~, the same bytes as F11); other terminals follow xterm, where
  // kf13 is Shift+F1 and kf25 Ctrl+F1.
  const bool console_scheme =
      terminfo_string("kf11") == "\x1b[23~" && terminfo_string("kf13") == "\x1b[25~";
  if (console_scheme) {
    for (int n = 1; n <= 10; ++n) fkey(10 + n, KEY_SHIFT_F1 + n - 1);
    return;
  }
  fkey(11, KEY_F11);
  fkey(12, KEY_F12);
  for (int n = 1; n <= 10; ++n) {
    fkey(12 + n, KEY_SHIFT_F1 + n - 1);
    fkey(24 + n, KEY_CTRL_F1 + n - 1);
    fkey(48 + n, KEY_ALT_F1 + n - 1);
  }
}

}  // namespace

Caps xterm_caps() {
  Caps caps;
  caps.term = "xterm";
  caps.colors = 8;
  caps.bce = true;
  caps.ech = true;
  caps.el = true;
  caps.hpa = true;  // but no REP: an entry that is missing may be a terminal without it
  caps.civis = "\x1b[?25l";
  caps.cnorm = "\x1b[?12l\x1b[?25h";
  caps.cursor_shape = true;
  caps.cursor_shape_reset = "\x1b[2 q";
  caps.smcup = "\x1b[?1049h";
  caps.rmcup = "\x1b[?1049l";
  caps.rmkx = "\x1b[?1l\x1b>";
  caps.smacs = "\x1b(0";
  caps.rmacs = "\x1b(B";
  set_acs(caps, "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~");
  return caps;
}

Palette choose_palette(Palette from_entry, int colors, const char* colorterm, const char* setting) {
  if (colors < 8 || (setting != nullptr && std::string_view(setting) == "terminal"))
    return Palette::Terminal;
  const std::string_view truecolor = colorterm != nullptr ? colorterm : "";
  if (truecolor == "truecolor" || truecolor == "24bit") return Palette::Direct;
  return from_entry;
}

Caps load_caps(const char* term) {
  const char* name = term != nullptr ? term : std::getenv("TERM");
  if (name == nullptr || *name == '\0' || !terminfo_open(name)) {
    Caps caps = xterm_caps();
    if (name != nullptr) caps.term = name;
    return caps;
  }
  Caps caps;
  caps.term = name;
  caps.colors = std::max(terminfo_number("colors"), 0);
  caps.bce = terminfo_flag("bce");
  caps.ech = !terminfo_string("ech").empty();
  caps.el = !terminfo_string("el").empty();
  // Only the ECMA-48 form. Whether other characters than ASCII repeat is
  // the terminal's to show (tmux before 3.5 repeats ASCII only, and a TERM
  // passed through ssh or sudo may name the terminal outside it).
  caps.rep = terminfo_string("rep") == "%p1%c\x1b[%p2%{1}%-%db";
  // xterm-direct and its kind say direct colour with RGB, or 2^24 colours.
  if (terminfo_flag("RGB") || caps.colors >= 0x1000000) {
    caps.palette = Palette::Direct;
  } else if (caps.colors >= 256) {
    caps.palette = Palette::Indexed;
  }
  caps.hpa = !terminfo_string("hpa").empty();
  const std::string clear_screen_seq = terminfo_string("clear");
  if (!clear_screen_seq.empty()) caps.clear = clear_screen_seq;
  caps.civis = terminfo_string("civis");
  caps.cnorm = terminfo_string("cnorm");
  caps.cursor_shape = !terminfo_string("Ss").empty();
  caps.cursor_shape_reset = terminfo_string("Se");
  caps.smcup = terminfo_string("smcup");
  caps.rmcup = terminfo_string("rmcup");
  caps.rmkx = terminfo_string("rmkx");
  const std::string bell_seq = terminfo_string("bel");
  if (!bell_seq.empty()) caps.bel = bell_seq;
  caps.enacs = terminfo_string("enacs");
  caps.smacs = terminfo_string("smacs");
  caps.rmacs = terminfo_string("rmacs");
  if (!caps.smacs.empty()) set_acs(caps, terminfo_string("acsc"));
  // The Linux console has no pointer reports of its own (its kmous is for gpm).
  caps.mouse = !terminfo_string("kmous").empty() && caps.term.rfind("linux", 0) != 0;
  read_keys(caps);
  terminfo_close();
  return caps;
}

}  // namespace platform
