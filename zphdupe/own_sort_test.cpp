#include "zphdupe/own_sort.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "host/text_encoding.h"
#include "lib/letter_key.h"
#include "testsupport/test_files.h"

using testing_support::Dos_Lines;
using testing_support::Read_File;
using testing_support::Temp_Dir;
using testing_support::Write_File;

namespace {

using Lines = std::vector<std::string>;

// Budgets: all in memory, and so small that every line makes a run of its
// own (the runs merged two at a time).
constexpr uint64_t Plenty = uint64_t(1) << 30;
constexpr uint64_t Tiny = 40;

struct Sorted {
  std::string text;
  zphdupe::Own_Sort_Counts counts;
};

// Sorts `text` as a tagline file in a fresh folder.
Sorted Sort_Text(const std::string& text, uint64_t budget) {
  Temp_Dir dir;
  Write_File(dir / "a.tag", text);
  Sorted sorted;
  sorted.counts = zphdupe::Sort_Own(dir / "a.tag", budget);
  sorted.text = Read_File(dir / "a.tag");
  std::set<std::string> left;
  for (auto& e : std::filesystem::directory_iterator(dir.Path())) left.insert(e.path().filename());
  EXPECT_EQ(left, std::set<std::string>{"a.tag"}) << "no temporary file is left";
  return sorted;
}

// The plain definition: of the lines with equal keys the last one that is
// not empty, in key order; one empty line for a file of nothing else.
Lines Model(const Lines& file, host::Text_Encoding encoding = host::Text_Encoding::Ascii) {
  std::map<std::string, std::string> last;
  for (const std::string& l : file)
    if (!l.empty()) last[lib::Letter_Key(l, encoding)] = l;
  Lines out;
  for (auto& [key, line] : last) out.push_back(line);
  if (out.empty() && !file.empty()) out.push_back("");
  return out;
}

enum class Alphabet { Ascii, Utf8 };

// A line in other letter case, in the letters Tricky_Lines uses.
std::string Other_Case(std::string line) {
  const std::pair<std::string, std::string> pairs[] = {
      {"a", "A"}, {"b", "B"}, {"\xC3\xA9", "\xC3\x89"}, {"\xCF\x83", "\xCE\xA3"}, {"\xCF\x82", "\xCE\xA3"}};
  for (const auto& [small, capital] : pairs)
    for (size_t at = 0; (at = line.find(small, at)) != std::string::npos; at += capital.size())
      line.replace(at, small.size(), capital);
  return line;
}

// Lines that share long stretches of their keys (few letters), dupes in
// other case and punctuation, empty lines, lines without letters, carriage
// returns inside and at the end of lines, and now and then a line longer
// than a small budget. In UTF-8 the letters go beyond ASCII (among them one
// that folds into A to Z, and the two small sigmas), with characters that
// are no letters, and past the start that decides the encoding now and then
// a line that is no valid UTF-8.
Lines Tricky_Lines(size_t count, unsigned seed, Alphabet alphabet = Alphabet::Ascii) {
  std::mt19937 rng(seed);
  std::vector<std::string> letters = {"a", "b", "A", "B", " ", ".", "!", "1", "2"};
  if (alphabet == Alphabet::Utf8)
    for (const char* c : {"\xC3\xA9", "\xC3\x89", "\xCF\x83", "\xCF\x82", "\xCE\xA3", "\xE2\x84\xAA",
                          "\xE2\x80\x94", "\xCC\x81", "\xF0\x90\x90\xA8"})
      letters.push_back(c);
  Lines file;
  size_t bytes = 0;
  for (size_t i = 0; i < count; ++i) {
    std::string line;
    const unsigned kind = rng() % 20;
    if (kind < 3 && !file.empty()) {
      line = file[rng() % file.size()];  // a copy, perhaps changed in its blanks or case
      if (rng() % 2) line += " ";
      if (rng() % 2) line = Other_Case(line);
    } else if (kind == 3) {
      line = rng() % 2 ? "" : "12 ...";
    } else if (kind == 4) {
      for (size_t k = 3000 + rng() % 3, n = rng() % 2; k > 0; --k) line += letters[n];
      line += alphabet == Alphabet::Utf8 ? "\xC3\xA9\ry" : "x\ry";
    } else if (kind == 5) {
      line = "tail\r";  // the file holds "tail\r\r\n"
    } else {
      const size_t lengths[] = {0, 3, 6, 7, 23, 24, 25, 26, 49, 60};
      for (size_t k = lengths[rng() % std::size(lengths)]; k > 0; --k)
        line += letters[rng() % letters.size()];
      if (alphabet == Alphabet::Utf8 && bytes > host::Encoding_Look_Size && rng() % 10 == 0)
        line.insert(rng() % (line.size() + 1), "\x82");
    }
    bytes += line.size() + 2;
    file.push_back(line);
  }
  return file;
}

}  // namespace

