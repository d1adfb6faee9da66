#include "zphdupe/line_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "host/run_error.h"
#include "testsupport/test_files.h"

namespace {

std::vector<std::string> Lines_Of(const std::string& path,
                                  size_t buffer_bytes = zphdupe::Line_Reader::Default_Buffer) {
  zphdupe::Line_Reader reader(path, buffer_bytes);
  std::vector<std::string> v;
  for (std::string_view line; reader.Next(line);) v.emplace_back(line);
  return v;
}

}  // namespace

TEST(Line_Reader, CutsDosTextIntoWholeLines) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const std::string long_line(300, 'x');
  const Case cases[] = {
      {"", {}},
      {"\r\n", {""}},
      {"a\r\nb\n", {"a", "b"}},  // CR LF or a bare LF
      {"last line without end", {"last line without end"}},
      {"x\r", {"x"}},          // a CR at the very end is a line end too
      {"a\rb\r\n", {"a\rb"}},  // a CR inside a line stays
      {"a\r\n\x1a"
       "after the end\r\n",
       {"a"}},  // Ctrl-Z ends the file
      {"a\r\x1a"
       "b",
       {"a"}},  // also a line without its line feed
      {"\r\n\r\nz\r\n\r\n", {"", "", "z", ""}},
      {long_line + "\r\n", {long_line}},  // nothing is cut
  };
  testing_support::Temp_Dir dir;
  for (const Case& c : cases) {
    testing_support::Write_File(dir / "a.tag", c.text);
    // Lines and line ends across the edges of what is read at a time, and
    // lines longer than all of it.
    for (size_t buffer_bytes : {size_t(1), size_t(2), size_t(3), zphdupe::Line_Reader::Default_Buffer})
      EXPECT_EQ(Lines_Of(dir / "a.tag", buffer_bytes), c.lines) << c.text << ", buffer " << buffer_bytes;
  }
}

TEST(Line_Reader, ReadsOrdinaryFilesOnly) {
  testing_support::Temp_Dir dir;
  testing_support::Write_File(dir / "a.tag", "one\r\ntwo\r\n");
  EXPECT_EQ(Lines_Of(dir / "a.tag"), (std::vector<std::string>{"one", "two"}));

  // A FIFO must not block the reader, and a folder is no text file.
  ASSERT_EQ(mkfifo((dir / "fifo.tag").c_str(), 0644), 0);
  ASSERT_EQ(mkdir((dir / "dir.tag").c_str(), 0755), 0);
  for (const char* name : {"fifo.tag", "dir.tag"}) {
    try {
      zphdupe::Line_Reader reader(dir / name);
      ADD_FAILURE() << name << " was read";
    } catch (const host::Run_Error& e) {
      EXPECT_EQ(e.Code(), host::Access_Denied) << name;
    }
  }
  try {
    zphdupe::Line_Reader reader(dir / "missing.tag");
    ADD_FAILURE() << "a missing file was read";
  } catch (const host::Run_Error& e) {
    EXPECT_EQ(e.Code(), host::File_Not_Found);
  }
}
