#include "zphdupe/line_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "host/run_error.h"
#include "testsupport/test_files.h"

namespace {

std::vector<std::string> Lines_Of(const std::string& path) {
  zphdupe::Line_Reader reader(path);
  std::vector<std::string> v;
  for (std::string_view line; reader.Next(line);) v.emplace_back(line);
  return v;
}

}  // namespace

// The lines are compared as bytes with those of a sorted copy, where the
// first line may stand anywhere: its byte-order mark goes with it.
TEST(Line_Reader, KeepsTheByteOrderMarkWithTheFirstLine) {
  testing_support::Temp_Dir dir;
  testing_support::Write_File(dir / "a.tag", "\xEF\xBB\xBFone\r\ntwo");
  EXPECT_EQ(Lines_Of(dir / "a.tag"), (std::vector<std::string>{"\xEF\xBB\xBFone", "two"}));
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
