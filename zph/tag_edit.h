// Changing tagline files from the browser: add, modify, delete, copy and move.
#pragma once

#include <string>

#include "zph/zph_state.h"

namespace zph {

// (modify clear, add set, empty text) adds a tagline; (modify set, add clear,
// Current_Tagline) modifies it; (both clear, Current_Tagline) deletes it.
void Save_Tagline(Zph& z, bool modify, bool add, const std::string& tagline);

// Moves (move set) or copies (move clear) Current_Tagline into another file.
void Move_Tagline(Zph& z, bool move);

}  // namespace zph
