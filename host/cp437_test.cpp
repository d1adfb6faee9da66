#include "host/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace host {
namespace {

TEST(Cp437, EveryByteHasItsOwnGlyphAndMapsBack) {
  std::set<char32_t> seen;
  for (int b = 1; b < 256; ++b) {
    char32_t u = Cp437_To_Unicode(uint8_t(b));
    EXPECT_TRUE(seen.insert(u).second) << "byte " << b << " shares its glyph";
    EXPECT_EQ(Unicode_To_Cp437(u), b) << "byte " << b;
    // The UTF-8 text is the same character.
    std::string_view s = Cp437_Utf8(uint8_t(b));
    char32_t back = s.size() == 1 ? char32_t(s[0])
                    : s.size() == 2 ? char32_t(((s[0] & 0x1F) << 6) | (s[1] & 0x3F))
                                    : char32_t(((s[0] & 0x0F) << 12) | ((s[1] & 0x3F) << 6) | (s[2] & 0x3F));
    EXPECT_EQ(back, u) << "byte " << b;
  }
  EXPECT_EQ(Cp437_To_Unicode(0), U' ');
}

TEST(Cp437, KnownGlyphs) {
  const std::pair<int, char32_t> cases[] = {
      {0x01, U'\u263A'}, {0x03, U'\u2665'}, {0x10, U'\u25BA'}, {0x1F, U'\u25BC'}, {0x7F, U'\u2302'},
      {0x80, U'\u00C7'}, {0x9E, U'\u20A7'}, {0xA4, U'\u00F1'}, {0xB0, U'\u2591'}, {0xB3, U'\u2502'},
      {0xBA, U'\u2551'}, {0xBB, U'\u2557'}, {0xBC, U'\u255D'}, {0xC8, U'\u255A'}, {0xC9, U'\u2554'},
      {0xCD, U'\u2550'}, {0xDB, U'\u2588'}, {0xE1, U'\u00DF'}, {0xE3, U'\u03C0'}, {0xFE, U'\u25A0'},
      {0xFF, U'\u00A0'}, {'A', U'A'},
  };
  for (auto [byte, glyph] : cases) EXPECT_EQ(Cp437_To_Unicode(uint8_t(byte)), glyph) << "byte " << byte;
  EXPECT_EQ(Unicode_To_Cp437(U'\u03B2'), 0xE1);  // beta typed for the sharp s
  EXPECT_EQ(Unicode_To_Cp437(U'\u20AC'), -1);    // the euro sign is not there
  EXPECT_EQ(Unicode_To_Cp437(U'\n'), -1);
}

TEST(Cp437, Utf8TextBecomesItsCodePage437Form) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain.tag", "plain.tag"},
      {"caf\xC3\xA9.tag", "caf\x82.tag"},                             // e acute
      {"\xC3\x84\xC3\x9F\xCE\xA9\xE2\x96\x91", "\x8E\xE1\xEA\xB0"},  // A umlaut, sharp s, Omega, light shade
      {"\xE6\x97\xA5\xE6\x9C\xAC.tag", "??.tag"},                    // no glyph
      {"\xF0\x9F\x98\x80!", "?!"},                                     // four bytes, no glyph
      {"tab\there\x7F", "tab?here?"},                                    // control characters
      {"\xFF.tag", "?.tag"},                                              // not UTF-8 at all
      {"caf\xC3", "caf?"},                                                // cut short at the end
      {"\xC3(x", "?(x"},                                                  // cut short inside
      {"\xC0\xAF\xE0\x80\xAF", "???"},                                // overlong forms
      {"\xED\xA0\x80", "?"},                                            // a surrogate
      {"\xF4\x90\x80\x80", "?"},                                       // past U+10FFFF
  };
  for (const auto& [utf8, cp437] : cases) EXPECT_EQ(Utf8_To_Cp437(utf8), cp437) << utf8;
}

}  // namespace
}  // namespace host
