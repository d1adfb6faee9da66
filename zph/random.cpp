#include "zph/random.h"

#include <sys/time.h>

#include <ctime>

namespace zph {

uint32_t Random::Time_Of_Day_Seed() {
  timeval tv;
  gettimeofday(&tv, nullptr);
  std::tm local;
  time_t secs = tv.tv_sec;
  localtime_r(&secs, &local);
  uint32_t hundredths = uint32_t(tv.tv_usec / 10000);
  uint32_t low = hundredths | (uint32_t(local.tm_sec) << 8);
  uint32_t high = uint32_t(local.tm_min) | (uint32_t(local.tm_hour) << 8);
  return low | (high << 16);
}

}  // namespace zph
