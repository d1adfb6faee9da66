// zph_cfg as a user meets it: the real program in a real terminal, keys
// typed into it, and the file it saves, its exit code and the terminal's
// modes checked afterwards; then zph started on what it saved.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/installed_suite.h"
#include "testsupport/test_files.h"
#include "testsupport/tmux_session.h"
#include "zph_cfg/cfg_test_fixture.h"

using cfg_test::Config_Lines;
using testing_support::Dos_Lines;
using testing_support::Path_Exists;
using testing_support::Read_File;
using testing_support::Temp_Dir;
using testing_support::Tmux_Session;
using testing_support::Write_File;

namespace {

class Zph_Cfg_In_Tmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Tmux_Session::Available()) GTEST_SKIP() << "tmux is not installed";
  }
  Temp_Dir dir_;
};

const std::string Main_Menu_Title = "ZPH Configuration Program Main Menu";

// Whether the installation says, before it writes, that a setting of the
// user's changes.
enum class Settings_Notice { None, Shown };

// From the main menu: the Golded installation with the folders of zph and
// of Golded (tmux words, each ended by Enter) and Alt+F5, up to its report.
void Install_Golded_With_Alt_F5(Tmux_Session& cfg, const std::string& folders,
                                Settings_Notice notice = Settings_Notice::None) {
  ASSERT_TRUE(cfg.Wait_For_Screen(Main_Menu_Title));
  cfg.Keys("5 2");
  ASSERT_TRUE(cfg.Wait_For_Screen("Golded Installation Menu."));
  cfg.Keys(folders);
  ASSERT_TRUE(cfg.Wait_For_Screen("Please Press Function Key You Wish To Call ZPH With."));
  cfg.Keys("M-F5");
  if (notice == Settings_Notice::Shown) {
    ASSERT_TRUE(cfg.Wait_For_Screen("ESC to Quit, or"));
    cfg.Keys("Space");
  }
  ASSERT_TRUE(cfg.Wait_For_Screen("Procedure Executed OK."));
}

}  // namespace

TEST_F(Zph_Cfg_In_Tmux, FromAnEmptyFolderItSavesAConfigurationThatZphThenReads) {
  mkdir((dir_ / "tags").c_str(), 0755);
  mkdir((dir_ / "out").c_str(), 0755);
  Write_File(dir_ / "tags/FIRST.TAG", Dos_Lines({"alpha", "beta"}));
  {
    Tmux_Session cfg;
    ASSERT_TRUE(cfg.Start("zph_cfg", dir_.Path()));
    ASSERT_TRUE(cfg.Wait_For_Screen(Main_Menu_Title));
    // 'Tundra', looked at in the preview, then the top frame's colour changed.
    cfg.Keys("1 3");
    ASSERT_TRUE(cfg.Wait_For_Screen("Procedure Executed OK."));
    cfg.Keys("x 8");
    ASSERT_TRUE(cfg.Wait_For_Screen("Zephrin V3.46"));
    cfg.Keys("Enter 9 1");
    ASSERT_TRUE(cfg.Wait_For_Screen("Top Window Border Forground Color"));
    cfg.Keys("16 Enter");  // refused
    cfg.Keys("BSpace 14 Enter");
    ASSERT_TRUE(cfg.Wait_For_Screen("Top Window Border Background Color"));
    cfg.Keys("Enter Enter Enter");
    ASSERT_TRUE(cfg.Wait_For_Screen("Change Window Colors Menu"));
    cfg.Keys("0 0");
    ASSERT_TRUE(cfg.Wait_For_Screen(Main_Menu_Title));
    // Saver 15 minutes, the clock off, split files of 50.
    cfg.Keys("6 1 15 Enter 2 4");
    cfg.Keys("300 Enter");  // refused
    cfg.Keys("50 Enter");
    ASSERT_TRUE(cfg.Wait_For_Screen("Split = 50"));
    cfg.Keys("0");
    // The padding and the two folders.
    cfg.Keys("3");
    ASSERT_TRUE(cfg.Wait_For_Screen("Please Enter Padding Character"));
    cfg.Keys("-- '-->' Enter");
    cfg.Keys("2");
    ASSERT_TRUE(cfg.Wait_For_Screen("Please Enter Path To Tagline Files"));
    cfg.Keys("TAGS Enter");
    cfg.Keys("OUT Enter");
    ASSERT_TRUE(cfg.Wait_For_Screen(Main_Menu_Title));
    cfg.Keys("9");
    EXPECT_EQ(cfg.Exit_Code(), 0);
    EXPECT_TRUE(cfg.Terminal_Back_To_Normal());
  }
  ASSERT_TRUE(Path_Exists(dir_ / "ZPH.CFG"));
  EXPECT_EQ(Read_File(dir_ / "ZPH.CFG"),
            Dos_Lines({"3.5+", "14", "1",  "11", "1",   "15", "1",  "11",     "1",    "15", "1",  "15",
                       "0",    "14", "15", "1",  "11",  "0",  "15", "15",     "2",    "14", "2",  "14",
                       "15",   "4",  "14", "4",  "15",  "10", "2",  "14",     "0",    "10", "15", "15",
                       "0",    "1",  "1",  "50", "-->", "",   "",   "TAGS\\", "OUT\\"}));

  Tmux_Session zph;
  ASSERT_TRUE(zph.Start("zph", dir_.Path()));
  ASSERT_TRUE(zph.Wait_For_Screen("FIRST.TAG"));
  zph.Keys("Enter");
  ASSERT_TRUE(zph.Wait_For_Screen("alpha"));
  zph.Keys("Enter");
  ASSERT_TRUE(zph.Wait_For_Screen("ENTER to accept"));
  zph.Keys("Enter");
  EXPECT_EQ(zph.Exit_Code(), 0);
  EXPECT_EQ(Read_File(dir_ / "out/XR.REP"), "--> alpha\r\n");
}

