/*
 * Checks Rewrite_Tag_File from the outside, through the files it leaves behind. Each case writes a
 * tagline file into a fresh Rewrite_Folder, rewrites it and compares the bytes read back, then
 * often checks through Temps() that no temporary file is left. The cut-short tests use the
 * Rewrite_Hook. It counts the steps of a whole rewrite and then kills a child process at chosen
 * steps, or raises a run-time error from the hook, or a file-size limit makes the temporary file
 * stop growing. The hostile tests plant links, read-only files and a FIFO, and measure peak memory
 * while a 64 MB line is copied.
 */
#include "zph/tag_rewrite.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "host/run_error.h"
#include "testsupport/in_child.h"
#include "testsupport/test_files.h"
#include "zph/tag_store.h"

using testing_support::Dos_Lines;
using testing_support::In_Child;
using testing_support::Path_Exists;
using testing_support::Read_File;
using testing_support::Temp_Files_In;
using testing_support::Temp_Dir;
using testing_support::Write_File;
using zph::Rewrite_Kind;
using zph::Rewrite_Step;

namespace {

// A tagline folder with one file in it.
struct Rewrite_Folder {
  Temp_Dir dir;
  // Declared after `dir` so that `dir` is constructed first; the path is built from it.
  std::string file = dir / "fun.tag";

  void Rewrite(Rewrite_Kind kind, const std::string& tagline, const std::string& replacement = {},
               const zph::Rewrite_Hook& hook = {}) {
    // Passes the defaults through, so a test with no hook gets an empty Rewrite_Hook, which
    // Line_Writer::Step skips.
    zph::Rewrite_Tag_File(file, kind, tagline, replacement, hook);
  }
  // The temporary files left in the folder.
  std::vector<std::string> Temps() const { return Temp_Files_In(dir.Path()); }
};

// An empty list, compared against Temps() to say that no temporary file remains.
const std::vector<std::string> None;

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
      {"bytes compare unsigned: code page 437 letters sort after Z",
       Dos_Lines({"apple", "\x8Epfel", "\x84pfel"}), "Zebra",
       Dos_Lines({"apple", "Zebra", "\x8Epfel", "\x84pfel"})},
      {"a file of zero bytes is one empty line", "", "new", Dos_Lines({"", "new"})},
      {"a last line without line end gets one", "a\r\nb", "c", "a\r\nb\r\nc\r\n"},
      {"before a last line without line end", "a\r\nc", "b", "a\r\nb\r\nc"},
      {"in front of a Ctrl-Z, which stays with what follows it",
       "a\r\nc\r\n\x1A junk", "d", "a\r\nc\r\nd\r\n\x1A junk"},
  };
  // Each case gets its own folder, so a case never sees the file or the temporary files of the one
  // before.
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rewrite_Folder f;
    Write_File(f.file, c.before);
    f.Rewrite(Rewrite_Kind::Insert, c.tagline);
    EXPECT_EQ(Read_File(f.file), c.after);
    EXPECT_EQ(f.Temps(), None);
  }
}

