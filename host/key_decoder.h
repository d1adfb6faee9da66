// Terminal input bytes to BIOS key pairs and mouse reports. A pure function
// over the bytes that have arrived, so it can be tested with a table.
#pragma once

#include <cstddef>
#include <string_view>

#include "host/console.h"

namespace host {

// One mouse report from the terminal (SGR mode), in 0-based cells.
struct Mouse_Event {
  int col = 0;
  int row = 0;
  int button = 0;       // 0 left, 1 middle, 2 right, 3 none (motion without a button)
  bool press = false;   // press (or drag) as against release
  bool motion = false;  // the pointer moved
};

struct Input_Event {
  enum class Kind { None, Key, Mouse } kind = Kind::None;
  Bios_Key key;
  Mouse_Event mouse;
};

// Decodes the first event at the start of `bytes` into `out` and returns the
// number of bytes it took. Returns 0 when the bytes could still be the start
// of a longer sequence (a lone ESC, half a CSI sequence): the caller waits a
// few milliseconds for more and, if none come, calls again with `final` set,
// which decides with what is there (a lone ESC is the Esc key). A sequence
// that it does not know is consumed whole with out.kind == None, so its bytes
// never reach the program as letters.
size_t Decode_Input(std::string_view bytes, bool final, Input_Event& out);

}  // namespace host
