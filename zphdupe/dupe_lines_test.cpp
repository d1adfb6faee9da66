#include "zphdupe/dupe_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Kept(const std::vector<std::string>& sorted,
                              host::Text_Encoding file = host::Text_Encoding::Ascii) {
  std::vector<std::string> kept;
  zphdupe::Survivors survivors(file, [&](std::string_view line) { kept.emplace_back(line); });
  for (const std::string& line : sorted) survivors.Add(line);
  const uint64_t passed = survivors.Finish();
  EXPECT_EQ(passed, kept.size());
  return kept;
}

}  // namespace

TEST(Survivors, KeepsTheLastLineOfEachRunAsGiven) {
  // An outside sort's output is taken in its own order: runs of equal keys
  // as they stand.
  EXPECT_EQ(Kept({"", "123", "A.", "a!", "", "b", "B?"}), (std::vector<std::string>{"123", "a!", "B?"}));
  EXPECT_EQ(Kept({"A", "", "a."}), (std::vector<std::string>{"A", "a."})) << "an empty line ends a run";
  EXPECT_EQ(Kept({"", ""}), (std::vector<std::string>{""})) << "one empty line stays";
  EXPECT_EQ(Kept({}), (std::vector<std::string>{}));
  // The keys of the file's encoding: in UTF-8 \xC3\xA9 and \xC3\x89 are one
  // letter, in code page 437 no letter at all.
  const std::vector<std::string> accents{"caf\xC3\xA9", "CAF\xC3\x89!", "caf"};
  EXPECT_EQ(Kept(accents, host::Text_Encoding::Utf8), (std::vector<std::string>{"CAF\xC3\x89!", "caf"}));
  EXPECT_EQ(Kept(accents, host::Text_Encoding::Cp437), (std::vector<std::string>{"caf"}));
}
