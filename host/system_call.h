// The one rule for a system call that a signal cuts short: a call that
// fails with EINTR did nothing and is made again. Every call of the file and
// process layer that can wait (read, write, waiting for a child, draining
// the terminal) goes through here, so that a signal the program handles (a
// resize, a continue after a stop) never turns into a failed read or a lost
// write.
#pragma once

#include <cerrno>

namespace host {

// Makes `call` (a system call returning -1 and setting errno on failure)
// until it does not fail with EINTR, and returns its last result.
template <class Call>
auto Retry_On_Interrupt(Call call) {
  for (;;) {
    auto result = call();
    if (result != -1 || errno != EINTR) return result;
  }
}

}  // namespace host
