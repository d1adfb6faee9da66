#include "zph/random_line.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "host/run_error.h"
#include "testsupport/test_files.h"

using testing_support::Dos_Lines;
using testing_support::Error_Code_Of;
using testing_support::Temp_Dir;
using testing_support::Write_File;

namespace {

TEST(Worth_Picking, OnlyALineWithMoreThanBlanks) {
  for (std::string line : {"", " ", "\t", "  \t \v\f ", "   \r"})
    EXPECT_FALSE(zph::Worth_Picking(line)) << '"' << line << '"';
  for (std::string line : {"a", "  .", "\t!note", "x   "}) EXPECT_TRUE(zph::Worth_Picking(line)) << line;
}

// Every seed from 1 to `seeds`, one draw each: how often each text came.
std::map<std::string, int> Draws(const std::string& file, int seeds) {
  std::map<std::string, int> seen;
  for (int seed = 1; seed <= seeds; ++seed) {
    zph::Random rng(uint32_t(seed) * 2654435761u);
    const zph::Picked_Line line = zph::Pick_Line_Of_File(rng, file);
    ++seen[line.Number == 0 ? "<none>" : std::to_string(line.Number) + ":" + line.Text];
  }
  return seen;
}

TEST(Pick_Line_Of_File, PicksEachLineWorthPickingAndNoOther) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> drawn;  // "number:text" of each line that may come
  } cases[] = {
      {"blank lines among taglines", Dos_Lines({"", "one", "   ", "\t", "two", ""}), {"2:one", "5:two"}},
      {"the last line without a line end", "\r\n \r\nlast", {"3:last"}},
      // One line among many blank ones: the direct draws mostly miss, and
      // the count of the lines worth drawing still finds it.
      {"one tagline among 5000 blank lines",
       Dos_Lines(std::vector<std::string>(2500, " ")) + "lonely\r\n" +
           Dos_Lines(std::vector<std::string>(2500, "")),
       {"2501:lonely"}},
      // Judged as written: blanks in the first 76 characters and text after.
      {"text only past a tagline's length", std::string(76, ' ') + "late\r\nshort\r\n", {"2:short"}},
      {"nothing but blanks", Dos_Lines({"", " ", "\t\t"}), {"<none>"}},
      {"zero bytes", "", {"<none>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Temp_Dir dir;
    Write_File(dir / "A.TAG", c.bytes);
    const int seeds = 400;
    auto seen = Draws(dir / "A.TAG", seeds);
    std::vector<std::string> drawn;
    for (auto& [text, count] : seen) {
      drawn.push_back(text);
      // Each line that may come gets a fair share of the draws.
      EXPECT_GT(count, seeds / int(c.drawn.size()) / 2) << text;
    }
    EXPECT_EQ(drawn, c.drawn);
  }
}

TEST(Pick_From_Random_File, PicksOnlyFromFilesThatHoldATagline) {
  Temp_Dir dir;
  Write_File(dir / "A.TAG", Dos_Lines({"", "  "}));
  Write_File(dir / "B.TAG", Dos_Lines({"bee"}));
  Write_File(dir / "C.TAG", "");
  Write_File(dir / "D.TAG", Dos_Lines({"\t", "dee"}));
  zph::Tag_Store s;
  zph::Build_File_List(s, dir.Path() + "/");
  ASSERT_EQ(s.File_Count, 4);
  std::map<std::string, int> seen;
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    zph::Random rng(seed * 2654435761u);
    const zph::Picked_Tagline d = zph::Pick_From_Random_File(rng, s, dir.Path() + "/");
    ++seen[s.File_List[size_t(d.File_Row)] + " " + d.Line.Text];
  }
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_GT(seen["B.TAG bee"], 60);
  EXPECT_GT(seen["D.TAG dee"], 60);

  // No file holds one: nothing drawn. No file at all: error 2.
  Write_File(dir / "B.TAG", " \r\n");
  Write_File(dir / "D.TAG", "");
  zph::Random rng(5);
  EXPECT_EQ(zph::Pick_From_Random_File(rng, s, dir.Path() + "/").Line.Number, 0);
  Temp_Dir empty;
  zph::Tag_Store none;
  zph::Build_File_List(none, empty.Path() + "/");
  EXPECT_EQ(Error_Code_Of([&] { zph::Pick_From_Random_File(rng, none, empty.Path() + "/"); }),
            host::File_Not_Found);
}

}  // namespace
