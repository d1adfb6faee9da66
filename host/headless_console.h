// A Console without a terminal, for tests: video memory of a chosen size, a
// scripted queue of key presses, a clock that only moves when told to, a
// record of the tones played and a mouse whose state the test sets.
//
// Nothing here ever waits. Asking for a key when the script has run out
// throws No_More_Keys, so a test whose program wants more input than it was
// given fails at once instead of hanging.
#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/console.h"

namespace host {

// Thrown by Read_Key when the scripted keys are used up, and by Key_Waiting
// when a program polls an empty script far longer than any idle loop should.
struct No_More_Keys : std::runtime_error {
  No_More_Keys() : std::runtime_error("no more scripted keys") {}
};

class Headless_Console : public Console {
 public:
  explicit Headless_Console(int rows = 25, int cols = 80);

  Video_Memory& Video() override { return video_; }
  void Update() override { ++Updates; }
  bool Key_Waiting() override;
  Bios_Key Read_Key() override;
  uint32_t Ticks() override { return ticks_; }
  void Delay(int ms) override;
  void Sound(int hz, int ms) override { Sounds.push_back({hz, ms}); }
  void Enable_Mouse(bool on) override { mouse_enabled_ = on; }
  bool Mouse_Present() override { return mouse_present_; }
  Mouse_Status Mouse() override;
  void Restore() override { ++Restores; }

  // --- The script ---------------------------------------------------------

  // Queues a key press. It becomes available after `after_ticks` timer ticks
  // have passed (On_Tick runs on each of them); a Read_Key always lets at
  // least one tick pass.
  void Push_Key(Bios_Key key, uint32_t after_ticks = 0);
  // Queues plain characters, one key each (no decoding: "\r" is Enter).
  void Push_Text(std::string_view text);
  // Queues what the terminal would send, through the input decoder as if no
  // more bytes followed. Mouse reports move the scripted mouse.
  void Push_Bytes(std::string_view bytes);
  size_t Keys_Left() const { return keys_.size(); }

  // Lets `n` ticks pass, running On_Tick on each.
  void Advance_Ticks(uint32_t n);

  // The scripted mouse: whether a driver is there and where it is. While
  // mouse reporting is off, or without a mouse, Mouse() reports no buttons
  // at pixel (0, 0).
  void Set_Mouse_Present(bool present) { mouse_present_ = present; }
  void Set_Mouse(int x, int y, int buttons);
  void Add_Mouse_Releases(int n) { mouse_.releases += n; }
  void Add_Mouse_Motion(int dx, int dy);
  bool Mouse_Enabled() const { return mouse_enabled_; }

  // --- What the program did ----------------------------------------------

  struct Tone {
    int hz = 0;
    int ms = 0;
    bool operator==(const Tone&) const = default;
  };
  std::vector<Tone> Sounds;
  int Delayed_Ms = 0;
  int Updates = 0;
  int Restores = 0;

  // The screen as text: one string per row holding the character bytes.
  std::vector<std::string> Text_Rows() const;
  // The attributes: one string per row, two upper-case hex digits per cell.
  std::vector<std::string> Attr_Rows() const;
  // One row of Text_Rows.
  std::string Text_Row(int row) const;

 private:
  struct Scripted_Key {
    Bios_Key key;
    uint32_t wait;  // ticks still to pass before the key is there
  };
  void Tick();

  Video_Memory video_;
  std::deque<Scripted_Key> keys_;
  uint32_t ticks_ = 0;
  long idle_polls_ = 0;
  bool mouse_present_ = false;
  bool mouse_enabled_ = false;
  Mouse_Status mouse_;
};

}  // namespace host
