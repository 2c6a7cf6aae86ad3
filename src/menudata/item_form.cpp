/*
 * Takes an entry's path, parameters and password, in that order, in one window. An existing entry
 * is copied to the scratch slot, edited there and copied back only on completion, so leaving with
 * Esc drops the changes to all its fields together. A new entry is already in the scratch slot and
 * stays there for the caller to store. Setting data_modified is also left to the callers.
 */
#include "menudata/item_form.h"

#include <cstring>
#include <string>

#include "menudata/items.h"
#include "menudata/password.h"
#include "ui/field.h"
#include "ui/fixed_text.h"
#include "ui/keyboard.h"
#include "ui/prompt_dialog.h"
#include "ui/screen.h"
#include "ui/theme.h"
#include "ui/window.h"

namespace menudata {

namespace {

using platform::KeyCode;

constexpr int FORM_ESC = 27;

template <std::size_t N>
std::string_view without_trailing_blanks(const std::array<char, N>& field) {
  // The result points into field and is valid only as long as field is unchanged.
  std::string_view text = ui::field_text(field);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

template <std::size_t N>
void make_blank_empty(std::array<char, N>& field) {
  // Without this, a path of blanks alone would be saved as a line of spaces instead of an empty
  // line.
  if (ui::is_blank(ui::field_text(field))) field.fill('\0');
}

void write_prompt(int x, int y, std::string_view text, const ui::ColorSet& colors) {
  ui::set_text_attr(static_cast<std::uint8_t>(colors.text));
  ui::move_to(x, y);
  ui::write_text(text);
}

// Offers the field until it ends with Enter or Esc; false on Esc.
template <std::size_t N>
bool edit_until_done(int x, int y, const ui::Window& form, std::array<char, N>& field, int length,
                     char mode) {
  // Another key that ends the edit only offers the same field again, with what it holds by then.
  for (;;) {
    const KeyCode key = ui::edit_field(x, y, form.colors.highlight, field.data(), length, mode);
    if (key == platform::KEY_ESC) return false;
    if (key == platform::KEY_ENTER) break;
  }
  make_blank_empty(field);
  return true;
}

// The fields of the form, on the scratch slot; 1 completed or 27 for Esc.
int run_form(const ui::Window& form) {
  MenuItem& scratch = items[SCRATCH_SLOT];
  const ui::ColorSet& colors = form.colors;
  write_prompt(10, 1, " Enter the full path  (C:\\QPRO\\Q.EXE). ", colors);
  ui::print_hot(2, 2, ui::field_text(scratch.path), colors);
  write_prompt(10, 3, " Enter program parameters (taxfile.wq1). ", colors);
  ui::print_hot(2, 4, ui::field_text(scratch.parameters), colors);
  write_prompt(10, 5, " Enter password if desired - ENTER for none.", colors);
  // Read before any editing. The stored password is scrambled, so the form shows a notice in its
  // place and does not ask for one.
  const bool protected_entry = scratch.password[0] != '\0';
  if (protected_entry) ui::print_hot(2, 6, "Password protected!", colors);

  ui::key_loop.current_topic = "getpath";
  // Case is part of a Linux name: the path keeps the case it is typed in.
  if (!edit_until_done(2, 2, form, scratch.path, static_cast<int>(PATH_LEN), 'a')) return FORM_ESC;
  ui::key_loop.current_topic = "getargs";
  if (!edit_until_done(2, 4, form, scratch.parameters, static_cast<int>(PARAMETERS_LEN), 'a')) {
    return FORM_ESC;
  }
  // A password is changed only by the Passwords command.
  if (protected_entry) return 1;
  // Ends with a blank password, a confirmed one or Esc; a failed confirmation asks for the
  // password again.
  for (;;) {
    ui::key_loop.current_topic = "password";
    if (read_masked_password(scratch.password.data(), 27, 6) == FORM_ESC) return FORM_ESC;
    if (ui::is_blank(ui::field_text(scratch.password))) {
      scratch.password.fill('\0');
      return 1;
    }
    scramble_password(scratch.password.data());
    if (confirm_password(scratch.password.data())) return 1;
  }
}

}  // namespace

int item_form(int slot) {
  // Declared before the window, so that the characters behind title.c_str() outlive the form.
  std::string title = " ";
  title += without_trailing_blanks(items[static_cast<std::size_t>(slot)].description);
  title += ' ';
  ui::WindowRef form =
      ui::open_window_or_report({7, 8, 73, 15}, ui::theme.dialog_colors,
                                {.frame_style = ui::DoubleSides, .title = title.c_str()});
  if (!form) return 0;
  // For slot 26 source and target would be the same, so only slots 0 to 25 are copied in and,
  // after a result of 1, back out.
  if (slot != SCRATCH_SLOT) copy_item_fields(SCRATCH_SLOT, slot);
  const int result = run_form(*form);
  if (result == 1 && slot != SCRATCH_SLOT) copy_item_fields(slot, SCRATCH_SLOT);
  ui::window_free(form);
  return result;
}

}  // namespace menudata
