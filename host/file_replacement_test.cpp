#include "host/file_replacement.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "host/run_error.h"
#include "testsupport/in_child.h"
#include "testsupport/test_files.h"

using testing_support::Error_Code_Of;
using testing_support::Read_File;
using testing_support::In_Child;
using testing_support::Temp_Dir;
using testing_support::Write_File;

namespace {

size_t Entries(const std::string& folder) {
  return size_t(std::distance(std::filesystem::directory_iterator(folder),
                              std::filesystem::directory_iterator()));
}

}  // namespace

// Forced to the disk or not, the commit is the same one step.
TEST(File_Replacement, CommitPutsTheNewFileInPlaceKeepingItsMode) {
  for (auto durability : {host::Durability::Forced, host::Durability::Left_To_System}) {
    SCOPED_TRACE(durability == host::Durability::Forced ? "forced" : "left to the system");
    Temp_Dir dir(true);
    Write_File("a.tag", "old\r\n");
    chmod("a.tag", 0640);
    {
      host::File_Replacement r("A.TAG", durability);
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
}

TEST(File_Replacement, NoCommitLeavesTheOldFileAndNoTemporaryFile) {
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

TEST(File_Replacement, ANewFileIsMadeAndAMissingFolderIsPathNotFound) {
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

namespace {

struct stat Lstat(const std::string& path) {
  struct stat st {};
  lstat(path.c_str(), &st);
  return st;
}

void Replace(const std::string& name, const std::string& text) {
  host::File_Replacement r(name);
  r.Out().Write(text);
  r.Commit();
}

}  // namespace

// A link (or a chain of them) stands for the file it points to: that file is
// replaced in its own folder, where the temporary file goes too, and the
// links stay links.
TEST(File_Replacement, ALinkIsFollowedToTheRealFileWhichIsReplacedInItsFolder) {
  Temp_Dir dir(true);
  mkdir("real", 0755);
  mkdir("tags", 0755);
  Write_File("real/fun.tag", "old\r\n");
  ASSERT_EQ(symlink("../real/fun.tag", "tags/first.tag"), 0);
  ASSERT_EQ(symlink("first.tag", "tags/second.tag"), 0);
  {
    host::File_Replacement r("tags\\SECOND.TAG");
    EXPECT_EQ(r.Target(), "tags/../real/fun.tag");
    EXPECT_EQ(r.Temp_Path().rfind("tags/../real/", 0), 0u) << r.Temp_Path();
    r.Out().Write("new\r\n");
    r.Commit();
  }
  EXPECT_EQ(Read_File("real/fun.tag"), "new\r\n");
  EXPECT_TRUE(S_ISLNK(Lstat("tags/first.tag").st_mode));
  EXPECT_TRUE(S_ISLNK(Lstat("tags/second.tag").st_mode));
  EXPECT_EQ(Entries("tags"), 2u);
  EXPECT_EQ(Entries("real"), 1u);
  // A link that points nowhere yet makes the file where it points.
  ASSERT_EQ(symlink("real/new.tag", "dangling"), 0);
  Replace("dangling", "made");
  EXPECT_EQ(Read_File("real/new.tag"), "made");
  EXPECT_TRUE(S_ISLNK(Lstat("dangling").st_mode));
  // A loop of links is no file at all.
  ASSERT_EQ(symlink("loop2", "loop1"), 0);
  ASSERT_EQ(symlink("loop1", "loop2"), 0);
  EXPECT_EQ(Error_Code_Of([] { Replace("loop1", "x"); }), host::Path_Not_Found);
}

// What is not a regular file that may be changed is error 5 before anything
// is written: a FIFO (never opened, so nothing waits), a folder, a file
// without any write bit (the DOS read-only attribute, for root too) and one
// this user may not write. Each stays as it was, and no temporary file is left.
TEST(File_Replacement, SpecialAndReadOnlyTargetsAreError5AndStayAsTheyWere) {
  Temp_Dir dir(true);
  ASSERT_EQ(mkfifo("fifo", 0644), 0);
  mkdir("folder", 0755);
  EXPECT_EQ(In_Child([] { Replace("fifo", "x"); }, 10), host::Access_Denied);
  EXPECT_TRUE(S_ISFIFO(Lstat("fifo").st_mode));
  EXPECT_EQ(Error_Code_Of([] { Replace("folder", "x"); }), host::Access_Denied);
  for (mode_t mode : {0444, 0400, 0555}) {
    SCOPED_TRACE(mode);
    Write_File("ro.cfg", "old");
    chmod("ro.cfg", mode);
    EXPECT_EQ(Error_Code_Of([] { Replace("ro.cfg", "new"); }), host::Access_Denied);
    EXPECT_EQ(Read_File("ro.cfg"), "old");
    EXPECT_EQ(Lstat("ro.cfg").st_mode & 07777, mode);
    chmod("ro.cfg", 0644);
  }
  // Through a link the real file's mode counts.
  chmod("ro.cfg", 0444);
  ASSERT_EQ(symlink("ro.cfg", "link.cfg"), 0);
  EXPECT_EQ(Error_Code_Of([] { Replace("link.cfg", "new"); }), host::Access_Denied);
  EXPECT_EQ(Read_File("ro.cfg"), "old");
  chmod("ro.cfg", 0644);
  EXPECT_EQ(testing_support::Run_Without_Write_Permission(dir / "ro.cfg", [&] { Replace(dir / "ro.cfg", "new"); }),
            host::Access_Denied);
  EXPECT_EQ(Read_File("ro.cfg"), "old");
  EXPECT_EQ(testing_support::Temp_Files_In("."), std::vector<std::string>{});
}

// The temporary file is made exclusively under a name of its own: a planted
// link under any of the old fixed names leads nowhere, two replacements at
// once do not share one, and its mode is set on the open file.
TEST(File_Replacement, TemporaryFilesAreOwnedByOneReplacementAndNeverALink) {
  Temp_Dir dir(true);
  Write_File("victim", "secret");
  chmod("victim", 0600);
  for (const char* planted : {"zph.tmp", "zph.001", ".zph-XXXXXX"})
    ASSERT_EQ(symlink("victim", planted), 0);
  Write_File("a.tag", "old");
  chmod("a.tag", 0640);
  {
    host::File_Replacement first("a.tag");
    host::File_Replacement second("a.tag");
    EXPECT_NE(first.Temp_Path(), second.Temp_Path());
    for (const host::File_Replacement* r : {&first, &second}) {
      struct stat st = Lstat(r->Temp_Path());
      EXPECT_TRUE(S_ISREG(st.st_mode));
      EXPECT_EQ(st.st_mode & 07777, 0640u);
      EXPECT_EQ(st.st_size, 0);
    }
    first.Out().Write("first");
    second.Out().Write("second");
    first.Commit();
    EXPECT_EQ(Read_File("a.tag"), "first");
    second.Commit();
  }
  EXPECT_EQ(Read_File("a.tag"), "second");
  EXPECT_EQ(Read_File("victim"), "secret");
  EXPECT_EQ(Lstat("victim").st_mode & 07777, 0600u);
  // Only the planted link is left, still a link.
  EXPECT_EQ(testing_support::Temp_Files_In("."), std::vector<std::string>{".zph-XXXXXX"});
  EXPECT_TRUE(S_ISLNK(Lstat(".zph-XXXXXX").st_mode));
}

// A temporary file that a killed run left is removed by the next replacement
// in its folder, but only when it surely is one: a regular file of this user,
// under the temporary name, locked by nobody and an hour old. Anything else
// stays as it is.
TEST(File_Replacement, OnlySafelyStaleTemporaryFilesAreRemoved) {
  Temp_Dir dir(true);
  Write_File("victim", "kept");
  auto age = [](const char* name, time_t seconds) {
    const timeval then[2] = {{time(nullptr) - seconds, 0}, {time(nullptr) - seconds, 0}};
    ASSERT_EQ(lutimes(name, then), 0);
  };
  Write_File(".zph-old001", "left by a killed run");
  age(".zph-old001", 2 * 3600);
  Write_File(".zph-new001", "in use a moment ago");
  age(".zph-new001", 60);
  Write_File(".zph-lck001", "old but still locked");
  age(".zph-lck001", 2 * 3600);
  int held = open(".zph-lck001", O_RDONLY);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  ASSERT_EQ(symlink("victim", ".zph-lnk001"), 0);
  age(".zph-lnk001", 2 * 3600);
  ASSERT_EQ(mkfifo(".zph-fif001", 0644), 0);
  age(".zph-fif001", 2 * 3600);
  Write_File("zph.tmp", "not our name");
  age("zph.tmp", 2 * 3600);

  EXPECT_EQ(In_Child([] { Replace("a.tag", "x"); }, 10), 0);
  std::vector<std::string> left = testing_support::Temp_Files_In(".");
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".zph-fif001", ".zph-lck001", ".zph-lnk001", ".zph-new001"}));
  EXPECT_TRUE(testing_support::Path_Exists("zph.tmp"));
  EXPECT_EQ(Read_File("victim"), "kept");
  close(held);
}

// Root replacing a user's file gives the new file to that user.
TEST(File_Replacement, TheNewFileKeepsTheOldOnesOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file away";
  Temp_Dir dir(true);
  Write_File("a.tag", "old");
  ASSERT_EQ(chown("a.tag", 65534, 65534), 0);
  Replace("a.tag", "new");
  EXPECT_EQ(Lstat("a.tag").st_uid, 65534u);
  EXPECT_EQ(Lstat("a.tag").st_gid, 65534u);
}
