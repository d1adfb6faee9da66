#include "zph/help_screens.h"

#include <gtest/gtest.h>

#include "suite_version.h"
#include "testsupport/recording_runner.h"
#include "zph/browser_test_fixture.h"

using browser_test::Browser;
using browser_test::Numbered;
namespace key = browser_test::key;
using Grid = std::vector<std::string>;

namespace {

// The help page on the screen: 1 to 3 by its heading, 0 for none.
int Page_Shown(const std::vector<std::string>& screen, int rows) {
  const int r = rows / 2;
  for (int p = 1; p <= 3; ++p)
    if (screen[size_t(r - 6)].compare(31, 18, "Help Menu - Page " + std::to_string(p)) == 0) return p;
  return 0;
}

TEST(Help, PagesFollowTheKeysAndTheScreenComesBackExactly) {
  using namespace key;
  // Each key, and the page shown when the next key is read (0: help closed).
  const std::pair<host::Bios_Key, int> steps[] = {
      {F1, 1},      {Page_Up, 1},   {Page_Down, 2}, {Ch('x'), 2},      {Page_Down, 3},
      {Page_Down, 3}, {Page_Up, 2}, {Enter, 2},     {Page_Up, 1},      {Page_Up, 1},
      {Page_Down, 2}, {Esc, 0},     {Down, 0},
  };
  for (int rows : {25, 50}) {
    SCOPED_TRACE(std::to_string(rows) + " rows");
    Browser b(rows);
    b.Tag_File("A.TAG", Numbered(40));
    b.Open({});
    auto text = b.con.Text_Rows();
    auto attrs = b.con.Attr_Rows();
    b.con.Forget();
    std::vector<host::Bios_Key> keys;
    for (auto& s : steps) keys.push_back(s.first);
    b.Keys(keys);
    // Seen[i] is the screen as key i was read.
    ASSERT_EQ(b.con.Seen.size(), std::size(steps));
    EXPECT_EQ(Page_Shown(b.con.Seen[0], rows), 0);
    for (size_t i = 0; i + 1 < std::size(steps); ++i)
      EXPECT_EQ(Page_Shown(b.con.Seen[i + 1], rows), steps[i].second) << "after key " << i;
    // ESC left the main screen as it was (the DOWN after it moved the bar).
    EXPECT_EQ(b.con.Seen.back(), text);
    EXPECT_EQ(b.con.Seen_Attrs.back(), attrs);
    EXPECT_EQ(b.z.Win.Stack.size(), 2u);
    EXPECT_EQ(b.z.Store.Tag_Row, 2);
  }
}

TEST(Help, PagesHaveTheirWindowTextsAndColours) {
  for (int rows : {25, 50}) {
    SCOPED_TRACE(std::to_string(rows) + " rows");
    const int r = rows / 2;
    Browser b(rows);
    b.Tag_File("A.TAG", Numbered(3));
    b.Open({});
    b.con.Forget();
    b.Keys({key::F1, key::Page_Down, key::Page_Down, key::Esc});
    const auto& p1 = b.con.Seen[1];
    const auto& p3 = b.con.Seen[3];
    EXPECT_EQ(uint8_t(p1[size_t(r - 7)][8]), 0xC9);  // the frame: rows r - 7 to r + 12, columns 8 to 71
    EXPECT_EQ(uint8_t(p1[size_t(r + 12)][71]), 0xBC);
    EXPECT_EQ(p1[size_t(r - 2)].substr(10, 39), "F10             = Boss Key. (Dos Shell)");
    EXPECT_EQ(p1[size_t(r + 8)].substr(10, 44), "ALT + C         = Run Configuration Program.");
    EXPECT_EQ(p1[size_t(r + 10)].substr(10, 49), "Page Down For Next Page, or ESC to return to ZPH.");
    EXPECT_EQ(b.con.Seen[2][size_t(r + 10)].substr(9, 62),
              "Page Up for Previous, Page Down for Next, ESC to return to ZPH");
    EXPECT_EQ(p3[size_t(r + 7)].substr(10, 58), "CTRL + S        = Save all the taglines in multiple files.");
    EXPECT_EQ(p3[size_t(r + 8)].substr(9, 63), std::string(62, ' ') + "\xBA") << "page 3 has no line there";
    EXPECT_EQ(b.con.Seen_Attr(1, 8, r - 7), b.Slots(19, 20));
    EXPECT_EQ(b.con.Seen_Attr(1, 9, r), b.Slots(19, 20));
    EXPECT_EQ(b.con.Seen_Attr(1, 10, r), b.Slots(21, 22));
    EXPECT_EQ(b.con.Seen_Attr(1, 69, r + 11), b.Slots(21, 22));
    EXPECT_EQ(b.con.Seen_Attr(1, 31, r - 6), b.Slots(23, 22));
    EXPECT_EQ(b.con.Seen_Attr(1, 10, r + 10), b.Slots(23, 22));
  }
}

TEST(Help, FooterPhrasesAreMouseButtons) {
  struct Click {
    int page;    // the page clicked on
    int col;     // 0-based column on the footer row
    int buttons;
    int then;    // the page shown afterwards, 0: help closed
  };
  const Click clicks[] = {
      {1, 10, 1, 2}, {1, 32, 1, 2}, {1, 33, 1, 1}, {1, 38, 1, 0}, {1, 57, 1, 0}, {1, 58, 1, 1},
      {1, 10, 2, 1}, {1, 10, 3, 1}, {2, 9, 1, 1},  {2, 29, 1, 1}, {2, 30, 1, 3}, {2, 49, 1, 3},
      {2, 50, 1, 0}, {2, 69, 1, 0}, {2, 8, 1, 2},  {3, 10, 1, 2}, {3, 34, 1, 2}, {3, 35, 1, 3},
      {3, 40, 1, 0}, {3, 59, 1, 0}, {3, 60, 1, 3},
  };
  for (int rows : {24, 25, 50}) {
    const int r = rows / 2;
    // On 24 rows the footer is one row higher (the page leaves a row out).
    const int footer_row = rows == 24 ? r + 9 : r + 10;
    for (const Click& c : clicks) {
      SCOPED_TRACE(std::to_string(rows) + " rows, page " + std::to_string(c.page) + " column " +
                   std::to_string(c.col) + " buttons " + std::to_string(c.buttons));
      Browser b(rows);
      b.With_Mouse();
      b.Tag_File("A.TAG", Numbered(3));
      b.Open({});
      b.con.Push_Key(key::F1);
      for (int p = 1; p < c.page; ++p) b.con.Push_Key(key::Page_Down);
      b.Click(c.col, footer_row, c.buttons);
      b.Keys({});
      EXPECT_EQ(Page_Shown(b.con.Text_Rows(), rows), c.then);
      EXPECT_EQ(b.z.Win.Stack.size(), c.then == 0 ? 2u : 3u);
    }
  }
}

// On 24 rows the help pages and the About screen are those of 25 rows
// without the blank row under their heading (row r - 5): the window is one
// row shorter and what was below that row is one row higher.
TEST(Info_Screens, OnTwentyFourRowsEachLeavesOutTheBlankRowUnderItsHeading) {
  Grid text[2], attrs[2];  // the window's columns, each screen under the other
  for (int rows : {24, 25}) {
    Browser b(rows);
    b.Tag_File("A.TAG", Numbered(40));
    b.Open({});
    b.con.Forget();
    b.Keys({key::F1, key::Page_Down, key::Page_Down, key::Esc, key::F2, key::Esc});
    ASSERT_EQ(b.con.Seen.size(), 6u);
    for (int i : {1, 2, 3, 5}) {  // pages 1 to 3 and About, as the next key was read
      for (int row = 0; row < rows; ++row) {
        if (rows == 25 && row == 12 - 5) continue;
        text[rows - 24].push_back(b.con.Seen[size_t(i)][size_t(row)].substr(8, 64));
        attrs[rows - 24].push_back(b.con.Seen_Attrs[size_t(i)][size_t(row)].substr(16, 128));
      }
    }
  }
  EXPECT_EQ(text[0], text[1]);
  EXPECT_EQ(attrs[0], attrs[1]);
}

TEST(Help, F10RunsTheShellOnceAndTheSamePageComesBack) {
  Browser b;
  testing_support::Recording_Runner runner;
  b.z.Runner = &runner;
  b.Tag_File("A.TAG", Numbered(3));
  b.Open({});
  b.con.Forget();
  b.Keys({key::F1, key::Page_Down, key::F10, key::Esc});
  EXPECT_EQ(runner.Calls.size(), 1u);
  ASSERT_EQ(b.con.Seen.size(), 4u);
  EXPECT_EQ(b.con.Seen[3], b.con.Seen[2]) << "page 2 as it was";
  EXPECT_EQ(Page_Shown(b.con.Text_Rows(), 25), 0);
}

TEST(About, ShowsTheVersionAndItsTextAndLeavesWithEsc) {
  for (int rows : {25, 50}) {
    SCOPED_TRACE(std::to_string(rows) + " rows");
    const int r = rows / 2;
    Browser b(rows);
    b.Tag_File("A.TAG", Numbered(3));
    b.Open({});
    auto text = b.con.Text_Rows();
    b.con.Forget();
    b.Keys({key::F2, key::Ch('x'), key::Esc});
    const auto& s = b.con.Seen[1];
    const std::string heading = std::string(" About ZPH V") + lib::Suite_Version + " ";
    EXPECT_EQ(s[size_t(r - 6)].substr(31, heading.size()), heading);
    EXPECT_EQ(s[size_t(r - 4)].substr(10, 59), " Well I have added a few things to this Version, but mainly");
    EXPECT_EQ(s[size_t(r)].substr(10, 40), "other minor modifications and additions.");
    EXPECT_EQ(s[size_t(r - 5)].substr(10, 60), std::string(60, ' '));
    EXPECT_EQ(s[size_t(r + 1)].substr(10, 60), std::string(60, ' '));
    EXPECT_EQ(uint8_t(s[size_t(r - 7)][8]), 0xC9);
    EXPECT_EQ(b.con.Seen_Attr(1, 8, r - 7), b.Slots(24, 25));
    EXPECT_EQ(b.con.Seen_Attr(1, 9, r), b.Slots(24, 25));
    EXPECT_EQ(b.con.Seen_Attr(1, 10, r - 4), b.Slots(26, 27));
    EXPECT_EQ(b.con.Seen_Attr(1, 32, r - 6), b.Slots(28, 27));
    EXPECT_EQ(b.con.Seen_Attr(1, 43, r - 6), b.Slots(28, 27));
    EXPECT_EQ(Page_Shown(b.con.Seen[2], rows), 0);
    EXPECT_EQ(b.con.Seen[2], b.con.Seen[1]) << "x does nothing";
    EXPECT_EQ(b.con.Text_Rows(), text);
  }
}

TEST(About, F10AndAltCRunTheirPrograms) {
  testing_support::Temp_Dir here(true);  // no zph_cfg in the current folder
  testing_support::Temp_Dir bin;
  testing_support::Write_File(bin / "zph_cfg", "#!/bin/sh\n");
  chmod((bin / "zph_cfg").c_str(), 0755);
  Browser b;
  testing_support::Recording_Runner runner;
  b.z.Runner = &runner;
  b.z.Program_Dir = bin.Path();
  b.Tag_File("A.TAG", Numbered(3));
  b.Open({});
  b.Keys({key::F2, key::F10, key::Alt_C, key::Esc});
  ASSERT_EQ(runner.Calls.size(), 2u);
  EXPECT_EQ(runner.Calls[0].Program, zph::Find_Shell());
  EXPECT_EQ(runner.Calls[1].Program, bin / "zph_cfg");
  EXPECT_TRUE(runner.Calls[1].Args.empty());
  EXPECT_EQ(b.z.Win.Stack.size(), 2u);
}

// The click that closes the About screen does nothing else: the main
// screen looks at the mouse again only once the button is let go.
TEST(About, AClickThatClosesItActsOnce) {
  for (int row : {6, 8}) {  // on the highlighted row (ENTER) and on another (the bar would move)
    SCOPED_TRACE("row " + std::to_string(row));
    Browser b;
    b.With_Mouse();
    b.Tag_File("A.TAG", Numbered(10));
    b.Open({});
    b.con.Push_Key(key::F2);
    b.con.Push_Mouse(10 * 8, row * 8, 1);      // pressed on the list under the window
    b.con.Push_Mouse(10 * 8, row * 8, 0, 5);  // and let go a little later
    b.Keys({});
    EXPECT_EQ(b.z.Win.Stack.size(), 2u) << "no confirm window";
    EXPECT_EQ(b.z.Store.Tag_Row, 1);
    EXPECT_EQ(b.Bar_Rows(), std::vector<int>{1});
  }
}

TEST(About, BothButtonsHeldRunTheShellOnce) {
  Browser b;
  b.With_Mouse();
  testing_support::Recording_Runner runner;
  b.z.Runner = &runner;
  b.Tag_File("A.TAG", Numbered(3));
  b.Open({});
  b.con.Push_Key(key::F2);
  b.con.Push_Mouse(300, 100, 3);  // both held, and never a release
  b.con.Push_Key(key::Esc, 20);
  b.con.Push_Key(key::Esc, 20);
  b.Keys({});
  EXPECT_EQ(runner.Calls.size(), 1u);
  EXPECT_EQ(b.z.Win.Stack.size(), 2u);
}

}  // namespace

