#include "zph/startup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

#include "suite_version.h"
#include "host/headless_console.h"
#include "host/run_error.h"
#include "testsupport/test_files.h"
#include "zph/program_end.h"

using testing_support::Dos_Lines;
using testing_support::Path_Exists;
using testing_support::Read_File;
using testing_support::Run_Program;
using testing_support::Temp_Dir;
using testing_support::Write_File;

namespace {

std::vector<std::string> Config_Lines(const std::string& padding, const std::string& tag_path,
                                      const std::string& out_path) {
  std::vector<std::string> lines = {"3.5+"};
  for (int i = 1; i <= 34; ++i) lines.push_back(std::to_string(i % 16));
  for (auto v : {"2", "1", "1", "0", "80"}) lines.push_back(v);
  for (auto t : {padding, std::string(), std::string(), tag_path, out_path}) lines.push_back(t);
  return lines;
}

std::vector<std::string> Numbered(int n) {
  std::vector<std::string> lines;
  for (int i = 1; i <= n; ++i) lines.push_back("tag " + std::to_string(i));
  return lines;
}

// A folder with ZPH.CFG (tagline folder TAGS\, output in the folder itself).
struct Zph_Folder {
  Temp_Dir dir;
  Zph_Folder() {
    Write_File(dir / "ZPH.CFG", Dos_Lines(Config_Lines("Pad", "TAGS\\", "")));
    mkdir((dir / "tags").c_str(), 0755);
  }
  void Tag_File(const std::string& name, const std::vector<std::string>& lines) {
    Write_File(dir / ("tags/" + name), Dos_Lines(lines));
  }
};

int Ends_With(const std::function<void()>& f) {
  try {
    f();
  } catch (const host::Program_End& end) {
    return end.Code;
  }
  return -1;
}

// A seed under which the command-line path draws `line` (1-based) from a
// single file of `lines` lines.
uint32_t Seed_Drawing(int line, int lines) {
  for (uint32_t seed = 1;; ++seed) {
    zph::Random r(seed);
    r.Next(1);
    if (r.Next(lines) == line - 1) return seed;
  }
}

}  // namespace

TEST(Command_Line, OptionsAndTheirCaseRules) {
  struct Case {
    std::vector<std::string> args;
    int rows, saver, clock, multitasker;
    bool mono;
  } cases[] = {
      {{}, 50, 5, 1, 1, false},
      {{"/R25"}, 25, 5, 1, 1, false},
      {{"/r25"}, 25, 5, 1, 1, false},
      {{"/FC25"}, 25, 5, 1, 1, false},
      {{"/FC25A"}, 25, 5, 1, 1, false},
      {{"/fc25"}, 50, 5, 1, 1, false},
      {{"/FM25"}, 50, 5, 1, 1, true},
      {{"NOBLANK"}, 50, 0, 1, 1, false},
      {{"noblank"}, 50, 5, 1, 1, false},
      {{"NoBlank"}, 50, 5, 1, 1, false},
      {{"M-"}, 50, 5, 1, 0, false},
      {{"m-"}, 50, 5, 1, 1, false},
      {{"M+"}, 50, 5, 1, 1, false},
      {{"C-"}, 50, 5, 0, 1, false},
      {{"whatever", "C-", "NOBLANK"}, 50, 0, 0, 1, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    zph::Zph z;
    z.Screen_Rows = 50;
    z.Config.Saver_Delay = 5;
    z.Config.Clock_On = 1;
    z.Config.Multitasker_On = 1;
    zph::Parse_Command_Line(z, c.args);
    EXPECT_EQ(z.Screen_Rows, c.rows);
    EXPECT_EQ(z.Screen_Cols, 80);
    EXPECT_EQ(z.Config.Saver_Delay, c.saver);
    EXPECT_EQ(z.Config.Clock_On, c.clock);
    EXPECT_EQ(z.Config.Multitasker_On, c.multitasker);
    EXPECT_EQ(z.Mono_Mode, c.mono);
  }
  // M- changes only a flag that is exactly 1.
  zph::Zph z;
  z.Config.Multitasker_On = 2;
  zph::Parse_Command_Line(z, {"M-"});
  EXPECT_EQ(z.Config.Multitasker_On, 2);
}

TEST(Command_Line, HelpEndsWithKindTwoAfterEarlierOptions) {
  zph::Zph z;
  z.Screen_Rows = 50;
  EXPECT_EQ(Ends_With([&] { zph::Parse_Command_Line(z, {"/R25", "?"}); }), 2);
  EXPECT_EQ(z.Screen_Rows, 25);
  EXPECT_EQ(Ends_With([&] { zph::Parse_Command_Line(z, {"/?"}); }), 2);
  EXPECT_EQ(Ends_With([&] { zph::Parse_Command_Line(z, {"-?"}); }), -1);
}

TEST(Command_Line_Random, EveryLineCanBeDrawnAtBlockBoundaries) {
  struct Case {
    int lines, line;
  } cases[] = {{200, 200}, {201, 201}, {201, 200}, {1, 1}, {401, 400}, {40000, 32768}, {40000, 40000}};
  for (auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.lines) + " lines, line " + std::to_string(c.line));
    Zph_Folder s;
    s.Tag_File("ONLY.TAG", Numbered(c.lines));
    Temp_Dir* d = &s.dir;
    zph::Zph z;
    z.Config.Tag_Path = d->Path() + "/TAGS\\";
    z.Config.Out_Path = d->Path() + "/";
    z.Config.Padding = "Pad";
    z.Rng.Seed(Seed_Drawing(c.line, c.lines));
    EXPECT_EQ(Ends_With([&] { zph::Command_Line_Random(z, ""); }), 0);
    EXPECT_EQ(Read_File(d->Path() + "/XR.REP"), "Pad tag " + std::to_string(c.line) + "\r\n");
  }
}

