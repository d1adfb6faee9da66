#include "host/cp437.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace host {
namespace {

// The glyphs of bytes 0-31: blank, faces, card suits, bullets, the male and
// female signs, notes, sun, pointers, arrows.
constexpr char32_t Low_Glyphs[32] = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
};

// The glyphs of bytes 128-255: accented letters and currency, box drawing
// and shades, Greek letters and mathematical signs.
constexpr char32_t High_Glyphs[128] = {
    // 80-8F
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    // 90-9F
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    // A0-AF
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    // B0-BF
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    // C0-CF
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    // D0-DF
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    // E0-EF
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    // F0-FF
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0',
};

constexpr char32_t Glyph(int byte) {
  if (byte < 32) return Low_Glyphs[byte];
  if (byte == 127) return U'\u2302';
  if (byte < 128) return char32_t(byte);
  return High_Glyphs[byte - 128];
}

struct Utf8_Glyph {
  char Bytes[4] = {};
  uint8_t Size = 0;
};

constexpr Utf8_Glyph Encode(char32_t c) {
  Utf8_Glyph g;
  if (c < 0x80) {
    g.Bytes[0] = char(c);
    g.Size = 1;
  } else if (c < 0x800) {
    g.Bytes[0] = char(0xC0 | (c >> 6));
    g.Bytes[1] = char(0x80 | (c & 0x3F));
    g.Size = 2;
  } else {
    g.Bytes[0] = char(0xE0 | (c >> 12));
    g.Bytes[1] = char(0x80 | ((c >> 6) & 0x3F));
    g.Bytes[2] = char(0x80 | (c & 0x3F));
    g.Size = 3;
  }
  return g;
}

constexpr std::array<Utf8_Glyph, 256> Utf8_Of = [] {
  std::array<Utf8_Glyph, 256> t{};
  for (int b = 0; b < 256; ++b) t[size_t(b)] = Encode(Glyph(b));
  return t;
}();

// Unicode -> byte, sorted by character for a binary search. Byte 0 is left
// out (its blank is byte 32's), and so are the printable ASCII characters,
// which map to themselves.
using Pair = std::pair<char32_t, uint8_t>;
constexpr Pair Aliases[] = {
    {U'\u03B2', 0xE1},  // Greek beta drawn as the sharp s
    {U'\u03BC', 0xE6},  // Greek mu, twin of the micro sign
    {U'\u2126', 0xEA},  // ohm sign
    {U'\u2205', 0xED},  // empty set, drawn as phi
    {U'\u2208', 0xEE},  // element of, drawn as epsilon
};
constexpr size_t Reverse_Size = 31 + 1 + 128 + std::size(Aliases);
constexpr std::array<Pair, Reverse_Size> Reverse = [] {
  std::array<Pair, Reverse_Size> t{};
  size_t n = 0;
  for (int b = 1; b < 32; ++b) t[n++] = {Glyph(b), uint8_t(b)};
  t[n++] = {Glyph(127), 127};
  for (int b = 128; b < 256; ++b) t[n++] = {Glyph(b), uint8_t(b)};
  for (const Pair& p : Aliases) t[n++] = p;
  std::sort(t.begin(), t.end());
  return t;
}();

}  // namespace

char32_t Cp437_To_Unicode(uint8_t byte) { return Glyph(byte); }

std::string_view Cp437_Utf8(uint8_t byte) {
  const Utf8_Glyph& g = Utf8_Of[byte];
  return {g.Bytes, g.Size};
}

int Unicode_To_Cp437(char32_t ch) {
  if (ch >= 0x20 && ch < 0x7F) return int(ch);
  auto it = std::lower_bound(Reverse.begin(), Reverse.end(), Pair{ch, 0},
                             [](const Pair& a, const Pair& b) { return a.first < b.first; });
  if (it != Reverse.end() && it->first == ch) return it->second;
  return -1;
}

namespace {

}  // namespace

Utf8_Char Decode_Utf8(std::string_view s) {
  const uint8_t lead = uint8_t(s[0]);
  if (lead < 0x80) return {lead, 1};
  const size_t n = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                   : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
  if (n == 0) return {-1, 1};
  int32_t c = lead & (0x7F >> n);
  for (size_t i = 1; i < n; ++i) {
    if (i >= s.size()) return {-1, i, true};
    if ((uint8_t(s[i]) & 0xC0) != 0x80) return {-1, i};
    c = (c << 6) | (uint8_t(s[i]) & 0x3F);
  }
  // Overlong forms, the surrogates and code points past U+10FFFF are no characters.
  const bool valid = (n != 3 || c >= 0x800) && (c < 0xD800 || c > 0xDFFF) && (n != 4 || c >= 0x10000) &&
                     c <= 0x10FFFF;
  return {valid ? c : -1, n};
}

std::string Utf8_To_Cp437(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const Utf8_Char ch = Decode_Utf8(text);
    int byte = ch.Code < 0 ? -1 : Unicode_To_Cp437(char32_t(ch.Code));
    out += char(byte < 0 ? Cp437_Replacement : uint8_t(byte));
    text.remove_prefix(ch.Length);
  }
  return out;
}

}  // namespace host
