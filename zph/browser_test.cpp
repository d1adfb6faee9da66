#include "zph/browser.h"

#include <gtest/gtest.h>

#include <functional>

#include "suite_version.h"
#include "zph/browser_test_fixture.h"

using browser_test::Browser;
using browser_test::Numbered;
namespace key = browser_test::key;

namespace {

std::string Cells(const std::string& row, int from, int to) { return row.substr(size_t(from), size_t(to - from + 1)); }

// The characters of cells from..to of a row, as UTF-8.
std::string Utf8_Cells(Browser& b, int row, int from, int to) {
  std::string s;
  for (int c = from; c <= to; ++c) host::Append_Utf8(s, b.con.Video().Get(c, row).Ch);
  return s;
}

TEST(Main_Screen, TopBandAndFileBoxSitWhereAndInTheColoursConfigured) {
  Browser b;
  b.Tag_File("ZED.OLX", {"z"});
  b.Tag_File("ABC.BW", {"a"});
  b.Tag_File("FUN.TAG", {"f"});
  b.Start();

  // Top band: frame in 1/2, texts in 3/4, heading frame in 5/6, title in 7/8.
  EXPECT_EQ(uint8_t(b.Row(0)[0]), 0xC9);
  EXPECT_EQ(uint8_t(b.Row(4)[79]), 0xBC);
  EXPECT_EQ(b.Attr(0, 0), b.Slots(1, 2));
  EXPECT_EQ(b.Attr(1, 1), b.Slots(3, 4));
  EXPECT_EQ(Cells(b.Row(2), 7, 13), "F1=Help");
  EXPECT_EQ(b.Attr(7, 2), b.Slots(3, 4));
  EXPECT_EQ(Cells(b.Row(3), 64, 73), "Mouse Menu");
  EXPECT_EQ(uint8_t(b.Row(1)[22]), 0xC9);
  EXPECT_EQ(uint8_t(b.Row(3)[59]), 0xBC);
  EXPECT_EQ(b.Attr(22, 1), b.Slots(5, 6));
  const std::string title = std::string("Zephrin V") + lib::Suite_Version;
  EXPECT_EQ(b.Row(2).substr(24, title.size()), title);
  EXPECT_EQ(b.Attr(24, 2), b.Slots(7, 8));
  EXPECT_EQ(b.Attr(23, 2), b.Slots(7, 8));
  EXPECT_EQ(b.Attr(58, 2), b.Slots(7, 8));

  // File-list mode: the cover over the whole list frame in 9/10 and the file
  // box (32..47) with the sorted names from column 34 and the bar on 34..45.
  EXPECT_EQ(b.Row(5), std::string(32, ' ') + "\xC9" + std::string(14, '\xCD') + "\xBB" + std::string(32, ' '));
  EXPECT_EQ(b.Attr(0, 5), b.Slots(9, 10));
  EXPECT_EQ(b.Attr(10, 12), b.Slots(9, 10));
  EXPECT_EQ(uint8_t(b.Row(24)[32]), 0xC8);
  EXPECT_EQ(Cells(b.Row(6), 32, 47), "\xBA ABC.BW" + std::string(7, ' ') + "\xBA");
  EXPECT_EQ(Cells(b.Row(7), 34, 40), "FUN.TAG");
  EXPECT_EQ(Cells(b.Row(8), 34, 40), "ZED.OLX");
  EXPECT_EQ(b.Attr(33, 6), b.Slots(9, 10));
  EXPECT_EQ(b.Attr(34, 6), b.Slots(13, 12));
  EXPECT_EQ(b.Attr(45, 6), b.Slots(13, 12));
  EXPECT_EQ(b.Attr(46, 6), b.Slots(9, 10));
  EXPECT_EQ(b.Attr(34, 7), b.Slots(11, 12));
  EXPECT_EQ(b.Attr(34, 23), b.Slots(11, 12));
  // The list window and the two windows of the file list are open on top
  // of the base window.
  EXPECT_EQ(b.z.Win.Stack.size(), 4u);
}

TEST(Main_Screen, TaglineModeShowsTheListUnderTheNameBandAndSGoesBackToTheSameFile) {
  Browser b;
  b.Tag_File("A.TAG", {"first of a"});
  b.Tag_File("B.TAG", {"first of b", "second of b"});
  b.Open({key::Down});
  ASSERT_FALSE(b.z.Store.File_Mode);

  // The cover is gone: the list frame in 9/10, the area in 12/12, the rows in 11/12.
  EXPECT_EQ(uint8_t(b.Row(12)[0]), 0xBA);
  EXPECT_EQ(b.Attr(0, 12), b.Slots(9, 10));
  EXPECT_EQ(b.Attr(1, 12), b.Slots(9, 10));
  EXPECT_EQ(b.Attr(78, 12), b.Slots(9, 10));
  // The name band: 21 double lines from column 32 with the name centred.
  EXPECT_EQ(Cells(b.Row(5), 31, 53), std::string(6, '\xCD') + "B.TAG" + std::string(12, '\xCD'));
  EXPECT_EQ(Cells(b.Row(5), 37, 41), "B.TAG");
  EXPECT_EQ(b.Attr(37, 5), b.Slots(11, 12));
  EXPECT_EQ(b.Attr(32, 5), b.Slots(11, 12));
  EXPECT_EQ(b.Attr(31, 5), b.Slots(9, 10));
  EXPECT_EQ(Cells(b.Row(6), 1, 12), " first of b ");
  EXPECT_EQ(Cells(b.Row(7), 2, 12), "second of b");
  EXPECT_EQ(b.Attr(2, 6), b.Slots(13, 12));
  EXPECT_EQ(b.Attr(77, 6), b.Slots(13, 12));
  EXPECT_EQ(b.Attr(1, 6), b.Slots(9, 10));
  EXPECT_EQ(b.Attr(2, 7), b.Slots(11, 12));
  EXPECT_EQ(b.z.Win.Stack.size(), 2u);

  // S: the file box again, on the file last chosen; the taglines are kept under it.
  auto tag_screen = b.con.Text_Rows();
  b.Keys({key::Ch('s')});
  EXPECT_TRUE(b.z.Store.File_Mode);
  EXPECT_EQ(b.Bar_Rows(), std::vector<int>{2});
  EXPECT_EQ(Cells(b.Row(7), 34, 38), "B.TAG");
  EXPECT_EQ(b.z.Win.Stack.size(), 4u);
  // ENTER on the other file shows its lines, nothing of the first one's.
  b.Keys({key::Up, key::Enter});
  EXPECT_EQ(Cells(b.Row(6), 2, 12), "first of a ");
  EXPECT_EQ(Cells(b.Row(7), 2, 12), std::string(11, ' '));
  EXPECT_EQ(Cells(b.Row(5), 37, 41), "A.TAG");
  EXPECT_NE(b.con.Text_Rows(), tag_screen);
}

TEST(Main_Screen, FileNamesInUtf8ShowAsTheirCharactersAndStillOpen) {
  Browser b;
  b.Tag_File("caf\xC3\xA9.tag", {"coffee"});
  // Twelve accented letters before the extension: the list shows twelve characters.
  const std::string umlauts = "\u00C4\u00D6\u00DC\u00E4\u00F6\u00FC\u00DF\u00E9\u00E8\u00EA\u00EB\u00EF";
  b.Tag_File(umlauts + ".tag", {"umlauts"});
  b.Tag_File("\xE6\x97\xA5\xE6\x9C\xAC.tag", {"nihon"});  // wide characters: a stand-in each
  b.Tag_File("\xFE.tag", {"stray byte"});                 // not UTF-8: the byte's 437 character
  b.Start();
  EXPECT_EQ(Utf8_Cells(b, 6, 34, 45), "caf\u00E9.tag    ");
  EXPECT_EQ(Utf8_Cells(b, 7, 34, 45), umlauts);
  EXPECT_EQ(Utf8_Cells(b, 8, 34, 45), "\uFFFD\uFFFD.tag      ");
  EXPECT_EQ(Utf8_Cells(b, 9, 34, 45), "\u25A0.tag       ");
  // Each name still opens its own file, whose name the band shows centred.
  struct Case {
    std::vector<host::Bios_Key> keys;
    const char* tagline;
    std::string band;
    int width;
  } cases[] = {
      {{key::Down, key::Enter}, "umlauts", umlauts, 12},
      {{key::Ch('s'), key::Up, key::Enter}, "coffee", "caf\u00E9.tag", 8},
      {{key::Ch('s'), key::Ctrl_End, key::Enter}, "stray byte", "\u25A0.tag", 5},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.tagline);
    b.Keys(c.keys);
    EXPECT_EQ(zph::Current_Tagline(b.z.Store), c.tagline);
    EXPECT_EQ(Utf8_Cells(b, 5, (80 - c.width) / 2, (80 + c.width) / 2 - 1), c.band);
  }
}

