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

// Takes the terminal for a screen of `rows` x 80 at its top left, the rest of
// a bigger terminal left blank. Without a terminal `no_terminal` goes to
// standard error; a terminal smaller than 80 x 25 gets the message of
// Check_Terminal_Size; either way the run ends (Program_End) with
// No_Full_Screen, before anything is drawn. The console puts the terminal
// back when it goes.
std::unique_ptr<Terminal_Console> Take_Full_Screen(int rows, const std::string& no_terminal);

}  // namespace host
