#include "zph_cfg/main_menu.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>

#include "host/program_entry.h"
#include "host/run_error.h"
#include "zph_cfg/cfg_test_fixture.h"

using cfg_test::Cfg_Run;
using cfg_test::Colours;
using cfg_test::Config_Lines;
using cfg_test::Picture;
using cfg_test::key::Ch;
using testing_support::Dos_Lines;
using testing_support::Output_Write_Error;
using testing_support::Path_Exists;
using testing_support::Read_File;
using testing_support::Run_Program;
using testing_support::Run_Shell;
using testing_support::Temp_Dir;
using testing_support::Write_File;
using Grid = std::vector<std::string>;

namespace {

std::vector<std::string> Folder(const std::string& path) {
  std::vector<std::string> names;
  for (auto& e : std::filesystem::directory_iterator(path)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A ZPH.CFG that a save would not write back the same: a padding longer
// than zph_cfg keeps, a number above 255, text after a number, the reserved
// lines filled.
const std::string Unusual_File = Dos_Lines({
    "3.5+", "15 white", "1", "4", "1", "15", "3", "15", "3", "15", "1", "6", "0", "14", "15", "1", "6", "0", "15",
    "15", "0", "6", "0", "15", "15", "0", "6", "0", "15", "7", "1", "14", "0", "1", "15", "300", "1", "1", "1",
    "80", "fifteen chars..", "kept?", "no", "TAGS\\", "OUT\\"});

}  // namespace

TEST(Main_Menu, NineWithNoConfigurationWritesTheDefaultsByteForByte) {
  Cfg_Run r;
  r.Start();
  EXPECT_TRUE(r.Run(zph_cfg::Main_Menu, {Ch('9')}));
  // A new file gets the name every message and page calls it by.
  EXPECT_EQ(Folder(r.dir.Path()), std::vector<std::string>{"ZPH.CFG"});
  EXPECT_EQ(
      Read_File(r.dir / "ZPH.CFG"),
      Dos_Lines({"3.5+", "15", "1", "4",  "1",  "15", "3", "15", "3",  "15", "1", "6", "0", "14",   "15",
                 "1",    "6",  "0", "15", "15", "0",  "6", "0",  "15", "15", "0", "6", "0", "15",   "7",
                 "1",    "14", "0", "1",  "15", "2",  "1", "1",  "1",  "80", "",  "",  "",  "c:\\", "c:\\"}));
  // Leaving clears the screen.
  EXPECT_EQ(Picture(r.con.Video()), Grid(25, std::string(80, ' ')));
}

TEST(Main_Menu, ASaveKeepsTheNameOfTheFileThatWasThere) {
  for (const char* name : {"zph.cfg", "Zph.Cfg", "ZPH.CFG"}) {
    SCOPED_TRACE(name);
    Cfg_Run r;
    Write_File(r.dir / name, Unusual_File);
    r.Start();
    EXPECT_TRUE(r.Run(zph_cfg::Main_Menu, {Ch('9')}));
    EXPECT_EQ(Folder(r.dir.Path()), std::vector<std::string>{name});
    EXPECT_NE(Read_File(r.dir / name), Unusual_File);
  }
}

TEST(Main_Menu, ZeroWritesNothing) {
  for (bool with_file : {false, true}) {
    SCOPED_TRACE(with_file ? "ZPH.CFG there" : "no ZPH.CFG");
    Cfg_Run r;
    if (with_file) Write_File(r.dir / "ZPH.CFG", Unusual_File);
    const std::vector<std::string> before = Folder(r.dir.Path());
    r.Start();
    // A change first, so that there is something that could be written.
    EXPECT_TRUE(r.Run(zph_cfg::Main_Menu, {Ch('6'), Ch('2'), Ch('0'), Ch('0')}));
    EXPECT_EQ(Folder(r.dir.Path()), before);
    if (with_file) {
      EXPECT_EQ(Read_File(r.dir / "ZPH.CFG"), Unusual_File);
    }
  }
}

// CTRL C, the terminal's break key, ends the program as 0 does, wherever it
// waits: nothing is written and the screen is cleared.
TEST(Main_Menu, CtrlCEndsItAsZeroDoesWhereverItWaits) {
  const struct {
    const char* where;
    std::string typed;
  } cases[] = {
      {"the main menu", "62"},        {"a field", "2x"}, {"the preview", "18"}, {"a notice", "11"},
      {"an installer's field", "51"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    Cfg_Run r;
    r.Start();
    int code = -1;
    try {
      r.Type(zph_cfg::Main_Menu, c.typed + "\x03" + "9");
    } catch (const host::Program_End& end) {
      code = end.Code;
    }
    EXPECT_EQ(code, 0);
    EXPECT_EQ(r.con.Keys_Left(), 1u) << "the 9 after it is never read";
    EXPECT_TRUE(Folder(r.dir.Path()).empty());
    EXPECT_EQ(Picture(r.con.Video()), Grid(25, std::string(80, ' ')));
  }
}

TEST(Main_Menu, NineSavesWhatWasChanged) {
  Cfg_Run r;
  Write_File(r.dir / "ZPH.CFG", Unusual_File);
  r.Start();
  EXPECT_TRUE(r.Run(zph_cfg::Main_Menu, {Ch('6'), Ch('2'), Ch('0'), Ch('9')}));
  EXPECT_EQ(Folder(r.dir.Path()), std::vector<std::string>{"ZPH.CFG"});
  // 300 read as 44, the padding cut to ten, the reserved lines emptied,
  // the clock turned off.
  EXPECT_EQ(Read_File(r.dir / "ZPH.CFG"),
            Dos_Lines({"3.5+", "15", "1", "4", "1", "15", "3", "15", "3", "15", "1", "6", "0", "14", "15",
                       "1", "6", "0", "15", "15", "0", "6", "0", "15", "15", "0", "6", "0", "15", "7", "1",
                       "14", "0", "1", "15", "44", "0", "1", "1", "80", "fifteen ch", "", "", "TAGS\\", "OUT\\"}));
}

TEST(Main_Menu, TheMenuAndKeysThatAreNoChoice) {
  Cfg_Run r;
  r.Start();
  EXPECT_FALSE(r.Run(zph_cfg::Main_Menu, {}));
  const Grid screen = Picture(r.con.Video());
  const std::string blue_row = "║" + std::string(78, ' ') + "║";
  Grid expected = {
      "╔══════════════════════════════════════════════════════════════════════════════╗",
      blue_row,
      "║                     ZPH Configuration Program Main Menu                      ║",
      blue_row, blue_row, blue_row, blue_row,
      "║         ╔═══════════════════════════════════════════════════════════╗        ║",
      "║         ║ Press 1 to View or Edit Color Options.                    ║        ║",
      "║         ║ Press 2 to Edit Path Information.                         ║        ║",
      "║         ║ Press 3 to Edit Tagline Padding Character.                ║        ║",
      "║         ║ Press 5 to Install ZPH Into OLMR's.                       ║        ║",
      "║         ║ Press 6 to Edit Various Options.                          ║        ║",
      "║         ║ Press 9 to Save Config and exit.                          ║        ║",
      "║         ║ Press 0 to Exit Without Saving.                           ║        ║",
      "║         ╚═══════════════════════════════════════════════════════════╝        ║",
  };
  while (expected.size() < 24) expected.push_back(blue_row);
  expected.push_back("╚══════════════════════════════════════════════════════════════════════════════╝");
  EXPECT_EQ(screen, expected);
  const std::string menu_colours = std::string(10, '.') + std::string(61, 'w') + std::string(9, '.');
  const std::string choice_colours = std::string(10, '.') + "wwwwwwwwk" + std::string(52, 'w') + std::string(9, '.');
  Grid colours(25, std::string(80, '.'));
  colours[2] = std::string(22, '.') + std::string(35, 'g') + std::string(23, '.');
  colours[7] = colours[15] = menu_colours;
  for (int row = 8; row <= 14; ++row) colours[size_t(row)] = choice_colours;
  EXPECT_EQ(Colours(r.con.Video(), {{0x1F, '.'}, {0x12, 'g'}, {0x7F, 'w'}, {0x71, 'k'}}), colours);
  EXPECT_FALSE(r.con.Video().Cursor_Visible());

  // Keys that are no choice only draw the menu again.
  const std::vector<std::string> text = r.con.Text_Rows(), attrs = r.con.Attr_Rows();
  const lib::Config_Record config = r.c.Config;
  EXPECT_FALSE(r.Run(zph_cfg::Main_Menu, {Ch('a'), Ch('7'), Ch('8'), Ch('4'), cfg_test::key::Enter,
                                          cfg_test::key::F1, cfg_test::key::Esc}));
  ASSERT_EQ(r.con.Seen.size(), 7u);
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(r.con.Seen[i], text);
  EXPECT_EQ(r.con.Text_Rows(), text);
  EXPECT_EQ(r.con.Attr_Rows(), attrs);
  EXPECT_EQ(r.c.Config, config);
  EXPECT_FALSE(Path_Exists(r.dir / "ZPH.CFG"));
}

TEST(Main_Menu, EverySubMenuReturnsToTheWholeMainMenu) {
  const std::vector<std::string> ways_back[] = {
      {"1", "0"},           // colours
      {"1", "9", "0", "0"}, // the colour editor, through the colour menu
      {"2", "\r", "\r"},    // paths
      {"3", "\r"},          // padding
      {"5", "0"},           // the installers
      {"6", "0"},           // options
  };
  for (const auto& keys : ways_back) {
    SCOPED_TRACE(keys[0]);
    Cfg_Run r;
    r.Start();
    EXPECT_FALSE(r.Run(zph_cfg::Main_Menu, {}));
    const std::vector<std::string> text = r.con.Text_Rows(), attrs = r.con.Attr_Rows();
    std::string typed;
    for (const std::string& k : keys) typed += k;
    EXPECT_FALSE(r.Type(zph_cfg::Main_Menu, typed));
    EXPECT_EQ(r.con.Text_Rows(), text);
    EXPECT_EQ(r.con.Attr_Rows(), attrs);
    EXPECT_FALSE(r.con.Video().Cursor_Visible());
  }
}

// On a terminal of 24 rows every screen is the one of 25 rows without one
// row that holds only blanks and frame sides: the row under the title, and
// in the picture of zph's windows the row under the check window's heading.
// A terminal that takes the other size while a screen waits shows that
// screen as a start at that size does.
TEST(Main_Menu, OnTwentyFourRowsEachScreenLeavesOutOneBlankRow) {
  struct Screen {
    const char* what;
    std::string typed;  // from the main menu; the screen waits for the next key
    int left_out;       // the row of the 25-row screen that is not shown
  };
  const Screen screens[] = {
      {"main menu", "", 3},
      {"colour menu", "1", 3},
      {"a scheme applied", "11", 3},
      {"the preview", "18", 18},
      {"the editor's menu", "19", 3},
      {"the chart and a colour's field", "191", 3},
      {"options", "6", 3},
      {"the saver delay's field", "61", 3},
      {"padding", "3", 3},
      {"paths", "2", 3},
      {"installers", "5", 3},
      {"an installer's first field", "51", 3},
      {"a folder refused", "51x\r", 3},
      {"Golded's key", "52", 3},
  };
  // GoldED+ on Linux: zph and its files in one folder, so that the screen
  // asking for the key comes up.
  Temp_Dir golded;
  Write_File(golded / "zph", "");
  Write_File(golded / "Goldkeys.cfg", Dos_Lines({"@F3 READmsgreply", "#F3 EDITdelline"}));
  Write_File(golded / "golded.cfg", Dos_Lines({"editspellcheck x"}));
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.what);
    Grid text[2], attrs[2];
    std::string typed = s.typed;
    if (typed == "52") typed += golded.Path() + "\r" + golded.Path() + "\r";
    for (int rows : {25, 24}) {
      Cfg_Run r(rows);
      r.Start();
      EXPECT_FALSE(r.Type(zph_cfg::Main_Menu, typed));
      text[rows - 24] = r.con.Text_Rows();
      attrs[rows - 24] = r.con.Attr_Rows();
    }
    for (const auto& [from, to] : {std::pair{25, 24}, std::pair{24, 30}}) {
      SCOPED_TRACE("from " + std::to_string(from) + " to " + std::to_string(to) + " rows");
      Cfg_Run r(from);
      r.Start();
      r.con.Push_Text(typed);
      r.con.Push_Resize({80, to});
      EXPECT_FALSE(r.Run(zph_cfg::Main_Menu, {}));
      EXPECT_EQ(r.con.Text_Rows(), text[to == 24 ? 0 : 1]);
      EXPECT_EQ(r.con.Attr_Rows(), attrs[to == 24 ? 0 : 1]);
    }
    ASSERT_EQ(text[0].size(), 24u);
    text[1].erase(text[1].begin() + s.left_out);
    attrs[1].erase(attrs[1].begin() + s.left_out);
    EXPECT_EQ(text[0], text[1]);
    EXPECT_EQ(attrs[0], attrs[1]);
  }
}

TEST(Zph_Cfg_Program, AnOldLayoutIsToldToRunZphfixWithoutATerminal) {
  const std::string old_layout = Dos_Lines({"15", "1", "4"});
  const std::string message = "\nPlease run zphfix program to Update the ZPH.CFG program.\n\n";
  for (const std::string& file : {old_layout, std::string(), Dos_Lines({"3.5+ ", "15"})}) {
    Temp_Dir dir;
    Write_File(dir / "ZPH.CFG", file);
    auto r = Run_Program("zph_cfg", {}, dir.Path());
    EXPECT_EQ(r.Exit_Code, 0);
    EXPECT_EQ(r.Out, message);
    EXPECT_EQ(r.Err, "");
    EXPECT_EQ(Read_File(dir / "ZPH.CFG"), file);
  }
}

TEST(Zph_Cfg_Program, AStandardOutputThatTakesNothingIsTheWriteError) {
  for (const std::string to : {">&-", ">/dev/full"}) {
    SCOPED_TRACE(to);
    Temp_Dir dir;
    const std::string old_layout = Dos_Lines({"15", "1", "4"});
    Write_File(dir / "ZPH.CFG", old_layout);
    auto r = Run_Shell("zph_cfg " + to, dir.Path());
    EXPECT_EQ(r.Exit_Code, 101);
    EXPECT_EQ(r.Err, Output_Write_Error);
    EXPECT_EQ(Read_File(dir / "ZPH.CFG"), old_layout);
  }
}

TEST(Zph_Cfg_Program, WithoutATerminalItSaysSoAndWritesNothing) {
  Temp_Dir dir;
  auto r = Run_Program("zph_cfg", {}, dir.Path());
  EXPECT_EQ(r.Exit_Code, 1);
  EXPECT_EQ(r.Err, "zph_cfg: the configuration menus need a terminal.\n");
  EXPECT_TRUE(Folder(dir.Path()).empty());
}

TEST(Zph_Cfg_Program, ANumberLineThatIsNoNumberIsTheRunTimeError) {
  Temp_Dir dir;
  const std::string file = Dos_Lines({"3.5+", "15", "white"});
  Write_File(dir / "ZPH.CFG", file);
  auto r = Run_Program("zph_cfg", {}, dir.Path());
  EXPECT_EQ(r.Exit_Code, 106);
  EXPECT_EQ(r.Err.rfind("Runtime error 106", 0), 0u) << r.Err;
  EXPECT_EQ(Read_File(dir / "ZPH.CFG"), file);
}

namespace {

// A headless console that, like the terminal's, is put back when it goes.
class Restoring_Console : public testing_support::Headless_Console {
 public:
  explicit Restoring_Console(int& restores) : restores_(restores) {}
  ~Restoring_Console() override { Restore(); }
  void Restore() override { ++restores_; }

