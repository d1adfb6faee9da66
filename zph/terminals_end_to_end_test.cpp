// zph in the terminal emulators people use, with their default settings:
// xterm, rxvt-unicode and st on a virtual X display (Xvfb), the keys typed
// with xdotool as a user types them. Each run moves with CTRL END and
// CTRL HOME, collects the eight SHIFT F1-F8 styles of one tagline with "M"
// and ends with ALT X; the reply file shows what each key did. Runs where
// Xvfb, xdotool and the terminal are installed (scripts/setup.sh installs
// them).
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/test_files.h"
#include "zph/case_transforms.h"

using testing_support::Dos_Lines;
using testing_support::Path_Exists;
using testing_support::Read_File;
using testing_support::Temp_Dir;
using testing_support::Write_File;

namespace {

bool Installed(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Starts `argv` in a process group of its own (so that it and its children
// can be ended together), with `env` added to the environment.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, int keep_fd = -1) {
  pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    for (int fd = 3; fd < 256; ++fd)
      if (fd != keep_fd) close(fd);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  if (pid > 0) setpgid(pid, pid);
  return pid;
}

// True once a process named zph runs in folder `dir` and has taken its
// terminal (raw mode: its input no longer waits for a whole line).
bool Zph_Running_In(const std::string& dir) {
  DIR* proc = opendir("/proc");
  if (!proc) return false;
  bool found = false;
  while (dirent* e = readdir(proc)) {
    std::string pid = e->d_name;
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string base = "/proc/" + pid;
    std::string comm = Path_Exists(base + "/comm") ? Read_File(base + "/comm") : "";
    char cwd[4096];
    ssize_t n = readlink((base + "/cwd").c_str(), cwd, sizeof cwd - 1);
    if (comm != "zph\n" || n <= 0 || std::string(cwd, size_t(n)) != dir) continue;
    char tty[4096];
    n = readlink((base + "/fd/0").c_str(), tty, sizeof tty - 1);
    if (n <= 0) continue;
    std::string modes_file = dir + "/modes.txt";
    std::string cmd = "stty -F '" + std::string(tty, size_t(n)) + "' -a > '" + modes_file + "' 2>/dev/null";
    found = std::system(cmd.c_str()) == 0 && Read_File(modes_file).find("-icanon") != std::string::npos;
    break;
  }
  closedir(proc);
  return found;
}

void End_Group(pid_t pid) {
  if (pid <= 0) return;
  kill(-pid, SIGTERM);
  for (int i = 0; i < 50; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(-pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

class Zph_In_X_Terminals : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!Installed("Xvfb") || !Installed("xdotool")) return;
    // Xvfb picks a free display and writes its number to the pipe.
    int fds[2];
    if (pipe(fds) != 0) return;
    xvfb_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-nolisten", "tcp", "-screen", "0", "1024x768x24"},
                  {}, fds[1]);
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  static void TearDownTestSuite() {
    End_Group(xvfb_);
    xvfb_ = -1;
  }

  void SetUp() override {
    if (display_.empty()) GTEST_SKIP() << "Xvfb and xdotool are not installed";
    std::vector<std::string> cfg = {"3.5+"};
    for (int i = 1; i <= 34; ++i) cfg.push_back(std::to_string(i % 16));
    // No screen saver, no clock, no mouse; split size 80.
    for (auto v : {"0", "0", "0", "0", "80", ">", "", "", "TAGS\\", ""}) cfg.push_back(v);
    Write_File(dir_ / "ZPH.CFG", Dos_Lines(cfg));
    mkdir((dir_ / "tags").c_str(), 0755);
    // 60 lines: more than a page (18 rows on 25 lines), less than a block.
    for (int i = 1; i <= 60; ++i) lines_.push_back("Tagline " + std::to_string(i) + " of The Mixed Case list");
    Write_File(dir_ / "tags/MANY.TAG", Dos_Lines(lines_));
  }

  int Xdotool(const std::string& args) {
    return std::system(("DISPLAY=" + display_ + " xdotool " + args + " >/dev/null 2>&1").c_str());
  }
  void Key(const std::string& key, int settle_ms = 200) {
    Xdotool("key " + key);
    std::this_thread::sleep_for(std::chrono::milliseconds(settle_ms));
  }

  // Runs zph in the terminal, types the keys, and returns zph's exit code
  // (-1 if it did not end); the reply file is left in the folder.
  int Run_In(const std::vector<std::string>& terminal_and_exec) {
    std::string zph = std::string(ZPH_BIN_DIR) + "/zph";
    std::string script = "cd '" + dir_.Path() + "' && '" + zph + "'; echo $? > exit.code";
    std::vector<std::string> argv = terminal_and_exec;
    argv.insert(argv.end(), {"sh", "-c", script});
    pid_t term = Spawn(argv, {"DISPLAY=" + display_, "LANG=C.UTF-8", "LC_ALL=C.UTF-8"});
    // zph has the terminal (keys typed before would meet a shell's line
    // editing), then the keyboard focus goes to the window: the pointer
    // over it, as there is no window manager.
    bool running = false;
    for (int i = 0; i < 400 && !running; ++i) {
      running = Zph_Running_In(dir_.Path());
      if (!running) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(running) << "zph did not start in the terminal";
    Xdotool("search --onlyvisible --name zph-e2e mousemove --window %1 20 20 windowfocus %1");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    Key("Return");                             // open MANY.TAG
    Key("ctrl+End");                           // the last tagline
    Key("shift+F3");                           // its upper case...
    Key("m", 500);                             // ...collected
    Key("ctrl+Home");                          // the first tagline
    for (int n = 1; n <= 8; ++n) {
      Key("shift+F" + std::to_string(n));
      Key("m", 500);
    }
    Key("alt+x");

    int code = -1;
    for (int i = 0; i < 100 && code < 0; ++i) {
      if (Path_Exists(dir_ / "exit.code")) {
        std::string text = Read_File(dir_ / "exit.code");
        if (!text.empty() && text.back() == '\n') code = std::stoi(text);
      }
      if (code < 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    End_Group(term);
    return code;
  }

  // The reply file expected when CTRL HOME lands on tagline `home_line`.
  std::string Expected_Reply(int home_line, std::vector<std::string>& got) {
    std::string reply = Read_File(dir_ / "XR.REP");
    got.clear();
    size_t at = 0;
    while (at < reply.size()) {
      size_t end = reply.find("\r\n", at);
      if (end == std::string::npos) break;
      got.push_back(reply.substr(at, end - at));
      at = end + 2;
    }
    return lines_[size_t(home_line - 1)];
  }

  // The lines of the test file are ASCII: code page 437 and UTF-8 alike.
  static constexpr host::Text_Encoding Cp437 = host::Text_Encoding::Cp437;

  void Check(int home_line) {
    std::vector<std::string> got;
    std::string home = Expected_Reply(home_line, got);
    ASSERT_EQ(got.size(), 9u);
    std::string last = lines_.back();
    zph::Upper_Case(last, Cp437);
    EXPECT_EQ(got[0], "> " + last);  // CTRL END, SHIFT F3
    auto styled = [&](void (*f)(std::string&, host::Text_Encoding)) {
      std::string t = home;
      f(t, Cp437);
      return "> " + t;
    };
    // SHIFT F1 (B1FF), F2 (look-alikes) and F5 (random case) draw by
    // chance: they change the line; F2 keeps its length, F5 its letters.
    EXPECT_NE(got[1], "> " + home);
    EXPECT_NE(got[2], "> " + home);
    EXPECT_EQ(got[2].size(), home.size() + 2);
    auto same_letters = [&](const std::string& s) {
      std::string a = s, b = "> " + home;
      zph::Upper_Case(a, Cp437);
      zph::Upper_Case(b, Cp437);
      return a == b;
    };
    EXPECT_EQ(got[3], styled(zph::Upper_Case));
    EXPECT_EQ(got[4], styled(zph::Lower_Case));
    EXPECT_TRUE(same_letters(got[5])) << got[5];
    EXPECT_EQ(got[6], styled(zph::Backwards));
    EXPECT_EQ(got[7], styled(zph::Switched_Case));
    EXPECT_EQ(got[8], styled(zph::Proper_Case));
  }

  static inline pid_t xvfb_ = -1;
  static inline std::string display_;
  Temp_Dir dir_;
  std::vector<std::string> lines_;
};

TEST_F(Zph_In_X_Terminals, Xterm) {
  if (!Installed("xterm")) GTEST_SKIP() << "xterm is not installed";
  EXPECT_EQ(Run_In({"xterm", "-T", "zph-e2e", "-geometry", "80x25", "-e"}), 0);
  Check(1);
}

TEST_F(Zph_In_X_Terminals, RxvtUnicode) {
  if (!Installed("urxvt")) GTEST_SKIP() << "rxvt-unicode is not installed";
  EXPECT_EQ(Run_In({"urxvt", "-title", "zph-e2e", "-geometry", "80x25", "-e"}), 0);
  Check(1);
}

TEST_F(Zph_In_X_Terminals, St) {
  if (!Installed("st")) GTEST_SKIP() << "st is not installed";
  EXPECT_EQ(Run_In({"st", "-t", "zph-e2e", "-g", "80x25", "-e"}), 0);
  // st sends the same bytes for CTRL HOME as for HOME: the top of the page
  // that CTRL END showed (lines 55 to 60), not the first line.
  Check(55);
}

}  // namespace
