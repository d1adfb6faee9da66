/*
 * Gives the low byte of the steady clock's nanosecond count as the counter byte.
 */
#include "zph/counter_byte.h"

#include <chrono>

namespace zph {

uint8_t Counter_Byte() {
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
  return uint8_t(ns.count() & 0xFF);
}

}  // namespace zph