// Where the bar ends after a run of keys on a file of so many lines, with
// blocks of 90 (five pages of 18).
struct Move_Case {
  int lines;
  std::vector<host::Bios_Key> keys;
  int block, page, row;
  const char* tagline;
};

TEST(Movements, LandOnTheRightLineOfTheRightBlock) {
  using namespace key;
  const Move_Case cases[] = {
      {90, {Ctrl_End}, 0, 4, 18, "Line 90"},
      {90, {Ctrl_End, Page_Down, Down}, 0, 4, 18, "Line 90"},
      {91, {Ctrl_End}, 1, 0, 1, "Line 91"},
      {91, {Page_Down, Page_Down, Page_Down, Page_Down, Page_Down}, 1, 0, 1, "Line 91"},
      {91, {Ctrl_End, Down, Page_Down, End}, 1, 0, 1, "Line 91"},
      {180, {Ctrl_End}, 1, 4, 18, "Line 180"},
      // On the last page of block 1 of 180 lines PAGE DOWN finds no more lines.
      {180, {Page_Down, Page_Down, Page_Down, Page_Down, Page_Down, Page_Down, Page_Down,
             Page_Down, Page_Down}, 1, 4, 1, "Line 163"},
      {180, {Page_Down, Page_Down, Page_Down, Page_Down, Page_Down, Page_Down, Page_Down,
             Page_Down, Page_Down, Page_Down}, 1, 4, 1, "Line 163"},
      {181, {Ctrl_End}, 2, 0, 1, "Line 181"},
      // UP ARROW at the start of a block: the last row of the block before;
      // PAGE UP there: the first row of that page.
      {181, {Ctrl_End, Up}, 1, 4, 18, "Line 180"},
      {181, {Ctrl_End, Page_Up}, 1, 4, 1, "Line 163"},
      {181, {Ctrl_End, Ctrl_Home}, 0, 0, 1, "Line 1"},
      {200, {Ctrl_End}, 2, 1, 2, "Line 200"},
      // END on a last page of 2 entries, on a full page.
      {200, {Ctrl_End, Home, End}, 2, 1, 2, "Line 200"},
      {200, {Ctrl_End, Page_Up, End}, 2, 0, 18, "Line 198"},
      {200, {End, Home}, 0, 0, 1, "Line 1"},
      // DOWN ARROW over a page end and over a block end.
      {200, std::vector<host::Bios_Key>(18, Down), 0, 1, 1, "Line 19"},
      {200, std::vector<host::Bios_Key>(90, Down), 1, 0, 1, "Line 91"},
      {200, std::vector<host::Bios_Key>(250, Down), 2, 1, 2, "Line 200"},
      // UP ARROW over a page start, and at the very first line.
      {200, {Page_Down, Up}, 0, 0, 18, "Line 18"},
      {200, {Up, Up}, 0, 0, 1, "Line 1"},
      {200, {Page_Up}, 0, 0, 1, "Line 1"},
      // PAGE DOWN and PAGE UP from inside a page land on its first row; HOME
      // goes to the first row of the page shown.
      {200, {Down, Down, Page_Down}, 0, 1, 1, "Line 19"},
      {200, {Page_Down, Down, Down, Page_Up}, 0, 0, 1, "Line 1"},
      {200, {Page_Down, Page_Down, Down, Down, Home}, 0, 2, 1, "Line 37"},
      // A file entered again starts over at its first line of its first block.
      {181, {Ctrl_End, Ch('s'), Enter}, 0, 0, 1, "Line 1"},
      // A file of one line and an empty file: every movement stays on row 1.
      {1, {Down, End, Page_Down, Ctrl_End, Up, Page_Up}, 0, 0, 1, "Line 1"},
      {0, {Ctrl_End, Down, End, Page_Down}, 0, 0, 1, ""},
  };
  for (const Move_Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lines) + " lines, " + std::to_string(c.keys.size()) + " keys to " + c.tagline);
    Browser b;
    b.Tag_File("T.TAG", Numbered(c.lines));
    b.Open();
    b.Keys(c.keys);
    // The screen agrees: one bar, on that row, showing that line.
    b.Expect_Position(c.block, c.page, c.row, c.tagline);
    EXPECT_EQ(b.Row(5 + c.row).substr(2, std::string(c.tagline).size() + 1), std::string(c.tagline) + " ");
    EXPECT_EQ(b.Attr(77, 5 + c.row), b.Slots(13, 12));
  }
}

