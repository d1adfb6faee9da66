/*
 * Stands in for a console in tests. Keys come from a queue of scripted presses, the screen is read
 * back as text or hex attribute strings, and the clock moves only through Tick and Delay. Tick is
 * the one place that counts a tick and runs On_Tick; Read_Key, Key_Waiting and Advance_Ticks go
 * through it, while Delay moves the counter without it. Push_Bytes sends terminal bytes through
 * Decode_Input: keys become queue entries and mouse reports become Set_Mouse calls.
 */
#include "host/headless_console.h"

#include "host/key_decoder.h"

namespace host {

namespace {
// A polling loop that sees no key this many times in a row has nothing left
// to wait for in a script; end it rather than spin.
constexpr long Max_Idle_Polls = 1'000'000;
}  // namespace

Headless_Console::Headless_Console(int rows, int cols) : video_(rows, cols) {}

void Headless_Console::Tick() {
  ++ticks_;
  if (On_Tick) On_Tick();
}

void Headless_Console::Advance_Ticks(uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) Tick();
}

bool Headless_Console::Key_Waiting() {
  if (keys_.empty()) {
    // A poll that finds a key, and every key read, resets the count, so only more than 1,000,000
    // empty polls in a row throw.
    if (++idle_polls_ > Max_Idle_Polls) throw No_More_Keys();
    return false;
  }
  idle_polls_ = 0;
  // Each poll of a key that is not there yet is a tick of waiting.
  if (keys_.front().wait > 0) {
    --keys_.front().wait;
    Tick();
  }
  return keys_.front().wait == 0;
}

Bios_Key Headless_Console::Read_Key() {
  Update();
  if (keys_.empty()) throw No_More_Keys();
  idle_polls_ = 0;
  Scripted_Key next = keys_.front();
  keys_.pop_front();
  // The wait that polling has not yet spent is spent here, and a key that is already due still
  // costs one tick.
  uint32_t wait = next.wait > 0 ? next.wait : 1;
  Advance_Ticks(wait);
  return next.key;
}

void Headless_Console::Delay(int ms) {
  Update();
  if (ms <= 0) return;
  Delayed_Ms += ms;
  // This is 18.2 ticks a second with integer truncation: 1000 ms adds 18 ticks and 50 ms adds 0.
  // On_Tick does not run for these ticks.
  ticks_ += uint32_t(int64_t(ms) * 182 / 10000);
}

void Headless_Console::Push_Key(Bios_Key key, uint32_t after_ticks) {
  keys_.push_back({key, after_ticks});
}

void Headless_Console::Push_Text(std::string_view text) {
  for (char c : text) Push_Key(Bios_Key{uint8_t(c), 0});
}

void Headless_Console::Push_Bytes(std::string_view bytes) {
  while (!bytes.empty()) {
    Input_Event ev;
    size_t used = Decode_Input(bytes, true, ev);
    if (used == 0) break;
    bytes.remove_prefix(used);
    if (ev.kind == Input_Event::Kind::Key) {
      Push_Key(ev.key);
    } else if (ev.kind == Input_Event::Kind::Mouse) {
      // Button 0 maps to bit 1 and button 2 to bit 2; any other button changes no bit.
      int bit = ev.mouse.button == 0 ? 1 : ev.mouse.button == 2 ? 2 : 0;
      int buttons = mouse_.buttons;
      if (ev.mouse.press) {
        buttons |= bit;
      } else if (bit != 0 && !ev.mouse.motion) {
        buttons &= ~bit;
        ++mouse_.releases;
      }
      Set_Mouse(ev.mouse.col * 8, ev.mouse.row * 8, buttons);
    }
  }
}

void Headless_Console::Set_Mouse(int x, int y, int buttons) {
  // Motion adds up the moves from the last position until Mouse() reads and clears it.
  Add_Mouse_Motion(x - mouse_.x, y - mouse_.y);
  mouse_.x = x;
  mouse_.y = y;
  mouse_.buttons = buttons;
}

void Headless_Console::Add_Mouse_Motion(int dx, int dy) {
  mouse_.motion_x += dx;
  mouse_.motion_y += dy;
}

Mouse_Status Headless_Console::Mouse() {
  // Nothing is cleared on this path, so releases and motion gathered while reporting is off are
  // kept for later.
  if (!mouse_present_ || !mouse_enabled_) return Mouse_Status{};
  Mouse_Status now = mouse_;
  mouse_.releases = 0;
  mouse_.motion_x = 0;
  mouse_.motion_y = 0;
  return now;
}

std::string Headless_Console::Text_Row(int row) const {
  std::string s;
  for (int c = 0; c < video_.Cols(); ++c) s.push_back(char(video_.Get(c, row).ch));
  return s;
}

std::vector<std::string> Headless_Console::Text_Rows() const {
  std::vector<std::string> rows;
  for (int r = 0; r < video_.Rows(); ++r) rows.push_back(Text_Row(r));
  return rows;
}

std::vector<std::string> Headless_Console::Attr_Rows() const {
  static const char hex[] = "0123456789ABCDEF";
  std::vector<std::string> rows;
  for (int r = 0; r < video_.Rows(); ++r) {
    std::string s;
    for (int c = 0; c < video_.Cols(); ++c) {
      uint8_t a = video_.Get(c, r).attr;
      // The high nibble comes first, so attribute 0x1E becomes "1E".
      s.push_back(hex[a >> 4]);
      s.push_back(hex[a & 15]);
    }
    rows.push_back(s);
  }
  return rows;
}

}  // namespace host
