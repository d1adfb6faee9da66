#include "zph/mouse_menu.h"

#include <gtest/gtest.h>

#include "zph/browser_test_fixture.h"
#include "zph/commands.h"

using browser_test::Browser;
using browser_test::Numbered;
using testing_support::Read_File;
namespace key = browser_test::key;

namespace {

constexpr int L = 1, R = 2, Both = 3;

// The key name a click (press and release in one read) on a 0-based cell
// gives on the main screen.
std::string Key_Of_Click(Browser& b, int col, int row, int buttons) {
  b.Click(col, row, buttons);
  b.con.Wait_Input();
  return zph::Mouse_Command(b.z);
}

TEST(Mouse_Poll, HotSpotsGiveTheirKeyNames) {
  struct Spot {
    bool file_list;
    int rows;
    int col, row, buttons;
    const char* key;
  };
  const Spot spots[] = {
      // Taglines: the highlighted row (row 1 of the list, screen row 6) picks it.
      {false, 25, 2, 6, L, "ENTER"},     {false, 25, 77, 6, L, "ENTER"},  {false, 25, 1, 6, L, ""},
      {false, 25, 78, 6, L, ""},         {false, 25, 2, 6, R, ""},
      // The list frame pages.
      {false, 25, 2, 24, L, "PAGE DOWN"}, {false, 25, 77, 24, L, "PAGE DOWN"}, {false, 25, 1, 24, L, ""},
      {false, 25, 78, 24, L, ""},        {false, 25, 40, 24, R, "CTRL END"}, {false, 25, 40, 5, L, "PAGE UP"},
      {false, 25, 40, 5, R, "CTRL HOME"}, {false, 25, 40, 24, Both, ""},   {false, 50, 40, 49, L, "PAGE DOWN"},
      {false, 50, 40, 49, R, "CTRL END"}, {false, 50, 40, 24, L, ""},
      // The "F1=Help" label.
      {false, 25, 7, 2, L, "F1"},         {false, 25, 13, 2, L, "F1"},      {false, 25, 6, 2, L, ""},
      {false, 25, 14, 2, L, ""},          {false, 25, 7, 2, R, ""},         {true, 25, 7, 2, L, "F1"},
      // The title box: back to the file list, with either button.
      {false, 25, 21, 1, L, "S"},         {false, 25, 59, 3, R, "S"},       {false, 25, 40, 2, L, "S"},
      {false, 25, 20, 2, L, ""},          {false, 25, 60, 2, L, ""},        {false, 25, 40, 2, Both, ""},
      {true, 25, 40, 2, L, ""},
      // The file list: its bar's row and its box's borders.
      {true, 25, 34, 6, L, "ENTER"},      {true, 25, 45, 6, L, "ENTER"},    {true, 25, 33, 6, L, ""},
      {true, 25, 46, 6, L, ""},           {true, 25, 33, 24, L, "PAGE DOWN"}, {true, 25, 46, 24, L, "PAGE DOWN"},
      {true, 25, 32, 24, L, ""},          {true, 25, 47, 24, L, ""},        {true, 25, 40, 5, R, "CTRL HOME"},
      {true, 25, 2, 24, L, ""},
      // Nowhere in particular.
      {false, 25, 5, 0, L, ""},           {false, 25, 70, 2, L, ""},
  };
  for (const Spot& s : spots) {
    SCOPED_TRACE(std::string(s.file_list ? "file list" : "taglines") + ", " + std::to_string(s.rows) +
                 " rows, cell " + std::to_string(s.col) + "," + std::to_string(s.row) + " buttons " +
                 std::to_string(s.buttons));
    Browser b(s.rows);
    b.With_Mouse();
    b.Tag_File("A.TAG", Numbered(200));
    b.Tag_File("B.TAG", Numbered(3));
    if (s.file_list) b.Start();
    else b.Open({});
    EXPECT_EQ(Key_Of_Click(b, s.col, s.row, s.buttons), s.key);
    EXPECT_EQ(b.z.Store.File_Mode, s.file_list);
  }
}

TEST(Mouse_Poll, AClickOnARowMovesTheBarOnlyWhereThereIsAnEntry) {
  struct Case {
    bool file_list;
    int row;       // screen row clicked
    int bar_row;   // list row of the bar afterwards
  };
  const Case cases[] = {
      {false, 8, 3}, {false, 7, 2}, {false, 9, 1}, {false, 10, 1}, {false, 23, 1},
      {true, 7, 2},  {true, 8, 1},  // the file list has two entries
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file_list ? "file list" : "taglines") + ", row " + std::to_string(c.row));
    Browser b;
    b.With_Mouse();
    b.Tag_File("A.TAG", Numbered(3));
    b.Tag_File("B.TAG", Numbered(3));
    if (c.file_list) b.Start();
    else b.Open({});
    EXPECT_EQ(Key_Of_Click(b, 40, c.row, L), "");
    EXPECT_EQ(zph::Cur_Row(b.z.Store), c.bar_row);
    if (!c.file_list) {
      EXPECT_EQ(b.Bar_Rows(), std::vector<int>{c.bar_row});
    }
  }
}

