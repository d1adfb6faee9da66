#include "zphdupe/packed_key.h"

#include <array>
#include <cstring>
#include <string_view>

#include "host/ascii.h"

namespace zphdupe {

namespace {

using host::Text_Encoding;

constexpr int Half_Letters = 12;
constexpr uint8_t Line_End = 0x80;
constexpr uint8_t Beyond_Ascii = 0x40;

// Per byte: 1 to 26 for the letters A to Z in either case, Line_End for the
// line feed, Beyond_Ascii for a byte over 127 that may be part of a letter
// (in a file that is not code page 437), 0 for every other byte.
using Codes = std::array<uint8_t, 256>;
constexpr Codes Codes_For_Bytes(bool utf8) {
  Codes t{};
  for (int c = 0; c < 256; ++c)
    if (host::Is_Ascii_Letter(char(c))) t[size_t(c)] = uint8_t(host::Upper_Ascii(char(c)) - 'A' + 1);
  if (utf8)
    for (int c = 0x80; c < 256; ++c) t[size_t(c)] = Beyond_Ascii;
  t['\n'] = Line_End;
  return t;
}
constexpr Codes Cp437_Codes = Codes_For_Bytes(false);
constexpr Codes Utf8_Codes = Codes_For_Bytes(true);

const Codes& Codes_Of(Line_Letters letters) {
  return letters == Line_Letters::Ascii_Only ? Cp437_Codes : Utf8_Codes;
}

// Packs up to `most` letters from `p` on, five bits each and left-aligned
// in 5 * most bits; stops after the last of them or at the line feed. False
// (and `p` anywhere) at a byte Beyond_Ascii.
inline bool Pack(const Codes& codes, const char*& p, int most, int& taken, uint64_t& packed) {
  uint64_t bits = 0;
  int n = 0;
  for (; n < most; ++p) {
    const uint8_t c = codes[static_cast<unsigned char>(*p)];
    if (c & (Line_End | Beyond_Ascii)) {
      if (c == Line_End) break;
      return false;
    }
    // Without a jump on letter or not, which no processor guesses well.
    const bool letter = c != 0;
    bits = (bits << (letter ? 5 : 0)) | c;
    n += letter;
  }
  taken = n;
  packed = bits << (5 * (most - n));
  return true;
}

// The piece from `p` on of a line read a byte at a time, A to Z its only
// letters; false at a byte Beyond_Ascii.
inline bool Ascii_Chunk(const Codes& codes, const char*& p, Key_Chunk& chunk) {
  chunk = {0, 0};
  int taken = 0;
  if (!Pack(codes, p, Half_Letters, taken, chunk.High)) return false;
  if (taken < Half_Letters) return true;
  uint64_t low = 0;
  if (!Pack(codes, p, Half_Letters, taken, low)) return false;
  chunk.Low = low << 1;
  if (taken < Half_Letters) return true;
  for (;; ++p) {
    const uint8_t c = codes[static_cast<unsigned char>(*p)];
    if (c == Line_End) return true;
    if (c == Beyond_Ascii) return false;
    if (c != 0) break;
  }
  chunk.Low |= 1;
  return true;
}

// The piece from byte `at` on of a line of valid UTF-8; `at` moves as `p`
// does.
Key_Chunk Utf8_Chunk(std::string_view line, size_t& at) {
  size_t before = at;
  char32_t letter = host::Next_Letter(line, at, Text_Encoding::Utf8);
  if (letter == 0) return {0, 0};
  Key_Chunk chunk{0, 0};
  int n = 0;
  if (letter < 0x80) {
    // A to Z (a letter beyond ASCII may fold into them, as the Kelvin sign
    // does), up to the first letter beyond.
    Packed_Letters bits = 0;
    while (true) {
      bits = (bits << Letter_Bits) | (letter - 'A' + 1);
      ++n;
      before = at;
      letter = host::Next_Letter(line, at, Text_Encoding::Utf8);
      if (letter == 0 || n == Chunk_Letters) break;
      if (letter >= 0x80) {
        bits = (bits << Letter_Bits) | Beyond_Z;
        ++n;
        break;
      }
    }
    bits <<= Letter_Bits * (Chunk_Letters - n);
    chunk.High = uint64_t(bits >> 60);
    chunk.Low = uint64_t(bits & ((Packed_Letters(1) << 60) - 1)) << 1;
  } else {
    Packed_Letters bits = 0;
    while (true) {
      bits = (bits << Code_Point_Bits) | letter;
      ++n;
      before = at;
      letter = host::Next_Letter(line, at, Text_Encoding::Utf8);
      if (letter == 0 || n == Wide_Letters) break;
    }
    bits <<= Code_Point_Bits * (Wide_Letters - n);
    chunk.High = Wide_Mark | uint64_t(bits >> 63);
    chunk.Low = uint64_t(bits & ((Packed_Letters(1) << 63) - 1)) << 1;
  }
  if (letter != 0) {
    chunk.Low |= 1;
    at = before;
  }
  return chunk;
}

// The piece from `p` on of a line with a byte over 127, in a file that is
// not code page 437: the line is checked whole, as zph checks it, unless it
// is known to be UTF-8.
[[gnu::noinline]] Key_Chunk Chunk_Beyond_Ascii(const char* line, const char*& p, Line_Letters letters) {
  const char* feed = static_cast<const char*>(rawmemchr(p, '\n'));
  std::string_view text(line, size_t(feed - line));
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  Key_Chunk chunk{0, 0};
  if (letters != Line_Letters::Utf8 &&
      host::Line_Encoding(Text_Encoding::Utf8, text) != Text_Encoding::Utf8) {
    Ascii_Chunk(Cp437_Codes, p, chunk);  // no byte is Beyond_Ascii there
    return chunk;
  }
  size_t at = size_t(p - line);
  chunk = Utf8_Chunk(text, at);
  p = line + at;
  return chunk;
}

}  // namespace

Key_Chunk Next_Key_Chunk(const char* line, const char*& p, Line_Letters letters) {
  const char* start = p;
  Key_Chunk chunk;
  if (Ascii_Chunk(Codes_Of(letters), p, chunk)) return chunk;
  p = start;
  return Chunk_Beyond_Ascii(line, p, letters);
}

int Compare_Keys_From(const char* a_line, const char* a, Line_Letters a_letters, const char* b_line,
                      const char* b, Line_Letters b_letters) {
  while (true) {
    const Key_Chunk ca = Next_Key_Chunk(a_line, a, a_letters), cb = Next_Key_Chunk(b_line, b, b_letters);
    if (ca != cb) return ca < cb ? -1 : 1;
    if (!ca.Goes_On()) return 0;
    a_letters = Known_After(ca, a_letters);
    b_letters = Known_After(cb, b_letters);
  }
}

uint64_t Key_Prefix(const char* line, int count, Line_Letters letters) {
  const char* p = line;
  int taken = 0;
  uint64_t packed = 0;
  if (Pack(Codes_Of(letters), p, count, taken, packed)) return packed;
  p = line;
  const Key_Chunk first = Chunk_Beyond_Ascii(line, p, letters);
  return uint64_t(Letters_Of(first) >> (Letter_Bits * (Chunk_Letters - count)));
}

}  // namespace zphdupe
