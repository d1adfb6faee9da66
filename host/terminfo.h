// The key strings and colours of a terminal's compiled terminfo entry, read
// straight from the file (the format of term(5): a small header, the names,
// the booleans, the numbers, the string offsets and table, then the optional
// section of extended capabilities such as "kLFT5" or "RGB"). No curses
// library is needed, and nothing is read until a full-screen program asks.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host {

struct Terminfo {
  // The string capabilities that are set, by their short names ("kf1",
  // "khome", "kDC", "kEND5"...): only the key capabilities are kept.
  std::vector<std::pair<std::string, std::string>> Keys;
  // The extended booleans that are set, by name ("RGB", "Tc", "XT"...); an
  // extended number or string named RGB (another way of saying it) is
  // listed here too.
  std::vector<std::string> Flags;
  // The number of colours ("colors"); -1 when the entry does not say.
  int Colors = -1;

  // The value of a capability; empty when it is not set.
  std::string_view Get(std::string_view name) const;
};

// Parses a compiled entry. False (and `out` empty) when the bytes are not
// one: a wrong magic number, sizes or offsets that point outside the data.
bool Parse_Terminfo(std::string_view data, Terminfo& out);

// Finds the entry of terminal `term` where the terminfo library would (the
// folder in $TERMINFO, ~/.terminfo, the folders of $TERMINFO_DIRS, then
// /etc/terminfo, /lib/terminfo and /usr/share/terminfo; in each the
// subfolder named by the first letter, or by its code in hex) and parses
// it. False when there is none, or `term` is not a plain name.
bool Load_Terminfo(const std::string& term, Terminfo& out);

}  // namespace host
