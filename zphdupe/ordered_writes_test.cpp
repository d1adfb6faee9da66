#include "zphdupe/ordered_writes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

using zphdupe::Ordered_Writes;
using Kind = Ordered_Writes::Task_Kind;

namespace {

// The bytes the lines of a group take once it is sorted.
uint64_t Bytes_Of(size_t group) { return group * 7 % 5; }

}  // namespace

// Workers that take the tasks as they come, the sorts taking their time at
// random: each group is sorted once, then written once, at the place that
// the groups before it leave, and only once all of those are sorted.
TEST(Ordered_Writes, EachGroupIsWrittenOnceAtItsPlaceOnceAllBeforeItAreSorted) {
  for (size_t groups : {size_t(0), size_t(1), size_t(40)}) {
    SCOPED_TRACE(groups);
    Ordered_Writes order(groups, 1000);
    std::vector<std::atomic<int>> sorted(groups), written(groups);
    std::atomic<bool> early{false}, misplaced{false};
    auto work = [&](unsigned w) {
      for (Ordered_Writes::Task t; (t = order.Next()).Kind != Kind::Done;) {
        if (t.Kind == Kind::Sort) {
          std::this_thread::sleep_for(std::chrono::microseconds((t.Group * 37 + w) % 300));
          ++sorted[t.Group];
          order.Sorted(t.Group, Bytes_Of(t.Group));
          continue;
        }
        uint64_t at = 1000;
        for (size_t g = 0; g < t.Group; ++g) at += Bytes_Of(g);
        for (size_t g = 0; g <= t.Group; ++g) early = early || sorted[g] != 1;
        misplaced = misplaced || t.At != at;
        ++written[t.Group];
      }
    };
    std::vector<std::thread> workers;
    for (unsigned w = 0; w < 4; ++w) workers.emplace_back(work, w);
    for (std::thread& t : workers) t.join();
    EXPECT_FALSE(early);
    EXPECT_FALSE(misplaced);
    EXPECT_TRUE(std::all_of(sorted.begin(), sorted.end(), [](const std::atomic<int>& n) { return n == 1; }));
    EXPECT_TRUE(
        std::all_of(written.begin(), written.end(), [](const std::atomic<int>& n) { return n == 1; }));
    uint64_t end = 1000;
    for (size_t g = 0; g < groups; ++g) end += Bytes_Of(g);
    EXPECT_EQ(order.End(), end);
  }
}

// A worker that fails (a full disk while writing) ends the others, also
// those waiting for a group to write: none is left waiting.
TEST(Ordered_Writes, AFailedWorkerEndsTheOthers) {
  Ordered_Writes order(8, 0);
  // The first worker takes the first group to sort and fails with it; the
  // others sort the rest and then wait for the first group.
  const Ordered_Writes::Task first = order.Next();
  ASSERT_EQ(first.Kind, Kind::Sort);
  ASSERT_EQ(first.Group, 0u);
  std::atomic<int> ended{0};
  auto work = [&] {
    for (Ordered_Writes::Task t; (t = order.Next()).Kind != Kind::Done;) {
      EXPECT_EQ(t.Kind, Kind::Sort);
      order.Sorted(t.Group, 1);
    }
    ++ended;
  };
  std::thread a(work), b(work);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  order.Failed();
  a.join();
  b.join();
  EXPECT_EQ(ended, 2);
}
