// zph as a user meets it: the real program in a real terminal (tmux), keys
// typed into it, and the reply file, the exit code and the terminal's modes
// checked afterwards.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "host/text_encoding.h"
#include "suite_version.h"
#include "testsupport/installed_suite.h"
#include "testsupport/test_files.h"
#include "testsupport/tmux_session.h"

using testing_support::Dos_Lines;
using testing_support::Read_File;
using testing_support::Temp_Dir;
using testing_support::Tmux_Session;
using testing_support::Write_File;

namespace {

class Zph_In_Tmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Tmux_Session::Available()) GTEST_SKIP() << "tmux is not installed";
    std::vector<std::string> cfg = {"3.5+"};
    for (int i = 1; i <= 34; ++i) cfg.push_back(std::to_string(i % 16));
    for (auto v : {"0", "0", "0", "0", "80", ">", "", "", "TAGS\\", ""}) cfg.push_back(v);
    Write_File(dir_ / "ZPH.CFG", Dos_Lines(cfg));
    mkdir((dir_ / "tags").c_str(), 0755);
    Write_File(dir_ / "tags/FIRST.TAG", Dos_Lines({"alpha", "beta", "gamma"}));
    Write_File(dir_ / "tags/SECOND.TAG", Dos_Lines({"delta"}));
    Write_File(dir_ / "XR.REP", "left from an earlier run\r\n");
  }

  // Starts zph in a 100 x 30 terminal.
  void Start() {
    ASSERT_TRUE(tmux_.Start("zph", dir_.Path()));
    ASSERT_TRUE(tmux_.Wait_For_Screen("FIRST.TAG"));
  }

  // ENTER on the highlighted tagline and ENTER in the confirm window: the
  // run ends with the reply file holding `reply`.
  void Write_Highlighted_Tagline_Expecting(const std::string& reply) {
    tmux_.Keys("Enter");
    ASSERT_TRUE(tmux_.Wait_For_Screen("ENTER to accept"));
    Write_Highlighted_Reply_Expecting(reply);
  }
  // ENTER in the confirm window.
  void Write_Highlighted_Reply_Expecting(const std::string& reply) {
    tmux_.Keys("Enter");
    EXPECT_EQ(tmux_.Exit_Code(), 0);
    EXPECT_EQ(Read_File(dir_ / "XR.REP"), reply);
    EXPECT_TRUE(tmux_.Terminal_Back_To_Normal());
  }

  Temp_Dir dir_;
  Tmux_Session tmux_;
};

TEST_F(Zph_In_Tmux, EnterOnAFileThenOnATaglineWritesItAndEnds) {
  Start();
  tmux_.Keys("Enter");  // open FIRST.TAG
  ASSERT_TRUE(tmux_.Wait_For_Screen("alpha"));
  tmux_.Keys("Down");
  Write_Highlighted_Tagline_Expecting("> beta\r\n");
}

TEST_F(Zph_In_Tmux, MTwiceThenAltXKeepsBothTaglines) {
  Start();
  tmux_.Keys("Enter");
  ASSERT_TRUE(tmux_.Wait_For_Screen("alpha"));
  tmux_.Keys("m");
  std::this_thread::sleep_for(std::chrono::milliseconds(400));  // the notice stays 300 ms
  tmux_.Keys("Down Down");
  tmux_.Keys("m");
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  tmux_.Keys("M-x");
  EXPECT_EQ(tmux_.Exit_Code(), 0);
  EXPECT_EQ(Read_File(dir_ / "XR.REP"), "> alpha\r\n> gamma\r\n");
  EXPECT_TRUE(tmux_.Terminal_Back_To_Normal());
}

