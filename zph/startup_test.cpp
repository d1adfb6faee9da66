#include "zph/startup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>

#include "host/run_error.h"
#include "suite_version.h"
#include "testsupport/headless_console.h"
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

TEST(Take_Long_Options, TakeTheirValuesOutAndLeaveTheDosParameters) {
  using K = zph::Run_Kind;
  struct Case {
    std::vector<std::string> args;
    std::optional<std::string> config_dir;
    K kind;
    std::string file;
    std::vector<std::string> rest;
  } cases[] = {
      {{"R", "X.TAG"}, {}, K::Browser, "", {"R", "X.TAG"}},
      {{"--print"}, {}, K::Print, "", {}},
      {{"--print", "HUMOR.TAG", "NOBLANK"}, {}, K::Print, "HUMOR.TAG", {"NOBLANK"}},
      {{"--print", "--config-dir", "cfg"}, "cfg", K::Print, "", {}},
      {{"--print=A.TAG"}, {}, K::Print, "A.TAG", {}},
      {{"NOBLANK", "--edit", "/tmp/draft", "C-"}, {}, K::Edit, "/tmp/draft", {"NOBLANK", "C-"}},
      {{"--edit=draft"}, {}, K::Edit, "draft", {}},
      {{"--take", "T.TAG", "--config-dir=a", "--config-dir", "b"}, "b", K::Take, "T.TAG", {}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const zph::Long_Options o = zph::Take_Long_Options(c.args);
    EXPECT_EQ(o.Config_Dir, c.config_dir);
    EXPECT_EQ(o.Kind, c.kind);
    EXPECT_EQ(o.File, c.file);
    EXPECT_EQ(c.args, c.rest);
  }
}

// Only a run that shows the screen makes the first configuration.
TEST(When_No_Config, TheScreenMakesTheFirstConfigurationOtherRunsDoNot) {
  using W = lib::Without_Config;
  struct Case {
    std::vector<std::string> args;
    W without;
  } cases[] = {
      {{}, W::Make_First},
      {{"NOBLANK", "C-"}, W::Make_First},
      {{"--edit", "draft"}, W::Make_First},
      {{"R", "--edit", "draft"}, W::Make_First},
      {{"R"}, W::Stay},
      {{"/R25", "R", "FUN.TAG"}, W::Stay},
      {{"/?"}, W::Stay},
      {{"?"}, W::Stay},
      {{"--print"}, W::Stay},
      {{"--take", "T.TAG"}, W::Stay},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const zph::Long_Options o = zph::Take_Long_Options(c.args);
    EXPECT_EQ(zph::When_No_Config(o, c.args), c.without);
  }
}

TEST(Take_Long_Options, AMissingValueOrTwoKindsOfRunEndWithCodeTwo) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"--edit"}, "zph: --edit needs a file\n"},
      {{"--take="}, "zph: --take needs a file\n"},
      {{"R", "--config-dir"}, "zph: --config-dir needs a folder\n"},
      {{"--print", "--edit", "f"}, "zph: --print, --edit and --take go one at a time\n"},
      {{"--take", "A.TAG", "--take", "B.TAG"}, "zph: --print, --edit and --take go one at a time\n"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    testing::internal::CaptureStderr();
    EXPECT_EQ(Ends_With([&] { zph::Take_Long_Options(c.args); }), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err);
  }
}

TEST(Choose_Reply_Charset, AnUnknownNameIsQuotedWithoutItsControlCharacters) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(Ends_With([] { zph::Choose_Reply_Charset("koi8\x1b[2J"); }), 2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "zph: --reply-charset is \"koi8\u2190[2J\": it must be " +
                                                        std::string(zph::Reply_Charset_Names) + "\n");
}

