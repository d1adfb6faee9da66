/*
 * Reads the environment, the locale's character set and the current folder, and changes or tests
 * folders through the POSIX calls, turning failures into the run-time error stop.
 */
#include "host/process_env.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "host/ascii.h"
#include "host/run_error.h"

namespace host {

std::optional<std::string> Env_Value(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

Text_Encoding Encoding_Of_Locale(std::string_view locale) {
  const size_t dot = locale.find('.');
  if (dot == std::string_view::npos) return Text_Encoding::Cp437;
  std::string_view codeset = locale.substr(dot + 1);
  // For "de_DE.UTF-8@euro" the codeset is "UTF-8", which dropping dashes and underscores and
  // lowering makes "utf8"; a name without a dot, as "C", is code page 437.
  codeset = codeset.substr(0, codeset.find('@'));
  std::string name;
  for (char c : codeset)
    if (c != '-' && c != '_') name += Lower_Ascii(c);
  return name == "utf8" ? Text_Encoding::Utf8 : Text_Encoding::Cp437;
}

Text_Encoding Locale_Encoding() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
    if (auto value = Env_Value(name)) return Encoding_Of_Locale(*value);
  return Text_Encoding::Cp437;
}

std::optional<std::string> Home_Folder() { return Env_Value("HOME"); }

std::string Current_Folder() {
  std::string buf(256, '\0');
  for (;;) {
    if (::getcwd(buf.data(), buf.size())) {
      // getcwd ends the path with a NUL inside the buffer, and the string is cut there.
      buf.resize(buf.find('\0'));
      return buf;
    }
    // Only ERANGE, a buffer too small, leads to a retry with twice the size: 256, 512, 1024 and
    // on.
    if (errno != ERANGE) Raise_Errno("cannot name the current folder", ".", Io::Reading);
    buf.resize(buf.size() * 2);
  }
}

void Change_Folder(const std::string& host_path) {
  if (::chdir(host_path.c_str()) == 0) return;
  // A folder that is not there is a path not found, as DOS said it.
  if (errno == ENOENT) Raise_Run_Error(Path_Not_Found, "cannot change to the folder " + host_path);
  Raise_Errno("cannot change to the folder", host_path, Io::Reading);
}

bool Is_Folder(const std::string& host_path) {
  struct stat st;
  return ::stat(host_path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Same_File(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

}  // namespace host
