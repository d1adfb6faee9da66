#include "zph/tag_edit.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/run_error.h"
#include "testsupport/test_files.h"
#include "zph/browser_test_fixture.h"
#include "zph/tag_store.h"

using testing_support::Dos_Lines;
using testing_support::Read_File;
using testing_support::Temp_Files_In;
using testing_support::Write_File;
using browser_test::Browser;
using browser_test::Numbered;

namespace key = browser_test::key;

namespace {

const std::vector<std::string> None;

// ---- From the browser -----------------------------------------------------

std::string File_Of(const Browser& b, const std::string& name) { return Read_File(b.Path(name)); }

// Queues the keys and then the typed text, and runs the browser over all of
// them in one go (a dialog reads its keys from the same queue).
int Press(Browser& b, const std::vector<host::Bios_Key>& keys, const std::string& typed = "") {
  for (auto k : keys) b.con.Push_Key(k);
  b.con.Push_Text(typed);
  return b.Keys({});
}

TEST(Save_Tagline, InsAddsInSortedPlaceAndKeepsTheBarWhereItWas) {
  Browser b;
  b.Tag_File("A.TAG", {"apple pie", "Banana"});
  b.Open({});
  Press(b, {key::Down, key::Ins}, "Apple\r");
  // The editing dialog came up under its heading, with an empty field.
  int seen = b.con.Shown_At(29, 11, "Type in Tagline to add");
  ASSERT_GE(seen, 0);
  EXPECT_EQ(b.con.Seen_Attr(seen, 29, 11), b.Slots(18, 17));
  EXPECT_EQ(b.con.Seen[size_t(seen)][13].substr(2, 76), std::string(76, ' '));
  EXPECT_EQ(File_Of(b, "A.TAG"), Dos_Lines({"Apple", "apple pie", "Banana"}));
  EXPECT_EQ(Temp_Files_In(b.dir.Path()), None);
  // The list is read again; the bar stays on row 2, which now holds another line.
  EXPECT_EQ(b.Row(6).substr(2, 6), "Apple ");
  EXPECT_EQ(b.Row(8).substr(2, 7), "Banana ");
  EXPECT_EQ(b.z.Store.Tag_Lines, 3);
  EXPECT_EQ(b.Bar_Rows(), std::vector<int>{2});
  EXPECT_EQ(b.z.Win.Stack.size(), 2u);
}

TEST(Save_Tagline, EscOrAnEmptyFieldTouchesNoFile) {
  struct Case {
    const char* what;
    std::vector<host::Bios_Key> keys;
    std::string typed;
  } cases[] = {
      {"ESC in add", {key::Ins}, "new\x1b"},
      {"ENTER on the empty field in add", {key::Ins}, "\r"},
      {"ESC in modify", {key::Ch('e')}, "changed\x1b"},
      {"modify with the field cleared", {key::Ch('e'), key::Del}, "\r"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    Browser b;
    b.Tag_File("A.TAG", {"one", "two"});
    b.Open({});
    auto screen = b.con.Text_Rows();
    Press(b, c.keys, c.typed);
    EXPECT_EQ(File_Of(b, "A.TAG"), Dos_Lines({"one", "two"}));
    EXPECT_EQ(Temp_Files_In(b.dir.Path()), None);
    EXPECT_EQ(b.con.Text_Rows(), screen);
  }
}

TEST(Save_Tagline, ThreeEqualLinesUnderModifyDeleteAndMove) {
  struct Case {
    const char* what;
    std::vector<host::Bios_Key> keys;
    std::string typed;
    std::vector<std::string> source, target;
  } cases[] = {
      {"E modifies every equal line", {key::Ch('e')}, "New\r",
       {"a", "New", "b", "New", "New"}, {"x"}},
      {"CTRL Y deletes the first equal line", {key::Ctrl_Y}, "",
       {"a", "b", "same", "same"}, {"x"}},
      {"DEL and Y the same", {key::Del, key::Ch('y')}, "",
       {"a", "b", "same", "same"}, {"x"}},
      {"ALT M moves every equal line out and one copy in", {key::Alt_M, key::Down, key::Enter}, "",
       {"a", "b"}, {"same", "x"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    Browser b;
    b.Tag_File("A.TAG", {"a", "same", "b", "same", "same"});
    b.Tag_File("B.TAG", {"x"});
    b.Open({});
    b.Keys({key::Down});
    Press(b, c.keys, c.typed);
    EXPECT_EQ(File_Of(b, "A.TAG"), Dos_Lines(c.source));
    EXPECT_EQ(File_Of(b, "B.TAG"), Dos_Lines(c.target));
    EXPECT_EQ(Temp_Files_In(b.dir.Path()), None);
    // Back in tagline mode on the same file, the list showing its new lines.
    EXPECT_FALSE(b.z.Store.File_Mode);
    EXPECT_EQ(zph::Current_File(b.z.Store), "A.TAG");
    EXPECT_EQ(b.z.Store.Tag_Lines, int(c.source.size()));
    EXPECT_EQ(b.Row(7).substr(2, c.source[1].size() + 1), c.source[1] + " ");
  }
}

TEST(Save_Tagline, DeletingTheLastLineMovesTheBarToTheNewLastLine) {
  struct Case {
    const char* what;
    int lines;
    std::vector<host::Bios_Key> to_last;
    int block, page, row;
  } cases[] = {
      {"on the same page", 5, {key::Ctrl_End}, 0, 0, 4},
      {"first row of a page: the page before, bar on its last row", 19, {key::Ctrl_End}, 0, 0, 18},
      {"first line of a block: the block before", 91, {key::Ctrl_End}, 0, 4, 18},
      {"the only line: the bar stays on the empty first row", 1, {}, 0, 0, 1},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    Browser b;
    b.Tag_File("A.TAG", Numbered(c.lines));
    b.Open({});
    b.Keys(c.to_last);
    b.Keys({key::Ctrl_Y});
    auto expect = Numbered(c.lines - 1);
    EXPECT_EQ(File_Of(b, "A.TAG"), Dos_Lines(expect));
    const zph::Tag_Store& s = b.z.Store;
    EXPECT_EQ(s.Block_No, c.block);
    EXPECT_EQ(s.Tag_Screen, c.page);
    EXPECT_EQ(s.Tag_Row, c.row);
    EXPECT_EQ(b.Bar_Rows(), std::vector<int>{c.row});
    if (c.lines > 1) {
      EXPECT_EQ(zph::Current_Tagline(s), expect.back());
      EXPECT_EQ(b.Row(5 + c.row).substr(2, expect.back().size()), expect.back());
    }
  }
}

TEST(Move_Tagline, AMoveThatTakesSeveralLastLinesPutsTheBarOnTheNewLastLine) {
  auto with_dups = [](std::vector<std::string> lines, int dups) {
    for (int i = 0; i < dups; ++i) lines.push_back("dup");
    return lines;
  };
  struct Case {
    const char* what;
    std::vector<std::string> lines;  // the bar goes on the last one, a "dup"
    int block, page, row;
    std::string tagline;
  } cases[] = {
      {"on the same page", with_dups({"other", ""}, 3), 0, 0, 2, ""},
      {"from the next page", with_dups(Numbered(17), 3), 0, 0, 17, "Line 17"},
      {"from the next block", with_dups(Numbered(88), 5), 0, 4, 16, "Line 88"},
      {"every line went", with_dups({}, 3), 0, 0, 1, ""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    Browser b;
    b.Tag_File("A.TAG", c.lines);
    b.Tag_File("B.TAG", {"x"});
    b.Open({});
    b.Keys({key::Ctrl_End, key::Alt_M, key::Down, key::Enter});
    EXPECT_EQ(File_Of(b, "B.TAG"), Dos_Lines({"dup", "x"}));
    EXPECT_EQ(b.z.Store.Tag_Lines, int(c.lines.size()) - int(std::count(c.lines.begin(), c.lines.end(), "dup")));
    b.Expect_Position(c.block, c.page, c.row, c.tagline);
  }
}

TEST(Save_Tagline, AddingToAFileOfZeroBytesKeepsItsEmptyLine) {
  Browser b;
  testing_support::Write_File(b.Path("A.TAG"), "");
  b.Open({});
  Press(b, {key::Ins}, "first\r");
  EXPECT_EQ(File_Of(b, "A.TAG"), Dos_Lines({"", "first"}));
  EXPECT_EQ(b.Row(7).substr(2, 6), "first ");
}

// What is typed goes into the file in the file's encoding: UTF-8 stays
// UTF-8 (its byte-order mark and line ends too), code page 437 takes its own
// characters and refuses others with a notice, a file of only ASCII takes
// the locale's, and a changed line of code page 437 in a UTF-8 file becomes
// UTF-8.
TEST(Save_Tagline, TypedTextGoesInInTheFilesEncoding) {
  const std::string bom = "\xEF\xBB\xBF", e_acute = "\xC3\xA9", euro = "\xE2\x82\xAC";
  struct Case {
    const char* what;
    std::string before;
    host::Text_Encoding locale;
    std::vector<host::Bios_Key> keys;  // up to the dialog
    std::string typed;                 // what the terminal sends then
    std::string after;
    bool refused;
  };
  const Case cases[] = {
      {"UTF-8 keeps its mark and line ends", bom + "Caf" + e_acute + "\n", host::Text_Encoding::Cp437,
       {key::Ins}, e_acute + "t" + euro + "\r", bom + "Caf" + e_acute + "\n" + e_acute + "t" + euro + "\n",
       false},
      {"code page 437 refuses the euro", "Caf\x82\r\n", host::Text_Encoding::Utf8, {key::Ins},
       e_acute + "t" + euro + "q\r", "Caf\x82\r\n\x82t\r\n", true},  // q closes the notice
      {"only ASCII, UTF-8 locale", "plain\r\n", host::Text_Encoding::Utf8, {key::Ins}, e_acute + "\r",
       "plain\r\n" + e_acute + "\r\n", false},
      {"only ASCII, other locale", "plain\r\n", host::Text_Encoding::Cp437, {key::Ins}, e_acute + "\r",
       "plain\r\n\x82\r\n", false},
      {"a changed 437 line in a UTF-8 file", bom + "Caf" + e_acute + "\r\nCaf\x82\r\n",
       host::Text_Encoding::Utf8, {key::Down, key::Ch('e'), key::Ext(77)}, "!\r",
       bom + "Caf" + e_acute + "\r\nC!f" + e_acute + "\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Browser b;
    b.z.Locale = c.locale;
    testing_support::Write_File(b.Path("A.TAG"), c.before);
    b.Open({});
    for (auto k : c.keys) b.con.Push_Key(k);
    b.con.Push_Bytes(c.typed);
    b.Keys({});
    EXPECT_EQ(File_Of(b, "A.TAG"), c.after);
    EXPECT_EQ(b.con.Was_Shown(22, 12, "Code page 437 has no such character"), c.refused);
  }
}

// A copy goes into the chosen file in its encoding; what a code page 437
// file cannot hold is not copied, nor moved.
TEST(Move_Tagline, TheCopyTakesTheEncodingOfTheChosenFile) {
  Browser b;
  b.Tag_File("A.TAG", {"Caf\xC3\xA9", "\xE2\x82\xAC" "5"});
  b.Tag_File("B.TAG", {"plain", "\x82t\x82"});
  b.Open({});
  b.Keys({key::Ch('c'), key::Down, key::Enter});
  EXPECT_EQ(File_Of(b, "B.TAG"), Dos_Lines({"Caf\x82", "plain", "\x82t\x82"}));
  b.Keys({key::Down, key::Alt_M, key::Down, key::Enter, key::Ch(' ')});
  EXPECT_TRUE(b.con.Was_Shown(11, 12, "That file is code page 437, which lacks a character of it"));
  EXPECT_EQ(File_Of(b, "B.TAG"), Dos_Lines({"Caf\x82", "plain", "\x82t\x82"}));
  EXPECT_EQ(File_Of(b, "A.TAG"), Dos_Lines({"Caf\xC3\xA9", "\xE2\x82\xAC" "5"}));
}

// Copy or move into the file the tagline is in would add a second copy
// (and a move would then remove every copy): both are refused with a notice
// and change nothing, also when the file is chosen by another name of it (a
// link in the tagline folder).
TEST(Move_Tagline, IntoTheFileTheTaglineIsInIsRefusedAndChangesNothing) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 30; ++i) lines.push_back((i < 10 ? "Line 0" : "Line ") + std::to_string(i));
  const struct {
    host::Bios_Key command;
    bool by_link;
    const char* notice;
  } cases[] = {
      {key::Ch('c'), false, "Cannot copy a tagline into its own file"},
      {key::Alt_M, false, "Cannot move a tagline into its own file"},
      {key::Ch('c'), true, "Cannot copy a tagline into its own file"},
      {key::Alt_M, true, "Cannot move a tagline into its own file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.notice) + (c.by_link ? ", by a link" : ""));
    Browser b;
    b.Tag_File("A.TAG", lines);
    b.Tag_File("B.TAG", {"x"});
    if (c.by_link) {
      ASSERT_EQ(symlink("A.TAG", b.Path("C.TAG").c_str()), 0);
    }
    b.Open({});
    b.Keys({key::Page_Down, key::Down, key::Down});
    ASSERT_EQ(zph::Current_Tagline(b.z.Store), "Line 21");
    b.con.Forget();
    // The file choice starts on the current file; the link is two rows down.
    std::vector<host::Bios_Key> keys = {c.command};
    if (c.by_link) keys.insert(keys.end(), {key::Down, key::Down});
    keys.insert(keys.end(), {key::Enter, key::Ch(' ')});
    b.Keys(keys);
    ASSERT_GE(b.con.Seen.size(), 2u);
    EXPECT_EQ(b.con.Seen[1][6].substr(32, 16), "\xBA A.TAG        \xBA");
    EXPECT_EQ(b.con.Seen_Attr(1, 34, 6), b.Slots(13, 12));
    EXPECT_TRUE(b.con.Was_Shown((80 - int(std::string(c.notice).size()) - 6) / 2 + 3, 12, c.notice));

    EXPECT_EQ(File_Of(b, "A.TAG"), Dos_Lines(lines));
    EXPECT_EQ(File_Of(b, "B.TAG"), Dos_Lines({"x"}));
    // The notice is gone; same file, page and row as before the choice.
    EXPECT_EQ(b.Row(12).find("Cannot"), std::string::npos);
    EXPECT_FALSE(b.z.Store.File_Mode);
    EXPECT_EQ(zph::Current_File(b.z.Store), "A.TAG");
    EXPECT_EQ(b.z.Store.Tag_Screen, 1);
    EXPECT_EQ(b.z.Store.Tag_Row, 3);
    EXPECT_EQ(b.Bar_Rows(), std::vector<int>{3});
    EXPECT_EQ(b.z.Win.Stack.size(), 2u);
  }
}

TEST(Move_Tagline, EscInTheFileChoiceChangesNoFileAndComesBackOnTheSameLine) {
  for (auto command : {key::Ch('c'), key::Alt_M}) {
    SCOPED_TRACE(int(command.Scan));
    Browser b;
    b.Tag_File("A.TAG", Numbered(120));
    b.Tag_File("B.TAG", {"x"});
    b.Open({});
    b.Keys({key::Ctrl_End, key::Up});  // line 119: block 1, page 1, row 11
    auto screen = b.con.Text_Rows();
    b.Keys({command, key::Down, key::Esc});
    EXPECT_EQ(File_Of(b, "A.TAG"), Dos_Lines(Numbered(120)));
    EXPECT_EQ(File_Of(b, "B.TAG"), Dos_Lines({"x"}));
    const zph::Tag_Store& s = b.z.Store;
    EXPECT_EQ(zph::Current_File(s), "A.TAG");
    EXPECT_EQ(s.Block_No, 1);
    EXPECT_EQ(s.Tag_Screen, 1);
    EXPECT_EQ(s.Tag_Row, 11);
    EXPECT_EQ(zph::Current_Tagline(s), "Line 119");
    EXPECT_EQ(b.con.Text_Rows(), screen);
  }
}

TEST(Move_Tagline, OnlyMovementsEnterAndEscActInTheFileChoice) {
  Browser b;
  b.Tag_File("A.TAG", {"moving"});
  b.Tag_File("B.TAG", {"x"});
  b.Tag_File("C.TAG", {"y"});
  b.Open({});
  // Quit, find, delete, random, split, help: none of them may run here.
  int ended = b.Keys({key::Alt_M, key::Alt_X, key::Ctrl_X, key::Ch('f'), key::Del, key::Ctrl_Y,
                      key::Ch('t'), key::Ctrl_R, key::Ctrl_S, key::F1, key::Ch('s'), key::Ins,
                      key::Down, key::Down, key::Up, key::Enter});
  EXPECT_EQ(ended, -1);
  EXPECT_EQ(File_Of(b, "A.TAG"), "");
  EXPECT_EQ(File_Of(b, "B.TAG"), Dos_Lines({"moving", "x"}));
  EXPECT_EQ(File_Of(b, "C.TAG"), Dos_Lines({"y"}));
  EXPECT_FALSE(b.Has_Reply());
  EXPECT_EQ(zph::Current_File(b.z.Store), "A.TAG");
}

TEST(Move_Tagline, MovingOutOfAReadOnlyFileIsError5BeforeEitherFileChanges) {
  Browser b;
  b.Tag_File("A.TAG", {"moving"});
  b.Tag_File("B.TAG", {"x"});
  chmod(b.Path("A.TAG").c_str(), 0444);
  b.Open({});
  try {
    b.Keys({key::Alt_M, key::Down, key::Enter});
    ADD_FAILURE() << "moved";
  } catch (const host::Run_Error& e) {
    EXPECT_EQ(e.Code(), host::Access_Denied);
  }
  EXPECT_EQ(File_Of(b, "A.TAG"), Dos_Lines({"moving"}));
  EXPECT_EQ(File_Of(b, "B.TAG"), Dos_Lines({"x"}));
  EXPECT_EQ(Temp_Files_In(b.dir.Path()), None);
}

TEST(Move_Tagline, InTheFileListCopyAndMoveDoNothing) {
  // After S the block still holds the file's lines, with "a2" under the
  // tagline bar; another file is highlighted in the list. Neither that
  // tagline nor the highlighted file's first line may go anywhere.
  for (auto command : {key::Ch('c'), key::Alt_M}) {
    for (bool after_s : {false, true}) {
      SCOPED_TRACE(std::string(command.Ch ? "C" : "ALT M") + (after_s ? " after S" : " on a fresh start"));
      Browser b;
      b.Tag_File("A.TAG", {"", "a1", "a2"});
      b.Tag_File("B.TAG", {"", "b1"});
      b.Tag_File("C.TAG", {"c1"});
      if (after_s) b.Open({});
      else b.Start();
      if (after_s) b.Keys({key::Down, key::Down, key::Ch('s')});
      b.Keys({key::Down});
      ASSERT_TRUE(b.z.Store.File_Mode);
      // The command, then ENTER, which a file choice would have taken.
      EXPECT_EQ(b.Keys({command, key::Enter}), -1);
      EXPECT_EQ(File_Of(b, "A.TAG"), Dos_Lines({"", "a1", "a2"}));
      EXPECT_EQ(File_Of(b, "B.TAG"), Dos_Lines({"", "b1"}));
      EXPECT_EQ(File_Of(b, "C.TAG"), Dos_Lines({"c1"}));
      EXPECT_EQ(Temp_Files_In(b.dir.Path()), None);
      // ENTER opened the highlighted file, as it does in the file list.
      EXPECT_FALSE(b.z.Store.File_Mode);
      EXPECT_EQ(zph::Current_File(b.z.Store), "B.TAG");
      EXPECT_EQ(b.z.Win.Stack.size(), 2u);
    }
  }
}

TEST(Long_Lines, ALineLongerThanATaglineIsNeitherChangedNorCopiedAndTheNoticeSaysWhy) {
  // Two long lines the list shows alike, and a tagline of 76 characters that
  // is their first 76: a command on a long line would act on the wrong line
  // or on a cut copy of it.
  const std::string head(76, 'h');
  const std::vector<std::string> lines = {"a", head + "-one", head + "-two", head};
  const std::string notice = "This line is longer than 76 characters - use a text editor";
  const struct {
    const char* name;
    host::Bios_Key key;
  } commands[] = {{"CTRL Y", key::Ctrl_Y}, {"DEL", key::Del}, {"E", key::Ch('e')},
                  {"ALT M", key::Alt_M}, {"C", key::Ch('c')}};
  for (auto& [name, command] : commands) {
    for (int row : {2, 3}) {
      SCOPED_TRACE(std::string(name) + " on row " + std::to_string(row));
      Browser b;
      b.Tag_File("A.TAG", lines);
      b.Tag_File("B.TAG", {"x"});
      b.Open({});
      for (int i = 1; i < row; ++i) b.Keys({key::Down});
      // The command, then a key for the notice.
      EXPECT_EQ(b.Keys({command, key::Ch(' ')}), -1);
      EXPECT_TRUE(b.con.Was_Shown(11, 12, notice));
      EXPECT_EQ(File_Of(b, "A.TAG"), Dos_Lines(lines));
      EXPECT_EQ(File_Of(b, "B.TAG"), Dos_Lines({"x"}));
      EXPECT_EQ(Temp_Files_In(b.dir.Path()), None);
      // The notice is gone; the list is back with the bar where it was.
      EXPECT_EQ(b.z.Win.Stack.size(), 2u);
      EXPECT_FALSE(b.z.Store.File_Mode);
      EXPECT_EQ(b.Bar_Rows(), std::vector<int>{row});
      EXPECT_EQ(b.Row(12).find("longer than"), std::string::npos);
    }
  }
  // A tagline of exactly 76 characters is one like any other.
  Browser b;
  b.Tag_File("A.TAG", lines);
  b.Open({});
  b.Keys({key::Ctrl_End, key::Ctrl_Y});
  EXPECT_EQ(File_Of(b, "A.TAG"), Dos_Lines({"a", head + "-one", head + "-two"}));
}

TEST(Edit_Windows, AWindowThatCannotOpenEndsTheRunNamingTheProcedure) {
  struct Case {
    std::vector<host::Bios_Key> keys;
    const char* procedure;
  } cases[] = {
      {{key::Ins}, "Save_Tagline"},
      {{key::Ch('e')}, "Save_Tagline"},
      {{key::Ch('c')}, "Move_Tagline"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.procedure);
    Browser b;
    b.Tag_File("A.TAG", {"a"});
    b.Open({});
    b.z.Win.Window_Limit = int(b.z.Win.Stack.size());
    testing::internal::CaptureStdout();
    EXPECT_EQ(b.Keys(c.keys), 3);
    EXPECT_NE(testing::internal::GetCapturedStdout().find(std::string("Window Open error in procedure ") +
                                                          c.procedure + "."),
              std::string::npos);
  }
}

}  // namespace
