#include "host/terminal_console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>

namespace host {
namespace {

const std::string Enter_Bytes = "\x1b[?1049h";
const std::string Leave_Bytes = "\x1b[?1049l";

// A child process on a pseudo-terminal of 80 x 25; the test reads what it
// writes to the terminal and sends it keys and signals.
class Pty_Child {
 public:
  explicit Pty_Child(const std::function<void()>& body) {
    winsize ws{};
    ws.ws_col = 80;
    ws.ws_row = 25;
    pid_ = forkpty(&master_, nullptr, nullptr, &ws);
    if (pid_ == 0) {
      rlimit no_core{0, 0};
      setrlimit(RLIMIT_CORE, &no_core);
      body();
      _exit(0);
    }
  }
  ~Pty_Child() {
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }

  // Reads until `needle` shows up after position `from` of the output.
  // Returns its position, or npos after a few seconds.
  size_t Read_Until(const std::string& needle, size_t from = 0) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
      size_t at = output_.find(needle, from);
      if (at != std::string::npos) return at;
      if (std::chrono::steady_clock::now() > end) return std::string::npos;
      Read_Some(100);
    }
  }
  // Waits for the child to end and reads the rest of its output.
  int Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    reaped_ = true;
    while (Read_Some(100)) {
    }
    return status;
  }
  void Send(const std::string& bytes) { ASSERT_EQ(write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
  // Gives the terminal a new size; the kernel tells the child with SIGWINCH.
  void Resize(int cols, int rows) {
    winsize ws{};
    ws.ws_col = uint16_t(cols);
    ws.ws_row = uint16_t(rows);
    ASSERT_EQ(ioctl(master_, TIOCSWINSZ, &ws), 0);
  }
  termios Modes() const {
    termios t{};
    tcgetattr(master_, &t);
    return t;
  }
  const std::string& Output() const { return output_; }

 private:
  bool Read_Some(int timeout_ms) {
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, timeout_ms) <= 0) return false;
    char buf[4096];
    ssize_t n = read(master_, buf, sizeof buf);
    if (n <= 0) return false;
    output_.append(buf, size_t(n));
    return true;
  }

  int master_ = -1;
  pid_t pid_ = -1;
  bool reaped_ = false;
  std::string output_;
};

bool Is_Raw(const termios& t) {
  return !(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN)) && !(t.c_iflag & (IXON | ICRNL));
}
bool Is_Cooked(const termios& t) {
  return (t.c_lflag & ICANON) && (t.c_lflag & ECHO) && (t.c_lflag & ISIG) && (t.c_iflag & ICRNL);
}

// A real memory fault: a store into a page that may only be read. The
// pointer is a valid one, so that the sanitizer build too lets the store
// happen (a null pointer would be stopped by its own check) and the program
// meets the fault as a crash.
void Crash() {
  void* page = mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (page == MAP_FAILED) _exit(99);
  *static_cast<volatile int*>(page) = 1;
}

// The child's screen: one line of text, then it waits for keys for ever.
void Show_Hello_And_Wait() {
  Terminal_Console con(25);
  con.Video().Put(0, 0, Cell{'H', 0x1E});
  con.Video().Put(1, 0, Cell{'i', 0x1E});
  for (;;) {
    Bios_Key k = con.Read_Key();
    if (k.Ch == 'x') Crash();
  }
}

TEST(Terminal_Console_Pty, SignalsPutTheTerminalBackBeforeDying) {
  struct Case {
    const char* what;
    int signal;       // sent from outside; 0: the child crashes on 'x'
    int dies_of;
  };
  const Case cases[] = {
      {"SIGTERM", SIGTERM, SIGTERM}, {"SIGINT", SIGINT, SIGINT},    {"SIGHUP", SIGHUP, SIGHUP},
      {"SIGQUIT", SIGQUIT, SIGQUIT}, {"SIGABRT", SIGABRT, SIGABRT}, {"a real crash", 0, SIGSEGV},
      // Signals that end a program by default without being a crash or a
      // request to stop: they too find the terminal put back.
      {"SIGUSR1", SIGUSR1, SIGUSR1}, {"SIGUSR2", SIGUSR2, SIGUSR2}, {"SIGALRM", SIGALRM, SIGALRM},
      {"SIGVTALRM", SIGVTALRM, SIGVTALRM}, {"SIGPROF", SIGPROF, SIGPROF}, {"SIGXCPU", SIGXCPU, SIGXCPU},
      {"SIGSYS", SIGSYS, SIGSYS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pty_Child child(Show_Hello_And_Wait);
    ASSERT_TRUE(child.Started());
    size_t entered = child.Read_Until(Enter_Bytes);
    ASSERT_NE(entered, std::string::npos);
    ASSERT_NE(child.Read_Until("Hi", entered), std::string::npos);
    EXPECT_TRUE(Is_Raw(child.Modes()));
    if (c.signal) {
      kill(child.Pid(), c.signal);
    } else {
      child.Send("x");
    }
    int status = child.Wait();
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), c.dies_of);
    EXPECT_NE(child.Output().find(Leave_Bytes, entered), std::string::npos);
    EXPECT_NE(child.Output().find("\x1b[?25h", entered), std::string::npos);
    EXPECT_TRUE(Is_Cooked(child.Modes()));
  }
}