TEST(Command_Line_Random, DrawsEvenlyOverEveryLineOfABigFile) {
  // One draw per seed that the time of day gives over one minute (seconds
  // and hundredths in its low word): each quarter of the file gets its share.
  const int lines = 40000, quarters = 4;
  Zph_Folder s;
  s.Tag_File("BIG.TAG", Numbered(lines));
  int drawn[quarters] = {};
  int seeds = 0;
  for (uint32_t second = 0; second < 60; ++second) {
    for (uint32_t hundredths = 0; hundredths < 100; hundredths += 17, ++seeds) {
      zph::Zph z;
      z.Config.Tag_Path = s.dir.Path() + "/TAGS\\";
      z.Config.Out_Path = s.dir.Path() + "/";
      z.Rng.Seed(hundredths | second << 8 | 14u << 16 | 9u << 24);
      ASSERT_EQ(Ends_With([&] { zph::Command_Line_Random(z, ""); }), 0);
      int line = std::stoi(Read_File(s.dir / "XR.REP").substr(std::string(" tag ").size()));
      ASSERT_GE(line, 1);
      ASSERT_LE(line, lines);
      ++drawn[(line - 1) * quarters / lines];
    }
  }
  for (int q = 0; q < quarters; ++q) EXPECT_GE(drawn[q], seeds / quarters * 2 / 3) << "quarter " << q + 1;
}

TEST(Command_Line_Random, FileArgumentAndFallback) {
  Zph_Folder s;
  s.Tag_File("FUN.TAG", {"fun"});
  s.Tag_File("b.tag", {"bee"});
  s.Tag_File("c.mr", {"sea"});
  Write_File(s.dir / "XR.REP", "old contents\r\nmore\r\n");
  for (int i = 0; i < 5; ++i) {
    auto r = Run_Program("zph", {"R", "fun.tag"}, s.dir.Path());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(Read_File(s.dir / "XR.REP"), "Pad fun\r\n");
  }
  // No dot, or no such file: a random file.
  for (std::string arg : {"FUN", "NONE.TAG", ""}) {
    std::vector<std::string> args = {"R"};
    if (!arg.empty()) args.push_back(arg);
    auto r = Run_Program("zph", args, s.dir.Path());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    std::string got = Read_File(s.dir / "XR.REP");
    EXPECT_TRUE(got == "Pad fun\r\n" || got == "Pad bee\r\n" || got == "Pad sea\r\n") << got;
  }
}

