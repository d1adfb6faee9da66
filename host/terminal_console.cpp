#include "host/terminal_console.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "host/system_call.h"
#include "host/terminal_size.h"
#include "host/terminfo.h"

namespace host {

// What the signal handlers need to put the terminal back or take it again.
// Only flags and fixed data, touched by async-signal-safe calls.
struct Tty_State {
  int in_fd = 0;
  int out_fd = 1;
  termios saved{};  // the modes found at start
  termios raw{};    // the modes of the full screen
  volatile sig_atomic_t wanted = 0;   // the full screen is ours until Restore
  volatile sig_atomic_t active = 0;   // the terminal is in full-screen mode now
  volatile sig_atomic_t mouse_on = 0;
  volatile sig_atomic_t repaint = 0;  // resized or continued: send everything
  // A mode asked of this terminal for the run only (xterm's Alt keys as an
  // ESC prefix), sent after taking the screen, and what puts the
  // terminal's own setting back, sent after leaving it.
  const char* own_mode_on = "";
  const char* own_mode_off = "";
  // A pipe that the resize and continue handlers write a byte to, so that a
  // wait for input wakes for them even when the signal comes just before it.
  int wake_read = -1;
  int wake_write = -1;
  // The signal actions found at the start, put back at the end (the
  // handlers do not touch them).
  struct sigaction old_actions[32] = {};
};

namespace {

// Taking the full screen: the alternate screen, autowrap off (the last
// column never scrolls), the cursor hidden until the first update places it.
constexpr char kEnter[] = "\x1b[?1049h\x1b[?7l\x1b[?25l";
// Mouse reports as SGR sequences, for presses, releases and every motion.
constexpr char kMouseOn[] = "\x1b[?1000h\x1b[?1003h\x1b[?1006h";
constexpr char kMouseOff[] = "\x1b[?1003l\x1b[?1002l\x1b[?1000l\x1b[?1006l";
// Putting it back: mouse off, colours reset, autowrap on, cursor shown, the
// main screen with what was there before.
constexpr char kLeave[] =
    "\x1b[?1003l\x1b[?1002l\x1b[?1000l\x1b[?1006l\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";
// xterm: Alt keys as an ESC prefix (metaSendsEscape) for the run; its own
// setting is saved first and brought back at the end.
constexpr char kXtermAltOn[] = "\x1b[?1036s\x1b[?1036h";
constexpr char kXtermAltOff[] = "\x1b[?1036r";

// The one console whose terminal the signal handlers look after.
Tty_State* g_tty = nullptr;

// Every signal whose default is to end the program: the terminal is put
// back before the program dies of it. (SIGPIPE and SIGXFSZ are ignored by the
// program entry, so that the write fails and reports its error.)
constexpr int kFatalSignals[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT, SIGSEGV,   SIGBUS,
                                 SIGFPE,  SIGILL,  SIGABRT, SIGSYS,  SIGUSR1,   SIGUSR2,
                                 SIGALRM, SIGPROF, SIGXCPU, SIGVTALRM};
constexpr int kOtherSignals[] = {SIGTSTP, SIGCONT, SIGWINCH};

// write(2) all of it; safe in a signal handler.
void Write_All(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = Retry_On_Interrupt([&] { return write(fd, p, n); });
    if (w < 0) return;
    p += w;
    n -= size_t(w);
  }
}

// Puts the terminal back as it was. Async-signal-safe.
// `active` is cleared only once all is back, so that a fatal signal that cuts
// in puts it back all the same (leaving twice does no harm).
void Leave_Screen(Tty_State& t) {
  if (!t.active) return;
  Write_All(t.out_fd, kLeave, sizeof kLeave - 1);
  Write_All(t.out_fd, t.own_mode_off, strlen(t.own_mode_off));
  // Waiting for the output to drain can be cut short by another signal
  // (a resize, say); the modes must come back all the same.
  Retry_On_Interrupt([&] { return tcsetattr(t.in_fd, TCSADRAIN, &t.saved); });
  t.active = 0;
}

// Takes the full screen (again), if it is still wanted and the program is
// in the terminal's foreground. Async-signal-safe.
// `active` is set before the terminal changes at all: a fatal signal that
// comes in the middle (a write held up by the terminal) puts it back.
void Enter_Screen(Tty_State& t) {
  if (!t.wanted || tcgetpgrp(t.in_fd) != getpgrp()) return;
  const bool was_active = t.active;
  t.active = 1;
  tcsetattr(t.in_fd, TCSADRAIN, &t.raw);
  if (!was_active) {
    Write_All(t.out_fd, kEnter, sizeof kEnter - 1);
    Write_All(t.out_fd, t.own_mode_on, strlen(t.own_mode_on));
    if (t.mouse_on) Write_All(t.out_fd, kMouseOn, sizeof kMouseOn - 1);
  }
  t.repaint = 1;
}

void On_Fatal_Signal(int sig) {
  int saved_errno = errno;
  if (g_tty) Leave_Screen(*g_tty);
  // Die of the signal as if we had never caught it (exit status, core dump).
  signal(sig, SIG_DFL);
  raise(sig);
  errno = saved_errno;
}

// Wakes a wait for input. Async-signal-safe.
void Wake(Tty_State& t) {
  if (t.wake_write >= 0) {
    char byte = 1;
    ssize_t ignored = write(t.wake_write, &byte, 1);  // a full pipe wakes the wait already
    (void)ignored;
  }
}

void On_Stop_Signal(int) {
  int saved_errno = errno;
  if (g_tty) Leave_Screen(*g_tty);
  signal(SIGTSTP, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(SIGTSTP);  // stops here until continued
  struct sigaction sa {};
  sa.sa_handler = On_Stop_Signal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGTSTP, &sa, nullptr);
  if (g_tty) {
    Enter_Screen(*g_tty);
    Wake(*g_tty);
  }
  errno = saved_errno;
}

void On_Continue_Signal(int) {
  int saved_errno = errno;
  if (g_tty) {
    Enter_Screen(*g_tty);
    Wake(*g_tty);
  }
  errno = saved_errno;
}

void On_Resize_Signal(int) {
  int saved_errno = errno;
  if (g_tty) {
    g_tty->repaint = 1;
    Wake(*g_tty);
  }
  errno = saved_errno;
}

// exit() runs no destructors of objects on the stack: put the terminal back
// on that way out too.
void Leave_At_Exit() {
  if (g_tty) Leave_Screen(*g_tty);
}

constexpr int64_t kNsPerTickNum = 10'000'000'000;  // ns per tick = this / 182

// What is left is a lone ESC, two, or ESC and the first byte of a sequence:
// the Esc key, or Alt with a key, never the start of a longer sequence from
// a terminal that sends each key in one piece.
bool Alt_Or_Esc(const std::string& rest) {
  if (rest.empty() || rest[0] != '\x1b' || rest.size() > 2) return false;
  return rest.size() == 1 || rest[1] == '\x1b' || rest[1] == '[' || rest[1] == 'O';
}

}  // namespace

