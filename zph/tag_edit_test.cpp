#include "zph/tag_edit.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "host/run_error.h"
#include "testsupport/test_files.h"
#include "zph/tag_store.h"

using testing_support::Dos_Lines;
using testing_support::Path_Exists;
using testing_support::Read_File;
using testing_support::Temp_Dir;
using testing_support::Write_File;
using zph::Rewrite_Kind;
using zph::Rewrite_Step;

namespace {

// A tagline folder with one file in it, rewritten through zph.tmp beside it.
struct Rewrite_Folder {
  Temp_Dir dir;
  std::string file = dir / "fun.tag";
  std::string temp = dir / "zph.tmp";

  void Rewrite(Rewrite_Kind kind, const std::string& tagline, const std::string& replacement = {},
               const zph::Rewrite_Hook& hook = {}) {
    zph::Rewrite_Tag_File(file, temp, kind, tagline, replacement, hook);
  }
};

// ---- What a rewrite writes ------------------------------------------------

TEST(Rewrite, InsertGoesInFrontOfTheFirstLineThatSortsAfterIt) {
  struct Case {
    const char* what;
    std::string before;
    std::string tagline;
    std::string after;
  } cases[] = {
      {"a key that is a prefix sorts first", Dos_Lines({"apple pie", "Banana"}), "Apple",
       Dos_Lines({"Apple", "apple pie", "Banana"})},
      {"equal keys: after the lines it equals", Dos_Lines({"apple", "APPLE", "b"}), "Apple",
       Dos_Lines({"apple", "APPLE", "Apple", "b"})},
      {"greater than every line: last", Dos_Lines({"a", "b"}), "c", Dos_Lines({"a", "b", "c"})},
      {"only a to z fold, so '_' sorts after every letter", Dos_Lines({"apple", "_under"}),
       "Zebra", Dos_Lines({"apple", "Zebra", "_under"})},
      {"a file of zero bytes is one empty line", "", "new", Dos_Lines({"", "new"})},
      {"a last line without line end gets one", "a\r\nb", "c", "a\r\nb\r\nc\r\n"},
      {"before a last line without line end", "a\r\nc", "b", "a\r\nb\r\nc"},
      {"in front of a Ctrl-Z, which stays with what follows it",
       "a\r\nc\r\n\x1A junk", "d", "a\r\nc\r\nd\r\n\x1A junk"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rewrite_Folder f;
    Write_File(f.file, c.before);
    f.Rewrite(Rewrite_Kind::Insert, c.tagline);
    EXPECT_EQ(Read_File(f.file), c.after);
    EXPECT_FALSE(Path_Exists(f.temp));
  }
}

TEST(Rewrite, ThreeEqualLinesUnderModifyDeleteAndRemoveAll) {
  const std::string before = Dos_Lines({"x", "same", "y", "same", "SAME", "same"});
  struct Case {
    Rewrite_Kind kind;
    std::string after;
  } cases[] = {
      {Rewrite_Kind::Replace, Dos_Lines({"x", "new", "y", "new", "SAME", "new"})},
      {Rewrite_Kind::Delete_First, Dos_Lines({"x", "y", "same", "SAME", "same"})},
      {Rewrite_Kind::Delete_All, Dos_Lines({"x", "y", "SAME"})},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(int(c.kind));
    Rewrite_Folder f;
    Write_File(f.file, before);
    f.Rewrite(c.kind, "same", "new");
    EXPECT_EQ(Read_File(f.file), c.after);
  }
}

TEST(Rewrite, DeleteLeavesEmptyLinesAndTakesTheFirstEqualOneOnly) {
  Rewrite_Folder f;
  Write_File(f.file, Dos_Lines({"a", "", "b", ""}));
  f.Rewrite(Rewrite_Kind::Delete_First, "");
  EXPECT_EQ(Read_File(f.file), Dos_Lines({"a", "b", ""}));
}

TEST(Rewrite, LinesItDoesNotChangeStayByteForByte) {
  // A 300-character line (longer than any line read for the list), a bare
  // LF, a CR inside a line, upper-half characters, a last line without line
  // end and text after a Ctrl-Z all come through untouched.
  const std::string long_line(300, 'L');
  const std::string head = long_line + "\r\nunix\n\xC9\xCD\xBB box\r\nmid\r\nodd\rcr\r\n";
  const std::string tail = "last";
  Rewrite_Folder f;
  Write_File(f.file, head + tail);
  f.Rewrite(Rewrite_Kind::Replace, "mid", "MIDDLE");
  EXPECT_EQ(Read_File(f.file),
            long_line + "\r\nunix\n\xC9\xCD\xBB box\r\nMIDDLE\r\nodd\rcr\r\n" + tail);

  Write_File(f.file, head + "\x1A" + "after");
  f.Rewrite(Rewrite_Kind::Delete_First, "mid");
  EXPECT_EQ(Read_File(f.file), long_line + "\r\nunix\n\xC9\xCD\xBB box\r\nodd\rcr\r\n\x1A" "after");

  // A line longer than a tagline never equals one: only a rewrite, no change.
  Write_File(f.file, head);
  f.Rewrite(Rewrite_Kind::Delete_First, long_line.substr(0, 76));
  EXPECT_EQ(Read_File(f.file), head);
}

TEST(Rewrite, KeepsThePermissionsOfTheFile) {
  Rewrite_Folder f;
  Write_File(f.file, Dos_Lines({"a"}));
  chmod(f.file.c_str(), 0640);
  f.Rewrite(Rewrite_Kind::Insert, "b");
  struct stat st;
  ASSERT_EQ(stat(f.file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(Rewrite, AMissingFileIsTheRunTimeErrorAndCreatesNothing) {
  Rewrite_Folder f;
  try {
    f.Rewrite(Rewrite_Kind::Insert, "x");
    FAIL() << "no error";
  } catch (const host::Run_Error& e) {
    EXPECT_EQ(e.Code(), host::File_Not_Found);
  }
  EXPECT_FALSE(Path_Exists(f.file));
  EXPECT_FALSE(Path_Exists(f.temp));
}

// ---- A rewrite cut short --------------------------------------------------

// Runs `body` in a child process and returns how it ended: its exit code, or
// 128 + the signal that ended it.
int In_Child(const std::function<void()>& body) {
  pid_t pid = fork();
  if (pid == 0) {
    int code = 0;
    try {
      body();
    } catch (const host::Run_Error& e) {
      code = e.Code();
    } catch (...) {
      code = 250;
    }
    _exit(code);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A file of 3000 lines of about 80 bytes, so that the temporary file is
// written out in several pieces, and what it becomes when a line goes.
struct Big_File {
  std::vector<std::string> lines;
  std::string before, after;
  Big_File() {
    for (int i = 1; i <= 3000; ++i) lines.push_back("line " + std::to_string(i) + std::string(70, '.'));
    before = Dos_Lines(lines);
    lines.erase(lines.begin() + 1500);
    after = Dos_Lines(lines);
  }
  std::string Gone() const { return "line 1501" + std::string(70, '.'); }
};

TEST(RewriteCutShort, AKillAtAnyStepLeavesTheOldFileOrTheNewOneWhole) {
  Big_File big;
  Rewrite_Folder f;
  // How many steps a whole rewrite reports.
  Write_File(f.file, big.before);
  int steps = 0;
  f.Rewrite(Rewrite_Kind::Delete_First, big.Gone(), {}, [&](Rewrite_Step) { ++steps; });
  ASSERT_EQ(Read_File(f.file), big.after);
  ASSERT_EQ(steps, 1 + 2999 + 2);

  int old_seen = 0, new_seen = 0;
  std::vector<int> kill_points = {1, 2, 3};
  for (int k = 40; k < steps; k += 211) kill_points.push_back(k);
  for (int k : {steps - 2, steps - 1, steps}) kill_points.push_back(k);
  for (int k : kill_points) {
    SCOPED_TRACE("killed after step " + std::to_string(k));
    Write_File(f.file, big.before);
    int ended = In_Child([&] {
      int n = 0;
      f.Rewrite(Rewrite_Kind::Delete_First, big.Gone(), {}, [&](Rewrite_Step) {
        if (++n == k) kill(getpid(), SIGKILL);
      });
    });
    ASSERT_EQ(ended, 128 + SIGKILL);
    std::string now = Read_File(f.file);
    ASSERT_TRUE(now == big.before || now == big.after) << "cut to " << now.size() << " bytes";
    (now == big.before ? old_seen : new_seen)++;
    if (k == steps) {
      EXPECT_EQ(now, big.after);
    }
  }
  EXPECT_GT(old_seen, 0);
  EXPECT_GT(new_seen, 0);

  // A temporary file left by a killed rewrite is not a tagline file, and the
  // next rewrite goes through it as if it were not there.
  Write_File(f.temp, "left over\r\n");
  zph::Tag_Store store;
  zph::Build_File_List(store, f.dir.Path() + "/");
  EXPECT_EQ(store.File_Count, 1);
  EXPECT_EQ(store.File_List[1], "fun.tag");
  Write_File(f.file, big.before);
  f.Rewrite(Rewrite_Kind::Delete_First, big.Gone());
  EXPECT_EQ(Read_File(f.file), big.after);
  EXPECT_FALSE(Path_Exists(f.temp));
}

TEST(RewriteCutShort, AFullDiskLeavesTheOldFileAndNoTemporaryFile) {
  Big_File big;
  Rewrite_Folder f;
  Write_File(f.file, big.before);
  // The process may write no file bigger than 100000 bytes: the temporary
  // file stops growing part-way, as on a full disk.
  int ended = In_Child([&] {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{100000, 100000};
    setrlimit(RLIMIT_FSIZE, &limit);
    f.Rewrite(Rewrite_Kind::Delete_First, big.Gone());
  });
  EXPECT_EQ(ended, host::Disk_Write_Error);
  EXPECT_EQ(Read_File(f.file), big.before);
  EXPECT_FALSE(Path_Exists(f.temp));
}

TEST(RewriteCutShort, AWriteFailureAtAnyStepBeforeTheRenameChangesNothing) {
  for (Rewrite_Step failing : {Rewrite_Step::Temp_Created, Rewrite_Step::Line_Written,
                               Rewrite_Step::Temp_Synced}) {
    SCOPED_TRACE(int(failing));
    Rewrite_Folder f;
    const std::string before = Dos_Lines({"a", "b", "c"});
    Write_File(f.file, before);
    try {
      f.Rewrite(Rewrite_Kind::Insert, "bb", {}, [&](Rewrite_Step step) {
        if (step == failing) host::Raise_Run_Error(host::Disk_Write_Error, "cannot write zph.tmp");
      });
      FAIL() << "no error";
    } catch (const host::Run_Error& e) {
      EXPECT_EQ(e.Code(), host::Disk_Write_Error);
    }
    EXPECT_EQ(Read_File(f.file), before);
    EXPECT_FALSE(Path_Exists(f.temp));
  }
}

}  // namespace
