#include "zph/boss_key.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>

#include "testsupport/recording_runner.h"
#include "testsupport/tmux_session.h"
#include "zph/browser_test_fixture.h"
#include "zph/timer_hooks.h"

using browser_test::Browser;
using browser_test::Numbered;
using testing_support::Env_Var;
using testing_support::Temp_Dir;
using testing_support::Write_File;
namespace key = browser_test::key;

namespace {

void Write_Program(const std::string& path, mode_t mode = 0755) {
  Write_File(path, "#!/bin/sh\n");
  chmod(path.c_str(), mode);
}

struct Seen_By_Child {
  testing_support::Headless_Console::Terminal_Modes modes;
  bool clock_shown = true;
  bool pointer_shown = true;
  std::vector<std::string> screen;
};

// F10 hands the terminal to the child as the user had it, and afterwards
// the screen, the clock, the cursor and the pointer are back, the whole
// screen repainted.
TEST(Boss_Key, TheChildGetsTheTerminalAndTheScreenComesBackExactly) {
  for (int rows : {25, 50}) {
    SCOPED_TRACE(std::to_string(rows) + " rows");
    Browser b(rows);
    b.With_Mouse();
    b.z.Config.Clock_On = 1;
    b.z.Clock_Shown = true;
    b.z.Clock_Fore = 14;
    b.z.Clock_Back = 1;
    zph::Time_Of_Day now{10, 20, 30};
    b.z.Clock_Time = [&] { return now; };
    testing_support::Recording_Runner runner;
    b.z.Runner = &runner;
    Seen_By_Child seen;
    runner.Act = [&](const host::Child_Command&) {
      seen = {b.con.Modes(), b.z.Clock_Shown, b.z.Mouse.Pointer_Shown, b.con.Text_Rows()};
      b.con.Advance_Ticks(100);  // the child takes its time; no clock is drawn meanwhile
      now = {10, 21, 0};
      host::Child_Result r;
      r.Started = true;
      r.Exit_Code = 3;  // not looked at
      return r;
    };
    b.Tag_File("A.TAG", Numbered(30));
    b.Open({key::Down});
    b.Keys({key::Down});
    lib::Set_Cursor(b.z.Win, 7, 9);  // wherever it was
    auto text = b.con.Text_Rows();
    auto attrs = b.con.Attr_Rows();
    ASSERT_EQ(text[1].substr(65, 8), "10:20:30");
    int repaints = b.con.Full_Repaints;

    b.Keys({key::F10});
    ASSERT_EQ(runner.Calls.size(), 1u);
    EXPECT_EQ(runner.Calls[0].Program, zph::Find_Shell());
    EXPECT_TRUE(runner.Calls[0].Args.empty());
    EXPECT_EQ(seen.modes, (testing_support::Headless_Console::Terminal_Modes{false, false, false}));
    EXPECT_FALSE(seen.clock_shown);
    EXPECT_FALSE(seen.pointer_shown);
    EXPECT_EQ(seen.screen, std::vector<std::string>(size_t(rows), std::string(80, ' ')));
    for (int row = 0; row < rows; ++row) {
      if (row != 1) {
        EXPECT_EQ(b.con.Text_Row(row), text[size_t(row)]) << row;
      }
    }
    text[1].replace(65, 8, "10:21:00");
    EXPECT_EQ(b.con.Text_Rows(), text);
    EXPECT_EQ(b.con.Attr_Rows(), attrs);
    EXPECT_EQ(b.con.Video().Cursor_Col, 7);
    EXPECT_EQ(b.con.Video().Cursor_Row, 9);
    EXPECT_EQ(b.con.Modes(), (testing_support::Headless_Console::Terminal_Modes{true, true, true}));
    EXPECT_EQ(b.con.Full_Repaints, repaints + 1);
    EXPECT_TRUE(b.z.Clock_Shown);
    EXPECT_TRUE(b.z.Mouse.Pointer_Shown);
    EXPECT_EQ(b.z.Store.Tag_Row, 2);
    EXPECT_EQ(b.z.Win.Stack.size(), 2u);
  }
}

TEST(Boss_Key, WithTheClockOffItStaysOff) {
  Browser b;
  b.z.Config.Clock_On = 0;  // as after "C-"
  b.z.Clock_Time = [] { return zph::Time_Of_Day{1, 2, 3}; };
  testing_support::Recording_Runner runner;
  b.z.Runner = &runner;
  b.Tag_File("A.TAG", Numbered(3));
  b.Open({});
  auto text = b.con.Text_Rows();
  b.Keys({key::F10});
  EXPECT_EQ(runner.Calls.size(), 1u);
  EXPECT_FALSE(b.z.Clock_Shown);
  EXPECT_EQ(b.con.Text_Rows(), text);
}

// The shell starts under a line on the normal screen that says how to come
// back; the configuration program starts without one.
TEST(Boss_Key, TheShellAloneStartsUnderALineThatSaysHowToReturn) {
  Temp_Dir here(true);
  Write_Program(here / "zph_cfg");
  Browser b;
  testing_support::Recording_Runner runner;
  b.z.Runner = &runner;
  b.Tag_File("A.TAG", Numbered(3));
  b.Open({});
  const struct {
    host::Bios_Key key;
    std::string said;
  } cases[] = {{key::F10, "Type exit to return to ZPH.\n"}, {key::Alt_C, ""}};
  for (const auto& c : cases) {
    testing::internal::CaptureStdout();
    b.Keys({c.key});
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.said);
  }
  EXPECT_EQ(runner.Calls.size(), 2u);
}

