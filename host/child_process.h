// Starting another program and waiting for it: the one way the suite runs a
// child (the sort programs of the dupe deleter, the shell and the
// configuration program started from zph).
//
// A child is started directly from its program file and its arguments,
// never through a shell, so no file name or argument can become a command.
// Code that starts children receives a Child_Runner; tests hand it a
// Recording_Runner (testsupport/) that notes each command and plays a result.
#pragma once

#include <string>
#include <vector>

namespace host {

struct Child_Command {
  // The program file: a path, or a bare name looked up in PATH.
  std::string program;
  // The arguments after the program's own name.
  std::vector<std::string> args;
  // When not empty, the child's standard output goes to this host path
  // (created anew, or emptied; never through a link).
  std::string stdout_path;
  // When not empty, the folder the child starts in.
  std::string cwd;
  bool operator==(const Child_Command&) const = default;
};

struct Child_Result {
  bool started = false;  // false: the program could not be run at all
  int exit_code = -1;    // its exit code when it ended by itself
  int signal = 0;        // the signal that ended it, 0 if none
  bool Succeeded() const { return started && signal == 0 && exit_code == 0; }
};

class Child_Runner {
 public:
  virtual ~Child_Runner() = default;
  // Runs the command and waits until it ends.
  virtual Child_Result Run(const Child_Command& command) = 0;
};

// Runs real processes. While the child runs, the interrupt and quit keys
// (SIGINT, SIGQUIT) reach the child and not the caller, as with a shell's
// foreground job; the child starts with them at their defaults.
class Process_Runner final : public Child_Runner {
 public:
  Child_Result Run(const Child_Command& command) override;
};

// True when `host_path` names a regular file that this user may execute.
bool Is_Executable_File(const std::string& host_path);

}  // namespace host
