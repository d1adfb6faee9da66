#include "host/system_info.h"

#include <sched.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>

namespace host {

Local_Time Local_Time_Now() {
  timeval tv;
  gettimeofday(&tv, nullptr);
  std::tm local{};
  time_t secs = tv.tv_sec;
  localtime_r(&secs, &local);
  return {local.tm_hour, local.tm_min, local.tm_sec, int(tv.tv_usec / 10000)};
}

unsigned Usable_Processors() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return unsigned(std::max(1, CPU_COUNT(&set)));
  return unsigned(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
}

std::string Running_Program_Dir() {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "";
  std::string exe(buf, size_t(n));
  size_t slash = exe.rfind('/');
  return slash == std::string::npos ? "" : exe.substr(0, slash);
}

}  // namespace host
