#include "zph/random.h"

#include "host/system_info.h"

namespace zph {

uint32_t Random::Time_Of_Day_Seed() {
  const host::Local_Time t = host::Local_Time_Now();
  uint32_t low = uint32_t(t.Hundredths) | (uint32_t(t.Seconds) << 8);
  uint32_t high = uint32_t(t.Minutes) | (uint32_t(t.Hours) << 8);
  return low | (high << 16);
}

}  // namespace zph
