// The one random number generator of zph: seeded once at start-up from the
// operating system's random bits, so that runs started one after another
// (a mail reader runs "zph R" for every message) draw independently; tests
// seed it themselves.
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

  // A seed from the operating system's random bits. (A seed taken from the
  // time of day made runs a few hundredths of a second apart start from
  // neighbouring seeds, whose first draws are nearly the same.)
  static uint32_t System_Seed();

 private:
  uint32_t seed_;
};

}  // namespace zph
