#include "zph/find.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/test_files.h"
#include "zph/browser_test_fixture.h"

using browser_test::Browser;
using browser_test::Numbered;
namespace key = browser_test::key;

namespace {

int Press(Browser& b, const std::vector<host::Bios_Key>& keys, const std::string& typed = "") {
  for (auto k : keys) b.con.Push_Key(k);
  b.con.Push_Text(typed);
  return b.Keys({});
}

// F, the text, ENTER.
void Find(Browser& b, const std::string& typed) { Press(b, {key::Ch('f')}, typed + "\r"); }

std::string Shown(Browser& b, int row, size_t n) { return b.Row(5 + row).substr(2, n); }

TEST(Find_Word, FindsTheTextInAnyCaseAndRepeatsWithEnter) {
  Browser b;
  b.Tag_File("A.TAG", {"first", "C A T", "Catalogue", "dog", "conCATenate", "last"});
  b.Open({});
  Find(b, "cat");
  EXPECT_EQ(b.z.Search_Word, "CAT");
  EXPECT_EQ(zph::Current_Tagline(b.z.Store), "Catalogue");
  EXPECT_EQ(b.Bar_Rows(), std::vector<int>{3});
  // The window: its title, and the field offering the word kept.
  EXPECT_TRUE(b.con.Was_Shown(36, 11, "Find Text"));

  b.con.Seen.clear();
  Find(b, "");  // ENTER at once: the same word, from the line after the bar
  EXPECT_EQ(b.con.Seen.at(1)[13].substr(22, 4), "CAT ");
  EXPECT_EQ(zph::Current_Tagline(b.z.Store), "conCATenate");
  Find(b, "");  // no more: the bar ends on the last line
  EXPECT_EQ(zph::Current_Tagline(b.z.Store), "last");
  EXPECT_EQ(b.Bar_Rows(), std::vector<int>{6});
  Find(b, "");  // from the last line the search starts over at the top
  EXPECT_EQ(zph::Current_Tagline(b.z.Store), "Catalogue");
  // The window is gone and the list shows the file.
  EXPECT_EQ(b.Row(11).find("Find Text"), std::string::npos);
  EXPECT_EQ(Shown(b, 1, 6), "first ");
  EXPECT_EQ(b.z.Win.Stack.size(), 2u);
}

TEST(Find_Word, RunsThroughTheBlocksOfTheFile) {
  struct Case {
    const char* word;
    std::vector<host::Bios_Key> start;
    int block, page, row;
    std::string tagline;
  } cases[] = {
      {"needle", {key::Down}, 2, 3, 16, "Line 250 needle"},
      // The last line of a block is found in its own block.
      {"edge", {}, 0, 4, 18, "Line 90 edge"},
      {"edge", {key::Ctrl_End}, 0, 4, 18, "Line 90 edge"},
      // Nothing found: the last line of the file.
      {"absent", {}, 3, 1, 12, "Line 300"},
      // An emptied field keeps the previous word, which is none at first:
      // an empty word is found nowhere.
      {"", {}, 3, 1, 12, "Line 300"},
      // On the last line of the loaded block the search starts over from
      // the top, passing over the first line.
      {"alpha", {key::Page_Down, key::Page_Down, key::Page_Down, key::Page_Down, key::End}, 3, 1, 12,
       "Line 300"},
      {"beta", {key::Page_Down, key::Page_Down, key::Page_Down, key::Page_Down, key::End}, 0, 0, 2,
       "Line 2 beta"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.word) + " after " + std::to_string(c.start.size()) + " keys");
    std::vector<std::string> lines = Numbered(300);
    for (auto& l : lines) l += " ";
    lines[0] = "Line 1 alpha";
    lines[1] = "Line 2 beta";
    lines[89] = "Line 90 edge";
    lines[249] = "Line 250 needle";
    lines[299] = "Line 300";
    Browser b;
    b.Tag_File("A.TAG", lines);
    b.Open({});
    b.Keys(c.start);
    if (*c.word) Find(b, c.word);
    else Press(b, {key::Ch('f'), key::Del}, "\r");  // DEL clears the field
    b.Expect_Position(c.block, c.page, c.row, c.tagline);
    // The page shown is the page of that block, with no trace of the window.
    EXPECT_EQ(Shown(b, c.row, c.tagline.size()), c.tagline);
    EXPECT_EQ(b.Row(11).find("Find Text"), std::string::npos);
    EXPECT_EQ(b.z.Win.Stack.size(), 2u);
  }
}

