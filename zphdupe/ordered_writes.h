// The order in which the workers of a chunk's sort sort its groups and
// write them out. Groups are taken for sorting in their order; a group is
// written once it and every group before it are sorted, for only then is
// its place in the output known. A worker writes a group whose place is
// known before it sorts another: the sooner the output grows, the sooner the
// disk has work, and the writing need not wait for all of the sort.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace zphdupe {

class Ordered_Writes {
 public:
  // `groups` groups, written one after the other from `offset` on.
  Ordered_Writes(size_t groups, uint64_t offset);

  enum class Task_Kind { Sort, Write, Done };
  struct Task {
    Task_Kind Kind = Task_Kind::Done;
    size_t Group = 0;
    uint64_t At = 0;  // where a group to write goes
  };
  // What a worker does next: write a group at its place, sort a group, or
  // nothing more (every group is written or being written, or a worker has
  // failed). Waits while there is nothing to do yet.
  Task Next();
  // The group is sorted; its lines that stay take `bytes` bytes.
  void Sorted(size_t group, uint64_t bytes);
  // A worker failed: the others end.
  void Failed();

  // Where the output ends, once every group is sorted.
  uint64_t End() const { return place_.back(); }

 private:
  std::mutex lock_;
  std::condition_variable progress_;
  std::vector<uint64_t> bytes_;  // per group, once sorted
  std::vector<char> sorted_;
  std::vector<uint64_t> place_;  // where each group goes, for those sorted before it
  size_t all_sorted_before_ = 0, next_sort_ = 0, next_write_ = 0;
  bool failed_ = false;
};

}  // namespace zphdupe
