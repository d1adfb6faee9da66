#include "host/key_decoder.h"

namespace host {

// Placeholder until the decoder lands: every byte is an ordinary key.
size_t Decode_Input(std::string_view bytes, bool, Input_Event& out) {
  out = Input_Event{};
  if (bytes.empty()) return 0;
  out.kind = Input_Event::Kind::Key;
  out.key = Bios_Key{static_cast<uint8_t>(bytes[0]), 0};
  return 1;
}

}  // namespace host
