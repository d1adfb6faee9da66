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
      host::File_Replacement r("A.TAG", host::At_Link::Follow, durability);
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

void Replace(const std::string& name, const std::string& text,
             host::At_Link at_link = host::At_Link::Follow) {
  host::File_Replacement r(name, at_link);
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

// A file made anew takes the place of whatever stands under its name, found
// in any letter case: a link to a file elsewhere, one that leads nowhere, or
// a regular file. Nothing is written through a link, nothing is made where
// one leads, and the new file takes no owner or permissions from the old.
TEST(File_Replacement, AFileMadeAnewReplacesALinkUnderItsName) {
  struct Case {
    const char* what;
    const char* planted;  // the name in the folder
    const char* link_to;  // nullptr: a regular file
  } cases[] = {
      {"a link to a file elsewhere", "x.bak", "../outside/victim"},
      {"the same in other letters", "X.BAK", "../outside/victim"},
      {"a link that leads nowhere", "x.bak", "../outside/made"},
      {"a chain of links", "x.bak", "chain"},
      {"a regular file", "x.bak", nullptr},
  };
  const mode_t mask = umask(0);
  umask(mask);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Temp_Dir dir(true);
    mkdir("outside", 0755);
    mkdir("folder", 0755);
    Write_File("outside/victim", "secret");
    chmod("outside/victim", 0600);
    ASSERT_EQ(symlink("../outside/victim", "folder/chain"), 0);
    const std::string planted = std::string("folder/") + c.planted;
    if (c.link_to) {
      ASSERT_EQ(symlink(c.link_to, planted.c_str()), 0);
    } else {
      Write_File(planted, "an old backup");
      chmod(planted.c_str(), 0600);
    }
    host::File_Replacement r("folder\\x.bak", host::At_Link::Replace);
    EXPECT_EQ(r.Target(), planted);
    r.Out().Write("new");
    r.Commit();
    struct stat st = Lstat(planted);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask) << "the usual permissions";
    EXPECT_EQ(Read_File(planted), "new");
    EXPECT_EQ(Read_File("outside/victim"), "secret");
    EXPECT_EQ(Lstat("outside/victim").st_mode & 07777, 0600u);
    EXPECT_FALSE(testing_support::Path_Exists("outside/made"));
    EXPECT_EQ(Entries("outside"), 1u);
    EXPECT_EQ(Entries("folder"), 2u);
  }
}

// A backup takes the permissions of the file it copies, not the usual ones.
TEST(File_Replacement, TakesThePermissionsOfAnotherFile) {
  Temp_Dir dir(true);
  Write_File("reader.cfg", "private");
  chmod("reader.cfg", 0600);
  host::File_Replacement r("reader.bak", host::At_Link::Replace);
  r.Take_Permissions_Of("reader.cfg");
  r.Out().Write("private");
  r.Commit();
  EXPECT_EQ(Lstat("reader.bak").st_mode & 07777, 0600u);
}

// What is written later goes to the file written first and to nothing else:
// a link put under its name since (to a file or leading nowhere) or another
// file is error 5 and nothing is written; no file there is error 2.
TEST(File_Replacement, ALaterAppendGoesOnlyToTheFileWritten) {
  struct Case {
    const char* what;
    std::function<void()> meanwhile;
    int error;
  } cases[] = {
      {"nothing changed", [] {}, 0},
      {"a link to a file elsewhere",
       [] {
         unlink("XR.REP");
         symlink("victim", "XR.REP");
       },
       host::Access_Denied},
      {"a link leading nowhere",
       [] {
         unlink("XR.REP");
         symlink("made", "XR.REP");
       },
       host::Access_Denied},
      {"another file", [] { rename("victim", "XR.REP"); }, host::Access_Denied},
      {"no file", [] { unlink("XR.REP"); }, host::File_Not_Found},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Temp_Dir dir(true);
    Write_File("victim", "secret");
    host::Written_File written;
    {
      host::File_Replacement r("XR.REP", host::At_Link::Follow, host::Durability::Left_To_System);
      r.Out().Write_Line("one");
      r.Commit();
      written = r.Written();
    }
    EXPECT_EQ(written.Path, "XR.REP");
    c.meanwhile();
    EXPECT_EQ(Error_Code_Of([&] {
                host::Dos_Text_Writer out(written);
                out.Write_Line("two");
                out.Close();
              }),
              c.error);
    if (c.error == 0) {
      EXPECT_EQ(Read_File("XR.REP"), "one\r\ntwo\r\n");
    }
    if (testing_support::Path_Exists("victim")) {
      EXPECT_EQ(Read_File("victim"), "secret");
    }
    EXPECT_FALSE(testing_support::Path_Exists("made"));
  }
}

// What is not a regular file that may be changed is error 5 before anything
// is written: a FIFO (never opened, so nothing waits), a folder, a file
// without any write bit (the DOS read-only attribute, for root too) and one
// this user may not write. Each stays as it was, and no temporary file is left.
TEST(File_Replacement, SpecialAndReadOnlyTargetsAreError5AndStayAsTheyWere) {
  Temp_Dir dir(true);
  ASSERT_EQ(mkfifo("fifo", 0644), 0);
  mkdir("folder", 0755);
  // Alike for a file that is kept and one that is made anew.
  for (host::At_Link at_link : {host::At_Link::Follow, host::At_Link::Replace}) {
    SCOPED_TRACE(at_link == host::At_Link::Follow ? "kept" : "made anew");
    EXPECT_EQ(In_Child([&] { Replace("fifo", "x", at_link); }, 10), host::Access_Denied);
    EXPECT_TRUE(S_ISFIFO(Lstat("fifo").st_mode));
    EXPECT_EQ(Error_Code_Of([&] { Replace("folder", "x", at_link); }), host::Access_Denied);
    for (mode_t mode : {0444, 0400, 0555}) {
      SCOPED_TRACE(mode);
      Write_File("ro.cfg", "old");
      chmod("ro.cfg", mode);
      EXPECT_EQ(Error_Code_Of([&] { Replace("ro.cfg", "new", at_link); }), host::Access_Denied);
      EXPECT_EQ(Read_File("ro.cfg"), "old");
      EXPECT_EQ(Lstat("ro.cfg").st_mode & 07777, mode);
      chmod("ro.cfg", 0644);
    }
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

// A file made for the first time goes under its name only while nothing has
// it: a file or a link there (one that leads nowhere too) stays as it was,
// nothing is written through the link, and no temporary file is left.
TEST(File_Replacement, ACommitWithoutReplacingTakesOnlyAFreeName) {
  Temp_Dir dir(true);
  Write_File("file", "theirs");
  symlink("file", "link");
  symlink("nowhere", "dangling");
  for (const char* name : {"free", "file", "link", "dangling"}) {
    SCOPED_TRACE(name);
    host::File_Replacement r(name, host::At_Link::Replace, host::Durability::Forced, host::Name_Form::Host);
    r.Out().Write("ours");
    EXPECT_EQ(r.Commit_Without_Replacing(), std::string(name) == "free");
    EXPECT_TRUE(testing_support::Temp_Files_In(dir.Path()).empty());
  }
  EXPECT_EQ(Read_File("free"), "ours");
  EXPECT_EQ(Read_File("file"), "theirs");
  EXPECT_TRUE(std::filesystem::is_symlink("link"));
  EXPECT_TRUE(std::filesystem::is_symlink("dangling"));
  EXPECT_FALSE(std::filesystem::exists("nowhere"));
}
