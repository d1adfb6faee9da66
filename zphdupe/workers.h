// Work shared out over the processors.
#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <thread>
#include <utility>
#include <vector>

#include "host/machine.h"

namespace zphdupe {

// How many workers share `amount` of work when each should get at least
// `least` of it (starting a thread costs more than a little work): between
// 1 and the processors there are (16 at most).
inline unsigned Worker_Count(size_t amount, size_t least) {
  static const unsigned cores = std::min(host::Usable_Cores(), 16u);
  return unsigned(std::clamp<size_t>(amount / std::max<size_t>(least, 1), 1, cores));
}

// Runs work(0) .. work(count - 1) at once, work(0) on the calling thread.
// An exception from any of them (a full disk while writing, say) is thrown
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
  std::vector<std::thread> threads;
  threads.reserve(count);
  for (unsigned w = 1; w < count; ++w) threads.emplace_back(run, w);
  run(0);
  for (std::thread& t : threads) t.join();
  for (std::exception_ptr& f : failures)
    if (f) std::rethrow_exception(f);
}

// The w-th of `count` nearly equal shares of [0, total).
inline std::pair<size_t, size_t> Share(size_t total, unsigned w, unsigned count) {
  return {total * w / count, total * (w + 1) / count};
}

}  // namespace zphdupe
