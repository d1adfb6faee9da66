#include "host/system_call.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>
#include <vector>

namespace {

TEST(Retry_On_Interrupt, ACallCutShortIsMadeAgainAndEveryOtherOutcomeStands) {
  struct Outcome {
    int result;
    int error;
  };
  struct Case {
    const char* what;
    std::vector<Outcome> outcomes;  // what each call gives, in turn
    int result;
    int error;
    size_t calls;
  } cases[] = {
      {"done at once", {{5, 0}}, 5, 0, 1},
      {"the end of a file is a result", {{0, 0}}, 0, 0, 1},
      {"interrupted twice, then done", {{-1, EINTR}, {-1, EINTR}, {3, 0}}, 3, 0, 3},
      {"another failure is not made again", {{-1, EINTR}, {-1, EIO}, {7, 0}}, -1, EIO, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    size_t calls = 0;
    errno = 0;
    int result = host::Retry_On_Interrupt([&] {
      const Outcome& o = c.outcomes[calls++];
      errno = o.error;
      return o.result;
    });
    EXPECT_EQ(result, c.result);
    if (c.result == -1) {
      EXPECT_EQ(errno, c.error);
    }
    EXPECT_EQ(calls, c.calls);
  }
}

std::atomic<int> signals_caught{0};
void Count_Signal(int) { ++signals_caught; }

// A signal whose handler was installed without SA_RESTART cuts a blocked
// read short (EINTR); the read made through Retry_On_Interrupt waits on and
// gets the byte that comes after the signals.
TEST(Retry_On_Interrupt, AReadOnAPipeOutlastsTheSignalsThatCutItShort) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  struct sigaction count {}, old {};
  count.sa_handler = Count_Signal;
  sigemptyset(&count.sa_mask);
  count.sa_flags = 0;  // no SA_RESTART
  ASSERT_EQ(sigaction(SIGUSR1, &count, &old), 0);
  const pthread_t reader = pthread_self();
  // Signals the reader every millisecond until `stop` holds (or, so that a
  // failing check cannot hang the test, two seconds have passed).
  auto signal_until = [&](auto stop) {
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!stop() && std::chrono::steady_clock::now() < give_up) {
      pthread_kill(reader, SIGUSR1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  };
  char byte = 0;

  // The plain call fails: the signals do reach the read.
  std::atomic<bool> returned{false};
  std::thread poke([&] { signal_until([&] { return returned.load(); }); });
  ssize_t plain = read(fds[0], &byte, 1);
  int plain_error = errno;
  returned = true;
  poke.join();
  EXPECT_EQ(plain, -1);
  EXPECT_EQ(plain_error, EINTR);

  // Through the retry it is made again until the byte is there.
  std::atomic<int> calls{0};
  std::thread writer([&] {
    signal_until([&] { return calls.load() >= 2; });
    ASSERT_EQ(write(fds[1], "x", 1), 1);
  });
  ssize_t n = host::Retry_On_Interrupt([&] {
    ++calls;
    return read(fds[0], &byte, 1);
  });
  writer.join();
  EXPECT_EQ(n, 1);
  EXPECT_EQ(byte, 'x');
  EXPECT_GE(calls.load(), 2);
  EXPECT_GE(signals_caught.load(), 2);

  sigaction(SIGUSR1, &old, nullptr);
  close(fds[0]);
  close(fds[1]);
}

}  // namespace