// A fatal signal that comes while the screen is being taken (here the write
// of the opening bytes is held up by a full pipe) still puts the terminal
// back: its modes and, after what was written, the leaving bytes.
TEST(Terminal_Console_Pty, ASignalWhileTakingTheScreenPutsItBack) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  Pty_Child child([&out] {
    close(out[0]);
    fcntl(out[1], F_SETFL, O_NONBLOCK);
    static const char fill[4096] = {};
    while (write(out[1], fill, sizeof fill) > 0) {
    }
    while (write(out[1], fill, 1) > 0) {
    }
    fcntl(out[1], F_SETFL, 0);
    Terminal_Console con(25, 0, out[1]);  // blocks in its first write
    for (;;) con.Read_Key();
  });
  close(out[1]);
  ASSERT_TRUE(child.Started());
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!Is_Raw(child.Modes()) && std::chrono::steady_clock::now() < end) usleep(1000);
  ASSERT_TRUE(Is_Raw(child.Modes()));
  usleep(20000);  // into the blocked write
  kill(child.Pid(), SIGTERM);
  std::string written;
  char buf[65536];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) written.append(buf, size_t(n));
  close(out[0]);
  int status = child.Wait();
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_TRUE(Is_Cooked(child.Modes()));
  EXPECT_NE(written.find(Leave_Bytes), std::string::npos);
}

// The normal ways out put the terminal back before the program prints its
// last words; keys typed in raw mode arrive decoded.
TEST(Terminal_Console_Pty, NormalEndsRestoreBeforeTheMessage) {
  enum class End { Destructor, Exit, Exception };
  const std::pair<const char*, End> cases[] = {
      {"destructor", End::Destructor}, {"exit()", End::Exit}, {"exception", End::Exception}};
  for (const auto& [what, end] : cases) {
    SCOPED_TRACE(what);
    Pty_Child child([end = end] {
      try {
        Terminal_Console con(25);
        Bios_Key a = con.Read_Key();
        Bios_Key b = con.Read_Key();
        Bios_Key c = con.Read_Key();
        char msg[64];
        std::snprintf(msg, sizeof msg, "LAST %d,%d %d,%d %d,%d\r\n", a.Ch, a.Scan, b.Ch, b.Scan, c.Ch,
                      c.Scan);
        if (end == End::Exit) {
          std::fputs(msg, stdout);  // printed at exit, after the terminal is back
          std::exit(0);
        }
        if (end == End::Exception) throw std::runtime_error(msg);
        con.Video().Put(0, 0, Cell{'.', 7});
        con.Update();
        con.Restore();
        std::fputs(msg, stdout);
      } catch (const std::exception& e) {
        std::fputs(e.what(), stdout);
      }
      std::fflush(stdout);
    });
    ASSERT_TRUE(child.Started());
    ASSERT_NE(child.Read_Until(Enter_Bytes), std::string::npos);
    child.Send("\x1b[A\x03");  // Up, Ctrl-C as a key
    child.Send("\x1b");        // Esc on its own, decided by the wait
    EXPECT_EQ(child.Wait(), 0);
    size_t leave = child.Output().find(Leave_Bytes);
    size_t msg = child.Output().find("LAST 0,72 3,0 27,0");
    ASSERT_NE(leave, std::string::npos);
    ASSERT_NE(msg, std::string::npos) << testing::PrintToString(child.Output());
    EXPECT_LT(leave, msg);
    EXPECT_TRUE(Is_Cooked(child.Modes()));
  }
}

