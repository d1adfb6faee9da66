// Runs a piece of a test in a child process of its own, so that it may lower
// its limits (a full disk through RLIMIT_FSIZE), lose its rights or be killed
// without touching the test itself.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include "host/run_error.h"

namespace testing_support {

// Runs `body` in a child process and returns how it ended: the run-time
// error's number when one stopped it, 0 when it returned, 250 for any other
// exception, 128 + the signal that ended it. With `alarm_seconds`, a body
// that hangs (in an open that waits, say) is ended by SIGALRM: 128 + 14.
inline int In_Child(const std::function<void()>& body, unsigned alarm_seconds = 0) {
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    if (alarm_seconds > 0) alarm(alarm_seconds);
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

}  // namespace testing_support
