// zphdupe run as a whole program: its plain output, real sort programs, and
// what a kill or a full disk leaves behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "testsupport/planted_links.h"
#include "testsupport/processes.h"
#include "testsupport/test_files.h"
#include "testsupport/tmux_session.h"

#ifndef ZPH_BIN_DIR
#define ZPH_BIN_DIR "build/bin"
#endif

using testing_support::Dos_Lines;
using testing_support::Output_Write_Error;
using testing_support::Path_Exists;
using testing_support::Pid_In;
using testing_support::Process_Gone;
using testing_support::Read_File;
using testing_support::Run_Program;
using testing_support::Run_Shell;
using testing_support::Soon;
using testing_support::Temp_Dir;
using testing_support::Tmux_Session;
using testing_support::Write_File;

namespace {

void Write_Script(const std::string& path, const std::string& body) {
  Write_File(path, "#!/bin/sh\n" + body);
  chmod(path.c_str(), 0755);
}

// Many lines, a tenth of them copies of earlier ones, for runs that take a
// while. Keys differ by letters (digits do not count).
std::string Big_Tagline_File(size_t lines) {
  std::string text;
  uint32_t x = 12345;
  for (size_t i = 0; i < lines; ++i) {
    x = x * 1103515245u + 12345u;
    uint32_t n = (i % 10 == 9) ? (x >> 8) % uint32_t(i) : uint32_t(i);
    std::string word;
    for (uint32_t v = n * 7919u % 1000003u + 1; v > 0; v /= 26) word += char('a' + v % 26);
    text += "Tagline " + word + " of the kind, for the mail.\r\n";
  }
  return text;
}

// Compares file contents without printing megabytes when they differ.
bool Same(const std::string& a, const std::string& b) { return a == b; }

// Starts zphdupe in `cwd` with standard input and output from and to
// /dev/null (and no core file, should a signal end it).
pid_t Start_Zphdupe(const std::string& cwd) {
  const std::string exe = std::string(ZPH_BIN_DIR) + "/zphdupe";
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(cwd.c_str()) != 0) _exit(127);
    rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    execl(exe.c_str(), "zphdupe", static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

std::set<std::string> Folder_Entries(const std::string& folder) {
  std::set<std::string> names;
  for (auto& e : std::filesystem::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

// Waits a few seconds at most for zphdupe to end: its wait status, or -1
// when it had to be killed.
int Wait_Status(pid_t pid) {
  int status = 0;
  if (Soon([&] { return waitpid(pid, &status, WNOHANG) == pid; })) return status;
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

// An fsort that never ends: it notes its own pid and that of a child of its
// own, writes the start of a sorted copy and waits.
constexpr const char* Hanging_Sort =
    "echo $$ > sort.pid\n"
    "sleep 600 &\n"
    "echo $! > child.pid\n"
    "echo half > \"$3\"\n"
    "wait\n";

// The processes of a Hanging_Sort in `folder`, killed at the end of the
// test whatever became of them.
class Hung_Sort {
 public:
  explicit Hung_Sort(std::string folder) : folder_(std::move(folder)) {}
  ~Hung_Sort() {
    for (pid_t pid : Pids()) kill(pid, SIGKILL);
  }
  // Once the sort has written its half copy and waits.
  bool Hangs() const {
    return Soon([&] { return Path_Exists(folder_ + "/DUPES.001") && Pids().size() == 2; });
  }
  // The sort and its child are gone.
  bool Gone() const {
    const std::vector<pid_t> pids = Pids();
    return pids.size() == 2 && Soon([&] { return Process_Gone(pids[0]) && Process_Gone(pids[1]); });
  }

 private:
  std::vector<pid_t> Pids() const {
    std::vector<pid_t> pids;
    for (const char* name : {"/sort.pid", "/child.pid"})
      if (pid_t pid = Pid_In(folder_ + name)) pids.push_back(pid);
    return pids;
  }
  std::string folder_;
};

}  // namespace

TEST(Zphdupe_Program, PrintsPlainLinesWhenNotInATerminal) {
  Temp_Dir dir;
  Write_File(dir / "a.tag", Dos_Lines({"the CAT, sat!", "Zebra", "The cat sat."}));
  Write_File(dir / "b.bw", Dos_Lines({"one"}));
  auto r = Run_Program("zphdupe", {}, dir.Path());
  EXPECT_EQ(r.Exit_Code, 0) << r.Err;
  EXPECT_EQ(r.Out,
            "a.tag: 3 taglines, 1 deleted, 2 left\n"
            "b.bw: 1 taglines, 0 deleted, 1 left\n"
            "Total: 4 taglines, 1 deleted, 3 after deletion\n");
  EXPECT_EQ(r.Err, "");
  EXPECT_EQ(Read_File(dir / "a.tag"), Dos_Lines({"The cat sat.", "Zebra"}));
}

TEST(Zphdupe_Program, AStandardOutputThatTakesNothingIsTheWriteError) {
  // Closed, or a full disk: the help and the lines of a run alike. Closed,
  // it is not taken by a file the run opens: the report holds what was done.
  for (const std::string to : {">&-", ">/dev/full"}) {
    SCOPED_TRACE(to);
    Temp_Dir dir;
    Write_File(dir / "a.tag", Dos_Lines({"b", "a", "a"}));
    auto r = Run_Shell("zphdupe --help " + to, dir.Path());
    EXPECT_EQ(r.Exit_Code, 101);
    EXPECT_EQ(r.Err, Output_Write_Error);
    r = Run_Shell("zphdupe " + to, dir.Path());
    EXPECT_EQ(r.Exit_Code, 101);
    EXPECT_EQ(r.Err, Output_Write_Error);
    EXPECT_EQ(Read_File(dir / "a.tag"), Dos_Lines({"a", "b"}));
    EXPECT_EQ(Read_File(dir / "numbers.rep"),
              Dos_Lines({"ZPH Tagline Area Report", "", "a.tag ................    3"}));
  }
}

TEST(Zphdupe_Program, RealSortProgramsGetFileNamesAsPlainArguments) {
  // A name that a shell would run commands from.
  const std::string odd = "a;touch pwned;'$(touch pwned2)'.tag";
  struct Case {
    const char* program;
    const char* script;
  };
  const Case cases[] = {
      {"FSORT.EXE", "[ \"$1\" = /c ] || exit 9\nLC_ALL=C sort -- \"$2\" > \"$3\"\n"},
      {"dsort", "LC_ALL=C exec sort -- \"$1\"\n"},
  };
  for (const Case& c : cases) {
    Temp_Dir dir;
    Write_Script(dir / c.program, c.script);
    Write_File(dir / odd, Dos_Lines({"b", "a", "c", "a"}));
    auto r = Run_Program("zphdupe", {}, dir.Path());
    EXPECT_EQ(r.Exit_Code, 0) << c.program << ": " << r.Err;
    EXPECT_EQ(Read_File(dir / odd), Dos_Lines({"a", "b", "c"})) << c.program;
    EXPECT_FALSE(Path_Exists(dir / "pwned") || Path_Exists(dir / "pwned2")) << c.program;
    EXPECT_FALSE(Path_Exists(dir / "DUPES.001")) << c.program;
  }
}

TEST(Zphdupe_Program, AnOutsideSortsLinesAreComparedByTheLettersOfTheFilesEncoding) {
  // "sort -f" puts the three lines together, caf first; the last line of a
  // run of equal keys stays. In a UTF-8 file the accented pair is one key
  // beside caf; in a code page 437 file (\x90 and \x82 for the same letters)
  // an accent is no letter, and all three are one.
  struct Case {
    const char* what;
    std::vector<std::string> lines, left;
  };
  const Case cases[] = {
      {"UTF-8", {"caf\xC3\xA9", "caf", "CAF\xC3\x89"}, {"caf", "caf\xC3\xA9"}},
      {"code page 437", {"caf\x82", "caf", "CAF\x90"}, {"CAF\x90"}},
  };
  for (const Case& c : cases) {
    Temp_Dir dir;
    Write_Script(dir / "fsort", "LC_ALL=C sort -f -- \"$2\" > \"$3\"\n");
    Write_File(dir / "a.tag", Dos_Lines(c.lines));
    auto r = Run_Program("zphdupe", {}, dir.Path());
    EXPECT_EQ(r.Exit_Code, 0) << c.what << ": " << r.Err;
    EXPECT_EQ(Read_File(dir / "a.tag"), Dos_Lines(c.left)) << c.what;
  }
}

TEST(Zphdupe_Program, NoSortedCopyIsAFailureWithAMessage) {
  Temp_Dir dir;
  Write_Script(dir / "fsort", "exit 0\n");  // writes nothing
  const std::string file = Dos_Lines({"b", "a"});
  Write_File(dir / "a.tag", file);
  auto r = Run_Program("zphdupe", {}, dir.Path());
  EXPECT_EQ(r.Exit_Code, 1);
  EXPECT_EQ(r.Err,
            "zphdupe: fsort (fsort) made no sorted copy (DUPES.001) of a.tag; a.tag is left as it was.\n");
  EXPECT_EQ(Read_File(dir / "a.tag"), file);
}

TEST(Zphdupe_Program, AFullDiskLeavesTheOldFile) {
  // The disk fills while the new file is written, or, in a small memory
  // budget, while the sorted runs are.
  struct Case {
    std::vector<std::string> env;
    const char* failed_file;
  };
  const Case cases[] = {
      {{}, "./.zph-"},
      {{"ZPHDUPE_MEMORY=64K"}, "a temporary file in ."},
  };
  const std::string file = Big_Tagline_File(4000);  // about 200 KB
  for (const Case& c : cases) {
    Temp_Dir dir;
    Write_File(dir / "big.tag", file);
    testing_support::Run_Limits limits;
    limits.File_Size = 64 * 1024;
    auto r = Run_Program("zphdupe", {}, dir.Path(), c.env, limits);
    EXPECT_EQ(r.Exit_Code, 101);
    EXPECT_EQ(r.Err.rfind("Runtime error 101: cannot write " + std::string(c.failed_file), 0), 0u) << r.Err;
    EXPECT_TRUE(Same(Read_File(dir / "big.tag"), file));
    EXPECT_EQ(Folder_Entries(dir.Path()), (std::set<std::string>{"big.tag", "numbers.rep"}))
        << "no temporary file";
    EXPECT_EQ(Read_File(dir / "numbers.rep"), Dos_Lines({"ZPH Tagline Area Report", ""})) << "no file done";
  }
}

TEST(Zphdupe_Program, TheMemoryBudgetChangesNothingInTheResult) {
  const std::string file = Big_Tagline_File(40000);  // about 2 MB
  Temp_Dir dir;
  Write_File(dir / "big.tag", file);
  ASSERT_EQ(Run_Program("zphdupe", {}, dir.Path()).Exit_Code, 0);
  const std::string in_memory = Read_File(dir / "big.tag");
  struct Case {
    std::vector<std::string> args, env;
  };
  const Case cases[] = {
      {{"--memory=64K"}, {}},
      {{"-m", "100K"}, {"ZPHDUPE_MEMORY=1G"}},
      {{}, {"ZPHDUPE_MEMORY=80k"}},
  };
  for (const Case& c : cases) {
    Write_File(dir / "big.tag", file);
    auto r = Run_Program("zphdupe", c.args, dir.Path(), c.env);
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    EXPECT_TRUE(Same(Read_File(dir / "big.tag"), in_memory));
  }
}

TEST(Zphdupe_Program, ABadCommandLineIsRefusedBeforeAnythingIsDone) {
  Temp_Dir dir;
  const std::string file = Dos_Lines({"b", "a"});
  Write_File(dir / "a.tag", file);
  struct Case {
    std::vector<std::string> args, env;
    std::string message;
  };
  const Case cases[] = {
      {{"a.tag"}, {}, "unknown argument \"a.tag\""},
      {{"--memory=1000"}, {}, "--memory: 1000 is less than the least, 64K"},
      {{}, {"ZPHDUPE_MEMORY=half"}, "ZPHDUPE_MEMORY: not a size: \"half\" (a number with K, M, G or T)"},
  };
  for (const Case& c : cases) {
    auto r = Run_Program("zphdupe", c.args, dir.Path(), c.env);
    EXPECT_EQ(r.Exit_Code, 64);
    EXPECT_EQ(r.Err, "zphdupe: " + c.message + " (zphdupe --help says what it takes)\n");
    EXPECT_EQ(Read_File(dir / "a.tag"), file);
    EXPECT_FALSE(Path_Exists(dir / "numbers.rep"));
  }
}

TEST(Zphdupe_Program, AKillAtAnyMomentLeavesTheOldOrTheNewFile) {
  Temp_Dir dir;
  const std::string old_file = Big_Tagline_File(100000);  // about 4 MB
  Write_File(dir / "big.tag", old_file);
  ASSERT_EQ(Run_Program("zphdupe", {}, dir.Path()).Exit_Code, 0);
  const std::string new_file = Read_File(dir / "big.tag");
  ASSERT_FALSE(Same(new_file, old_file));

  int killed = 0;
  bool finished = false;
  for (int delay_ms = 0; delay_ms < 3000 && !finished; delay_ms += 3) {
    Write_File(dir / "big.tag", old_file);
    pid_t pid = Start_Zphdupe(dir.Path());
    ASSERT_GT(pid, 0);
    usleep(useconds_t(delay_ms) * 1000);
    kill(pid, SIGKILL);  // this child only
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    if (WIFEXITED(status)) {
      ASSERT_EQ(WEXITSTATUS(status), 0);
      finished = true;
    } else {
      ++killed;
    }
    const std::string now = Read_File(dir / "big.tag");
    ASSERT_TRUE(Same(now, old_file) || Same(now, new_file)) << "killed after " << delay_ms << " ms";
  }
  EXPECT_TRUE(finished);
  EXPECT_GT(killed, 0);
}

// In a terminal: a sort that takes a second per file keeps the screen up
// long enough to be seen.
class Zphdupe_In_Terminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Tmux_Session::Available()) GTEST_SKIP() << "tmux is not installed";
    Write_Script(dir_ / "fsort", "sleep 1\nLC_ALL=C sort -- \"$2\" > \"$3\"\n");
    Write_File(dir_ / "a.tag", Dos_Lines({"b", "a", "A!"}));
    Write_File(dir_ / "b.tag", Dos_Lines({"d", "c"}));
  }
  Temp_Dir dir_;
};

// On any terminal from 80 x 24 up.
TEST_F(Zphdupe_In_Terminal, ShowsTheScreenThenLeavesTheTotals) {
  for (auto [cols, rows] : {std::pair{100, 30}, std::pair{80, 24}}) {
    SCOPED_TRACE(std::to_string(cols) + " x " + std::to_string(rows));
    Write_File(dir_ / "a.tag", Dos_Lines({"b", "a", "A!"}));
    Write_File(dir_ / "b.tag", Dos_Lines({"d", "c"}));
    Tmux_Session term;
    ASSERT_TRUE(term.Start("zphdupe", dir_.Path(), cols, rows));
    ASSERT_TRUE(term.Wait_For_Screen("ZPH Tagline Dupe Deleter."));
    ASSERT_TRUE(term.Wait_For_Screen("a.tag        Sorting"));
    EXPECT_TRUE(term.Wait_For_Screen("Total After Deletion = "));
    EXPECT_EQ(term.Exit_Code(), 0);
    EXPECT_NE(term.Screen().find("Total: 5 taglines, 1 deleted, 4 after deletion"), std::string::npos)
        << term.Screen();
    EXPECT_TRUE(term.Terminal_Back_To_Normal());
    EXPECT_EQ(Read_File(dir_ / "a.tag"), Dos_Lines({"a", "b"}));
    EXPECT_EQ(Read_File(dir_ / "b.tag"), Dos_Lines({"c", "d"}));
  }
}

// A terminal too small for the screen gets the plain lines instead.
TEST_F(Zphdupe_In_Terminal, ATerminalTooSmallGetsThePlainLines) {
  Tmux_Session term;
  ASSERT_TRUE(term.Start("zphdupe", dir_.Path(), 80, 23));
  EXPECT_EQ(term.Exit_Code(), 0);
  const std::string screen = term.Screen();
  EXPECT_NE(screen.find("a.tag: 3 taglines, 1 deleted, 2 left\nb.tag: 2 taglines, 0 deleted, 2 left\n"
                        "Total: 5 taglines, 1 deleted, 4 after deletion"),
            std::string::npos)
      << screen;
  EXPECT_EQ(screen.find("ZPH Tagline Dupe Deleter."), std::string::npos) << screen;
  EXPECT_EQ(Read_File(dir_ / "a.tag"), Dos_Lines({"a", "b"}));
}

TEST(Zphdupe_Program, ASortedCopyThatDoesNotHoldTheFilesLinesIsRefused) {
  // Each sort writes as many lines as the file has; only the first keeps
  // the lines themselves. Equal keys stand together when sorted with -f.
  const std::string file = Dos_Lines({"Moon", "apple", "Zoo", "apple", "moon!"});
  struct Case {
    const char* what;
    const char* script;
  };
  const Case cases[] = {
      {"the lines, their line ends dropped", "tr -d '\\r' < \"$2\" | LC_ALL=C sort -f > \"$3\"\n"},
      {"garbage", "i=0; while read -r l; do i=$((i+1)); echo GARBAGE $i; done < \"$2\" > \"$3\"\n"},
      {"lines cut short", "LC_ALL=C sort -f -- \"$2\" | cut -c1-3 > \"$3\"\n"},
      {"a line twice in place of another", "LC_ALL=C sort -f -- \"$2\" | sed 's/^Zoo/Moon/' > \"$3\"\n"},
      // Two equal lines for two other equal ones: an exclusive-or of the
      // lines' hashes would not see it.
      {"a pair for another pair", "LC_ALL=C sort -f -- \"$2\" | sed 's/^apple/pearl/' > \"$3\"\n"},
  };
  const std::string refused =
      "zphdupe: DUPES.001 made by fsort (fsort) does not hold the lines of a.tag; a.tag is left as it was.\n";
  for (const Case& c : cases) {
    Temp_Dir dir;
    Write_Script(dir / "fsort", c.script);
    Write_File(dir / "a.tag", file);
    auto r = Run_Program("zphdupe", {}, dir.Path());
    if (&c == &cases[0]) {
      EXPECT_EQ(r.Exit_Code, 0) << r.Err;
      EXPECT_EQ(Read_File(dir / "a.tag"), Dos_Lines({"apple", "moon!", "Zoo"}));
      continue;
    }
    EXPECT_EQ(r.Exit_Code, 1) << c.what;
    EXPECT_EQ(r.Err, refused) << c.what;
    EXPECT_EQ(Read_File(dir / "a.tag"), file) << c.what;
    EXPECT_EQ(Folder_Entries(dir.Path()), (std::set<std::string>{"a.tag", "fsort", "numbers.rep"})) << c.what;
  }
}

TEST(Zphdupe_Program, EverySignalThatEndsItEndsTheSortsWholeGroupAndLeavesNothingBehind) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1}) {
    Temp_Dir dir;
    Write_Script(dir / "fsort", Hanging_Sort);
    const std::string file = Dos_Lines({"b", "a"});
    Write_File(dir / "a.tag", file);
    Hung_Sort sort(dir.Path());
    pid_t pid = Start_Zphdupe(dir.Path());
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(sort.Hangs()) << sig;
    kill(pid, sig);
    const int status = Wait_Status(pid);
    EXPECT_TRUE(status != -1 && WIFSIGNALED(status) && WTERMSIG(status) == sig) << "signal " << sig;
    EXPECT_TRUE(sort.Gone()) << "signal " << sig;
    EXPECT_EQ(Read_File(dir / "a.tag"), file) << "signal " << sig;
    // No sorted copy, no temporary file, no report.
    EXPECT_EQ(Folder_Entries(dir.Path()), (std::set<std::string>{"a.tag", "fsort", "sort.pid", "child.pid"}))
        << "signal " << sig;
  }
}

