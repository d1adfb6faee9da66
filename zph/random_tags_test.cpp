#include "zph/random_tags.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "testsupport/test_files.h"
#include "zph/browser_test_fixture.h"

using browser_test::Browser;
using browser_test::Numbered;
using testing_support::Dos_Lines;
using testing_support::Read_File;
using testing_support::Write_File;
namespace key = browser_test::key;

namespace {

// The first seed under which the generator's next draws satisfy `wanted`.
uint32_t Seed_Where(const std::function<bool(zph::Random&)>& wanted) {
  for (uint32_t seed = 1;; ++seed) {
    zph::Random r(seed);
    if (wanted(r)) return seed;
  }
}

// A seed under which a draw from `lines` lines gives line `line` (1-based).
uint32_t Seed_For_Line(int line, int lines) {
  return Seed_Where([&](zph::Random& r) { return r.Next(lines) == line - 1; });
}

int Press(Browser& b, const std::vector<host::Bios_Key>& keys, const std::string& typed = "") {
  for (auto k : keys) b.con.Push_Key(k);
  b.con.Push_Text(typed);
  return b.Keys({});
}

std::vector<std::string> Reply_Lines(const Browser& b) {
  std::vector<std::string> lines;
  std::string text = b.Reply();
  for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(text.substr(at, end - at));
  return lines;
}

TEST(Random_Tag, ShowsTheDrawnLineInItsBlockPageAndRow) {
  struct Case {
    int line, block, page, row;
  } cases[] = {
      {1, 0, 0, 1}, {90, 0, 4, 18}, {91, 1, 0, 1}, {180, 1, 4, 18}, {181, 2, 0, 1}, {200, 2, 1, 2},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.line);
    Browser b;
    b.Tag_File("A.TAG", Numbered(200));
    b.Open({});
    b.z.Rng.Seed(Seed_For_Line(c.line, 200));
    b.Keys({key::Ch('r')});
    const zph::Tag_Store& s = b.z.Store;
    EXPECT_EQ(s.Block_No, c.block);
    EXPECT_EQ(s.Tag_Screen, c.page);
    EXPECT_EQ(s.Tag_Row, c.row);
    EXPECT_EQ(zph::Current_Tagline(s), "Line " + std::to_string(c.line));
    EXPECT_EQ(b.Bar_Rows(), std::vector<int>{c.row});
    EXPECT_EQ(b.Row(5 + c.row).substr(2, 9), ("Line " + std::to_string(c.line) + "   ").substr(0, 9));
  }
}

TEST(Random_Tag, AOneLineFileAlwaysGivesThatLine) {
  Browser b;
  b.Tag_File("A.TAG", {"!only"});
  b.Open({});
  for (uint32_t seed : {1u, 7u, 12345u, 0xFFFFFFFFu}) {
    b.z.Rng.Seed(seed);
    b.Keys({key::Ch('r')});
    EXPECT_EQ(zph::Current_Tagline(b.z.Store), "!only");
    EXPECT_EQ(b.Bar_Rows(), std::vector<int>{1});
  }
}

TEST(Random_File_Tag, FromTheFileListOpensTheDrawnFileOnTheDrawnLine) {
  Browser b;
  for (int i = 1; i <= 25; ++i)
    b.Tag_File("F" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".TAG", Numbered(5, "F" + std::to_string(i) + " line "));
  b.Start();
  // File 20 (beyond the first page of the file list), line 3.
  b.z.Rng.Seed(Seed_Where([](zph::Random& r) { return r.Next(25) == 19 && r.Next(5) == 2; }));
  b.Keys({key::Ctrl_R});
  const zph::Tag_Store& s = b.z.Store;
  EXPECT_FALSE(s.File_Mode);
  EXPECT_EQ(zph::Current_File(s), "F20.TAG");
  EXPECT_EQ(zph::Current_Tagline(s), "F20 line 3");
  EXPECT_EQ(b.Bar_Rows(), std::vector<int>{3});
  EXPECT_EQ(b.Row(5).substr(36, 7), "F20.TAG");
  EXPECT_EQ(b.z.Win.Stack.size(), 2u);  // the file box and its cover are gone

  // S: the file list with the drawn file highlighted on its own page.
  b.Keys({key::Ch('s')});
  EXPECT_EQ(s.File_Screen, 1);
  EXPECT_EQ(s.File_Row, 2);
  EXPECT_EQ(b.Bar_Rows(), std::vector<int>{2});
  EXPECT_EQ(b.Row(7).substr(34, 7), "F20.TAG");
}