TEST(Rewrite, ThreeEqualLinesUnderModifyDeleteAndRemoveAll) {
  // The tagline is "same". "SAME" differs in case and so never equals it. That leaves three equal
  // lines: at positions 2, 4 and 6.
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

TEST(Rewrite, ANewOrChangedLineTakesTheLineEndOfTheFirstLine) {
  // The first line ends in CR LF or a bare LF; without one (an empty file, a
  // single line, a first line ended by a Ctrl-Z) new lines end in CR LF.
  const std::string wide(70000, 'w');  // more than one piece of reading
  // The UTF-8 byte-order mark, which the header says stays at the start of the file.
  const std::string bom = "\xEF\xBB\xBF";
  struct Case {
    const char* what;
    Rewrite_Kind kind;
    std::string before, tagline, after;
  } cases[] = {
      {"LF: inserted in the middle", Rewrite_Kind::Insert, "a\nc\n", "b", "a\nb\nc\n"},
      {"LF: inserted in front of the first line", Rewrite_Kind::Insert, "b\n", "a", "a\nb\n"},
      {"LF: a last line without line end gets one", Rewrite_Kind::Insert, "a\nb", "c", "a\nb\nc\n"},
      {"LF: a changed line", Rewrite_Kind::Replace, "old\nb\n", "old", "new\nb\n"},
      {"LF: a changed last line without line end", Rewrite_Kind::Replace, "a\nold", "old", "a\nnew\n"},
      {"LF: a changed line in front of a Ctrl-Z", Rewrite_Kind::Replace, "a\nold\x1A", "old",
       "a\nnew\n\x1A"},
      {"LF: an empty first line", Rewrite_Kind::Insert, "\nb\n", "a", "\na\nb\n"},
      {"LF: a first line longer than a piece", Rewrite_Kind::Insert, wide + "\n", "a", "a\n" + wide + "\n"},
      {"the first line decides, not the others", Rewrite_Kind::Insert, "a\nb\r\n", "c", "a\nb\r\nc\n"},
      {"CR LF first, LF after", Rewrite_Kind::Insert, "a\r\nb\n", "c", "a\r\nb\nc\r\n"},
      {"CR LF: a changed last line without line end", Rewrite_Kind::Replace, "a\r\nold", "old",
       "a\r\nnew\r\n"},
      {"one line without line end", Rewrite_Kind::Insert, "a", "b", "a\r\nb\r\n"},
      {"one changed line without line end", Rewrite_Kind::Replace, "old", "old", "new\r\n"},
      {"a Ctrl-Z ends the first line", Rewrite_Kind::Replace, "old\x1A\n", "old", "new\r\n\x1A\n"},
      {"a file of zero bytes", Rewrite_Kind::Replace, "", "", "new\r\n"},
      {"a byte-order mark stays first", Rewrite_Kind::Insert, bom + "b\n", "a", bom + "a\nb\n"},
      {"the first line after a byte-order mark", Rewrite_Kind::Replace, bom + "old\r\nb\r\n", "old",
       bom + "new\r\nb\r\n"},
  };
  // Replace turns the tagline into "new". Insert ignores the replacement.
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rewrite_Folder f;
    Write_File(f.file, c.before);
    f.Rewrite(c.kind, c.tagline, "new");
    EXPECT_EQ(Read_File(f.file), c.after);
  }
}

// Deleting "" removes the empty second line only. The empty last line is a second equal line and
// stays.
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
  // Ends in CR LF, so appending the tail gives a last line without a line end.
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
  // The tagline is 76 'L's, so the stream reads 77 bytes of each line's head. The 300-'L' line
  // then reads as 77 'L's and never equals it. The file goes through a whole rewrite and comes
  // back the same.
  f.Rewrite(Rewrite_Kind::Delete_First, long_line.substr(0, 76));
  EXPECT_EQ(Read_File(f.file), head);
}

TEST(Rewrite, KeepsThePermissionsOfTheFile) {
  Rewrite_Folder f;
  Write_File(f.file, Dos_Lines({"a"}));
  // The rewrite renames a new file over this one, so mode 0640 survives only if File_Replacement
  // carries it over.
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
  // A failed open must not leave a new, empty tagline file behind.
  EXPECT_FALSE(Path_Exists(f.file));
  EXPECT_EQ(f.Temps(), None);
}

// ---- A rewrite cut short --------------------------------------------------

// A file of 3000 lines of about 80 bytes, so that the temporary file is
// written out in several pieces, and what it becomes when a line goes.
struct Big_File {
  std::vector<std::string> lines;
  std::string before, after;
  Big_File() {
    // Each line is "line " plus 1 to 4 digits plus 70 dots, 76 to 79 bytes, or 78 to 81 bytes with
    // CR LF. 3000 of them come to about 240 KB.
    for (int i = 1; i <= 3000; ++i) lines.push_back("line " + std::to_string(i) + std::string(70, '.'));
    before = Dos_Lines(lines);
    lines.erase(lines.begin() + 1500);
    after = Dos_Lines(lines);
  }
  std::string Gone() const { return "line 1501" + std::string(70, '.'); }
};

