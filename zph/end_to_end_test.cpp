// zph as a user meets it: the real program in a real terminal (tmux), keys
// typed into it, and the reply file, the exit code and the terminal's modes
// checked afterwards.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "testsupport/test_files.h"

using testing_support::Dos_Lines;
using testing_support::Path_Exists;
using testing_support::Read_File;
using testing_support::Temp_Dir;
using testing_support::Write_File;

namespace {

class Zph_In_Tmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("tmux -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    socket_ = "zphtest" + std::to_string(getpid());
    std::vector<std::string> cfg = {"3.5+"};
    for (int i = 1; i <= 34; ++i) cfg.push_back(std::to_string(i % 16));
    for (auto v : {"0", "0", "0", "0", "80", ">", "", "", "TAGS\\", ""}) cfg.push_back(v);
    Write_File(dir_ / "ZPH.CFG", Dos_Lines(cfg));
    mkdir((dir_ / "tags").c_str(), 0755);
    Write_File(dir_ / "tags/FIRST.TAG", Dos_Lines({"alpha", "beta", "gamma"}));
    Write_File(dir_ / "tags/SECOND.TAG", Dos_Lines({"delta"}));
    Write_File(dir_ / "XR.REP", "left from an earlier run\r\n");
  }

  void TearDown() override { Tmux("kill-server"); }

  int Tmux(const std::string& args) {
    return std::system(("tmux -L " + socket_ + " " + args + " >/dev/null 2>&1").c_str());
  }

  // Starts zph in a 100 x 30 terminal; when it ends, its exit code and the
  // terminal's modes are written to files.
  void Start() {
    std::string zph = std::string(ZPH_BIN_DIR) + "/zph";
    std::string script = "cd '" + dir_.Path() + "' && '" + zph + "'; echo \\$? > exit.code; stty -a > stty.part; mv stty.part stty.after; sleep 60";
    ASSERT_EQ(Tmux("new-session -d -x 100 -y 30 \"" + script + "\""), 0);
    ASSERT_TRUE(Wait_For_Screen("FIRST.TAG"));
  }

  void Keys(const std::string& keys) {
    Tmux("send-keys " + keys);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }

  std::string Screen() {
    std::string file = dir_ / "screen.txt";
    std::system(("tmux -L " + socket_ + " capture-pane -p > '" + file + "' 2>/dev/null").c_str());
    return Path_Exists(file) ? Read_File(file) : "";
  }

  bool Wait_For_Screen(const std::string& text) {
    for (int i = 0; i < 100; ++i) {
      if (Screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  // The exit code, once the program has ended (-1 if it does not).
  int Exit_Code() {
    for (int i = 0; i < 100; ++i) {
      if (Path_Exists(dir_ / "stty.after")) return std::stoi(Read_File(dir_ / "exit.code"));
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return -1;
  }

  void Expect_Terminal_Back_To_Normal() {
    std::string modes = Read_File(dir_ / "stty.after");
    for (std::string mode : {"icanon", "echo", "isig", "ixon", "icrnl", "opost"}) {
      bool on = modes.find(" " + mode + " ") != std::string::npos ||
                modes.find("\n" + mode + " ") != std::string::npos;
      EXPECT_TRUE(on) << mode << " is off after the run:\n" << modes;
    }
    // The normal screen is back: the browser's frame is gone.
    std::string screen = Screen();
    EXPECT_EQ(screen.find("\u2554"), std::string::npos) << screen;
  }

  Temp_Dir dir_;
  std::string socket_;
};

TEST_F(Zph_In_Tmux, EnterOnAFileThenOnATaglineWritesItAndEnds) {
  Start();
  Keys("Enter");  // open FIRST.TAG
  ASSERT_TRUE(Wait_For_Screen("alpha"));
  Keys("Down");
  Keys("Enter");  // the confirm window
  ASSERT_TRUE(Wait_For_Screen("ENTER to accept"));
  Keys("Enter");
  EXPECT_EQ(Exit_Code(), 0);
  EXPECT_EQ(Read_File(dir_ / "XR.REP"), "> beta\r\n");
  Expect_Terminal_Back_To_Normal();
}

TEST_F(Zph_In_Tmux, MTwiceThenAltXKeepsBothTaglines) {
  Start();
  Keys("Enter");
  ASSERT_TRUE(Wait_For_Screen("alpha"));
  Keys("m");
  std::this_thread::sleep_for(std::chrono::milliseconds(400));  // the notice stays 300 ms
  Keys("Down Down");
  Keys("m");
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  Keys("M-x");
  EXPECT_EQ(Exit_Code(), 0);
  EXPECT_EQ(Read_File(dir_ / "XR.REP"), "> alpha\r\n> gamma\r\n");
  Expect_Terminal_Back_To_Normal();
}

TEST_F(Zph_In_Tmux, SigtermFromOutsidePutsTheTerminalBack) {
  Start();
  // The pane runs a shell; zph is its child.
  std::string pids = dir_ / "pane.pid";
  std::system(("tmux -L " + socket_ + " list-panes -F '#{pane_pid}' > '" + pids + "'").c_str());
  ASSERT_EQ(std::system(("pkill -TERM -P " + std::to_string(std::stoi(Read_File(pids)))).c_str()), 0);
  EXPECT_EQ(Exit_Code(), 128 + SIGTERM);
  EXPECT_EQ(Read_File(dir_ / "XR.REP"), "left from an earlier run\r\n");
  Expect_Terminal_Back_To_Normal();
}

}  // namespace