// Through the browse loop: what a click gives is dispatched as that key.
TEST(Mouse_Poll, ClicksActAsTheirKeys) {
  Browser b;
  b.With_Mouse();
  b.Tag_File("A.TAG", Numbered(40));
  b.Tag_File("B.TAG", Numbered(3));
  b.Start();
  b.Click(40, 6);  // ENTER on the first file
  b.Keys({});
  EXPECT_FALSE(b.z.Store.File_Mode);
  b.Click(40, 24);  // PAGE DOWN
  b.Keys({});
  EXPECT_EQ(b.z.Store.Tag_Screen, 1);
  b.Click(40, 24, R);  // CTRL END
  b.Keys({});
  b.Expect_Position(0, 2, 4, "Line 40");
  b.Click(40, 2);  // S
  b.Keys({});
  EXPECT_TRUE(b.z.Store.File_Mode);
}

// A terminal that never reports the release cannot hold zph: the wait for
// the release ends on a key, and the key then does its work.
TEST(Mouse_Poll, TheWaitForTheReleaseEndsOnAKey) {
  Browser b;
  b.With_Mouse();
  b.Tag_File("A.TAG", Numbered(10));
  b.Open({});
  b.con.Push_Mouse(40 * 8, 8 * 8, 1);  // pressed on row 3, never let go
  b.con.Push_Key(key::Alt_X, 5);
  EXPECT_EQ(b.Keys({}), 0);
  EXPECT_EQ(b.z.Store.Tag_Row, 3);
}

TEST(Mouse_Poll, WithTheMouseOptionOffNothingIsReported) {
  Browser b;
  b.con.Set_Mouse_Present(true);
  b.z.Config.Mouse_On = 0;
  b.Tag_File("A.TAG", Numbered(10));
  b.Open({});
  EXPECT_FALSE(b.con.Modes().Mouse_Reporting);
  b.Click(40, 8);
  b.con.Push_Key(key::Down);
  b.Keys({});
  EXPECT_EQ(b.z.Store.Tag_Row, 2);
}

TEST(Mouse_Menu, ItsEntriesGiveTheirKeyNames) {
  for (int rows : {25, 24}) {
    Browser b(rows);
    b.With_Mouse();
    b.Tag_File("A.TAG", Numbered(3));
    b.Open({});
    auto text = b.con.Text_Rows();
    for (const zph::Menu_Entry& e : zph::Mouse_Menu_Entries()) {
      if (e.Result != zph::Menu_Result::Key) continue;
      // On 24 rows the menu leaves out its blank row 7: the entries are one
      // row higher.
      const int row = rows == 24 ? e.Row - 1 : e.Row;
      for (int col : {20, 58}) {
        SCOPED_TRACE(std::string(e.Text) + " at column " + std::to_string(col) + ", " + std::to_string(rows) +
                     " rows");
        b.con.Forget();
        b.Click(col, row);
        EXPECT_EQ(zph::Mouse_Menu(b.z), e.Key);
        ASSERT_FALSE(b.con.Seen.empty());
        EXPECT_EQ(b.con.Seen[0][size_t(row)].substr(22, std::string(e.Text).size()), e.Text);
        EXPECT_EQ(b.con.Text_Rows(), text);
        EXPECT_EQ(b.z.Win.Stack.size(), 2u);
      }
    }
  }
}