TEST(Rewrite_Cut_Short, AKillAtAnyStepLeavesTheOldFileOrTheNewOneWhole) {
  Big_File big;
  Rewrite_Folder f;
  // How many steps a whole rewrite reports.
  Write_File(f.file, big.before);
  int steps = 0;
  // A rewrite without a kill first counts the steps, which then bound the kill points.
  f.Rewrite(Rewrite_Kind::Delete_First, big.Gone(), {}, [&](Rewrite_Step) { ++steps; });
  ASSERT_EQ(Read_File(f.file), big.after);
  // One Temp_Created, 2999 Line_Written (3000 lines minus the one left out), then Temp_Synced and
  // Replaced: 3002.
  ASSERT_EQ(steps, 1 + 2999 + 2);

  int old_seen = 0, new_seen = 0;
  std::vector<int> kill_points = {1, 2, 3};
  // 40, 251, 462, … up to 2993, spread over the Line_Written steps.
  for (int k = 40; k < steps; k += 211) kill_points.push_back(k);
  // 3000 is the last Line_Written, 3001 is Temp_Synced (still before the rename) and 3002 is
  // Replaced.
  for (int k : {steps - 2, steps - 1, steps}) kill_points.push_back(k);
  for (int k : kill_points) {
    SCOPED_TRACE("killed after step " + std::to_string(k));
    Write_File(f.file, big.before);
    int ended = In_Child([&] {
      int n = 0;
      f.Rewrite(Rewrite_Kind::Delete_First, big.Gone(), {}, [&](Rewrite_Step) {
        // SIGKILL cannot be caught, so nothing in the rewrite gets to clean up. The files show
        // what a sudden crash after step k would leave.
        if (++n == k) kill(getpid(), SIGKILL);
      });
    });
    // The test expects a child killed by a signal to report 128 plus the signal number.
    ASSERT_EQ(ended, 128 + SIGKILL);
    std::string now = Read_File(f.file);
    // Any other content means a partly written file reached the tagline file's name.
    ASSERT_TRUE(now == big.before || now == big.after) << "cut to " << now.size() << " bytes";
    (now == big.before ? old_seen : new_seen)++;
    // Only after Replaced must the new file be in place. At the earlier points either outcome
    // passes.
    if (k == steps) {
      EXPECT_EQ(now, big.after);
    }
  }
  // Both outcomes must occur among the kill points, so the kills really fell before and after the
  // rename.
  EXPECT_GT(old_seen, 0);
  EXPECT_GT(new_seen, 0);

  // The temporary files the killed rewrites left are no tagline files; the
  // next rewrite goes on beside them without touching them while they may
  // still be in use, and removes them once they are an hour old.
  const std::vector<std::string> left = f.Temps();
  // The killed children never reached cleanup, so their temporary files are still in the folder.
  ASSERT_FALSE(left.empty());
  zph::Tag_Store store;
  // The folder path ends in '/'. The list must hold only fun.tag, so leftover temporary files are
  // not taken for tagline files.
  zph::Build_File_List(store, f.dir.Path() + "/");
  EXPECT_EQ(store.File_Count, 1);
  EXPECT_EQ(store.File_List[1], "fun.tag");
  Write_File(f.file, big.before);
  f.Rewrite(Rewrite_Kind::Delete_First, big.Gone());
  EXPECT_EQ(Read_File(f.file), big.after);
  // The same names as before: none removed while young, and no new one left by this rewrite.
  EXPECT_EQ(f.Temps(), left);
  for (const std::string& name : left) {
    // Both access and modification times are set two hours back, past the one-hour age that allows
    // removal.
    const timeval two_hours_ago[2] = {{time(nullptr) - 7200, 0}, {time(nullptr) - 7200, 0}};
    ASSERT_EQ(utimes((f.dir / name).c_str(), two_hours_ago), 0);
  }
  f.Rewrite(Rewrite_Kind::Insert, "again");
  EXPECT_EQ(f.Temps(), None);
}

TEST(Rewrite_Cut_Short, AFullDiskLeavesTheOldFileAndNoTemporaryFile) {
  Big_File big;
  Rewrite_Folder f;
  Write_File(f.file, big.before);
  // The process may write no file bigger than 100000 bytes: the temporary
  // file stops growing part-way, as on a full disk.
  int ended = In_Child([&] {
    // Ignoring SIGXFSZ turns a write past the limit into a failing write instead of the end of the
    // process.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{100000, 100000};
    // 100000 bytes is well under the roughly 240 KB the temporary file would need.
    setrlimit(RLIMIT_FSIZE, &limit);
    f.Rewrite(Rewrite_Kind::Delete_First, big.Gone());
  });
  // The child's result is compared with the run-time error code, here the disk write error.
  EXPECT_EQ(ended, host::Disk_Write_Error);
  EXPECT_EQ(Read_File(f.file), big.before);
  EXPECT_EQ(f.Temps(), None);
}

