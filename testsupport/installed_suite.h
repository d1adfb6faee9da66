// The suite as a user gets it: this build installed with "cmake --install"
// into a temporary prefix of its own, removed with the object.
#pragma once

#include <string>

#include "testsupport/test_files.h"

namespace testing_support {

class Installed_Suite {
 public:
  // Installs; Ok() tells whether that worked.
  Installed_Suite();

  bool Ok() const { return ok_; }
  const std::string& Prefix() const { return prefix_.Path(); }
  // An installed program, by its name.
  std::string Bin(const std::string& program) const { return prefix_ / ("bin/" + program); }
  // The folder of the installed starter taglines.
  std::string Starter() const { return prefix_ / "share/zph/taglines"; }
  // The environment of a new user of the installed suite in the home folder
  // `home`: nothing set up, the installed programs first in PATH, a UTF-8
  // locale (for Tmux_Session::Start_Clean, which passes nothing else, and
  // Run_Executable).
  std::vector<std::string> User_Env(const std::string& home) const;

 private:
  Temp_Dir prefix_;
  bool ok_ = false;
};

}  // namespace testing_support
