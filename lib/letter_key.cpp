#include "lib/letter_key.h"

#include "host/ascii.h"

namespace lib {

std::string Letter_Key(std::string_view line) {
  std::string key;
  for (char c : line)
    if (host::Is_Ascii_Letter(c)) key += host::Upper_Ascii(c);
  return key;
}

}  // namespace lib
