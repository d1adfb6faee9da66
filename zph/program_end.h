// The one way every run of zph ends, and the messages of each way.
#pragma once

#include <string>
#include <vector>

#include "suite_version.h"
#include "zph/zph_state.h"

namespace zph {

inline constexpr const char* Version = lib::Suite_Version;  // the project version (CMakeLists.txt)

// The message lines of an end of the given kind.
std::vector<std::string> Exit_Lines(const std::string& procedure, int kind);

// Ends the run: puts the screen back (when it is up), writes the kind's
// message lines (and nothing else: none for kind 0) to standard output (or
// standard error, as z.Messages says) and ends with the kind as exit code.
// Never returns.
[[noreturn]] void Exit_Program(Zph& z, const std::string& procedure, int kind);

}  // namespace zph