// R and CTRL R draw only lines with more than blanks, and CTRL R only files
// that hold one; where there is none, a word says so and the browser stays.
TEST(Random_Tag, DrawsOnlyLinesWithMoreThanBlanks) {
  struct Case {
    const char* what;
    host::Bios_Key key;
    std::vector<std::string> a, b;  // A.TAG, B.TAG
    std::string drawn;              // "" for none
  } cases[] = {
      {"R among blank lines", key::Ch('r'), {"", " ", "!only", "\t"}, {"bee"}, "!only"},
      {"CTRL R past files of blank lines", key::Ctrl_R, {"", "  "}, {" ", "bee", ""}, "bee"},
      {"R in a file of blank lines", key::Ch('r'), {"", "  "}, {"bee"}, ""},
      {"CTRL R when no file holds a tagline", key::Ctrl_R, {"", "\t"}, {" "}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (uint32_t seed : {1u, 2u, 3u, 12345u}) {
      Browser b;
      b.Tag_File("A.TAG", c.a);
      b.Tag_File("B.TAG", c.b);
      b.Open({});
      b.Keys({key::Down});  // off the first line
      b.z.Rng.Seed(seed);
      EXPECT_EQ(Press(b, {c.key}, " "), -1);
      const bool notice = b.con.Was_Shown(27, 12, "No tagline to choose from");
      EXPECT_EQ(notice, c.drawn.empty());
      if (c.drawn.empty()) {
        // As it was: the second line of A.TAG highlighted, the notice gone.
        b.Expect_Position(0, 0, 2, c.a.size() > 1 ? c.a[1] : "");
        EXPECT_EQ(b.z.Win.Stack.size(), 2u);
      } else {
        EXPECT_EQ(zph::Current_Tagline(b.z.Store), c.drawn);
      }
    }
  }
}

TEST(Mult_Random, WritesOnlyEligibleLinesToAFreshReplyFileAndEnds) {
  Browser b;
  b.Tag_File("A.TAG", {"", "!comment", "one", "!x", "two"});
  b.Open({});
  // Two lines collected with M first: the random draw starts XR.REP anew.
  b.Keys({key::Down, key::Down, key::Ch('m'), key::Ch('m')});
  ASSERT_EQ(Reply_Lines(b).size(), 2u);
  b.z.Rng.Seed(99);
  EXPECT_EQ(Press(b, {key::Ch('t')}, "\r"), 0);
  auto lines = Reply_Lines(b);
  ASSERT_EQ(lines.size(), 5u);
  for (auto& l : lines) EXPECT_TRUE(l == "> one" || l == "> two") << l;
  // The number dialog, with the default count in its field.
  EXPECT_TRUE(b.con.Was_Shown(37, 12, "Number."));
  EXPECT_TRUE(b.con.Was_Shown(39, 14, "5  "));
}

TEST(Mult_Random, TheNumberDialogsInputs) {
  struct Case {
    const char* typed;
    int ended;      // the exit code, -1 when the browser goes on
    int written;    // reply lines, -1 for no reply file
  } cases[] = {
      {"7\r", 0, 7},
      {"0\r", -1, -1},
      {"\x1b", -1, -1},
      {"-3\r", 0, -1},
      // Not a number: asked again, showing the text; ESC then gives that
      // text back, which is still no number, so it is asked for once more.
      {"abc\r\x1b" "2\r", 0, 2},
      {"\x08\r" "3\r", 0, 3},
      // The field holds three characters: 999 is the largest count.
      {"9999\r", 0, 999},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Browser b;
    b.Tag_File("A.TAG", {"one"});
    b.Open({});
    EXPECT_EQ(Press(b, {key::Ch('t')}, c.typed), c.ended);
    EXPECT_EQ(b.Has_Reply() ? int(Reply_Lines(b).size()) : -1, c.written);
    if (c.ended == -1) {
      EXPECT_EQ(b.z.Win.Stack.size(), 2u);
      EXPECT_FALSE(b.con.Text_Rows()[12].find("Number.") != std::string::npos);
    }
    if (std::string(c.typed).rfind("abc", 0) == 0) {
      EXPECT_TRUE(b.con.Was_Shown(39, 14, "abc"));
    }
  }
}

TEST(Mult_Random, WithNothingEligibleGivesUpWritesNothingAndStays) {
  struct Case {
    const char* what;
    std::vector<host::Bios_Key> keys;
    std::string a_bytes, b_bytes;
  } cases[] = {
      {"T on a file of empty and ! lines", {key::Ch('t')}, Dos_Lines({"", "!a", "", "!b"}), Dos_Lines({"ok"})},
      {"T on a file of zero bytes", {key::Ch('t')}, "", Dos_Lines({"ok"})},
      {"ALT T when no file holds one", {key::Alt_T}, Dos_Lines({"!a", ""}), Dos_Lines({"", "!b"})},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    Browser b;
    Write_File(b.Path("A.TAG"), c.a_bytes);
    Write_File(b.Path("B.TAG"), c.b_bytes);
    b.Open({});
    // One line already collected with M stays as it is.
    b.Keys({key::Ch('m')});
    const std::string reply = b.Reply();
    EXPECT_EQ(Press(b, c.keys, "\r "), -1);
    EXPECT_TRUE(b.con.Was_Shown(18, 12, "No tagline to choose from - nothing written"));
    EXPECT_EQ(b.Reply(), reply);
    EXPECT_EQ(b.z.Win.Stack.size(), 2u);
    EXPECT_EQ(b.con.Keys_Left(), 0u);
  }
}

TEST(Mult_Random, ARareEligibleLineIsDrawnHoweverManyMissesComeFirst) {
  // One tagline among 5000 comment lines, and a seed under which the first
  // 20000 draws all miss it: the draw goes on until it comes.
  const int lines = 5000, keeper = 4321;
  std::vector<std::string> text(size_t(lines), "!comment");
  text[size_t(keeper - 1)] = "keeper";
  const uint32_t seed = Seed_Where([&](zph::Random& r) {
    for (int i = 0; i < 20000; ++i)
      if (r.Next(lines) == keeper - 1) return false;
    return true;
  });
  Browser b;
  b.Tag_File("A.TAG", text);
  b.Open({});
  b.z.Rng.Seed(seed);
  EXPECT_EQ(Press(b, {key::Ch('t')}, "1\r"), 0);
  EXPECT_EQ(Reply_Lines(b), std::vector<std::string>{"> keeper"});
}

TEST(Mult_Random, EligibleLinesPastLine32767AreFoundAndDrawn) {
  // 40000 lines, the first 32767 of them comments.
  std::vector<std::string> text(32767, "!comment");
  for (int i = 32768; i <= 40000; ++i) text.push_back("Line " + std::to_string(i));
  for (bool from_random_files : {false, true}) {
    SCOPED_TRACE(from_random_files ? "ALT T" : "T");
    Browser b;
    b.Tag_File("A.TAG", text);
    b.Tag_File("B.TAG", {"!none here"});
    b.Open({});
    b.z.Rng.Seed(7);
    EXPECT_EQ(Press(b, {from_random_files ? key::Alt_T : key::Ch('t')}, "3\r"), 0);
    auto lines = Reply_Lines(b);
    ASSERT_EQ(lines.size(), 3u);
    for (auto& l : lines) EXPECT_GT(std::stoi(l.substr(std::string("> Line ").size())), 32767) << l;
  }
}

TEST(Mult_Random, AltTWithNoTaglineFileEndsOnTheFileThatCannotBeRead) {
  // As with CTRL R, the draw of a random file tries to read the tagline
  // folder itself, and the run ends with the run-time error report.
  std::vector<int> codes;
  for (auto keys : {std::vector<host::Bios_Key>{key::Alt_T}, std::vector<host::Bios_Key>{key::Ctrl_R}}) {
    SCOPED_TRACE(int(keys[0].Scan));
    Browser b;
    b.Start();
    try {
      Press(b, keys, "\r");
      ADD_FAILURE() << "no error";
    } catch (const host::Run_Error& e) {
      codes.push_back(e.Code());
    }
    EXPECT_FALSE(b.Has_Reply());
    EXPECT_FALSE(b.con.Was_Shown(18, 12, "No tagline to choose from - nothing written"));
  }
  ASSERT_EQ(codes.size(), 2u);
  EXPECT_NE(codes[0], 0);
  EXPECT_EQ(codes[0], codes[1]);
}

TEST(Mult_Random, AltTFromTheFileListDrawsFromRandomFiles) {
  Browser b;
  b.Tag_File("A.TAG", {"!no"});
  b.Tag_File("B.TAG", {"", "b1"});
  b.Tag_File("C.TAG", {"c1", "!no"});
  b.Start();
  b.z.Rng.Seed(5);
  EXPECT_EQ(Press(b, {key::Alt_T}, "20\r"), 0);
  auto lines = Reply_Lines(b);
  ASSERT_EQ(lines.size(), 20u);
  int from_b = 0, from_c = 0;
  for (auto& l : lines) {
    from_b += l == "> b1";
    from_c += l == "> c1";
  }
  EXPECT_EQ(from_b + from_c, 20);
  EXPECT_GT(from_b, 0);
  EXPECT_GT(from_c, 0);
}

TEST(Mult_Random, AWindowThatCannotOpenEndsTheRun) {
  Browser b;
  b.Tag_File("A.TAG", {"a"});
  b.Open({});
  b.z.Win.Window_Limit = int(b.z.Win.Stack.size());
  testing::internal::CaptureStdout();
  EXPECT_EQ(Press(b, {key::Ch('t')}), 3);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("Window Open error in procedure Mult_Random."),
            std::string::npos);
}

}  // namespace
