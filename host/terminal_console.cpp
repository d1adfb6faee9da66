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

#include "host/fatal_signals.h"
#include "host/process_env.h"
#include "host/system_call.h"
#include "host/terminal_size.h"
#include "host/terminfo.h"

namespace host {

// What the signal handlers need to put the terminal back or take it again.
// Only flags and fixed data, touched by async-signal-safe calls.
struct Tty_State {
  int In_Fd = 0;
  int Out_Fd = 1;
  termios Saved{};  // the modes found at start
  termios Raw{};    // the modes of the full screen
  volatile sig_atomic_t Wanted = 0;   // the full screen is ours until Restore
  volatile sig_atomic_t Active = 0;   // the terminal is in full-screen mode now
  volatile sig_atomic_t Mouse_On = 0;
  volatile sig_atomic_t Repaint = 0;  // resized or continued: send everything
  // A mode asked of this terminal for the run only (xterm's Alt keys as an
  // ESC prefix), sent after taking the screen, and what puts the
  // terminal's own setting back, sent after leaving it.
  const char* Own_Mode_On = "";
  const char* Own_Mode_Off = "";
  // A pipe that the resize and continue handlers write a byte to, so that a
  // wait for input wakes for them even when the signal comes just before it.
  int Wake_Read = -1;
  int Wake_Write = -1;
  // The signal actions found at the start, put back at the end (the
  // handlers do not touch them).
  struct sigaction Old_Actions[32] = {};
};

namespace {

// Taking the full screen: the alternate screen, autowrap off (the last
// column never scrolls), the cursor hidden until the first update places it.
constexpr char Full_Screen_On[] = "\x1b[?1049h\x1b[?7l\x1b[?25l";
// Mouse reports as SGR sequences, for presses, releases and every motion.
constexpr char Mouse_Reports_On[] = "\x1b[?1000h\x1b[?1003h\x1b[?1006h";
constexpr char Mouse_Reports_Off[] = "\x1b[?1003l\x1b[?1002l\x1b[?1000l\x1b[?1006l";
// Putting it back: mouse off, colours reset, autowrap on, cursor shown, the
// main screen with what was there before.
constexpr char Full_Screen_Off[] =
    "\x1b[?1003l\x1b[?1002l\x1b[?1000l\x1b[?1006l\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";
// xterm: Alt keys as an ESC prefix (metaSendsEscape) for the run; its own
// setting is saved first and brought back at the end.
constexpr char Xterm_Alt_On[] = "\x1b[?1036s\x1b[?1036h";
constexpr char Xterm_Alt_Off[] = "\x1b[?1036r";

// The one console whose terminal the signal handlers look after.
Tty_State* Handled_Tty = nullptr;

// Every signal whose default is to end the program: the terminal is put
// back before the program dies of it. (SIGPIPE and SIGXFSZ are ignored by the
// program entry, so that the write fails and reports its error.)
constexpr int Fatal_Signals[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT, SIGSEGV,   SIGBUS,
                                 SIGFPE,  SIGILL,  SIGABRT, SIGSYS,  SIGUSR1,   SIGUSR2,
                                 SIGALRM, SIGPROF, SIGXCPU, SIGVTALRM};
constexpr int Other_Signals[] = {SIGTSTP, SIGCONT, SIGWINCH};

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
  if (!t.Active) return;
  Write_All(t.Out_Fd, Full_Screen_Off, sizeof Full_Screen_Off - 1);
  Write_All(t.Out_Fd, t.Own_Mode_Off, strlen(t.Own_Mode_Off));
  // Waiting for the output to drain can be cut short by another signal
  // (a resize, say); the modes must come back all the same.
  Retry_On_Interrupt([&] { return tcsetattr(t.In_Fd, TCSADRAIN, &t.Saved); });
  t.Active = 0;
}

// Takes the full screen (again), if it is still wanted and the program is
// in the terminal's foreground. Async-signal-safe.
// `active` is set before the terminal changes at all: a fatal signal that
// comes in the middle (a write held up by the terminal) puts it back.
void Enter_Screen(Tty_State& t) {
  if (!t.Wanted || tcgetpgrp(t.In_Fd) != getpgrp()) return;
  const bool was_active = t.Active;
  t.Active = 1;
  tcsetattr(t.In_Fd, TCSADRAIN, &t.Raw);
  if (!was_active) {
    Write_All(t.Out_Fd, Full_Screen_On, sizeof Full_Screen_On - 1);
    Write_All(t.Out_Fd, t.Own_Mode_On, strlen(t.Own_Mode_On));
    if (t.Mouse_On) Write_All(t.Out_Fd, Mouse_Reports_On, sizeof Mouse_Reports_On - 1);
  }
  t.Repaint = 1;
}

void On_Fatal_Signal(int sig) {
  int saved_errno = errno;
  if (Handled_Tty) Leave_Screen(*Handled_Tty);
  // An outside program's group ended, the files being made removed.
  Clean_Up_Before_Dying();
  // Die of the signal as if we had never caught it (exit status, core dump).
  signal(sig, SIG_DFL);
  raise(sig);
  errno = saved_errno;
}

// Wakes a wait for input. Async-signal-safe.
void Wake(Tty_State& t) {
  if (t.Wake_Write >= 0) {
    char byte = 1;
    ssize_t ignored = write(t.Wake_Write, &byte, 1);  // a full pipe wakes the wait already
    (void)ignored;
  }
}

void On_Stop_Signal(int) {
  int saved_errno = errno;
  if (Handled_Tty) Leave_Screen(*Handled_Tty);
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
  if (Handled_Tty) {
    Enter_Screen(*Handled_Tty);
    Wake(*Handled_Tty);
  }
  errno = saved_errno;
}

void On_Continue_Signal(int) {
  int saved_errno = errno;
  if (Handled_Tty) {
    Enter_Screen(*Handled_Tty);
    Wake(*Handled_Tty);
  }
  errno = saved_errno;
}

void On_Resize_Signal(int) {
  int saved_errno = errno;
  if (Handled_Tty) {
    Handled_Tty->Repaint = 1;
    Wake(*Handled_Tty);
  }
  errno = saved_errno;
}

// exit() runs no destructors of objects on the stack: put the terminal back
// on that way out too.
void Leave_At_Exit() {
  if (Handled_Tty) Leave_Screen(*Handled_Tty);
}

constexpr int64_t Ns_Per_Tick_Times_182 = 10'000'000'000;  // ns per tick = this / 182

// How the colours go to this terminal: as $ZPH_COLORS says, else as the
// environment and the terminal's description tell (host/terminal_colours.h).
Colour_Mode Terminal_Colour_Mode(const std::string& term, const Terminfo* info) {
  const std::string asked = Env_Value("ZPH_COLORS").value_or("");
  const std::string colorterm = Env_Value("COLORTERM").value_or("");
  Colour_Signs signs;
  signs.Zph_Colors = asked;
  signs.Colorterm = colorterm;
  signs.Term = term;
  signs.In_Screen = Env_Value("STY").has_value() && !Env_Value("TMUX").has_value();
  signs.Info = info;
  return Choose_Colour_Mode(signs);
}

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
  tty_->In_Fd = in_fd;
  tty_->Out_Fd = out_fd;
  if (tcgetattr(in_fd, &tty_->Saved) != 0) throw std::runtime_error("standard input is not a terminal");
  // Raw mode: every key comes as its byte, Ctrl-C, Ctrl-S, Ctrl-Q, Ctrl-Z,
  // Ctrl-\ and Ctrl-V included; Enter stays CR; output goes out unchanged.
  termios raw = tty_->Saved;
  raw.c_iflag &= tcflag_t(~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF));
  raw.c_oflag &= tcflag_t(~OPOST);
  raw.c_lflag &= tcflag_t(~(ECHO | ECHONL | ICANON | ISIG | IEXTEN));
  raw.c_cflag &= tcflag_t(~(CSIZE | PARENB));
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tty_->Raw = raw;
  tty_->Wanted = 1;

  const char* term = std::getenv("TERM");
  Terminfo info;
  bool have_info = term && Load_Terminfo(term, info);
  profile_ = Make_Key_Profile(term ? term : "", have_info ? &info : nullptr);
  writer_ =
      Terminal_Writer(Locale_Encoding(), Terminal_Colour_Mode(term ? term : "", have_info ? &info : nullptr));
  uint8_t erase = tty_->Saved.c_cc[VERASE];
  if (erase == 0x08 || erase == 0x7F) profile_.Erase = erase;
  if (profile_.Ask_Alt_As_Esc) {
    tty_->Own_Mode_On = Xterm_Alt_On;
    tty_->Own_Mode_Off = Xterm_Alt_Off;
  }
  int wake[2];
  if (pipe2(wake, O_NONBLOCK | O_CLOEXEC) == 0) {
    tty_->Wake_Read = wake[0];
    tty_->Wake_Write = wake[1];
  }

  // The handlers go in before the terminal changes, so that no moment is
  // left in which a signal would leave it in raw mode.
  Handled_Tty = tty_.get();
  static bool at_exit_registered = false;
  if (!at_exit_registered) {
    std::atexit(Leave_At_Exit);
    at_exit_registered = true;
  }
  static_assert(std::size(Fatal_Signals) + std::size(Other_Signals) <=
                std::size(decltype(tty_->Old_Actions){}));
  int i = 0;
  for (int sig : Fatal_Signals) {
    struct sigaction sa {};
    sa.sa_handler = On_Fatal_Signal;
    sigfillset(&sa.sa_mask);  // nothing else runs while the terminal is put back
    sigaction(sig, &sa, &tty_->Old_Actions[i++]);
  }
  for (int sig : Other_Signals) {
    struct sigaction sa {};
    sa.sa_handler = sig == SIGTSTP ? On_Stop_Signal : sig == SIGCONT ? On_Continue_Signal : On_Resize_Signal;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, &tty_->Old_Actions[i++]);
  }
  Enter_Screen(*tty_);
  Check_Size();
}