// A UTF-8 file as a Linux user has one, in a UTF-8 locale: its characters
// shown one cell each (a wide one as the stand-in) without shifting the
// frame, an accent typed into it stored as UTF-8 behind its byte-order mark,
// and a styled pick written to XR.REP as UTF-8.
TEST_F(Zph_In_Tmux, AUtf8FileIsShownTypedIntoAndWrittenAsUtf8) {
  const std::string bom = "\xEF\xBB\xBF", tagline = "Caf\u00E9 \u201Cquoted\u201D \u6F22!";
  Write_File(dir_ / "tags/UTF.TAG", bom + Dos_Lines({tagline}));
  ASSERT_TRUE(tmux_.Start("zph", dir_.Path(), 100, 30, "", "export LC_ALL=C.UTF-8;"));
  ASSERT_TRUE(tmux_.Wait_For_Screen("UTF.TAG"));
  tmux_.Keys("Down Down Enter");
  ASSERT_TRUE(tmux_.Wait_For_Screen("Caf\u00E9 \u201Cquoted\u201D"));
  std::string screen = tmux_.Screen(), row;
  for (size_t at = 0, end; at < screen.size(); at = end + 1) {
    end = screen.find('\n', at);
    if (end == std::string::npos) end = screen.size();
    const std::string start = "\u2551 Caf";
    if (screen.compare(at, start.size(), start) == 0) row = screen.substr(at, end - at);
  }
  const std::u32string cells = host::Decode_Text(row, host::Text_Encoding::Utf8);
  ASSERT_EQ(cells.size(), 80u) << row;
  EXPECT_EQ(cells.substr(2, 16), U"Caf\u00E9 \u201Cquoted\u201D \uFFFD!");
  EXPECT_EQ(cells[79], U'\u2551');

  tmux_.Keys("Insert");
  ASSERT_TRUE(tmux_.Wait_For_Screen("Type in Tagline to add"));
  tmux_.Keys("\u00E9t~");
  tmux_.Keys("Enter");
  ASSERT_TRUE(tmux_.Wait_For_Screen("\u00E9t~"));
  EXPECT_EQ(Read_File(dir_ / "tags/UTF.TAG"), bom + Dos_Lines({tagline, "\u00E9t~"}));

  tmux_.Keys("S-F3");
  ASSERT_TRUE(tmux_.Wait_For_Screen("ENTER to accept"));
  Write_Highlighted_Reply_Expecting("> CAF\u00C9 \u201CQUOTED\u201D \u6F22!\r\n");
}

// The smallest terminal, 80 x 24: the browser and the pop-ups show whole,
// their last rows in sight.
TEST_F(Zph_In_Tmux, OnTheSmallestTerminalEveryScreenShowsWhole) {
  ASSERT_TRUE(tmux_.Start("zph", dir_.Path(), 80, 24));
  ASSERT_TRUE(tmux_.Wait_For_Screen("FIRST.TAG"));
  tmux_.Keys("F1");
  EXPECT_TRUE(tmux_.Wait_For_Screen("ALT + C         = Run Configuration Program."));
  EXPECT_TRUE(tmux_.Wait_For_Screen("Page Down For Next Page, or ESC to return to ZPH."));
  tmux_.Keys("NPage NPage");
  EXPECT_TRUE(tmux_.Wait_For_Screen("CTRL + S        = Save all the taglines in multiple files."));
  EXPECT_TRUE(tmux_.Wait_For_Screen("Page Up for Previous page, or ESC to return to ZPH."));
  tmux_.Keys("Escape");  // alone: an Esc right before another key's sequence reads as Alt
  tmux_.Keys("F2");
  EXPECT_TRUE(tmux_.Wait_For_Screen("other minor modifications and additions."));
  tmux_.Keys("Escape");
  tmux_.Keys("Enter");
  ASSERT_TRUE(tmux_.Wait_For_Screen("alpha"));
  // The list's bottom frame is the terminal's last row.
  const std::string screen = tmux_.Screen();
  EXPECT_EQ(screen.substr(screen.rfind('\n', screen.size() - 2) + 1, 3), "\u255a") << screen;
  Write_Highlighted_Tagline_Expecting("> alpha\r\n");
}

TEST_F(Zph_In_Tmux, CtrlCQuitsWithNothingWritten) {
  Start();
  tmux_.Keys("Enter");
  ASSERT_TRUE(tmux_.Wait_For_Screen("alpha"));
  tmux_.Keys("C-c");
  EXPECT_EQ(tmux_.Exit_Code(), 0);
  EXPECT_EQ(Read_File(dir_ / "XR.REP"), "left from an earlier run\r\n");
  EXPECT_TRUE(tmux_.Terminal_Back_To_Normal());
}

