// The fast-changing counter byte R that the freaky and random case
// transforms draw on. On the PC it was the timer chip's channel 0 counter,
// read unlatched; here it is the low byte of a nanosecond clock. Each read is
// one use: the transforms take a reader and call it as often as they need a
// fresh value, so tests can hand them a fixed byte or a fixed sequence.
#pragma once

#include <cstdint>
#include <functional>

namespace zph {

// Gives one counter byte per call.
using Counter_Reader = std::function<uint8_t()>;

// The low byte of the monotonic clock in nanoseconds. Successive calls a few
// instructions apart give different values, so it serves as the reader the
// program hands to the transforms.
uint8_t Counter_Byte();

}  // namespace zph
