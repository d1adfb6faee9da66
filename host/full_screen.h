// Taking the terminal for a full-screen program: the one place where zph,
// zph_cfg and zphdupe make sure they run in a terminal that holds their
// screen, and open the Terminal_Console on it.
#pragma once

#include <memory>
#include <string>

#include "host/terminal_console.h"

namespace host {

// The exit code of a full-screen program that finds no terminal, or one too
// small for its screen.
constexpr int No_Full_Screen = 1;

// True when standard input and standard output are a terminal; its size
// goes to `size`.
bool Find_Terminal(Terminal_Size& size);

// True when standard input and output are a terminal that holds the
// programs' screens (at least Min_Terminal_Cols x Min_Terminal_Rows).
bool Terminal_Holds_Screens();

// The rows of the console for screens laid out for Layout_Rows: the
// terminal's rows when it has fewer (the screens then leave a row out), else
// Layout_Rows.
int Layout_Console_Rows();

// Takes the terminal for a screen of `rows` x 80 at its top left, the rest of
// a bigger terminal left blank. Without a terminal `no_terminal` goes to
// standard error; a terminal smaller than Min_Terminal_Cols x
// Min_Terminal_Rows gets the message of Check_Terminal_Size; either way the
// run ends (Program_End) with No_Full_Screen, before anything is drawn. The
// console puts the terminal back when it goes.
std::unique_ptr<Terminal_Console> Take_Full_Screen(int rows, const std::string& no_terminal);

}  // namespace host
