/*
 * Checks the window layer against a headless console by reading back its text and attribute rows.
 * Each fixture test starts from a screen of dots in attribute 07, so any touched cell shows. The
 * tests cover start-up size and cursor, window stacking with exact restore, handle reuse and
 * limits, frames and boxes, and the text device's wrapping, scrolling and control bytes. They also
 * cover attribute arithmetic, a layout with a left-out row, and Redraw_Screen replaying
 * Screen_Parts.
 */
#include "lib/windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/headless_console.h"

namespace {

using Grid = std::vector<std::string>;

// A row of `n` cells of one attribute as Attr_Rows shows it.
std::string Attr_Run(const char* hex, int n) {
  // Attr_Rows shows each cell as two hex digits, so ("1F", 3) gives "1F1F1F".
  std::string s;
  for (int i = 0; i < n; ++i) s += hex;
  return s;
}

// A small screen whose every cell is '.' in attribute 07, so that a test sees
// exactly which cells a drawing touched.
struct Windows_Screen : ::testing::Test {
  // A screen of 6 rows by 10 columns. w is initialised after con because members initialise in
  // declaration order.
  testing_support::Headless_Console con{6, 10};
  lib::Windows w = lib::Start_Windows(con);
  void SetUp() override {
    lib::Fill_Box(w, 0, 0, 9, 5, '.', 0x07);
  }
};

TEST(Windows_Start, TakesSizeAndCursorFromTheScreen) {
  testing_support::Headless_Console con(50, 80);
  con.Video().Cursor_Col = 12;
  con.Video().Cursor_Row = 7;
  lib::Windows w = lib::Start_Windows(con);
  EXPECT_EQ(w.Rows, 50);
  EXPECT_EQ(w.Cols, 80);
  EXPECT_EQ(w.Text_Attr, 7);
  EXPECT_EQ((std::vector<int>{w.Left, w.Top, w.Right, w.Bottom}), (std::vector<int>{0, 0, 79, 49}));
  EXPECT_EQ(w.Cursor_Col, 12);
  EXPECT_EQ(w.Write_X, 12);
  EXPECT_EQ(w.Write_Y, 7);

  lib::Hide_Cursor(w);  // below the 50-line screen
  // Hide_Cursor puts the row at Rows + 1, which is 51 on this screen.
  EXPECT_EQ(con.Video().Cursor_Row, 51);
  EXPECT_EQ(con.Video().Cursor_Col, 0);
  EXPECT_FALSE(con.Video().Cursor_Visible());
}

TEST_F(Windows_Screen, CloseRestoresTheScreenByteForByteAndTheCursor) {
  lib::Write_At(w, 0, 2, 0x1E, "some text here");
  lib::Color_Box(w, 1, 3, 8, 3, 0x70);  // a highlight bar
  lib::Set_Cursor(w, 4, 1);
  // The snapshot covers varied text, attributes and cursor, so the restore is checked on all of
  // them.
  const Grid text = con.Text_Rows(), attrs = con.Attr_Rows();

  // The first handle is 0.
  ASSERT_EQ(lib::Open_Window(w, 2, 1, 7, 4), 0);
  EXPECT_EQ(con.Text_Rows(), text) << "opening draws nothing";
  EXPECT_EQ((std::vector<int>{w.Left, w.Top, w.Right, w.Bottom}), (std::vector<int>{2, 1, 7, 4}));

  lib::Fill_Box(w, 2, 1, 7, 4, ' ', 0x4F);
  lib::Draw_Frame(w, 2, 1, 7, 4, 2, 0x4F);
  // The second window overlaps the first and reaches the screen's corner, so its saved cells
  // include the first window's frame.
  ASSERT_EQ(lib::Open_Window(w, 3, 2, 9, 5), 1);  // overlapping, nested
  lib::Fill_Box(w, 3, 2, 9, 5, '#', 0x5A);
  lib::Set_Cursor(w, 9, 5);
  lib::Set_Write_Pos(w, 3, 3);

  lib::Close_Window(w);
  // The cursor recorded when the inner window opened was (4,1), since the outer window never moved
  // it. Closing also brings back the outer bounds.
  EXPECT_EQ(con.Video().Cursor_Col, 4);
  EXPECT_EQ(con.Video().Cursor_Row, 1);
  EXPECT_EQ((std::vector<int>{w.Left, w.Top, w.Right, w.Bottom}), (std::vector<int>{2, 1, 7, 4}));
  lib::Close_Window(w);

  EXPECT_EQ(con.Text_Rows(), text);
  EXPECT_EQ(con.Attr_Rows(), attrs);
  EXPECT_EQ(con.Video().Cursor_Col, 4);
  EXPECT_EQ(con.Video().Cursor_Row, 1);
  EXPECT_EQ(w.Cursor_Col, 4);
  EXPECT_EQ((std::vector<int>{w.Left, w.Top, w.Right, w.Bottom}), (std::vector<int>{0, 0, 9, 5}));
  EXPECT_TRUE(w.Stack.empty());
  // The write position is not put back.
  EXPECT_EQ(w.Write_X, 3);
}

TEST_F(Windows_Screen, CloseWithoutRestoreLeavesTheCellsButResetsBoundsAndCursor) {
  lib::Set_Cursor(w, 1, 1);
  // The window covers the top two rows from column 0 to 3.
  lib::Open_Window(w, 0, 0, 3, 1);
  lib::Fill_Box(w, 0, 0, 3, 1, 'X', 0x07);
  lib::Set_Cursor(w, 5, 5);
  // Left_As_Drawn keeps the X cells, yet the bounds return to full width and the cursor to (1,1).
  lib::Close_Window(w, lib::Cells_Under::Left_As_Drawn);
  EXPECT_EQ(con.Text_Row(0), "XXXX......");
  EXPECT_EQ(w.Right, 9);
  EXPECT_EQ(con.Video().Cursor_Col, 1);
  EXPECT_EQ(con.Video().Cursor_Row, 1);
}

TEST_F(Windows_Screen, CloseWithNoWindowOpenDoesNothing) {
  // Bounds and cursor set with no window open must survive a close, and the next open still gets
  // handle 0.
  lib::Set_Bounds(w, 1, 1, 8, 4);
  lib::Set_Cursor(w, 3, 2);
  const Grid text = con.Text_Rows();
  lib::Close_Window(w);
  EXPECT_EQ(con.Text_Rows(), text);
  EXPECT_EQ((std::vector<int>{w.Left, w.Top, w.Right, w.Bottom}), (std::vector<int>{1, 1, 8, 4}));
  EXPECT_EQ(con.Video().Cursor_Col, 3);
  EXPECT_EQ(con.Video().Cursor_Row, 2);
  EXPECT_EQ(lib::Open_Window(w, 0, 0, 1, 1), 0);
}

TEST_F(Windows_Screen, HandlesAreTheLowestFreeOnes) {
  EXPECT_EQ(lib::Open_Window(w, 0, 0, 1, 1), 0);
  EXPECT_EQ(lib::Open_Window(w, 0, 0, 1, 1), 1);
  EXPECT_EQ(lib::Open_Window(w, 0, 0, 1, 1), 2);
  lib::Close_Window(w);
  // Closing handle 2 frees it, so it is given out again.
  EXPECT_EQ(lib::Open_Window(w, 0, 0, 1, 1), 2);
  lib::Close_Window(w);
  lib::Close_Window(w);
  // The two closes take off handles 2 and 1, leaving 0 open, so the lowest free handle is 1.
  EXPECT_EQ(lib::Open_Window(w, 0, 0, 1, 1), 1);
}

TEST_F(Windows_Screen, AFailedOpenChangesNothing) {
  // A limit of 1 makes the second open fail.
  w.Window_Limit = 1;
  lib::Set_Cursor(w, 2, 2);
  ASSERT_EQ(lib::Open_Window(w, 1, 1, 4, 4), 0);
  const Grid text = con.Text_Rows();
  EXPECT_EQ(lib::Open_Window(w, 5, 0, 9, 5), -1);
  EXPECT_EQ(w.Stack.size(), 1u);
  EXPECT_EQ((std::vector<int>{w.Left, w.Top, w.Right, w.Bottom}), (std::vector<int>{1, 1, 4, 4}));
  EXPECT_EQ(con.Text_Rows(), text);
  EXPECT_EQ(lib::Open_Window(w, 5, 0, 9, 5), -1) << "no handle was used up";
  lib::Close_Window(w);
  // With no window open the limit allows an open again, and handle 0 is free.
  EXPECT_EQ(lib::Open_Window(w, 5, 0, 9, 5), 0);
}

TEST_F(Windows_Screen, AtMost256WindowsAreOpen) {
  // Handles 0..255 on one-cell windows; the 257th open fails.
  for (int i = 0; i < 256; ++i) ASSERT_EQ(lib::Open_Window(w, 0, 0, 0, 0), i);
  EXPECT_EQ(lib::Open_Window(w, 0, 0, 0, 0), -1);
  lib::Close_Window(w);
  // Closing the top window frees 255, the only free handle below Max_Handles that the lowest-free
  // search reaches first.
  EXPECT_EQ(lib::Open_Window(w, 0, 0, 0, 0), 255);
}

TEST(Windows_Frame, DoubleFrameOnAFullWidthBox) {
  testing_support::Headless_Console con;
  lib::Windows w = lib::Start_Windows(con);
  lib::Fill_Box(w, 0, 0, 79, 24, '.', 0x07);
  // A five-row frame across all 80 columns: 78 horizontal cells between the corners, and the
  // inside untouched.
  lib::Draw_Frame(w, 0, 0, 79, 4, 2, 0x1F);
  const Grid t = con.Text_Rows(), a = con.Attr_Rows();
  const std::string horiz = "\xC9" + std::string(78, '\xCD') + "\xBB";
  const std::string side = "\xBA" + std::string(78, '.') + "\xBA";
  const std::string bottom = "\xC8" + std::string(78, '\xCD') + "\xBC";
  EXPECT_EQ(t[0], horiz);
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(t[r], side) << "row " << r;
  EXPECT_EQ(t[4], bottom);
  EXPECT_EQ(t[5], std::string(80, '.'));
  EXPECT_EQ(a[0], Attr_Run("1F", 80));
  EXPECT_EQ(a[2].substr(0, 4), "1F07") << "the inside keeps its attribute";
}

TEST_F(Windows_Screen, FrameStyles) {
  struct Case {
    int style;
    Grid rows;
  };
  const Case cases[] = {
      {1, {"\xDA\xC4\xC4\xBF", "\xB3..\xB3", "\xC0\xC4\xC4\xD9"}},
      {2, {"\xC9\xCD\xCD\xBB", "\xBA..\xBA", "\xC8\xCD\xCD\xBC"}},
      {3, {"\xB1\xB1\xB1\xB1", "\xB1..\xB1", "\xB1\xB1\xB1\xB1"}},
      {4, {"\xDB\xDB\xDB\xDB", "\xDB..\xDB", "\xDB\xDB\xDB\xDB"}},
  };
  for (const Case& c : cases) {
    // Refilling before each case keeps the cases independent.
    lib::Fill_Box(w, 0, 0, 9, 5, '.', 0x07);
    lib::Draw_Frame(w, 1, 1, 4, 3, c.style, 0x07);
    // Rows 1..3, columns 1..4 hold the frame; rows 0 and 4 show that nothing was drawn outside it.
    for (int r = 0; r < 3; ++r) EXPECT_EQ(con.Text_Row(r + 1).substr(1, 4), c.rows[size_t(r)]) << "style " << c.style;
    EXPECT_EQ(con.Text_Row(0), "..........");
    EXPECT_EQ(con.Text_Row(4), "..........");
  }
}

TEST_F(Windows_Screen, ColorBoxChangesOnlyAttributes) {
  lib::Write_At(w, 1, 1, 0x07, "HELLO");
  // Columns 2..4 of row 1 become 70 and the letters stay.
  lib::Color_Box(w, 2, 1, 4, 1, 0x70);
  EXPECT_EQ(con.Text_Row(1), ".HELLO....");
  EXPECT_EQ(con.Attr_Rows()[1], "07077070700707070707");
}

TEST_F(Windows_Screen, WriteAtRunsOnIntoTheNextRowAndMovesNothing) {
  lib::Set_Write_Pos(w, 3, 3);
  lib::Set_Cursor(w, 4, 4);
  // Starting at column 7 of a 10-column row, "ABC" fills columns 7..9 and "DE" runs on into row 1.
  lib::Write_At(w, 7, 0, 0x2A, "ABCDE");
  // Empty text writes nothing.
  lib::Write_At(w, 0, 5, 0x2A, "");
  EXPECT_EQ(con.Text_Rows(), (Grid{".......ABC", "DE........", "..........", "..........", "..........",
                                   ".........."}));
  EXPECT_EQ(con.Attr_Rows()[1].substr(0, 6), "2A2A07");
  EXPECT_EQ(w.Write_X, 3);
  EXPECT_EQ(con.Video().Cursor_Col, 4);
  // Cells past the end of video memory are dropped.
  lib::Write_At(w, 8, 5, 0x07, "xyz");
  // Offsets 58 and 59 fit; offset 60 is past the 60 cells and is dropped.
  EXPECT_EQ(con.Text_Row(5), "........xy");
}

TEST_F(Windows_Screen, PutCellFillBoxRepeatChar) {
  lib::Put_Cell(w, 9, 5, 'Z', 0x4E);
  lib::Fill_Box(w, 1, 1, 3, 2, '#', 0x12);
  EXPECT_EQ(con.Text_Rows(), (Grid{"..........", ".###......", ".###......", "..........", "..........",
                                   ".........Z"}));
  // Characters 18..19 of the attribute row are column 9.
  EXPECT_EQ(con.Attr_Rows()[5].substr(18), "4E");
  EXPECT_EQ(con.Attr_Rows()[2].substr(0, 8), "07121212");
  EXPECT_EQ(lib::Repeat_Char('-', 3), "---");
  EXPECT_EQ(lib::Repeat_Char('-', 0), "");
}

TEST_F(Windows_Screen, ScrollBoxMovesUpAndBlanksTheFreedRows) {
  // Row r holds the digit r, so each moved cell shows where it came from.
  for (int r = 0; r < 6; ++r) lib::Write_At(w, 0, r, 0x07, std::string(10, char('0' + r)));
  // Columns 2..5 of rows 2..4 move up two rows to rows 0..2, and rows 3..4 of those columns are
  // blanked in 0x30.
  lib::Scroll_Box(w, 2, 2, 5, 4, 2, 0x30);
  EXPECT_EQ(con.Text_Rows(), (Grid{"0022220000", "1133331111", "2244442222", "33    3333", "44    4444",
                                   "5555555555"}));
  EXPECT_EQ(con.Attr_Rows()[3].substr(0, 12), "070730303030");
  // Attribute 255 moves without blanking.
  lib::Scroll_Box(w, 0, 5, 1, 5, 1, 255);
  // Row 5's first two cells are copied to row 4, and row 5 keeps them.
  EXPECT_EQ(con.Text_Row(4).substr(0, 2), "55");
  EXPECT_EQ(con.Text_Row(5).substr(0, 2), "55");
}

TEST_F(Windows_Screen, TextDeviceWrapsAndScrollsInsideTheBoundsOnly) {
  // Bounds of 4 columns by 3 rows, with Text_Attr set to 0x1F.
  lib::Set_Bounds(w, 2, 1, 5, 3);
  lib::Set_Write_Pos(w, 2, 1);
  lib::Set_Back(w, 1);
  lib::Set_Fore(w, 15);
  // ABCD, EFGH and IJKL fill rows 1..3. The wrap after L scrolls the bounds up one row and blanks
  // row 3 in 0x1F, and MN lands there, leaving Write_X at 4.
  lib::Write(w, "ABCDEFGHIJKLMN");
  EXPECT_EQ(con.Text_Rows(), (Grid{"..........", "..EFGH....", "..IJKL....", "..MN  ....", "..........",
                                   ".........."}));
  EXPECT_EQ(con.Attr_Rows()[3], "07071F1F1F1F07070707");
  EXPECT_EQ(w.Write_X, 4);
  EXPECT_EQ(w.Write_Y, 3);
}

TEST_F(Windows_Screen, TextDeviceLineEndsAtTheBottomScroll) {
  lib::Set_Bounds(w, 0, 0, 9, 2);
  lib::Set_Write_Pos(w, 0, 0);
  // Each line ends with 13 then 10. The third line feed at the bottom row scrolls "one" out, and
  // "four" lands on the blanked row 2.
  lib::Write_Line(w, "one");
  lib::Write_Line(w, "two");
  lib::Write_Line(w, "three");
  lib::Write(w, "four");
  EXPECT_EQ(con.Text_Rows(), (Grid{"two.......", "three.....", "four      ", "..........", "..........",
                                   ".........."}));
  EXPECT_EQ(lib::Write_Row(w), 2);
}

TEST_F(Windows_Screen, TextDeviceControlBytes) {
  lib::Set_Bounds(w, 2, 1, 5, 4);
  struct Case {
    int x, y;
    uint8_t ch;
    int want_x, want_y;
  };
  const Case cases[] = {
      {3, 2, 8, 2, 2},   // backspace steps left
      {2, 2, 8, 5, 1},   // at the left edge: end of the row above
      {4, 2, 13, 2, 2},  // carriage return: left edge
      {4, 2, 10, 4, 3},  // line feed: down, same column
      {4, 2, 7, 4, 2},   // bell: stays
  };
  // The Write_Pos moves are checked against the screen afterwards.
  const Grid before = con.Text_Rows();
  for (const Case& c : cases) {
    lib::Set_Write_Pos(w, c.x, c.y);
    lib::Window_Output(w, c.ch);
    EXPECT_EQ(w.Write_X, c.want_x) << int(c.ch);
    EXPECT_EQ(w.Write_Y, c.want_y) << int(c.ch);
  }
  EXPECT_EQ(con.Text_Rows(), before) << "control bytes write nothing";
  // Only the bell sounds, once, with (880, 750).
  EXPECT_EQ(con.Sounds, (std::vector<testing_support::Headless_Console::Tone>{{880, 750}}));

  // Other control bytes are written as characters.
  lib::Set_Write_Pos(w, 2, 1);
  // Tab and escape are written as cells and read back as those bytes.
  lib::Write(w, "\t\x1b");
  EXPECT_EQ(con.Text_Row(1), "..\t\x1b......");
}

TEST(Windows_Attr, ForeAndBack) {
  struct Case {
    int back, fore;
    uint8_t want;
  };
  // Back 1 and fore 14 give 0x1E; back 9 and fore 0 give 0x90.
  const Case cases[] = {{1, 14, 0x1E}, {0, 7, 0x07}, {9, 0, 0x90}, {15, 15, 0xFF}};
  host::Video_Memory video;
  lib::Windows w = lib::Start_Windows(video);
  for (const Case& c : cases) {
    lib::Set_Back(w, c.back);
    lib::Set_Fore(w, c.fore);
    EXPECT_EQ(w.Text_Attr, c.want) << c.back << "/" << c.fore;
  }
  w.Text_Attr = 0x1E;
  // Set_Fore keeps background 1 and Set_Back keeps foreground 4.
  lib::Set_Fore(w, 4);
  EXPECT_EQ(w.Text_Attr, 0x14);
  lib::Set_Back(w, 7);
  EXPECT_EQ(w.Text_Attr, 0x74);
}

TEST_F(Windows_Screen, ClearScreenUsesTextAttr) {
  lib::Open_Window(w, 1, 1, 2, 2);
  w.Text_Attr = 0x1E;
  lib::Clear_Screen(w);  // the whole screen, whatever the bounds
  EXPECT_EQ(con.Text_Rows(), Grid(6, std::string(10, ' ')));
  EXPECT_EQ(con.Attr_Rows(), Grid(6, Attr_Run("1E", 10)));
}

TEST_F(Windows_Screen, AbsoluteOffsetsFromTheBounds) {
  lib::Set_Bounds(w, 200, 3, 250, 9);
  // The offset is added to Left: 200 + 5 gives 205.
  EXPECT_EQ(lib::Abs_X(w, 5), 205);
  EXPECT_EQ(lib::Abs_Y(w, 2), 5);
  EXPECT_EQ(lib::Abs_X(w, 60), 4) << "8-bit wrap";
}

}  // namespace