// Find in a big file, in a real terminal: once it has run for half a second
// it says that it is searching, and ESC stops it with the bar where it was.
// The file (48 MB) is read in a moment, but the word makes its search slow:
// the word's rarest letter is every byte of the file, and the word is only
// told apart from the text by its last letter.
TEST_F(Zph_In_Tmux, EscStopsAFindInABigFile) {
  {
    std::ofstream big(dir_ / "tags/BIG.TAG", std::ios::binary);
    big << "first line\r\nsecond line\r\n";
    const std::string line = std::string(70, 'z') + "\r\n";
    for (int i = 0; i < 700'000; ++i) big << line;
    big << "last line\r\n";
  }
  Start();
  tmux_.Keys("Enter");  // BIG.TAG, the first name of the list
  ASSERT_TRUE(tmux_.Wait_For_Screen("second line"));
  tmux_.Keys("Down");
  tmux_.Keys("f " + std::string(36, 'z') + "q Enter");
  ASSERT_TRUE(tmux_.Wait_For_Screen("ESC stops"));
  tmux_.Keys("Escape");
  ASSERT_TRUE(tmux_.Wait_For_Screen("second line"));
  const std::string screen = tmux_.Screen();
  EXPECT_EQ(screen.find("Searching"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Find Text"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("last line"), std::string::npos) << screen;
  // The bar is still on the second line: ENTER there writes it.
  Write_Highlighted_Tagline_Expecting("> second line\r\n");
}

TEST_F(Zph_In_Tmux, ATerminalTooSmallShowsOnlyTheNoticeUntilItIsLargeAgain) {
  Start();  // 100 x 30: the screen has 30 rows
  tmux_.Keys("Enter");
  ASSERT_TRUE(tmux_.Wait_For_Screen("alpha"));
  ASSERT_TRUE(tmux_.Resize(79, 30));
  ASSERT_TRUE(tmux_.Wait_For_Screen("at least 80 columns by 24 rows"));
  std::string small = tmux_.Screen();
  EXPECT_EQ(small.find("alpha"), std::string::npos) << small;
  EXPECT_EQ(small.find("\u2550"), std::string::npos) << small;  // no frame drawn over the notice
  tmux_.Keys("Down");   // dropped: the bar stays on alpha
  tmux_.Keys("Enter");  // dropped: no confirm window
  ASSERT_TRUE(tmux_.Resize(100, 30));
  // The whole screen comes back without a key.
  ASSERT_TRUE(tmux_.Wait_For_Screen("alpha"));
  std::string back = tmux_.Screen();
  EXPECT_NE(back.find("gamma"), std::string::npos) << back;
  EXPECT_NE(back.find(std::string("Zephrin V") + lib::Suite_Version), std::string::npos) << back;
  EXPECT_EQ(back.find("at least 80 columns"), std::string::npos) << back;
  Write_Highlighted_Tagline_Expecting("> alpha\r\n");
}

// A window dragged to other sizes while zph runs, a dialog open during one
// of the changes: at each size the screen is what a start at that size
// draws (the list takes the rows there are, its frame closes on the last
// row of the terminal, or on row 60), the bar stays on its tagline, and the
// keys go on working.
TEST_F(Zph_In_Tmux, AResizeAtAnyTimeLaysTheScreenOutForTheNewSize) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 300; ++i) lines.push_back("Tagline " + std::to_string(1000 + i));
  Write_File(dir_ / "tags/FIRST.TAG", Dos_Lines(lines));
  ASSERT_TRUE(tmux_.Start("zph", dir_.Path(), 120, 40));
  ASSERT_TRUE(tmux_.Wait_For_Screen("FIRST.TAG"));
  tmux_.Keys("Enter");
  ASSERT_TRUE(tmux_.Wait_For_Screen("Tagline 1001"));
  // 33 rows a page at 40 rows: PAGE DOWN, then two rows down, is line 36.
  tmux_.Keys("NPage Down Down");

  // The screen fits a terminal of `rows`: its bottom frame on the last row
  // (the 60th of a taller one) and the row of the list that shows `first`
  // right under the top band and the list's frame.
  auto expect_screen = [&](int rows, const std::string& first) {
    const std::vector<std::string> shown = tmux_.Screen_Rows();
    ASSERT_GE(shown.size(), size_t(std::min(rows, 60)));
    EXPECT_EQ(shown[size_t(std::min(rows, 60) - 1)].substr(0, 3), "\u255a") << rows;
    EXPECT_EQ(shown[6].find(first), 4u) << rows << ": " << shown[6];
    for (size_t r = 0; r < shown.size(); ++r)
      EXPECT_LE(host::Count_Chars(shown[r], host::Text_Encoding::Utf8), 80u) << "row " << r;
  };
  // ENTER shows the highlighted tagline in the confirm window, two rows
  // under its prompt; ESC closes it.
  auto expect_bar_on = [&](const std::string& tagline) {
    tmux_.Keys("Enter");
    ASSERT_TRUE(tmux_.Wait_For_Screen("ENTER to accept"));
    const std::vector<std::string> shown = tmux_.Screen_Rows();
    size_t prompt = 0;
    while (prompt + 2 < shown.size() && shown[prompt].find("ENTER to accept") == std::string::npos) ++prompt;
    ASSERT_LT(prompt + 2, shown.size());
    EXPECT_EQ(shown[prompt + 2].find(tagline), 4u) << tmux_.Screen();
    tmux_.Keys("Escape");
    ASSERT_TRUE(tmux_.Wait_For_Screen("Mouse Menu"));
  };
  expect_screen(40, "Tagline 1034");
  expect_bar_on("Tagline 1036");

  ASSERT_TRUE(tmux_.Resize(100, 30));  // 23 rows a page: line 36 is on the second
  ASSERT_TRUE(tmux_.Wait_For_Screen("Tagline 1024"));
  expect_screen(30, "Tagline 1024");
  expect_bar_on("Tagline 1036");
  tmux_.Keys("Down");

  // Made smaller with the confirm window open: it is drawn again, in the
  // middle of the new screen, over the list laid out anew.
  tmux_.Keys("Enter");
  ASSERT_TRUE(tmux_.Wait_For_Screen("ENTER to accept"));
  ASSERT_TRUE(tmux_.Resize(80, 24));  // 17 rows a page: line 37 is on the third
  ASSERT_TRUE(tmux_.Wait_For_Screen("Tagline 1035"));
  {
    const std::vector<std::string> shown = tmux_.Screen_Rows();
    ASSERT_GE(shown.size(), 24u);
    EXPECT_NE(shown[11].find("ENTER to accept"), std::string::npos) << tmux_.Screen();
    EXPECT_EQ(shown[13].find("Tagline 1037"), 4u) << tmux_.Screen();
  }
  tmux_.Keys("Escape");
  ASSERT_TRUE(tmux_.Wait_For_Screen("Mouse Menu"));
  expect_screen(24, "Tagline 1035");
  tmux_.Keys("Down");

  ASSERT_TRUE(tmux_.Resize(132, 50));  // 43 rows a page: line 38 is on the first
  ASSERT_TRUE(tmux_.Wait_For_Screen("Tagline 1001"));
  expect_screen(50, "Tagline 1001");
  expect_bar_on("Tagline 1038");
  // A page down at this size, then the tagline written.
  tmux_.Keys("NPage");
  ASSERT_TRUE(tmux_.Wait_For_Screen("Tagline 1044"));
  expect_screen(50, "Tagline 1044");
  Write_Highlighted_Tagline_Expecting("> Tagline 1044\r\n");
}

TEST_F(Zph_In_Tmux, AQuitKeyEndsTheRunWhileTheTerminalIsTooSmall) {
  Start();
  ASSERT_TRUE(tmux_.Resize(60, 30));
  ASSERT_TRUE(tmux_.Wait_For_Screen("80 columns"));
  tmux_.Keys("Enter");  // dropped
  tmux_.Keys("M-x");
  EXPECT_EQ(tmux_.Exit_Code(), 0);
  EXPECT_EQ(Read_File(dir_ / "XR.REP"), "left from an earlier run\r\n");
  EXPECT_TRUE(tmux_.Terminal_Back_To_Normal());
}

TEST_F(Zph_In_Tmux, SigtermFromOutsidePutsTheTerminalBack) {
  Start();
  // The pane runs a shell; zph is its child.
  ASSERT_TRUE(tmux_.Signal_Program(SIGTERM));
  EXPECT_EQ(tmux_.Exit_Code(), 128 + SIGTERM);
  EXPECT_EQ(Read_File(dir_ / "XR.REP"), "left from an earlier run\r\n");
  EXPECT_TRUE(tmux_.Terminal_Back_To_Normal());
}

// A rewrite past the file size limit (as on a full disk) ends the run with
// its report, the terminal back, the tagline file and XR.REP as they were
// and no temporary file left: the signal of the limit no longer kills it.
TEST_F(Zph_In_Tmux, ARewritePastTheFileSizeLimitReports101AndPutsTheTerminalBack) {
  std::vector<std::string> lines;
  for (int i = 100; i < 300; ++i) lines.push_back("tagline number " + std::to_string(i));
  const std::string before = Dos_Lines(lines);
  Write_File(dir_ / "tags/FIRST.TAG", before);
  // 512 or 1024 bytes, as the shell counts; the file has 3800.
  ASSERT_TRUE(tmux_.Start("zph", dir_.Path(), 100, 30, "", "ulimit -f 1;"));
  ASSERT_TRUE(tmux_.Wait_For_Screen("FIRST.TAG"));
  tmux_.Keys("Enter");
  ASSERT_TRUE(tmux_.Wait_For_Screen("tagline number 100"));
  tmux_.Keys("C-y");  // delete without asking: the file is written anew
  EXPECT_EQ(tmux_.Exit_Code(), 101);
  EXPECT_NE(tmux_.Screen().find("Runtime error 101"), std::string::npos) << tmux_.Screen();
  EXPECT_EQ(Read_File(dir_ / "tags/FIRST.TAG"), before);
  EXPECT_EQ(Read_File(dir_ / "XR.REP"), "left from an earlier run\r\n");
  EXPECT_EQ(testing_support::Temp_Files_In(dir_ / "tags"), std::vector<std::string>{});
  EXPECT_TRUE(tmux_.Terminal_Back_To_Normal());
}

// zph --edit FILE from a folder without ZPH.CFG: FILE is found where the
// caller named it although zph works in the folder of its configuration;
// the pick goes to its end, in place of the one a run before put there,
// and a quit adds nothing; each time the editor runs afterwards (never zph
// itself, whatever VISUAL says), in the caller's folder, and its exit code
// is zph's.
TEST_F(Zph_In_Tmux, EditPutsThePickAtTheEndOfTheDraftThenRunsTheEditor) {
  const std::string start = dir_ / "start", log = dir_ / "editor.log", editor = dir_ / "editor";
  mkdir(start.c_str(), 0755);
  Write_File(start + "/draft.txt", "Hi");
  Write_File(editor, "#!/bin/sh\necho \"$PWD $*\" >> '" + log + "'\nexit 7\n");
  chmod(editor.c_str(), 0755);
  const std::string setup =
      "export ZPH_DIR='" + dir_.Path() + "' VISUAL='" ZPH_BIN_DIR "/zph --edit' EDITOR='" + editor + " -a';";
  struct Step {
    const char* what;
    std::vector<std::string> keys;  // each waited for by the text after it
    std::string draft;
  } steps[] = {
      {"ENTER on alpha", {"Enter", "alpha", "Enter", "ENTER to accept", "Enter"}, "Hi\n> alpha\n"},
      {"ALT X", {"M-x"}, "Hi\n> alpha\n"},
      {"ENTER on beta", {"Enter", "alpha", "Down", "", "Enter", "ENTER to accept", "Enter"}, "Hi\n> beta\n"},
  };
  int runs = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    Tmux_Session tmux;
    ASSERT_TRUE(tmux.Start("zph", start, 100, 30, "--edit draft.txt", setup));
    ASSERT_TRUE(tmux.Wait_For_Screen("FIRST.TAG"));
    for (size_t i = 0; i < s.keys.size(); i += 2) {
      tmux.Keys(s.keys[i]);
      if (i + 1 < s.keys.size() && !s.keys[i + 1].empty()) {
        ASSERT_TRUE(tmux.Wait_For_Screen(s.keys[i + 1]));
      }
    }
    EXPECT_EQ(tmux.Exit_Code(), 7);
    ++runs;
    EXPECT_EQ(Read_File(start + "/draft.txt"), s.draft);
    std::string expected_log;
    for (int i = 0; i < runs; ++i) expected_log += start + " -a draft.txt\n";
    EXPECT_EQ(Read_File(log), expected_log);
  }
  EXPECT_EQ(Read_File(dir_ / "XR.REP"), "left from an earlier run\r\n");
}

}  // namespace