namespace {

// A window that cannot be opened ends the run with kind 3, naming the screen.
TEST(Info_Screens, AWindowThatCannotOpenEndsTheRunNamingTheScreen) {
  struct Case {
    const char* procedure;
    std::vector<host::Bios_Key> keys;  // the last one needs the window that fails
    bool mouse_menu = false;
  };
  const Case cases[] = {
      {"Help", {key::F1}},
      {"Help2", {key::F1, key::Page_Down}},
      {"Help3", {key::F1, key::Page_Down, key::Page_Down}},
      {"About_ZPH", {key::F2}},
      {"Boss_Key", {key::F10}},
      {"Mouse Pressed", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.procedure);
    Browser b;
    b.With_Mouse();
    testing_support::Recording_Runner runner;
    b.z.Runner = &runner;
    b.Tag_File("A.TAG", Numbered(3));
    b.Open({});
    // The window the last key needs finds no room: the room runs out as
    // that key arrives (one help page takes the place of another).
    size_t keys_seen = 0;
    auto hook = b.con.On_Input;
    b.con.On_Input = [&](const host::Input_Note& n) {
      if (n.Key && ++keys_seen == c.keys.size()) b.z.Win.Window_Limit = int(b.z.Win.Stack.size()) - 1;
      return hook(n);
    };
    if (c.mouse_menu) b.z.Win.Window_Limit = int(b.z.Win.Stack.size());
    for (auto k : c.keys) b.con.Push_Key(k);
    if (c.mouse_menu) b.Click(66, 3);
    testing::internal::CaptureStdout();
    int code = b.Keys({});
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 3);
    EXPECT_NE(out.find(std::string("Window Open error in procedure ") + c.procedure + "."), std::string::npos)
        << out;
    EXPECT_TRUE(runner.Calls.empty());
  }
}

}  // namespace
