// What is undone when a program of the suite dies of a signal (SIGTERM,
// SIGHUP, SIGINT, SIGQUIT and the others whose default is to end it): first
// the process group of an outside program it runs (child_process.h) is
// ended, so that nothing it started goes on alone, then the files it was
// making are removed, so that none is left half made. Then it dies of the
// signal as it would have without: its exit status tells the signal.
//
// SIGKILL cannot be caught: a file it leaves is one of the suite's
// temporary files, removed by a later run (file_replacement.h).
#pragma once

#include <functional>
#include <string>

namespace host {

// Catches, for the rest of the run, each of those signals that the program
// was not started with ignored (nohup's SIGHUP stays ignored, and so does
// SIGINT for a job a shell starts in the background). The program entry
// (program_entry.h) does it for every program; the terminal console's own
// handlers call Clean_Up_Before_Dying as well.
void Clean_Up_On_Fatal_Signals();

// Ends the registered process group and removes the registered files.
// Async-signal-safe: for signal handlers.
void Clean_Up_Before_Dying();

// While it lives, the file at `host_path` is removed should the program die
// of a signal. For a file that the program makes and that must not outlive
// it (a temporary file, an outside program's output); there is room for 16
// at a time, and a seventeenth is left to the later clean-up.
class Removed_On_Signal {
 public:
  explicit Removed_On_Signal(std::string host_path);
  ~Removed_On_Signal();
  Removed_On_Signal(const Removed_On_Signal&) = delete;
  Removed_On_Signal& operator=(const Removed_On_Signal&) = delete;

 private:
  std::string path_;
  int slot_ = -1;
};

// While it lives, the process group led by the child `leader` is ended
// (End_Process_Group) should the program die of a signal. The leader must
// not have been waited for until it goes: until then its number cannot
// stand for another group.
class Group_Ended_On_Signal {
 public:
  explicit Group_Ended_On_Signal(int leader);
  ~Group_Ended_On_Signal();
  Group_Ended_On_Signal(const Group_Ended_On_Signal&) = delete;
  Group_Ended_On_Signal& operator=(const Group_Ended_On_Signal&) = delete;

 private:
  int before_;
};

// Does `step` with those signals held back on this thread, so that none
// cuts it in two (starting a child and registering its group): one that
// comes meanwhile is taken right after.
void With_Fatal_Signals_Held(const std::function<void()>& step);

// How long a process group that is being ended has for it after SIGTERM.
constexpr int Group_Grace_Ms = 500;

// Ends the process group led by the child `leader`, which has not been
// waited for: SIGTERM (and SIGCONT, for a stopped group) to all of it, up to
// `grace_ms` for the leader to end, then SIGKILL to whatever is left. The
// leader is left to be waited for. Async-signal-safe.
void End_Process_Group(int leader, int grace_ms = Group_Grace_Ms);

// True once the child `pid` has ended (or is no child of this process); its
// exit status stays to be waited for. Async-signal-safe.
bool Child_Has_Ended(int pid);

}  // namespace host
