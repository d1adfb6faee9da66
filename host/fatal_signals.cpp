#include "host/fatal_signals.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ctime>
#include <iterator>

#include "host/system_call.h"

namespace host {

namespace {

// The signals whose default is to end the program, but for those of a fault
// in the program itself (SIGSEGV and the like: the sanitizers and the
// terminal console look after those).
constexpr int Ending_Signals[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT, SIGUSR1,
                                  SIGUSR2, SIGALRM, SIGPROF, SIGXCPU, SIGVTALRM};

// What the handlers undo: each slot holds the path of a file to remove, or
// null; the leader of the group to end, or 0. The handlers read them
// without a lock, so they are atomics that never need one.
constexpr int File_Slots = 16;
std::atomic<const char*> Files_To_Remove[File_Slots];
std::atomic<int> Group_To_End{0};
static_assert(std::atomic<const char*>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

void On_Ending_Signal(int sig) {
  const int saved_errno = errno;
  Clean_Up_Before_Dying();
  // Dies of the signal as if it had never been caught (the exit status, a
  // core dump for SIGQUIT), once this handler returns.
  signal(sig, SIG_DFL);
  raise(sig);
  errno = saved_errno;
}

sigset_t Ending_Set() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : Ending_Signals) sigaddset(&set, sig);
  return set;
}

}  // namespace

void Clean_Up_On_Fatal_Signals() {
  for (int sig : Ending_Signals) {
    struct sigaction old {};
    if (sigaction(sig, nullptr, &old) != 0) continue;
    if (!(old.sa_flags & SA_SIGINFO) && old.sa_handler == SIG_IGN) continue;
    struct sigaction catching {};
    catching.sa_handler = On_Ending_Signal;
    catching.sa_mask = Ending_Set();  // one clean-up at a time
    sigaction(sig, &catching, nullptr);
  }
}

void Clean_Up_Before_Dying() {
  // The group first: it must not make a file again once that is removed.
  if (const int leader = Group_To_End.exchange(0); leader > 0) End_Process_Group(leader);
  for (std::atomic<const char*>& slot : Files_To_Remove)
    if (const char* path = slot.exchange(nullptr)) unlink(path);
}

Removed_On_Signal::Removed_On_Signal(std::string host_path) : path_(std::move(host_path)) {
  for (int i = 0; i < File_Slots && slot_ < 0; ++i) {
    const char* free_slot = nullptr;
    if (Files_To_Remove[i].compare_exchange_strong(free_slot, path_.c_str())) slot_ = i;
  }
}

Removed_On_Signal::~Removed_On_Signal() {
  if (slot_ >= 0) Files_To_Remove[slot_].store(nullptr);
}

Group_Ended_On_Signal::Group_Ended_On_Signal(int leader) : before_(Group_To_End.exchange(leader)) {}

Group_Ended_On_Signal::~Group_Ended_On_Signal() { Group_To_End.store(before_); }

void With_Fatal_Signals_Held(const std::function<void()>& step) {
  const sigset_t held = Ending_Set();
  sigset_t old;
  pthread_sigmask(SIG_BLOCK, &held, &old);
  try {
    step();
  } catch (...) {
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    throw;
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

bool Child_Has_Ended(int pid) {
  siginfo_t info{};
  info.si_pid = 0;  // stays 0 while the child runs
  const int r =
      Retry_On_Interrupt([&] { return waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT); });
  return r != 0 || info.si_pid == pid;
}

void End_Process_Group(int leader, int grace_ms) {
  kill(-leader, SIGTERM);
  kill(-leader, SIGCONT);  // a stopped process takes the SIGTERM only once it goes on
  constexpr int Step_Ms = 5;
  for (int waited = 0; waited < grace_ms && !Child_Has_Ended(leader); waited += Step_Ms) {
    timespec step{0, Step_Ms * 1'000'000L};
    nanosleep(&step, nullptr);
  }
  kill(-leader, SIGKILL);
}

}  // namespace host
