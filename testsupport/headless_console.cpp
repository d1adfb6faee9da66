/*
 * Stands in for a terminal: it replays a script of inputs (keys, byte sequences decoded into keys
 * and mouse reports, absolute mouse moves, resizes) to the program under test, and keeps a grid of
 * cells that tests read back as CP437 text, UTF-8 or hex attributes. Entries wait in script_ until
 * a poll (Key_Waiting), a blocking read (Read_Key) or a wait (Wait_Input) spends each entry's Wait
 * as ticks and then hands it to Arrive, which calls the hooks and fills keys_ or the mouse
 * tracker. Entries marked Joined arrive together with the one before them. When the script runs
 * out, or a loop keeps polling without progress, No_More_Keys is thrown so that a test ends
 * instead of hanging.
 */
#include "testsupport/headless_console.h"

#include "host/cp437.h"
#include "host/text_encoding.h"

namespace testing_support {

using host::Bios_Key;
using host::Input_Event;
using host::Input_Note;
using host::Mouse_Status;

namespace {
// A polling loop that sees no key this many times in a row has nothing left
// to wait for in a script; end it rather than spin.
constexpr long Max_Idle_Polls = 1'000'000;
}  // namespace

Headless_Console::Headless_Console(int rows, int cols) : video_(rows, cols) {}

void Headless_Console::Update() {
  ++Updates;
  // repaint_ is set by a resize or a Resume, so Full_Repaints counts the Updates that follow one
  // of those.
  if (repaint_) {
    ++Full_Repaints;
    repaint_ = false;
  }
}

void Headless_Console::Tick() {
  ++ticks_;
  // While a child program has the terminal the program waits for the child,
  // not for input: its tick work does not run.
  if (On_Tick && !suspended_) On_Tick(ticks_);
}

void Headless_Console::Advance_Ticks(uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) Tick();
}

void Headless_Console::Arrive_Mouse(int x, int y, int buttons) {
  if (!Mouse_Reporting()) return;
  mouse_.Arrive(x, y, buttons, On_Input);
}

void Headless_Console::Arrive(const Scripted_Input& in) {
  if (in.Resize.Cols != 0) {
    repaint_ = true;
    // A size that Check_Terminal_Size rejects still forces a repaint but never reaches On_Resize.
    if (On_Resize && host::Check_Terminal_Size(in.Resize).empty()) On_Resize(in.Resize);
  } else if (in.Is_Key) {
    if (in.Key.Ch == Break_Char && On_Break) On_Break();
    Input_Note note;
    note.Key = true;
    // The break hook runs even when On_Input refuses the key; a refused key is dropped, not
    // queued.
    if (!On_Input || On_Input(note)) keys_.push_back(in.Key);
  } else if (in.Absolute) {
    Arrive_Mouse(in.X, in.Y, in.Buttons);
  } else {
    // Relative reports give cells; times 8 gives the pixel position, e.g. column 10, row 3 arrives
    // as (80, 24).
    Arrive_Mouse(in.Mouse.Col * 8, in.Mouse.Row * 8, Buttons_After(mouse_.Latest().Buttons, in.Mouse));
  }
}

void Headless_Console::Take_Read() {
  // Each input leaves the script before it arrives: a hook that ends the
  // program on it (On_Break) leaves it taken, as a terminal would.
  do {
    Scripted_Input in = script_.front();
    script_.pop_front();
    Arrive(in);
  } while (!script_.empty() && script_.front().Joined);
}

bool Headless_Console::Key_Waiting() {
  if (!keys_.empty()) {
    idle_polls_ = 0;
    return true;
  }
  if (script_.empty() || mouse_.Pending()) {
    // Mouse reports not yet taken come before the next read.
    if (++idle_polls_ > Max_Idle_Polls) throw No_More_Keys();
    return false;
  }
  idle_polls_ = 0;
  // Each poll while the next read is not there yet is a tick of waiting.
  if (script_.front().Wait > 0) {
    // The wait is spent one tick per poll: with Wait 3, the first two polls only tick, and the
    // third ticks and takes the read.
    --script_.front().Wait;
    Tick();
  }
  if (script_.front().Wait == 0) Take_Read();
  return !keys_.empty();
}

Bios_Key Headless_Console::Read_Key() {
  Update();
  bool ticked = false;
  while (keys_.empty()) {
    if (script_.empty()) throw No_More_Keys();
    // A blocking read spends the whole wait at once rather than one tick per call.
    uint32_t wait = script_.front().Wait;
    script_.front().Wait = 0;
    Advance_Ticks(wait);
    ticked = ticked || wait > 0;
    Take_Read();
  }
  // A key that needed no waiting still costs one tick, so On_Tick runs at least once per key read.
  if (!ticked) Tick();
  idle_polls_ = 0;
  Bios_Key k = keys_.front();
  keys_.pop_front();
  mouse_.Catch_Up();
  return k;
}

