// Terminal input as any bytes: the decoder takes every byte stream apart
// into events without a fault, never claims more bytes than there are, and
// always gets on when told that no more bytes will come.
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "host/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (!rest.empty()) {
    host::Input_Event event;
    size_t used = host::Decode_Input(rest, host::More_Input::May_Follow, event);
    if (used == 0) {
      // Half a sequence: the wait is over and it is decided with what is there.
      used = host::Decode_Input(rest, host::More_Input::None, event);
      FUZZ_CHECK(used > 0);
    }
    FUZZ_CHECK(used <= rest.size());
    if (event.Kind == host::Input_Event::Event_Kind::Mouse) {
      FUZZ_CHECK(event.Mouse.Col >= 0 && event.Mouse.Row >= 0);
      FUZZ_CHECK(event.Mouse.Button >= 0 && event.Mouse.Button <= 3);
    }
    rest.remove_prefix(used);
  }
  return 0;
}
