/*
 * Provides the link traps for files a program makes anew. There are four plantings: the outside
 * file or nowhere, each with the name as given or in capitals. Outside_Folder holds one file of
 * known text and mode, plants links that lead to it or beside it, and checks afterwards that
 * nothing there changed. Make the folder and Plant before the run, then call Untouched and
 * Is_Plain_File after it.
 */
#include "testsupport/planted_links.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "host/ascii.h"

namespace testing_support {

namespace {

constexpr const char* Kept_Name = "victim";
constexpr const char* Kept_Text = "the outside file, which nothing may change\r\n";
constexpr const char* Missing_Name = "made-through-a-link";

}  // namespace

std::string Planting::Spelled(const std::string& name) const {
  // Upper_Ascii changes only ASCII letters in the name.
  return Capitals ? host::Upper_Ascii(name) : name;
}

const std::vector<Planting>& Plantings() {
  static const std::vector<Planting> all = {
      {"a link to a file outside", Link_To::Outside_File, false},
      {"a link to a file outside, the name in capitals", Link_To::Outside_File, true},
      {"a link that leads nowhere", Link_To::Nowhere, false},
      {"a link that leads nowhere, the name in capitals", Link_To::Nowhere, true},
  };
  return all;
}

Outside_Folder::Outside_Folder() {
  Write_File(dir_ / Kept_Name, Kept_Text);
  // A mode of 0600 lets Untouched catch a chmod made through the link.
  chmod((dir_ / Kept_Name).c_str(), 0600);
}

void Outside_Folder::Plant(const std::string& path, Link_To leads) const {
  const std::string to = dir_ / (leads == Link_To::Outside_File ? Kept_Name : Missing_Name);
  // Anything already at the path is removed first, since symlink fails on a name that exists.
  std::filesystem::remove(path);
  if (symlink(to.c_str(), path.c_str()) != 0) throw std::runtime_error("cannot plant a link at " + path);
}

testing::AssertionResult Outside_Folder::Untouched() const {
  std::vector<std::string> names;
  // The folder must hold exactly the outside file. A write through a link to nowhere would make
  // Missing_Name appear beside it.
  for (const auto& e : std::filesystem::directory_iterator(dir_.Path())) names.push_back(e.path().filename());
  if (names != std::vector<std::string>{Kept_Name})
    return testing::AssertionFailure() << "the outside folder holds " << testing::PrintToString(names);
  struct stat st;
  // lstat, so a link put in place of the outside file is caught rather than followed. The mode
  // must still be exactly 0600.
  if (lstat((dir_ / Kept_Name).c_str(), &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & 07777) != 0600)
    return testing::AssertionFailure() << "the outside file was replaced or its mode changed";
  if (Read_File(dir_ / Kept_Name) != Kept_Text)
    return testing::AssertionFailure()
           << "the outside file now holds \"" << Read_File(dir_ / Kept_Name) << "\"";
  return testing::AssertionSuccess();
}

bool Is_Plain_File(const std::string& path) {
  struct stat st;
  // lstat does not follow a link, so a link left at the path gives false even when it leads to a
  // regular file.
  return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace testing_support
