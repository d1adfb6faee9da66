#include "host/child_process.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <optional>
#include <string>

#include "testsupport/processes.h"
#include "testsupport/test_files.h"

using testing_support::Env_Var;
using testing_support::Pid_In;
using testing_support::Process_Gone;
using testing_support::Read_File;
using testing_support::Soon;
using testing_support::Temp_Dir;
using testing_support::Write_File;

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
  EXPECT_TRUE(r.Started);
  EXPECT_EQ(r.Exit_Code, 3);
  EXPECT_FALSE(r.Succeeded());

  r = run.Run({"sh", {"-c", "kill -TERM $$"}, "", ""});
  EXPECT_TRUE(r.Started);
  EXPECT_EQ(r.Signal, SIGTERM);

  r = run.Run({"/no/such/program", {}, "", ""});
  EXPECT_FALSE(r.Started);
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
    _exit(r.Started && r.Signal == SIGINT ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "the caller died of signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

namespace {

// A child of its own group, a script that starts a child, does `prepare`,
// notes its own pid and that of the child (in files of `dir`) and then does
// `then`. What is to hold once the pid is there goes into `prepare`.
host::Child_Command Group_Script(const Temp_Dir& dir, const std::string& then, const std::string& prepare = ":") {
  host::Child_Command c;
  c.Program = "sh";
  c.Args = {"-c", "sleep 600 & echo $! > child.pid; " + prepare + "; echo $$ > leader.pid; " + then};
  c.Cwd = dir.Path();
  c.Group = host::Child_Group::Own;
  return c;
}

}  // namespace

TEST(Process_Runner, TheCallerEndsAChildsWholeGroupWhenItAsks) {
  struct Case {
    const char* what;
    std::string prepare, then;
    int signal;  // what ended the leader
  };
  const Case cases[] = {
      {"a child that ends on SIGTERM", ":", "wait", SIGTERM},
      // The trap is set before the pid is noted, so that the caller's TERM
      // cannot come first.
      {"a child that does not", "trap '' TERM", "while :; do sleep 1; done", SIGKILL},  // after the grace
  };
  for (const Case& c : cases) {
    Temp_Dir dir;
    host::Process_Runner run;
    host::Child_Result r = run.Run(Group_Script(dir, c.then, c.prepare), [&] {
      return Pid_In(dir / "leader.pid") ? host::While_Waiting::End_Child : host::While_Waiting::Go_On;
    });
    EXPECT_TRUE(r.Started) << c.what;
    EXPECT_TRUE(r.Ended_By_Caller) << c.what;
    EXPECT_EQ(r.Signal, c.signal) << c.what;
    EXPECT_FALSE(r.Succeeded());
    EXPECT_TRUE(Soon([&] { return Process_Gone(Pid_In(dir / "child.pid")); })) << c.what;
  }
}

TEST(Process_Runner, AChildOfItsOwnGroupReadsNoKeysAndLeavesNothingRunning) {
  Temp_Dir dir;
  host::Process_Runner run;
  // It notes its standard input and its process group, and ends, leaving
  // a child of its own behind.
  host::Child_Result r = run.Run(
      Group_Script(dir, "readlink /proc/$$/fd/0 > stdin.txt; cut -d' ' -f5 /proc/$$/stat > group.txt"));
  EXPECT_TRUE(r.Succeeded());
  EXPECT_FALSE(r.Ended_By_Caller);
  EXPECT_EQ(Read_File(dir / "stdin.txt"), "/dev/null\n");
  EXPECT_EQ(std::stoi(Read_File(dir / "group.txt")), Pid_In(dir / "leader.pid")) << "it leads a group";
  EXPECT_TRUE(Soon([&] { return Process_Gone(Pid_In(dir / "child.pid")); })) << "the group ends with it";
}

TEST(Find_In_Path, TakesTheFirstFolderOfPathThatHoldsAProgramFileOfTheName) {
  Temp_Dir a, b, here(true);
  auto program = [](const std::string& path, mode_t mode) {
    Write_File(path, "#!/bin/sh\n");
    chmod(path.c_str(), mode);
  };
  program(a / "tool", 0644);  // not executable: passed over
  program(b / "tool", 0755);
  mkdir((a / "dir").c_str(), 0755);  // a folder: passed over
  program(b / "dir", 0755);
  program("local", 0755);
  using Value = std::optional<std::string>;
  struct Case {
    Value path;
    std::string name, want;
  };
  const std::string both = a.Path() + ":" + b.Path();
  const Case cases[] = {
      {both, "tool", b / "tool"},
      {both, "dir", b / "dir"},
      {both, "missing", ""},
      {":" + a.Path(), "local", "./local"},  // an empty entry is the current folder
      {a.Path() + ":", "local", "./local"},
      {a.Path(), "local", ""},
      {{}, "local", ""},  // without PATH: /usr/bin and /bin alone
      {"", "local", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.value_or("(unset)") + " " + c.name);
    Env_Var path("PATH", c.path);
    EXPECT_EQ(host::Find_In_Path(c.name), c.want);
  }
  Env_Var path("PATH", {});
  const std::string sh = host::Find_In_Path("sh");
  EXPECT_TRUE(sh == "/usr/bin/sh" || sh == "/bin/sh") << sh;
}
