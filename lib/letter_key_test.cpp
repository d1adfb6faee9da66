#include "lib/letter_key.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using host::Text_Encoding;
constexpr Text_Encoding Ascii = Text_Encoding::Ascii, Cp437 = Text_Encoding::Cp437,
                        Utf8 = Text_Encoding::Utf8;

int Sign(int v) { return (v > 0) - (v < 0); }

struct Key_Case {
  std::string line;
  Text_Encoding file;
  std::string key;
};

const Key_Case Key_Cases[] = {
    {"The cat sat.", Cp437, "THECATSAT"},
    {"the CAT, sat!", Utf8, "THECATSAT"},  // ASCII lines have the same key in both
    {"123 ...", Utf8, ""},
    {"caf\x82 \x8E\x9A z", Cp437, "CAFZ"},  // code page 437: codes from 128 up are no letters
    {"CAF\xC3\x89", Cp437, "CAF"},          // nor are the bytes of a UTF-8 letter there
    {"Caf\xC3\xA9 au lait", Utf8,
     "CAF\xC3\x89"
     "AULAIT"},
    {"CAF\xC3\x89-AU-LAIT", Utf8,
     "CAF\xC3\x89"
     "AULAIT"},                             // a dupe of the line above
    {"caf\xC3\xA9", Ascii, "CAF\xC3\x89"},  // a file that began in ASCII: the line says what it is
    {"Stra\xC3\x9F"
     "e",
     Utf8,
     "STRA\xC3\x9F"
     "E"},                               // ß has no one-letter capital and stays
    {"\xE1\xBA\x9E", Utf8, "\xC3\x9F"},  // and the capital sharp s folds to it
    {"\xCE\xA3\xCE\xBF\xCF\x86\xCF\x8C\xCF\x82", Utf8,
     "\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x8C\xCE\xA3"},  // Greek, final sigma too
    {"\xCF\x83\xCE\x9F\xCE\xA6\xCE\x8C\xCE\xA3", Utf8, "\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x8C\xCE\xA3"},
    {"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82!", Utf8,
     "\xD0\x9F\xD0\xA0\xD0\x98\xD0\x92\xD0\x95\xD0\xA2"},  // Cyrillic
    {"\xD0\xBF\xD0\xA0\xD0\x98\xD0\x92\xD0\x95\xD0\xA2", Utf8,
     "\xD0\x9F\xD0\xA0\xD0\x98\xD0\x92\xD0\x95\xD0\xA2"},
    {"\xE6\xBC\xA2\xE5\xAD\x97 42", Utf8, "\xE6\xBC\xA2\xE5\xAD\x97"},  // letters without case
    {"e\xCC\x81t\xC3\xA9", Utf8, "ET\xC3\x89"},                         // a combining mark is no letter
    {"\xF0\x90\x90\xA8!", Utf8, "\xF0\x90\x90\x80"},                    // four bytes, folded to its capital
    {"\xE2\x84\xAA"
     "elvin",
     Utf8, "KELVIN"},  // the Kelvin sign folds into A-Z
    {"\xE2\x80\x9CQuoted\xE2\x80\x9D \xE2\x80\x94 ok", Utf8, "QUOTEDOK"},
    {"a\x82"
     "b",
     Utf8, "AB"},                                  // not valid UTF-8: the line is code page 437
    {"Caf\xC3\xA9 \x82", Utf8, "CAF"},             // and then no byte over 127 is a letter
    {"Caf\xC3\xA9\xE2\x80", Utf8, "CAF\xC3\x89"},  // a character cut off at the end is still UTF-8
};

