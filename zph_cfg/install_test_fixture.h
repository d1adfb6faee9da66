// The installers on the headless console, over folders of a test's own: the
// drives C: and D: are folders c/ and d/ of the test's folder, C:\ZPH\ holds
// the program, and the mail readers' files are our fixtures.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "host/ascii.h"
#include "zph_cfg/cfg_test_fixture.h"
#include "zph_cfg/install.h"
#include "zph_cfg/install_menu.h"

namespace install_test {

// A fixture file of zph_cfg/fixtures.
inline std::string Fixture(const std::string& name) {
  return testing_support::Read_File(std::string(ZPH_SOURCE_DIR) + "/zph_cfg/fixtures/" + name);
}

// Every name under a folder (hidden ones too, so that a temporary file left
// behind shows), with the contents of the files.
using Tree = std::map<std::string, std::string>;
inline Tree Snapshot(const std::string& root) {
  Tree tree;
  for (auto& e : std::filesystem::recursive_directory_iterator(root)) {
    std::string name = std::filesystem::relative(e.path(), root).string();
    tree[name] = e.is_regular_file() && !e.is_symlink() ? testing_support::Read_File(e.path().string())
                                                        : std::string("<not a file>");
  }
  return tree;
}

struct Install_Run : cfg_test::Cfg_Run {
  Install_Run() {
    for (const char* drive : {"C", "D"}) {
      std::string var = std::string("ZPH_DRIVE_") + drive;
      if (const char* old = std::getenv(var.c_str())) old_drives[var] = old;
      setenv(var.c_str(), Folder(host::Lower_Ascii(drive)).c_str(), 1);
    }
    Put("c/ZPH/zph.exe", "our program");
    Start();
  }
  ~Install_Run() {
    for (const char* var : {"ZPH_DRIVE_C", "ZPH_DRIVE_D"}) {
      auto old = old_drives.find(var);
      if (old == old_drives.end()) {
        unsetenv(var);
      } else {
        setenv(var, old->second.c_str(), 1);
      }
    }
  }
  std::map<std::string, std::string> old_drives;
  // A folder under the test's folder (and the folders above it).
  std::string Folder(const std::string& name) {
    std::filesystem::create_directories(dir / name);
    return dir / name;
  }
  // A file under the test's folder, its folder made first.
  void Put(const std::string& name, const std::string& bytes) {
    Folder(std::filesystem::path(name).parent_path().string());
    testing_support::Write_File(dir / name, bytes);
  }
  std::string Get(const std::string& name) const { return testing_support::Read_File(dir / name); }
  bool Has(const std::string& name) const { return testing_support::Path_Exists(dir / name); }
  Tree Files() const { return Snapshot(dir.Path()); }

  // Runs the installers' menu over the typed keys; true when it returned.
  bool Install(const std::string& typed) { return Type(zph_cfg::Install_Menu, typed); }
  bool Was_Shown(const std::string& text) const {
    for (const auto& screen : con.Seen)
      for (const std::string& row : screen)
        if (row.find(text) != std::string::npos) return true;
    return false;
  }
};

}  // namespace install_test