void Headless_Console::Wait_Input() {
  Update();
  if (!keys_.empty() || mouse_.Pending()) {
    // A loop that keeps waiting without taking what is there would spin.
    if (++idle_polls_ > Max_Idle_Polls) throw No_More_Keys();
    return;
  }
  while (keys_.empty() && !mouse_.Pending()) {
    if (script_.empty()) throw No_More_Keys();
    uint32_t wait = script_.front().Wait;
    script_.front().Wait = 0;
    Advance_Ticks(wait);
    Take_Read();
  }
}

void Headless_Console::Delay(int ms) {
  Update();
  if (ms <= 0) return;
  Delayed_Ms += ms;
  // ms * 182 / 10000 counts 18.2 ticks a second, e.g. 1000 ms gives 18; the 64-bit product keeps
  // large delays from overflowing. Ticks added here skip Tick, so On_Tick does not run.
  ticks_ += uint32_t(int64_t(ms) * 182 / 10000);
}

void Headless_Console::Push_Key(Bios_Key key, uint32_t after_ticks) {
  Scripted_Input in;
  in.Key = key;
  in.Wait = after_ticks;
  script_.push_back(in);
}

void Headless_Console::Push_Resize(host::Terminal_Size size) {
  Scripted_Input in;
  in.Is_Key = false;
  in.Resize = size;
  script_.push_back(in);
}

void Headless_Console::Push_Text(std::string_view text) {
  for (char c : text) Push_Key(Bios_Key{uint8_t(c), 0});
}

void Headless_Console::Push_Bytes(std::string_view bytes, uint32_t after_ticks) {
  bool first = true;
  while (!bytes.empty()) {
    Input_Event ev;
    size_t used = host::Decode_Input(bytes, host::More_Input::None, ev);
    if (used == 0) break;
    bytes.remove_prefix(used);
    if (ev.Kind == Input_Event::Event_Kind::None) continue;
    Scripted_Input in;
    in.Is_Key = ev.Kind == Input_Event::Event_Kind::Key;
    in.Key = ev.Key;
    in.Mouse = ev.Mouse;
    // Only the first event of a byte sequence waits; the rest are Joined, so one Take_Read
    // delivers the whole sequence.
    in.Wait = first ? after_ticks : 0;
    in.Joined = !first;
    script_.push_back(in);
    first = false;
  }
}

void Headless_Console::Push_Mouse(int x, int y, int buttons, uint32_t after_ticks) {
  Scripted_Input in;
  in.Is_Key = false;
  in.Absolute = true;
  in.X = x;
  in.Y = y;
  in.Buttons = buttons;
  in.Wait = after_ticks;
  script_.push_back(in);
}

size_t Headless_Console::Keys_Left() const {
  size_t n = keys_.size();
  // Only key entries count; mouse and resize entries in the script do not.
  for (const Scripted_Input& in : script_) n += in.Is_Key ? 1 : 0;
  return n;
}

void Headless_Console::Set_Mouse(int x, int y, int buttons) { Arrive_Mouse(x, y, buttons); }

Mouse_Status Headless_Console::Mouse() {
  if (!Mouse_Reporting()) return Mouse_Status{};
  idle_polls_ = 0;
  return mouse_.Take();
}

void Headless_Console::Restore() {
  ++Restores;
  restored_ = true;
}

void Headless_Console::Suspend() {
  ++Suspends;
  suspended_ = true;
}

void Headless_Console::Resume() {
  ++Resumes;
  suspended_ = false;
  mouse_.Forget_Buttons();
  repaint_ = true;
}

Headless_Console::Terminal_Modes Headless_Console::Modes() const {
  Terminal_Modes m;
  // Restore sets restored_ and Resume does not clear it, so after a Restore these two modes stay
  // off.
  m.Full_Screen = m.Raw_Input = !suspended_ && !restored_;
  m.Mouse_Reporting = Mouse_Reporting();
  return m;
}

std::string Headless_Console::Text_Row(int row) const {
  std::string s;
  for (int c = 0; c < video_.Cols(); ++c) {
    const int byte = host::Unicode_To_Cp437(video_.Get(c, row).Ch);
    // Characters with no CP437 byte become Cp437_Replacement, so each row is exactly Cols bytes
    // long.
    s.push_back(byte >= 0 ? char(byte) : char(host::Cp437_Replacement));
  }
  return s;
}

std::string Headless_Console::Utf8_Row(int row) const {
  std::string s;
  for (int c = 0; c < video_.Cols(); ++c) host::Append_Utf8(s, video_.Get(c, row).Ch);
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
      uint8_t a = video_.Get(c, r).Attr;
      // Two hex digits per cell, high nibble first: attribute 0x1E gives "1E".
      s.push_back(hex[a >> 4]);
      s.push_back(hex[a & 15]);
    }
    rows.push_back(s);
  }
  return rows;
}

}  // namespace testing_support
