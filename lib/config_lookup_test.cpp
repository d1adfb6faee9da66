#include "lib/config_lookup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "host/process_env.h"
#include "testsupport/in_child.h"
#include "testsupport/test_files.h"

using lib::Config_Source;
using testing_support::In_Child;
using testing_support::Temp_Dir;
using testing_support::Write_File;

namespace {

// A folder tree of a test: every name in `files` made as a file (its folders
// first); the program starts in start/.
struct Tree {
  Temp_Dir root;
  explicit Tree(const std::vector<std::string>& files) {
    std::filesystem::create_directories(root / "start");
    for (const std::string& f : files) {
      std::filesystem::create_directories(std::filesystem::path(root / f).parent_path());
      Write_File(root / f, "3.5+\r\n");
    }
  }
  // "@" at the front of a value stands for the tree's root.
  std::optional<std::string> At(const char* value) const {
    if (!value) return std::nullopt;
    std::string v = value;
    return v[0] == '@' ? root.Path() + v.substr(1) : v;
  }
};

}  // namespace

// Where ZPH.CFG is found from start/, for the folders that hold one and the
// variables that are set (nullptr: unset).
TEST(Config_Lookup, TheCurrentFolderThenZphDirThenTheXdgFolder) {
  struct Case {
    const char* what;
    std::vector<std::string> files;
    const char* zph_dir;
    const char* xdg;
    const char* home;
    Config_Source source;
    const char* folder;    // where the program works, from the root
    const char* fallback;  // from the root; "" none
    bool problem;
  } cases[] = {
      {"the current folder's comes first", {"start/ZPH.CFG", "zd/zph.cfg", "h/.config/zph/zph.cfg"}, "@/zd",
       nullptr, "@/h", Config_Source::Current_Folder, "/start", "/zd", false},
      {"in any letter case", {"start/Zph.Cfg"}, nullptr, nullptr, "@/h", Config_Source::Current_Folder,
       "/start", "/h/.config/zph", false},
      {"ZPH_DIR", {"zd/zph.cfg", "h/.config/zph/zph.cfg"}, "@/zd", nullptr, "@/h", Config_Source::Zph_Dir, "/zd",
       "/zd", false},
      {"ZPH_DIR relative to the current folder", {"zd/ZPH.CFG"}, "../zd/", nullptr, "@/h",
       Config_Source::Zph_Dir, "/zd", "/zd", false},
      {"ZPH_DIR without one is the only place looked in", {"zd/other", "h/.config/zph/zph.cfg"}, "@/zd", nullptr,
       "@/h", Config_Source::Nowhere, "/start", "/zd", false},
      {"ZPH_DIR a missing folder", {"h/.config/zph/zph.cfg"}, "@/missing", nullptr, "@/h", Config_Source::Nowhere,
       "/start", "/missing", true},
      {"ZPH_DIR a file", {"zd/zph.cfg"}, "@/zd/zph.cfg", nullptr, "@/h", Config_Source::Nowhere, "/start",
       "/zd/zph.cfg", true},
      {"XDG_CONFIG_HOME", {"x/zph/zph.cfg", "h/.config/zph/zph.cfg"}, nullptr, "@/x", "@/h",
       Config_Source::Xdg_Config, "/x/zph", "/x/zph", false},
      {"XDG_CONFIG_HOME without one", {"x/zph/other", "h/.config/zph/zph.cfg"}, nullptr, "@/x", "@/h",
       Config_Source::Nowhere, "/start", "/x/zph", false},
      {"a relative XDG_CONFIG_HOME counts for nothing", {"h/.config/zph/zph.cfg"}, nullptr, "x", "@/h",
       Config_Source::Xdg_Config, "/h/.config/zph", "/h/.config/zph", false},
      {"~/.config", {"h/.config/zph/ZPH.CFG"}, nullptr, nullptr, "@/h", Config_Source::Xdg_Config,
       "/h/.config/zph", "/h/.config/zph", false},
      {"~/.config, the folder in another case", {"h/.config/ZPH/zph.cfg"}, nullptr, nullptr, "@/h",
       Config_Source::Xdg_Config, "/h/.config/ZPH", "/h/.config/ZPH", false},
      {"none anywhere", {}, nullptr, nullptr, "@/h", Config_Source::Nowhere, "/start", "/h/.config/zph", false},
      {"no home folder", {"h/.config/zph/zph.cfg"}, nullptr, nullptr, nullptr, Config_Source::Nowhere, "/start",
       "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tree t(c.files);
    lib::Config_Place place =
        lib::Find_Config({t.root / "start", t.At(c.zph_dir), t.At(c.xdg), t.At(c.home)});
    EXPECT_EQ(place.Source, c.source);
    EXPECT_EQ(place.Folder, t.root.Path() + c.folder);
    EXPECT_EQ(place.Fallback, *c.fallback ? t.root.Path() + c.fallback : "");
    EXPECT_EQ(!place.Problem.empty(), c.problem) << place.Problem;
  }
}

// A folder named on the command line takes the place of the look-up, with
// or without a ZPH.CFG in it; one that is no folder is a problem.
TEST(Config_Lookup, ANamedFolderReplacesTheLookUp) {
  Tree t({"start/zph.cfg", "named/notes", "afile"});
  lib::Config_Environment env{t.root / "start", std::nullopt, std::nullopt, t.root.Path()};
  lib::Config_Place place = lib::Find_Config(env, "../named/");
  EXPECT_EQ(place.Source, Config_Source::Named_Folder);
  EXPECT_EQ(place.Folder, t.root / "named");
  for (std::string wrong : {t.root / "missing", t.root / "afile"}) {
    place = lib::Find_Config(env, wrong);
    EXPECT_EQ(place.Source, Config_Source::Nowhere);
    EXPECT_EQ(place.Folder, t.root / "start");
    EXPECT_EQ(place.Problem, wrong + " is not a folder");
  }
}

// Over the process itself: the variables are read and the program ends up
// in the folder of its ZPH.CFG (in a child, which may change both).
TEST(Config_Lookup, EnteringTheFolderOfTheConfiguration) {
  Tree t({"zd/ZPH.CFG"});
  int ended = In_Child([&] {
    if (chdir((t.root / "start").c_str()) != 0) _exit(1);
    setenv("ZPH_DIR", (t.root / "zd").c_str(), 1);
    lib::Config_Place place = lib::Enter_Config_Folder("test");
    _exit(place.Source == Config_Source::Zph_Dir && host::Same_File(host::Current_Folder(), t.root / "zd")
              ? 0
              : 1);
  });
  EXPECT_EQ(ended, 0);
}

// Without a ZPH.CFG anywhere, a program that asks for it makes the first one
// where the look-up goes, says so in one line on standard error and works
// there: a ZPH_DIR that is missing is made; one that is a file is said, and
// nothing is made; a folder the command line names never gets one.
TEST(Config_Lookup, TheFirstConfigurationIsMadeWhereTheLookUpGoes) {
  using lib::Without_Config;
  struct Case {
    const char* what;
    const char* zph_dir;
    std::optional<std::string> named;
    Without_Config without;
    Config_Source source;
    const char* made;  // the folder of the new ZPH.CFG, from the root; nullptr: none
    const char* err;   // "@" for the root
  } cases[] = {
      {"the XDG folder", nullptr, std::nullopt, Without_Config::Make_First, Config_Source::Xdg_Config,
       "/h/.config/zph",
       "test: made @/h/.config/zph/ZPH.CFG, with the starter taglines in @/h/.config/zph/taglines/\n"},
      {"a missing ZPH_DIR", "/zd", std::nullopt, Without_Config::Make_First, Config_Source::Zph_Dir, "/zd",
       "test: made @/zd/ZPH.CFG, with the starter taglines in @/zd/taglines/\n"},
      {"a ZPH_DIR that is a file", "/afile", std::nullopt, Without_Config::Make_First, Config_Source::Nowhere,
       nullptr, "test: ZPH_DIR: @/afile is not a folder\n"},
      {"a named folder", nullptr, "../named", Without_Config::Make_First, Config_Source::Named_Folder,
       nullptr, ""},
      {"a program that stays", nullptr, std::nullopt, Without_Config::Stay, Config_Source::Nowhere, nullptr,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tree t({"afile", "named/notes"});
    const std::string err_file = t.root / "err";
    int ended = In_Child([&] {
      if (chdir((t.root / "start").c_str()) != 0 || !std::freopen(err_file.c_str(), "w", stderr)) _exit(1);
      setenv("HOME", (t.root / "h").c_str(), 1);
      unsetenv("XDG_CONFIG_HOME");
      if (c.zph_dir) setenv("ZPH_DIR", (t.root.Path() + c.zph_dir).c_str(), 1);
      const lib::Config_Place place = lib::Enter_Config_Folder("test", c.named, c.without);
      const std::string works_in = c.made    ? t.root.Path() + c.made
                                   : c.named ? t.root / "named"
                                             : t.root / "start";
      _exit(place.Source == c.source && host::Same_File(host::Current_Folder(), works_in) ? 0 : 2);
    });
    EXPECT_EQ(ended, 0);
    std::string err = c.err;
    for (size_t at; (at = err.find('@')) != std::string::npos;) err.replace(at, 1, t.root.Path());
    EXPECT_EQ(testing_support::Read_File(err_file), err);
    for (const char* folder : {"/h/.config/zph", "/zd", "/start", "/named"})
      EXPECT_EQ(testing_support::Path_Exists(t.root.Path() + folder + "/ZPH.CFG"),
                c.made && c.made == std::string(folder))
          << folder;
  }
}
