/*
 * Gives tests real files and whole processes. Temp_Dir makes a fresh folder under the system's
 * temporary folder; its destructor moves back to the old working directory, gives owner
 * permissions back and removes the tree. Run_Program, Run_Executable, Run_Program_With_Input and
 * Run_Shell all end in Run_File. Run_File forks and points the child's three standard streams at
 * files in a Temp_Dir of its own. The child then hides the user's configuration, adds the caller's
 * environment and limits, and execs; the parent waits and reads the captured output back.
 * Run_Without_Write_Permission sets modes, then runs the body through In_Child, as the user nobody
 * when running as root.
 */
#include "testsupport/test_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "host/file_replacement.h"
#include "host/run_error.h"
#include "testsupport/in_child.h"

#ifndef ZPH_BIN_DIR
#define ZPH_BIN_DIR "build/bin"
#endif

namespace testing_support {

Temp_Dir::Temp_Dir(bool enter) {
  // mkdtemp replaces the six X characters in place, so it needs this writable buffer, and the
  // final name is left in tmpl.
  std::string tmpl = (std::filesystem::temp_directory_path() / "zphtest.XXXXXX").string();
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
  if (enter) {
    // old_cwd_ is set only when entering; when it stays empty, the destructor leaves the working
    // directory alone.
    old_cwd_ = std::filesystem::current_path().string();
    std::filesystem::current_path(path_);
  }
}

Temp_Dir::~Temp_Dir() {
  // Every step uses the error_code overloads so the destructor never throws, and each step runs
  // whatever the one before it did.
  std::error_code ec;
  if (!old_cwd_.empty()) std::filesystem::current_path(old_cwd_, ec);
  // Give back write permission that a test may have taken away.
  for (auto& e : std::filesystem::recursive_directory_iterator(path_, ec))
    std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
  // This runs after the permissions are given back, because the entries of a folder without write
  // permission cannot be removed.
  std::filesystem::remove_all(path_, ec);
}

void Write_File(const std::string& path, const std::string& bytes) {
  // A failed open leaves the stream failing too, so the one check below covers both a failed open
  // and a failed write.
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << bytes;
  if (!f) throw std::runtime_error("cannot write " + path);
}

std::string Read_File(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) throw std::runtime_error("cannot read " + path);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

bool Path_Exists(const std::string& path) {
  struct stat st;
  // lstat does not follow links, so a dangling symbolic link counts as existing.
  return lstat(path.c_str(), &st) == 0;
}

std::string Shell_Quoted(const std::string& text) {
  std::string out = "'";
  // Each quote closes the word, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string Dos_Lines(const std::vector<std::string>& lines) {
  std::string s;
  // {"a", "b"} gives "a\r\nb\r\n"; an empty list gives an empty string.
  for (auto& l : lines) s += l + "\r\n";
  return s;
}

namespace {

// Every test program hides the user's configuration from the start, so that
// no program a test runs, however it is started, reads or makes one in the
// home folder of whoever runs the tests.
[[maybe_unused]] const bool User_Config_Hidden = (Hide_User_Config(), true);

}  // namespace

// name_ keeps the caller's pointer, not a copy, so the name must outlive the object; old_ stays
// empty when the variable was unset, and then the destructor unsets it.
Env_Var::Env_Var(const char* name, const std::optional<std::string>& value) : name_(name) {
  if (const char* old = std::getenv(name)) old_ = old;
  if (value) setenv(name, value->c_str(), 1);
  else unsetenv(name);
}

Env_Var::~Env_Var() {
  if (old_) setenv(name_, old_->c_str(), 1);
  else unsetenv(name_);
}

void Hide_User_Config() {
  unsetenv("ZPH_DIR");
  setenv("XDG_CONFIG_HOME", Hidden_Config_Home, 1);
  setenv("XDG_DATA_HOME", Hidden_Data_Home, 1);
  setenv("XDG_DATA_DIRS", Hidden_Data_Home, 1);
}

namespace {

// Runs the program file `exe` as Run_Program does, with `in_path` on its
// standard input.
Run_Result Run_File(const std::string& exe, const std::vector<std::string>& args, const std::string& cwd,
                    const std::vector<std::string>& env, const Run_Limits& limits, const std::string& in_path) {
  // capture lives until both files are read back, then its destructor removes them.
  Temp_Dir capture;
  std::string out_path = capture / "out", err_path = capture / "err";
  pid_t pid = fork();
  if (pid == 0) {
    // In the child, every failure before exec ends with 127, the same code as a failed execv.
    if (chdir(cwd.c_str()) != 0) _exit(127);
    int in = open(in_path.c_str(), O_RDONLY);
    int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    // The configuration is hidden before env is applied, so an entry in env can set
    // XDG_CONFIG_HOME or ZPH_DIR again.
    Hide_User_Config();
    for (auto& e : env) putenv(const_cast<char*>(e.c_str()));
    if (limits.File_Size >= 0) {
      // Soft and hard limits are equal, so the program cannot raise the limit; the capture files
      // count against it too.
      rlimit size{rlim_t(limits.File_Size), rlim_t(limits.File_Size)};
      setrlimit(RLIMIT_FSIZE, &size);
    }
    if (limits.Alarm_Seconds > 0) alarm(limits.Alarm_Seconds);  // lasts through exec
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(exe.c_str()));
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  Run_Result r;
  // An exit with 3 gives 3; an end by SIGALRM (14) gives 142.
  r.Exit_Code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.Out = Read_File(out_path);
  r.Err = Read_File(err_path);
  return r;
}

}  // namespace

Run_Result Run_Program(const std::string& program, const std::vector<std::string>& args,
                       const std::string& cwd, const std::vector<std::string>& env,
                       const Run_Limits& limits) {
  return Run_File(std::string(ZPH_BIN_DIR) + "/" + program, args, cwd, env, limits, "/dev/null");
}

Run_Result Run_Executable(const std::string& exe, const std::vector<std::string>& args,
                          const std::string& cwd, const std::vector<std::string>& env) {
  return Run_File(exe, args, cwd, env, {}, "/dev/null");
}

Run_Result Run_Program_With_Input(const std::string& program, const std::vector<std::string>& args,
                                  const std::string& cwd, const std::string& input,
                                  const std::vector<std::string>& env) {
  Temp_Dir feed;
  Write_File(feed / "in", input);
  return Run_File(std::string(ZPH_BIN_DIR) + "/" + program, args, cwd, env, {}, feed / "in");
}

Run_Result Run_Shell(const std::string& script, const std::string& cwd, std::vector<std::string> env) {
  const char* path = std::getenv("PATH");
  // This PATH comes after the caller's entries and putenv applies them in order, so it wins over
  // any PATH in env; with PATH unset, the value is the bin folder plus :/usr/bin:/bin.
  env.push_back(std::string("PATH=") + ZPH_BIN_DIR + ":" + (path ? path : "/usr/bin:/bin"));
  return Run_File("/bin/sh", {"-c", script}, cwd, env, {}, "/dev/null");
}

int Error_Code_Of(const std::function<void()>& f) {
  try {
    // Only host::Run_Error is caught; any other exception leaves this function.
    f();
  } catch (const host::Run_Error& e) {
    return e.Code();
  }
  return 0;
}

int Run_Without_Write_Permission(const std::string& file, const std::function<void()>& body) {
  if (geteuid() != 0) {
    // Mode 0464 lets only the group write, so the owner, who is not root, may not.
    chmod(file.c_str(), 0464);
    return In_Child(body);
  }
  // Mode 0644 gives others no write bit, so the user nobody may not write the file.
  chmod(file.c_str(), 0644);
  // Every folder of the test on the way to the file lets the other user in.
  const std::string tests = (std::filesystem::temp_directory_path() / "zphtest.").string();
  // The walk goes up while the path still starts with the Temp_Dir prefix, so it opens the test's
  // folder and its subfolders but stops before the system's temporary folder.
  for (auto folder = std::filesystem::absolute(file).parent_path();
       folder.string().compare(0, tests.size(), tests) == 0; folder = folder.parent_path())
    chmod(folder.c_str(), 0777);
  return In_Child([&] {
    constexpr uid_t Nobody = 65534;
    // Groups are changed before the user, since after setuid leaves root the group calls would be
    // refused; any failure ends the child with 249 before body runs.
    if (setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0) _exit(249);
    body();
  });
}

std::vector<std::string> Temp_Files_In(const std::string& folder) {
  std::vector<std::string> names;
  DIR* d = opendir(folder.c_str());
  if (!d) return names;
  // "." and ".." go through the same name check as any other entry; a folder that cannot be opened
  // gives an empty list.
  while (dirent* e = readdir(d))
    if (host::Is_Temp_File_Name(e->d_name)) names.push_back(e->d_name);
  closedir(d);
  return names;
}

}  // namespace testing_support
