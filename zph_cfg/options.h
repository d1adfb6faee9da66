// The settings that are not colours: the options of zph (screen saver
// delay, clock, multitasker support, mouse, split size), the padding text
// and the two folders.
#pragma once

#include "zph_cfg/cfg_state.h"

namespace zph_cfg {

// The split sizes taken: each split file holds Split_Count - 1 taglines, so
// below 2 a file would hold none, and the setting is kept in 8 bits.
constexpr long Min_Split_Count = 2;
constexpr long Max_Split_Count = 255;

// Key 6 of the main menu: the options and their values, until 0.
void Options_Menu(Cfg& c);

// Asks for the screen saver delay (minutes, 0 to 30) until it is one of those.
void Edit_Saver_Delay(Cfg& c);
// Asks for the split size until it is 2 to 255; the setting changes only then.
void Edit_Split_Count(Cfg& c);
// An option that is on (exactly 1) goes off; any other value goes on.
void Toggle(uint8_t& flag);

// Key 3 of the main menu: the padding text (Enter takes it, Esc keeps the old one).
void Padding_Menu(Cfg& c);

// Key 2 of the main menu: the tagline folder, then the output folder, each
// in the character set of the user's locale (c.Locale). An emptied field
// (or Esc) keeps the old folder; a folder is made to end in its separator
// as far as its 50 bytes allow. A DOS folder (C:\ZPH\, TAGS\) is taken as
// typed and ends in a backslash. A folder typed the Linux way ("~" and "~/"
// for the home folder) ends in a slash and must fit its 50 bytes; one that
// is not there is noted as new (c.New_Tag_Folder, c.New_Out_Folder) and one
// that cannot be made (something else than a folder in the way, no
// permission) is refused with the reason, the field coming back.
void Path_Menu(Cfg& c);

// Makes the new folders of the path menu that are not there yet, with the
// folders on the way, and lists them in c.Made_Folders. A failure is the
// run-time error stop.
void Make_New_Folders(Cfg& c);

}  // namespace zph_cfg
