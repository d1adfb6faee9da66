#include "host/dos_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "testsupport/test_files.h"

using host::Dos_Line_Scanner;
using host::Start_Mark;
using testing_support::Temp_Dir;
using testing_support::Write_File;

namespace {

// The blocks a file is read in: each case is read in blocks small enough
// that its lines and line ends fall across their edges at every place (a
// block holds at least a byte-order mark), and in one that holds it whole.
constexpr size_t Block_Sizes[] = {3, 4, 5, 7, 65536};
constexpr size_t Head_Limit = 255;

std::vector<std::string> Whole_Lines(const host::Input_File& file, size_t block, Start_Mark mark) {
  Dos_Line_Scanner text(file, block, mark);
  std::vector<std::string> lines;
  for (std::string_view line; text.Next_Line(line);) lines.emplace_back(line);
  return lines;
}

// The lines put together from their pieces, and every byte of the pieces
// and their line ends, which must be the text as it stands in the file.
struct Pieced {
  std::vector<std::string> lines;
  std::string raw;
};

Pieced Lines_From_Pieces(const host::Input_File& file, size_t block) {
  Dos_Line_Scanner text(file, block, Start_Mark::Skipped);
  Pieced p;
  std::string line;
  for (host::Line_Piece piece; text.Next_Piece(piece);) {
    EXPECT_LE(piece.Text.size(), block);  // never more than a block of a line is held
    line += piece.Text;
    p.raw += std::string(piece.Text) + std::string(piece.End);
    if (!piece.Line_Ends) continue;
    p.lines.push_back(line);
    line.clear();
  }
  return p;
}

// The heads (text up to the first CR or LF, Head_Limit bytes at most) of
// the lines, each line's rest passed over.
std::vector<std::string> Heads(const host::Input_File& file, size_t block) {
  Dos_Line_Scanner text(file, block, Start_Mark::Skipped);
  std::vector<std::string> heads;
  while (!text.Text().empty() || text.Read_More()) {
    std::string head;
    text.Read_Head(head, Head_Limit);
    text.Skip_Rest_Of_Line();
    heads.push_back(head);
  }
  return heads;
}

}  // namespace

// Every way of reading the lines finds the same ones, however the blocks
// cut the file: whole lines, lines in pieces, heads, and skipping lines. A
// CR at the end of a block waits for the next to tell whether an LF follows.
TEST(Dos_Line_Scanner, FindsTheSameLinesWhereverTheBlocksEnd) {
  const std::string bom = "\xEF\xBB\xBF", ctrl_z(1, host::Ctrl_Z), long_line(300, 'x');
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"CR LF", "one\r\ntwo\r\n", {"one", "two"}},
      {"bare LF", "one\ntwo\n", {"one", "two"}},
      {"both, a CR LF across a block's edge", "abc\r\nd\nef\r\n", {"abc", "d", "ef"}},
      {"a last line without a line end", "one\r\ntwo", {"one", "two"}},
      {"no bytes", "", {}},
      {"empty lines", "\r\n\r\nz\r\n\r\n", {"", "", "z", ""}},
      {"a CR that ends the file ends the line", "x\r", {"x"}},
      {"a CR inside a line stays", "a\rb\r\n", {"a\rb"}},
      {"only the CR before the LF is the line end's", "a\r\r\n", {"a\r"}},
      {"a Ctrl-Z ends the file", "one\r\n\x1Atwo\r\n", {"one"}},
      {"a Ctrl-Z ends a line too", "tw\x1Ao\r\n", {"tw"}},
      {"a CR before the Ctrl-Z ends the line", "a\r" + ctrl_z + "b", {"a"}},
      {"a byte-order mark is no part of the first line", bom + "one\r\ntwo", {"one", "two"}},
      {"a byte-order mark alone is no line", bom, {}},
      {"a byte-order mark, then a Ctrl-Z", bom + "\x1Aone\r\n", {}},
      {"a byte-order mark further on is text", "a\n" + bom + "b\n", {"a", bom + "b"}},
      {"a line longer than any block", long_line + "\r\ny", {long_line, "y"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Temp_Dir dir;
    Write_File(dir / "f", c.bytes);
    const host::Input_File file(dir / "f");
    // The text as it stands in the file, and its heads.
    const size_t start = c.bytes.compare(0, bom.size(), bom) == 0 ? bom.size() : 0;
    const std::string text = c.bytes.substr(start, c.bytes.find('\x1A', start) - start);
    std::vector<std::string> heads;
    for (const std::string& line : c.lines)
      heads.push_back(line.substr(0, std::min(line.find('\r'), Head_Limit)));
    for (size_t block : Block_Sizes) {
      SCOPED_TRACE(block);
      EXPECT_EQ(Whole_Lines(file, block, Start_Mark::Skipped), c.lines);
      const Pieced pieced = Lines_From_Pieces(file, block);
      EXPECT_EQ(pieced.lines, c.lines);
      EXPECT_EQ(pieced.raw, text);
      EXPECT_EQ(Heads(file, block), heads);
      for (size_t skip = 0; skip <= c.lines.size(); ++skip) {
        Dos_Line_Scanner scanner(file, block, Start_Mark::Skipped);
        int64_t count = int64_t(skip);
        scanner.Skip_Lines(count);
        std::string_view line;
        if (skip == c.lines.size()) {
          EXPECT_FALSE(scanner.Next_Line(line));
          continue;
        }
        EXPECT_EQ(count, 0);
        ASSERT_TRUE(scanner.Next_Line(line));
        EXPECT_EQ(line, c.lines[skip]);
      }
      // Kept, the byte-order mark is the first bytes of the first line.
      std::vector<std::string> kept = c.lines;
      if (start > 0 && kept.empty()) kept.emplace_back();
      if (start > 0) kept[0] = bom + kept[0];
      EXPECT_EQ(Whole_Lines(file, block, Start_Mark::Kept), kept);
    }
  }
}

// Where the text ends at a Ctrl-Z, the scanner tells where it stands, so
// that a rewrite can copy it and what follows it as they are.
TEST(Dos_Line_Scanner, TellsWhereTheCtrlZStands) {
  struct Case {
    std::string bytes;
    int64_t ctrl_z;
  } cases[] = {{"one\r\ntwo\r\n", -1}, {"one\r\n\x1Atwo", 5}, {"\xEF\xBB\xBF\x1A", 3}, {"\x1A\x1A", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    Temp_Dir dir;
    Write_File(dir / "f", c.bytes);
    const host::Input_File file(dir / "f");
    Dos_Line_Scanner text(file, 4, Start_Mark::Skipped);
    for (std::string_view line; text.Next_Line(line);) {
    }
    EXPECT_TRUE(text.Ended());
    EXPECT_EQ(text.Ctrl_Z_Offset(), c.ctrl_z);
  }
}
