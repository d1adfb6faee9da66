#include "host/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <optional>
#include <string_view>
#include <thread>

#include "host/fatal_signals.h"
#include "host/process_env.h"
#include "host/system_call.h"

extern char** environ;

namespace host {

namespace {

// Ignores SIGINT and SIGQUIT for its life and puts the old actions back.
class Ignore_Interrupts {
 public:
  Ignore_Interrupts() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &old_int_);
    sigaction(SIGQUIT, &ignore, &old_quit_);
  }
  ~Ignore_Interrupts() {
    sigaction(SIGINT, &old_int_, nullptr);
    sigaction(SIGQUIT, &old_quit_, nullptr);
  }
  Ignore_Interrupts(const Ignore_Interrupts&) = delete;
  Ignore_Interrupts& operator=(const Ignore_Interrupts&) = delete;

 private:
  struct sigaction old_int_ {};
  struct sigaction old_quit_ {};
};

// Waits until the child `pid` ends, without taking its exit status, asking
// `check` now and then (at first often, for a child that is soon done);
// End_Child when the check asked for it first.
While_Waiting Wait_For_End(pid_t pid, const Wait_Check& check) {
  if (!check) {
    siginfo_t info{};
    Retry_On_Interrupt([&] { return waitid(P_PID, id_t(pid), &info, WEXITED | WNOWAIT); });
    return While_Waiting::Go_On;
  }
  constexpr int Longest_Pause_Ms = 20;
  for (int pause_ms = 1; !Child_Has_Ended(pid); pause_ms = std::min(2 * pause_ms, Longest_Pause_Ms)) {
    if (check() == While_Waiting::End_Child) return While_Waiting::End_Child;
    std::this_thread::sleep_for(std::chrono::milliseconds(pause_ms));
  }
  return While_Waiting::Go_On;
}

// The child's argument list: its program, its arguments and a null.
std::vector<char*> Argument_List(const Child_Command& command) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(command.Program.c_str()));
  for (const std::string& a : command.Args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// What the child's process is given before its program runs: its standard
// input and output, its folder, its signals and its process group.
class Spawn_Setup {
 public:
  explicit Spawn_Setup(const Child_Command& command) {
    posix_spawn_file_actions_init(&actions_);
    posix_spawnattr_init(&attr_);
    Set_Files(command);
    Set_Signals_And_Group(command.Group);
  }
  ~Spawn_Setup() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attr_);
  }
  Spawn_Setup(const Spawn_Setup&) = delete;
  Spawn_Setup& operator=(const Spawn_Setup&) = delete;

  const posix_spawn_file_actions_t* Actions() const { return &actions_; }
  const posix_spawnattr_t* Attributes() const { return &attr_; }

 private:
  void Set_Files(const Child_Command& command) {
    // A child in a group of its own that read the terminal would be stopped
    // for it, and whatever else it read would be the user's keys.
    if (command.Group == Child_Group::Own)
      posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (!command.Stdout_Path.empty())
      posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, command.Stdout_Path.c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0666);
    if (!command.Cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions_, command.Cwd.c_str());
  }

  // The signals the caller ignores or catches start at their defaults, none
  // is held back; a child of its own group leads a new one.
  void Set_Signals_And_Group(Child_Group group) {
    const bool own_group = group == Child_Group::Own;
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGXFSZ);
    if (own_group) sigaddset(&defaults, SIGTERM);  // what ends it first
    posix_spawnattr_setsigdefault(&attr_, &defaults);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr_, &none);
    short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
    if (own_group) {
      posix_spawnattr_setpgroup(&attr_, 0);  // the child's own number
      flags |= POSIX_SPAWN_SETPGROUP;
    }
    posix_spawnattr_setflags(&attr_, flags);
  }

  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attr_;
};

// Starts the child: its process id, 0 when it could not start (the C library
// reports a program that cannot be run, or an output file that cannot be
// opened, here rather than as an exit code of the child). A child of its own
// group is registered in `group_ended` as it starts: a signal that ended the
// caller between the start and the registration would leave the group
// running.
pid_t Start_Child(const Child_Command& command, std::optional<Group_Ended_On_Signal>& group_ended) {
  const Spawn_Setup setup(command);
  std::vector<char*> argv = Argument_List(command);
  pid_t pid = 0;
  int err = 0;
  With_Fatal_Signals_Held([&] {
    err = posix_spawnp(&pid, command.Program.c_str(), setup.Actions(), setup.Attributes(), argv.data(),
                       environ);
    if (err == 0 && command.Group == Child_Group::Own) group_ended.emplace(pid);
  });
  return err == 0 ? pid : 0;
}

// Waits for a child of its own group to end, or ends its whole group at once
// when `check` asks for it (true then). Whatever the child left running in
// its group is ended too.
bool Wait_For_Group(pid_t pid, const Wait_Check& check) {
  if (Wait_For_End(pid, check) == While_Waiting::End_Child) {
    End_Process_Group(pid);
    return true;
  }
  kill(-pid, SIGKILL);
  return false;
}

// Waits for the child and takes how it ended.
Child_Result Reap_Child(pid_t pid, bool ended_by_caller) {
  Child_Result result;
  result.Ended_By_Caller = ended_by_caller;
  int status = 0;
  if (Retry_On_Interrupt([&] { return waitpid(pid, &status, 0); }) < 0) return result;
  result.Started = true;
  if (WIFEXITED(status)) result.Exit_Code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.Signal = WTERMSIG(status);
  return result;
}

}  // namespace

bool Is_Executable_File(const std::string& host_path) {
  struct stat st;
  return !host_path.empty() && stat(host_path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         access(host_path.c_str(), X_OK) == 0;
}

std::string Find_In_Path(const std::string& name) {
  std::string path_var = Env_Value("PATH").value_or("/usr/bin:/bin");
  std::string_view dirs = path_var;
  for (;;) {
    const size_t end = dirs.find(':');
    const std::string dir(dirs.substr(0, end));
    std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
    if (Is_Executable_File(candidate)) return candidate;
    if (end == std::string_view::npos) return "";
    dirs.remove_prefix(end + 1);
  }
}

Child_Result Process_Runner::Run(const Child_Command& command, const Wait_Check& check) {
  const bool own_group = command.Group == Child_Group::Own;
  // The user's own program takes the interrupt and quit keys while it runs.
  std::optional<Ignore_Interrupts> quiet;
  if (!own_group) quiet.emplace();
  std::optional<Group_Ended_On_Signal> group_ended;
  const pid_t pid = Start_Child(command, group_ended);
  if (pid == 0) return Child_Result{};
  bool ended_by_caller = false;
  if (own_group) {
    ended_by_caller = Wait_For_Group(pid, check);
    group_ended.reset();  // before the wait, which frees the group's number
  }
  return Reap_Child(pid, ended_by_caller);
}

}  // namespace host
