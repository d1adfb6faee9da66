// Which lines of a tagline file stay: the letter key, the sort by it, and the
// pick of one line out of every run of lines with equal keys.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "zphdupe/tagline_text.h"

namespace zphdupe {

// The order of two lines' letter keys (lib::Letter_Key: <0, 0, >0), without
// building them.
int Compare_Letter_Keys(std::string_view a, std::string_view b);

// Line numbers in an order where lines with equal keys stand next to each
// other, and where each run of equal keys begins.
struct Key_Order {
  host::Big_Vector<uint32_t> Lines;
  // Per position: 1 where the key differs from the one before.
  host::Big_Vector<uint8_t> New_Key;
};

// The lines sorted by letter key, in ascending byte order of the keys. Lines
// with equal keys keep the order they have in the file.
Key_Order Letter_Key_Order(const Text_Lines& lines);

// The order of a file that is already sorted (by an outside sort): the
// lines as they stand.
Key_Order Order_As_Is(const Text_Lines& lines);

// The lines that stay, in the order given. Of each run of equal keys the
// last line that is not empty stays; empty lines go, except that a file of
// nothing but empty lines keeps one.
host::Big_Vector<std::string_view> Survivors(const Text_Lines& lines, const Key_Order& order);

}  // namespace zphdupe
