// Start-up and the command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lib/config_lookup.h"
#include "zph/zph_state.h"

namespace zph {

// The whole program: runs the start-up steps and the browser, and turns the
// ways of ending into an exit code (run-time errors are reported on standard
// error).
int Main(int argc, char** argv);

// What a run of zph is for.
enum class Run_Kind {
  Browser,  // the full screen (or "zph R", "zph /?"), the reply in XR.REP
  Print,    // --print [FILE]: one random tagline on standard output
  Edit,     // --edit FILE: the full screen, the reply at the end of FILE, then the editor
  Take,     // --take FILE: the taglines of a message on standard input added to FILE
};

// zph's long options, which act before ZPH.CFG is read (the DOS parameters
// act after):
// - "--config-dir FOLDER": the folder of the ZPH.CFG to use (relative to
//   the folder zph was started in); the last one given counts;
// - "--reply-charset NAME": the character set of the reply file (see
//   Choose_Reply_Charset); the last one given counts;
// - "--print [FILE]", "--edit FILE", "--take FILE": the kind of run, at
//   most one of them. --print takes the next argument as its FILE unless
//   it is another long option.
// Each may also be written "--name=VALUE".
struct Long_Options {
  std::optional<std::string> Config_Dir;
  std::optional<std::string> Reply_Charset_Name;
  Run_Kind Kind = Run_Kind::Browser;
  std::string File;  // FILE of --print (may be empty), --edit or --take
};

// Takes the long options out of the arguments. A missing folder or file,
// or two kinds of run, end the run with exit code 2 and a word on
// standard error.
Long_Options Take_Long_Options(std::vector<std::string>& args);

// The names of the reply file's character sets, as the messages give them.
inline constexpr char Reply_Charset_Names[] = "file, utf-8 or 437";

// Whether the run makes the first configuration when none is found: the
// screen does (also under --edit), when the terminal holds it; "zph R",
// "zph /?", --print and --take do not.
lib::Without_Config When_No_Config(const Long_Options& options, const std::vector<std::string>& args);

// The character set of the reply file: the one `given` with
// --reply-charset, else the environment variable ZPH_REPLY_CHARSET, else
// the tagline's own file. A name is "file", "utf-8" (or "utf8") or "437" (or
// "cp437"), in any letter case; any other ends the run with exit code 2 and
// says so on standard error.
Reply_Charset Choose_Reply_Charset(const std::optional<std::string>& given);

// The start-up steps that draw nothing, in their order, up to and including
// the block size. Ends the run (by throwing host::Program_End) for a missing
// or outdated configuration, the help, the command-line tagline and a
// tagline folder without a tagline file.
void Start_Up(Zph& z, const std::vector<std::string>& args);

// zph's reading of ZPH.CFG: ends the run with kind 1 when it is missing and
// kind 5 when it has the earlier layout.
void Read_Config(Zph& z);

// Applies the command-line options in order; ends the run for "/?", "?" and "R".
void Parse_Command_Line(Zph& z, const std::vector<std::string>& args);

// The tagline that "zph R" writes, and the tagline file it comes from.
struct Command_Line_Pick {
  std::string Tagline;
  host::Text_Encoding Encoding = host::Text_Encoding::Ascii;
  std::string File;  // the tagline folder and the file's name
};

// Draws the tagline of "zph R [FILE]": from `file_arg` in the tagline folder
// when it names an existing file with a dot, else from a random tagline
// file; a line that holds more than blanks. No tagline file is run-time
// error 2, and so is a file (or, drawing from random files, every file)
// without such a line.
Command_Line_Pick Pick_Command_Line_Tagline(Zph& z, const std::string& file_arg);

// Writes one random tagline (Pick_Command_Line_Tagline) to XR.REP (under
// zph --edit, to the draft) and ends the run.
[[noreturn]] void Command_Line_Random(Zph& z, const std::string& file_arg);

// Puts the screen up on `console`: the text windows, the mouse (when
// Mouse_On is 1), the hidden cursor and the base window of the run, which is
// never closed. While the terminal is too small for the screen, only the
// quit keys act: they end the run. CTRL C ends it wherever it waits.
void Start_Screen(Zph& z, host::Console& console);

// zph --print: writes one random tagline, drawn as for "zph R", to standard
// output as one line (the padding, a blank, the tagline in the locale's
// character set, LF) and ends the run. Writes no file.
[[noreturn]] void Print_Random(Zph& z, const std::string& file_arg);

// Erases every split file in Out_Path ("zphout." and a number, in any letter
// case), a link under such a name too (not what it leads to). A FIFO or a
// device of that name is error 5; a folder is left alone.
void Remove_Split_Files(Zph& z);

}  // namespace zph
