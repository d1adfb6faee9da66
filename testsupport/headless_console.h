// A Console without a terminal, for tests: video memory of a chosen size, a
// scripted queue of key presses and mouse reports, a clock that only moves
// when told to, a record of the tones played, of the terminal's hand-overs
// and of its modes.
//
// Nothing here ever waits. Asking for a key (or waiting for input) when the
// script has run out throws No_More_Keys, so a test whose program wants more
// input than it was given fails at once instead of hanging.
#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/console.h"
#include "host/key_decoder.h"
#include "host/mouse_track.h"

namespace testing_support {

// Thrown by Read_Key and Wait_Input when the script is used up, and by
// Key_Waiting when a program polls an empty script far longer than any idle
// loop should.
struct No_More_Keys : std::runtime_error {
  No_More_Keys() : std::runtime_error("no more scripted keys") {}
};

class Headless_Console : public host::Console {
 public:
  explicit Headless_Console(int rows = 25, int cols = 80);

  host::Video_Memory& Video() override { return video_; }
  void Update() override;
  bool Key_Waiting() override;
  host::Bios_Key Read_Key() override;
  void Wait_Input() override;
  uint32_t Ticks() override { return ticks_; }
  void Delay(int ms) override;
  void Sound(int hz, int ms) override { Sounds.push_back({hz, ms}); }
  void Set_Mouse_Reporting(host::Switch reporting) override {
    mouse_enabled_ = reporting == host::Switch::On;
  }
  bool Mouse_Present() override { return mouse_present_; }
  host::Mouse_Status Mouse() override;
  void Move_Mouse(int x, int y) override { mouse_.Place(x, y); }
  void Restore() override;
  void Suspend() override;
  void Resume() override;

  // --- The script ---------------------------------------------------------
  //
  // Each push is one read from the terminal, taken when the program waits
  // for input or polls for a key, after `after_ticks` timer ticks have
  // passed (On_Tick runs on each of them).

  // Queues a key press. A Read_Key always lets at least one tick pass.
  void Push_Key(host::Bios_Key key, uint32_t after_ticks = 0);
  // Queues plain characters, one key (and one read) each (no decoding:
  // "\r" is Enter).
  void Push_Text(std::string_view text);
  // Queues what the terminal would send, as one read, through the input
  // decoder as if no more bytes followed: keys and mouse reports in order.
  void Push_Bytes(std::string_view bytes, uint32_t after_ticks = 0);
  // Queues a mouse report: the pointer at pixel (x, y) with `buttons` down.
  void Push_Mouse(int x, int y, int buttons, uint32_t after_ticks = 0);
  // Queues a new size of the terminal: when it is read, On_Resize lays the
  // screen out for it (a size below Min_Terminal_Cols x Min_Terminal_Rows
  // only repaints), and the next update repaints everything.
  void Push_Resize(host::Terminal_Size size);
  size_t Keys_Left() const;

  // Lets `n` ticks pass, running On_Tick on each.
  void Advance_Ticks(uint32_t n);

  // The scripted mouse: whether a driver is there and where it is. While
  // mouse reporting is off, or without a mouse, Mouse() reports no buttons
  // at pixel (0, 0). Set_Mouse is a report that arrives at once.
  void Set_Mouse_Present(bool present) { mouse_present_ = present; }
  void Set_Mouse(int x, int y, int buttons);
  bool Mouse_Enabled() const { return mouse_enabled_; }

  // --- What the program did ----------------------------------------------

  struct Tone {
    int Hz = 0;
    int Ms = 0;
    bool operator==(const Tone&) const = default;
  };
  std::vector<Tone> Sounds;
  int Delayed_Ms = 0;
  int Updates = 0;
  int Restores = 0;
  int Suspends = 0;
  int Resumes = 0;
  // Updates that sent the whole screen (the first, and the first after a
  // hand-over).
  int Full_Repaints = 0;

  // How the terminal stands now, as a child program would find it.
  struct Terminal_Modes {
    bool Full_Screen = true;  // the program's screen (else the normal one)
    bool Raw_Input = true;    // keys as they come (else the input modes of the start)
    bool Mouse_Reporting = false;
    bool operator==(const Terminal_Modes&) const = default;
  };
  Terminal_Modes Modes() const;

  // The screen as text: one string per row holding the cells' characters
  // as code page 437 bytes ("?" for a character it does not have).
  std::vector<std::string> Text_Rows() const;
  // The attributes: one string per row, two upper-case hex digits per cell.
  std::vector<std::string> Attr_Rows() const;
  // One row of Text_Rows.
  std::string Text_Row(int row) const;
  // One row as UTF-8, every cell's character as it is.
  std::string Utf8_Row(int row) const;

 private:
  struct Scripted_Input {
    bool Is_Key = true;
    host::Bios_Key Key;
    host::Mouse_Event Mouse;  // a decoded report: buttons follow from the state then
    bool Absolute = false;    // a pushed report: x, y, buttons as given
    int X = 0, Y = 0, Buttons = 0;
    host::Terminal_Size Resize{};  // a new size of the terminal, when Cols is not 0
    uint32_t Wait = 0;             // ticks still to pass before the read
    bool Joined = false;  // arrives in the same read as the input before
  };
  void Tick();
  // Takes the next read of the script (its wait must have passed).
  void Take_Read();
  void Arrive(const Scripted_Input& in);
  void Arrive_Mouse(int x, int y, int buttons);
  bool Mouse_Reporting() const { return mouse_present_ && mouse_enabled_ && !suspended_ && !restored_; }

  host::Video_Memory video_;
  std::deque<Scripted_Input> script_;
  std::deque<host::Bios_Key> keys_;  // arrived, not yet read
  uint32_t ticks_ = 0;
  long idle_polls_ = 0;
  bool mouse_present_ = false;
  bool mouse_enabled_ = false;
  bool suspended_ = false;
  bool restored_ = false;
  bool repaint_ = true;
  host::Mouse_Track mouse_;
};

}  // namespace testing_support