TEST(Movements, EveryLineOfAFileOfFortyThousandLinesIsReachedLikeAnyOther) {
  // Line 40000 is entry 40 of block 444 (page 2, row 4); line 32851 is the
  // first of block 365.
  const int lines = 40000;
  uint32_t seed_for_last = 1;  // R draws line 40000
  while (zph::Random(seed_for_last).Next(lines) != lines - 1) ++seed_for_last;
  auto find = [](const std::string& word) {
    return [word](Browser& b) {
      b.con.Push_Key(key::Ch('f'));
      b.Text(word + "\r");
    };
  };
  auto keys = [](std::vector<host::Bios_Key> k) { return [k](Browser& b) { b.Keys(k); }; };
  struct Case {
    const char* what;
    std::vector<std::function<void(Browser&)>> steps;
    int block, page, row;
    const char* tagline;
  } cases[] = {
      {"CTRL END", {keys({key::Ctrl_End})}, 444, 2, 4, "Line 40000"},
      {"DOWN at the end", {keys({key::Ctrl_End, key::Down, key::Page_Down})}, 444, 2, 4, "Line 40000"},
      {"UP from the end", {keys({key::Ctrl_End, key::Up})}, 444, 2, 3, "Line 39999"},
      {"DOWN over a block end", {find("Line 32850"), keys({key::Down})}, 365, 0, 1, "Line 32851"},
      {"PAGE DOWN over a block end", {find("Line 32850"), keys({key::Page_Down})}, 365, 0, 1, "Line 32851"},
      {"find from the top", {find("Line 39999")}, 444, 2, 3, "Line 39999"},
      {"R", {[&](Browser& b) { b.z.Rng.Seed(seed_for_last); }, keys({key::Ch('r')})}, 444, 2, 4,
       "Line 40000"},
  };
  testing_support::Temp_Dir shared;
  testing_support::Write_File(shared / "BIG.TAG", testing_support::Dos_Lines(Numbered(lines)));
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    Browser b;
    b.z.Config.Tag_Path = shared.Path() + "/";
    b.Open();
    for (auto& step : c.steps) step(b);
    EXPECT_EQ(b.z.Store.Tag_Lines, lines);
    b.Expect_Position(c.block, c.page, c.row, c.tagline);
  }
}

