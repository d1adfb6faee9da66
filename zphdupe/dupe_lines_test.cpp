#include "zphdupe/dupe_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Outside_Sort_Order, KeepsTheLastLineOfEachRunAsGiven) {
  // An outside sort's output is taken in its own order: runs of equal keys
  // as they stand.
  zphdupe::Text_Lines text = zphdupe::Text_Lines_Of("\r\n123\r\nA.\r\na!\r\n\r\nb\r\nB?\r\n");
  const host::Big_Vector<std::string_view> kept = zphdupe::Survivors(text, host::Text_Encoding::Ascii);
  EXPECT_EQ(std::vector<std::string>(kept.begin(), kept.end()), (std::vector<std::string>{"123", "a!", "B?"}));
  EXPECT_EQ(zphdupe::Survivors(zphdupe::Text_Lines_Of("\r\n\r\n"), host::Text_Encoding::Ascii).size(), 1u)
      << "one empty line stays";
  // The keys of the file's encoding: in UTF-8 \xC3\xA9 and \xC3\x89 are one
  // letter, in code page 437 no letter at all.
  const zphdupe::Text_Lines accents = zphdupe::Text_Lines_Of("caf\xC3\xA9\r\nCAF\xC3\x89!\r\ncaf\r\n");
  EXPECT_EQ(zphdupe::Survivors(accents, host::Text_Encoding::Utf8).size(), 2u);
  EXPECT_EQ(zphdupe::Survivors(accents, host::Text_Encoding::Cp437).size(), 1u);
}
