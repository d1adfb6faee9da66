#include "host/child_process.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "testsupport/test_files.h"

using testing_support::Read_File;
using testing_support::Temp_Dir;

TEST(Process_Runner, RunsTheProgramDirectlyWithItsArgumentsAndOutput) {
  Temp_Dir dir;
  host::Process_Runner run;
  // The argument holds shell characters: without a shell they stay text.
  host::Child_Command c{"printf", {"%s|", "a b; rm -rf x", "$HOME"}, dir / "out", dir.Path()};
  host::Child_Result r = run.Run(c);
  EXPECT_TRUE(r.Succeeded());
  EXPECT_EQ(Read_File(dir / "out"), "a b; rm -rf x|$HOME|");
}

TEST(Process_Runner, ReportsExitCodesSignalsAndProgramsThatCannotStart) {
  host::Process_Runner run;
  host::Child_Result r = run.Run({"sh", {"-c", "exit 3"}, "", ""});
  EXPECT_TRUE(r.started);
  EXPECT_EQ(r.exit_code, 3);
  EXPECT_FALSE(r.Succeeded());

  r = run.Run({"sh", {"-c", "kill -TERM $$"}, "", ""});
  EXPECT_TRUE(r.started);
  EXPECT_EQ(r.signal, SIGTERM);

  r = run.Run({"/no/such/program", {}, "", ""});
  EXPECT_FALSE(r.started);
}

TEST(Process_Runner, TheInterruptKeyReachesTheChildNotTheCaller) {
  // The child sends SIGINT to its whole process group, as the terminal does
  // for Ctrl-C; the caller must live on. Caller and child run in a process
  // group of their own, so that the signal reaches nothing else.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    setpgid(0, 0);
    host::Process_Runner run;
    host::Child_Result r = run.Run({"sh", {"-c", "kill -INT 0; sleep 1"}, "", ""});
    _exit(r.started && r.signal == SIGINT ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "the caller died of signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}