// A user in a UTF-8 locale types a folder with an accent: ZPH.CFG gets the
// name's bytes on disk, so zph finds the tagline files there; the menu shows
// the folder as typed when it is asked for again.
TEST_F(Zph_Cfg_In_Tmux, AFolderTypedInAUtf8LocaleIsTheFolderOnDisk) {
  const std::string folder = "tags/jos\u00E9";
  mkdir((dir_ / "tags").c_str(), 0755);
  mkdir((dir_ / folder).c_str(), 0755);
  Write_File(dir_ / (folder + "/FIRST.TAG"), Dos_Lines({"alpha"}));
  {
    Tmux_Session cfg;
    ASSERT_TRUE(cfg.Start("zph_cfg", dir_.Path(), 100, 30, "", "export LC_ALL=C.UTF-8;"));
    ASSERT_TRUE(cfg.Wait_For_Screen(Main_Menu_Title));
    cfg.Keys("2");
    ASSERT_TRUE(cfg.Wait_For_Screen("Please Enter Path To Tagline Files"));
    cfg.Type(folder);
    cfg.Keys("Enter '.\\' Enter");
    ASSERT_TRUE(cfg.Wait_For_Screen(Main_Menu_Title));
    cfg.Keys("2");
    ASSERT_TRUE(cfg.Wait_For_Screen(folder + "/"));
    cfg.Keys("Enter Enter 9");
    EXPECT_EQ(cfg.Exit_Code(), 0);
  }
  const std::string config = Read_File(dir_ / "ZPH.CFG");
  EXPECT_NE(config.find("\r\ntags/jos\xC3\xA9/\r\n.\\\r\n"), std::string::npos) << config;

  Tmux_Session zph;
  ASSERT_TRUE(zph.Start("zph", dir_.Path(), 100, 30, "", "export LC_ALL=C.UTF-8;"));
  ASSERT_TRUE(zph.Wait_For_Screen("FIRST.TAG"));
  zph.Keys("Enter");
  ASSERT_TRUE(zph.Wait_For_Screen("alpha"));
}