TEST(Command_Line_Random, AnEmptyFileWritesThePaddingAndABlank) {
  Zph_Folder s;
  s.Tag_File("EMPTY.TAG", {});
  auto r = Run_Program("zph", {"R"}, s.dir.Path());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(Read_File(s.dir / "XR.REP"), "Pad \r\n");
}

TEST(Zph_Program, EndsWithoutATerminal) {
  // `out` is the whole of standard output when `exact`, else a part of it.
  struct Case {
    const char* name;
    std::string config;  // "" = none
    std::vector<std::string> args;
    int code;
    bool exact;
    std::string out, err_has;
  } cases[] = {
      {"no configuration", "", {"R"}, 1, true,
       "Configuration file ZPH.CFG not found. Run ZPH_CFG to create.\n", ""},
      {"earlier layout", "3.5\r\n1\r\n", {}, 5, true,
       "Configuration file ZPH.CFG needs updating - Run ZPHFIX.EXE.\n", ""},
      {"empty configuration", " ", {}, 5, false, "needs updating", ""},
      {"help", "ok", {"/?"}, 2, false, std::string("ZPH V") + lib::Suite_Version + "\nCommand Line Parameters:\n\n/R25     - Assume 80*25 line mode\n", ""},
      {"help after /R25", "ok", {"/R25", "?"}, 2, false, "/? or ?  - Command Line Help\n", ""},
      {"no tagline file", "ok", {"R"}, 2, true, "", "Runtime error 2: no tagline file found"},
      {"bad number", "bad", {"R"}, 106, true, "", "Runtime error 106"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Temp_Dir dir;
    auto lines = Config_Lines("", "tags\\", "");
    if (c.config == "ok") Write_File(dir / "zph.cfg", Dos_Lines(lines));
    else if (c.config == "bad") {
      lines[3] = "Red";
      Write_File(dir / "zph.cfg", Dos_Lines(lines));
    } else if (!c.config.empty()) Write_File(dir / "zph.cfg", c.config);
    auto r = Run_Program("zph", c.args, dir.Path());
    EXPECT_EQ(r.exit_code, c.code) << r.out << r.err;
    if (c.exact) EXPECT_EQ(r.out, c.out);
    else EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
    EXPECT_NE(r.err.find(c.err_has), std::string::npos) << r.err;
  }
}

// zph started in a folder without ZPH.CFG: the one in $ZPH_DIR, in the
// XDG folder or in the folder that --config-dir names, with its relative
// tagline and output folders taken from there.
TEST(ZphProgram, FindsItsConfigurationFromAnyFolder) {
  Temp_Dir root;
  const std::string cfg = root / "x/zph", start = root / "start";
  std::filesystem::create_directories(cfg + "/tags");
  std::filesystem::create_directories(cfg + "/out");
  std::filesystem::create_directories(start);
  Write_File(cfg + "/zph.cfg", Dos_Lines(Config_Lines("Pad", "TAGS\\", "OUT\\")));
  Write_File(cfg + "/tags/ONE.TAG", Dos_Lines({"one"}));
  struct Case {
    const char* what;
    std::vector<std::string> args, env;
    int code;
    std::string err;
  } cases[] = {
      {"ZPH_DIR", {"R"}, {"ZPH_DIR=" + cfg}, 0, ""},
      {"XDG_CONFIG_HOME", {"R"}, {"XDG_CONFIG_HOME=" + root / "x"}, 0, ""},
      {"--config-dir, relative", {"--config-dir", "../x/zph", "R"}, {}, 0, ""},
      {"--config-dir=, after R", {"R", "--config-dir=" + cfg}, {}, 0, ""},
      {"ZPH_DIR a missing folder", {"R"}, {"ZPH_DIR=" + root / "none"}, 1,
       "zph: ZPH_DIR: " + root / "none" + " is not a folder\n"},
      {"--config-dir without a folder", {"R", "--config-dir"}, {"ZPH_DIR=" + cfg}, 2,
       "zph: --config-dir needs a folder\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(cfg + "/out/XR.REP");
    auto r = Run_Program("zph", c.args, start, c.env);
    EXPECT_EQ(r.exit_code, c.code) << r.out << r.err;
    EXPECT_EQ(r.err, c.err);
    if (c.code == 0) {
      EXPECT_EQ(Read_File(cfg + "/out/XR.REP"), "Pad one\r\n");
    }
    if (c.code == 1) {
      EXPECT_EQ(r.out, "Configuration file ZPH.CFG not found. Run ZPH_CFG to create.\n");
    }
  }
}

// Whatever zph reads or replaces must be a regular file that may be
// changed: anything else ends the run with error 5 at once, never waiting
// in an open (the alarm would end it with 128 + SIGALRM), and stays as it was.
TEST(Zph_Program, FilesThatAreNoRegularFilesOrReadOnlyAreError5AtOnce) {
  struct Case {
    const char* name;
    const char* fifo;       // made a FIFO
    const char* read_only;  // made read-only
    std::vector<std::string> args;
  } cases[] = {
      {"FIFO as ZPH.CFG", "ZPH.CFG", nullptr, {"R"}},
      {"FIFO named like a tagline file", "tags/FIFO.TAG", nullptr, {"R", "FIFO.TAG"}},
      {"FIFO as XR.REP", "XR.REP", nullptr, {"R"}},
      {"FIFO as a split file", "zphout.1", nullptr, {}},
      {"read-only XR.REP", nullptr, "XR.REP", {"R"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Zph_Folder s;
    s.Tag_File("A.TAG", {"only"});
    Write_File(s.dir / "XR.REP", "old\r\n");
    if (c.fifo) {
      std::remove((s.dir / c.fifo).c_str());
      ASSERT_EQ(mkfifo((s.dir / c.fifo).c_str(), 0644), 0);
    }
    if (c.read_only) chmod((s.dir / c.read_only).c_str(), 0444);
    auto r = Run_Program("zph", c.args, s.dir.Path(), {}, {.alarm_seconds = 10});
    EXPECT_EQ(r.exit_code, 5) << r.err;
    EXPECT_EQ(r.err.rfind("Runtime error 5", 0), 0u) << r.err;
    if (c.fifo) {
      EXPECT_TRUE(Path_Exists(s.dir / c.fifo));
    }
    if (!c.fifo || std::string(c.fifo) != "XR.REP") {
      EXPECT_EQ(Read_File(s.dir / "XR.REP"), "old\r\n");
    }
    EXPECT_EQ(testing_support::Temp_Files_In(s.dir.Path()), std::vector<std::string>{});
  }
}

// Past the file size limit the write fails and says so (SIGXFSZ would have
// killed the program without a word), and XR.REP is the old one, whole.
TEST(Zph_Program, RUnderAFileSizeLimitReports101AndKeepsTheOldReplyFile) {
  Zph_Folder s;
  s.Tag_File("A.TAG", {std::string(200, 'x')});
  Write_File(s.dir / "XR.REP", "old\r\n");
  // The reply line is 82 bytes; the report fits in the limit as far as its number.
  auto r = Run_Program("zph", {"R"}, s.dir.Path(), {}, {.file_size = 60, .alarm_seconds = 10});
  EXPECT_EQ(r.exit_code, 101) << r.err;
  EXPECT_EQ(r.err.rfind("Runtime error 101", 0), 0u) << r.err;
  EXPECT_EQ(Read_File(s.dir / "XR.REP"), "old\r\n");
  EXPECT_EQ(testing_support::Temp_Files_In(s.dir.Path()), std::vector<std::string>{});
}

TEST(Zph_Program, HelpTextIsExact) {
  auto lines = zph::Exit_Lines("", 2);
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[5], "/FC25A   - Force Color 80*25 Line Mode (Just in case /FC25 fails");
  EXPECT_EQ(lines[9], "NoBlank  - No Screen Blanking");
  EXPECT_EQ(zph::Exit_Lines("Find_Word", 3),
            std::vector<std::string>{"Window Open error in procedure Find_Word."});
  EXPECT_TRUE(zph::Exit_Lines("", 0).empty());
}

// Every split file an earlier run left goes, whatever its number and letter
// case, gaps or not; a link under such a name goes (not what it leads to).
// Names that are no split file's stay, and so does a folder.
TEST(Start_Up, OldSplitFilesGoWhateverTheirNumbers) {
  Zph_Folder s;
  for (auto n : {"1", "2", "4", "1001"}) Write_File(s.dir / (std::string("zphout.") + n), "x\r\n");
  Write_File(s.dir / "ZPHOUT.7", "x\r\n");
  Write_File(s.dir / "victim", "kept");
  ASSERT_EQ(symlink("victim", (s.dir / "zphout.9").c_str()), 0);
  ASSERT_EQ(symlink("nowhere", (s.dir / "zphout.12").c_str()), 0);
  const char* kept[] = {"zphout.0", "zphout.05", "zphout.x", "zphout.", "zphout.3a"};
  for (const char* name : kept) Write_File(s.dir / name, "not a split file");
  mkdir((s.dir / "zphout.8").c_str(), 0755);
  zph::Zph z;
  std::string cwd = std::filesystem::current_path();
  std::filesystem::current_path(s.dir.Path());
  zph::Start_Up(z, {});
  std::filesystem::current_path(cwd);
  for (auto n : {"1", "2", "4", "1001", "9", "12"})
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::symlink_status(s.dir / (std::string("zphout.") + n))))
        << n;
  EXPECT_FALSE(Path_Exists(s.dir / "ZPHOUT.7"));
  for (const char* name : kept) EXPECT_TRUE(Path_Exists(s.dir / name)) << name;
  EXPECT_EQ(Read_File(s.dir / "victim"), "kept");
  EXPECT_TRUE(Path_Exists(s.dir / "zphout.8"));
  EXPECT_EQ(z.Store.Block_Size, 90);
  EXPECT_TRUE(z.Clock_Shown);
  EXPECT_EQ(z.Clock_Fore, 3);
  EXPECT_EQ(z.Clock_Back, 4);
}

TEST(Start_Screen, BaseWindowCursorAndMouse) {
  host::Headless_Console con(50, 80);
  con.Set_Mouse_Present(true);
  zph::Zph z;
  z.Screen_Rows = 50;
  z.Config.Mouse_On = 1;
  z.Search_Word = "old";
  zph::Start_Screen(z, con);
  EXPECT_EQ(z.Win.Stack.size(), 1u);
  EXPECT_EQ(z.Win.Stack[0].Bottom, 49);
  EXPECT_EQ(con.Video().Cursor_Row, 51);  // hidden below the screen
  EXPECT_FALSE(con.Video().Cursor_Visible());
  EXPECT_EQ(z.Mouse.Mouse_Buttons, 3);
  EXPECT_TRUE(con.Mouse_Enabled());
  EXPECT_TRUE(z.Search_Word.empty());

}

TEST(Exit_Program, PutsTheTerminalBackBeforeTheMessage) {
  host::Headless_Console con;
  zph::Zph z;
  z.Config.Mouse_On = 0;
  zph::Start_Screen(z, con);
  lib::Write_At(z.Win, 0, 0, 0x1E, "something on the screen");
  z.Clock_Shown = true;
  testing::internal::CaptureStdout();
  int code = Ends_With([&] { zph::Exit_Program(z, "Write_Tag", 3); });
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 3);
  EXPECT_EQ(con.Restores, 1);
  EXPECT_EQ(con.Delayed_Ms, 0);  // nothing keeps the caller waiting
  EXPECT_FALSE(z.Clock_Shown);
  EXPECT_EQ(con.Text_Row(0), std::string(80, ' '));
  EXPECT_EQ(out, "Window Open error in procedure Write_Tag.\n");
}

TEST(Exit_Program, PrintsTheLinesOfTheKindAndNothingElse) {
  for (int kind : {0, 1, 2, 3, 5}) {
    SCOPED_TRACE(kind);
    host::Headless_Console con;
    zph::Zph z;
    zph::Start_Screen(z, con);
    std::string expected;
    for (auto& line : zph::Exit_Lines("Main", kind)) expected += line + "\n";
    testing::internal::CaptureStdout();
    EXPECT_EQ(Ends_With([&] { zph::Exit_Program(z, "Main", kind); }), kind);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), expected);
  }
  // The tagline written by "zph R" is all it does: nothing on the output.
  Zph_Folder s;
  s.Tag_File("ONE.TAG", {"only"});
  auto r = Run_Program("zph", {"R"}, s.dir.Path());
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(Read_File(s.dir / "XR.REP"), "Pad only\r\n");
}