Terminal_Console::~Terminal_Console() {
  Restore();
  if (tty_->Wake_Read >= 0) close(tty_->Wake_Read);
  if (tty_->Wake_Write >= 0) close(tty_->Wake_Write);
}

void Terminal_Console::Restore() {
  if (!tty_->Wanted && !suspended_) return;
  tty_->Wanted = 0;
  suspended_ = false;
  Leave_Screen(*tty_);
  int i = 0;
  for (int sig : Fatal_Signals) sigaction(sig, &tty_->Old_Actions[i++], nullptr);
  for (int sig : Other_Signals) sigaction(sig, &tty_->Old_Actions[i++], nullptr);
  if (Handled_Tty == tty_.get()) Handled_Tty = nullptr;
}

void Terminal_Console::Send(const std::string& bytes) {
  if (!bytes.empty()) Write_All(tty_->Out_Fd, bytes.data(), bytes.size());
}

void Terminal_Console::Handle_Repaint() {
  if (tty_->Repaint) {
    tty_->Repaint = 0;
    writer_.Invalidate();
    Check_Size();
  }
}

void Terminal_Console::Check_Size() {
  const bool was_too_small = too_small_;
  const bool known = Read_Terminal_Size(tty_->Out_Fd, size_) || Read_Terminal_Size(tty_->In_Fd, size_);
  if (!known) size_ = Terminal_Size{};
  // A program that follows the terminal's size needs only the smallest size
  // there is; the screen it has laid out must fit as well.
  too_small_ = known && ((On_Resize && !Check_Terminal_Size(size_).empty()) ||
                         (!Resize_Due() && Too_Small_For(size_, video_.Rows(), video_.Cols())));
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

bool Terminal_Console::Resize_Due() const {
  return On_Resize && size_.Cols > 0 && (size_.Cols != laid_out_.Cols || size_.Rows != laid_out_.Rows) &&
         Check_Terminal_Size(size_).empty();
}

void Terminal_Console::Follow_Size() {
  if (!Resize_Due()) return;
  laid_out_ = size_;
  On_Resize(size_);
  writer_.Invalidate();
  Check_Size();
}

void Terminal_Console::Update() {
  Handle_Repaint();
  if (!tty_->Active) return;  // stopped in the background: nothing to draw on
  Follow_Size();
  Show();
}

void Terminal_Console::Show() {
  if (!tty_->Active) return;
  out_.clear();
  if (too_small_) {
    if (notice_shown_) return;
    // A program that follows the terminal's size asks for the smallest.
    out_ = On_Resize ? Too_Small_Notice(size_, Min_Terminal_Rows, Min_Terminal_Cols)
                     : Too_Small_Notice(size_, video_.Rows(), video_.Cols());
    notice_shown_ = true;
    writer_.Invalidate();  // the screen goes out whole once it fits again
  } else if (!Resize_Due()) {
    writer_.Render(video_, out_);
  }
  Send(out_);
}

void Terminal_Console::Apply_Mouse(const Mouse_Event& m) {
  if (!tty_->Mouse_On) return;
  mouse_.Arrive(m.Col * 8, m.Row * 8, Buttons_After(mouse_.Latest().Buttons, m), On_Input);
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
    if (e.Kind == Input_Event::Event_Kind::Key) {
      if (e.Key.Ch == Break_Char && On_Break) On_Break();
      Input_Note note;
      note.Key = true;
      if (!On_Input || On_Input(note)) keys_.push_back(e.Key);
      Input_Came();
    }
    if (e.Kind == Input_Event::Event_Kind::Mouse && !too_small_) Apply_Mouse(e.Mouse);
  }
  pending_.erase(0, used);
  if (!pending_.empty() && used > 0) pending_since_ = Clock::now();
  Pass_Hidden_Keys();
}