// Installing into Golded with Alt+F5 typed in the terminal and into Blue
// Wave, then saving: Blue Wave wants no padding, and the save says so.
TEST_F(Zph_Cfg_In_Tmux, InstallsIntoGoldedAndBlueWaveThenSavesWithoutPadding) {
  const std::string fixtures = std::string(ZPH_SOURCE_DIR) + "/zph_cfg/fixtures/";
  for (const char* folder : {"c", "c/ZPH", "c/GOLDED", "c/BW"}) mkdir((dir_ / folder).c_str(), 0755);
  Write_File(dir_ / "c/ZPH/zph.exe", "our program");
  for (const char* name : {"Goldkeys.cfg", "Golded.cfg"})
    Write_File(dir_ / ("c/GOLDED/" + std::string(name)), Read_File(fixtures + name));
  Write_File(dir_ / "c/BW/bwave200.cfg", Read_File(fixtures + "bwave200.cfg"));
  Write_File(dir_ / "ZPH.CFG",
             Dos_Lines(Config_Lines(std::vector<int>(34, 7), {2, 1, 1, 1, 80}, "--", "T\\", "O\\")));
  Tmux_Session cfg;
  ASSERT_TRUE(cfg.Start("zph_cfg", dir_.Path(), 100, 30, "", "export ZPH_DRIVE_C='" + (dir_ / "c") + "';"));
  ASSERT_NO_FATAL_FAILURE(Install_Golded_With_Alt_F5(cfg, "'C:\\ZPH' Enter 'C:\\GOLDED' Enter"));
  ASSERT_TRUE(cfg.Wait_For_Screen("Using @F5"));
  cfg.Keys("Space 1");
  ASSERT_TRUE(cfg.Wait_For_Screen("Blue Wave Installation Menu."));
  cfg.Keys("'C:\\ZPH\\' Enter 'C:\\BW' Enter");
  ASSERT_TRUE(cfg.Wait_For_Screen("Procedure Executed OK."));
  cfg.Keys("Space 0");
  ASSERT_TRUE(cfg.Wait_For_Screen(Main_Menu_Title));
  cfg.Keys("9");
  EXPECT_EQ(cfg.Exit_Code(), 0);
  EXPECT_TRUE(cfg.Terminal_Back_To_Normal());
  EXPECT_NE(Read_File(dir_ / "c/GOLDED/Goldkeys.cfg").find("\r\n@F5          macro EDITspellcheck"),
            std::string::npos);
  EXPECT_EQ(Read_File(dir_ / "c/BW/bwave200.cfg").substr(1746, 39), "C:\\ZPH\\zph.exe" + std::string(25, ' '));
  EXPECT_EQ(Read_File(dir_ / "ZPH.CFG"),
            Dos_Lines(Config_Lines(std::vector<int>(34, 7), {2, 1, 1, 1, 80}, "", "T\\", "O\\")));
}

