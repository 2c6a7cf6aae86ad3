#include "menudata/item_form.h"

#include <string>

#include "fixture/case_name.h"
#include "menudata/items.h"
#include "menudata/password.h"
#include "platform/fake.h"
#include "shell/screen_fixture.h"
#include "ui/fixed_text.h"

namespace {

namespace fake = platform::fake;
using menudata::items;

std::string scrambled(std::string plain) {
  // scramble_password gets a bare pointer, so the buffer must have the full field size first. The
  // c_str() copy then ends at the first NUL, as a field read back as text does.
  plain.resize(menudata::PASSWORD_SIZE, '\0');
  menudata::scramble_password(plain.data());
  return std::string(plain.c_str());
}

class ItemFormTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    give_items(1);
    ui::set_field(items[0].parameters, "old args");
    draw();
  }
  static std::string path() { return std::string(ui::field_text(items[0].path)); }
  static std::string parameters() { return std::string(ui::field_text(items[0].parameters)); }
  static std::string password() { return std::string(ui::field_text(items[0].password)); }
};

TEST_F(ItemFormTest, TheFormShowsItsPromptsAndTheCurrentValues) {
  // With no key queued, true means the form was still waiting for input, so what it drew is left
  // on screen for the checks below.
  EXPECT_TRUE(runs_out_of_input([] { menudata::item_form(0); }));
  EXPECT_EQ(static_cast<std::uint8_t>(fake::char_at(6, 7)), 0xD6);
  EXPECT_EQ(static_cast<std::uint8_t>(fake::char_at(72, 14)), 0xBD);
  EXPECT_EQ(text_at(36, 8, 9), " Entry A ");
  EXPECT_EQ(attr_at(36, 8), 0x34);
  EXPECT_EQ(text_at(17, 9, 40), " Enter the full path  (C:\\QPRO\\Q.EXE).  ");
  EXPECT_EQ(attr_at(17, 9), 0x31);
  EXPECT_EQ(text_at(9, 10, 10), "C:\\PA.COM ");
  EXPECT_TRUE(row_attr_is(9, 10, 60, 0x1E)) << "the path field";
  EXPECT_EQ(text_at(17, 11, 42), " Enter program parameters (taxfile.wq1).  ");
  EXPECT_EQ(text_at(9, 12, 8), "old args");
  EXPECT_EQ(attr_at(9, 12), 0x31);
  EXPECT_EQ(text_at(17, 13, 45), " Enter password if desired - ENTER for none. ");
  EXPECT_EQ(text_at(9, 14, 19), std::string(19, ' '));
}

struct FormCase {
  const char* name;
  const char* keys;
  int result;
  const char* path;
  const char* parameters;
  std::string password;  // as stored
};

const FormCase form_cases[] = {
    // Case is part of a Linux name: the path keeps it as typed.
    {"path and parameters keep their case", "~/bin/Run.sh\rMixed Case\r\r", 1, "~/bin/Run.sh",
     "Mixed Case", ""},
    {"blank fields become empty", "   \r  \r   \r", 1, "", "", ""},
    {"other keys show the field again", "\tX\r\r\r", 1, "X", "old args", ""},
    {"Esc at the path", "NEW\r\x1b", 27, "C:\\PA.COM", "old args", ""},
    {"Esc at the password", "\r\rabc\x1b", 27, "C:\\PA.COM", "old args", ""},
    {"a confirmed password", "\r\rabc\rabc\r", 1, "C:\\PA.COM", "old args", scrambled("abc")},
    {"a wrong confirmation asks again", "\r\rabc\rabd\rzxyz\rxyz\r", 1, "C:\\PA.COM", "old args",
     scrambled("xyz")},
};

class FormFieldsTest : public ItemFormTest, public testing::WithParamInterface<FormCase> {};

TEST_P(FormFieldsTest, AreStoredOnlyWhenTheFormIsCompleted) {
  const FormCase& c = GetParam();
  fake::push_text(c.keys);
  int result = -99;
  runs_out_of_input([&] { result = menudata::item_form(0); });
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(path(), c.path);
  EXPECT_EQ(parameters(), c.parameters);
  EXPECT_EQ(password(), c.password);
  EXPECT_EQ(std::string(ui::field_text(items[0].description)).substr(0, 8), "Entry A ");
}

INSTANTIATE_TEST_SUITE_P(Form, FormFieldsTest, testing::ValuesIn(form_cases), fixture::CaseName());

TEST_F(ItemFormTest, AProtectedEntryShowsThatItIsProtected) {
  ui::set_field(items[0].password, scrambled("secret"));
  fake::push_text("X");
  EXPECT_TRUE(runs_out_of_input([] { menudata::item_form(0); }));
  EXPECT_EQ(text_at(9, 14, 19), "Password protected!");
}

TEST_F(ItemFormTest, AProtectedEntryKeepsItsPasswordAndIsNotAskedForOne) {
  ui::set_field(items[0].password, scrambled("secret"));
  fake::push_text("X\rY\r");
  int result = 0;
  EXPECT_FALSE(runs_out_of_input([&] { result = menudata::item_form(0); }));
  EXPECT_EQ(result, 1);
  EXPECT_EQ(path(), "X");
  EXPECT_EQ(parameters(), "Y");
  EXPECT_EQ(password(), scrambled("secret"));
}

TEST_F(ItemFormTest, WithoutMemoryTheFormReportsAndReturns0) {
  // No keys are queued, so the false below also shows that the form gives up before asking for
  // anything.
  fake::fail_allocations(1);
  int result = -99;
  EXPECT_FALSE(runs_out_of_input([&] { result = menudata::item_form(0); }));
  EXPECT_EQ(result, 0);
  EXPECT_EQ(path(), "C:\\PA.COM");
}

}  // namespace