TEST(Zphdupe_Program, ARunTimeErrorStopsWithTheReportSoFarAndNoSortedCopy) {
  // The own sort and an outside one; the second file is read-only.
  for (const char* fsort : {"", "LC_ALL=C sort -- \"$2\" > \"$3\"\n"}) {
    Temp_Dir dir;
    if (*fsort) Write_Script(dir / "fsort", fsort);
    Write_File(dir / "a.tag", Dos_Lines({"b", "a"}));
    Write_File(dir / "b.tag", Dos_Lines({"d", "c"}));
    Write_File(dir / "c.tag", Dos_Lines({"f", "e"}));
    chmod((dir / "b.tag").c_str(), 0444);
    auto r = Run_Program("zphdupe", {}, dir.Path());
    EXPECT_EQ(r.Exit_Code, 5) << fsort;
    EXPECT_EQ(r.Out, "a.tag: 2 taglines, 0 deleted, 2 left\n") << fsort;
    EXPECT_EQ(r.Err.rfind("Runtime error 5: ", 0), 0u) << r.Err;
    EXPECT_EQ(Read_File(dir / "a.tag"), Dos_Lines({"a", "b"}));
    EXPECT_EQ(Read_File(dir / "b.tag"), Dos_Lines({"d", "c"}));
    EXPECT_EQ(Read_File(dir / "c.tag"), Dos_Lines({"f", "e"}));
    ASSERT_TRUE(Path_Exists(dir / "numbers.rep")) << fsort;
    EXPECT_EQ(Read_File(dir / "numbers.rep"),
              Dos_Lines({"ZPH Tagline Area Report", "", "a.tag ................    2"}));
    std::set<std::string> want = {"a.tag", "b.tag", "c.tag", "numbers.rep"};
    if (*fsort) want.insert("fsort");
    EXPECT_EQ(Folder_Entries(dir.Path()), want) << "no sorted copy, no temporary file";
  }
}

