/*
 * Tests the too-small check against a table of terminal and screen sizes. It also parses the
 * notice's bytes back into the texts placed at each cursor move, to compare their rows, columns
 * and wrapping with hand-worked layouts.
 */
#include "host/terminal_size.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace host {
namespace {

TEST(Small_Terminal, TooSmallWhenNarrowerThan80OrThanTheScreenOrShorter) {
  // {79, 25} against a 40-column screen is too small because the needed width is raised to 80; {0,
  // 0} stands for a size that could not be read.
  struct Case {
    Terminal_Size size;
    int rows, cols;
    bool too_small;
  } cases[] = {
      {{80, 25}, 25, 80, false}, {{100, 30}, 25, 80, false}, {{80, 50}, 50, 80, false},
      {{80, 49}, 50, 80, true},  {{79, 60}, 50, 80, true},   {{79, 25}, 25, 40, true},
      {{40, 25}, 25, 40, true},  {{0, 0}, 25, 80, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Too_Small_For(c.size, c.rows, c.cols), c.too_small)
        << c.size.Cols << "x" << c.size.Rows << " for " << c.cols << "x" << c.rows;
  }
}

struct Placed {
  int row, col;  // 1-based, as the terminal counts
  std::string text;
  // Compares row, column and text, so a failure names a whole misplaced text.
  bool operator==(const Placed&) const = default;
};

// The texts the notice writes and where: each cursor move and what follows it.
std::vector<Placed> Texts(const std::string& bytes) {
  std::vector<Placed> out;
  // Only the row;column cursor moves match, so the leading clear sequence yields no entry; each
  // text runs up to the next escape.
  static const std::regex move("\x1b\\[(\\d+);(\\d+)H([^\x1b]*)");
  for (std::sregex_iterator it(bytes.begin(), bytes.end(), move), end; it != end; ++it)
    out.push_back({std::stoi((*it)[1]), std::stoi((*it)[2]), (*it)[3]});
  return out;
}

// The one-line case: the 62-character notice on 79 columns starts at column (79 - 62) / 2 + 1 = 9,
// and on 30 rows at row (30 - 1) / 2 + 1 = 15.
TEST(Small_Terminal, TheNoticeNamesTheSizeCentredAndWrappedToTheTerminal) {
  struct Case {
    const char* what;
    Terminal_Size size;
    int rows;
    std::vector<Placed> texts;
  } cases[] = {
      {"on one line", {79, 30}, 50, {{15, 9, "Please enlarge the terminal to at least 80 columns by 50 rows."}}},
      {"wrapped", {30, 24}, 25,
       {{11, 1, "Please enlarge the terminal to"}, {12, 3, "at least 80 columns by 25"}, {13, 13, "rows."}}},
      {"words cut", {6, 4}, 25,
       {{1, 1, "Please"}, {2, 1, "enlarg"}, {3, 2, "the"}, {4, 1, "termin"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = Too_Small_Notice(c.size, c.rows, 80);
    // rfind from position 0 finds only a match at the start, so this checks that the bytes begin
    // with the reset.
    EXPECT_EQ(bytes.rfind("\x1b[0m\x1b[?25l\x1b[2J", 0), 0u);  // plain colours, no cursor, cleared
    auto texts = Texts(bytes);
    // The loop below stops at the shorter list, so a count mismatch still reports the texts both
    // lists share without reading past either.
    EXPECT_EQ(texts.size(), c.texts.size());
    for (size_t i = 0; i < texts.size() && i < c.texts.size(); ++i) {
      EXPECT_EQ(texts[i].text, c.texts[i].text);
      EXPECT_EQ(texts[i].row, c.texts[i].row) << texts[i].text;
      EXPECT_EQ(texts[i].col, c.texts[i].col) << texts[i].text;
      // The last character of each text must fall within the terminal's width.
      EXPECT_LE(texts[i].col - 1 + int(texts[i].text.size()), c.size.Cols);
    }
  }
}

}  // namespace
}  // namespace host
