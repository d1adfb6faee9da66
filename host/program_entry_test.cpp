/*
 * Runs Run_Main with bodies that end every way it knows and checks the exit code and what reaches
 * standard error or output; the two failing writes run through testing_support::In_Child, whose
 * result is compared with the write error's code.
 */
#include "host/program_entry.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

#include <stdexcept>

#include "host/dos_text_writer.h"
#include "host/run_error.h"
#include "testsupport/in_child.h"
#include "testsupport/test_files.h"

TEST(Run_Main, EveryEndBecomesItsExitCodeAndMessage) {
  struct Case {
    const char* name;
    std::function<int()> body;
    int code;
    std::string message;
  } cases[] = {
      {"normal return", [] { return 0; }, 0, ""},
      {"orderly end", []() -> int { throw host::Program_End{5}; }, 5, ""},
      {"file failure", []() -> int { host::Raise_Run_Error(101, "cannot write x"); }, 101,
       "Runtime error 101: cannot write x (disk write error)\n"},
      {"unexpected", []() -> int { throw std::runtime_error("terminal gone"); },
       host::Unexpected_End, "prog: terminal gone\n"},
      // A file name cannot send the terminal an escape sequence.
      {"file failure naming a file", []() -> int { host::Raise_Run_Error(2, "cannot open x\x1b]0;P\x07"); },
       2, "Runtime error 2: cannot open x\u2190]0;P\u2022 (file not found)\n"},
      {"unexpected, naming a file", []() -> int { throw std::runtime_error("a\nb\x1b[2J too long"); },
       host::Unexpected_End, "prog: a\u25D9b\u2190[2J too long\n"},
      {"not even an exception", []() -> int { throw 42; }, host::Unexpected_End,
       "prog: stopped by an unexpected failure\n"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::internal::CaptureStderr();
    // Run_Main writes the report only once the body's stack has unwound; control characters in a
    // message, such as ESC and newline, come out as the printable characters the expected messages
    // list.
    int code = host::Run_Main("prog", c.body);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    EXPECT_EQ(code, c.code);
  }
}

// A write into a pipe that nobody reads, or past the file size limit, fails
// and ends as the write error with its report: neither SIGPIPE nor SIGXFSZ
// kills the program on the spot.
TEST(Run_Main, AWriteIntoAClosedPipeOrPastTheSizeLimitIsError101) {
  testing_support::Temp_Dir dir;
  const std::string big = dir / "big";
  const std::function<void()> writes[] = {
      [] {
        int fds[2];
        // throw 0 is caught by Run_Main as an unexpected failure, so a pipe that cannot be made
        // ends with 70, not 101.
        if (pipe(fds) != 0) throw 0;
        // With the read end closed, the write into the pipe fails with EPIPE instead of killing
        // the child, since Run_Main ignores SIGPIPE.
        close(fds[0]);
        host::Dos_Text_Writer out(fds[1], "pipe");
        out.Write_Line("x");
        out.Close();
      },
      [&] {
        // The line of 100 bytes cannot all go under the 10-byte size limit; with SIGXFSZ ignored
        // the write fails with EFBIG, which Dos_Error_From_Errno makes 101.
        rlimit limit{10, 10};
        setrlimit(RLIMIT_FSIZE, &limit);
        host::Dos_Text_Writer out(open(big.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), big);
        out.Write_Line(std::string(100, 'x'));
        out.Close();
      },
  };
  for (const auto& write : writes) {
    int ended = testing_support::In_Child([&] {
      // Standard error goes to /dev/null so the child's report does not mix into the test's
      // output.
      if (!std::freopen("/dev/null", "w", stderr)) throw 0;
      _exit(host::Run_Main("prog", [&] {
        write();
        return 0;
      }));
    });
    EXPECT_EQ(ended, host::Disk_Write_Error);
  }
}

namespace {

constexpr host::Help_Line Prog_Lines[] = {
    {"--level N", "how deep to go"},
    {"R [FILE]", "a parameter of the old kind,\nin two lines"},
};
// Positional fields in the order of Program_Help: name, version, usage, summary, lines, notes,
// others.
constexpr host::Program_Help Prog_Help = {
    "prog",     "1.2",          "prog [--level N] [R [FILE]]", "Does what prog does,\nin two lines.",
    Prog_Lines, "See prog(1).", host::Other_Arguments::Own};

struct Entry_Run {
  int code = -1;
  std::string out, err;
  bool body_ran = false;
};

Entry_Run Run_With(const host::Program_Help& help, const std::vector<std::string>& args) {
  Entry_Run r;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  r.code = host::Run_Main(help, args, [&] {
    r.body_ran = true;
    return 7;
  });
  r.out = testing::internal::GetCapturedStdout();
  r.err = testing::internal::GetCapturedStderr();
  return r;
}

TEST(Run_Main, HelpAndVersionAnswerOnStandardOutputInsteadOfTheRun) {
  // The item column is as wide as the widest item, "--version" with 9 characters, plus two spaces;
  // the second line of a meaning is indented by 2 + 9 + 2 = 13 spaces to line up under the first.
  const std::string help =
      "Usage: prog [--level N] [R [FILE]]\n"
      "Does what prog does,\n"
      "in two lines.\n"
      "\n"
      "  --level N  how deep to go\n"
      "  R [FILE]   a parameter of the old kind,\n"
      "             in two lines\n"
      "  --help     show this help and end\n"
      "  --version  show the version and end\n"
      "\n"
      "See prog(1).\n";
  const struct {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"--help"}, help},
      {{"R", "--version", "--help"}, "prog 1.2\n"},  // the first of them counts
      {{"--level", "3", "--help"}, help},
  };
  for (const auto& c : cases) {
    Entry_Run r = Run_With(Prog_Help, c.args);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
    EXPECT_FALSE(r.body_ran);
  }
  // Without them the run is the program's, its other arguments its own.
  Entry_Run r = Run_With(Prog_Help, {"R", "-h"});
  EXPECT_TRUE(r.body_ran);
  EXPECT_EQ(r.code, 7);
}

TEST(Run_Main, AProgramThatTakesNoArgumentsRefusesAnyOtherBeforeItRuns) {
  host::Program_Help none = Prog_Help;
  none.Others = host::Other_Arguments::None;
  Entry_Run r = Run_With(none, {"-h"});
  EXPECT_EQ(r.code, host::Usage_Error);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "prog: unknown argument \"-h\" (prog --help says what it takes)\n");
  EXPECT_FALSE(r.body_ran);
  // With Others set to None, only an empty argument list reaches the body.
  r = Run_With(none, {});
  EXPECT_TRUE(r.body_ran);
}

}  // namespace
