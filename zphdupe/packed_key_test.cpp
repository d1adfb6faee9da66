#include "zphdupe/packed_key.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "lib/letter_key.h"

namespace {

using host::Text_Encoding;

int Sign(int v) { return (v > 0) - (v < 0); }

// The letter key of a line as the suite defines it; a carriage return
// before the line feed ends the line.
std::string Key_Of(std::string line, Text_Encoding file) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return lib::Letter_Key(line, file);
}

}  // namespace

TEST(Packed_Key, PackedPiecesOrderKeysAsTheKeysDo) {
  // Keys of few letters (so that they share long stretches) around the
  // borders of the pieces (6, 12, 24 and 25 letters), and pairs that differ
  // in one letter, in length by one, or only in case and punctuation. Their
  // letters are A to Z and, in UTF-8, letters beyond ASCII in upper and
  // lower case, one of four bytes and one that folds into A to Z; among them
  // characters beyond ASCII that are no letters, and now and then a byte
  // that makes the line code page 437 (or a character cut off, which does
  // not at the end of the line).
  std::mt19937 rng(11);
  const std::vector<std::string> ascii = {"a", "b", "A", "B", "a", "b"};
  const std::vector<std::string> beyond = {"\xC3\xA9", "\xC3\x89", "\xC3\x9F", "\xE2\x84\xAA",
                                           "\xCF\x83", "\xCF\x82", "\xCE\xA3", "\xF0\x90\x90\xA8"};
  const std::vector<std::string> other = {" ", ".", "1", "\r", "\xE2\x80\x94", "\xCC\x81"};
  for (Text_Encoding file : {Text_Encoding::Cp437, Text_Encoding::Utf8}) {
    SCOPED_TRACE(file == Text_Encoding::Utf8 ? "UTF-8" : "code page 437");
    const zphdupe::Line_Letters letters = zphdupe::Letters_Of_File(file);
    auto letters_of = [&](size_t count) {
      std::string line;
      const bool mixed = rng() % 2 == 0;
      for (size_t i = 0; i < count; ++i) {
        if (rng() % 3 == 0) line += other[rng() % other.size()];
        if (rng() % 200 == 0) line += rng() % 2 ? "\x82" : "\xE2\x80";
        line += mixed && rng() % 3 == 0 ? beyond[rng() % beyond.size()] : ascii[rng() % ascii.size()];
      }
      return line;
    };
    const size_t lengths[] = {0, 1, 5, 6, 7, 11, 12, 13, 23, 24, 25, 26, 36, 48, 49, 60};
    for (int i = 0; i < 20000; ++i) {
      const std::string a = letters_of(lengths[rng() % std::size(lengths)]);
      std::string b;
      switch (rng() % 4) {
        case 0: b = letters_of(lengths[rng() % std::size(lengths)]); break;
        case 1: b = a + letters_of(1); break;
        case 2: b = a + " ?"; break;  // the same key
        default:
          b = a;
          if (!b.empty()) {
            char& c = b[rng() % b.size()];
            c = c == 'a' ? 'b' : c == 'b' ? 'A' : c == '\x89' ? '\xA9' : c;
          }
      }
      const int want = Sign(Key_Of(a, file).compare(Key_Of(b, file)));
      const std::string ta = a + "\n", tb = b + "\n";
      ASSERT_EQ(
          Sign(zphdupe::Compare_Keys_From(ta.data(), ta.data(), letters, tb.data(), tb.data(), letters)),
          want)
          << testing::PrintToString(a) << " | " << testing::PrintToString(b);
      // The first letters are the top of the first piece, which leaves
      // the line where the rest of the key begins.
      const char* p = ta.data();
      const zphdupe::Key_Chunk first = zphdupe::Next_Key_Chunk(ta.data(), p, letters);
      EXPECT_LT(p, ta.data() + ta.size());
      const zphdupe::Packed_Letters top = zphdupe::Letters_Of(first);
      for (int n : {1, 3, 12})
        EXPECT_EQ(zphdupe::Key_Prefix(ta.data(), n, letters),
                  uint64_t(top >> (zphdupe::Letter_Bits * (zphdupe::Chunk_Letters - n))))
            << testing::PrintToString(a);
      // What a piece tells of the line is so, and the pieces are the same
      // with it as without.
      zphdupe::Line_Letters known = zphdupe::Known_After(first, letters);
      if (known == zphdupe::Line_Letters::Utf8) {
        std::string_view line(a);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        EXPECT_EQ(host::Line_Encoding(file, line), Text_Encoding::Utf8) << testing::PrintToString(a);
      }
      for (const char* q = p; first.Goes_On();) {
        const char* r = q;
        const zphdupe::Key_Chunk with = zphdupe::Next_Key_Chunk(ta.data(), q, known);
        ASSERT_EQ(with, zphdupe::Next_Key_Chunk(ta.data(), r, letters)) << testing::PrintToString(a);
        ASSERT_EQ(q, r);
        if (!with.Goes_On()) break;
        known = zphdupe::Known_After(with, known);
      }
    }
  }
}

TEST(Packed_Key, ALineOfAsciiIsPackedAlikeInEitherEncoding) {
  // The pieces of ASCII lines do not depend on the file's encoding, and a
  // letter beyond ASCII counts in UTF-8 only.
  const zphdupe::Line_Letters cp437 = zphdupe::Letters_Of_File(Text_Encoding::Cp437),
                              utf8 = zphdupe::Letters_Of_File(Text_Encoding::Utf8);
  for (const std::string& line :
       std::vector<std::string>{"The cat sat.", std::string(30, 'x') + " y", "", "42"}) {
    const std::string text = line + "\n";
    const char *p = text.data(), *q = text.data();
    EXPECT_EQ(zphdupe::Next_Key_Chunk(text.data(), p, cp437), zphdupe::Next_Key_Chunk(text.data(), q, utf8));
    EXPECT_EQ(p, q);
  }
  const std::string cafe = "caf\xC3\xA9\n", caf = "caf\n";
  EXPECT_EQ(zphdupe::Compare_Keys_From(cafe.data(), cafe.data(), cp437, caf.data(), caf.data(), cp437), 0);
  EXPECT_GT(zphdupe::Compare_Keys_From(cafe.data(), cafe.data(), utf8, caf.data(), caf.data(), utf8), 0);
}