TEST(Zphdupe_Program, NamesReachNoOutputWithTheirControlCharacters) {
  const std::string escapes = "x\x1b[2J\x1b]0;PWNED\x07.tag";
  // As the full screen shows them: ESC as an arrow, BEL as a dot.
  const std::string shown = "x\u2190[2J\u2190]0;PWNED\u2022.tag";
  // Every byte below a blank is a control character, but for the line
  // ends.
  auto plain_text = [](const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
      const unsigned char ch = static_cast<unsigned char>(text[i]);
      const bool line_end = ch == '\n' || (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n');
      if ((ch < 0x20 && !line_end) || ch == 0x7F) return false;
    }
    return true;
  };
  {
    Temp_Dir dir;
    Write_File(dir / escapes, Dos_Lines({"b", "a"}));
    Write_File(dir / "two\nlines.tag", Dos_Lines({"c"}));
    Write_File(dir / "caf\xC3\xA9.tag", Dos_Lines({"d"}));  // letters beyond ASCII stay as they are
    auto r = Run_Program("zphdupe", {}, dir.Path());
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    EXPECT_EQ(r.Out,
              "caf\xC3\xA9.tag: 1 taglines, 0 deleted, 1 left\n"
              "two\u25D9lines.tag: 1 taglines, 0 deleted, 1 left\n" +
                  shown + ": 2 taglines, 0 deleted, 2 left\n" +
                  "Total: 4 taglines, 0 deleted, 4 after deletion\n");
    EXPECT_EQ(Read_File(dir / "numbers.rep"),
              Dos_Lines({"ZPH Tagline Area Report", "", "caf\xC3\xA9.tag .............    1",
                         "two\u25D9lines.tag ........    1", shown + " ..    2", "",
                         "Total Taglines .....      4"}));
  }
  // Messages that name the file: a sort that fails, a file that may not be
  // changed.
  struct Case {
    const char* fsort;
    int exit_code;
  };
  const Case cases[] = {{"exit 3\n", 1}, {"LC_ALL=C sort -- \"$2\" > \"$3\"\n", 5}};
  for (const Case& c : cases) {
    Temp_Dir dir;
    Write_Script(dir / "fsort", c.fsort);
    Write_File(dir / escapes, Dos_Lines({"b", "a"}));
    chmod((dir / escapes).c_str(), 0444);
    auto r = Run_Program("zphdupe", {}, dir.Path());
    EXPECT_EQ(r.Exit_Code, c.exit_code) << r.Err;
    EXPECT_TRUE(plain_text(r.Err)) << r.Err;
    EXPECT_NE(r.Err.find(shown), std::string::npos) << r.Err;
  }
}

