// Terminal input bytes to BIOS key pairs and mouse reports. A pure function
// over the bytes that have arrived, so it can be tested with a table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/console.h"

namespace host {

struct Terminfo;

// The keys that arrive as escape sequences, before modifiers are applied.
enum class Named_Key { None, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
                       Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del, Tab, Enter };

// Modifier bits, as the terminals count them (their parameter value - 1).
constexpr int Mod_Shift = 1, Mod_Alt = 2, Mod_Ctrl = 4;

// One sequence of a terminal and the key it stands for.
struct Key_Binding {
  std::string Bytes;
  Named_Key Key = Named_Key::None;
  int Mods = 0;
};

// The families of terminals whose keys differ where their terminfo entries
// say nothing or say it differently: which F-key numbers are the shifted
// ones, and the sequences sent outside keypad-transmit mode.
enum class Terminal_Family { Xterm, Rxvt, St, Linux_Console };

// How one terminal sends its keys. Built once, when a program takes the
// full screen, from $TERM and its terminfo entry.
struct Key_Profile {
  Terminal_Family Family = Terminal_Family::Xterm;
  // The terminal's own sequences, the first of equal ones winning; checked
  // before the general xterm-style reading of a sequence.
  std::vector<Key_Binding> Bindings;
  // The terminal said who it is: it writes each key's bytes (an Alt key's
  // ESC prefix included) at once, so a lone ESC at the end of what has
  // arrived is the Esc key, with no wait for more.
  bool Keys_Arrive_Whole = false;
  // xterm: Alt keys must be asked for as an ESC prefix (otherwise they come
  // as accented letters).
  bool Ask_Alt_As_Esc = false;
  // The byte of the Backspace key (the terminal's erase character); the
  // other of 8 and 127 is Ctrl+Backspace.
  uint8_t Erase = 0x7F;
};

// The profile of terminal `term` (the value of $TERM) with its terminfo
// entry, if one was found.
Key_Profile Make_Key_Profile(std::string_view term, const Terminfo* info);

// The profile used where nothing is known of the terminal: the xterm table.
const Key_Profile& Default_Key_Profile();

// One mouse report from the terminal (SGR mode), in 0-based cells.
struct Mouse_Event {
  int Col = 0;
  int Row = 0;
  int Button = 0;       // 0 left, 1 middle, 2 right, 3 none (motion without a button)
  bool Press = false;   // press (or drag) as against release
  bool Motion = false;  // the pointer moved
};

struct Input_Event {
  enum class Event_Kind { None, Key, Mouse };
  Event_Kind Kind = Event_Kind::None;
  Bios_Key Key;
  Mouse_Event Mouse;
};

// Whether more bytes of the input may still come to finish a sequence.
enum class More_Input { May_Follow, None };

// Decodes the first event at the start of `bytes` into `out` and returns the
// number of bytes it took. Returns 0 when the bytes could still be the start
// of a longer sequence (a lone ESC, half a CSI sequence) and more may follow:
// the caller waits a few milliseconds for more and, if none come, calls
// again with More_Input::None, which decides with what is there (a lone ESC
// is the Esc key). A sequence that it does not know is consumed whole with
// out.kind == None, so its bytes never reach the program as letters.
size_t Decode_Input(std::string_view bytes, More_Input more, Input_Event& out,
                    const Key_Profile& profile = Default_Key_Profile());

}  // namespace host
