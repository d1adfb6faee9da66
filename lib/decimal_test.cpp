/*
 * Runs Parse_Decimal over a table of numbers and non-numbers, each case under its own trace.
 */
#include "lib/decimal.h"

#include <gtest/gtest.h>

TEST(Parse_Decimal, WholeSignedNumbersOnly) {
  struct Case {
    const char* text;
    bool is_number;
    long value;
  } cases[] = {
      {"0", true, 0},       {"30", true, 30},     {"  7", true, 7},   {"-1", true, -1},
      {"+12", true, 12},    {"300", true, 300},   {"999999999", true, 999999999},
      {"", false, 0},       {"   ", false, 0},    {"-", false, 0},    {"abc", false, 0},
      {"12a", false, 0},    {"1 2", false, 0},    {"0x10", false, 0}, {"9999999999", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // -77 is no case's value, so each failing text must leave the output as it was.
    long value = -77;
    EXPECT_EQ(lib::Parse_Decimal(c.text, value), c.is_number);
    EXPECT_EQ(value, c.is_number ? c.value : -77);
  }
}
