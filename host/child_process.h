// Starting another program and waiting for it: the one way the suite runs a
// child (the sort programs of the dupe deleter, the shell and the
// configuration program started from zph).
//
// A child is started directly from its program file and its arguments,
// never through a shell, so no file name or argument can become a command.
// Code that starts children receives a Child_Runner; tests hand it a
// Recording_Runner (testsupport/) that notes each command and plays a result.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace host {

// Where a child stands to the caller's process group.
enum class Child_Group {
  // In it, as a shell's foreground job: the user's own program (a shell, the
  // configuration program) that takes the terminal while it runs. The
  // interrupt and quit keys reach the child and not the caller.
  Callers,
  // A group of its own, led by the child, for an outside program that does
  // a job for the caller (a sort): its standard input is /dev/null (no key
  // typed is for it) and no key of the terminal reaches it; the caller keeps
  // the keys. The whole group (whatever the child started too) is ended when
  // the caller asks (Wait_Check), when the child ends, and when the caller
  // dies of a signal (fatal_signals.h).
  Own,
};

struct Child_Command {
  // The program file: a path, or a bare name looked up in PATH.
  std::string Program;
  // The arguments after the program's own name.
  std::vector<std::string> Args;
  // When not empty, the child's standard output goes to this host path
  // (created anew, or emptied; never through a link).
  std::string Stdout_Path;
  // When not empty, the folder the child starts in.
  std::string Cwd;
  Child_Group Group = Child_Group::Callers;
  bool operator==(const Child_Command&) const = default;
};

struct Child_Result {
  bool Started = false;          // false: the program could not be run at all
  int Exit_Code = -1;            // its exit code when it ended by itself
  int Signal = 0;                // the signal that ended it, 0 if none
  bool Ended_By_Caller = false;  // ended because the caller's Wait_Check asked
  bool Succeeded() const { return Started && Signal == 0 && Exit_Code == 0 && !Ended_By_Caller; }
};

// What the caller wants while a child of its own group runs.
enum class While_Waiting { Go_On, End_Child };
// Asked now and then while such a child runs (within about 20 ms, and at
// once when it starts), so that the caller can read its keys meanwhile.
using Wait_Check = std::function<While_Waiting()>;

class Child_Runner {
 public:
  virtual ~Child_Runner() = default;
  // Runs the command and waits until it ends. For a child of its own group,
  // `check` (when given) is asked meanwhile; End_Child ends the child's
  // whole group at once (End_Process_Group in fatal_signals.h).
  virtual Child_Result Run(const Child_Command& command, const Wait_Check& check) = 0;
  Child_Result Run(const Child_Command& command) { return Run(command, Wait_Check()); }
};

// Runs real processes. The child starts with the interrupt and quit keys
// (SIGINT, SIGQUIT) at their defaults, and with no signal held back.
class Process_Runner final : public Child_Runner {
 public:
  using Child_Runner::Run;
  Child_Result Run(const Child_Command& command, const Wait_Check& check) override;
};

// True when `host_path` names a regular file that this user may execute.
bool Is_Executable_File(const std::string& host_path);

// The program file that the bare name `name` stands for, as a shell's search
// of PATH finds it: the first folder of PATH that holds such a file (an empty
// entry is the current folder; without PATH, /usr/bin and /bin). Empty when
// no folder does.
std::string Find_In_Path(const std::string& name);

}  // namespace host
