#include "host/unicode.h"

#include <gtest/gtest.h>

#include <string>

namespace host {
namespace {

TEST(Terminal_Columns, WideCombiningAndControlCharactersAreNotOneColumn) {
  const std::pair<char32_t, int> cases[] = {
      {U'a', 1},           {U'\u00E9', 1}, {U'\u2554', 1},     {U'\uFFFD', 1},
      {U'\u00AD', 1},  // the soft hyphen shows as a hyphen
      {U'\u6F22', 2},      {U'\u3000', 2}, {U'\U0001F600', 2}, {U'\U00020000', 2},
      {U'\U0001F1E9', 2},                                                        // a flag's letter
      {U'\u0301', 0},      {U'\u200D', 0}, {U'\uFE0F', 0},     {U'\u1161', 0},   // a Hangul vowel part
      {U'\u200F', 0},      {0x01, -1},     {0x85, -1},         {U'\u0378', -1},  // not assigned
      {U'\U0010FFFF', -1},
  };
  for (auto [c, columns] : cases) EXPECT_EQ(Terminal_Columns(c), columns) << std::hex << unsigned(c);
}

TEST(Is_Unicode_Letter, LettersOfEveryScriptAndNothingElse) {
  for (char32_t c : std::u32string(U"aZ\u00E9\u00DF\u0416\u03C2\u6F22\u02BC\u05D0\U00010428"))
    EXPECT_TRUE(Is_Unicode_Letter(c)) << std::hex << unsigned(c);
  for (char32_t c : std::u32string(U"1 -_'\u0301\u0663\U0001F600\u00B2\u20AC"))
    EXPECT_FALSE(Is_Unicode_Letter(c)) << std::hex << unsigned(c);
}

TEST(Unicode_Case, EachLetterHasItsOwnUpperLowerAndOneCase) {
  struct Case_Case {
    char32_t c, upper, lower, fold;
  };
  const Case_Case cases[] = {
      {U'a', U'A', U'a', U'A'},
      {U'Z', U'Z', U'z', U'Z'},
      {U'\u00E9', U'\u00C9', U'\u00E9', U'\u00C9'},  // é
      {U'\u00DF', U'\u00DF', U'\u00DF', U'\u00DF'},  // ß has no one-letter upper case
      {U'\u1E9E', U'\u1E9E', U'\u00DF', U'\u00DF'},  // capital sharp s
      {U'\u03C2', U'\u03A3', U'\u03C2', U'\u03A3'},  // final sigma
      {U'\u03C3', U'\u03A3', U'\u03C3', U'\u03A3'},
      {U'\u212A', U'\u212A', U'k', U'K'},                            // Kelvin sign
      {U'\u01C5', U'\u01C4', U'\u01C6', U'\u01C4'},                  // the title-case letter Dž
      {U'\u0130', U'\u0130', U'i', U'I'},                            // I with dot above
      {U'\u0131', U'I', U'\u0131', U'I'},                            // dotless i
      {U'\u00B5', U'\u039C', U'\u00B5', U'\u039C'},                  // micro sign
      {U'\u0436', U'\u0416', U'\u0436', U'\u0416'},                  // ж
      {U'\u0101', U'\u0100', U'\u0101', U'\u0100'},                  // pairs a step of two apart
      {U'\U00010428', U'\U00010400', U'\U00010428', U'\U00010400'},  // four bytes in UTF-8
      {U'1', U'1', U'1', U'1'},
      {U'\u6F22', U'\u6F22', U'\u6F22', U'\u6F22'},
  };
  for (const Case_Case& c : cases) {
    SCOPED_TRACE(std::to_string(unsigned(c.c)));
    EXPECT_EQ(Unicode_Upper(c.c), c.upper);
    EXPECT_EQ(Unicode_Lower(c.c), c.lower);
    EXPECT_EQ(Unicode_Fold(c.c), c.fold);
  }
}

TEST(Folded_Letter, IsTheFoldOfALetterAndNothingForTheRest) {
  // Every code point, those looked up in a table of their own among them.
  for (char32_t c = 0; c <= 0x10FFFF; ++c)
    ASSERT_EQ(Folded_Letter(c), Is_Unicode_Letter(c) ? Unicode_Fold(c) : 0) << unsigned(c);
}

}  // namespace
}  // namespace host