// zph_cfg started in GoldED+'s folder, with its configuration found
// through ZPH_DIR, installs zph (in a Linux folder) into GoldED+'s files of
// LF lines: the macro of the editor goes after the first editor key and
// imports XR.REP from the configuration's output folder, GoldED+ runs zph
// itself (the look-up finds the configuration from there too) and imports
// without cut lines, which the installer says first; the files keep their
// line ends and both old ones are kept as .bak.
TEST_F(Zph_Cfg_In_Tmux, InstallsIntoGoldedPlusFromItsFolder) {
  const std::string fixtures = std::string(ZPH_SOURCE_DIR) + "/zph_cfg/fixtures/";
  for (const char* folder : {"bin", "golded", "cfg", "cfg/out"}) mkdir((dir_ / folder).c_str(), 0755);
  Write_File(dir_ / "bin/zph", "our program");
  const std::string keys = Read_File(fixtures + "plus_goldkeys.cfg");
  const std::string settings = Read_File(fixtures + "plus_golded.conf");
  Write_File(dir_ / "golded/goldkeys.cfg", keys);
  Write_File(dir_ / "golded/golded.conf", settings);
  const std::string config = Dos_Lines(Config_Lines(std::vector<int>(34, 7), {2, 1, 1, 1, 80}, "", "T\\", "OUT\\"));
  Write_File(dir_ / "cfg/ZPH.CFG", config);

  Tmux_Session cfg;
  ASSERT_TRUE(cfg.Start("zph_cfg", dir_ / "golded", 100, 30, "", "export ZPH_DIR='" + (dir_ / "cfg") + "';"));
  ASSERT_NO_FATAL_FAILURE(Install_Golded_With_Alt_F5(
      cfg, "'" + (dir_ / "bin") + "' Enter '" + (dir_ / "golded") + "' Enter", Settings_Notice::Shown));
  cfg.Keys("Space 0");
  ASSERT_TRUE(cfg.Wait_For_Screen(Main_Menu_Title));
  cfg.Keys("0");
  EXPECT_EQ(cfg.Exit_Code(), 0);
  EXPECT_TRUE(cfg.Terminal_Back_To_Normal());

  std::string want_keys = keys;
  const std::string editor_key = "    #F2 EDITundelete\n";
  want_keys.insert(
      want_keys.find(editor_key) + editor_key.size(),
      "@F5          EDITmacro EDITspellcheck EDITgobotmsg EDITgoup EDITgoup EDITimporttext ENTER ^Y "
      "\"|tr -d '\\r' < " +
          (dir_ / "cfg/out/XR.REP") + "\" ENTER EDITgodown EDITgoeol ENTER\n");
  EXPECT_EQ(Read_File(dir_ / "golded/goldkeys.cfg"), want_keys);
  std::string want_settings = settings;
  for (const char* old : {"EditSpellCheck /usr/bin/ispell -x @file", "\teditspellcheck /usr/bin/aspell -c @file"})
    want_settings.replace(want_settings.find(old), std::string(old).size(), "editspellcheck " + (dir_ / "bin/zph"));
  EXPECT_EQ(Read_File(dir_ / "golded/golded.conf"), want_settings + "IMPORTBEGIN \"\"\n");
  EXPECT_EQ(Read_File(dir_ / "golded/goldkeys.bak"), keys);
  EXPECT_EQ(Read_File(dir_ / "golded/golded.bak"), settings);
  EXPECT_EQ(Read_File(dir_ / "cfg/ZPH.CFG"), config);
}

TEST_F(Zph_Cfg_In_Tmux, ASaveOnAFullDiskReportsTheErrorAndKeepsTheOldFile) {
  const std::string old_file =
      Dos_Lines(Config_Lines(std::vector<int>(34, 7), {2, 1, 1, 1, 80}, "--", "T\\", "O\\"));
  Write_File(dir_ / "ZPH.CFG", old_file);
  Tmux_Session cfg;
  // No file may grow at all; the signal for it is ignored, so writes fail.
  ASSERT_TRUE(cfg.Start("zph_cfg", dir_.Path(), 100, 30, "", "trap '' XFSZ; ulimit -f 0;"));
  ASSERT_TRUE(cfg.Wait_For_Screen(Main_Menu_Title));
  cfg.Keys("6 2 0 9");
  EXPECT_EQ(cfg.Exit_Code(), 101);
  EXPECT_TRUE(cfg.Wait_For_Screen("Runtime error 101"));
  EXPECT_TRUE(cfg.Terminal_Back_To_Normal());
  EXPECT_EQ(Read_File(dir_ / "ZPH.CFG"), old_file);
}

TEST_F(Zph_Cfg_In_Tmux, CtrlCLeavesWithoutSaving) {
  Tmux_Session cfg;
  ASSERT_TRUE(cfg.Start("zph_cfg", dir_.Path()));
  ASSERT_TRUE(cfg.Wait_For_Screen(Main_Menu_Title));
  cfg.Keys("6 2");  // the clock turned off, in the options menu
  ASSERT_TRUE(cfg.Wait_For_Screen("Change Various Options Menu"));
  cfg.Keys("C-c");
  EXPECT_EQ(cfg.Exit_Code(), 0);
  EXPECT_TRUE(cfg.Terminal_Back_To_Normal());
  EXPECT_FALSE(Path_Exists(dir_ / "ZPH.CFG"));
}

TEST_F(Zph_Cfg_In_Tmux, SigtermFromOutsidePutsTheTerminalBack) {
  Tmux_Session cfg;
  ASSERT_TRUE(cfg.Start("zph_cfg", dir_.Path()));
  ASSERT_TRUE(cfg.Wait_For_Screen(Main_Menu_Title));
  ASSERT_TRUE(cfg.Signal_Program(SIGTERM));
  EXPECT_EQ(cfg.Exit_Code(), 128 + SIGTERM);
  EXPECT_TRUE(cfg.Terminal_Back_To_Normal());
  EXPECT_FALSE(Path_Exists(dir_ / "ZPH.CFG"));
}

