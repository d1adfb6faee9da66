#include "host/program_entry.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

#include <stdexcept>

#include "host/dos_file.h"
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
      {"not even an exception", []() -> int { throw 42; }, host::Unexpected_End,
       "prog: stopped by an unexpected failure\n"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::internal::CaptureStderr();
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
        if (pipe(fds) != 0) throw 0;
        close(fds[0]);
        host::Dos_Text_Writer out(fds[1], "pipe");
        out.Write_Line("x");
        out.Close();
      },
      [&] {
        rlimit limit{10, 10};
        setrlimit(RLIMIT_FSIZE, &limit);
        host::Dos_Text_Writer out(open(big.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), big);
        out.Write_Line(std::string(100, 'x'));
        out.Close();
      },
  };
  for (const auto& write : writes) {
    int ended = testing_support::In_Child([&] {
      if (!std::freopen("/dev/null", "w", stderr)) throw 0;
      _exit(host::Run_Main("prog", [&] {
        write();
        return 0;
      }));
    });
    EXPECT_EQ(ended, host::Disk_Write_Error);
  }
}
