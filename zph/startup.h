// Start-up and the command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "zph/zph_state.h"

namespace zph {

// The whole program: runs the start-up steps and the browser, and turns the
// ways of ending into an exit code (run-time errors are reported on standard
// error).
int Main(int argc, char** argv);

// The option that names the folder of the ZPH.CFG to use, "--config-dir
// FOLDER" or "--config-dir=FOLDER" (FOLDER relative to the folder zph was
// started in), taken out of the arguments: it acts before ZPH.CFG is read,
// the others after. The last one given counts. Without a folder it ends the
// run with exit code 2 and says so on standard error.
std::optional<std::string> Take_Config_Dir(std::vector<std::string>& args);

// The start-up steps that draw nothing, in their order, up to and including
// the block size. Ends the run (by throwing host::Program_End) for a missing
// or outdated configuration, the help and the command-line tagline.
void Start_Up(Zph& z, const std::vector<std::string>& args);

// zph's reading of ZPH.CFG: ends the run with kind 1 when it is missing and
// kind 5 when it has the earlier layout.
void Read_Config(Zph& z);

// Applies the command-line options in order; ends the run for "/?", "?" and "R".
void Parse_Command_Line(Zph& z, const std::vector<std::string>& args);

// Writes one random tagline (from `file_arg` in the tagline folder when it
// names an existing file with a dot, else from a random tagline file) to
// XR.REP and ends the run.
[[noreturn]] void Command_Line_Random(Zph& z, const std::string& file_arg);

// Puts the screen up on `console`: the text windows, the mouse (when
// Mouse_On is 1), the hidden cursor and the base window of the run, which is
// never closed. While the terminal is too small for the screen, only the
// quit keys act: they end the run.
void Start_Screen(Zph& z, host::Console& console);

// Erases every split file in Out_Path ("zphout." and a number, in any letter
// case), a link under such a name too (not what it leads to). A FIFO or a
// device of that name is error 5; a folder is left alone.
void Remove_Split_Files(Zph& z);

}  // namespace zph