// zph --print: the tagline on standard output and nothing else; no file
// written or removed. A failure: its word on standard error, nothing on
// standard output, and an exit code that is not 0.
TEST(Zph_Print, OneTaglineOnStandardOutputOrAFailureOnStandardError) {
  Temp_Dir root;
  const std::string cfg = root / "cfg", elsewhere = root / "elsewhere";
  std::filesystem::create_directories(cfg + "/tags");
  std::filesystem::create_directories(elsewhere);
  Write_File(cfg + "/ZPH.CFG", Dos_Lines(Config_Lines("...", "TAGS\\", "")));
  Write_File(cfg + "/tags/ONE.TAG", Dos_Lines({"", "The one tagline.", "  "}));
  Write_File(cfg + "/tags/TWO.TAG", Dos_Lines({"Two"}));
  Write_File(cfg + "/tags/BLANK.TAG", Dos_Lines({" "}));
  Write_File(cfg + "/zphout.1", "split\r\n");
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string cwd;
    std::vector<std::string> env;
    int code;
    std::string out, err;  // err: how it begins
  } cases[] = {
      {"a named file", {"--print", "ONE.TAG"}, cfg, {}, 0, "... The one tagline.\n", ""},
      {"from another folder",
       {"--print", "one.tag"},
       elsewhere,
       {"ZPH_DIR=" + cfg},
       0,
       "... The one tagline.\n",
       ""},
      {"no configuration in the folder named",
       {"--print", "--config-dir", elsewhere},
       cfg,
       {},
       1,
       "",
       "Configuration file ZPH.CFG not found. Run zph_cfg to create.\n"},
      {"no tagline", {"--print", "BLANK.TAG"}, cfg, {}, 2, "", "Runtime error 2: no tagline in "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = Run_Program("zph", c.args, c.cwd, c.env);
    EXPECT_EQ(r.Exit_Code, c.code);
    EXPECT_EQ(r.Out, c.out);
    EXPECT_EQ(r.Err.rfind(c.err, 0), 0u) << r.Err;
  }
  // From random files: one of the two that hold a tagline.
  for (int i = 0; i < 10; ++i) {
    auto r = Run_Program("zph", {"--print"}, cfg);
    EXPECT_TRUE(r.Out == "... The one tagline.\n" || r.Out == "... Two\n") << r.Out;
  }
  EXPECT_FALSE(Path_Exists(cfg + "/XR.REP"));
  EXPECT_TRUE(Path_Exists(cfg + "/zphout.1"));
}

