/*
 * Drives a program in a real terminal by running the tmux command against a server socket whose
 * name is unique to the process and the session, so sessions never share a server. Start and
 * Start_Script build a command for Start_Command, which wraps it in a shell line that hides the
 * user's configuration, runs it, writes the exit code and the stty modes into the session's
 * Temp_Dir, and keeps the pane alive a minute. Start_Clean writes the same steps to a script file
 * and starts tmux under env -i. Exit_Code and Terminal_Back_To_Normal read the files that wrapper
 * leaves, so one of the Start calls must come first.
 */
#include "testsupport/tmux_session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#ifndef ZPH_BIN_DIR
#define ZPH_BIN_DIR "build/bin"
#endif

namespace testing_support {

namespace {

// The counter is atomic, so sessions made on several threads still get distinct numbers: pid
// 4242's third session uses socket zphtest4242_2.
std::atomic<int> sessions{0};

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

Tmux_Session::Tmux_Session()
    : socket_("zphtest" + std::to_string(getpid()) + "_" + std::to_string(sessions++)) {}

// kill-server ends the server, the pane and whatever still runs in it; its result is ignored.
Tmux_Session::~Tmux_Session() { Tmux("kill-server"); }

bool Tmux_Session::Available() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

int Tmux_Session::Tmux(const std::string& args) {
  // The tmux output is discarded; the result is the raw status from system, which callers compare
  // with 0.
  return std::system(("tmux -L " + socket_ + " " + args + " >/dev/null 2>&1").c_str());
}

bool Tmux_Session::Start(const std::string& program, const std::string& cwd, int cols, int rows,
                         const std::string& args, const std::string& setup) {
  // args are left unquoted so the shell splits them into words; exec makes the program take the
  // subshell's place as the child of the pane's shell, which is what Signal_Program looks for.
  return Start_Command("exec '" + std::string(ZPH_BIN_DIR) + "/" + program + "' " + args, cwd, cols, rows,
                       setup);
}

bool Tmux_Session::Start_Script(const std::string& script_file, const std::string& cwd, int cols, int rows,
                                const std::string& setup) {
  return Start_Command(
      "export PATH='" + std::string(ZPH_BIN_DIR) + "':\\$PATH; exec /bin/sh '" + script_file + "'", cwd, cols,
      rows, setup);
}

bool Tmux_Session::Start_Command(const std::string& command, const std::string& cwd, int cols, int rows,
                                 const std::string& setup) {
  // When the program ends, its exit code and the terminal's modes are kept;
  // the pane stays open so that its screen can still be read. The user's own
  // ZPH.CFG stays hidden from it, as in Hide_User_Config.
  std::string script = "cd '" + cwd + "' && (unset ZPH_DIR; export XDG_CONFIG_HOME=" + Hidden_Config_Home +
                       " XDG_DATA_HOME=" + Hidden_Data_Home + " XDG_DATA_DIRS=" + Hidden_Data_Home + "; " +
                       setup + " " + command + "); echo \\$? > '" + (state_ / "exit.code") +
                       "'; stty -a > '" + (state_ / "stty.part") + "'; mv '" + (state_ / "stty.part") +
                       "' '" + (state_ / "stty.after") + "'; sleep 60";
  return Tmux("new-session -d -x " + std::to_string(cols) + " -y " + std::to_string(rows) + " \"" + script +
              "\"") == 0;
}

bool Tmux_Session::Start_Clean(const std::string& command, const std::string& cwd,
                               const std::vector<std::string>& env, int cols, int rows) {
  // The pane runs a script file, so that the command needs no quoting for
  // tmux; it keeps the exit code and the modes as Start does.
  const std::string script = state_ / "run.sh";
  // When cd fails, the script exits with 1 and the command never runs; /bin/sh reads the file, so
  // only shell quoting applies.
  Write_File(script, "cd " + Shell_Quoted(cwd) + " || exit 1\n(" + command + ")\necho $? > " +
                         Shell_Quoted(state_ / "exit.code") + "\nstty -a > " +
                         Shell_Quoted(state_ / "stty.part") + "\nmv " + Shell_Quoted(state_ / "stty.part") +
                         " " + Shell_Quoted(state_ / "stty.after") + "\nsleep 60\n");
  std::string line = "env -i";
  for (const std::string& e : env) line += " " + Shell_Quoted(e);
  // The script path is quoted twice: once for the pane's shell and once so the shell that system
  // starts passes the whole command to tmux as one word.
  line += " tmux -L " + socket_ + " -f /dev/null new-session -d -x " + std::to_string(cols) + " -y " +
          std::to_string(rows) + " " + Shell_Quoted("/bin/sh " + Shell_Quoted(script)) + " >/dev/null 2>&1";
  return std::system(line.c_str()) == 0;
}

void Tmux_Session::Keys(const std::string& keys) {
  Tmux("send-keys " + keys);
  Pause(150);
}

void Tmux_Session::Type(const std::string& text) {
  // -l sends the text as characters rather than key names; Shell_Quoted keeps it one argument.
  Tmux("send-keys -l " + Shell_Quoted(text));
  Pause(150);
}

bool Tmux_Session::Resize(int cols, int rows) {
  return Tmux("resize-window -x " + std::to_string(cols) + " -y " + std::to_string(rows)) == 0;
}

std::string Tmux_Session::Screen() {
  std::string file = state_ / "screen.txt";
  // -p prints the pane and -J joins wrapped lines; when the capture file was never made, the
  // screen is empty.
  std::system(("tmux -L " + socket_ + " capture-pane -pJ > '" + file + "' 2>/dev/null").c_str());
  return Path_Exists(file) ? Read_File(file) : "";
}

std::vector<std::string> Tmux_Session::Screen_Rows() {
  const std::string screen = Screen();
  std::vector<std::string> rows;
  // "ab\ncd\n" gives {"ab", "cd"}: a final newline adds no empty row, while "\n\n" gives two empty
  // rows.
  for (size_t at = 0; at < screen.size();) {
    const size_t end = std::min(screen.find('\n', at), screen.size());
    rows.push_back(screen.substr(at, end - at));
    at = end + 1;
  }
  return rows;
}

bool Tmux_Session::Wait_For_Screen(const std::string& text, int seconds) {
  // The screen is polled every 50 ms, 20 times per second asked for; with seconds 0 the screen is
  // never checked and the result is false.
  for (int i = 0; i < seconds * 20; ++i) {
    if (Screen().find(text) != std::string::npos) return true;
    Pause(50);
  }
  return false;
}

int Tmux_Session::Exit_Code() {
  for (int i = 0; i < 100; ++i) {
    // stty.after is the wrapper's last file, so once it exists, exit.code is complete; the loop
    // waits about 5 seconds.
    if (Path_Exists(state_ / "stty.after")) return std::stoi(Read_File(state_ / "exit.code"));
    Pause(50);
  }
  return -1;
}

bool Tmux_Session::Signal_Program(int signal) {
  std::string pids = state_ / "pane.pid";
  std::system(("tmux -L " + socket_ + " list-panes -F '#{pane_pid}' > '" + pids + "'").c_str());
  std::string pane = Read_File(pids);
  // An empty list means no pane, and no signal is sent; stoi reads the first pane's pid.
  if (pane.empty()) return false;
  // pkill -P signals the children of the pane's shell and reports success only when it matched at
  // least one.
  return std::system(
             ("pkill -" + std::to_string(signal) + " -P " + std::to_string(std::stoi(pane))).c_str()) == 0;
}

::testing::AssertionResult Tmux_Session::Terminal_Back_To_Normal() {
  if (!Path_Exists(state_ / "stty.after"))
    return ::testing::AssertionFailure() << "the program has not ended";
  std::string modes = Read_File(state_ / "stty.after");
  for (std::string mode : {"icanon", "echo", "isig", "ixon", "icrnl", "opost"}) {
    // A mode counts as on only as a whole word after a space or at a line start, so "-icanon" does
    // not pass for "icanon".
    bool on = modes.find(" " + mode + " ") != std::string::npos ||
              modes.find("\n" + mode + " ") != std::string::npos;
    if (!on) return ::testing::AssertionFailure() << mode << " is off after the run:\n" << modes;
  }
  std::string screen = Screen();
  // This frame character left on the screen is taken to mean the program's screen was not cleared
  // away.
  if (screen.find("\u2554") != std::string::npos)
    return ::testing::AssertionFailure() << "the program's screen is still shown:\n" << screen;
  return ::testing::AssertionSuccess();
}

}  // namespace testing_support