TEST(Find_Word, StartingOverOnShortListsStaysOnTheList) {
  struct Case {
    std::string bytes;
    const char* tagline;
  } cases[] = {
      {testing_support::Dos_Lines({"only cat"}), "only cat"},
      {"", ""},
      {testing_support::Dos_Lines({"cat first", "second"}), "second"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    Browser b;
    testing_support::Write_File(b.Path("A.TAG"), c.bytes);
    b.Open({});
    b.Keys({key::Ctrl_End});
    Find(b, "cat");
    EXPECT_EQ(zph::Current_Tagline(b.z.Store), c.tagline);
    EXPECT_EQ(b.Bar_Rows(), std::vector<int>{b.z.Store.Tag_Count});
  }
}

// A file of several runs of reading: each line is looked at as the list
// shows it, its text up to a CR and at most 76 characters; a line across
// two reads, one longer than a read, the last line without a line end and
// text after a Ctrl-Z are all where a line-by-line reading puts them.
TEST(Find_Word, LooksAtEachLineAsTheListShowsIt) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 12000; ++i)
    lines.push_back("Line " + std::to_string(i) + " " + std::string(size_t(i % 60), '.'));
  lines[4000] = std::string(70, '-') + "needle";                  // ends at column 76: shown whole
  lines[4001] = std::string(71, '-') + "pinhead";                 // runs past column 76
  lines[4002] = "before a CR\rcarriage";                          // after the CR: not shown
  lines[4003] = "long" + std::string(300 * 1024, '=') + "comet";  // longer than a read
  lines[9000] = "in the middle: Carriage";
  lines[9001] = "pinhead";
  const std::string text = testing_support::Dos_Lines(lines) + "last comet";
  struct Case {
    const char* word;
    std::string tagline;  // where the bar ends: the line found, else the last line
  } cases[] = {
      {"needle", lines[4000].substr(0, 76)},
      {"pinhead", "pinhead"},
      {"carriage", "in the middle: Carriage"},
      {"comet", "last comet"},
      {"absent", "last comet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    Browser b;
    testing_support::Write_File(b.Path("A.TAG"), text);
    b.Open({});
    Find(b, c.word);
    EXPECT_EQ(zph::Current_Tagline(b.z.Store), c.tagline);
  }
  // Text after a Ctrl-Z is no line of the file.
  Browser b;
  testing_support::Write_File(b.Path("A.TAG"), testing_support::Dos_Lines({"a", "b"}) +
                                                   "\x1A"
                                                   "needle\r\n");
  b.Open({});
  Find(b, "needle");
  EXPECT_EQ(zph::Current_Tagline(b.z.Store), "b");
}

// A search through a big file shows that it is working once it has taken
// about half a second, and ESC stops it: the list, the bar and the block
// stay as they were, and the window is gone. (The search looks for a key
// after each read of the file, 16 reads here; on the headless console each
// look lets one tick pass.)
TEST(Find_Word, EscStopsALongSearchAndLeavesTheBarWhereItWas) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 100000; ++i)
    lines.push_back("Line " + std::to_string(i) + ": a tagline of a usual length");
  Browser b;
  b.Tag_File("BIG.TAG", lines);
  b.Open({});
  b.Keys({key::Down, key::Down});
  const auto screen = b.con.Text_Rows();
  b.con.Push_Text("fabsent\r");
  b.con.Push_Key(key::Esc, 12);
  EXPECT_EQ(b.Keys({}), -1);
  EXPECT_EQ(b.z.Search_Word, "ABSENT");
  b.Expect_Position(0, 0, 3, "Line 3: a tagline of a usual length");
  EXPECT_EQ(b.con.Text_Rows(), screen);
  EXPECT_EQ(b.z.Win.Stack.size(), 2u);
  const int shown = b.con.Shown_At(27, 12, "Searching...");
  ASSERT_GE(shown, 0);
  EXPECT_LT(b.con.Seen[size_t(shown)][12].find("%  ESC stops"), 80u);
  // Without ESC the same search runs to the end of the file.
  Find(b, "");
  b.Expect_Position(1111, 0, 10, "Line 100000: a tagline of a usual length");
}

