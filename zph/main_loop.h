// The browser's loop: reads keys and hands each to the dispatcher.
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

// One pass of the browse loop: polls the mouse, then reads and dispatches
// one key. Without a mouse in use it waits for the key; with one it waits at
// most one timer tick, so that the mouse is polled again while idle.
void Browse_Pass(Zph& z);

// Reads one key into Key_Name (a key that only wakes the blanked screen
// becomes " ") and dispatches it.
void Read_Command(Zph& z);

// True when the mouse option is on and a mouse was found.
bool Mouse_In_Use(const Zph& z);

// The key of a dialog that also watches the mouse: without a mouse in use,
// waits for a key and returns its name; with one, returns the name of a
// waiting key, or "" after waiting one timer tick.
std::string Next_Key_Name(Zph& z);

}  // namespace zph