// xterm is asked for Alt keys as an ESC prefix while the program has the
// screen, and given its own setting back on every way out: a normal end, a
// stop, a fatal signal. Other terminals are not asked. Keys are read the way
// $TERM's terminal sends them.
TEST(Terminal_Console_Pty, AsksXtermForAltAsEscAndPutsItBack) {
  const std::string on = "\x1b[?1036s\x1b[?1036h", off = "\x1b[?1036r";
  for (std::string term : {"xterm", "xterm-256color", "rxvt-unicode-256color", "st-256color"}) {
    SCOPED_TRACE(term);
    const bool asked = term.rfind("xterm", 0) == 0;
    Pty_Child child([term] {
      setenv("TERM", term.c_str(), 1);
      Terminal_Console con(25);
      // Shift+F1 as this terminal sends it; the screen shows what came.
      Bios_Key k = con.Read_Key();
      con.Video().Put(0, 0, Cell{uint8_t(k.Scan == 84 ? 'Y' : 'N'), 7});
      con.Update();
      for (;;) con.Read_Key();
    });
    ASSERT_TRUE(child.Started());
    size_t entered = child.Read_Until(Enter_Bytes);
    ASSERT_NE(entered, std::string::npos);
    child.Send(term[0] == 'r' ? "\x1b[23~" : "\x1b[1;2P");
    size_t shown = child.Read_Until("Y", entered);
    ASSERT_NE(shown, std::string::npos) << testing::PrintToString(child.Output());
    EXPECT_EQ(child.Output().find(on) != std::string::npos, asked);

    kill(child.Pid(), SIGTSTP);  // given back, then taken again
    size_t left = child.Read_Until(Leave_Bytes, shown);
    ASSERT_NE(left, std::string::npos);
    size_t back = child.Read_Until(Enter_Bytes, left);
    ASSERT_NE(back, std::string::npos);
    if (asked) {
      EXPECT_NE(child.Read_Until(on, back), std::string::npos);
    }
    kill(child.Pid(), SIGTERM);
    child.Wait();
    const std::string& out = child.Output();
    size_t last_leave = out.rfind(Leave_Bytes);
    ASSERT_GT(last_leave, back);
    if (asked) {
      // Every taking of the screen asks, every leaving puts it back after.
      EXPECT_NE(out.find(on, entered), std::string::npos);
      EXPECT_NE(out.find(off, left), std::string::npos);
      EXPECT_LT(out.find(off, left), back);
      EXPECT_NE(out.find(off, last_leave), std::string::npos);
    } else {
      EXPECT_EQ(out.find("1036"), std::string::npos);
    }
  }
}

// SIGTSTP from outside gives the terminal back before stopping and takes it
// again afterwards with the whole screen repainted; SIGWINCH repaints too.
// (The child leads its own session here, so the stop itself is skipped by
// the kernel; what is seen on the terminal is the same.)
TEST(Terminal_Console_Pty, StopContinueAndResizeRepaint) {
  Pty_Child child(Show_Hello_And_Wait);
  ASSERT_TRUE(child.Started());
  size_t at = child.Read_Until("Hi");
  ASSERT_NE(at, std::string::npos);

  kill(child.Pid(), SIGTSTP);
  size_t left = child.Read_Until(Leave_Bytes, at);
  ASSERT_NE(left, std::string::npos);
  size_t back = child.Read_Until(Enter_Bytes, left);
  ASSERT_NE(back, std::string::npos);
  size_t again = child.Read_Until("Hi", back);
  ASSERT_NE(again, std::string::npos);
  EXPECT_TRUE(Is_Raw(child.Modes()));

  kill(child.Pid(), SIGWINCH);
  EXPECT_NE(child.Read_Until("Hi", again + 2), std::string::npos);
}

// Reads keys up to a "q", then puts the terminal back and prints the keys
// read before it: "READ ab.".
void Read_Keys_Until_Q(Terminal_Console& con) {
  std::string read;
  for (Bios_Key k; (k = con.Read_Key()).Ch != 'q';) read += char(k.Ch);
  con.Restore();
  std::printf("READ %s.\r\n", read.c_str());
  std::fflush(stdout);
}