// zph --print without a ZPH.CFG anywhere: a tagline of the starter
// collection installed with zph, behind "...", and nothing made; a zph
// without that collection says that the configuration is missing.
TEST(Zph_Print, WithoutAConfigurationItDrawsFromTheStarterTaglinesAndMakesNothing) {
  std::set<std::string> starter, pets;
  for (const auto& e : std::filesystem::directory_iterator(std::string(ZPH_SOURCE_DIR) + "/taglines")) {
    std::istringstream in(Read_File(e.path()));
    for (std::string line; std::getline(in, line);) {
      line.pop_back();  // the CR
      starter.insert("... " + line + "\n");
      if (e.path().filename() == "PETS.TAG") pets.insert("... " + line + "\n");
    }
  }
  Temp_Dir home, bare, data;
  // A fresh home: the XDG configuration folder is the usual one.
  const std::vector<std::string> fresh = {"HOME=" + home.Path(), "XDG_CONFIG_HOME="};
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--print"}, {"--print", "PETS.TAG"}}) {
    SCOPED_TRACE(args.back());
    auto r = Run_Program("zph", args, home.Path(), fresh);
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    EXPECT_EQ(r.Err, "");
    EXPECT_EQ((args.size() == 1 ? starter : pets).count(r.Out), 1u) << r.Out;
  }
  EXPECT_TRUE(std::filesystem::is_empty(home.Path()));

  // The program alone, without share/zph/taglines beside its folder.
  std::filesystem::create_directories(bare / "bin");
  std::filesystem::copy_file(std::string(ZPH_BIN_DIR) + "/zph", bare / "bin/zph");
  auto r = testing_support::Run_Executable(bare / "bin/zph", {"--print"}, home.Path(), fresh);
  EXPECT_EQ(r.Exit_Code, 1);
  EXPECT_EQ(r.Out, "");
  EXPECT_EQ(r.Err, "Configuration file ZPH.CFG not found. Run zph_cfg to create.\n");
  // ... and with them in the XDG data folder.
  std::filesystem::create_directories(data / "zph/taglines");
  std::filesystem::copy_file(std::string(ZPH_SOURCE_DIR) + "/taglines/PETS.TAG",
                             data / "zph/taglines/PETS.TAG");
  std::vector<std::string> with_data = fresh;
  with_data.push_back("XDG_DATA_HOME=" + data.Path());
  r = testing_support::Run_Executable(bare / "bin/zph", {"--print"}, home.Path(), with_data);
  EXPECT_EQ(r.Exit_Code, 0) << r.Err;
  EXPECT_EQ(pets.count(r.Out), 1u) << r.Out;
  EXPECT_TRUE(std::filesystem::is_empty(home.Path()));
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
    ASSERT_EQ(r.Exit_Code, 0) << r.Err;
    EXPECT_EQ(Read_File(s.dir / "XR.REP"), "Pad fun\r\n");
  }
  // No dot, or no such file: a random file.
  for (std::string arg : {"FUN", "NONE.TAG", ""}) {
    std::vector<std::string> args = {"R"};
    if (!arg.empty()) args.push_back(arg);
    auto r = Run_Program("zph", args, s.dir.Path());
    ASSERT_EQ(r.Exit_Code, 0) << r.Err;
    std::string got = Read_File(s.dir / "XR.REP");
    EXPECT_TRUE(got == "Pad fun\r\n" || got == "Pad bee\r\n" || got == "Pad sea\r\n") << got;
  }
}

// A file of empty and blank lines holds no tagline: "zph R" says so and
// leaves XR.REP as it was, whether the file was named or drawn.
TEST(Command_Line_Random, NoLineWithMoreThanBlanksIsNoTagline) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {"named file", {"R", "BLANK.TAG"}, "Runtime error 2: no tagline in "},
      {"random file", {"R"}, "Runtime error 2: no tagline in the tagline files of the folder \"TAGS\\\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Zph_Folder s;
    s.Tag_File("BLANK.TAG", {"", "   ", "\t"});
    Write_File(s.dir / "EMPTY.TAG", "");
    Write_File(s.dir / "XR.REP", "old\r\n");
    auto r = Run_Program("zph", c.args, s.dir.Path());
    EXPECT_EQ(r.Exit_Code, 2);
    EXPECT_EQ(r.Err.rfind(c.err, 0), 0u) << r.Err;
    EXPECT_EQ(Read_File(s.dir / "XR.REP"), "old\r\n");
  }
}

// The smallest k with P(X >= k) below `p` for X binomial(n, q).
int Binomial_Tail_Bound(int n, double q, double p) {
  std::vector<double> log_pmf(size_t(n) + 1);
  for (int k = 0; k <= n; ++k)
    log_pmf[size_t(k)] = std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0) +
                         k * std::log(q) + (n - k) * std::log1p(-q);
  double tail = 0;
  for (int k = n; k >= 0; --k) {
    tail += std::exp(log_pmf[size_t(k)]);
    if (tail >= p) return k + 1;
  }
  return 0;
}