void Terminal_Console::Take_Input(int timeout_ms) {
  bool had_pending = !pending_.empty();
  pollfd fds[2] = {{tty_->In_Fd, POLLIN, 0}, {tty_->Wake_Read, POLLIN, 0}};
  int r = poll(fds, tty_->Wake_Read >= 0 ? 2 : 1, timeout_ms);
  if (r > 0 && (fds[1].revents & POLLIN)) {
    char drain[64];
    while (read(tty_->Wake_Read, drain, sizeof drain) > 0) {
    }
  }
  // A resize that woke the wait counts before the bytes that came with it.
  Handle_Repaint();
  const pollfd& p = fds[0];
  if (r > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR))) {
    char buf[4096];
    ssize_t n = read(tty_->In_Fd, buf, sizeof buf);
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
                            (profile_.Keys_Arrive_Whole && !last_read_full_ && Alt_Or_Esc(pending_))))
    Decode_Pending(More_Input::None);
}

uint32_t Terminal_Console::Ticks() {
  int64_t ns = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start_).count();
  return uint32_t(ns * 182 / Ns_Per_Tick_Times_182);
}

int Terminal_Console::Ms_To_Next_Tick() {
  if (!On_Tick || next_tick_ == No_Tick_Work) return -1;
  int64_t next_ns = int64_t(std::max(next_tick_, Ticks() + 1)) * Ns_Per_Tick_Times_182 / 182;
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

void Terminal_Console::Wait(int ms, At_Resize at_resize) {
  auto end = Clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) break;
    Take_Input(int(left));
    // Sends nothing unless a resize or continue asked for a repaint.
    if (at_resize == At_Resize::Follow) Update();
    else Show();
  }
}

