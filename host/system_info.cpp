/*
 * Asks the operating system for the time of day, random bits, the processors this process may use
 * and the running program's own file. Each step that can fail falls back to another source, or to
 * an empty or minimal answer, instead of reporting an error.
 */
#include "host/system_info.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "host/system_call.h"

namespace host {

Local_Time Local_Time_Now() {
  timeval tv;
  gettimeofday(&tv, nullptr);
  std::tm local{};
  time_t secs = tv.tv_sec;
  localtime_r(&secs, &local);
  // Microseconds become hundredths: 734999 gives 73.
  return {local.tm_hour, local.tm_min, local.tm_sec, int(tv.tv_usec / 10000)};
}

uint32_t System_Random_Bits() {
  uint32_t bits = 0;
  // Without waiting: only a system just booted, its generator not yet
  // seeded, would make getrandom wait; /dev/urandom answers at once.
  if (Retry_On_Interrupt([&] { return getrandom(&bits, sizeof bits, GRND_NONBLOCK); }) ==
      ssize_t(sizeof bits))
    return bits;
  int fd = Retry_On_Interrupt([] { return ::open("/dev/urandom", O_RDONLY | O_CLOEXEC); });
  if (fd >= 0) {
    ssize_t n = Retry_On_Interrupt([&] { return ::read(fd, &bits, sizeof bits); });
    ::close(fd);
    if (n == ssize_t(sizeof bits)) return bits;
  }
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return uint32_t(now.tv_nsec) ^ uint32_t(now.tv_sec) * 2654435761u ^ uint32_t(getpid()) << 16;
}

unsigned Usable_Processors() {
  cpu_set_t set;
  // The affinity mask counts only the processors this process may run on; a failing sysconf
  // returns -1, which max also turns into 1.
  if (sched_getaffinity(0, sizeof set, &set) == 0) return unsigned(std::max(1, CPU_COUNT(&set)));
  return unsigned(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
}

std::string Running_Program_Dir() {
  char buf[4096];
  // readlink writes no terminating zero, so the count it returns bounds the copy.
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "";
  std::string exe(buf, size_t(n));
  // A program directly under / has its slash at 0, which gives "".
  size_t slash = exe.rfind('/');
  return slash == std::string::npos ? "" : exe.substr(0, slash);
}

// Matching device and inode numbers hold for any spelling of the path or link that leads to the
// same file.
bool Is_Running_Program(const std::string& host_path) {
  struct stat self, other;
  return !host_path.empty() && ::stat("/proc/self/exe", &self) == 0 &&
         ::stat(host_path.c_str(), &other) == 0 && self.st_dev == other.st_dev && self.st_ino == other.st_ino;
}

}  // namespace host