namespace {

// The lines of a DOS text file.
std::vector<std::string> Lines_Of_File(const std::string& path) {
  std::vector<std::string> lines;
  std::istringstream in(Read_File(path));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

// A new user, the suite installed into a prefix, a home folder without any
// configuration: zph --print prints a starter tagline and makes nothing;
// zph's screen makes the configuration and its tagline folder, shows the
// starter files, and ENTER writes the reply in the configuration's folder.
TEST(Zph_First_Run, FromAFreshHomeItPrintsThenItsScreenMakesTheConfiguration) {
  if (!Tmux_Session::Available()) GTEST_SKIP() << "tmux is not installed";
  testing_support::Installed_Suite suite;
  ASSERT_TRUE(suite.Ok());
  Temp_Dir home;
  const std::vector<std::string> env = suite.User_Env(home.Path());

  auto r = testing_support::Run_Executable(suite.Bin("zph"), {"--print"}, home.Path(), env);
  EXPECT_EQ(r.Exit_Code, 0) << r.Err;
  EXPECT_EQ(r.Err, "");
  bool starter_line = false;
  for (const auto& e : std::filesystem::directory_iterator(suite.Starter()))
    for (const std::string& line : Lines_Of_File(e.path())) starter_line |= r.Out == "... " + line + "\n";
  EXPECT_TRUE(starter_line) << r.Out;
  EXPECT_TRUE(std::filesystem::is_empty(home.Path()));

  const std::string config = home / ".config/zph";
  const std::vector<std::string> computer = Lines_Of_File(suite.Starter() + "/COMPUTER.TAG");
  {
    Tmux_Session zph;
    ASSERT_TRUE(zph.Start_Clean("zph", home.Path(), env, 80, 25));
    ASSERT_TRUE(zph.Wait_For_Screen("WORDPLAY.TAG"));
    for (const char* file : {"COMPUTER.TAG", "FOOD.TAG", "OFFLINE.TAG", "PETS.TAG", "WORK.TAG"})
      EXPECT_NE(zph.Screen().find(file), std::string::npos) << file;
    zph.Keys("Enter");
    ASSERT_TRUE(zph.Wait_For_Screen(computer[0]));
    zph.Keys("Enter");
    ASSERT_TRUE(zph.Wait_For_Screen("ENTER to accept"));
    zph.Keys("Enter");
    EXPECT_EQ(zph.Exit_Code(), 0);
    EXPECT_NE(zph.Screen().find("zph: made " + config + "/ZPH.CFG, with the starter taglines in " + config +
                                "/taglines/"),
              std::string::npos)
        << zph.Screen();
  }
  EXPECT_EQ(Read_File(config + "/XR.REP"), "... " + computer[0] + "\r\n");
  for (const auto& e : std::filesystem::directory_iterator(suite.Starter()))
    EXPECT_EQ(Read_File(config + "/taglines/" + e.path().filename().string()), Read_File(e.path()));
  EXPECT_EQ(Lines_Of_File(config + "/ZPH.CFG").back(), "./");
}