TEST(Sort_Own, SmallFiles) {
  const std::string long_a = std::string(299, 'x') + "a";
  const std::string long_b = std::string(299, 'x') + "b";
  struct Case {
    const char* what;
    std::string text;
    Lines kept;
  };
  const Case cases[] = {
      {"equal keys, other punctuation: the later one stays",
       Dos_Lines({"the CAT, sat!", "Zebra", "The cat sat."}), {"The cat sat.", "Zebra"}},
      {"the empty key sorts first and differs from 'A'", Dos_Lines({"B", "123", "A"}), {"123", "A", "B"}},
      {"'123' and '...' share the empty key", Dos_Lines({"123", "..."}), {"..."}},
      {"empty lines in the middle and at the end go", Dos_Lines({"b", "", "a", ""}), {"a", "b"}},
      {"an empty line never replaces a tagline", Dos_Lines({"42", ""}), {"42"}},
      {"a file of empty lines keeps one", Dos_Lines({"", "", "", "", ""}), {""}},
      {"one line", Dos_Lines({"only"}), {"only"}},
      {"zero bytes", "", {}},
      {"300 characters: kept whole, keyed on the whole line", Dos_Lines({long_b, long_a, long_a + "!"}),
       {long_a + "!", long_b}},
      {"letter case and blanks do not count", Dos_Lines({"A B", "ab", "a  b"}), {"a  b"}},
      {"bare line feeds, no line end at the end", "b\na\nc", {"a", "b", "c"}},
      {"a carriage return at the very end ends the line", "b\r\na\r", {"a", "b"}},
      {"a Ctrl-Z ends the file", "b\r\na\x1a" "c\r\n", {"a", "b"}},
      {"carriage returns inside a line stay", "a\rb\r\nx\r\r\n", {"a\rb", "x\r"}},
  };
  for (uint64_t budget : {Plenty, Tiny})
    for (const Case& c : cases) {
      const Sorted sorted = Sort_Text(c.text, budget);
      EXPECT_EQ(sorted.text, Dos_Lines(c.kept)) << c.what << ", budget " << budget;
      EXPECT_EQ(sorted.counts.Lines_Written, int64_t(c.kept.size())) << c.what;
      if (budget == Tiny && sorted.counts.Lines_Read > 1) {
        EXPECT_GT(sorted.counts.Runs, 1) << c.what;
      }
    }
}

