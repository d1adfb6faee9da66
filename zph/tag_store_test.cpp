/*
 * Tests of the tagline store against real files, each in its own temporary folder. Store_On builds
 * the file list and switches to tagline mode, then each test drives Load_Block with one of the
 * three Block_Load kinds and checks the block, its cut flags and the bar position. Helpers write
 * DOS lines numbered from 1, so an entry's text shows which line of the file it came from.
 */
#include "zph/tag_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "host/run_error.h"
#include "testsupport/test_files.h"

using testing_support::Dos_Lines;
using testing_support::Temp_Dir;
using testing_support::Write_File;
using zph::Tag_Store;

namespace {

std::vector<std::string> Numbered(int n) {
  std::vector<std::string> lines;
  for (int i = 1; i <= n; ++i) lines.push_back("line " + std::to_string(i));
  return lines;
}

// Entries 1..File_Count only, because entry 0 of File_List is unused.
std::vector<std::string> Listed(const Tag_Store& s) {
  return {s.File_List.begin() + 1, s.File_List.begin() + 1 + s.File_Count};
}

// A store in tagline mode on the one file "F.TAG" of `dir`.
Tag_Store Store_On(const Temp_Dir& dir, int block_size) {
  Tag_Store s;
  s.Block_Size = block_size;
  // The folder ends in "/" because Current_File_Path joins folder and name with nothing between
  // them.
  zph::Build_File_List(s, dir.Path() + "/");
  // Sets the flag directly without Set_Mode, so the bar columns stay unset; these tests do not
  // need them.
  s.File_Mode = false;
  return s;
}

}  // namespace

// Byte order puts "A.TAG" before "AB.TAG" ('.' is below 'B') and every upper-case name before
// "b.tag". The .txt file, the folder named X.TAG and the dot file must all stay out of the list.
TEST(File_List, SortedByByteOrderAcrossTheFourExtensions) {
  Temp_Dir dir;
  for (auto name : {"ZED.OLX", "FUN.TAG", "ABC.BW", "MID.MR", "AB.TAG", "A.TAG", "b.tag", "x.txt"})
    Write_File(dir / name, "x\r\n");
  mkdir((dir / "X.TAG").c_str(), 0755);
  Write_File(dir / ".H.TAG", "hidden\r\n");
  Tag_Store s;
  // A stale row checks that Build_File_List puts the bar back on row 1.
  s.File_Row = 3;
  zph::Build_File_List(s, dir.Path() + "/");
  EXPECT_EQ(Listed(s), (std::vector<std::string>{"A.TAG", "AB.TAG", "ABC.BW", "FUN.TAG", "MID.MR",
                                                 "ZED.OLX", "b.tag"}));
  EXPECT_EQ(s.File_Row, 1);
  EXPECT_EQ(s.File_Screen, 0);
  EXPECT_EQ(zph::Current_File(s), "A.TAG");
}

TEST(File_List, ExtensionsMatchInAnyCaseAndLongNamesStayWhole) {
  Temp_Dir dir;
  Write_File(dir / "Upper.Tag", "x\r\n");
  Write_File(dir / "a_rather_long_name.olx", "long one\r\n");
  Tag_Store s = Store_On(dir, 90);
  EXPECT_EQ(Listed(s), (std::vector<std::string>{"Upper.Tag", "a_rather_long_name.olx"}));
  s.File_Row = 2;
  // Row 2 selects the long name, which must open under its full spelling, not the 12 characters
  // shown.
  zph::Load_Block(s, dir.Path() + "/", zph::Block_Load::Recount_From_Start);
  EXPECT_EQ(s.Tag_Page[1], "long one");
}

TEST(File_List, HoldsAtMostAThousandNames) {
  Temp_Dir dir;
  // Five names more than the table holds; empty files are enough for the listing.
  for (int i = 0; i < 1005; ++i) Write_File(dir / (std::to_string(10000 + i) + ".tag"), "");
  Tag_Store s;
  zph::Build_File_List(s, dir.Path() + "/");
  EXPECT_EQ(s.File_Count, 1000);
  // The vector keeps its fixed Max_Files + 1 size; only File_Count is capped.
  EXPECT_EQ(s.File_List.size(), 1001u);
}

