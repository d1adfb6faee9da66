#include "host/program_entry.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "host/run_error.h"

TEST(RunMain, EveryEndBecomesItsExitCodeAndMessage) {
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