 private:
  int& restores_;
};

struct Program_End {
  int code = -1;
  std::string err;
  int restores = 0;
};

// zph_cfg's whole run, through its program entry, with the typed keys on a
// headless console, in a child process (so that `prepare` may change its
// limits and rights) whose current directory is `dir`.
Program_End Run_Child(const std::string& dir, const std::string& typed,
                      const std::function<void()>& prepare) {
  Temp_Dir capture;
  const std::string err = capture / "err", restores = capture / "restores";
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0 || !std::freopen(err.c_str(), "w", stderr)) _exit(127);
    testing_support::Hide_User_Config();
    FILE* count = std::fopen(restores.c_str(), "w");
    prepare();
    int restored = 0;
    int code = zph_cfg::Run(
        {},
        [&] {
          auto console = std::make_unique<Restoring_Console>(restored);
          console->Push_Text(typed);
          return console;
        },
        lib::Without_Config::Stay);
    std::fprintf(count, "%d", restored);
    std::fclose(count);
    std::fflush(stderr);
    _exit(code);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  Program_End end;
  end.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  end.err = Read_File(err);
  std::string n = Read_File(restores);
  end.restores = n.empty() ? -1 : std::stoi(n);
  return end;
}

// A valid ZPH.CFG, written before the failing save.
const std::string Old_File =
    Dos_Lines(Config_Lines(std::vector<int>(34, 7), {2, 1, 1, 1, 80}, "--", "T\\", "O\\"));

}  // namespace