TEST(Rewrite_Cut_Short, AWriteFailureAtAnyStepBeforeTheRenameChangesNothing) {
  // Replaced is left out: once the rename is done, the new file is already in place.
  for (Rewrite_Step failing : {Rewrite_Step::Temp_Created, Rewrite_Step::Line_Written,
                               Rewrite_Step::Temp_Synced}) {
    SCOPED_TRACE(int(failing));
    Rewrite_Folder f;
    const std::string before = Dos_Lines({"a", "b", "c"});
    Write_File(f.file, before);
    try {
      f.Rewrite(Rewrite_Kind::Insert, "bb", {}, [&](Rewrite_Step step) {
        // An error raised from the hook stops the rewrite at that step, as a failing write would.
        if (step == failing) host::Raise_Run_Error(host::Disk_Write_Error, "cannot write the temporary file");
      });
      FAIL() << "no error";
    } catch (const host::Run_Error& e) {
      EXPECT_EQ(e.Code(), host::Disk_Write_Error);
    }
    EXPECT_EQ(Read_File(f.file), before);
    EXPECT_EQ(f.Temps(), None);
  }
}

// ---- Files that could be turned against the user ---------------------------

struct stat Lstat(const std::string& path) {
  // Zeroed first, so a path lstat cannot read gives a mode that matches no file type.
  struct stat st {};
  // lstat describes a link itself, not the file it leads to.
  lstat(path.c_str(), &st);
  return st;
}

TEST(Rewrite_Hostile, APlantedLinkUnderTheOldTemporaryNameLeadsNowhere) {
  Rewrite_Folder f;
  const std::string victim = f.dir / "victim";
  Write_File(victim, "secret\r\n");
  chmod(victim.c_str(), 0600);
  // A link named zph.tmp, leading to another file, sits beside the tagline file before the
  // rewrite.
  ASSERT_EQ(symlink(victim.c_str(), (f.dir / "zph.tmp").c_str()), 0);
  Write_File(f.file, Dos_Lines({"a", "b"}));
  f.Rewrite(Rewrite_Kind::Insert, "c");
  EXPECT_EQ(Read_File(f.file), Dos_Lines({"a", "b", "c"}));
  // The tagline file must be a regular file after the rename, not the planted link.
  EXPECT_TRUE(S_ISREG(Lstat(f.file).st_mode));
  EXPECT_EQ(Read_File(victim), "secret\r\n");
  // The linked-to file keeps both its contents and its mode 0600.
  EXPECT_EQ(Lstat(victim).st_mode & 07777, 0600u);
}

TEST(Rewrite_Hostile, ALinkedTaglineFileIsChangedWhereItLivesAndStaysALink) {
  Rewrite_Folder f;
  const std::string shared = f.dir / "shared";
  mkdir(shared.c_str(), 0755);
  Write_File(shared + "/real.tag", Dos_Lines({"a", "c"}));
  // The link target is relative, so it resolves from the folder the link is in.
  ASSERT_EQ(symlink("shared/real.tag", f.file.c_str()), 0);
  f.Rewrite(Rewrite_Kind::Insert, "b");
  f.Rewrite(Rewrite_Kind::Delete_First, "a");
  EXPECT_EQ(Read_File(shared + "/real.tag"), Dos_Lines({"b", "c"}));
  // The rename happened in shared/, so fun.tag itself is still the link.
  EXPECT_TRUE(S_ISLNK(Lstat(f.file).st_mode));
  EXPECT_EQ(f.Temps(), None);
  // The temporary file was made beside the real file, and neither folder keeps one.
  EXPECT_EQ(Temp_Files_In(shared), None);
}

TEST(Rewrite_Hostile, AReadOnlyTaglineFileIsError5AndStaysAsItWas) {
  const std::string before = Dos_Lines({"a", "same", "b"});
  for (Rewrite_Kind kind : {Rewrite_Kind::Insert, Rewrite_Kind::Replace, Rewrite_Kind::Delete_First,
                            Rewrite_Kind::Delete_All}) {
    // Neither mode has a write bit, with or without the execute bits.
    for (mode_t mode : {0444, 0555}) {
      SCOPED_TRACE(std::to_string(int(kind)) + " mode " + std::to_string(mode));
      Rewrite_Folder f;
      Write_File(f.file, before);
      chmod(f.file.c_str(), mode);
      try {
        f.Rewrite(kind, "same", "new");
        ADD_FAILURE() << "changed";
      } catch (const host::Run_Error& e) {
        EXPECT_EQ(e.Code(), host::Access_Denied);
      }
      EXPECT_EQ(Read_File(f.file), before);
      // The mode must stay exactly as set, and stays a regular file's mode.
      EXPECT_EQ(Lstat(f.file).st_mode & 07777, mode);
      EXPECT_EQ(f.Temps(), None);
    }
    // A file this user may not write, though its mode has a write bit.
    Rewrite_Folder f;
    Write_File(f.file, before);
    // The helper returns the result of the rewrite run without write permission, which must be
    // Access_Denied.
    EXPECT_EQ(testing_support::Run_Without_Write_Permission(f.file, [&] { f.Rewrite(kind, "same", "new"); }),
              host::Access_Denied);
    EXPECT_EQ(Read_File(f.file), before);
    EXPECT_EQ(f.Temps(), None);
  }
}

