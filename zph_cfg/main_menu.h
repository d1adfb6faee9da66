// zph_cfg, the configuration program: start-up, the main menu, saving and
// leaving.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/console.h"
#include "zph_cfg/cfg_state.h"

namespace zph_cfg {

// The configuration the menus start from: the defaults, replaced by what
// ZPH.CFG holds (without one, the 'Midday Blue' colours). A ZPH.CFG of
// another layout gets the message that says to update it, on standard
// output, and ends the run with exit code 0 (host::Program_End).
void Start_Up(Cfg& c);

// Puts the screen up on `console`: the text windows, the cursor hidden.
// From then on CTRL C ends the run as 0 does, wherever it waits.
void Start_Screen(Cfg& c, host::Console& console);

// The main menu until 9 (save, then leave) or 0 (leave, nothing written);
// the screen is cleared on the way out. A failed save is the run-time error
// stop, the old ZPH.CFG kept whole.
void Main_Menu(Cfg& c);

// The program with the arguments after its name, on the screen that
// `take_screen` gives (it ends the run itself when there is none), through
// the one program entry: the exit code. `without`: whether it makes the
// first configuration when there is none anywhere (lib/first_run.h).
int Run(const std::vector<std::string>& args,
        const std::function<std::unique_ptr<host::Console>()>& take_screen, lib::Without_Config without);

// The program in the terminal it was started in; it makes the first
// configuration when the terminal holds its screens.
int Main(int argc, char** argv);

}  // namespace zph_cfg
