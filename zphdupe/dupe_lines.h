// Which lines of an outside sort's output stay. The sort has put lines with
// equal letter keys next to each other, in an order of its own; the deleter
// takes that order as it stands.
#pragma once

#include <string_view>

#include "host/big_allocator.h"
#include "host/text_encoding.h"
#include "zphdupe/tagline_text.h"

namespace zphdupe {

// Of each run of neighbouring lines with equal keys, the last line that is
// not empty; empty lines go, except that a file of nothing but empty lines
// keeps one. `file`: the encoding of the tagline file the lines are of.
host::Big_Vector<std::string_view> Survivors(const Text_Lines& sorted, host::Text_Encoding file);

}  // namespace zphdupe