Terminal_Console::Terminal_Console(int rows, int in_fd, int out_fd)
    : tty_(std::make_unique<Tty_State>()), video_(rows, 80), start_(Clock::now()) {
  tty_->in_fd = in_fd;
  tty_->out_fd = out_fd;
  if (tcgetattr(in_fd, &tty_->saved) != 0) throw std::runtime_error("standard input is not a terminal");
  // Raw mode: every key comes as its byte, Ctrl-C, Ctrl-S, Ctrl-Q, Ctrl-Z,
  // Ctrl-\ and Ctrl-V included; Enter stays CR; output goes out unchanged.
  termios raw = tty_->saved;
  raw.c_iflag &= tcflag_t(~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF));
  raw.c_oflag &= tcflag_t(~OPOST);
  raw.c_lflag &= tcflag_t(~(ECHO | ECHONL | ICANON | ISIG | IEXTEN));
  raw.c_cflag &= tcflag_t(~(CSIZE | PARENB));
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tty_->raw = raw;
  tty_->wanted = 1;

  const char* term = std::getenv("TERM");
  Terminfo info;
  bool have_info = term && Load_Terminfo(term, info);
  profile_ = Make_Key_Profile(term ? term : "", have_info ? &info : nullptr);
  uint8_t erase = tty_->saved.c_cc[VERASE];
  if (erase == 0x08 || erase == 0x7F) profile_.erase = erase;
  if (profile_.ask_alt_as_esc) {
    tty_->own_mode_on = kXtermAltOn;
    tty_->own_mode_off = kXtermAltOff;
  }
  int wake[2];
  if (pipe2(wake, O_NONBLOCK | O_CLOEXEC) == 0) {
    tty_->wake_read = wake[0];
    tty_->wake_write = wake[1];
  }

  // The handlers go in before the terminal changes, so that no moment is
  // left in which a signal would leave it in raw mode.
  g_tty = tty_.get();
  static bool at_exit_registered = false;
  if (!at_exit_registered) {
    std::atexit(Leave_At_Exit);
    at_exit_registered = true;
  }
  static_assert(std::size(kFatalSignals) + std::size(kOtherSignals) <= std::size(decltype(tty_->old_actions){}));
  int i = 0;
  for (int sig : kFatalSignals) {
    struct sigaction sa {};
    sa.sa_handler = On_Fatal_Signal;
    sigfillset(&sa.sa_mask);  // nothing else runs while the terminal is put back
    sigaction(sig, &sa, &tty_->old_actions[i++]);
  }
  for (int sig : kOtherSignals) {
    struct sigaction sa {};
    sa.sa_handler = sig == SIGTSTP ? On_Stop_Signal : sig == SIGCONT ? On_Continue_Signal : On_Resize_Signal;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, &tty_->old_actions[i++]);
  }
  Enter_Screen(*tty_);
  Check_Size();
}

