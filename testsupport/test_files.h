// Helpers for tests that work on real files: a fresh folder per test, and
// running the built programs as whole processes.
#pragma once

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

// Lines joined with CR LF, each line ended.
std::string Dos_Lines(const std::vector<std::string>& lines);

struct Run_Result {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// Runs a built program (by its name in the build's bin folder) with the
// arguments, in `cwd`, standard input from /dev/null; captures its output.
Run_Result Run_Program(const std::string& program, const std::vector<std::string>& args,
                       const std::string& cwd, const std::vector<std::string>& env = {});

}  // namespace testing_support
