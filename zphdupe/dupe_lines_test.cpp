#include "zphdupe/dupe_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Outside_Sort_Order, KeepsTheLastLineOfEachRunAsGiven) {
  // An outside sort's output is taken in its own order: runs of equal keys
  // as they stand.
  zphdupe::Text_Lines text = zphdupe::Text_Lines_Of("\r\n123\r\nA.\r\na!\r\n\r\nb\r\nB?\r\n");
  const host::Big_Vector<std::string_view> kept = zphdupe::Survivors(text);
  EXPECT_EQ(std::vector<std::string>(kept.begin(), kept.end()), (std::vector<std::string>{"123", "a!", "B?"}));
  EXPECT_EQ(zphdupe::Survivors(zphdupe::Text_Lines_Of("\r\n\r\n")).size(), 1u) << "one empty line stays";
}