Terminal_Console::~Terminal_Console() {
  Restore();
  if (tty_->wake_read >= 0) close(tty_->wake_read);
  if (tty_->wake_write >= 0) close(tty_->wake_write);
}

void Terminal_Console::Restore() {
  if (!tty_->wanted && !suspended_) return;
  tty_->wanted = 0;
  suspended_ = false;
  Leave_Screen(*tty_);
  int i = 0;
  for (int sig : kFatalSignals) sigaction(sig, &tty_->old_actions[i++], nullptr);
  for (int sig : kOtherSignals) sigaction(sig, &tty_->old_actions[i++], nullptr);
  if (g_tty == tty_.get()) g_tty = nullptr;
}

void Terminal_Console::Send(const std::string& bytes) {
  if (!bytes.empty()) Write_All(tty_->out_fd, bytes.data(), bytes.size());
}

void Terminal_Console::Handle_Repaint() {
  if (tty_->repaint) {
    tty_->repaint = 0;
    writer_.Invalidate();
    Check_Size();
  }
}

void Terminal_Console::Check_Size() {
  const bool was_too_small = too_small_;
  too_small_ = (Read_Terminal_Size(tty_->out_fd, size_) || Read_Terminal_Size(tty_->in_fd, size_)) &&
               Too_Small_For(size_, video_.Rows(), video_.Cols());
  notice_shown_ = false;
  if (too_small_ && !was_too_small) {
    // Nothing typed or clicked before the screen went out of sight acts on it.
    mouse_.Forget_Buttons();
    Pass_Hidden_Keys();
  }
}

void Terminal_Console::Pass_Hidden_Keys() {
  while (too_small_ && !keys_.empty()) {
    Bios_Key k = keys_.front();
    keys_.pop_front();
    if (On_Key_While_Too_Small) On_Key_While_Too_Small(k);
  }
}

