/*
 * Checks the report's layout: number first, plain words last.
 */
#include "host/run_error.h"

#include <gtest/gtest.h>

TEST(Run_Error, ReportStartsWithTheNumber) {
  host::Run_Error e(2, "cannot open for reading /x/y");
  EXPECT_EQ(e.Report(), "Runtime error 2: cannot open for reading /x/y (file not found)");
}
