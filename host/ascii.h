// The one letter-case fold of the suite: only the ASCII letters a-z and A-Z
// change; every other byte (the upper half of the code page included) stays.
#pragma once

#include <string>
#include <string_view>

namespace host {

constexpr char Upper_Ascii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
constexpr char Lower_Ascii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
constexpr bool Is_Ascii_Letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

inline std::string Upper_Ascii(std::string_view text) {
  std::string s(text);
  for (char& c : s) c = Upper_Ascii(c);
  return s;
}

inline std::string Lower_Ascii(std::string_view text) {
  std::string s(text);
  for (char& c : s) c = Lower_Ascii(c);
  return s;
}

inline bool Equal_Ignoring_Case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Upper_Ascii(a[i]) != Upper_Ascii(b[i])) return false;
  return true;
}

}  // namespace host
