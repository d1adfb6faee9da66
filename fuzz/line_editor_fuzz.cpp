// The line editor under any field and any keys: the first bytes place the
// field, choose its encoding and byte limit and give the pre-filled text,
// the rest are BIOS key pairs. It never faults, ends at Enter or Esc, gives
// the pre-filled text back on Esc and otherwise a text of at most 255
// characters without trailing blanks, within the byte limit unless the
// pre-filled text was already past it.
#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "lib/line_editor.h"
#include "lib/windows.h"
#include "testsupport/headless_console.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  const int x = data[0] % 80, y = data[1] % 25, max_len = 1 + data[2] % 80;
  const size_t initial_size = data[3] % 96;
  const host::Text_Encoding encoding = data[4] & 1 ? host::Text_Encoding::Utf8 : host::Text_Encoding::Cp437;
  const size_t max_bytes = 1 + data[4] / 2;
  data += 5;
  size -= 5;
  if (initial_size > size) return 0;
  const std::string initial(reinterpret_cast<const char*>(data), initial_size);
  data += initial_size;
  size -= initial_size;

  testing_support::Headless_Console console(25, 80);
  for (size_t i = 0; i + 1 < size; i += 2) console.Push_Key(host::Bios_Key{data[i], data[i + 1]});
  console.Push_Key(host::Bios_Key{13, 28});  // Enter, should the keys not end the edit
  lib::Windows w = lib::Start_Windows(console);
  bool escaped = false;
  const std::string result = lib::Edit_Line(w, console, x, y, initial, encoding, max_len, max_bytes, escaped);
  if (escaped) {
    FUZZ_CHECK(result == initial);
  } else if (result != initial) {
    FUZZ_CHECK(result.size() <= 255);
    FUZZ_CHECK(result.empty() || result.back() != ' ');
    FUZZ_CHECK(result.size() <= std::max(max_bytes, initial.size()));
  }
  return 0;
}