// A mail reader runs "zph R" for every message: runs that follow each other
// at once must draw independently, so the same tagline twice in a row comes
// no more often than chance allows; and a blank line never comes.
TEST(Command_Line_Random, ThreeHundredRunsInARowRepeatNoMoreThanChanceAllows) {
  const int taglines = 40, runs = 300;
  std::vector<std::string> lines = Numbered(taglines);
  for (int i = 0; i < 10; ++i) lines.insert(lines.begin() + 4 * i, i % 2 ? "" : "   ");
  Zph_Folder s;
  s.Tag_File("ONLY.TAG", lines);
  std::string last;
  int repeats = 0;
  for (int i = 0; i < runs; ++i) {
    auto r = Run_Program("zph", {"R"}, s.dir.Path());
    ASSERT_EQ(r.Exit_Code, 0) << r.Err;
    const std::string reply = Read_File(s.dir / "XR.REP");
    ASSERT_TRUE(reply.rfind("Pad tag ", 0) == 0) << reply;
    repeats += reply == last;
    last = reply;
  }
  // Below one in a thousand million by chance alone.
  const int bound = Binomial_Tail_Bound(runs - 1, 1.0 / taglines, 1e-9);
  EXPECT_GT(bound, 0);
  EXPECT_LT(repeats, bound) << "of " << runs - 1 << " pairs of runs in a row";
}

// "76 characters" counts characters: a UTF-8 line is never cut inside one.
// The reply file's character set comes from the option, else from the
// environment, else from the tagline's file; a name it does not know ends
// the run before anything is written.
TEST(Command_Line_Random, TheTaglineIsCutInCharactersAndWrittenInTheCharacterSetAskedFor) {
  const std::string x75(75, 'x'), y71(71, 'y'), dash = "\xE2\x80\x94";
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> env;
    int code;
    std::string reply;  // "" when none may be written
  };
  const Case cases[] = {
      {{"R", "DASH.TAG"}, {}, 0, "Pad " + x75 + dash + "\r\n"},
      {{"R", "DOS.TAG"}, {}, 0, "Pad Caf\x82 " + y71 + "\r\n"},
      {{"--reply-charset", "utf-8", "R", "DOS.TAG"}, {}, 0, "Pad Caf\xC3\xA9 " + y71 + "\r\n"},
      {{"R", "DASH.TAG"}, {"ZPH_REPLY_CHARSET=437"}, 0, "Pad " + x75 + "?\r\n"},
      {{"--reply-charset=FILE", "R", "DASH.TAG"}, {"ZPH_REPLY_CHARSET=cp437"}, 0,
       "Pad " + x75 + dash + "\r\n"},
      {{"--reply-charset", "latin1", "R", "DASH.TAG"}, {}, 2, ""},
      {{"R", "DASH.TAG"}, {"ZPH_REPLY_CHARSET=koi8"}, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args) + testing::PrintToString(c.env));
    Zph_Folder s;
    s.Tag_File("DASH.TAG", {x75 + dash + "(1875"});
    s.Tag_File("DOS.TAG", {"Caf\x82 " + std::string(80, 'y')});
    auto r = Run_Program("zph", c.args, s.dir.Path(), c.env);
    EXPECT_EQ(r.Exit_Code, c.code) << r.Err;
    if (c.code == 0) {
      EXPECT_EQ(Read_File(s.dir / "XR.REP"), c.reply);
    } else {
      EXPECT_FALSE(Path_Exists(s.dir / "XR.REP")) << r.Err;
    }
    if (c.code == 2) {
      EXPECT_NE(r.Err.find("must be file, utf-8 or 437"), std::string::npos) << r.Err;
    }
  }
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
      {"no configuration",
       "",
       {"R"},
       1,
       true,
       "Configuration file ZPH.CFG not found. Run zph_cfg to create.\n",
       ""},
      {"earlier layout",
       "3.5\r\n1\r\n",
       {},
       5,
       true,
       "Configuration file ZPH.CFG needs updating - Run zphfix.\n",
       ""},
      {"empty configuration", " ", {}, 5, false, "needs updating", ""},
      {"help",
       "ok",
       {"/?"},
       2,
       false,
       std::string("ZPH V") + lib::Suite_Version +
           "\nCommand Line Parameters:\n\n/R25     - Assume 80*25 line mode\n",
       ""},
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
    EXPECT_EQ(r.Exit_Code, c.code) << r.Out << r.Err;
    if (c.exact) EXPECT_EQ(r.Out, c.out);
    else EXPECT_NE(r.Out.find(c.out), std::string::npos) << r.Out;
    EXPECT_NE(r.Err.find(c.err_has), std::string::npos) << r.Err;
  }
}