void Terminal_Console::Update() {
  Handle_Repaint();
  if (!tty_->active) return;  // stopped in the background: nothing to draw on
  out_.clear();
  if (!too_small_) {
    writer_.Render(video_, out_);
  } else if (!notice_shown_) {
    out_ = Too_Small_Notice(size_, video_.Rows(), video_.Cols());
    notice_shown_ = true;
    writer_.Invalidate();  // the screen goes out whole once it fits again
  }
  Send(out_);
}

void Terminal_Console::Apply_Mouse(const Mouse_Event& m) {
  if (!tty_->mouse_on) return;
  mouse_.Arrive(m.col * 8, m.row * 8, Buttons_After(mouse_.Latest().buttons, m), On_Input);
  Input_Came();
}

void Terminal_Console::Input_Came() {
  uint32_t next = Ticks() + 1;
  if (next < next_tick_) next_tick_ = next;
}

void Terminal_Console::Decode_Pending(More_Input more) {
  size_t used = 0;
  while (used < pending_.size()) {
    Input_Event e;
    size_t n = Decode_Input(std::string_view(pending_).substr(used), more, e, profile_);
    if (n == 0) break;
    used += n;
    if (e.kind == Input_Event::Kind::Key) {
      Input_Note note;
      note.key = true;
      if (!On_Input || On_Input(note)) keys_.push_back(e.key);
      Input_Came();
    }
    if (e.kind == Input_Event::Kind::Mouse && !too_small_) Apply_Mouse(e.mouse);
  }
  pending_.erase(0, used);
  if (!pending_.empty() && used > 0) pending_since_ = Clock::now();
  Pass_Hidden_Keys();
}

void Terminal_Console::Take_Input(int timeout_ms) {
  bool had_pending = !pending_.empty();
  pollfd fds[2] = {{tty_->in_fd, POLLIN, 0}, {tty_->wake_read, POLLIN, 0}};
  int r = poll(fds, tty_->wake_read >= 0 ? 2 : 1, timeout_ms);
  if (r > 0 && (fds[1].revents & POLLIN)) {
    char drain[64];
    while (read(tty_->wake_read, drain, sizeof drain) > 0) {
    }
  }
  // A resize that woke the wait counts before the bytes that came with it.
  Handle_Repaint();
  const pollfd& p = fds[0];
  if (r > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR))) {
    char buf[4096];
    ssize_t n = read(tty_->in_fd, buf, sizeof buf);
    if (n > 0) {
      last_read_full_ = size_t(n) == sizeof buf;
      pending_.append(buf, size_t(n));
      if (!had_pending) pending_since_ = Clock::now();
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      // The terminal is gone: there will never be another key.
      throw std::runtime_error("the terminal has gone away");
    }
  }
  Decode_Pending(More_Input::May_Follow);
  // Half a sequence with nothing more after a while: take it as it is (a
  // lone ESC is the Esc key). From a terminal that sends keys whole, what
  // an Alt key could still have made of the ESC is decided at once.
  if (!pending_.empty() && (Clock::now() - pending_since_ >= std::chrono::milliseconds(Esc_Wait_Ms) ||
                            (profile_.keys_arrive_whole && !last_read_full_ && Alt_Or_Esc(pending_))))
    Decode_Pending(More_Input::None);
}

uint32_t Terminal_Console::Ticks() {
  int64_t ns = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start_).count();
  return uint32_t(ns * 182 / kNsPerTickNum);
}

