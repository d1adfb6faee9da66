#include "lib/first_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "host/dos_file.h"
#include "host/file_replacement.h"
#include "lib/letter_key.h"
#include "testsupport/test_files.h"

using lib::First_Run_Outcome;
using testing_support::Dos_Lines;
using testing_support::Path_Exists;
using testing_support::Read_File;
using testing_support::Temp_Dir;
using testing_support::Temp_Files_In;
using testing_support::Write_File;

namespace {

const std::string Starter_Source = std::string(ZPH_SOURCE_DIR) + "/taglines";

// The files of a folder, name and contents (links as "-> target").
std::map<std::string, std::string> Files_In(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    files[name] =
        e.is_symlink() ? "-> " + std::filesystem::read_symlink(e.path()).string() : Read_File(e.path());
  }
  return files;
}

std::string First_Config_File() {
  Temp_Dir dir;
  host::File_Replacement file(dir / "ZPH.CFG", host::At_Link::Replace, host::Durability::Forced,
                              host::Name_Form::Host);
  lib::Write_Config(lib::First_Config("taglines/"), file.Out());
  file.Commit();
  return Read_File(dir / "ZPH.CFG");
}

mode_t Mode_Of(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

}  // namespace

// The taglines installed with the programs: at least 400, each a line a
// mail carries as it is (printable ASCII, at most 76 characters, no blank at
// either end, none that a mail or a tagline file reads as something else),
// no two alike by their letters as zphdupe compares them, in DOS text files
// of the four tagline kinds with 8.3 names.
TEST(Starter_Taglines, FourHundredOfOurOwnThatAnyMailCarriesNoTwoAlike) {
  std::map<std::string, std::string> seen;  // letter key -> where
  size_t count = 0;
  for (const auto& [name, bytes] : Files_In(Starter_Source)) {
    SCOPED_TRACE(name);
    const size_t dot = name.find('.');
    ASSERT_TRUE(dot != std::string::npos && dot >= 1 && dot <= 8 && name.size() - dot - 1 <= 3);
    const std::set<std::string> kinds = {".TAG", ".BW", ".OLX", ".MR"};
    EXPECT_TRUE(kinds.count(name.substr(dot))) << "not a tagline file";
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    std::istringstream in(bytes);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      SCOPED_TRACE("line " + std::to_string(number) + ": " + line);
      ASSERT_FALSE(line.empty());
      ASSERT_EQ(line.back(), '\r') << "every line ends in CR LF";
      line.pop_back();
      ++count;
      EXPECT_FALSE(line.empty());
      EXPECT_LE(line.size(), 76u);
      for (char ch : line) EXPECT_TRUE(ch >= ' ' && ch <= '~') << "not printable ASCII: " << int(ch);
      EXPECT_TRUE(!line.empty() && line.front() != ' ' && line.back() != ' ');
      // A mail program quotes a line that begins with "From " or ">", an
      // SMTP server reads a lone "." at the start; zph passes over "!" lines
      // when it draws several.
      EXPECT_TRUE(line.rfind("From ", 0) != 0 && line.rfind(">", 0) != 0 && line.rfind(".", 0) != 0 &&
                  line.rfind("!", 0) != 0);
      const std::string key = lib::Letter_Key(line, host::Text_Encoding::Ascii);
      const auto [at, added] = seen.emplace(key, name + ":" + std::to_string(number));
      EXPECT_TRUE(added) << "alike by its letters to " << at->second;
    }
  }
  EXPECT_GE(count, 400u);
}

