// What a program finds around it when it starts: its environment variables,
// the user's home folder and its current folder, which it may change.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/text_encoding.h"

namespace host {

// The value of an environment variable; nothing when it is unset or empty.
std::optional<std::string> Env_Value(const char* name);

// The character set of the user's locale, as the first of LC_ALL, LC_CTYPE
// and LANG that is set names it ("de_DE.UTF-8", "C.utf8"): UTF-8, or, for
// any other (the C locale, Latin-1, none named), code page 437, the suite's
// own set for whatever is not UTF-8.
Text_Encoding Locale_Encoding();
// The same for a locale name.
Text_Encoding Encoding_Of_Locale(std::string_view locale);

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
