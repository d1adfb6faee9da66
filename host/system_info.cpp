#include "host/system_info.h"

#include <sched.h>
#include <sys/random.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include "host/system_call.h"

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

uint64_t Unforeseeable_Number() {
  uint64_t number = 0;
  if (Retry_On_Interrupt([&] { return getrandom(&number, sizeof number, 0); }) == ssize_t(sizeof number))
    return number;
  // A system without getrandom: what this moment and process have of their
  // own, which no program that runs before it can know.
  const auto now = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
  return now * 0x9E3779B97F4A7C15u ^ uint64_t(getpid()) << 32 ^
         uint64_t(reinterpret_cast<uintptr_t>(&number));
}

}  // namespace host