// On 24 rows the menu is the one of 25 rows without its blank row under the
// heading; "Quit ZPH." on its new row still ends the run.
TEST(Mouse_Menu, OnTwentyFourRowsItLeavesOutTheBlankRowUnderItsHeading) {
  std::vector<std::string> text[2], attrs[2];  // the window's columns
  for (int rows : {24, 25}) {
    Browser b(rows);
    b.With_Mouse();
    b.Tag_File("A.TAG", Numbered(3));
    b.Open({});
    b.con.Forget();
    b.Click(30, rows - 3);  // Exit this menu.
    EXPECT_EQ(zph::Mouse_Menu(b.z), "");
    ASSERT_FALSE(b.con.Seen.empty());
    for (int row = 0; row < rows; ++row) {
      if (rows == 25 && row == 7) continue;
      text[rows - 24].push_back(b.con.Seen[0][size_t(row)].substr(20, 41));
      attrs[rows - 24].push_back(b.con.Seen_Attrs[0][size_t(row)].substr(40, 82));
    }
    b.Click(66, 3);
    b.Click(21, rows - 2);  // Quit ZPH.
    EXPECT_EQ(b.Keys({}), 0);
  }
  EXPECT_EQ(text[0], text[1]);
  EXPECT_EQ(attrs[0], attrs[1]);
}

TEST(Mouse_Menu, ItsWindowTextsAndColours) {
  Browser b;
  b.With_Mouse();
  b.Tag_File("A.TAG", Numbered(3));
  b.Open({});
  b.con.Forget();
  b.Click(30, 22);  // Exit this menu.
  EXPECT_EQ(zph::Mouse_Menu(b.z), "");
  const auto& s = b.con.Seen[0];
  EXPECT_EQ(uint8_t(s[5][20]), 0xC9);
  EXPECT_EQ(uint8_t(s[24][60]), 0xBC);
  EXPECT_EQ(s[6].substr(35, 11), "Mouse Menu.");
  EXPECT_EQ(s[8].substr(22, 28), "Save Tagline in B1FF Format.");
  EXPECT_EQ(s[23].substr(22, 9), "Quit ZPH.");
  EXPECT_EQ(b.con.Seen_Attr(0, 20, 5), b.Slots(19, 20));
  EXPECT_EQ(b.con.Seen_Attr(0, 21, 10), b.Slots(19, 20));
  EXPECT_EQ(b.con.Seen_Attr(0, 22, 7), b.Slots(22, 22));
  EXPECT_EQ(b.con.Seen_Attr(0, 22, 8), b.Slots(21, 22));
  EXPECT_EQ(b.con.Seen_Attr(0, 35, 6), b.Slots(21, 22));
}

// "Exit this menu." closes it only up to column 38; further right the menu
// stays, and the next click (on "Find Word.") counts.
TEST(Mouse_Menu, ExitClosesItOnlyUpToColumn38) {
  const std::pair<int, const char*> cases[] = {{20, ""}, {38, ""}, {39, "F"}, {58, "F"}, {19, "F"}};
  for (auto [col, result] : cases) {
    SCOPED_TRACE("column " + std::to_string(col));
    Browser b;
    b.With_Mouse();
    b.Tag_File("A.TAG", Numbered(3));
    b.Open({});
    b.Click(col, 22);
    b.Click(30, 18);
    EXPECT_EQ(zph::Mouse_Menu(b.z), result);
    EXPECT_EQ(b.z.Win.Stack.size(), 2u);
  }
}

TEST(Mouse_Menu, AKeyClosesItAndTheMainLoopHandlesTheKey) {
  Browser b;
  b.With_Mouse();
  b.Tag_File("A.TAG", Numbered(10));
  b.Open({});
  auto text = b.con.Text_Rows();
  b.Click(66, 3);  // the "Mouse Menu" label
  b.con.Push_Key(key::Down, 3);
  b.Keys({});
  EXPECT_EQ(b.z.Win.Stack.size(), 2u);
  EXPECT_EQ(b.z.Store.Tag_Row, 2);
}

TEST(Mouse_Menu, AnEntryIsDispatchedAndQuitEndsTheRun) {
  {
    Browser b;
    b.With_Mouse();
    b.Tag_File("A.TAG", {"Hello there"});
    b.Open({});
    b.con.Forget();
    b.Click(66, 3);
    b.Click(30, 10);  // Save Tagline in Uppercase Format.
    b.con.Push_Key(key::Esc);
    b.Keys({});
    EXPECT_TRUE(b.con.Was_Shown(2, 13, "HELLO THERE"));
    EXPECT_EQ(b.z.Win.Stack.size(), 2u);
    EXPECT_FALSE(b.Has_Reply());
  }
  {
    Browser b;
    b.With_Mouse();
    b.Tag_File("A.TAG", {"Hello there"});
    b.Open({});
    b.Click(66, 3);
    b.Click(21, 23);  // Quit ZPH.
    EXPECT_EQ(b.Keys({}), 0);
    EXPECT_FALSE(b.Has_Reply());
  }
}

}  // namespace