// A terminal made smaller than the screen shows only the notice; the keys
// typed meanwhile go to On_Key_While_Too_Small and are never read; once the
// terminal is large enough the whole screen comes back at once.
TEST(Terminal_Console_Pty, TooSmallShowsTheNoticeAndHidesTheKeys) {
  Pty_Child child([] {
    Terminal_Console con(25);
    con.On_Key_While_Too_Small = [](Bios_Key k) {
      char msg[16];
      int n = std::snprintf(msg, sizeof msg, "HIDDEN %c;", k.Ch);
      ssize_t ignored = write(1, msg, size_t(n));
      (void)ignored;
    };
    con.Video().Put(0, 0, Cell{'H', 0x1E});
    con.Video().Put(1, 0, Cell{'i', 0x1E});
    Read_Keys_Until_Q(con);
  });
  ASSERT_TRUE(child.Started());
  size_t at = child.Read_Until("Hi");
  ASSERT_NE(at, std::string::npos);

  child.Resize(60, 20);
  size_t notice = child.Read_Until("at least 80 columns by 25", at);
  ASSERT_NE(notice, std::string::npos);
  child.Send("ab");
  size_t hidden = child.Read_Until("HIDDEN a;HIDDEN b;", notice);
  ASSERT_NE(hidden, std::string::npos);
  EXPECT_EQ(child.Output().find("Hi", at + 2), std::string::npos);  // nothing of the screen meanwhile

  child.Resize(80, 25);  // no key needed for the screen to come back
  size_t again = child.Read_Until("Hi", hidden);
  ASSERT_NE(again, std::string::npos);
  EXPECT_NE(child.Output().find("\x1b[2J", hidden), std::string::npos);  // cleared and sent whole
  child.Send("cq");
  EXPECT_EQ(child.Wait(), 0);
  EXPECT_NE(child.Output().find("READ c."), std::string::npos) << testing::PrintToString(child.Output());
}

// A program that follows the terminal's size is told each new size of at
// least 80 x 24 and has its screen sent whole at that size; below that size
// the notice asks for 80 x 24, whatever size the screen had.
TEST(Terminal_Console_Pty, ANewSizeHasTheProgramLayItsScreenOut) {
  Pty_Child child([] {
    Terminal_Console con(25);
    con.On_Resize = [&con](Terminal_Size size) {
      con.Video().Resize(size.Rows, 80);
      const std::string text = "SIZE " + std::to_string(size.Cols) + "x" + std::to_string(size.Rows) + ".";
      for (size_t i = 0; i < text.size(); ++i)
        con.Video().Put(int(i), size.Rows - 1, Cell{char32_t(text[i]), 7});
    };
    Read_Keys_Until_Q(con);
  });
  ASSERT_TRUE(child.Started());
  // Told the size it starts in at its first wait.
  size_t at = child.Read_Until("SIZE 80x25.");
  ASSERT_NE(at, std::string::npos);
  child.Resize(100, 40);
  at = child.Read_Until("SIZE 100x40.", at);
  ASSERT_NE(at, std::string::npos);
  EXPECT_NE(child.Output().find("\x1b[40H", at - 12), std::string::npos);  // on the 40th row
  child.Resize(79, 40);
  at = child.Read_Until("at least 80 columns by 24 rows", at);
  ASSERT_NE(at, std::string::npos);
  child.Resize(80, 24);
  at = child.Read_Until("SIZE 80x24.", at);
  ASSERT_NE(at, std::string::npos);
  child.Send("bq");
  EXPECT_EQ(child.Wait(), 0);
  EXPECT_NE(child.Output().find("READ b."), std::string::npos) << testing::PrintToString(child.Output());
}

// Mouse reports become the driver's view: pixels at 8 per cell, left and
// right buttons, releases and motion counted until asked.
TEST(Terminal_Console_Pty, MouseReportsBecomeMouseStatus) {
  Pty_Child child([] {
    Terminal_Console con(25);
    // As the mouse reset does: reporting is asked for only from a mouse
    // that is there.
    if (con.Mouse_Present()) con.Set_Mouse_Reporting(Switch::On);
    con.Update();
    con.Read_Key();  // the reports come before this key
    Mouse_Status first = con.Mouse();
    Mouse_Status second = con.Mouse();
    con.Restore();
    std::printf("MOUSE %d %d %d %d %d %d / %d %d %d\r\n", first.X, first.Y, first.Buttons, first.Releases,
                first.Motion_X, first.Motion_Y, second.Buttons, second.Releases, second.Motion_X);
    std::fflush(stdout);
  });
  ASSERT_TRUE(child.Started());
  ASSERT_NE(child.Read_Until("\x1b[?1006h"), std::string::npos);
  // Left press at cell (10, 5), release; right press at (80, 25) held; a key.
  child.Send("\x1b[<0;11;6M\x1b[<0;11;6m\x1b[<2;80;25M\x1b[<35;80;25Mq");
  EXPECT_EQ(child.Wait(), 0);
  EXPECT_NE(child.Output().find("MOUSE 632 192 2 1 632 192 / 2 0 0"), std::string::npos)
      << testing::PrintToString(child.Output());
  EXPECT_NE(child.Output().find("\x1b[?1003l"), std::string::npos);
}

