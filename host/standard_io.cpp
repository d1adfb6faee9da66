#include "host/standard_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "host/run_error.h"
#include "host/system_call.h"

namespace host {

void Write_Standard_Output(std::string_view text) {
  std::fflush(stdout);  // whatever the C library holds goes first
  while (!text.empty()) {
    ssize_t n = Retry_On_Interrupt([&] { return ::write(STDOUT_FILENO, text.data(), text.size()); });
    if (n <= 0) {
      if (n == 0) errno = EIO;
      Raise_Errno("cannot write", "standard output", Io::Writing);
    }
    text.remove_prefix(size_t(n));
  }
}

void Hold_Standard_Descriptors() {
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // Open the lower ones are, or held already: the new one takes this number.
    const int held = ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    if (held < 0 || held == fd) continue;
    dup2(held, fd);
    ::close(held);
  }
}

size_t Read_Standard_Input(char* buffer, size_t size) {
  ssize_t n = Retry_On_Interrupt([&] { return ::read(STDIN_FILENO, buffer, size); });
  if (n < 0) Raise_Errno("cannot read", "standard input", Io::Reading);
  return size_t(n);
}

}  // namespace host
