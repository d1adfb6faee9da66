#include "zphdupe/letter_key.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "lib/letter_key.h"

namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

TEST(Letter_Key, KeepsOnlyTheLettersUpperCased) {
  EXPECT_EQ(lib::Letter_Key("The cat sat."), "THECATSAT");
  EXPECT_EQ(lib::Letter_Key("the CAT, sat!"), "THECATSAT");
  EXPECT_EQ(lib::Letter_Key("123 ..."), "");
  EXPECT_EQ(lib::Letter_Key("caf\x82 \x8e\x9a z"), "CAFZ");  // codes from 128 up are no letters
  EXPECT_EQ(zphdupe::Compare_Letter_Keys("a-b", "AB"), 0);
  EXPECT_LT(zphdupe::Compare_Letter_Keys("AB", "a b c"), 0);  // a shorter key first
  EXPECT_GT(zphdupe::Compare_Letter_Keys("b", "a z"), 0);
}

TEST(Letter_Key, PackedPiecesOrderKeysAsTheKeysDo) {
  // Keys of few letters around the borders of the pieces (12, 24 and 25
  // letters), and pairs that differ in one letter, in length by one, or
  // only in case and punctuation.
  std::mt19937 rng(11);
  auto letters_of = [&](size_t count) {
    std::string line;
    for (size_t i = 0; i < count; ++i) {
      if (rng() % 3 == 0) line += " .,1\r!"[rng() % 6];
      line += "abAB"[rng() % 4];
    }
    return line;
  };
  const size_t lengths[] = {0, 1, 11, 12, 13, 23, 24, 25, 26, 36, 48, 49, 60};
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
          c = c == 'a' ? 'b' : c == 'b' ? 'A' : c;
        }
    }
    const int want = Sign(lib::Letter_Key(a).compare(lib::Letter_Key(b)));
    EXPECT_EQ(Sign(zphdupe::Compare_Letter_Keys(a, b)), want) << a << " | " << b;
    const std::string ta = a + "\n", tb = b + "\n";
    ASSERT_EQ(Sign(zphdupe::Compare_Keys_From(ta.data(), tb.data())), want) << a << " | " << b;
    // The first letters are the top of the first piece.
    const char* p = ta.data();
    const zphdupe::Packed_Letters first = zphdupe::Letters_Of(zphdupe::Next_Key_Chunk(p));
    for (int n : {1, 3, 12})
      EXPECT_EQ(zphdupe::Key_Prefix(ta.data(), n),
                uint64_t(first >> (zphdupe::Letter_Bits * (zphdupe::Chunk_Letters - n))))
          << a;
  }
}
