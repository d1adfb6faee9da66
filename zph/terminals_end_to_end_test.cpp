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
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "host/terminal_colours.h"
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

  // Starts zph in the terminal, with `env` added to its environment, and
  // waits until it has the terminal and the window has the keyboard focus;
  // returns the terminal's process.
  pid_t Start_In(const std::vector<std::string>& terminal_and_exec,
                 const std::vector<std::string>& env = {}) {
    std::string zph = std::string(ZPH_BIN_DIR) + "/zph";
    std::string script = "cd '" + dir_.Path() + "' && '" + zph + "'; echo $? > exit.code";
    std::vector<std::string> argv = terminal_and_exec;
    argv.insert(argv.end(), {"sh", "-c", script});
    std::vector<std::string> environment = {"DISPLAY=" + display_, "LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
    environment.insert(environment.end(), env.begin(), env.end());
    pid_t term = Spawn(argv, environment);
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
    return term;
  }

  // zph's exit code once it has ended (-1 if it does not end soon); the
  // terminal is ended then.
  int Exit_Code(pid_t term) {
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

  // Runs zph in the terminal, types the keys, and returns zph's exit code
  // (-1 if it did not end); the reply file is left in the folder.
  int Run_In(const std::vector<std::string>& terminal_and_exec) {
    pid_t term = Start_In(terminal_and_exec);
    Key("Return");     // open MANY.TAG
    Key("ctrl+End");   // the last tagline
    Key("shift+F3");   // its upper case...
    Key("m", 500);     // ...collected
    Key("ctrl+Home");  // the first tagline
    for (int n = 1; n <= 8; ++n) {
      Key("shift+F" + std::to_string(n));
      Key("m", 500);
    }
    Key("alt+x");
    return Exit_Code(term);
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

// A window's picture as xwd(1) writes it: a header of big-endian 32-bit
// fields (header_size, file_version, pixmap_format, pixmap_depth, width,
// height, xoffset, byte_order, bitmap_unit, bitmap_bit_order, bitmap_pad,
// bits_per_pixel, bytes_per_line, visual_class, red_mask, green_mask,
// blue_mask, bits_per_rgb, colormap_entries, ncolors, ...), the window's
// name, the colour map, then the pixels row by row.
struct Xwd_Picture {
  int Width = 0, Height = 0;
  std::vector<host::Rgb> Pixels;
  host::Rgb At(int x, int y) const { return Pixels[size_t(y) * size_t(Width) + size_t(x)]; }
};

bool Read_Xwd(const std::string& data, Xwd_Picture& picture) {
  auto field = [&](size_t i) {
    uint32_t v = 0;
    for (size_t k = 0; k < 4; ++k) v = v << 8 | uint8_t(data[i * 4 + k]);
    return v;
  };
  if (data.size() < 100) return false;
  const uint32_t header_size = field(0), width = field(4), height = field(5), byte_order = field(7),
                 bits_per_pixel = field(11), bytes_per_line = field(12), ncolors = field(19);
  const uint32_t masks[3] = {field(14), field(15), field(16)};
  const size_t start = size_t(header_size) + size_t(ncolors) * 12;
  if (bits_per_pixel != 32 || start + size_t(height) * bytes_per_line > data.size()) return false;
  picture.Width = int(width);
  picture.Height = int(height);
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      const size_t at = start + y * bytes_per_line + x * 4;
      uint32_t v = 0;
      for (size_t k = 0; k < 4; ++k) {
        const uint32_t byte = uint8_t(data[at + k]);
        v |= byte_order == 0 ? byte << (8 * k) : byte << (8 * (3 - k));
      }
      uint8_t rgb[3];
      for (int c = 0; c < 3; ++c) {
        const int shift = __builtin_ctz(masks[c]);
        rgb[c] = uint8_t((v & masks[c]) >> shift);
      }
      picture.Pixels.push_back({rgb[0], rgb[1], rgb[2]});
    }
  return true;
}

// xterm as xterm-direct (whose terminfo entry says it takes 24-bit colour;
// xterm passes no COLORTERM on) shows the PC's own colours: a screenshot of
// the window holds exactly the RGB values of the PC's palette where the
// title and the bar are, not those of xterm's palette.
TEST_F(Zph_In_X_Terminals, XtermShowsThePcColoursOfTheScreen) {
  if (!Installed("xterm")) GTEST_SKIP() << "xterm is not installed";
  if (!Installed("xwd")) GTEST_SKIP() << "xwd (x11-apps) is not installed";
  if (std::system("infocmp xterm-direct >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "no terminfo entry xterm-direct (ncurses-term)";
  // 'Midday Blue', but for the list: bright white on brown, the bar bright
  // yellow on brown (slots 11, 12 and 13).
  std::vector<std::string> cfg = {"3.5+"};
  const int colours[34] = {15, 1,  4, 1, 15, 3,  15, 3, 15, 1, 15, 6, 14, 15, 1, 6, 0,
                           15, 15, 0, 6, 0,  15, 15, 0, 6,  0, 15, 7, 1,  14, 0, 1, 15};
  for (int c : colours) cfg.push_back(std::to_string(c));
  for (auto v : {"0", "0", "0", "0", "80", ">", "", "", "TAGS\\", ""}) cfg.push_back(v);
  Write_File(dir_ / "ZPH.CFG", Dos_Lines(cfg));

  // The terminal ends with the test, whatever stops it.
  struct Ended_At_Exit {
    pid_t pid;
    ~Ended_At_Exit() { End_Group(pid); }
  } term{Start_In(
      {"xterm", "-T", "zph-e2e", "-tn", "xterm-direct", "-geometry", "80x25", "-b", "0", "-bw", "0", "-e"})};
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const std::string shot = dir_ / "shot.xwd";
  ASSERT_EQ(std::system(("xwd -display " + display_ + " -name zph-e2e -silent -out '" + shot + "'").c_str()),
            0);
  Xwd_Picture picture;
  ASSERT_TRUE(Read_Xwd(Read_File(shot), picture));
  // No inner border: the window is 80 x 25 cells.
  ASSERT_EQ(picture.Width % 80, 0);
  ASSERT_EQ(picture.Height % 25, 0);
  const int cell_w = picture.Width / 80, cell_h = picture.Height / 25;

  // The colours seen in the cell at (col, row).
  auto colours_in = [&](int col, int row) {
    std::set<std::tuple<int, int, int>> seen;
    for (int y = row * cell_h; y < (row + 1) * cell_h; ++y)
      for (int x = col * cell_w; x < (col + 1) * cell_w; ++x) {
        const host::Rgb p = picture.At(x, y);
        seen.insert({p.R, p.G, p.B});
      }
    return seen;
  };
  auto pc = [](int colour) {
    const host::Rgb p = host::Pc_Palette[colour];
    return std::tuple<int, int, int>{p.R, p.G, p.B};
  };
  using Colours = std::set<std::tuple<int, int, int>>;
  // The title: "Z" bright white on cyan, and a blank cell of its box.
  EXPECT_EQ(colours_in(24, 2), (Colours{pc(15), pc(3)}));
  EXPECT_EQ(colours_in(50, 2), (Colours{pc(3)}));
  // The bar on the file list: "M" of MANY.TAG bright yellow on brown, and
  // a blank cell of the bar.
  EXPECT_EQ(colours_in(34, 6), (Colours{pc(14), pc(6)}));
  EXPECT_EQ(colours_in(45, 6), (Colours{pc(6)}));
  // The "F1=Help" of the top band: red on blue.
  EXPECT_EQ(colours_in(7, 2), (Colours{pc(4), pc(1)}));

  Key("alt+x");
  EXPECT_EQ(Exit_Code(std::exchange(term.pid, -1)), 0);
}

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