// ALT C without a configuration program to run: nothing changes, nothing
// shows, the terminal is not handed over.
TEST(Boss_Key, AChildThatCannotStartChangesNothing) {
  Temp_Dir here(true);
  Temp_Dir empty;
  Browser b;
  testing_support::Recording_Runner runner;
  b.z.Runner = &runner;
  b.z.Program_Dir = empty.Path();
  Write_Program(here / "zph_cfg", 0644);  // there, but it cannot run
  b.Tag_File("A.TAG", Numbered(3));
  b.Open({});
  auto text = b.con.Text_Rows();
  int updates = b.con.Updates;
  b.con.Forget();
  b.Keys({key::Alt_C});
  EXPECT_TRUE(runner.Calls.empty());
  EXPECT_EQ(b.con.Suspends, 0);
  EXPECT_EQ(b.con.Text_Rows(), text);
  for (const auto& screen : b.con.Seen) EXPECT_EQ(screen, text);
  EXPECT_LE(b.con.Updates - updates, 2);
}

TEST(Boss_Key, TheShellIsComspecThenShellThenBinSh) {
  Temp_Dir dir;
  Write_Program(dir / "myshell");
  Write_Program(dir / "othershell");
  Write_Program(dir / "notrun", 0644);
  using Value = std::optional<std::string>;
  struct Case {
    Value comspec, shell;
    std::string want;
  };
  const Case cases[] = {
      {"myshell", "othershell", dir / "myshell"},  // bare names through PATH
      {dir / "myshell", {}, dir / "myshell"},
      {dir / "notrun", dir / "othershell", dir / "othershell"},
      {"C:\\COMMAND.COM", "othershell", dir / "othershell"},
      {{}, dir / "missing", "/bin/sh"},
      {"", "", "/bin/sh"},
  };
  Env_Var path("PATH", dir.Path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comspec.value_or("(none)") + " / " + c.shell.value_or("(none)"));
    Env_Var comspec("COMSPEC", c.comspec);
    Env_Var shell("SHELL", c.shell);
    EXPECT_EQ(zph::Find_Shell(), c.want);
  }
}