// The smallest terminal, 80 x 24: the menus, the notice box and the
// picture of zph's windows show whole; made larger, then smaller again,
// while a screen waits, the terminal shows it whole at each size (its bottom
// frame on the 25th row, then on the 24th).
TEST_F(Zph_Cfg_In_Tmux, OnTheSmallestTerminalItsScreensShowWhole) {
  Tmux_Session cfg;
  ASSERT_TRUE(cfg.Start("zph_cfg", dir_.Path(), 80, 24));
  ASSERT_TRUE(cfg.Wait_For_Screen(Main_Menu_Title));
  EXPECT_TRUE(cfg.Wait_For_Screen("Press 0 to Exit Without Saving."));
  cfg.Keys("1 1");
  EXPECT_TRUE(cfg.Wait_For_Screen("Press any key to continue."));
  cfg.Keys("x 8");
  EXPECT_TRUE(cfg.Wait_For_Screen("ENTER to accept, ESC to Reselect Tagline."));
  EXPECT_TRUE(cfg.Wait_For_Screen("Press any key to continue."));
  // The bottom frame of the screen on row `rows`, the one under it blank.
  auto bottom_on = [&cfg](size_t rows) {
    const std::vector<std::string> shown = cfg.Screen_Rows();
    return shown.size() >= rows && shown[rows - 1].rfind("\u255a", 0) == 0 &&
           (shown.size() == rows || shown[rows].find_first_not_of(' ') == std::string::npos);
  };
  EXPECT_TRUE(bottom_on(24));
  ASSERT_TRUE(cfg.Resize(100, 40));
  ASSERT_TRUE(cfg.Wait_For_Screen("This is the text highlight color"));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(bottom_on(25)) << cfg.Screen();
  cfg.Keys("x");
  ASSERT_TRUE(cfg.Wait_For_Screen("Color Menu"));
  ASSERT_TRUE(cfg.Resize(80, 24));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ASSERT_TRUE(cfg.Wait_For_Screen("Press 0 For Main Menu."));
  EXPECT_TRUE(bottom_on(24)) << cfg.Screen();
  cfg.Keys("0 0");
  EXPECT_EQ(cfg.Exit_Code(), 0);
  EXPECT_TRUE(cfg.Terminal_Back_To_Normal());
  EXPECT_FALSE(Path_Exists(dir_ / "ZPH.CFG"));
}

// zph and zph_cfg take the terminal through the same piece, so a terminal
// too small for 80 x 24 gets the same message and exit code from both.
TEST_F(Zph_Cfg_In_Tmux, ATerminalTooSmallIsRefusedAsByZph) {
  Write_File(dir_ / "ZPH.CFG",
             Dos_Lines(Config_Lines(std::vector<int>(34, 7), {2, 1, 1, 1, 80}, "", "", "")));
  Write_File(dir_ / "A.TAG", Dos_Lines({"a tagline"}));
  struct Size {
    int cols, rows;
  } sizes[] = {{79, 24}, {80, 23}};
  for (const char* program : {"zph_cfg", "zph"}) {
    for (Size size : sizes) {
      const std::string found = std::to_string(size.cols) + " columns by " + std::to_string(size.rows) + " rows";
      SCOPED_TRACE(std::string(program) + " in " + found);
      Tmux_Session t;
      ASSERT_TRUE(t.Start(program, dir_.Path(), size.cols, size.rows));
      EXPECT_EQ(t.Exit_Code(), 1);
      EXPECT_TRUE(t.Wait_For_Screen(
          "The terminal is too small: it needs at least 80 columns by 24 rows, and this one has " + found +
          "."));
    }
  }
}

