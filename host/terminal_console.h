// The Console of a real terminal: video memory shown through the terminal
// writer on the alternate screen, keys and mouse reports read in raw mode
// and decoded into BIOS pairs, the timer tick from the monotonic clock.
//
// While a Terminal_Console lives, the terminal is in full-screen raw mode.
// However the program ends (destructor, exit(), a crash or any signal whose
// default is to end the program: SIGUSR1, SIGALRM, SIGXCPU and the like) the
// terminal is put back first: mouse reporting off, cursor shown, the main
// screen back, the input modes as they were. A signal then does what
// host/fatal_signals.h undoes as well. Ctrl-Z from the keyboard is an
// ordinary key (raw mode); a SIGTSTP sent from outside puts the terminal back,
// stops, and on continuing takes the full screen again and repaints it.
//
// A terminal that takes a new size of at least the programs' smallest (80 x
// 24) has the program lay its screen out anew (On_Resize), and the whole
// screen is sent again. While the terminal is smaller than that (or than
// the screen, for a program that keeps its size), it shows only a notice
// asking for the size needed; keys then go to On_Key_While_Too_Small and no
// further, and mouse reports are dropped. The moment the terminal is large
// enough again, the whole screen is repainted.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "host/console.h"
#include "host/key_decoder.h"
#include "host/mouse_track.h"
#include "host/terminal_size.h"
#include "host/terminal_writer.h"

namespace host {

// The terminal's modes, file descriptors and flags that the signal handlers
// look after (terminal_console.cpp).
struct Tty_State;

class Terminal_Console : public Console {
 public:
  // Takes the terminal on `in_fd` / `out_fd` for a screen of `rows` x 80.
  // Throws std::runtime_error when `in_fd` is not a terminal.
  explicit Terminal_Console(int rows, int in_fd = 0, int out_fd = 1);
  ~Terminal_Console() override;
  Terminal_Console(const Terminal_Console&) = delete;
  Terminal_Console& operator=(const Terminal_Console&) = delete;

  Video_Memory& Video() override { return video_; }
  // One write(2) of what changed, nothing when nothing did.
  void Update() override;
  // Never waits. Like the timer interrupt it stands for, a tick that has
  // come due runs On_Tick here too (once, however late), so a program that
  // polls keys keeps its clock going; the screen is updated as well.
  bool Key_Waiting() override;
  // Sleeps in poll() until input comes or the tick that On_Tick asked for:
  // an idle program wakes only for its tick work (never without it).
  Bios_Key Read_Key() override;
  void Wait_Input() override;
  // 18.2 a second from the monotonic clock, counted from construction.
  uint32_t Ticks() override;
  // Keys typed meanwhile are kept; On_Tick does not run.
  void Delay(int ms) override;
  // The terminal bell, then the tone's time passes as in Delay.
  void Sound(int hz, int ms) override;
  // SGR reports of presses, releases and all motion (modes 1000, 1003, 1006).
  void Set_Mouse_Reporting(Switch reporting) override;
  // A terminal cannot say whether it will send mouse reports, so the mouse
  // counts as there; a terminal without one simply never reports.
  bool Mouse_Present() override { return true; }
  Mouse_Status Mouse() override;
  void Move_Mouse(int x, int y) override { mouse_.Place(x, y); }
  // Mouse off, colours reset, autowrap and cursor on, the main screen back,
  // the saved input modes, the signal actions found at start. Idempotent.
  void Restore() override;
  // The terminal as at the start for a child program, and back. A program
  // that had the terminal's foreground takes it back from a child that kept it.
  void Suspend() override;
  void Resume() override;

  // Sends the whole screen again on the next update.
  void Repaint() { writer_.Invalidate(); }

  // How long after a lone ESC (or half a sequence) the bytes are taken as
  // they are: an Esc key press. A terminal that has said who it is sends
  // each key whole, Alt keys as ESC and the key in one piece: a lone ESC at
  // the end of what came is the Esc key at once, with no wait.
  static constexpr int Esc_Wait_Ms = 50;

  // How this terminal sends its keys ($TERM and its terminfo entry).
  const Key_Profile& Keys() const { return profile_; }

 private:
  using Clock = std::chrono::steady_clock;

  // Reads what has arrived, waiting up to `timeout_ms` (0: not at all, -1:
  // until something comes) for the first byte; decodes it into keys and
  // mouse state.
  void Take_Input(int timeout_ms);
  void Decode_Pending(More_Input more);
  void Apply_Mouse(const Mouse_Event& m);
  void Handle_Repaint();
  // Reads the terminal's size and whether the screen fits in it.
  void Check_Size();
  // The terminal has a size the program has not laid its screen out for,
  // and can: On_Resize is due.
  bool Resize_Due() const;
  // Has the program lay its screen out for the terminal's size when that is
  // due.
  void Follow_Size();
  // Sends what changed (or the notice), unless the screen waits to be laid
  // out for a new size.
  void Show();
  // What Wait does at a new size of the terminal: has the program lay its
  // screen out for it, or leaves that to the next wait (the bell of a text
  // being written).
  enum class At_Resize { Follow, Later };
  // While the terminal is too small, hands the keys typed to
  // On_Key_While_Too_Small instead of keeping them.
  void Pass_Hidden_Keys();
  void Run_Due_Tick();
  // Milliseconds until the tick work is due (at least 1), -1 for never.
  int Ms_To_Next_Tick();
  // Waits (running the tick work) until `ready` holds.
  template <class Ready>
  void Wait_Until(Ready ready);
  // Input arrived: the tick work runs at the next tick.
  void Input_Came();
  // Waits `ms` reading input as it comes.
  void Wait(int ms, At_Resize at_resize);
  void Send(const std::string& bytes);

  std::unique_ptr<Tty_State> tty_;
  Key_Profile profile_;
  bool last_read_full_ = false;  // the last read filled its buffer: more may follow
  Video_Memory video_;
  Terminal_Writer writer_;
  std::string out_;
  std::string pending_;  // input bytes not yet decoded
  Clock::time_point pending_since_{};
  std::deque<Bios_Key> keys_;
  Mouse_Track mouse_;
  Clock::time_point start_;
  uint32_t last_tick_run_ = 0;
  Terminal_Size size_{};       // the terminal's size, last read
  Terminal_Size laid_out_{};   // the size On_Resize was last called for
  bool too_small_ = false;     // the screen does not fit in it
  bool notice_shown_ = false;  // the notice is on the terminal at this size
  uint32_t next_tick_ = 0;  // when the tick work is due next
  bool suspended_ = false;
  bool had_foreground_ = false;
};

}  // namespace host
