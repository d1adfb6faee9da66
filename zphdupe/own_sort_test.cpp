#include "zphdupe/own_sort.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "lib/letter_key.h"
#include "testsupport/test_files.h"
#include "zphdupe/letter_key.h"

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
Lines Model(const Lines& file) {
  std::map<std::string, std::string> last;
  for (const std::string& l : file)
    if (!l.empty()) last[lib::Letter_Key(l)] = l;
  Lines out;
  for (auto& [key, line] : last) out.push_back(line);
  if (out.empty() && !file.empty()) out.push_back("");
  return out;
}

// Lines that share long stretches of their keys (few letters), dupes in
// other case and punctuation, empty lines, lines without letters, carriage
// returns inside and at the end of lines, and now and then a line longer
// than a small budget.
Lines Tricky_Lines(size_t count, unsigned seed) {
  std::mt19937 rng(seed);
  const std::string alphabet = "abAB .!12";
  Lines file;
  for (size_t i = 0; i < count; ++i) {
    std::string line;
    const unsigned kind = rng() % 20;
    if (kind < 3 && !file.empty()) {
      line = file[rng() % file.size()];  // a copy, perhaps changed in its blanks
      if (rng() % 2) line += " ";
    } else if (kind == 3) {
      line = rng() % 2 ? "" : "12 ...";
    } else if (kind == 4) {
      line = std::string(3000 + rng() % 3, "ab"[rng() % 2]) + "x\ry";
    } else if (kind == 5) {
      line = "tail\r";  // the file holds "tail\r\r\n"
    } else {
      const size_t lengths[] = {0, 3, 23, 24, 25, 26, 49, 60};
      for (size_t k = lengths[rng() % 8]; k > 0; --k) line += alphabet[rng() % alphabet.size()];
    }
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

TEST(Sort_Own, LinesThatMostlyBeginAlikeAreSpreadOverTheWorkers) {
  // The lines begin "Tagline: ", so that their buckets are split after that,
  // but for a few that begin with the same letters and go on otherwise,
  // before and after it.
  Lines file = Tricky_Lines(300000, 5);
  for (std::string& line : file) line = "Tagline: " + line;
  const Lines odd = {"Tag it", "Tagz!", "TAGLINA", "taglinf", "Tagline", "Tag", "Ta", "Tag it."};
  for (size_t i = 0; i < odd.size(); ++i) file[(i + 1) * 33331] = odd[i];
  std::string text;
  for (const std::string& line : file) text += line + "\r\n";
  EXPECT_TRUE(Sort_Text(text, Plenty).text == Dos_Lines(Model(file)));
}

TEST(Sort_Own, RunsMergeToWhatTheSortInMemoryGives) {
  // Each file sorted in memory, then in runs: a few, dozens merged at once,
  // and hundreds merged two at a time in several passes. The outputs must
  // be the same to the byte (so the same line of equal keys stays), and the
  // plain definition's.
  struct Case {
    size_t lines;
    std::vector<uint64_t> budgets;
  };
  const Case cases[] = {
      {2000, {64 << 10, 16 << 10, 1 << 10}},
      {300000, {1 << 20}},  // enough lines for the sort to spread over threads
  };
  for (const Case& c : cases) {
    const Lines file = Tricky_Lines(c.lines, unsigned(c.lines));
    std::string text;
    for (const std::string& line : file) text += line + "\r\n";
    const Sorted in_memory = Sort_Text(text, Plenty);
    const Lines want = Model(file);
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