// Every program answers --help and --version on standard output, before
// it reads or changes any file: no ZPH.CFG is needed, an old-layout one is
// not converted, tagline files are not sorted, no report is written. The
// programs that take no arguments refuse any other, with nothing done.
TEST(Suite_Programs, AnswerHelpAndVersionBeforeReadingAnyFile) {
  const std::string version = lib::Suite_Version;
  const struct {
    const char* program;
    std::vector<std::string> args;
    int code;
    std::string out_begins, err;
  } cases[] = {
      {"zph", {"--help"}, 0, "Usage: zph ", ""},
      {"zph", {"--version"}, 0, "zph " + version + "\n", ""},
      {"zph", {"R", "--help"}, 0, "Usage: zph ", ""},
      {"zph_cfg", {"--help"}, 0, "Usage: zph_cfg\n", ""},
      {"zph_cfg", {"--version"}, 0, "zph_cfg " + version + "\n", ""},
      {"zphdupe", {"--help"}, 0, "Usage: zphdupe [-m SIZE | --memory=SIZE]\n", ""},
      {"zphdupe", {"--version"}, 0, "zphdupe " + version + "\n", ""},
      {"zphdupe", {"-h"}, 0, "Usage: zphdupe [-m SIZE | --memory=SIZE]\n", ""},
      {"zphdupe", {"x"}, 64, "", "zphdupe: unknown argument \"x\" (zphdupe --help says what it takes)\n"},
      {"zphfix", {"--help"}, 0, "Usage: zphfix\n", ""},
      {"zphfix", {"--version"}, 0, "zphfix " + version + "\n", ""},
      {"zphfix", {"help"}, 64, "", "zphfix: unknown argument \"help\" (zphfix --help says what it takes)\n"},
      {"zph_cfg", {"x"}, 64, "", "zph_cfg: unknown argument \"x\" (zph_cfg --help says what it takes)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.args[0]);
    for (bool old_layout : {false, true}) {
      Temp_Dir dir;
      const std::string old_cfg = "15\r\n1\r\n4\r\n";
      if (old_layout) Write_File(dir / "ZPH.CFG", old_cfg);
      Write_File(dir / "B.TAG", Dos_Lines({"b", "a", "a"}));
      auto r = Run_Program(c.program, c.args, dir.Path());
      EXPECT_EQ(r.Exit_Code, c.code) << r.Out << r.Err;
      EXPECT_EQ(r.Out.substr(0, c.out_begins.size()), c.out_begins) << r.Out;
      EXPECT_EQ(r.Err, c.err);
      for (size_t at = 0, end; (end = r.Out.find('\n', at)) != std::string::npos; at = end + 1)
        EXPECT_LT(end - at, 80u) << "a line wider than the terminal: " << r.Out.substr(at, end - at);
      EXPECT_EQ(Read_File(dir / "B.TAG"), Dos_Lines({"b", "a", "a"}));
      EXPECT_EQ(Path_Exists(dir / "ZPH.CFG"), old_layout);
      if (old_layout) {
        EXPECT_EQ(Read_File(dir / "ZPH.CFG"), old_cfg);
      }
      EXPECT_FALSE(Path_Exists(dir / "numbers.rep"));
    }
  }
}

// Without a tagline file the browser would show an empty box: zph says at
// once which folder holds none and how to set it, and ends, changing nothing
// (the split files of an earlier run stay).
TEST(Zph_Program, WithoutATaglineFileItSaysWhereItLookedAndEnds) {
  Temp_Dir dir;
  Write_File(dir / "zph.cfg", Dos_Lines(Config_Lines("", "tags\\", "")));
  std::filesystem::create_directories(dir / "tags");
  Write_File(dir / "tags/notes.txt", "not a tagline file\r\n");
  Write_File(dir / "zphout.1", "split by an earlier run\r\n");
  auto r = Run_Program("zph", {}, dir.Path());
  EXPECT_EQ(r.Exit_Code, 4);
  EXPECT_EQ(r.Out, "No tagline file found in the tagline folder \"tags\\\" (" + dir.Path() +
                       "/tags/).\nRun zph_cfg and press 2 to set the tagline folder.\n");
  EXPECT_EQ(r.Err, "");
  EXPECT_TRUE(Path_Exists(dir / "zphout.1"));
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
      {"ZPH_DIR with escape sequences", {"R"}, {"ZPH_DIR=" + root / "x\x1b]0;PWNED\x07"}, 1,
       "zph: ZPH_DIR: " + root / "x\u2190]0;PWNED\u2022" + " is not a folder\n"},
      {"--config-dir without a folder", {"R", "--config-dir"}, {"ZPH_DIR=" + cfg}, 2,
       "zph: --config-dir needs a folder\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(cfg + "/out/XR.REP");
    auto r = Run_Program("zph", c.args, start, c.env);
    EXPECT_EQ(r.Exit_Code, c.code) << r.Out << r.Err;
    EXPECT_EQ(r.Err, c.err);
    if (c.code == 0) {
      EXPECT_EQ(Read_File(cfg + "/out/XR.REP"), "Pad one\r\n");
    }
    if (c.code == 1) {
      EXPECT_EQ(r.Out, "Configuration file ZPH.CFG not found. Run zph_cfg to create.\n");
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
    auto r = Run_Program("zph", c.args, s.dir.Path(), {}, {.Alarm_Seconds = 10});
    EXPECT_EQ(r.Exit_Code, 5) << r.Err;
    EXPECT_EQ(r.Err.rfind("Runtime error 5", 0), 0u) << r.Err;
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
  auto r = Run_Program("zph", {"R"}, s.dir.Path(), {}, {.File_Size = 60, .Alarm_Seconds = 10});
  EXPECT_EQ(r.Exit_Code, 101) << r.Err;
  EXPECT_EQ(r.Err.rfind("Runtime error 101", 0), 0u) << r.Err;
  EXPECT_EQ(Read_File(s.dir / "XR.REP"), "old\r\n");
  EXPECT_EQ(testing_support::Temp_Files_In(s.dir.Path()), std::vector<std::string>{});
}

// A message meant for whoever reads standard output (a mail reader running
// "zph R") that cannot be written there is the write error, not the end the
// message tells of.
TEST(Zph_Program, AMessageThatStandardOutputTakesNothingOfIsTheWriteError) {
  for (const std::string to : {">&-", ">/dev/full"}) {
    SCOPED_TRACE(to);
    Temp_Dir dir;
    auto r = testing_support::Run_Shell("zph R " + to, dir.Path());
    EXPECT_EQ(r.Exit_Code, 101);
    EXPECT_EQ(r.Err, testing_support::Output_Write_Error);
  }
}

TEST(Zph_Program, HelpTextIsExact) {
  auto lines = zph::Exit_Lines("", 2);
  ASSERT_EQ(lines.size(), 19u);
  for (const std::string& line : lines) EXPECT_LE(line.size(), 79u) << line;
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
  s.Tag_File("A.TAG", {"a"});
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
  testing_support::Headless_Console con(50, 80);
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
  testing_support::Headless_Console con;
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
    testing_support::Headless_Console con;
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
  EXPECT_EQ(r.Exit_Code, 0) << r.Err;
  EXPECT_EQ(r.Out, "");
  EXPECT_EQ(Read_File(s.dir / "XR.REP"), "Pad only\r\n");
}