// Each case loads block 0 with a recount, then loads the block at `block` and checks its first and
// last entries. "empty file" and "block past the end" both leave one empty entry, because
// Load_Block always loads at least one. A Ctrl Z ends the text, so lines after it are not counted.
TEST(Load_Block, BlocksOfAFile) {
  struct Case {
    const char* name;
    std::string bytes;
    int block_size, block;
    int tag_lines, tag_count;
    std::string first, last;
  } cases[] = {
      {"empty file", "", 90, 0, 0, 1, "", ""},
      {"90 lines, one block", Dos_Lines(Numbered(90)), 90, 0, 90, 90, "line 1", "line 90"},
      {"91 lines, second block", Dos_Lines(Numbered(91)), 90, 1, 91, 1, "line 91", "line 91"},
      {"block past the end", Dos_Lines(Numbered(91)), 90, 5, 91, 1, "", ""},
      {"last line without line end", "a\r\nb", 90, 0, 2, 2, "a", "b"},
      {"text after ctrl z", "a\r\nb\r\n\x1A" "c\r\nd\r\n", 90, 0, 2, 2, "a", "b"},
      {"200 lines at 200", Dos_Lines(Numbered(200)), 200, 0, 200, 200, "line 1", "line 200"},
      {"201 lines at 200", Dos_Lines(Numbered(201)), 200, 1, 201, 1, "line 201", "line 201"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Temp_Dir dir;
    Write_File(dir / "F.TAG", c.bytes);
    Tag_Store s = Store_On(dir, c.block_size);
    zph::Load_Block(s, dir.Path() + "/", zph::Block_Load::Recount_From_Start);
    EXPECT_EQ(s.Block_No, 0);
    s.Block_No = c.block;
    zph::Load_Block(s, dir.Path() + "/", zph::Block_Load::Top_Of_Block);
    EXPECT_EQ(s.Tag_Lines, c.tag_lines);
    EXPECT_EQ(s.Tag_Count, c.tag_count);
    EXPECT_EQ(s.Tag_Page[1], c.first);
    EXPECT_EQ(s.Tag_Page[size_t(s.Tag_Count)], c.last);
    // The entry after the last loaded one must be cleared of any earlier block.
    EXPECT_EQ(s.Tag_Page[size_t(s.Tag_Count + 1)], "");
  }
}

// A file is counted once and its blocks are then read from where they begin;
// a file that changed meanwhile (longer, shorter, replaced) is counted and
// read as it is now.
TEST(Load_Block, AFileThatChangedIsCountedAndReadAnew) {
  Temp_Dir dir;
  const std::string tags = dir.Path() + "/";
  Write_File(dir / "F.TAG", Dos_Lines(Numbered(500)));
  Tag_Store s = Store_On(dir, 90);
  zph::Load_Block(s, tags, zph::Block_Load::Recount_From_Start);
  ASSERT_EQ(s.Tag_Lines, 500);
  s.Block_No = 5;
  zph::Load_Block(s, tags, zph::Block_Load::Top_Of_Block);
  EXPECT_EQ(s.Tag_Page[1], "line 451");

  std::vector<std::string> other = Numbered(300);
  for (auto& line : other) line = "new " + line;
  Write_File(dir / "F.TAG", Dos_Lines(other));
  s.Block_No = 2;
  zph::Load_Block(s, tags, zph::Block_Load::Top_Of_Block);
  EXPECT_EQ(s.Tag_Page[1], "new line 181");
  zph::Load_Block(s, tags, zph::Block_Load::Recount_From_Start);
  EXPECT_EQ(s.Tag_Lines, 300);
  s.Block_No = 3;
  zph::Load_Block(s, tags, zph::Block_Load::Top_Of_Block);
  EXPECT_EQ(s.Tag_Page[1], "new line 271");
}

TEST(Load_Block, LongLinesAreCutTo76AndPositionsFollowTheFlags) {
  Temp_Dir dir;
  std::string hundred(100, 'x');
  // Position 75 is the 76th character, so the cut line must still end in 'E'.
  hundred[75] = 'E';
  Write_File(dir / "F.TAG", Dos_Lines({hundred, "next"}));
  Tag_Store s = Store_On(dir, 90);
  s.Tag_Row = 4;
  s.Tag_Screen = 2;
  s.Block_No = 3;
  // Recount_In_Place leaves the block, page and row as set. Block 3 of a two-line file is still
  // read and still counts two lines.
  zph::Load_Block(s, dir.Path() + "/", zph::Block_Load::Recount_In_Place);
  EXPECT_EQ(s.Block_No, 3);
  EXPECT_EQ(s.Tag_Row, 4);
  EXPECT_EQ(s.Tag_Lines, 2);
  s.Block_No = 0;
  zph::Load_Block(s, dir.Path() + "/", zph::Block_Load::Top_Of_Block);
  EXPECT_EQ(s.Tag_Row, 1);
  EXPECT_EQ(s.Tag_Screen, 0);
  EXPECT_EQ(s.Tag_Page[1], hundred.substr(0, 76));
  EXPECT_EQ(s.Tag_Page[2], "next");
}

// "76 characters" counts characters: a UTF-8 line is cut after its 76th,
// never inside one; a code page 437 line after its 76th byte.
TEST(Load_Block, LinesAreCutInCharactersOfTheFilesEncoding) {
  // e76 is 76 two-byte UTF-8 characters; e77 must be cut back to exactly e76. x75 plus the
  // three-byte dash is 76 characters, so the cut falls after the dash and not inside it.
  std::string e76, e77, x75 = std::string(75, 'x');
  for (int i = 0; i < 76; ++i) e76 += "\xC3\xA9";
  e77 = e76 + "\xC3\xA9";
  const std::string dash = "\xE2\x80\x94";
  struct Case {
    const char* what;
    std::string bytes;
    host::Text_Encoding file;
    std::vector<std::string> entries;
    std::vector<bool> cut;
    std::vector<host::Text_Encoding> lines;
  };
  const auto Utf8 = host::Text_Encoding::Utf8, Cp437 = host::Text_Encoding::Cp437;
  const Case cases[] = {
      {"UTF-8 with a byte-order mark",
       "\xEF\xBB\xBF" + Dos_Lines({"Caf\xC3\xA9", e76, e77, x75 + dash + "xx"}), Utf8,
       {"Caf\xC3\xA9", e76, e76, x75 + dash}, {false, false, true, true}, {Utf8, Utf8, Utf8, Utf8}},
      {"a line of code page 437 in a UTF-8 file (by its mark): checked on its own",
       "\xEF\xBB\xBF" + Dos_Lines({"Caf\xC3\xA9", "Caf\x82 " + std::string(80, 'y')}), Utf8,
       {"Caf\xC3\xA9", "Caf\x82 " + std::string(71, 'y')}, {false, true}, {Utf8, Cp437}},
      {"code page 437", Dos_Lines({std::string(80, '\x82'), "Caf\x82"}), Cp437,
       {std::string(76, '\x82'), "Caf\x82"}, {true, false}, {Cp437, Cp437}},
  };
  // In the mixed case the code page 437 line has 4 + 1 + 80 = 85 characters and is cut to 76,
  // keeping 71 of its 'y's.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Temp_Dir dir;
    Write_File(dir / "F.TAG", c.bytes);
    Tag_Store s = Store_On(dir, 90);
    zph::Load_Block(s, dir.Path() + "/", zph::Block_Load::Recount_From_Start);
    EXPECT_EQ(s.Encoding, c.file);
    ASSERT_EQ(s.Tag_Count, int(c.entries.size()));
    for (size_t i = 0; i < c.entries.size(); ++i) {
      EXPECT_EQ(s.Tag_Page[i + 1], c.entries[i]) << i;
      EXPECT_EQ(s.Tag_Cut[i + 1], c.cut[i]) << i;
      EXPECT_EQ(zph::Tagline_Encoding(s, s.Tag_Page[i + 1]), c.lines[i]) << i;
    }
  }
}