// A press and its release in one read are still seen one after the other;
// the wait for input ends on the report.
TEST(Terminal_Console_Pty, AClickInOneReadIsSeenPressedThenReleased) {
  Pty_Child child([] {
    Terminal_Console con(25);
    con.Set_Mouse_Reporting(Switch::On);
    con.Update();
    con.Wait_Input();
    Mouse_Status first = con.Mouse();
    Mouse_Status second = con.Mouse();
    con.Restore();
    std::printf("CLICK %d %d %d / %d %d\r\n", first.X, first.Y, first.Buttons, second.Buttons,
                second.Releases);
    std::fflush(stdout);
  });
  ASSERT_TRUE(child.Started());
  ASSERT_NE(child.Read_Until("\x1b[?1006h"), std::string::npos);
  child.Send("\x1b[<0;11;6M\x1b[<0;11;6m");
  EXPECT_EQ(child.Wait(), 0);
  EXPECT_NE(child.Output().find("CLICK 80 40 1 / 0 1"), std::string::npos) << testing::PrintToString(child.Output());
}

// A child program gets the terminal as it was before (normal screen, the
// input modes of the start, no mouse reports); afterwards the full screen
// comes back whole, mouse reports on again.
TEST(Terminal_Console_Pty, SuspendHandsTheTerminalOverAndResumeTakesItBack) {
  Pty_Child child([] {
    Terminal_Console con(25);
    con.Set_Mouse_Reporting(Switch::On);
    con.Video().Put(0, 0, Cell{'H', 0x1E});
    con.Video().Put(1, 0, Cell{'i', 0x1E});
    con.Read_Key();
    con.Suspend();
    std::fputs("CHILD RUNS\r\n", stdout);
    std::fflush(stdout);
    char line[64];
    if (!std::fgets(line, sizeof line, stdin)) _exit(3);  // a line typed in cooked mode
    con.Resume();
    con.Read_Key();
  });
  ASSERT_TRUE(child.Started());
  size_t at = child.Read_Until("Hi");
  ASSERT_NE(at, std::string::npos);
  child.Send("s");
  size_t runs = child.Read_Until("CHILD RUNS", at);
  ASSERT_NE(runs, std::string::npos);
  std::string handed = child.Output().substr(at, runs - at);
  EXPECT_NE(handed.find(Leave_Bytes), std::string::npos);
  EXPECT_NE(handed.find("\x1b[?1000l"), std::string::npos);
  EXPECT_TRUE(Is_Cooked(child.Modes()));
  child.Send("ok\r");
  size_t back = child.Read_Until(Enter_Bytes, runs);
  ASSERT_NE(back, std::string::npos);
  EXPECT_NE(child.Read_Until("\x1b[?1000h", back), std::string::npos);
  EXPECT_NE(child.Read_Until("Hi", back), std::string::npos) << "repainted whole";
  EXPECT_TRUE(Is_Raw(child.Modes()));
  child.Send("q");
  EXPECT_EQ(child.Wait(), 0);
}

TEST(Terminal_Console, SizeCheckNamesBothSizes) {
  EXPECT_EQ(Check_Terminal_Size({80, 24}), "");
  EXPECT_EQ(Check_Terminal_Size({132, 60}), "");
  std::string narrow = Check_Terminal_Size({79, 40});
  EXPECT_NE(narrow.find("80 columns by 24 rows"), std::string::npos) << narrow;
  EXPECT_NE(narrow.find("79 columns by 40 rows"), std::string::npos) << narrow;
  EXPECT_NE(Check_Terminal_Size({80, 23}), "");
  Terminal_Size size;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  EXPECT_FALSE(Read_Terminal_Size(fds[1], size));
  close(fds[0]);
  close(fds[1]);
}

}  // namespace
}  // namespace host
