// The tagline files of a folder, as zph lists them and zphdupe cleans them:
// the files whose names match one of these patterns (any letter case).
#pragma once

namespace lib {

inline constexpr const char* Tagline_Patterns[] = {"*.bw", "*.olx", "*.tag", "*.mr"};

}  // namespace lib
