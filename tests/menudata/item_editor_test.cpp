#include "menudata/item_editor.h"

#include <string>

#include "editor_fixture.h"
#include "fixture/case_name.h"
#include "fixture/data_files.h"
#include "menudata/items.h"
#include "menudata/menu_state.h"
#include "platform/fake.h"
#include "shell/menu_bar.h"
#include "shell/screen_fixture.h"
#include "ui/fixed_text.h"
#include "ui/keyboard.h"

namespace {

namespace fake = platform::fake;
using menudata::items;

class AddItemTest : public EditorTest {};

TEST_F(AddItemTest, TheDescriptionDialogShowsTheNextLetter) {
  give_items(3);
  draw();
  // With no Enter at the end the dialog stays open, so the checks below see it in use.
  fake::push_text("New one");
  EXPECT_TRUE(runs_out_of_input([] { menudata::add_item(); }));
  EXPECT_EQ(text_at(25, 3, 29), " Enter MENU ITEM Description ");
  EXPECT_EQ(text_at(19, 4, 3), "[D]");
  // The text is padded to the 22 cells of the field, and the attribute check covers the blanks
  // too.
  EXPECT_EQ(text_at(24, 4, 22), "New one               ");
  EXPECT_TRUE(row_attr_is(24, 4, 22, 0x1E));
}

TEST_F(AddItemTest, AddOnAnEmptyMenuCreatesEntryA) {
  draw();
  fake::push_text("Editor\r~/bin/Edit.sh\r-x\r\r");
  EXPECT_FALSE(runs_out_of_input([] { menudata::add_item(); }));
  EXPECT_EQ(menudata::menu_state.last_index, 0);
  EXPECT_TRUE(menudata::menu_state.data_modified);
  EXPECT_EQ(description(0), "Editor                ");
  EXPECT_EQ(std::string(ui::field_text(items[0].path)), "~/bin/Edit.sh");
  EXPECT_EQ(std::string(ui::field_text(items[0].parameters)), "-x");
  EXPECT_EQ(text_at(12, 7, 10), "[A] Editor");
}

TEST_F(AddItemTest, AddAppendsAfterTheLastEntry) {
  give_items(25);
  draw();
  fake::push_text("Last\r\r\r\r");
  EXPECT_FALSE(runs_out_of_input([] { menudata::add_item(); }));
  EXPECT_EQ(menudata::menu_state.last_index, 25);
  EXPECT_EQ(description(25), "Last                  ");
  EXPECT_EQ(description(24).substr(0, 7), "Entry Y");
  // The right column starts with entry 13 in row 7, so entry 25 stands 12 rows lower, in row 19.
  EXPECT_EQ(text_at(43, 19, 8), "[Z] Last");

  // The table is full now.
  const int beeps = fake::beep_count();
  EXPECT_FALSE(runs_out_of_input([] { menudata::add_item(); }));
  EXPECT_EQ(fake::beep_count(), beeps + 1) << "Maximum record number has been reached";
  // Indexes run from 0 to 25, so 26 is refused by the function itself, not just by add_item.
  EXPECT_EQ(menudata::enter_item_description(26), -1);
}

TEST_F(AddItemTest, ABlankOrAbandonedDescriptionAddsNothing) {
  give_items(2);
  draw();
  const struct {
    const char* keys;
    // A blank description gives 0. Esc gives -1 at whichever of the four steps it comes, and the
    // steps already accepted are dropped with it.
    int result;
  } cases[] = {{"   \r", 0}, {"\r", 0}, {"abc\x1b", -1}, {"abc\r\x1b", -1}, {"abc\r\r\r\x1b", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    menudata::menu_state.data_modified = false;
    fake::push_text(c.keys);
    int result = -99;
    // Index 2 is the slot after the last entry, so this call adds rather than edits.
    EXPECT_FALSE(runs_out_of_input([&] { result = menudata::enter_item_description(2); }));
    EXPECT_EQ(result, c.result);
    EXPECT_FALSE(menudata::menu_state.data_modified);
    EXPECT_EQ(menudata::menu_state.last_index, 1);
  }
}

TEST_F(AddItemTest, AbandoningTheFirstEntryOffersTheMissingFileDialog) {
  draw();
  // Esc, then Proceed asks for the first entry again.
  fake::push_text("\x1bpFirst\r\r\r\r");
  EXPECT_FALSE(runs_out_of_input([] { menudata::add_item(); }));
  EXPECT_EQ(menudata::menu_state.last_index, 0);
  EXPECT_EQ(description(0).substr(0, 5), "First");
  EXPECT_EQ(menudata::menu_state.no_menu_loaded, 0);
}

TEST_F(AddItemTest, AbortInTheMissingFileDialogEndsTheProgram) {
  draw();
  // Through the Editor pull-down's "~Add".
  fake::push_text("  \ra");
  EXPECT_EQ(
      exit_code_of([] { shell::pull_downs[shell::EDITOR_PULL_DOWN - 1].entries[0].command(0); }),
      0);
}

TEST_F(AddItemTest, SaveWritesTheCurrentMenusFile) {
  give_items(1);
  menudata::save_items();
  // The whole file is compared, so nothing may stand before the header, between it and the record,
  // or after the record.
  EXPECT_EQ(read_file("QXAPPS.OPT"), "QX40OPT" + fixture::opt_entry("Entry A", "C:\\PA.COM"));
}

// Starts each test with entries A to C drawn. The first letter of a script usually answers the
// letter prompt: "bNew" picks entry B and then types "New".
class EditItemTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    give_items(3);
    draw();
  }
};