TEST(Movements, AShortLastBlockShowsOnlyItsLines) {
  Browser b;
  b.Tag_File("T.TAG", Numbered(91));
  b.Open({});
  b.Keys({key::Ctrl_End});
  EXPECT_EQ(b.z.Store.Tag_Count, 1);
  EXPECT_EQ(b.Row(6).substr(2, 8), "Line 91 ");
  for (int row = 7; row <= 23; ++row) EXPECT_EQ(b.Row(row).substr(2, 76), std::string(76, ' ')) << row;
}

TEST(Movements, AFileListOfTwentyNames) {
  Browser b;
  for (int i = 1; i <= 20; ++i) b.Tag_File("F" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".TAG", {"x"});
  b.Start();

  b.Keys({key::Page_Down});
  EXPECT_EQ(b.Row(6).substr(34, 12), "F19.TAG     ");
  EXPECT_EQ(b.Row(7).substr(34, 12), "F20.TAG     ");
  EXPECT_EQ(b.Row(8).substr(34, 12), std::string(12, ' '));
  EXPECT_EQ(b.Bar_Rows(), std::vector<int>{1});
  // The bar covers the name columns only.
  EXPECT_EQ(b.Attr(33, 6), b.Slots(9, 10));
  EXPECT_EQ(b.Attr(46, 6), b.Slots(9, 10));

  b.Keys({key::Down, key::Down, key::Down});
  EXPECT_EQ(zph::Current_File(b.z.Store), "F20.TAG");
  EXPECT_EQ(b.Bar_Rows(), std::vector<int>{2});
  auto screen = b.con.Text_Rows();
  b.Keys({key::Page_Down});
  EXPECT_EQ(zph::Current_File(b.z.Store), "F20.TAG");
  EXPECT_EQ(b.con.Text_Rows(), screen);

  b.Keys({key::Ctrl_Home});
  EXPECT_EQ(zph::Current_File(b.z.Store), "F01.TAG");
  b.Keys({key::Ctrl_End});
  EXPECT_EQ(b.z.Store.File_Screen, 1);
  EXPECT_EQ(b.Bar_Rows(), std::vector<int>{2});
  b.Keys({key::Page_Up, key::End});
  EXPECT_EQ(zph::Current_File(b.z.Store), "F18.TAG");
  EXPECT_EQ(b.Bar_Rows(), std::vector<int>{18});
}