int Terminal_Console::Ms_To_Next_Tick() {
  if (!On_Tick || next_tick_ == No_Tick_Work) return -1;
  int64_t next_ns = int64_t(std::max(next_tick_, Ticks() + 1)) * kNsPerTickNum / 182;
  int64_t now_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start_).count();
  return int(std::max<int64_t>(1, (next_ns - now_ns + 999'999) / 1'000'000));
}

void Terminal_Console::Run_Due_Tick() {
  if (!On_Tick) return;
  uint32_t now = Ticks();
  if (now == last_tick_run_ || now < next_tick_) return;
  // One run per check however many ticks went by, as a late timer
  // interrupt would do; the tick count itself stays right.
  last_tick_run_ = now;
  next_tick_ = On_Tick(now);
}

bool Terminal_Console::Key_Waiting() {
  Take_Input(0);
  Run_Due_Tick();
  Update();
  return !keys_.empty();
}

template <class Ready>
void Terminal_Console::Wait_Until(Ready ready) {
  Take_Input(0);
  while (!ready()) {
    Run_Due_Tick();
    Update();
    // Sleep until the tick work is due, a byte arrives or a signal comes.
    // Without tick work only input (or an ESC decision) wakes us.
    int timeout = Ms_To_Next_Tick();
    if (!pending_.empty()) {
      auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - pending_since_).count();
      int esc_left = int(std::max<int64_t>(1, Esc_Wait_Ms - waited));
      timeout = timeout < 0 ? esc_left : std::min(timeout, esc_left);
    }
    Take_Input(timeout);
  }
  Update();
}

Bios_Key Terminal_Console::Read_Key() {
  Wait_Until([&] { return !keys_.empty(); });
  Bios_Key k = keys_.front();
  keys_.pop_front();
  mouse_.Catch_Up();
  return k;
}

void Terminal_Console::Wait_Input() {
  Wait_Until([&] { return !keys_.empty() || mouse_.Pending(); });
}

void Terminal_Console::Wait(int ms) {
  auto end = Clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) break;
    Take_Input(int(left));
    Update();  // sends nothing unless a resize or continue asked for a repaint
  }
}

void Terminal_Console::Delay(int ms) {
  if (!tty_->wanted) {
    // The terminal is given back: the time passes without touching it, so
    // keys typed meanwhile stay for whoever reads the terminal next.
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return;
  }
  Update();
  if (ms > 0) Wait(ms);
}

void Terminal_Console::Sound(int hz, int ms) {
  // The terminal's bell is the only sound there is; the time of the tone
  // still passes, as the program expects.
  if (hz > 0 && ms > 0) {
    Update();
    Send("\a");
    Wait(ms);
  }
}

void Terminal_Console::Set_Mouse_Reporting(Switch reporting) {
  const bool on = reporting == Switch::On;
  if ((tty_->mouse_on != 0) == on) return;
  tty_->mouse_on = on;
  if (tty_->active) Send(on ? kMouseOn : kMouseOff);
  if (!on) mouse_ = Mouse_Track{};
}

Mouse_Status Terminal_Console::Mouse() {
  if (!tty_->mouse_on) return Mouse_Status{};
  Take_Input(0);
  return mouse_.Take();
}

void Terminal_Console::Suspend() {
  if (!tty_->wanted) return;
  had_foreground_ = tcgetpgrp(tty_->in_fd) == getpgrp();
  // While the child runs, a continue or a resize must not take the screen.
  tty_->wanted = 0;
  suspended_ = true;
  Leave_Screen(*tty_);
}

void Terminal_Console::Resume() {
  if (!suspended_) return;
  suspended_ = false;
  if (had_foreground_ && tcgetpgrp(tty_->in_fd) != getpgrp()) {
    // A child that made itself the foreground and did not give it back:
    // take it, as a shell does for its jobs (a background process that
    // changes the foreground must not be stopped for it).
    sigset_t ttou, old;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_BLOCK, &ttou, &old);
    tcsetpgrp(tty_->in_fd, getpgrp());
    sigprocmask(SIG_SETMASK, &old, nullptr);
  }
  tty_->wanted = 1;
  Enter_Screen(*tty_);
  // Reports were off: a button let go meanwhile was never reported.
  mouse_.Forget_Buttons();
  writer_.Invalidate();
}

}  // namespace host