TEST_F(EditItemTest, TheFormTakesTheNewDescriptionAsItsTitle) {
  fake::push_text("bNew B\r");
  EXPECT_TRUE(runs_out_of_input(menudata::edit_item));
  // The form waits with the new description as its title, which is drawn already.
  EXPECT_TRUE(fixture::was_shown(" New B "));
  EXPECT_TRUE(menudata::menu_state.data_modified);
}

TEST_F(EditItemTest, EditChangesTheDescriptionAndThenTheForm) {
  fake::push_text("bNew B\rC:\\X.EXE\r-p\r\r");
  run(menudata::edit_item);
  EXPECT_EQ(description(1), "New B                 ");
  EXPECT_EQ(ui::field_text(item(1).path), "C:\\X.EXE");
  EXPECT_EQ(ui::field_text(item(1).parameters), "-p");
  EXPECT_EQ(text_at(12, 8, 26), "[B] New B                 ");
}

struct EditCase {
  const char* name;
  const char* keys;
  const char* description;
  bool modified;
};

const EditCase edit_cases[] = {
    {"the description left", "b\x1b", "Entry B", false},
    {"the letter prompt left", "\x1b", "Entry B", false},
    {"the form left: the description stays", "bNew\r\x1b", "New", true},
    {"a blank description is taken", "b \r\r\r\r", "", true},
    {"accepted as it was", "b\r\r\r\r", "Entry B", true},
};

class EditOutcomeTest : public EditItemTest, public testing::WithParamInterface<EditCase> {};

TEST_P(EditOutcomeTest, KeepsWhatWasTakenBeforeTheEditEnded) {
  const EditCase& c = GetParam();
  fake::push_text(c.keys);
  run(menudata::edit_item);
  std::string expected = c.description;
  expected.resize(menudata::DESCRIPTION_LEN, ' ');
  EXPECT_EQ(description(1), expected);
  EXPECT_EQ(text_at(16, 8, 22), expected);
  EXPECT_EQ(menudata::menu_state.data_modified, c.modified);
  EXPECT_EQ(ui::field_text(item(1).path), "C:\\PB.COM");
}

INSTANTIATE_TEST_SUITE_P(Editor, EditOutcomeTest, testing::ValuesIn(edit_cases),
                         fixture::CaseName());

