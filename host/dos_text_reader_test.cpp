#include "host/dos_text_reader.h"

#include <gtest/gtest.h>
#include <sys/time.h>

#include <cstdio>
#include <ctime>
#include <functional>

#include "testsupport/test_files.h"

using host::Dos_Text_Reader;
using testing_support::Error_Code_Of;
using testing_support::Temp_Dir;
using testing_support::Write_File;

namespace {

std::vector<std::string> All_Lines(const std::string& path, size_t limit) {
  Dos_Text_Reader in(path);
  std::vector<std::string> lines;
  while (!in.Eof()) lines.push_back(in.Read_Line(limit));
  return lines;
}

}  // namespace

TEST(Dos_Text_Reader, LinesAsADosProgramSeesThem) {
  struct Case {
    const char* name;
    std::string bytes;
    size_t limit;
    std::vector<std::string> lines;
    int64_t count;
  } cases[] = {
      {"crlf", "one\r\ntwo\r\n", 255, {"one", "two"}, 2},
      {"bare lf", "one\ntwo\n", 255, {"one", "two"}, 2},
      {"last line without end", "one\r\ntwo", 255, {"one", "two"}, 2},
      {"empty file", "", 255, {}, 0},
      {"empty lines count", "\r\n\r\n", 255, {"", ""}, 2},
      {"ctrl z ends the file", "one\r\n\x1Atwo\r\n", 255, {"one"}, 1},
      {"ctrl z mid line", "one\r\ntw\x1Ao\r\nthree\r\n", 255, {"one", "tw"}, 2},
      {"limit keeps the start, skips the rest", "abcdefgh\r\nxy\r\n", 3, {"abc", "xy"}, 2},
      {"blanks are kept", "  lead and trail  \r\n", 255, {"  lead and trail  "}, 1},
      {"a byte-order mark is no part of the first line", "\xEF\xBB\xBFone\r\ntwo", 255, {"one", "two"}, 2},
      {"a byte-order mark alone is an empty file", "\xEF\xBB\xBF", 255, {}, 0},
      {"a byte-order mark, then a Ctrl-Z", "\xEF\xBB\xBF\x1Aone\r\n", 255, {}, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Temp_Dir dir;
    Write_File(dir / "f.tag", c.bytes);
    EXPECT_EQ(All_Lines(dir / "f.tag", c.limit), c.lines);
    Dos_Text_Reader in(dir / "f.tag");
    EXPECT_EQ(in.Count_Lines(), c.count);
  }
}

TEST(Dos_Text_Reader, TheEncodingComesFromTheStartAndLeavesTheReadingWhereItWas) {
  Temp_Dir dir;
  const std::string ascii(host::Encoding_Look_Size, 'a');
  Write_File(dir / "late.tag", ascii + "\r\nCaf\xC3\xA9\r\n");
  Write_File(dir / "utf8.tag", "first\r\nCaf\xC3\xA9\r\n");
  EXPECT_EQ(host::File_Encoding(dir / "late.tag"), host::Text_Encoding::Ascii);
  Dos_Text_Reader in(dir / "utf8.tag");
  EXPECT_EQ(in.Read_Line(), "first");
  EXPECT_EQ(in.Encoding(), host::Text_Encoding::Utf8);
  EXPECT_EQ(in.Read_Line(), "Caf\xC3\xA9");
}

TEST(Dos_Text_Reader, NumberFieldsFollowTheReadingRules) {
  struct Case {
    std::string bytes;
    std::vector<int64_t> numbers;  // read one after the other
    std::string then_text;         // the text line read after the numbers
  } cases[] = {
      {"7\r\n15\r\n", {7, 15}, ""},
      {"14 Yellow\r\n3\r\n", {14, 3}, ""},
      {"\r\n\r\n  9\r\nnext\r\n", {9}, "next"},
      {"\t 42\tx\r\nafter\r\n", {42}, "after"},
      {"300\r\n", {300}, ""},
      {"5\r\n", {5, 0, 0}, ""},          // the end of the file reads as 0
      {"5\r\n\x1A" "6\r\n", {5, 0}, ""},  // so does a Ctrl-Z
      {"+8\r\n", {8}, ""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    Temp_Dir dir;
    Write_File(dir / "n", c.bytes);
    Dos_Text_Reader in(dir / "n");
    for (int64_t want : c.numbers) EXPECT_EQ(in.Read_Number(), want);
    EXPECT_EQ(in.Read_Line(), c.then_text);
  }
}

TEST(Dos_Text_Reader, ATokenThatIsNoNumberIsError106) {
  for (std::string bad : {"3.5+\r\n", "abc\r\n", "12x\r\n", "-\r\n", "99999999999\r\n"}) {
    SCOPED_TRACE(bad);
    Temp_Dir dir;
    Write_File(dir / "n", bad);
    Dos_Text_Reader in(dir / "n");
    EXPECT_EQ(Error_Code_Of([&] { in.Read_Number(); }), 106);
  }
}

TEST(Dos_Text_Reader, SkipAndRewind) {
  Temp_Dir dir;
  Write_File(dir / "f", "a\r\nb\r\nc\r\nd");
  Dos_Text_Reader in(dir / "f");
  in.Skip_Lines(2);
  EXPECT_EQ(in.Read_Line(), "c");
  in.Skip_Lines(10);
  EXPECT_TRUE(in.Eof());
  EXPECT_EQ(in.Read_Line(), "");
  in.Rewind();
  EXPECT_EQ(in.Read_Line(), "a");
}

// A file of several read buffers with lines of every length
// and both line ends: counting and skipping pass whole buffers (and a skip
// after a count jumps to the buffer it needs), so each line must be found
// where a line-by-line reading finds it, a line that straddles two buffers
// included, and nothing after a Ctrl-Z counts.
TEST(Dos_Text_Reader, CountAndSkipAgreeWithReadingLineByLine) {
  std::string bytes;
  std::vector<std::string> lines;
  std::vector<size_t> skips = {0, 1};  // and the lines around each buffer's end
  const size_t buffer = Dos_Text_Reader::Buffer_Size;
  for (int i = 0; bytes.size() < 5 * buffer + 100; ++i) {
    std::string line = std::to_string(i) + std::string(size_t(i * 7 % 90), 'x');
    size_t start = bytes.size();
    lines.push_back(line);
    bytes += line + (i % 3 == 0 ? "\n" : "\r\n");
    if (start / buffer != (bytes.size() - 1) / buffer) {
      for (size_t near : {lines.size() - 2, lines.size() - 1, lines.size()}) skips.push_back(near);
    }
  }
  for (bool ctrl_z : {false, true}) {
    SCOPED_TRACE(ctrl_z ? "ctrl z after the lines" : "plain");
    Temp_Dir dir;
    Write_File(dir / "f", bytes + (ctrl_z ? "\x1A" "more\r\nlines\r\n" : "last"));
    std::vector<std::string> want = lines;
    if (!ctrl_z) want.push_back("last");
    Dos_Text_Reader in(dir / "f");
    EXPECT_EQ(in.Count_Lines(), int64_t(want.size()));
    std::vector<size_t> these = skips;
    these.push_back(want.size() - 1);
    for (size_t skip : these) {
      SCOPED_TRACE(skip);
      in.Rewind();  // after the count: straight to the buffer of the line
      in.Skip_Lines(int64_t(skip));
      EXPECT_EQ(in.Read_Line(255), want[skip]);
      Dos_Text_Reader uncounted(dir / "f");
      uncounted.Skip_Lines(int64_t(skip));
      EXPECT_EQ(uncounted.Read_Line(255), want[skip]);
      // Another reader of the file, with the marks of the count.
      Dos_Text_Reader marked(dir / "f");
      ASSERT_TRUE(marked.Take_Marks(in.Marks()));
      marked.Skip_Lines(int64_t(skip));
      EXPECT_EQ(marked.Read_Line(255), want[skip]);
    }
    EXPECT_EQ(in.Marks().Lines, int64_t(want.size()));
    in.Rewind();
    in.Skip_Lines(int64_t(want.size()));
    EXPECT_TRUE(in.Eof());
  }
}

// The marks of a count are the file's as it was: once it has changed (grown,
// been written in place, been replaced) they are refused, and the file is
// counted again.
TEST(Dos_Text_Reader, MarksOfAFileThatChangedAreRefused) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> change;
  } cases[] = {
      {"unchanged", [](const std::string&) {}},
      {"a line added", [](const std::string& f) { Write_File(f, "a\r\nb\r\nc\r\n"); }},
      {"written in place, as long as before",
       [](const std::string& f) {
         Write_File(f, "x\r\ny\r\n");
         const timeval later[2] = {{time(nullptr) + 60, 0}, {time(nullptr) + 60, 0}};
         utimes(f.c_str(), later);
       }},
      {"replaced",
       [](const std::string& f) {
         Write_File(f + ".new", "a\r\nb\r\n");
         rename((f + ".new").c_str(), f.c_str());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Temp_Dir dir;
    const std::string f = dir / "f";
    Write_File(f, "a\r\nb\r\n");
    Dos_Text_Reader counted(f);
    ASSERT_EQ(counted.Count_Lines(), 2);
    counted.Close();
    c.change(f);
    Dos_Text_Reader later(f);
    EXPECT_EQ(later.Take_Marks(counted.Marks()), std::string(c.what) == "unchanged");
  }
  // A count that did not start at the top of the file leaves no marks.
  Temp_Dir dir;
  Write_File(dir / "f", "a\r\nb\r\n");
  Dos_Text_Reader part(dir / "f");
  part.Read_Line();
  EXPECT_EQ(part.Count_Lines(), 1);
  Dos_Text_Reader other(dir / "f");
  EXPECT_FALSE(other.Take_Marks(part.Marks()));
}