TEST(Letter_Key, EveryLetterFoldedEverythingElseLeftOut) {
  for (const Key_Case& c : Key_Cases) {
    SCOPED_TRACE(testing::PrintToString(c.line));
    EXPECT_EQ(lib::Letter_Key(c.line, c.file), c.key);
  }
  // Compared without building the keys: the order of the keys' bytes.
  for (const Key_Case& a : Key_Cases)
    for (const Key_Case& b : Key_Cases) {
      if (a.file != b.file) continue;
      EXPECT_EQ(lib::Compare_Letter_Keys(a.line, b.line, a.file), Sign(a.key.compare(b.key)))
          << a.line << " / " << b.line;
    }
}

TEST(Letter_Key, OrderIsByTheFoldedCodePointsLetterByLetter) {
  // Ascending: the empty key, A to Z, then the letters beyond ASCII by code
  // point; a key before the longer ones it begins.
  const std::vector<std::string> ascending = {
      "--",
      "a",
      "Cafe",
      "caff",
      "Caf\xC3\xA9",  // É after F
      "CAF\xC3\x89S",
      "Zebra",
      "\xC3\x87"
      "a",  // Ç
      "\xC3\x89mile",
      "\xCE\xA9mega",  // Ω
      "\xD0\x9F\xD1\x80\xD0\xB8",
      "\xE6\xBC\xA2",
  };
  for (size_t i = 0; i + 1 < ascending.size(); ++i)
    EXPECT_LT(lib::Compare_Letter_Keys(ascending[i], ascending[i + 1], Utf8), 0)
        << ascending[i] << " / " << ascending[i + 1];
  EXPECT_EQ(lib::Compare_Letter_Keys("a-b", "AB", Cp437), 0);
  EXPECT_LT(lib::Compare_Letter_Keys("AB", "a b c", Cp437), 0);
  EXPECT_GT(lib::Compare_Letter_Keys("b", "a z", Cp437), 0);
}

TEST(Letter_Key_Of_Pieces, GivesTheKeyOfTheWholeLine) {
  // Lines made of letters and marks in both encodings, bytes that begin or
  // go on a character alone, and blanks, long enough to be keyed in parts,
  // cut into pieces anywhere; and keys too long to keep.
  const std::vector<std::string> parts = {
      "a",        "Z",    " ",    "..",  "\xC3\xA9", "\xE2\x84\xAA", "\xF0\x90\x90\xA8",
      "\xCC\x81", "\xC3", "\xA9", "\x82"};
  std::mt19937 rng(22);
  for (int round = 0; round < 3000; ++round) {
    std::string line;
    const size_t count = round % 10 == 0 ? 1500 + rng() % 2000 : rng() % 20;
    const bool valid_only = rng() % 2 == 0;
    for (size_t i = 0; i < count; ++i) line += parts[rng() % (valid_only ? 8 : parts.size())];
    const Text_Encoding file = std::vector<Text_Encoding>{Ascii, Cp437, Utf8}[rng() % 3];
    const size_t most = rng() % 4 == 0 ? rng() % 40 : 1 << 20;
    lib::Letter_Key_Of_Pieces pieces(file, most);
    for (size_t at = 0; at < line.size();) {
      const size_t n = std::min(line.size() - at, 1 + size_t(rng() % (rng() % 2 ? 8 : 5000)));
      pieces.Add(std::string_view(line).substr(at, n));
      at += n;
    }
    const std::string whole = lib::Letter_Key(line, file);
    const std::optional<std::string> got = pieces.Take();
    if (whole.size() > most) {
      EXPECT_FALSE(got.has_value()) << testing::PrintToString(line);
    } else {
      ASSERT_TRUE(got.has_value()) << testing::PrintToString(line);
      ASSERT_EQ(*got, whole) << testing::PrintToString(line);
    }
  }
  // Each Take begins a new line.
  lib::Letter_Key_Of_Pieces pieces(Utf8, 100);
  pieces.Add("caf\xC3");
  pieces.Add("\xA9 \x82");
  EXPECT_EQ(pieces.Take(), "CAF");
  pieces.Add("caf\xC3\xA9");
  EXPECT_EQ(pieces.Take(), "CAF\xC3\x89");
}

}  // namespace
