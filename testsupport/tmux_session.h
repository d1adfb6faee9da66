// A program as a user meets it: run in a real terminal (a tmux session of
// its own), keys typed into it, the screen read back, and, once it has
// ended, its exit code and the terminal's modes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/test_files.h"

namespace testing_support {

class Tmux_Session {
 public:
  Tmux_Session();
  // Ends the session and whatever still runs in it.
  ~Tmux_Session();
  Tmux_Session(const Tmux_Session&) = delete;
  Tmux_Session& operator=(const Tmux_Session&) = delete;

  static bool Available();

  // Runs the built program `program` with the shell words `args` in `cwd`, in
  // a terminal of cols x rows, after the shell commands `setup` (each ended
  // with ";"; they hold for the program alone). The user's own ZPH.CFG is
  // hidden from it (Hide_User_Config). False when the session could not
  // start.
  bool Start(const std::string& program, const std::string& cwd, int cols = 100, int rows = 30,
             const std::string& args = "", const std::string& setup = "");
  // The same with the shell commands of `script_file` (run by /bin/sh, the
  // built programs first in PATH) in place of one program.
  bool Start_Script(const std::string& script_file, const std::string& cwd, int cols = 100, int rows = 30,
                    const std::string& setup = "");

  // Runs the shell command line `command` in `cwd`, in a terminal of cols x
  // rows, with no environment but `env` ("NAME=value"; the terminal adds
  // TERM) and no tmux configuration read: for programs from outside the
  // build (mail programs) that must see neither the test's environment nor
  // the user's files. False when the session could not start.
  bool Start_Clean(const std::string& command, const std::string& cwd, const std::vector<std::string>& env,
                   int cols = 80, int rows = 30);

  // Types tmux key names ("Enter", "Escape", "BSpace", "M-x", "abc" ...),
  // then leaves the program a moment to act on them.
  void Keys(const std::string& keys);
  // Types `text` as it stands, then leaves the program a moment.
  void Type(const std::string& text);
  // Gives the terminal a new size, as a user dragging its window would.
  bool Resize(int cols, int rows);
  // The terminal's text, one line per row (a line the terminal wrapped as one).
  std::string Screen();
  // The same, a string a row.
  std::vector<std::string> Screen_Rows();
  // True once `text` shows on the screen (waits `seconds` at most).
  bool Wait_For_Screen(const std::string& text, int seconds = 5);
  // The program's exit code once it has ended (-1 if it does not end soon).
  int Exit_Code();
  // Sends `signal` to the program (the child of the pane's shell).
  bool Signal_Program(int signal);

  // After the end: the input modes are those of a normal terminal and the
  // main screen is back (no double frame of the programs left on it).
  ::testing::AssertionResult Terminal_Back_To_Normal();

 private:
  int Tmux(const std::string& args);
  bool Start_Command(const std::string& command, const std::string& cwd, int cols, int rows,
                     const std::string& setup);

  Temp_Dir state_;  // exit code and modes of the run
  std::string socket_;
};

}  // namespace testing_support
