/*
 * Checks Run_Workers in two cases: work whose thread cannot start still runs on the calling
 * thread, and one worker's exception comes back out only after all workers have run.
 */
#include "zphdupe/workers.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <stdexcept>

#include "testsupport/in_child.h"

TEST(Workers, WorkWithoutAThreadIsDoneAllTheSame) {
  // Under an address-space limit with no room for another thread's stack.
  const int code = testing_support::In_Child([] {
    std::vector<int> done(8, 0);
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    // The limit is what the process maps now plus 256 KiB, which is less than the 1 MiB
    // Worker_Stack_Bytes, so a worker's stack should not fit and work 1 to 7 fall back to the
    // calling thread.
    const rlim_t room = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (rlim_t(256) << 10);
    rlimit r{room, room};
    setrlimit(RLIMIT_AS, &r);
    zphdupe::Run_Workers(8, [&](unsigned w) { ++done[w]; });
    // Exits 0 only when each of the 8 works ran exactly once.
    _exit(done == std::vector<int>(8, 1) ? 0 : 1);
  });
  EXPECT_EQ(code, 0);
}

TEST(Workers, AFailureOfOneIsThrownOnceAllHaveEnded) {
  std::atomic<int> ended{0};
  EXPECT_THROW(zphdupe::Run_Workers(4,
                                    [&](unsigned w) {
                                      ++ended;
                                      if (w == 2) throw std::runtime_error("disk full");
                                    }),
               std::runtime_error);
  // All 4 counted, so the exception from work 2 was thrown again only after the others had run.
  EXPECT_EQ(ended, 4);
}
