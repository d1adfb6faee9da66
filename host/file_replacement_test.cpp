#include "host/file_replacement.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "host/run_error.h"
#include "testsupport/test_files.h"

using testing_support::Read_File;
using testing_support::Temp_Dir;
using testing_support::Write_File;

namespace {

size_t Entries(const std::string& folder) {
  return size_t(std::distance(std::filesystem::directory_iterator(folder),
                              std::filesystem::directory_iterator()));
}

}  // namespace

TEST(FileReplacement, CommitPutsTheNewFileInPlaceKeepingItsMode) {
  Temp_Dir dir(true);
  Write_File("a.tag", "old\r\n");
  chmod("a.tag", 0640);
  {
    host::File_Replacement r("A.TAG");
    r.Out().Write_Line("new");
    EXPECT_EQ(Read_File("a.tag"), "old\r\n");  // nothing changes before the commit
    EXPECT_EQ(Entries(dir.Path()), 2u);
    r.Commit();
  }
  EXPECT_EQ(Read_File("a.tag"), "new\r\n");
  struct stat st;
  ASSERT_EQ(stat("a.tag", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(Entries(dir.Path()), 1u);
}

TEST(FileReplacement, NoCommitLeavesTheOldFileAndNoTemporaryFile) {
  Temp_Dir dir(true);
  Write_File("a.tag", "old\r\n");
  try {
    host::File_Replacement r("a.tag");
    r.Out().Write_Line("half");
    throw std::runtime_error("stopped");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(Read_File("a.tag"), "old\r\n");
  EXPECT_EQ(Entries(dir.Path()), 1u);
}

TEST(FileReplacement, ANewFileIsMadeAndAMissingFolderIsPathNotFound) {
  Temp_Dir dir(true);
  {
    host::File_Replacement r("new.cfg");
    r.Out().Write("x");
    r.Commit();
  }
  EXPECT_EQ(Read_File("new.cfg"), "x");
  try {
    host::File_Replacement r("nowhere/new.cfg");
    FAIL() << "no error";
  } catch (const host::Run_Error& e) {
    EXPECT_EQ(e.Code(), host::Path_Not_Found);
  }
}