TEST(Zph_Cfg_Program, EveryEndGoesThroughTheEntryWithTheScreenPutBack) {
  Temp_Dir dir;
  // Leaving with 0.
  Program_End end = Run_Child(dir.Path(), "0", [] {});
  EXPECT_EQ(end.code, 0);
  EXPECT_EQ(end.err, "");
  EXPECT_EQ(end.restores, 1);
  // A key read that fails (here: the keys run out with the menu waiting).
  end = Run_Child(dir.Path(), "6", [] {});
  EXPECT_EQ(end.code, host::Unexpected_End);
  EXPECT_EQ(end.err, "zph_cfg: no more scripted keys\n");
  EXPECT_EQ(end.restores, 1);
  EXPECT_TRUE(Folder(dir.Path()).empty());
}

TEST(Zph_Cfg_Program, ASaveThatFailsKeepsTheOldFileWhole) {
  struct Case {
    const char* what;
    std::function<void()> prepare;
    int code;
  } cases[] = {
      {"a read-only folder",
       [] {
         // The folder is read-only for everybody but root, so root runs as nobody.
         if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(126);
       },
       5},
      {"a full disk",
       [] {
         // Files may grow to 64 bytes: the new file stops half way. The
         // signal for it is ignored, so the write fails with EFBIG.
         std::signal(SIGXFSZ, SIG_IGN);
         rlimit limit{64, 64};
         setrlimit(RLIMIT_FSIZE, &limit);
       },
       101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Temp_Dir dir;
    Write_File(dir / "ZPH.CFG", Old_File);
    if (c.code == 5) chmod(dir.Path().c_str(), 0555);
    // The clock turned off, then 9.
    Program_End end = Run_Child(dir.Path(), "6209", c.prepare);
    chmod(dir.Path().c_str(), 0755);
    EXPECT_EQ(end.code, c.code);
    EXPECT_EQ(end.err.rfind("Runtime error " + std::to_string(c.code) + ": ", 0), 0u) << end.err;
    EXPECT_EQ(end.restores, 1);
    EXPECT_EQ(Read_File(dir / "ZPH.CFG"), Old_File);
    EXPECT_EQ(Folder(dir.Path()), std::vector<std::string>{"ZPH.CFG"});
  }
}

// A folder typed the Linux way that is not there is made by the save (9),
// and said on standard error once the screen is put back; leaving with 0
// makes none.
TEST(Zph_Cfg_Program, TheSaveMakesTheNewFoldersAndSaysSoAfterTheScreen) {
  for (const char* leave : {"9", "0"}) {
    SCOPED_TRACE(leave);
    Temp_Dir dir, home;
    Program_End end = Run_Child(dir.Path(), std::string("2~/tags/mine\r./\r") + leave,
                                [&] { setenv("HOME", home.Path().c_str(), 1); });
    EXPECT_EQ(end.code, 0);
    EXPECT_EQ(end.restores, 1);
    const bool saved = *leave == '9';
    EXPECT_EQ(std::filesystem::is_directory(home / "tags/mine"), saved);
    EXPECT_EQ(end.err, saved ? "zph_cfg: made the folder " + home / "tags/mine" + "\n" : "");
    EXPECT_EQ(Folder(dir.Path()), saved ? std::vector<std::string>{"ZPH.CFG"} : std::vector<std::string>{});
  }
}
