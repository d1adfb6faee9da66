// Helpers for tests that work on real files: a fresh folder per test, and
// running the built programs as whole processes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// A new empty folder under the system's temporary folder; removed with its
// contents when the object goes. With `enter`, the current directory is
// changed to it for the object's life.
class Temp_Dir {
 public:
  explicit Temp_Dir(bool enter = false);
  ~Temp_Dir();
  Temp_Dir(const Temp_Dir&) = delete;
  Temp_Dir& operator=(const Temp_Dir&) = delete;

  const std::string& Path() const { return path_; }
  // Path of a name inside the folder.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
  std::string old_cwd_;
};

void Write_File(const std::string& path, const std::string& bytes);
std::string Read_File(const std::string& path);
bool Path_Exists(const std::string& path);

// The text as one word of the shell, whatever it holds.
std::string Shell_Quoted(const std::string& text);

// Lines joined with CR LF, each line ended.
std::string Dos_Lines(const std::vector<std::string>& lines);

// Sets an environment variable for its life (nothing: unsets it) and puts
// the old value back.
class Env_Var {
 public:
  Env_Var(const char* name, const std::optional<std::string>& value);
  ~Env_Var();
  Env_Var(const Env_Var&) = delete;
  Env_Var& operator=(const Env_Var&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Unsets ZPH_DIR and points XDG_CONFIG_HOME at a folder that cannot be
// made, even by root: a program that the test then runs finds no ZPH.CFG of
// the user's (lib/config_lookup.h), only the test's own, and a first run
// cannot make one (lib/first_run.h). The XDG data folders likewise, so that
// the programs find the starter taglines of their own build alone.
void Hide_User_Config();
inline constexpr const char* Hidden_Config_Home = "/dev/null/zph-test-config";
inline constexpr const char* Hidden_Data_Home = "/dev/null/zph-test-data";
// What `program` says on standard error when a first run cannot make the
// configuration in the hidden folder.
inline std::string No_Config_Made_Line(const std::string& program) {
  return program + ": no ZPH.CFG made: cannot make the folder " + Hidden_Config_Home +
         "/zph: /dev/null is not a folder\n";
}

struct Run_Result {
  int Exit_Code = -1;  // 128 + the signal when one ended it
  std::string Out;
  std::string Err;
};

// Limits put on a program that Run_Program runs.
struct Run_Limits {
  // RLIMIT_FSIZE in bytes (the captured output counts too); -1: none.
  long long File_Size = -1;
  // An alarm that ends a program that hangs (SIGALRM, 128 + 14); 0: none.
  unsigned Alarm_Seconds = 0;
};

// Runs a built program (by its name in the build's bin folder) with the
// arguments, in `cwd`, standard input from /dev/null; captures its output.
// The user's configuration is hidden from it (Hide_User_Config) before
// `env` ("NAME=value") is added.
Run_Result Run_Program(const std::string& program, const std::vector<std::string>& args,
                       const std::string& cwd, const std::vector<std::string>& env = {},
                       const Run_Limits& limits = {});

// Run_Program for the program file at the path `exe` (an installed one, a
// copy).
Run_Result Run_Executable(const std::string& exe, const std::vector<std::string>& args,
                          const std::string& cwd, const std::vector<std::string>& env = {});

// What a program of the suite says on standard error, with exit code 101,
// when its standard output takes nothing (closed, a full disk, a pipe that
// nobody reads).
inline constexpr const char* Output_Write_Error =
    "Runtime error 101: cannot write standard output (disk write error)\n";

// Run_Program with `input` on its standard input.
Run_Result Run_Program_With_Input(const std::string& program, const std::vector<std::string>& args,
                                  const std::string& cwd, const std::string& input,
                                  const std::vector<std::string>& env = {});

// Runs shell commands with /bin/sh as Run_Program runs a program, the built
// programs first in PATH, so that the commands find them by name.
Run_Result Run_Shell(const std::string& script, const std::string& cwd, std::vector<std::string> env = {});

// The code of the host::Run_Error that `f` throws; 0 when it throws none.
int Error_Code_Of(const std::function<void()>& f);

// Runs `body` as In_Child (in_child.h) does, as a user who may not write `file`
// although its mode has a write bit: as root, the child becomes the user
// nobody (the test's folders are opened to every user for that); otherwise
// the file's mode lets only its group write it.
int Run_Without_Write_Permission(const std::string& file, const std::function<void()>& body);

// The names of the suite's temporary files in the folder (host::File_Replacement).
std::vector<std::string> Temp_Files_In(const std::string& folder);

}  // namespace testing_support
