// The browser's loop: reads keys and hands each to the dispatcher.
#pragma once

#include "zph/zph_state.h"

namespace zph {

// The rest of the interactive start (the file list, the main screen, the
// file box) and the browse loop, which runs until an operation ends the run.
[[noreturn]] void Run_Browser(Zph& z);

}  // namespace zph
