// The browser's loop: watches the mouse, reads keys and hands each to the
// dispatcher.
#pragma once

#include <string>

#include "zph/zph_state.h"

namespace zph {

// The rest of the interactive start (the file list, the main screen, the
// file box) and the browse loop, which runs until an operation ends the run.
[[noreturn]] void Run_Browser(Zph& z);

// The interactive start up to the loop: block 0, file-list mode, the file
// list, the main screen, the pointer, the file box.
void Start_Browser(Zph& z);

// One pass of the browse loop: polls the mouse (with the mouse option on),
// then waits for input and reads and dispatches a key when one is there.
// No multitasker host is ever found here (Multitasker_Kind stays 0), so
// there is no time slice to give back: the pass blocks until input comes.
void Browse_Pass(Zph& z);

// Reads one key and dispatches it (a key that only wakes the blanked screen
// does nothing else).
void Read_Command(Zph& z);

}  // namespace zph
