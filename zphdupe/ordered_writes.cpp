/*
 * Coordinates a pool of workers under one mutex: Next hands out writes before sorts, and Sorted
 * extends the run of sorted groups, turning their sizes into output places.
 */
#include "zphdupe/ordered_writes.h"

namespace zphdupe {

Ordered_Writes::Ordered_Writes(size_t groups, uint64_t offset)
    : bytes_(groups), sorted_(groups, 0), place_(groups + 1, offset) {}

Ordered_Writes::Task Ordered_Writes::Next() {
  std::unique_lock<std::mutex> hold(lock_);
  while (true) {
    if (failed_) return {};
    if (next_write_ < all_sorted_before_) {
      const size_t w = next_write_++;
      return {Task_Kind::Write, w, place_[w]};
    }
    if (next_sort_ < sorted_.size()) return {Task_Kind::Sort, next_sort_++, 0};
    // Done comes only once every write is handed out; until then workers wait here.
    if (next_write_ == sorted_.size()) return {};
    progress_.wait(hold);
  }
}

void Ordered_Writes::Sorted(size_t group, uint64_t bytes) {
  {
    std::unique_lock<std::mutex> hold(lock_);
    bytes_[group] = bytes;
    sorted_[group] = 1;
    const size_t before = all_sorted_before_;
    // For example, if groups 0 and 2 are sorted and 1 now is, the prefix runs to 3.
    for (size_t& g = all_sorted_before_; g < sorted_.size() && sorted_[g]; ++g)
      place_[g + 1] = place_[g] + bytes_[g];
    // Only a longer prefix can free a write, so only then are waiters woken.
    if (all_sorted_before_ == before) return;
  }
  progress_.notify_all();
}

void Ordered_Writes::Failed() {
  {
    std::unique_lock<std::mutex> hold(lock_);
    failed_ = true;
  }
  progress_.notify_all();
}

}  // namespace zphdupe