namespace {

TEST(Shown_Row, RowsBelowTheLeftOutRowShowOneHigher) {
  const struct {
    int row, left_out, shown;
  } cases[] = {{0, 3, 0}, {2, 3, 2}, {3, 3, -1}, {4, 3, 3}, {24, 3, 23}, {3, -1, 3}, {24, -1, 24}};
  for (auto c : cases)
    EXPECT_EQ(lib::Shown_Row(c.row, c.left_out), c.shown) << c.row << " without " << c.left_out;
}

// A layout of six rows on a screen of five: row 2 of the layout is not
// shown; drawing, windows and the cursor keep the layout's positions.
TEST(Start_Layout_Windows, ALayoutOneRowTallerShowsWithoutItsSpareRow) {
  testing_support::Headless_Console con(5, 10);
  // Spare row 2 on a 5-row console: w.Rows and the bounds take the layout's 6 rows.
  lib::Windows w = lib::Start_Layout_Windows(con, 2, 6);
  EXPECT_EQ(w.Rows, 6);
  EXPECT_EQ(w.Bottom, 5);
  lib::Draw_Frame(w, 0, 0, 9, 5, 2, 0x1F);
  lib::Write_At(w, 1, 1, 0x1F, "title");
  lib::Write_At(w, 1, 2, 0x1F, "hidden");
  lib::Write_At(w, 1, 3, 0x1F, "text");
  // Layout row 2 ("hidden") is missing, and layout rows 3..5 appear as video rows 2..4.
  const Grid shown = {"\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB", "\xBAtitle   \xBA", "\xBAtext    \xBA",
                      "\xBA        \xBA", "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC"};
  EXPECT_EQ(con.Text_Rows(), shown);

  // A window over the left-out row puts back exactly what was shown.
  ASSERT_GE(lib::Open_Window(w, 2, 1, 7, 4), 0);
  // Video row 2 is layout row 3, so the hashes cover columns 2..7 and the 't' at column 1 stays.
  // The close restores from the layout, including the hidden row.
  lib::Fill_Box(w, 2, 1, 7, 4, '#', 0x4F);
  EXPECT_EQ(con.Text_Row(2), "\xBAt###### \xBA");
  lib::Close_Window(w);
  EXPECT_EQ(con.Text_Rows(), shown);

  lib::Set_Cursor(w, 4, 3);
  // The cursor on layout row 3 shows on video row 2.
  EXPECT_EQ(con.Video().Cursor_Row, 2);
  lib::Set_Cursor(w, 4, 2);
  EXPECT_FALSE(con.Video().Cursor_Visible()) << "no cursor on a row that is not shown";

  // The terminal grows a row: the whole layout shows, the spare row with what
  // was drawn there; it shrinks again: the same screen as before.
  lib::Set_Cursor(w, 4, 3);
  // 9 rows is more than the layout, so video memory takes all 6 rows and no row is left out.
  lib::Fit_Layout(w, 9);
  EXPECT_EQ(con.Video().Rows(), 6);
  EXPECT_EQ(con.Text_Row(2), "\xBAhidden  \xBA");
  EXPECT_EQ(con.Text_Row(3), "\xBAtext    \xBA");
  EXPECT_EQ(con.Video().Cursor_Row, 3);
  // Back at 5 rows the spare row is left out again, and the cursor on layout row 3 returns to row
  // 2.
  lib::Fit_Layout(w, 5);
  EXPECT_EQ(con.Text_Rows(), shown);
  EXPECT_EQ(con.Video().Cursor_Row, 2);

  // Another spare row: the rows show without that one.
  lib::Set_Spare_Row(w, 4);
  // With row 4 left out, layout row 2 shows in place, and the bottom frame (layout row 5) moves up
  // to row 4.
  EXPECT_EQ(con.Text_Row(2), "\xBAhidden  \xBA");
  EXPECT_EQ(con.Text_Row(4), "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC");
}

// The screen drawn anew at another size: the base first, then the parts that
// have not ended, in their order, each with its windows; the stack is as it
// was, and the parts end by closing their own windows.
TEST(Redraw_Screen, DrawsTheBaseThenThePartsInTheirOrder) {
  testing_support::Headless_Console con(10, 20);
  lib::Windows w = lib::Start_Windows(con);
  // The lambdas read rows by reference, so a redraw sizes the screen by its current value.
  int rows = 10;
  std::vector<std::string> drawn;
  auto base = [&] {
    drawn.push_back("base");
    lib::Fill_Box(w, 0, 0, 19, rows - 1, '.', 0x07);
  };
  base();
  // A box centred on the rows, and a line in it that changes.
  std::string status = "one";
  // The box reads rows and status by reference, so a redraw centres it on the new size and shows
  // the new text.
  lib::Screen_Part box(w, [&] {
    drawn.push_back("box");
    ASSERT_GE(lib::Open_Window(w, 2, rows / 2 - 1, 17, rows / 2 + 1), 0);
    lib::Fill_Box(w, 2, rows / 2 - 1, 17, rows / 2 + 1, ' ', 0x1F);
    lib::Write_At(w, 3, rows / 2, 0x1F, status);
  });
  {
    // This part ends at the closing brace: its window closes and it leaves Parts.
    lib::Screen_Part gone(w, [&] { ASSERT_GE(lib::Open_Window(w, 0, 0, 1, 1), 0); });
  }  // ended: its window closed and forgotten
  EXPECT_EQ(w.Stack.size(), 1u);
  status = "two";
  drawn.clear();
  rows = 6;
  con.Video().Resize(rows, 20);
  // Video memory is already 6 rows, so Redraw_Screen runs the base and the one live part, and
  // takes w.Rows from video memory.
  lib::Redraw_Screen(w, base);
  EXPECT_EQ(drawn, (std::vector<std::string>{"base", "box"}));
  EXPECT_EQ(w.Stack.size(), 1u);
  EXPECT_EQ(w.Rows, 6);
  // Centred on 6 rows, the box spans rows 2..4 and the status sits on row 3 from column 3.
  EXPECT_EQ(con.Text_Row(3).substr(2, 6), " two  ");
  // End closes the window the redraw opened, and the base's dots return.
  box.End();
  EXPECT_TRUE(w.Stack.empty());
  EXPECT_TRUE(w.Parts.empty());
  EXPECT_EQ(con.Text_Row(3), std::string(20, '.'));
}

TEST(Start_Layout_Windows, OneRowShortOnlyOnAConsoleOfFewerRowsThanTheLayout) {
  const struct {
    int console_rows, video_rows, layout_rows, left_out;
  } cases[] = {{24, 24, 25, 4}, {25, 25, 25, -1}, {40, 25, 25, -1}};
  for (auto c : cases) {
    testing_support::Headless_Console con(c.console_rows, 80);
    lib::Windows w = lib::Start_Layout_Windows(con, 4);
    EXPECT_EQ(con.Video().Rows(), c.video_rows) << c.console_rows;
    EXPECT_EQ(w.Rows, c.layout_rows) << c.console_rows;
    EXPECT_EQ(w.Left_Out_Row, c.left_out) << c.console_rows;
  }
}

}  // namespace