TEST_F(Zphdupe_In_Terminal, CtrlCOrASignalEndsAHungSortsWholeGroup) {
  // CTRL C is a key of the screen, read while the sort runs: the run stops
  // with the report so far. A signal ends the run at once.
  struct Case {
    const char* how;
    int exit_code;
    bool report;
  };
  const Case cases[] = {{"C-c", 130, true}, {"SIGTERM", 128 + SIGTERM, false}};
  for (const Case& c : cases) {
    Temp_Dir dir;
    Write_Script(dir / "fsort", Hanging_Sort);
    const std::string a_tag = Dos_Lines({"b", "a"}), b_tag = Dos_Lines({"d", "c"});
    Write_File(dir / "a.tag", a_tag);
    Write_File(dir / "b.tag", b_tag);
    Hung_Sort sort(dir.Path());
    Tmux_Session term;
    ASSERT_TRUE(term.Start("zphdupe", dir.Path()));
    ASSERT_TRUE(term.Wait_For_Screen("a.tag        Sorting"));
    ASSERT_TRUE(sort.Hangs());
    if (c.report) {
      term.Keys(c.how);
    } else {
      term.Signal_Program(SIGTERM);
    }
    EXPECT_EQ(term.Exit_Code(), c.exit_code) << c.how;
    EXPECT_TRUE(term.Terminal_Back_To_Normal()) << c.how;
    EXPECT_TRUE(sort.Gone()) << c.how;
    EXPECT_EQ(Read_File(dir / "a.tag"), a_tag);
    EXPECT_EQ(Read_File(dir / "b.tag"), b_tag);
    std::set<std::string> want = {"a.tag", "b.tag", "fsort", "sort.pid", "child.pid"};
    if (c.report) {
      EXPECT_NE(term.Screen().find("zphdupe: stopped by CTRL C after 0 of 2 files; a.tag and the files after "
                                   "it are left as they were."),
                std::string::npos)
          << term.Screen();
      EXPECT_EQ(Read_File(dir / "numbers.rep"), Dos_Lines({"ZPH Tagline Area Report", ""}));
      want.insert("numbers.rep");
    }
    EXPECT_EQ(Folder_Entries(dir.Path()), want) << c.how;
  }
}