TEST(Movements, AnEmptyFileListNeverPutsTheBarOnTheFrame) {
  Browser b;
  b.Start();
  auto attrs = b.con.Attr_Rows();
  b.Keys({key::Ctrl_End, key::Down, key::End, key::Up, key::Page_Down});
  EXPECT_EQ(b.Attr(34, 5), b.Slots(9, 10));
  EXPECT_EQ(b.con.Attr_Rows()[5], attrs[5]);
}

// Pages follow the screen's height: 43 taglines and blocks of 215 on 50
// rows, 17 and 85 on the smallest terminal, 24 rows.
TEST(Movements, PagesAndBlocksFollowTheScreensHeight) {
  const struct { int rows, page, block; } sizes[] = {{50, 43, 215}, {24, 17, 85}};
  for (auto size : sizes) {
    SCOPED_TRACE(std::to_string(size.rows) + " rows");
    const int last_row = size.rows - 2;
    const std::string last_line = "Line " + std::to_string(size.block + 1);
    Browser b(size.rows);
    b.Tag_File("T.TAG", Numbered(size.block + 1));
    b.Start();
    EXPECT_EQ(uint8_t(b.Row(last_row + 1)[32]), 0xC8) << "the file box";
    b.Keys({key::Enter});
    EXPECT_EQ(uint8_t(b.Row(last_row + 1)[0]), 0xC8) << "the list frame";
    EXPECT_EQ(b.Row(last_row).substr(2, 8), ("Line " + std::to_string(size.page) + "   ").substr(0, 8));
    b.Keys({key::Page_Down});
    EXPECT_EQ(zph::Current_Tagline(b.z.Store), "Line " + std::to_string(size.page + 1));
    EXPECT_EQ(b.Row(last_row).substr(2, 8), ("Line " + std::to_string(2 * size.page) + "   ").substr(0, 8));
    b.Keys({key::Ctrl_End});
    EXPECT_EQ(b.z.Store.Block_No, 1);
    EXPECT_EQ(zph::Current_Tagline(b.z.Store), last_line);
    b.Keys({key::Up});
    EXPECT_EQ(b.z.Store.Tag_Row, size.page);
    EXPECT_EQ(b.Bar_Rows(), std::vector<int>{size.page});
  }
}

