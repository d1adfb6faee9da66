#include "zphdupe/dupe_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "lib/letter_key.h"

namespace {

using Lines = std::vector<std::string>;

std::string Join(const Lines& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

Lines As_Strings(const host::Big_Vector<std::string_view>& kept) {
  return Lines(kept.begin(), kept.end());
}

// What the own sort leaves of a file.
Lines Dedupe(const Lines& file) {
  zphdupe::Text_Lines text = zphdupe::Text_Lines_Of(Join(file));
  return As_Strings(zphdupe::Survivors(text, zphdupe::Letter_Key_Order(text)));
}

// The same by the plain definition: of the lines with equal keys the last
// one that is not empty, in key order; one empty line for a file of nothing
// else.
Lines Model(const Lines& file) {
  std::map<std::string, std::string> last;
  for (const std::string& l : file)
    if (!l.empty()) last[lib::Letter_Key(l)] = l;
  Lines out;
  for (auto& [key, line] : last) out.push_back(line);
  if (out.empty() && !file.empty()) out.push_back("");
  return out;
}

}  // namespace

TEST(LetterKey, KeepsOnlyTheLettersUpperCased) {
  EXPECT_EQ(lib::Letter_Key("The cat sat."), "THECATSAT");
  EXPECT_EQ(lib::Letter_Key("the CAT, sat!"), "THECATSAT");
  EXPECT_EQ(lib::Letter_Key("123 ..."), "");
  EXPECT_EQ(lib::Letter_Key("caf\x82 \x8e\x9a z"), "CAFZ");  // codes from 128 up are no letters
  EXPECT_EQ(zphdupe::Compare_Letter_Keys("a-b", "AB"), 0);
  EXPECT_LT(zphdupe::Compare_Letter_Keys("AB", "a b c"), 0);  // a shorter key first
  EXPECT_GT(zphdupe::Compare_Letter_Keys("b", "a z"), 0);
}

TEST(OwnSort, SmallFiles) {
  const std::string long_a = std::string(299, 'x') + "a";
  const std::string long_b = std::string(299, 'x') + "b";
  struct Case {
    const char* what;
    Lines file, kept;
  };
  const Case cases[] = {
      {"equal keys, other punctuation: the later one stays",
       {"the CAT, sat!", "Zebra", "The cat sat."}, {"The cat sat.", "Zebra"}},
      {"the empty key sorts first and differs from 'A'", {"B", "123", "A"}, {"123", "A", "B"}},
      {"'123' and '...' share the empty key", {"123", "..."}, {"..."}},
      {"empty lines in the middle and at the end go", {"b", "", "a", ""}, {"a", "b"}},
      {"an empty line never replaces a tagline", {"42", ""}, {"42"}},
      {"a file of empty lines keeps one", {"", "", ""}, {""}},
      {"one line", {"only"}, {"only"}},
      {"zero bytes", {}, {}},
      {"300 characters: kept whole, keyed on the whole line", {long_b, long_a, long_a + "!"},
       {long_a + "!", long_b}},
      {"letter case and blanks do not count", {"A B", "ab", "a  b"}, {"a  b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Dedupe(c.file), c.kept) << c.what;
}

TEST(OwnSort, AgreesWithThePlainDefinitionOnManyLines) {
  // Few letters, so that many keys are equal or share long beginnings
  // (past the packed chunks of 24 letters), and enough lines for the sort to
  // spread over several threads.
  std::mt19937 rng(42);
  const char alphabet[] = "abAB .!12";
  for (size_t count : {size_t(1000), size_t(300000)}) {
    Lines file;
    for (size_t i = 0; i < count; ++i) {
      std::string line;
      if (i % 7 == 0 && !file.empty()) {
        line = file[rng() % file.size()];  // a copy, perhaps changed in its blanks
        if (rng() % 2) line += " ";
      } else {
        size_t length = std::vector<size_t>{0, 3, 23, 24, 25, 26, 49, 60}[rng() % 8];
        for (size_t k = 0; k < length; ++k) line += alphabet[rng() % (sizeof alphabet - 1)];
      }
      file.push_back(line);
    }
    EXPECT_EQ(Dedupe(file), Model(file)) << count << " lines";
  }
}

TEST(OutsideSortOrder, KeepsTheLastLineOfEachRunAsGiven) {
  // An outside sort's output is taken in its own order: runs of equal keys
  // as they stand.
  zphdupe::Text_Lines text = zphdupe::Text_Lines_Of(Join({"", "123", "A.", "a!", "", "b", "B?"}));
  EXPECT_EQ(As_Strings(zphdupe::Survivors(text, zphdupe::Order_As_Is(text))),
            (Lines{"123", "a!", "B?"}));
}