TEST_F(EditItemTest, AProtectedEntryAsksItsPasswordAndKeepsIt) {
  protect(1, "pw");
  fake::push_text("bpw\rNew\r\r-q\r");
  run(menudata::edit_item);
  EXPECT_EQ(description(1).substr(0, 4), "New ");
  EXPECT_EQ(ui::field_text(item(1).parameters), "-q");
  EXPECT_EQ(plain_password(1), "pw");

  // Three wrong passwords: nothing is edited.
  menudata::menu_state.data_modified = false;
  fake::push_text("bx\ry\rz\r");
  run(menudata::edit_item);
  EXPECT_EQ(description(1).substr(0, 4), "New ");
  EXPECT_FALSE(menudata::menu_state.data_modified);
}

class ItemPasswordTest : public EditItemTest {};

TEST_F(ItemPasswordTest, ASecondTypingThatDiffersIsShownInABox) {
  fake::push_text("asecret\rsecrte\r");
  // The pause holds Esc back until the box is up. The box also closes without a key, as the
  // mismatch cases in the table further down rely on.
  fake::pause(500);
  fake::push_key(platform::KEY_ESC);  // closes the box early
  run(menudata::change_item_password);
  EXPECT_TRUE(fixture::was_shown(" Passwords do not match. "));
  EXPECT_EQ(plain_password(0), "");
}

TEST_F(ItemPasswordTest, ThePasswordDialogShowsTheEntry) {
  // The letter alone picks the entry; the command then waits for the new password with the dialog
  // open.
  fake::push_text("a");
  EXPECT_TRUE(runs_out_of_input(menudata::change_item_password));
  EXPECT_NE(fixture::shown_row(2).find(" Add - Delete - Change  Password "), std::string::npos);
  EXPECT_EQ(fixture::shown_row(3).substr(18, 26), "[A] Entry A               ");
  EXPECT_EQ(ui::key_loop.current_topic, "password");
}

struct PasswordCase {
  const char* name;
  const char* old_password;
  const char* keys;
  const char* password;
  bool modified;
};

const PasswordCase password_cases[] = {
    // A new password is typed twice.
    {"new", "", "asecret\rsecret\r", "secret", true},
    {"the key after the tenth ends it", "", "a0123456789x0123456789\r", "0123456789", true},
    {"removing one asks nothing more", "", "a\r", "", true},
    {"Esc at the new one", "", "asecret\x1b", "", false},
    {"Esc at the letter", "", "\x1b", "", false},
    {"changed", "old", "bold\rnew\rnew\r", "new", true},
    {"removed", "old", "bold\r\r", "", true},
    {"removed by blanks", "old", "bold\r   \r", "", true},
    {"Esc at the changed one", "old", "bold\rnew\x1b", "old", false},
    {"the old password refused", "old", "bOLD\rx\ry\r", "old", false},
    // A second typing that differs, or Esc there, changes nothing.
    {"new one typed differently", "", "asecret\rsecrte\r", "", false},
    {"changed one typed differently", "old", "bold\rnew\rnwe\r", "old", false},
    {"Esc at the second typing", "old", "bold\rnew\r\x1b", "old", false},
};

class PasswordChangeTest : public ItemPasswordTest,
                           public testing::WithParamInterface<PasswordCase> {};

TEST_P(PasswordChangeTest, SetsChangesOrRemovesIt) {
  const PasswordCase& c = GetParam();
  protect(1, c.old_password);
  fake::push_text(c.keys);
  run(menudata::change_item_password);
  const int index = c.keys[0] == 'b' ? 1 : 0;
  EXPECT_EQ(plain_password(index), c.password);
  EXPECT_EQ(menudata::menu_state.data_modified, c.modified);
  EXPECT_EQ(ui::field_text(item(index).path), index == 0 ? "C:\\PA.COM" : "C:\\PB.COM");
}

INSTANTIATE_TEST_SUITE_P(Editor, PasswordChangeTest, testing::ValuesIn(password_cases),
                         fixture::CaseName());

}  // namespace