void Terminal_Console::Delay(int ms) {
  if (!tty_->Wanted) {
    // The terminal is given back: the time passes without touching it, so
    // keys typed meanwhile stay for whoever reads the terminal next.
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return;
  }
  Update();
  if (ms > 0) Wait(ms, At_Resize::Follow);
}

void Terminal_Console::Sound(int hz, int ms) {
  // The terminal's bell is the only sound there is; the time of the tone
  // still passes, as the program expects.
  if (hz > 0 && ms > 0) {
    Show();
    Send("\a");
    Wait(ms, At_Resize::Later);
  }
}

void Terminal_Console::Set_Mouse_Reporting(Switch reporting) {
  const bool on = reporting == Switch::On;
  if ((tty_->Mouse_On != 0) == on) return;
  tty_->Mouse_On = on;
  if (tty_->Active) Send(on ? Mouse_Reports_On : Mouse_Reports_Off);
  if (!on) mouse_ = Mouse_Track{};
}

Mouse_Status Terminal_Console::Mouse() {
  if (!tty_->Mouse_On) return Mouse_Status{};
  Take_Input(0);
  return mouse_.Take();
}

void Terminal_Console::Suspend() {
  if (!tty_->Wanted) return;
  had_foreground_ = tcgetpgrp(tty_->In_Fd) == getpgrp();
  // While the child runs, a continue or a resize must not take the screen.
  tty_->Wanted = 0;
  suspended_ = true;
  Leave_Screen(*tty_);
}

void Terminal_Console::Resume() {
  if (!suspended_) return;
  suspended_ = false;
  if (had_foreground_ && tcgetpgrp(tty_->In_Fd) != getpgrp()) {
    // A child that made itself the foreground and did not give it back:
    // take it, as a shell does for its jobs (a background process that
    // changes the foreground must not be stopped for it).
    sigset_t ttou, old;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_BLOCK, &ttou, &old);
    tcsetpgrp(tty_->In_Fd, getpgrp());
    sigprocmask(SIG_SETMASK, &old, nullptr);
  }
  tty_->Wanted = 1;
  Enter_Screen(*tty_);
  // Reports were off: a button let go meanwhile was never reported.
  mouse_.Forget_Buttons();
  writer_.Invalidate();
}

}  // namespace host
