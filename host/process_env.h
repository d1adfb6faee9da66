// What a program finds around it when it starts: its environment variables,
// the user's home folder and its current folder, which it may change.
#pragma once

#include <optional>
#include <string>

namespace host {

// The value of an environment variable; nothing when it is unset or empty.
std::optional<std::string> Env_Value(const char* name);

// The user's home folder as $HOME names it; nothing without one.
std::optional<std::string> Home_Folder();

// The absolute path of the current folder. A failure (the folder was
// removed under the program) is the run-time error stop.
std::string Current_Folder();

// Makes the folder at the host path the current one. A failure is the
// run-time error stop.
void Change_Folder(const std::string& host_path);

// True when the host path names a folder (a link to one counts).
bool Is_Folder(const std::string& host_path);

// True when both host paths name the same existing file or folder, through
// links and other spellings of the path.
bool Same_File(const std::string& a, const std::string& b);

}  // namespace host
