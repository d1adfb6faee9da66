/*
 * Forks a child that runs a body and sends it a signal once a ready condition holds, then checks
 * the child's wait status and what it left behind. The first test checks that the child dies of
 * that very signal, with its outside program's group ended, the registered file removed and the
 * uncommitted replacement undone. The second checks that a signal ignored beforehand stays
 * ignored.
 */
#include "host/fatal_signals.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "host/child_process.h"
#include "host/file_replacement.h"
#include "testsupport/processes.h"
#include "testsupport/test_files.h"

using testing_support::Pid_In;
using testing_support::Process_Gone;
using testing_support::Read_File;
using testing_support::Soon;
using testing_support::Temp_Dir;
using testing_support::Write_File;

namespace {

// Forks a process that does `body`; its wait status once it ends by itself
// or by the signal sent to it once `ready` holds.
template <class Body, class Ready>
int Status_After_Signal(Body body, Ready ready, int sig) {
  pid_t pid = fork();
  if (pid == 0) {
    // A core limit of 0 keeps a dying child from leaving a core file.
    rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    body();
    _exit(0);
  }
  // Signal 0 sends nothing, so the second test only lets the body run.
  if (Soon(ready)) kill(pid, sig);
  int status = 0;
  // A child still running after Soon gives up is killed, so the test cannot hang.
  if (!Soon([&] { return waitpid(pid, &status, WNOHANG) == pid; })) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  return status;
}

}  // namespace

TEST(Fatal_Signals, TheChildsGroupEndsAndTheFilesBeingMadeGoBeforeTheProgramDies) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    Temp_Dir dir;
    Write_File(dir / "kept.txt", "old\r\n");
    Write_File(dir / "made.txt", "half\r\n");
    Write_File(dir / "other.txt", "stays\r\n");
    const int status = Status_After_Signal(
        [&] {
          host::Clean_Up_On_Fatal_Signals();
          host::Removed_On_Signal made(dir / "made.txt");
          host::File_Replacement kept(dir / "kept.txt");
          kept.Out().Write_Line("new");
          // Once the shell writes its background sleep's pid to child.pid, the parent sends the
          // signal.
          host::Child_Command c{"sh", {"-c", "sleep 600 & echo $! > child.pid; wait"}, "", dir.Path()};
          c.Group = host::Child_Group::Own;
          host::Process_Runner().Run(c);
        },
        [&] { return Pid_In(dir / "child.pid") != 0; }, sig);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "status " << status << ", signal " << sig;
    EXPECT_TRUE(Soon([&] { return Process_Gone(Pid_In(dir / "child.pid")); })) << sig;
    EXPECT_FALSE(testing_support::Path_Exists(dir / "made.txt")) << sig;
    EXPECT_EQ(Read_File(dir / "kept.txt"), "old\r\n") << sig;
    EXPECT_TRUE(testing_support::Temp_Files_In(dir.Path()).empty()) << sig;
    EXPECT_EQ(Read_File(dir / "other.txt"), "stays\r\n") << sig;
  }
}

TEST(Fatal_Signals, ASignalIgnoredAtTheStartStaysIgnored) {
  // As nohup leaves SIGHUP, and a shell SIGINT for a job in the background.
  const int status = Status_After_Signal(
      [] {
        signal(SIGHUP, SIG_IGN);
        host::Clean_Up_On_Fatal_Signals();
        raise(SIGHUP);
      },
      [] { return true; }, 0);
  // Exit status 0 means raise(SIGHUP) did nothing and the body reached _exit(0).
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}
