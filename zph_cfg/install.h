// Key 5 of the main menu: hooking zph into the mail readers. Each
// installation asks for the folder of zph and the folder of the mail
// reader's files, changes the reader's files (keeping the old one as a
// .bak) or puts batch files beside them, and reports "Procedure Executed
// OK.". None of them writes ZPH.CFG.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "zph_cfg/cfg_state.h"

namespace zph_cfg {

// Asks in the input box around row `row` + 1 for a folder, until one of
// `files` is found in it (the field comes back empty when none is). The
// folder is typed in the character set of the user's locale (c.Locale), up
// to 50 characters and 50 bytes ("~" and "~/" standing for the home
// folder), and ends in its separator. Nothing (the
// user gave up) on Esc or Enter on an empty field.
std::optional<std::string> Ask_Dir(Cfg& c, int row, std::span<const char* const> files);

// A folder that goes into a mail reader's field of fixed size, followed by
// a file name: the folder may take the field's size less the name's.
struct Field_Fit {
  size_t Field = 0;  // 0: no field, any length fits
  const char* Name = "";
};

// What an installation shows and looks for before it changes anything.
struct Reader_Screen {
  int Title_Col;
  const char* Title;   // on row 2
  int Prompt_Col;
  const char* Prompt;  // on row 10, for the reader's folder
  const char* Key_File;  // the file that shows the reader's folder
  Field_Fit Zph_Fit = {};
  Field_Fit Reader_Fit = {};
};

struct Reader_Dirs {
  std::string Zph;     // the folder of zph, as typed, with its separator
  std::string Reader;  // the folder of the mail reader's files
};

// The start of every installation: the screen, the folder of zph (where
// zph.exe or zph is), the folder of the reader (where its key file is). A
// folder too long for the field it goes into is refused with a message and
// asked for again. Nothing when the user gave up; nothing has been changed.
std::optional<Reader_Dirs> Start_Install(Cfg& c, const Reader_Screen& screen);

// The program as the mail readers start it: the folder of zph and "zph.exe".
std::string Program_Path(const Reader_Dirs& dirs);

// The installations of the menu.
void Install_Blue_Wave(Cfg& c);
void Install_Speed_Reader(Cfg& c);
void Install_Slmr(Cfg& c);
void Install_Offline(Cfg& c);
void Install_PPoint(Cfg& c);

}  // namespace zph_cfg
