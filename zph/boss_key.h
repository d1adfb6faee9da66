// Running another program from inside zph: the shell (F10, the boss key) and
// the configuration program (ALT C). The child gets the terminal as the user
// had it; zph waits for it, then takes the terminal back and shows its
// screen exactly as it was.
#pragma once

#include <string>

#include "zph/zph_state.h"

namespace zph {

enum class Child_Program { Shell, Config };

// Runs the child with no arguments and waits for it; the shell starts under
// the line "Type exit to return to ZPH." on the normal screen. A child that
// cannot be started changes nothing and shows nothing. The clock is off and the
// screen saver does not count while the child runs; ZPH.CFG is not read
// again afterwards.
void Boss_Key(Zph& z, Child_Program which);

// ALT C: the configuration program, through Boss_Key.
void Run_Config(Zph& z);

// The program that `name` stands for and that can run: a name with a folder
// or drive in it as a (DOS or host) path, a bare name looked up in PATH.
// Empty when there is none.
std::string Runnable_Program(const std::string& name);

// The shell: COMSPEC when it names a program that can run, else SHELL, else
// /bin/sh. Empty when none of them can run.
std::string Find_Shell();

// The configuration program: zph_cfg (or zph_cfg.exe) in the current
// folder, else the one in `program_dir`, the folder of the running zph.
// Empty when there is none that can run.
std::string Find_Config_Program(const std::string& program_dir);

}  // namespace zph