// Every file zphdupe makes anew replaces a link planted under its name, in
// any letter case, and writes nothing through it: numbers.rep, and the
// sorted copy DUPES.001, which zphdupe opens for dsort and removes before
// fsort writes it. (Its temporary files are made under fresh names that
// never follow a link, or under none at all.)
TEST(Zphdupe_Program, FilesMadeAnewReplaceALinkUnderTheirName) {
  struct Made {
    const char* name;
    const char* sort;  // the outside sort, if any
    const char* script;
    bool stays;  // the file is there after the run
  } made[] = {
      {"numbers.rep", "", "", true},
      {"DUPES.001", "dsort", "LC_ALL=C exec sort -- \"$1\"\n", false},
      {"DUPES.001", "fsort", "LC_ALL=C sort -- \"$2\" > \"$3\"\n", false},
  };
  for (const Made& m : made) {
    for (const testing_support::Planting& p : testing_support::Plantings()) {
      SCOPED_TRACE(std::string(m.name) + " " + m.sort + ": " + p.What);
      Temp_Dir dir;
      if (*m.sort) Write_Script(dir / m.sort, m.script);
      Write_File(dir / "a.tag", Dos_Lines({"b", "a"}));
      testing_support::Outside_Folder outside;
      const std::string planted = dir / p.Spelled(m.name);
      outside.Plant(planted, p.Leads);
      auto r = Run_Program("zphdupe", {}, dir.Path());
      EXPECT_EQ(r.Exit_Code, 0) << r.Err;
      EXPECT_TRUE(outside.Untouched());
      EXPECT_EQ(Read_File(dir / "a.tag"), Dos_Lines({"a", "b"}));
      if (m.stays) {
        ASSERT_TRUE(testing_support::Is_Plain_File(planted));
        EXPECT_EQ(Read_File(planted).rfind("ZPH Tagline Area Report\r\n", 0), 0u);
      } else {
        EXPECT_FALSE(Path_Exists(planted));
      }
    }
  }
}
