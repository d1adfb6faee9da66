// Links planted under the names of the files a program makes anew (backups,
// batch files, split files, reports), for the tests that the program
// replaces such a link and writes nothing through it. Each link leads out of
// the program's folder: to a file there that must stay as it is, or to a
// name there that must not come to exist.
//
//   for (const testing_support::Planting& p : testing_support::Plantings())
//     for (const char* name : made_by_the_run) {
//       testing_support::Outside_Folder outside;
//       outside.Plant(folder + "/" + p.Spelled(name), p.Leads);
//       ... run the program ...
//       EXPECT_TRUE(outside.Untouched());
//       EXPECT_TRUE(testing_support::Is_Plain_File(folder + "/" + p.Spelled(name)));
//     }
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/test_files.h"

namespace testing_support {

// Where a planted link leads.
enum class Link_To {
  Outside_File,  // a file that must keep its contents
  Nowhere,       // a name beside it that must not come to exist
};

// One way to plant a link: where it leads and how its name is spelled (the
// programs find their names in any letter case).
struct Planting {
  const char* What;
  Link_To Leads;
  bool Capitals;
  // The name as the link is planted: as given, or in capital letters.
  std::string Spelled(const std::string& name) const;
};

// Each way: to the outside file and to nowhere, each as spelled and in
// capitals.
const std::vector<Planting>& Plantings();

// A folder of its own, outside the one the program works in, holding one
// file that must not change.
class Outside_Folder {
 public:
  Outside_Folder();
  // Makes `path` a link to the outside file, or to a name beside it that
  // does not exist.
  void Plant(const std::string& path, Link_To leads) const;
  // Success when the outside file is as it was and nothing else came to be
  // in the folder; otherwise what changed.
  testing::AssertionResult Untouched() const;

 private:
  Temp_Dir dir_;
};

// True when `path` names a regular file itself, not a link.
bool Is_Plain_File(const std::string& path);

}  // namespace testing_support
