#include "zphdupe/tagline_text.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "host/run_error.h"
#include "testsupport/test_files.h"

namespace {

std::vector<std::string> Lines_Of(const zphdupe::Text_Lines& t) {
  std::vector<std::string> v;
  for (size_t i = 0; i < t.Count(); ++i) v.emplace_back(t.Line(i));
  return v;
}

}  // namespace

TEST(Tagline_Text, CutsDosTextIntoWholeLines) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const std::string long_line(300, 'x');
  const Case cases[] = {
      {"", {}},
      {"\r\n", {""}},
      {"a\r\nb\n", {"a", "b"}},                 // CR LF or a bare LF
      {"last line without end", {"last line without end"}},
      {"x\r", {"x"}},                           // a CR at the very end is a line end too
      {"a\rb\r\n", {"a\rb"}},                   // a CR inside a line stays
      {"a\r\n\x1a" "after the end\r\n", {"a"}}, // Ctrl-Z ends the file
      {"\r\n\r\nz\r\n\r\n", {"", "", "z", ""}},
      {long_line + "\r\n", {long_line}},        // nothing is cut
  };
  for (const Case& c : cases) EXPECT_EQ(Lines_Of(zphdupe::Text_Lines_Of(c.text)), c.lines) << c.text;
}

TEST(Tagline_Text, ReadsOrdinaryFilesOnly) {
  testing_support::Temp_Dir dir;
  testing_support::Write_File(dir / "a.tag", "one\r\ntwo\r\n");
  EXPECT_EQ(Lines_Of(zphdupe::Read_Text_Lines(dir / "a.tag")), (std::vector<std::string>{"one", "two"}));

  // A FIFO must not block the reader, and a folder is no text file.
  ASSERT_EQ(mkfifo((dir / "fifo.tag").c_str(), 0644), 0);
  ASSERT_EQ(mkdir((dir / "dir.tag").c_str(), 0755), 0);
  for (const char* name : {"fifo.tag", "dir.tag"}) {
    try {
      zphdupe::Read_Text_Lines(dir / name);
      ADD_FAILURE() << name << " was read";
    } catch (const host::Run_Error& e) {
      EXPECT_EQ(e.Code(), host::Access_Denied) << name;
    }
  }
  try {
    zphdupe::Read_Text_Lines(dir / "missing.tag");
    ADD_FAILURE() << "a missing file was read";
  } catch (const host::Run_Error& e) {
    EXPECT_EQ(e.Code(), host::File_Not_Found);
  }
}
