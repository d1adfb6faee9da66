// What the bytes of a DOS text file mean beyond its lines' text: the byte
// that ends the text, the mark that may begin it, the line ends. The lines
// themselves are read by host/dos_lines.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace host {

// The byte that ends the text of a DOS file.
inline constexpr char Ctrl_Z = 0x1A;

// The byte-order mark that a UTF-8 file may begin with.
inline constexpr std::string_view Utf8_Bom = "\xEF\xBB\xBF";

// How many of the `size` bytes at `p`, read from a DOS text file, are text:
// those before the first Ctrl-Z, all of them without one.
inline size_t Text_Length(const char* p, size_t size) {
  const void* z = std::memchr(p, Ctrl_Z, size);
  return z ? size_t(static_cast<const char*>(z) - p) : size;
}

// Where the text of a file begins: after its byte-order mark, when it has
// one, else at 0. `start`: the first bytes of the file.
inline size_t Text_Start(std::string_view start) {
  return start.substr(0, Utf8_Bom.size()) == Utf8_Bom ? Utf8_Bom.size() : 0;
}

// A line's text without the carriage return of its line end.
inline std::string_view Without_Return(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// The number of line ends (LF) in the bytes [p, end). Whole files are
// counted on every "zph R", so this runs over blocks of 64 bytes that the
// compiler turns into vector compares, far faster than looking for each line
// end.
inline int64_t Count_Line_Ends(const char* p, const char* end) {
  int64_t n = 0;
  for (; end - p >= 64; p += 64) {
    uint8_t block = 0;
    for (int i = 0; i < 64; ++i) block = uint8_t(block + (p[i] == '\n'));
    n += block;
  }
  for (; p < end; ++p) n += *p == '\n';
  return n;
}

}  // namespace host