TEST(Rewrite_Hostile, AFifoNamedLikeATaglineFileIsError5WithoutWaiting) {
  Rewrite_Folder f;
  ASSERT_EQ(mkfifo(f.file.c_str(), 0644), 0);
  // The rewrite runs in a child and must end with Access_Denied. Opening a FIFO for reading blocks
  // until a writer appears, which the test name rules out.
  EXPECT_EQ(In_Child([&] { f.Rewrite(Rewrite_Kind::Insert, "x"); }, 10), host::Access_Denied);
  EXPECT_TRUE(S_ISFIFO(Lstat(f.file).st_mode));
  EXPECT_EQ(f.Temps(), None);
}

// The peak of the resident memory of this process in kB since `Reset_Peak`.
long Peak_Kb() {
  // VmHWM is the kernel's peak resident set size, in kB.
  std::string status = Read_File("/proc/self/status");
  size_t at = status.find("VmHWM:");
  // Skips the 6 characters "VmHWM:". stol passes the spaces and stops at " kB".
  return at == std::string::npos ? -1 : std::stol(status.substr(at + 6));
}
bool Reset_Peak() {
  FILE* f = std::fopen("/proc/self/clear_refs", "w");
  if (!f) return false;
  // On Linux, writing "5" to clear_refs resets the peak resident set size to the current size.
  bool ok = std::fputs("5", f) >= 0;
  return std::fclose(f) == 0 && ok;
}

TEST(Rewrite_Hostile, MemoryStaysSmallWhateverTheLengthOfALine) {
  // A line of 64 MB (a sparse stretch of the file) between two short ones.
  constexpr off_t Long_Line = off_t(64) << 20;
  Rewrite_Folder f;
  Write_File(f.file, "first\r\n");
  // Extending the file with truncate leaves a hole of zero bytes: 7 + 64 MiB bytes, with no line
  // end inside the hole.
  ASSERT_EQ(truncate(f.file.c_str(), 7 + Long_Line), 0);
  {
    std::FILE* out = std::fopen(f.file.c_str(), "ab");
    std::fputs("\r\nlast\r\n", out);
    std::fclose(out);
  }
  // Deleting the first line copies the long one; the memory in use may not
  // grow by more than a few pieces of the copy.
  constexpr long Allowed_Kb = 16 << 10;
  int ended = In_Child([&] {
    // Throwing ends the child with the result the test reads as 250 below.
    if (!Reset_Peak()) throw 0;
    long start = Peak_Kb();
    f.Rewrite(Rewrite_Kind::Delete_First, "first");
    long grown = Peak_Kb() - start;
    // A distinct exit code, so a memory overrun is told apart from a failed rewrite.
    if (grown > Allowed_Kb) _exit(200);
  });
  if (ended == 250) GTEST_SKIP() << "the peak memory cannot be reset here";
  EXPECT_NE(ended, 200) << "the rewrite took more than " << Allowed_Kb << " kB";
  EXPECT_EQ(ended, 0);
  // Deleting "first\r\n" removes 7 bytes. The hole and "\r\nlast\r\n" remain: 64 MiB + 8 bytes.
  EXPECT_EQ(Lstat(f.file).st_size, Long_Line + 8);
  std::string tail(8, '\0');
  std::FILE* in = std::fopen(f.file.c_str(), "rb");
  // Reads only the last 8 bytes, without reading the 64 MB before them.
  std::fseek(in, -8, SEEK_END);
  EXPECT_EQ(std::fread(tail.data(), 1, 8, in), 8u);
  std::fclose(in);
  EXPECT_EQ(tail, "\r\nlast\r\n");
}

}  // namespace
