#include "zph/b1ff.h"

#include <gtest/gtest.h>

#include <string>

#include "zph/random.h"

namespace zph {
namespace {

// Seeds whose first two draws of 0..99 fall on known sides of 70.
constexpr uint32_t kLowLow = 5;     // 15, 17
constexpr uint32_t kLowHigh = 1;    // 3, 86
constexpr uint32_t kHighLow = 23;   // 72, 11
constexpr uint32_t kHighHigh = 24;  // 75, 94

TEST(B1FF_Translate, TestSeedsDrawAsAssumed) {
  auto draws = [](uint32_t seed) {
    Random r(seed);
    bool first = r.Next(100) > 70;
    bool second = r.Next(100) > 70;
    return std::pair{first, second};
  };
  EXPECT_EQ(draws(kLowLow), std::pair(false, false));
  EXPECT_EQ(draws(kLowHigh), std::pair(false, true));
  EXPECT_EQ(draws(kHighLow), std::pair(true, false));
  EXPECT_EQ(draws(kHighHigh), std::pair(true, true));
}

std::string Translate(std::string text, uint32_t seed = kHighHigh) {
  Random random(seed);
  B1FF_Translate(text, host::Text_Encoding::Cp437, random);
  return text;
}

// Results without "E" or "S": the same whatever the draws.
TEST(B1FF_Translate, FixedResults) {
  struct Case {
    std::string input, expected;
  } cases[] = {
      {"Thanks for nothing.", "THANX! 4 NOTHING."},
      {"Happy birthday to you", "HAPY BIRTHDAY 2 U"},
      {"Look at my cool car", "L00K AT MI K00L KR"},
      {"Why did you do that?", "WHY DID U DO THAT?\?!!"},
      {"That is a fact", "THAT IZ A FACT"},
      {"Phone book", "F1 B00K"},          // rule ONE runs before PH
      {"can't", "KN\"T"},                 // apostrophe step, then CA -> K
      {"a'b'c'd'f", "A\"B\"C\"D'F"},      // only three apostrophes change
      {"ann", "ANN"},                     // NN -> NNN, then NNN -> NN
      {"move", "MUV"},                    // OVE takes it before MOVE is looked for
      {"before", "B4"},
      {"Hi! Yo! ok?", "HI!!1!1!! YO! OK?\?!!"},  // only the first ! and ?
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Translate(c.input), c.expected) << "'" << c.input << "'";
  }
}

TEST(B1FF_Translate, RuleOrderAndRandomDigits) {
  struct Case {
    std::string input;
    uint32_t seed;
    std::string expected;
  } cases[] = {
      {"hello", kLowLow, "HELO"},
      {"hello", kHighLow, "H3LO"},
      // No EA before it: PLEASE -> PLEESE -> PLESE, never PLEEZ!.
      {"please", kLowLow, "PLESE"},
      // An earlier EA takes rule EA -> EE, so PLEASE survives to its rule.
      {"tea please", kLowLow, "TE PLEEZ!"},
      // LE  -> EL  and EL  -> LE  undo each other.
      {"little town", kLowLow, "LITLE TOWN"},
      // The apostrophe of YOU'RE comes after the apostrophe step.
      {"your cat", kLowLow, "U'RE KT"},
      // One draw for E, then one for S, each on the first occurrence; the
      // doubled-letter rule for S takes only the first SS.
      {"less esses", kLowLow, "LES ESSES"},
      {"less esses", kLowHigh, "LE5 ESSES"},
      {"less esses", kHighLow, "L3S ESSES"},
      {"less esses", kHighHigh, "L35 ESSES"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Translate(c.input, c.seed), c.expected) << "'" << c.input << "' seed " << c.seed;
  }
}

TEST(B1FF_Translate, DrawsOnlyForEAndS) {
  struct Case {
    std::string input;
    int draws;
  } cases[] = {{"", 0}, {"That is a fact", 0}, {"hello", 1}, {"sun", 1}, {"less", 2}};
  for (const auto& c : cases) {
    Random random(77), expected(77);
    for (int i = 0; i < c.draws; ++i) expected.Next(100);
    std::string text = c.input;
    B1FF_Translate(text, host::Text_Encoding::Cp437, random);
    EXPECT_EQ(random.Seed_Value(), expected.Seed_Value()) << "'" << c.input << "'";
  }
}

TEST(B1FF_Translate, GrowsPastTaglineLengthAndStopsAt255) {
  // A full tagline of ! and ? grows by 9 and is handed on whole.
  std::string full = std::string(38, '!') + std::string(38, '?');
  std::string grown = Translate(full);
  EXPECT_EQ(grown, "!!1!1!!" + std::string(37, '!') + "?\?!!" + std::string(37, '?'));
  EXPECT_EQ(grown.size(), 85u);

  struct Case {
    std::string input, expected;
  } cases[] = {
      // Insertion at the limit keeps the first 255 characters.
      {"!" + std::string(254, '7'), "!!1!1!!" + std::string(248, '7')},
      {std::string(251, '7') + "fuck", std::string(251, '7') + "FUCK"},
      // A longer text is cut to 255 first.
      {std::string(300, '7'), std::string(255, '7')},
  };
  for (const auto& c : cases) {
    std::string out = Translate(c.input);
    EXPECT_EQ(out.size(), 255u);
    EXPECT_EQ(out, c.expected);
  }
}

// In UTF-8 only a to z are upper-cased and the rules touch ASCII alone; the
// limit counts characters, and a cut never leaves half of one.
TEST(B1FF_Translate, Utf8LettersStayAndTheLimitCountsCharacters) {
  std::string text = "d\xC3\xA9j\xC3\xA0 vu";
  Random random(kHighHigh);
  B1FF_Translate(text, host::Text_Encoding::Utf8, random);
  EXPECT_EQ(text, "D\xC3\xA9J\xC3\xA0 VU");

  std::string e_acutes;
  for (int i = 0; i < 250; ++i) e_acutes += "\xC3\xA9";
  text = e_acutes + "!";
  B1FF_Translate(text, host::Text_Encoding::Utf8, random);
  EXPECT_EQ(text, e_acutes + "!!1!1");  // 255 characters, 505 bytes
}

}  // namespace
}  // namespace zph
