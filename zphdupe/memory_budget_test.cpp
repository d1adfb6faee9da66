/*
 * Checks three things: how memory sizes are read from text, which source of the memory budget
 * wins, and how the default budget follows physical memory and an address-space limit.
 */
#include "zphdupe/memory_budget.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>

#include "host/machine.h"
#include "testsupport/in_child.h"
#include "zphdupe/workers.h"

TEST(Memory_Budget, ReadsSizesAsTyped) {
  struct Case {
    const char* text;
    std::optional<uint64_t> size;
  };
  // The K, M, G and T suffixes in either case shift by 10, 20, 30 and 40 bits. An empty text, a
  // suffix alone, a fraction, an unknown or two-letter suffix, a sign, a blank and a value past 64
  // bits are all refused; 16777216T is 2^24 shifted by 40, which is exactly 2^64.
  const Case cases[] = {
      {"65536", 65536},       {"64K", 64 << 10},  {"64k", 64 << 10},         {"512M", uint64_t(512) << 20},
      {"2g", uint64_t(2) << 30}, {"1T", uint64_t(1) << 40},
      {"", std::nullopt},     {"G", std::nullopt},  {"1.5G", std::nullopt},    {"12Q", std::nullopt},
      {"-1", std::nullopt},   {"1 G", std::nullopt}, {"64KB", std::nullopt},
      {"99999999999999999999", std::nullopt},  // too big for 64 bits
      {"16777216T", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(zphdupe::Parse_Memory_Size(c.text), c.size) << c.text;
}

TEST(Memory_Budget, CommandLineBeforeVariableBeforeDefault) {
  struct Case {
    std::vector<std::string> args;
    const char* variable;
    uint64_t memory;      // 0: the default
    const char* problem;  // "": none
  };
  // A null or empty variable gives the default, the variable is used only when no option is given,
  // and -m wins over it. A size under 64K is refused, as are an option without its value and any
  // other argument.
  const Case cases[] = {
      {{}, nullptr, 0, ""},
      {{}, "", 0, ""},
      {{}, "100M", 100 << 20, ""},
      {{"-m", "1G"}, "100M", 1 << 30, ""},
      {{"--memory=64K"}, nullptr, 64 << 10, ""},
      {{"--memory", "2M"}, nullptr, 2 << 20, ""},
      {{"-m"}, nullptr, 0, "-m needs a size"},
      {{"--memory=lots"}, nullptr, 0, "--memory: not a size: \"lots\" (a number with K, M, G or T)"},
      {{}, "lots", 0, "ZPHDUPE_MEMORY: not a size: \"lots\" (a number with K, M, G or T)"},
      {{"-m", "1000"}, nullptr, 0, "-m: 1000 is less than the least, 64K"},
      {{"FILE.TAG"}, nullptr, 0, "unknown argument \"FILE.TAG\""},
  };
  for (const Case& c : cases) {
    const zphdupe::Command_Line line = zphdupe::Read_Command_Line(c.args, c.variable);
    EXPECT_EQ(line.Problem, c.problem);
    // Memory is checked only where no problem is expected, with 0 standing for Default_Memory().
    if (*c.problem == '\0') {
      EXPECT_EQ(line.Memory, c.memory ? c.memory : zphdupe::Default_Memory());
    }
  }
  EXPECT_TRUE(zphdupe::Read_Command_Line({"--help"}, nullptr).Help);
}

TEST(Memory_Budget, DefaultIsAQuarterOfMemoryAndHalfOfAnAddressSpaceLimit) {
  const uint64_t quarter = host::Physical_Memory() / 4;
  ASSERT_GT(quarter, 0u);
  EXPECT_LE(zphdupe::Default_Memory(), quarter);
  // Under ulimit -v (in a child: the limit stays there), half of what the
  // workers' stacks leave; and never less than the least.
  const uint64_t stacks = zphdupe::Most_Workers() * zphdupe::Worker_Stack_Bytes;
  // For each limit the expected value is the quarter of physical memory or half of what the stacks
  // leave, whichever is less, but never below Least_Memory. A limit of stacks plus 200M leaves
  // 100M; a limit equal to the stacks leaves 0, so Least_Memory is expected.
  for (uint64_t limit : {uint64_t(3) << 30, stacks + (uint64_t(200) << 20), stacks}) {
    const uint64_t want = std::max(std::min(quarter, (limit - stacks) / 2), zphdupe::Least_Memory);
    const int code = testing_support::In_Child([&] {
      rlimit r{limit, limit};
      setrlimit(RLIMIT_AS, &r);
      // The child's exit code carries the comparison back, since the child itself runs under the
      // lowered limit.
      _exit(zphdupe::Default_Memory() == want ? 0 : 1);
    });
    EXPECT_EQ(code, 0) << limit;
  }
}