// The starter taglines are found beside the program's own folder first (any
// install prefix, the build folder), then in the XDG data folders (absolute
// ones only; the usual ones when the variables are unset).
TEST(Starter_Taglines, AreFoundBesideTheProgramThenInTheXdgDataFolders) {
  Temp_Dir t;
  for (const char* folder : {"prefix/bin", "prefix/share/zph/taglines", "data/zph/taglines",
                             "home/.local/share/zph/taglines", "d1", "d2/zph/taglines", "bare/bin"})
    std::filesystem::create_directories(t / folder);
  const std::string none = "";
  struct Case {
    const char* what;
    lib::Data_Environment env;
    std::string found;
  } cases[] = {
      {"beside the program",
       {t / "prefix/bin", t / "data", t / "d2", t / "home"},
       t / "prefix/share/zph/taglines"},
      {"XDG_DATA_HOME", {t / "bare/bin", t / "data", t / "d2", t / "home"}, t / "data/zph/taglines"},
      {"~/.local/share",
       {t / "bare/bin", std::nullopt, t / "d2", t / "home"},
       t / "home/.local/share/zph/taglines"},
      {"the first XDG_DATA_DIRS that has them",
       {"", "relative", t / "d1:rel:" + t / "d2", std::nullopt},
       t / "d2/zph/taglines"},
      {"none", {t / "bare/bin", t / "d1", t / "d1:" + t / "bare", t / "bare"}, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(lib::Find_Starter_Taglines(c.env), c.found);
  }
}

// A first run in a fresh folder: the folders on the way made private, the
// starter files copied whole, ZPH.CFG the first configuration.
TEST(Make_First_Config, MakesTheConfigurationWithACopyOfTheStarterTaglines) {
  Temp_Dir home;
  const std::string folder = home / ".config/zph";
  const lib::First_Run run = lib::Make_First_Config(folder, Starter_Source);
  EXPECT_EQ(run.Outcome, First_Run_Outcome::Made) << run.Problem;
  EXPECT_EQ(Read_File(folder + "/ZPH.CFG"), First_Config_File());
  EXPECT_EQ(Files_In(folder + "/taglines"), Files_In(Starter_Source));
  EXPECT_EQ(Files_In(folder).size(), 2u);
  for (const std::string& made : {home / ".config", folder, folder + "/taglines"})
    EXPECT_EQ(Mode_Of(made), 0700u);
  // A second run finds it there and changes nothing.
  Write_File(folder + "/taglines/MINE.TAG", Dos_Lines({"Mine."}));
  EXPECT_EQ(lib::Make_First_Config(folder, Starter_Source).Outcome, First_Run_Outcome::Made_Meanwhile);
  EXPECT_EQ(Files_In(folder + "/taglines").size(), Files_In(Starter_Source).size() + 1);
}

// What stands in the folder already is never replaced or written through:
// a ZPH.CFG stays as it is; a tagline folder (left by a run that was cut
// short, or the user's) keeps its files and gets only those it lacks; a link
// under a file's name stays, and so does a tagline folder that is a link.
// Whatever stops the run leaves no ZPH.CFG.
TEST(Make_First_Config, WhatIsThereStaysAsItWas) {
  const auto starter = Files_In(Starter_Source);
  const std::string first_name = starter.begin()->first, last_name = starter.rbegin()->first;
  struct Case {
    const char* what;
    std::function<void(const std::string& folder, const std::string& outside)> plant;
    First_Run_Outcome outcome;
    std::function<void(const std::string& folder, const std::string& outside)> check;
  } cases[] = {
      {"a ZPH.CFG of the user's",
       [](const std::string& f, const std::string&) { Write_File(f + "/zph.cfg", "3.5+\r\nmine\r\n"); },
       First_Run_Outcome::Made_Meanwhile,
       [](const std::string& f, const std::string&) {
         EXPECT_EQ(Read_File(f + "/zph.cfg"), "3.5+\r\nmine\r\n");
         EXPECT_FALSE(Path_Exists(f + "/ZPH.CFG"));
       }},
      {"ZPH.CFG a link that leads out of the folder",
       [](const std::string& f, const std::string& o) {
         symlink((o + "/planted").c_str(), (f + "/ZPH.CFG").c_str());
       },
       First_Run_Outcome::Not_Made,
       [](const std::string& f, const std::string& o) {
         EXPECT_FALSE(Path_Exists(o + "/planted"));
         EXPECT_TRUE(std::filesystem::is_symlink(f + "/ZPH.CFG"));
       }},
      {"the taglines of a run cut short",
       [&](const std::string& f, const std::string&) {
         std::filesystem::create_directories(f + "/taglines");
         Write_File(f + "/taglines/" + first_name, starter.at(first_name));
       },
       First_Run_Outcome::Made,
       [&](const std::string& f, const std::string&) { EXPECT_EQ(Files_In(f + "/taglines"), starter); }},
      {"the user's own tagline folder, a starter file's name a link",
       [&](const std::string& f, const std::string& o) {
         std::filesystem::create_directories(f + "/taglines");
         Write_File(f + "/taglines/" + first_name, "my own\r\n");
         symlink((o + "/planted").c_str(), (f + "/taglines/" + last_name).c_str());
       },
       First_Run_Outcome::Made,
       [&](const std::string& f, const std::string& o) {
         auto expected = starter;
         expected[first_name] = "my own\r\n";
         expected[last_name] = "-> " + o + "/planted";
         EXPECT_EQ(Files_In(f + "/taglines"), expected);
         EXPECT_FALSE(Path_Exists(o + "/planted"));
       }},
      {"the tagline folder a link to the user's collection",
       [](const std::string& f, const std::string& o) {
         std::filesystem::create_directories(o + "/collection");
         symlink((o + "/collection").c_str(), (f + "/taglines").c_str());
       },
       First_Run_Outcome::Made,
       [](const std::string&, const std::string& o) { EXPECT_TRUE(Files_In(o + "/collection").empty()); }},
      {"a file where the tagline folder goes",
       [](const std::string& f, const std::string&) { Write_File(f + "/taglines", "x"); },
       First_Run_Outcome::Not_Made,
       [](const std::string& f, const std::string&) { EXPECT_EQ(Read_File(f + "/taglines"), "x"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Temp_Dir folder, outside;
    c.plant(folder.Path(), outside.Path());
    const lib::First_Run run = lib::Make_First_Config(folder.Path(), Starter_Source);
    EXPECT_EQ(run.Outcome, c.outcome) << run.Problem;
    EXPECT_EQ(run.Problem.empty(), c.outcome != First_Run_Outcome::Not_Made) << run.Problem;
    if (c.outcome == First_Run_Outcome::Made) {
      EXPECT_EQ(Read_File(folder / "ZPH.CFG"), First_Config_File());
    }
    c.check(folder.Path(), outside.Path());
    EXPECT_TRUE(Temp_Files_In(folder.Path()).empty());
    EXPECT_TRUE(Temp_Files_In(folder / "taglines").empty());
  }
}

// Without the starter taglines nothing is made, and the answer says why.
TEST(Make_First_Config, WithoutStarterTaglinesNothingIsMade) {
  Temp_Dir home;
  const lib::First_Run run = lib::Make_First_Config(home / "zph", "");
  EXPECT_EQ(run.Outcome, First_Run_Outcome::Not_Made);
  EXPECT_NE(run.Problem.find("starter taglines are not installed"), std::string::npos) << run.Problem;
  EXPECT_FALSE(Path_Exists(home / "zph"));
}

// Programs that make the first configuration at the same moment in the same
// folder: each ends with it there, whole, the taglines complete, and no
// temporary file is left.
TEST(Make_First_Config, ProgramsAtTheSameMomentLeaveOneWholeConfiguration) {
  Temp_Dir home;
  const std::string folder = home / "zph";
  constexpr int Programs = 8;
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  std::vector<pid_t> children;
  for (int i = 0; i < Programs; ++i) {
    pid_t pid = fork();
    if (pid == 0) {
      close(go[1]);
      char c;
      if (read(go[0], &c, 1) != 0) _exit(3);  // all start when the pipe closes
      const lib::First_Run run = lib::Make_First_Config(folder, Starter_Source);
      _exit(run.Outcome == First_Run_Outcome::Made             ? 0
            : run.Outcome == First_Run_Outcome::Made_Meanwhile ? 1
                                                               : 2);
    }
    children.push_back(pid);
  }
  close(go[0]);
  close(go[1]);
  int made = 0;
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_LE(WEXITSTATUS(status), 1);
    made += WEXITSTATUS(status) == 0;
  }
  EXPECT_EQ(made, 1);
  EXPECT_EQ(Read_File(folder + "/ZPH.CFG"), First_Config_File());
  EXPECT_EQ(Files_In(folder + "/taglines"), Files_In(Starter_Source));
  EXPECT_TRUE(Temp_Files_In(folder).empty());
  EXPECT_TRUE(Temp_Files_In(folder + "/taglines").empty());
}
