// Work shared out over the processors.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "host/machine.h"
#include "host/system_info.h"

namespace zphdupe {

// The most workers at once: one per processor, 16 at the most.
inline unsigned Most_Workers() {
  static const unsigned cores = std::min(host::Usable_Processors(), 16u);
  return cores;
}

// The stack of a worker: ample for the sort, small beside the usual 8 MiB,
// which add up under ulimit -v.
inline constexpr uint64_t Worker_Stack_Bytes = uint64_t(1) << 20;

// How many workers share `amount` of work when each should get at least
// `least` of it (starting a thread costs more than a little work).
inline unsigned Worker_Count(size_t amount, size_t least) {
  return unsigned(std::clamp<size_t>(amount / std::max<size_t>(least, 1), 1, Most_Workers()));
}

// Runs work(0) .. work(count - 1) at once, work(0) on the calling thread.
// Work that gets no thread of its own (the system has no room for another,
// under ulimit -v say) is done on the calling thread after work(0): the work
// of the workers must not wait for each other, only share it out. An
// exception from any of them (a full disk while writing, say) is thrown
// again here once all have ended.
template <class Work>
void Run_Workers(unsigned count, const Work& work) {
  std::vector<std::exception_ptr> failures(count);
  auto run = [&](unsigned w) {
    try {
      work(w);
    } catch (...) {
      failures[w] = std::current_exception();
    }
  };
  static const bool lean = (host::Use_Lean_Threads(Worker_Stack_Bytes), true);
  (void)lean;
  std::vector<std::thread> threads;
  threads.reserve(count);
  unsigned started = 1;
  try {
    for (; started < count; ++started) threads.emplace_back(run, started);
  } catch (const std::system_error&) {
  }
  run(0);
  for (unsigned w = started; w < count; ++w) run(w);
  for (std::thread& t : threads) t.join();
  for (std::exception_ptr& f : failures)
    if (f) std::rethrow_exception(f);
}

// The w-th of `count` nearly equal shares of [0, total).
inline std::pair<size_t, size_t> Share(size_t total, unsigned w, unsigned count) {
  return {total * w / count, total * (w + 1) / count};
}

}  // namespace zphdupe