TEST(Boss_Key, TheConfigurationProgramIsHereElseBesideZph) {
  struct Case {
    std::vector<const char*> here;    // runnable programs in the current folder
    std::vector<const char*> beside;  // ... in the folder of zph
    std::string want;                 // "here/" or "beside/" + name, or ""
  };
  const Case cases[] = {
      {{"zph_cfg"}, {"zph_cfg"}, "here/zph_cfg"},
      {{"zph_cfg.exe"}, {"zph_cfg"}, "here/zph_cfg.exe"},
      {{"ZPH_CFG.EXE"}, {}, "here/ZPH_CFG.EXE"},
      {{}, {"zph_cfg"}, "beside/zph_cfg"},
      {{}, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    Temp_Dir here(true);
    Temp_Dir beside;
    for (const char* n : c.here) Write_Program(here / n);
    for (const char* n : c.beside) Write_Program(beside / n);
    std::string want = c.want;
    if (want.rfind("here/", 0) == 0) want = "./" + want.substr(5);
    if (want.rfind("beside/", 0) == 0) want = beside / want.substr(7);
    EXPECT_EQ(zph::Find_Config_Program(beside.Path()), want);
  }
}

// The saver does not count the time a child runs: the idle time starts
// again when it ends.
TEST(Boss_Key, TheSaverPausesWhileTheChildRuns) {
  Browser b;
  b.z.Config.Saver_Delay = 1;
  testing_support::Recording_Runner runner;
  b.z.Runner = &runner;
  runner.Act = [&](const host::Child_Command&) {
    b.con.Advance_Ticks(5000);
    return host::Child_Result{true, 0, 0};
  };
  b.Tag_File("A.TAG", Numbered(3));
  b.Open({});
  b.con.Push_Key(key::F10, 1000);
  b.Keys({});
  EXPECT_FALSE(b.z.Saver_Active);
  b.con.Advance_Ticks(zph::Ticks_Per_Minute - 1);
  EXPECT_FALSE(b.z.Saver_Active);
  b.con.Advance_Ticks(1);
  EXPECT_TRUE(b.z.Saver_Active);
}

// F10 in a real terminal: the shell gets the normal screen and the keys
// (Ctrl-C included, which ends the shell's command, not zph); when it ends
// the zph screen is back as it was.
TEST(Boss_Key, F10RunsARealShellInTheTerminal) {
  if (!testing_support::Tmux_Session::Available()) GTEST_SKIP() << "tmux is not installed";
  Temp_Dir dir;
  std::vector<std::string> cfg = {"3.5+"};
  for (int i = 1; i <= 34; ++i) cfg.push_back(std::to_string(i % 16));
  for (auto v : {"0", "1", "0", "1", "80", ">", "", "", "TAGS\\", ""}) cfg.push_back(v);
  Write_File(dir / "ZPH.CFG", testing_support::Dos_Lines(cfg));
  mkdir((dir / "tags").c_str(), 0755);
  Write_File(dir / "tags/FIRST.TAG", testing_support::Dos_Lines({"alpha", "beta"}));
  testing_support::Tmux_Session tmux;
  ASSERT_TRUE(tmux.Start("zph", dir.Path(), 100, 30, "", "unset COMSPEC; export SHELL=/bin/sh PS1='shell> ';"));
  ASSERT_TRUE(tmux.Wait_For_Screen("FIRST.TAG"));
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.Wait_For_Screen("alpha"));
  std::string before = tmux.Screen();

  tmux.Keys("F10");
  ASSERT_TRUE(tmux.Wait_For_Screen("Type exit to return to ZPH.\nshell> "));
  EXPECT_EQ(tmux.Screen().find("alpha"), std::string::npos) << "the normal screen, not zph's";
  tmux.Keys("'echo hi-$((6*7))' Enter");
  ASSERT_TRUE(tmux.Wait_For_Screen("hi-42"));
  tmux.Keys("'sleep 30' Enter");
  tmux.Keys("C-c");
  tmux.Keys("'echo still-$((2+3))' Enter");
  ASSERT_TRUE(tmux.Wait_For_Screen("still-5"));
  tmux.Keys("'exit' Enter");
  ASSERT_TRUE(tmux.Wait_For_Screen("alpha"));
  std::string after = tmux.Screen();
  // The clock may have moved on; everything else is as it was.
  auto without_clock = [](std::string s) {
    size_t at = s.find(':');
    while (at != std::string::npos && at >= 2 && at + 6 < s.size() && s[at + 3] == ':') {
      s.replace(at - 2, 8, "HH:MM:SS");
      at = s.find(':', at + 7);
    }
    return s;
  };
  EXPECT_EQ(without_clock(after), without_clock(before));
  tmux.Keys("M-x");
  EXPECT_EQ(tmux.Exit_Code(), 0);
  EXPECT_TRUE(tmux.Terminal_Back_To_Normal());
}

}  // namespace