// A terminal that goes away while zph_cfg waits for a key: the read fails,
// and the run ends through the program entry (its message, its exit code)
// instead of waiting or spinning for ever.
TEST(Zph_Cfg_Terminal, ATerminalThatGoesAwayEndsTheRunThroughTheEntry) {
  Temp_Dir dir, capture;
  const std::string err = capture / "err";
  const std::string exe = std::string(ZPH_BIN_DIR) + "/zph_cfg";
  int master = -1;
  winsize ws{};
  ws.ws_col = 80;
  ws.ws_row = 25;
  pid_t leader = forkpty(&master, nullptr, nullptr, &ws);
  ASSERT_GE(leader, 0);
  if (leader == 0) {
    // The session leader alone is told of the hang-up; it outlives it and
    // passes on how zph_cfg, in the foreground group, ended.
    signal(SIGHUP, SIG_IGN);
    pid_t pid = fork();
    if (pid == 0) {
      setpgid(0, 0);
      signal(SIGTTOU, SIG_IGN);
      tcsetpgrp(STDIN_FILENO, getpid());
      signal(SIGTTOU, SIG_DFL);
      signal(SIGHUP, SIG_DFL);
      if (chdir(dir.Path().c_str()) != 0 || !std::freopen(err.c_str(), "w", stderr)) _exit(127);
      execl(exe.c_str(), "zph_cfg", static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
  }
  // Wait for the main menu, then hang up.
  std::string output;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (output.find("Main Menu") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 100) > 0) {
      char buf[4096];
      ssize_t n = read(master, buf, sizeof buf);
      if (n <= 0) break;
      output.append(buf, size_t(n));
    }
  }
  ASSERT_NE(output.find("Main Menu"), std::string::npos);
  close(master);
  int status = 0;
  pid_t done = 0;
  for (int i = 0; i < 100 && done == 0; ++i) {
    done = waitpid(leader, &status, WNOHANG);
    if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (done == 0) {
    kill(leader, SIGKILL);
    waitpid(leader, &status, 0);
    FAIL() << "zph_cfg did not end when its terminal went away";
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 70);
  EXPECT_EQ(Read_File(err),
            testing_support::No_Config_Made_Line("zph_cfg") + "zph_cfg: the terminal has gone away\n");
  EXPECT_FALSE(Path_Exists(dir / "ZPH.CFG"));
}

// A new user runs zph_cfg of the suite installed into a prefix, from a home
// folder without any configuration: it makes the configuration with the
// starter taglines before its menus, keeps it when left with 0, and zph
// then draws from it.
TEST(Zph_Cfg_First_Run, AloneInAFreshHomeItMakesTheConfigurationThatZphThenUses) {
  if (!Tmux_Session::Available()) GTEST_SKIP() << "tmux is not installed";
  testing_support::Installed_Suite suite;
  ASSERT_TRUE(suite.Ok());
  Temp_Dir home;
  const std::string config = home / ".config/zph";
  {
    Tmux_Session cfg;
    ASSERT_TRUE(cfg.Start_Clean("zph_cfg", home.Path(), suite.User_Env(home.Path()), 80, 25));
    ASSERT_TRUE(cfg.Wait_For_Screen(Main_Menu_Title));
    EXPECT_TRUE(Path_Exists(config + "/ZPH.CFG"));
    cfg.Keys("2");
    ASSERT_TRUE(cfg.Wait_For_Screen("taglines/"));
    cfg.Keys("Escape");
    ASSERT_TRUE(cfg.Wait_For_Screen("Please Enter Path To Put Output File"));
    cfg.Keys("Escape");
    ASSERT_TRUE(cfg.Wait_For_Screen(Main_Menu_Title));
    cfg.Keys("0");
    EXPECT_EQ(cfg.Exit_Code(), 0);
    EXPECT_NE(cfg.Screen().find("zph_cfg: made " + config + "/ZPH.CFG"), std::string::npos) << cfg.Screen();
  }
  size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(suite.Starter())) {
    EXPECT_EQ(Read_File(config + "/taglines/" + e.path().filename().string()), Read_File(e.path()));
    ++files;
  }
  EXPECT_EQ(files, 6u);
  auto r = testing_support::Run_Executable(suite.Bin("zph"), {"R"}, home.Path(), suite.User_Env(home.Path()));
  EXPECT_EQ(r.Exit_Code, 0) << r.Out << r.Err;
  EXPECT_EQ(Read_File(config + "/XR.REP").rfind("... ", 0), 0u);
}
