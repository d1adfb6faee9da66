// A terminal made smaller than the screen while a program runs: the screen's
// size is fixed when the program starts (its layout depends on it), so until
// the terminal is large enough again the console shows only a short notice
// asking for that size, and no key but the program's quit keys acts.
#pragma once

#include <string>

#include "host/terminal_console.h"

namespace host {

// True when a terminal of `size` cannot show a screen of `rows` x `cols`, or
// is narrower than the programs' smallest width.
bool Too_Small_For(Terminal_Size size, int rows, int cols);

// The bytes that clear a terminal of `size` and show in its middle the
// notice asking for at least `rows` x `cols` (wrapped at blanks where the
// terminal is narrower than the notice, and cut where it is narrower than a
// word).
std::string Too_Small_Notice(Terminal_Size size, int rows, int cols);

}  // namespace host
