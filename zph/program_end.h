// The one way every run of zph ends, and the messages of each way.
#pragma once

#include <string>
#include <vector>

#include "suite_version.h"
#include "zph/zph_state.h"

namespace zph {

inline constexpr const char* Version = lib::Suite_Version;  // the project version (CMakeLists.txt)

// The kind of end of a tagline folder without a tagline file, where the
// browser would have nothing to show.
constexpr int No_Tagline_File = 4;

// The message lines of an end of the given kind. `detail` is the name of the
// procedure whose window could not be opened (kind 3) or the tagline folder
// (kind No_Tagline_File); the other kinds take none.
std::vector<std::string> Exit_Lines(const std::string& detail, int kind);

// Ends the run: puts the screen back (when it is up), writes the kind's
// message lines (and nothing else: none for kind 0) to standard output (or
// standard error, as z.Messages says) and ends with the kind as exit code.
// Never returns.
[[noreturn]] void Exit_Program(Zph& z, const std::string& detail, int kind);

}  // namespace zph