TEST(Sort_Own, AUtf8FileIsSortedByTheLettersOfEveryScript) {
  struct Case {
    const char* what;
    Lines file;
    Lines kept;
  };
  const Case cases[] = {
      {"letter case in any script: the later line stays",
       {"caf\xC3\xA9 au lait", "Zebra", "CAF\xC3\x89 AU LAIT!", "\xCF\x83\xCE\xBF\xCF\x86\xCF\x8C\xCF\x82",
        "\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x8C\xCE\xA3.", "\xD0\x94\xD0\xB0", "\xD0\xB4\xD0\x90!"},
       {"CAF\xC3\x89 AU LAIT!", "Zebra", "\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x8C\xCE\xA3.", "\xD0\xB4\xD0\x90!"}},
      {"A to Z first, then the letters beyond ASCII by code point",
       {"\xD0\x9F\xD1\x80\xD0\xB8", "\xCE\xA9mega", "\xC3\x89mile",
        "\xC3\x87"
        "a va",
        "Zebra", "Caf\xC3\xA9", "Caff", "apple"},
       {"apple", "Caff", "Caf\xC3\xA9", "Zebra",
        "\xC3\x87"
        "a va",
        "\xC3\x89mile", "\xCE\xA9mega", "\xD0\x9F\xD1\x80\xD0\xB8"}},
      {"a combining accent is no letter; \xC3\x9F is not ss",
       {"Cafe\xCC\x81", "Caf\xC3\xA9", "Cafe",
        "Stra\xC3\x9F"
        "e",
        "Strasse"},
       {"Cafe", "Caf\xC3\xA9", "Strasse",
        "Stra\xC3\x9F"
        "e"}},
      {"four bytes, in either case", {"\xF0\x90\x90\xA8", "\xF0\x90\x90\x80!"}, {"\xF0\x90\x90\x80!"}},
      {"long keys: a letter beyond ASCII after 24 and after 6 of them",
       {std::string(30, 'x') + "\xC3\xA9", std::string(30, 'x') + "z", std::string(24, 'x') + "\xC3\xA9",
        "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
        "a",
        "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
       {std::string(30, 'x') + "z", std::string(30, 'x') + "\xC3\xA9", std::string(24, 'x') + "\xC3\xA9",
        "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
        "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
        "a"}},
      {"code page 437 (a byte at the start that is no UTF-8): bytes over 127 are no letters",
       {"caf\x82", "CAF\xC3\x89", "Caf"},
       {"Caf"}},
  };
  for (uint64_t budget : {Plenty, Tiny})
    for (const Case& c : cases) {
      const Sorted sorted = Sort_Text(Dos_Lines(c.file), budget);
      EXPECT_EQ(sorted.text, Dos_Lines(c.kept)) << c.what << ", budget " << budget;
    }
}

TEST(Sort_Own, AByteOrderMarkStaysAtTheStart) {
  // The mark makes the file UTF-8 whatever its lines: each is then checked
  // on its own, and one that is no valid UTF-8 is code page 437.
  const std::string mark = "\xEF\xBB\xBF";
  struct Case {
    std::string text, want;
    int64_t lines;
  };
  const Case cases[] = {
      {mark + Dos_Lines({"Zebra", "caf\x82", "Caf\xC3\xA9", "CAF", "apple"}),
       mark + Dos_Lines({"apple", "CAF", "Caf\xC3\xA9", "Zebra"}), 4},
      {mark + "\r\n\r\n", mark + "\r\n", 1},
      {mark, mark, 0},
  };
  for (uint64_t budget : {Plenty, Tiny})
    for (const Case& c : cases) {
      const Sorted sorted = Sort_Text(c.text, budget);
      EXPECT_EQ(sorted.text, c.want) << testing::PrintToString(c.text) << ", budget " << budget;
      EXPECT_EQ(sorted.counts.Lines_Written, c.lines);
    }
}

TEST(Sort_Own, LinesThatMostlyBeginAlikeAreSpreadOverTheWorkers) {
  // The lines begin alike ("Tagline: ", or a word beyond ASCII), so that
  // their buckets are split after that, but for a few that begin with the
  // same letters and go on otherwise, before and after it.
  struct Case {
    std::string begin;
    Lines odd;
    Alphabet alphabet;
  };
  const std::string slogan = "\xD0\xA1\xD0\xBB\xD0\xBE\xD0\xB3\xD0\xB0\xD0\xBD";  // Cyrillic
  const Case cases[] = {
      {"Tagline: ",
       {"Tag it", "Tagz!", "TAGLINA", "taglinf", "Tagline", "Tag", "Ta", "Tag it."},
       Alphabet::Ascii},
      {slogan + ": ",
       {"\xD0\xA1\xD0\xBB", "\xD0\xA1\xD0\xBB\xD0\xBE\xD0\xBD",
        "\xD1\x81\xD0\x9B\xD0\x9E\xD0\x93\xD0\x90\xD0\x9D", slogan + "\xD1\x8B", slogan + " A", "C" + slogan,
        slogan, "\xD0\xA1\xD0\xBB\xD0\xBE z"},
       Alphabet::Utf8},
  };
  for (const Case& c : cases) {
    Lines file = Tricky_Lines(300000, 5, c.alphabet);
    for (std::string& line : file) line = c.begin + line;
    for (size_t i = 0; i < c.odd.size(); ++i) file[(i + 1) * 33331] = c.odd[i];
    std::string text;
    for (const std::string& line : file) text += line + "\r\n";
    EXPECT_TRUE(Sort_Text(text, Plenty).text == Dos_Lines(Model(file, host::Encoding_Of_Start(text))))
        << c.begin;
  }
}

TEST(Sort_Own, RunsMergeToWhatTheSortInMemoryGives) {
  // Each file sorted in memory, then in runs: a few, dozens merged at once,
  // and hundreds merged two at a time in several passes. The outputs must
  // be the same to the byte (so the same line of equal keys stays), and the
  // plain definition's.
  struct Case {
    size_t lines;
    std::vector<uint64_t> budgets;
    Alphabet alphabet;
  };
  const Case cases[] = {
      {2000, {64 << 10, 16 << 10, 1 << 10}, Alphabet::Ascii},
      {300000, {1 << 20}, Alphabet::Ascii},  // enough lines for the sort to spread over threads
      {2000, {16 << 10, 1 << 10}, Alphabet::Utf8},
      {300000, {1 << 20}, Alphabet::Utf8},
  };
  for (const Case& c : cases) {
    const Lines file = Tricky_Lines(c.lines, unsigned(c.lines), c.alphabet);
    std::string text;
    for (const std::string& line : file) text += line + "\r\n";
    const host::Text_Encoding encoding = host::Encoding_Of_Start(text);
    EXPECT_EQ(encoding,
              c.alphabet == Alphabet::Utf8 ? host::Text_Encoding::Utf8 : host::Text_Encoding::Ascii);
    const Sorted in_memory = Sort_Text(text, Plenty);
    const Lines want = Model(file, encoding);
    EXPECT_EQ(in_memory.counts.Runs, 0);
    EXPECT_EQ(in_memory.counts.Lines_Read, int64_t(file.size()));
    EXPECT_EQ(in_memory.counts.Lines_Written, int64_t(want.size()));
    EXPECT_TRUE(in_memory.text == Dos_Lines(want)) << c.lines << " lines in memory";
    for (uint64_t budget : c.budgets) {
      const Sorted in_runs = Sort_Text(text, budget);
      EXPECT_GT(in_runs.counts.Runs, 2) << budget;
      EXPECT_EQ(in_runs.counts.Lines_Read, in_memory.counts.Lines_Read) << budget;
      EXPECT_EQ(in_runs.counts.Lines_Written, in_memory.counts.Lines_Written) << budget;
      EXPECT_TRUE(in_runs.text == in_memory.text) << c.lines << " lines in a budget of " << budget;
    }
  }
}
