// The one random number generator of zph: seeded once at start-up from the
// time of day; tests seed it themselves.
#pragma once

#include <cstdint>

namespace zph {

class Random {
 public:
  explicit Random(uint32_t seed = 0) : seed_(seed) {}

  void Seed(uint32_t seed) { seed_ = seed; }
  uint32_t Seed_Value() const { return seed_; }

  // A whole number 0..n-1; 0 for n <= 0.
  int32_t Next(int32_t n) {
    seed_ = seed_ * 134775813u + 1u;
    if (n <= 0) return 0;
    return int32_t((uint64_t(seed_) * uint64_t(n)) >> 32);
  }

  // Hours, minutes, seconds and hundredths of the local time as one 32-bit
  // value: hundredths and seconds in the low word, minutes and hours in the
  // high word.
  static uint32_t Time_Of_Day_Seed();

 private:
  uint32_t seed_;
};

}  // namespace zph