TEST(Find_Word, EscLeavesTheListTheBarAndTheWord) {
  Browser b;
  b.Tag_File("A.TAG", {"one", "two", "new one"});
  b.Open({});
  Find(b, "one");
  ASSERT_EQ(zph::Current_Tagline(b.z.Store), "new one");
  b.Keys({key::Up});
  auto screen = b.con.Text_Rows();
  Press(b, {key::Ch('f')}, "two\x1b");
  EXPECT_EQ(b.z.Search_Word, "ONE");
  EXPECT_EQ(zph::Current_Tagline(b.z.Store), "two");
  EXPECT_EQ(b.con.Text_Rows(), screen);
}

TEST(Find_Word, InTheFileListSearchesTheNames) {
  Browser b;
  for (auto name : {"A.BW", "B.MR", "C.TAG", "D.MR", "XMRX.OLX"}) b.Tag_File(name, {"x"});
  b.Start();
  Find(b, "mr");
  EXPECT_EQ(zph::Current_File(b.z.Store), "B.MR");
  Find(b, "");
  EXPECT_EQ(zph::Current_File(b.z.Store), "D.MR");
  Find(b, "");  // XMRX.OLX holds MR too
  EXPECT_EQ(zph::Current_File(b.z.Store), "XMRX.OLX");
  EXPECT_EQ(b.Bar_Rows(), std::vector<int>{5});
  Find(b, "zzz");  // from the last name: over from the top, then the last name
  EXPECT_EQ(zph::Current_File(b.z.Store), "XMRX.OLX");
  EXPECT_TRUE(b.z.Store.File_Mode);
  EXPECT_EQ(b.z.Win.Stack.size(), 4u);
}

// Letters beyond ASCII are found in any case in a UTF-8 file; in a code
// page 437 file only a to z fold, and a word it cannot write is not there.
TEST(Find_Word, CaseOfLettersBeyondAsciiInTheFilesEncoding) {
  struct Case {
    const char* what;
    std::string file;
    std::string typed;  // the word, as the terminal sends it
    const char* found;
  };
  const std::string utf8 = testing_support::Dos_Lines({"first", "caf\u00E8", "CAF\u00C9 au lait", "last"});
  const std::string cp437 = testing_support::Dos_Lines({"first", "CAF\x90", "caf\x82 noir", "last"});
  const Case cases[] = {
      {"UTF-8: a capital found by a small letter", utf8, "caf\xC3\xA9", "CAF\xC3\x89 au lait"},
      {"UTF-8: a small letter found by a capital", utf8, "CAF\xC3\x88", "caf\xC3\xA8"},
      {"437: the same letter", cp437, "caf\xC3\xA9", "caf\x82 noir"},
      {"437: no fold beyond ASCII", cp437, "caf\xC3\x89 noir", "last"},
      {"437: a word it cannot write", cp437, "\xE2\x82\xAC", "last"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Browser b;
    testing_support::Write_File(b.Path("A.TAG"), c.file);
    b.Open({});
    b.con.Push_Key(key::Ch('f'));
    b.con.Push_Bytes(c.typed + "\r");
    b.Keys({});
    EXPECT_EQ(zph::Current_Tagline(b.z.Store), c.found);
  }
  // The word is kept as typed but for a to z, and offered again as UTF-8.
  Browser b;
  testing_support::Write_File(b.Path("A.TAG"), utf8);
  b.Open({});
  b.con.Push_Key(key::Ch('f'));
  b.con.Push_Bytes("caf\xC3\xA9\r");
  b.Keys({});
  EXPECT_EQ(b.z.Search_Word, "CAF\xC3\xA9");
  b.con.Seen.clear();
  Find(b, "");
  EXPECT_EQ(b.con.Seen.at(1)[13].substr(22, 5), "CAF\x82 ");
}

TEST(Find_Word, AWindowThatCannotOpenEndsTheRun) {
  Browser b;
  b.Tag_File("A.TAG", {"a"});
  b.Open({});
  b.z.Win.Window_Limit = int(b.z.Win.Stack.size());
  testing::internal::CaptureStdout();
  EXPECT_EQ(Press(b, {key::Ch('f')}), 3);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("Window Open error in procedure Find_Word."),
            std::string::npos);
}

}  // namespace
