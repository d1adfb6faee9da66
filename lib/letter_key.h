// The letter key of a line: what tells two taglines apart as the same
// tagline, for the dupe deleter and for the taglines zph takes from a
// message.
#pragma once

#include <string>
#include <string_view>

namespace lib {

// The letters of a line in order, upper-cased, everything else (blanks,
// digits, punctuation, codes from 128 up) left out. A line without letters
// has the empty key.
std::string Letter_Key(std::string_view line);

}  // namespace lib