TEST(Load_Block, NoTaglineFileIsFileNotFound) {
  Temp_Dir dir;
  // The folder holds no file, so Current_File is empty and the load must raise run-time error 2.
  Tag_Store s = Store_On(dir, 90);
  try {
    zph::Load_Block(s, dir.Path() + "/", zph::Block_Load::Recount_From_Start);
    FAIL();
  } catch (const host::Run_Error& e) {
    EXPECT_EQ(e.Code(), 2);
    EXPECT_NE(std::string(e.what()).find("no tagline file"), std::string::npos);
  }
}

TEST(Set_Mode, BarsAndPagesOfBothLists) {
  Tag_Store s;
  // 90 / 5 = 18 rows a page.
  s.Block_Size = 90;  // 18 rows a page
  s.File_Count = 50;
  s.Tag_Count = 7;
  s.File_Row = 40;  // set beyond the page, as a random file choice does
  s.Block_No = 2;
  s.File_Mode = true;
  // With 80 columns the file bar spans 80/2-6 = 34 to 80/2+5 = 45. Row 40 steps down 18 twice, to
  // row 4 of page 2, and the block number goes back to 0.
  zph::Set_Mode(s, 80);
  EXPECT_EQ(s.Bar_Left, 34);
  EXPECT_EQ(s.Bar_Right, 45);
  EXPECT_EQ(s.File_Row, 4);
  EXPECT_EQ(s.File_Screen, 2);
  EXPECT_EQ(s.Block_No, 0);
  EXPECT_EQ(&zph::Cur_Row(s), &s.File_Row);
  EXPECT_EQ(zph::Cur_Count(s), 50);

  s.File_Mode = false;
  // In tagline mode the bar runs from column 2 to 80-3 = 77.
  zph::Set_Mode(s, 80);
  EXPECT_EQ(s.Bar_Left, 2);
  EXPECT_EQ(s.Bar_Right, 77);
  EXPECT_EQ(&zph::Cur_Screen(s), &s.Tag_Screen);
  EXPECT_EQ(zph::Cur_Count(s), 7);
}