// The dialogs stand on the rows they have on 25 rows: on the first page the
// screens are the same down to row 16, below every dialog.
TEST(Dialogs, OnTwentyFourRowsTheyAreTheOnesOfTwentyFive) {
  using namespace key;
  const std::vector<host::Bios_Key> keys = {Del,     Ch('n'), Enter,   Esc, Ins,     Esc,
                                            Ch('e'), Esc,     Ch('f'), Esc, Ch('t'), Esc,
                                            Alt_T,   Esc,     Ch('c'), Esc, Ch('m'), Down};
  std::vector<std::vector<std::string>> seen[2];
  for (int rows : {24, 25}) {
    Browser b(rows);
    b.Tag_File("A.TAG", Numbered(30));
    b.Open({});
    b.con.Forget();
    b.Keys(keys);
    EXPECT_TRUE(b.con.Was_Shown(26, 12, "Press Y to confirm Deletion"));
    EXPECT_TRUE(b.con.Was_Shown(36, 11, "Find Text"));
    EXPECT_TRUE(b.con.Was_Shown(31, 12, "Multiple Tag Saved"));
    for (auto& screen : b.con.Seen) seen[rows - 24].emplace_back(screen.begin(), screen.begin() + 17);
  }
  EXPECT_EQ(seen[0].size(), seen[1].size());
  EXPECT_EQ(seen[0], seen[1]);
}

TEST(Movements, AStepUpIntoTheBlockInFrontEndsOnItsLastRowForLineUpAndItsFirstForPageUp) {
  // The refresh after a deletion calls Line_Up too: whatever key led there,
  // only PAGE UP puts the bar on the first row.
  struct Case {
    const char* movement;
    void (*move)(zph::Zph&);
    int row;
  };
  const Case cases[] = {{"UP ARROW", zph::Line_Up, 18}, {"PAGE UP", zph::Page_Up, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.movement);
    Browser b;
    b.Tag_File("T.TAG", Numbered(181));
    b.Open();
    b.Keys({key::Page_Down, key::Page_Down, key::Page_Down, key::Page_Down, key::Page_Down});
    ASSERT_EQ(b.z.Store.Block_No, 1);
    c.move(b.z);
    EXPECT_EQ(b.z.Store.Block_No, 0);
    EXPECT_EQ(b.z.Store.Tag_Screen, 4);
    EXPECT_EQ(b.z.Store.Tag_Row, c.row);
    EXPECT_EQ(b.Bar_Rows(), std::vector<int>{c.row});
    EXPECT_EQ(b.Row(6).substr(2, 8), "Line 73 ");
  }
}

TEST(Place_Row, DrawsThePageOfTheEntryWithTheBarOnIt) {
  Browser b;
  b.Tag_File("T.TAG", Numbered(90));
  b.Open();
  zph::Place_Row(b.z, 40);
  EXPECT_EQ(b.z.Store.Tag_Screen, 2);
  EXPECT_EQ(b.z.Store.Tag_Row, 4);
  EXPECT_EQ(b.Bar_Rows(), std::vector<int>{4});
  EXPECT_EQ(b.Row(9).substr(2, 8), "Line 40 ");
}

}  // namespace
