/*
 * Installs this build with cmake --install into the object's own temporary prefix. It also builds
 * the environment of a fresh user of that install.
 */
#include "testsupport/installed_suite.h"

#include <cstdlib>
#include <filesystem>

#ifndef ZPH_BIN_DIR
#define ZPH_BIN_DIR "build/bin"
#endif
#ifndef ZPH_CMAKE_COMMAND
#define ZPH_CMAKE_COMMAND "cmake"
#endif

namespace testing_support {

Installed_Suite::Installed_Suite() {
  // The build folder is the parent of the bin folder: "build/bin" gives "build".
  const std::string build = std::filesystem::path(ZPH_BIN_DIR).parent_path().string();
  const std::string command = Shell_Quoted(ZPH_CMAKE_COMMAND) + " --install " + Shell_Quoted(build) +
                              " --prefix " + Shell_Quoted(prefix_.Path()) + " >/dev/null";
  // Success needs cmake's exit status 0 and the installed zph both. cmake's output is discarded.
  ok_ = std::system(command.c_str()) == 0 && std::filesystem::exists(Bin("zph"));
}

std::vector<std::string> Installed_Suite::User_Env(const std::string& home) const {
  // An empty XDG_CONFIG_HOME counts as unset, over the hidden one of the
  // tests' own environment.
  return {"HOME=" + home, "XDG_CONFIG_HOME=", "PATH=" + Prefix() + "/bin:/usr/bin:/bin", "LC_ALL=C.UTF-8"};
}

}  // namespace testing_support
