#include "zph/case_transforms.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "zph/b1ff.h"
#include "zph/counter_byte.h"
#include "zph/random.h"

namespace zph {
namespace {

Counter_Reader Fixed_Counter(uint8_t r) {
  return [r] { return r; };
}

// Gives the bytes in turn (then 0) and counts the reads.
struct Counter_Sequence {
  std::vector<uint8_t> bytes;
  std::size_t reads = 0;
  Counter_Reader Reader() {
    return [this] { return reads < bytes.size() ? bytes[reads++] : (reads++, uint8_t(0)); };
  }
};

constexpr host::Text_Encoding Cp437 = host::Text_Encoding::Cp437, Utf8 = host::Text_Encoding::Utf8;

struct Plain_Case {
  void (*transform)(std::string&, host::Text_Encoding);
  const char* name;
  std::string input;
  std::string expected;
};

TEST(Case_Transforms, PlainTransforms) {
  const Plain_Case cases[] = {
      // Accented letters (cp437 130 and 133) are not letters here.
      {Upper_Case, "Upper", "d\x82j\x85 vu", "D\x82J\x85 VU"},
      {Upper_Case, "Upper", "a{|}~z\xA0", "A{|}~Z\xA0"},
      {Lower_Case, "Lower", "A[\\]^_`Z\x8E\x90", "a[\\]^_`z\x8E\x90"},
      {Lower_Case, "Lower", "Hello WORLD 42", "hello world 42"},
      {Switched_Case, "Switched", "Hello World", "hELLO wORLD"},
      {Switched_Case, "Switched", "\x80\x87@[`{", "\x80\x87@[`{"},
      {Backwards, "Backwards", "abc def", "fed cba"},
      {Backwards, "Backwards", "", ""},
      {Backwards, "Backwards", "x", "x"},
      {Proper_Case, "Proper", "hello, WORLD (again)", "Hello, World (Again)"},
      {Proper_Case, "Proper", "the end.next", "The End.Next"},
      {Proper_Case, "Proper", "wow!really", "Wow!really"},
      {Proper_Case, "Proper", "it's", "It's"},
      {Proper_Case, "Proper", "x-ray", "X-Ray"},
      {Proper_Case, "Proper", "2ND", "2nd"},
      {Proper_Case, "Proper", "\"quoted\" {brace} [sq] <ang>", "\"Quoted\" {Brace} [Sq] <Ang>"},
      {Proper_Case, "Proper", "a/B:C?D", "A/b:c?d"},
      {Proper_Case, "Proper", "\x82Xy \x85Z", "\x82xy \x85z"},
      {Proper_Case, "Proper", "", ""},
  };
  for (const auto& c : cases) {
    std::string text = c.input;
    c.transform(text, Cp437);
    EXPECT_EQ(text, c.expected) << c.name << " of '" << c.input << "'";
  }
}

TEST(Case_Transforms, RandomCaseFollowsTheRotatedSeed) {
  // Counter 80h gives seed 8080h: over nine rotations bit 0 is 1, 0 x7, 1,
  // so letters go keep, switch x7, keep; the seed starts again after nine.
  struct Case {
    uint8_t r;
    std::string input, expected;
  } cases[] = {
      {0x80, "abcdefghijklmnopqrst", "aBCDEFGHijKLMNOPQrsT"},
      {0x80, "ab, cd!", "aB, CD!"},
      {0xFF, "Mixed Case Stays", "Mixed Case Stays"},  // seed FFFFh keeps all
      {0x00, "Seed Zero Is One", "sEED zERO iS oNE"},  // seed 1 switches nine in a row
      {0x80, "1234 !?", "1234 !?"},
      {0x80, "", ""},
  };
  for (const auto& c : cases) {
    std::string text = c.input;
    Random_Case(text, Cp437, Fixed_Counter(c.r));
    EXPECT_EQ(text, c.expected) << "R=" << int(c.r) << " '" << c.input << "'";
  }
}

TEST(Case_Transforms, RandomCaseRenewsTheSeedAfterNineLetters) {
  Counter_Sequence seq{{0x80, 0x80, 0xFF, 0xFF}};
  std::string text = "abcdefghijkl";
  Random_Case(text, Cp437, seq.Reader());
  EXPECT_EQ(text, "aBCDEFGHijkl");
  EXPECT_EQ(seq.reads, 4u);

  // Two reads per seed; a new one only when a character follows the ninth
  // letter, whatever that character is.
  struct Case {
    std::string input;
    std::size_t reads;
  } cases[] = {{"", 2}, {"abcdefghi", 2}, {"abc def ghi", 2}, {"abcdefghi!", 4},
               {"abcdefghij", 4}, {std::string(18, 'a') + "b", 6}};
  for (const auto& c : cases) {
    Counter_Sequence count{{}};
    std::string t = c.input;
    Random_Case(t, Cp437, count.Reader());
    EXPECT_EQ(count.reads, c.reads) << "'" << c.input << "'";
  }
}

TEST(Case_Transforms, FreakyCaseLookAlikes) {
  // One counter value for all characters; choosers use R and 3 or R and 7.
  const std::string choosers = "AETaceinortu";
  struct Case {
    uint8_t r;
    std::string expected;
  } cases[] = {
      {0, "\x8F\xEE\xC2\x83\x87\x88\x8B\xEF\x95\xA9\xE7\xA3"},
      {1, "\x8E\x90\xCB\x84\x9B\x82\xA1\xA4\x93\xDA\xC5\x81"},
      {2, "\x92\xE4\xD1\x85\x87\x89\x8C\xB7\x94\xE2\xCE\x96"},
      {3, "\x8F\xEE\xC2\x86\x87\x8A\x8D\xD2\xA2\xA9\xE7\x97"},
      {4, "\x8F\xEE\xC2\xA0\x87\x88\x8B\xD6\xE5\xA9\xE7\xE6"},
      {5, "\x8E\x90\xCB\xA6\x9B\x82\xA1\xE3\xA7\xDA\xC5\xA3"},
      {6, "\x92\xE4\xD1\x83\x87\x89\x8C\xFC\xE8\xE2\xCE\xA3"},
      {7, "\x8F\xEE\xC2\x83\x87\x8A\x8D\xEF\xF8\xA9\xE7\xA3"},
      {0xF9, "\x8E\x90\xCB\x84\x9B\x82\xA1\xA4\x93\xDA\xC5\x81"},  // as R=1
  };
  for (const auto& c : cases) {
    std::string text = choosers;
    Freaky_Case(text, Cp437, Fixed_Counter(c.r));
    EXPECT_EQ(text, c.expected) << "R=" << int(c.r);
  }

  const std::string fixed = "BCFHJLNOPSUYdflvy?!";
  const std::string fixed_expected =
      "\xE1\x80\xD5\xD7\xF5\x9C\xA5\xE9\x9E\x24\x9A\x9D\xEB\x9F\xB3\x1F\x98\xA8\xAD";
  const std::string unchanged = "DGIKMQRVWXZbghjkmpqswxz0123456789 .,'\x82";
  for (int r = 0; r < 256; ++r) {
    std::string text = fixed + unchanged;
    Freaky_Case(text, Cp437, Fixed_Counter(uint8_t(r)));
    EXPECT_EQ(text, fixed_expected + unchanged) << "R=" << r;
  }
}

TEST(Case_Transforms, FreakyCaseReadsTheCounterOncePerCharacter) {
  Counter_Sequence seq{{1, 2, 3, 4}};
  std::string text = "ab a";
  Freaky_Case(text, Cp437, seq.Reader());
  EXPECT_EQ(text, "\x84" "b \xA0");
  EXPECT_EQ(seq.reads, 4u);
}

// Over many random taglines: no case transform changes the length, and the
// only changes are ASCII letters turned into the same letter in the other
// case.
TEST(Case_Transforms, PropertiesOverRandomTaglines) {
  Random gen(12345);
  Random counter_gen(999);
  Counter_Reader counter = [&counter_gen] { return uint8_t(counter_gen.Next(256)); };
  auto is_letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };

  struct Named {
    const char* name;
    std::function<void(std::string&)> apply;
  } case_transforms[] = {
      {"Upper", [](std::string& t) { Upper_Case(t, Cp437); }},
      {"Lower", [](std::string& t) { Lower_Case(t, Cp437); }},
      {"Switched", [](std::string& t) { Switched_Case(t, Cp437); }},
      {"Proper", [](std::string& t) { Proper_Case(t, Cp437); }},
      {"Random", [&](std::string& t) { Random_Case(t, Cp437, counter); }},
  };

  for (int n = 0; n < 2000; ++n) {
    std::string tag(std::size_t(gen.Next(77)), '\0');
    for (char& c : tag) {
      // Half the time a printable ASCII character, else any byte.
      c = gen.Next(2) ? char(32 + gen.Next(95)) : char(gen.Next(256));
    }

    for (const auto& t : case_transforms) {
      std::string out = tag;
      t.apply(out);
      ASSERT_EQ(out.size(), tag.size()) << t.name;
      for (std::size_t i = 0; i < tag.size(); ++i) {
        if (out[i] == tag[i]) continue;
        ASSERT_TRUE(is_letter(tag[i]) && (out[i] ^ 0x20) == tag[i])
            << t.name << " changed byte " << int(uint8_t(tag[i])) << " at " << i;
      }
    }

    std::string twice = tag;
    Switched_Case(twice, Cp437);
    Switched_Case(twice, Cp437);
    EXPECT_EQ(twice, tag);

    std::string back = tag;
    Backwards(back, Cp437);
    EXPECT_EQ(back, std::string(tag.rbegin(), tag.rend()));
    std::string freaky = tag;
    Freaky_Case(freaky, Cp437, counter);
    EXPECT_EQ(freaky.size(), tag.size());
  }
}

// In a UTF-8 file every letter has its own other case, a character is one
// character however many bytes it takes, and the result is valid UTF-8.
TEST(Case_Transforms, StylesOfUtf8Taglines) {
  const Plain_Case cases[] = {
      {Upper_Case, "Upper", "d\u00E9j\u00E0 vu, stra\u00DFe", "D\u00C9J\u00C0 VU, STRA\u00DFE"},
      {Lower_Case, "Lower", "\xC3\x89" "COLE \xCE\xA3\xCE\x9F\xCE\xA6\xCE\x9F\xCE\xA3",
       "\xC3\xA9" "cole \xCF\x83\xCE\xBF\xCF\x86\xCE\xBF\xCF\x83"},
      {Switched_Case, "Switched", "\xC3\x87" "a Va \xE6\xBC\xA2", "\xC3\xA7" "A vA \xE6\xBC\xA2"},
      {Proper_Case, "Proper", "\xC3\xA9LAN vital (\xC3\xA7" "A)", "\xC3\x89lan Vital (\xC3\x87" "a)"},
      {Backwards, "Backwards", "ae\xCC\x81" "b", "be\xCC\x81" "a"},  // the accent stays on its e
      {Backwards, "Backwards", "\xF0\x9F\x98\x80x\xC3\xA9", "\xC3\xA9x\xF0\x9F\x98\x80"},
  };
  for (const auto& c : cases) {
    std::string text = c.input;
    c.transform(text, Utf8);
    EXPECT_EQ(text, c.expected) << c.name << " of '" << c.input << "'";
  }
  // Random case: the seed of 80h keeps, switches seven, keeps; é is a letter.
  std::string text = "\xC3\xA0" "bcdefghij";
  Random_Case(text, Utf8, Fixed_Counter(0x80));
  EXPECT_EQ(text, "\xC3\xA0" "BCDEFGHij");
  // Freaky case: the look-alikes as UTF-8 (the triangle for v, not its
  // control code); what is not ASCII stays, and each character takes one
  // counter read.
  Counter_Sequence seq{{0, 0, 0, 0, 0}};
  text = "BSv!\xC3\xA9";
  Freaky_Case(text, Utf8, seq.Reader());
  EXPECT_EQ(text, "\xC3\x9F$\xE2\x96\xBC\xC2\xA1\xC3\xA9");
  EXPECT_EQ(seq.reads, 5u);
}

TEST(Case_Transforms, ShiftKeysSelectTheTransforms) {
  const std::string tag = "Please, what's the time? Cool! Caf\xC3\xA9";
  struct Case {
    const char* key;
    std::function<void(std::string&, Random&)> direct;
  } cases[] = {
      {"SHIFT F1", [](std::string& t, Random& r) { B1FF_Translate(t, Utf8, r); }},
      {"SHIFT F2", [](std::string& t, Random&) { Freaky_Case(t, Utf8, Fixed_Counter(5)); }},
      {"SHIFT F3", [](std::string& t, Random&) { Upper_Case(t, Utf8); }},
      {"SHIFT F4", [](std::string& t, Random&) { Lower_Case(t, Utf8); }},
      {"SHIFT F5", [](std::string& t, Random&) { Random_Case(t, Utf8, Fixed_Counter(5)); }},
      {"SHIFT F6", [](std::string& t, Random&) { Backwards(t, Utf8); }},
      {"SHIFT F7", [](std::string& t, Random&) { Switched_Case(t, Utf8); }},
      {"SHIFT F8", [](std::string& t, Random&) { Proper_Case(t, Utf8); }},
  };
  std::set<std::string> results;
  for (const auto& c : cases) {
    Random via_key(24), direct(24);
    std::string by_key = tag, expected = tag;
    EXPECT_TRUE(Apply_Key_Transform(c.key, by_key, Utf8, via_key, Fixed_Counter(5))) << c.key;
    c.direct(expected, direct);
    EXPECT_EQ(by_key, expected) << c.key;
    EXPECT_EQ(via_key.Seed_Value(), direct.Seed_Value()) << c.key;
    results.insert(by_key);
  }
  EXPECT_EQ(results.size(), 8u);  // eight different transforms

  for (const char* other : {"SHIFT F9", "F1", "ENTER", "shift f3", ""}) {
    Random r(24);
    std::string text = tag;
    EXPECT_FALSE(Apply_Key_Transform(other, text, Utf8, r, Fixed_Counter(5))) << other;
    EXPECT_EQ(text, tag);
    EXPECT_EQ(r.Seed_Value(), 24u);
  }
}

TEST(Counter_Byte, ChangesFromReadToRead) {
  std::set<uint8_t> seen;
  for (int i = 0; i < 100000 && seen.size() < 2; ++i) seen.insert(Counter_Byte());
  EXPECT_GE(seen.size(), 2u);
}

}  // namespace
}  // namespace zph
