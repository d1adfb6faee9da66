// What the configuration program works on: the configuration being edited
// and the screen it is edited on.
#pragma once

#include <string>
#include <vector>

#include "host/console.h"
#include "host/text_encoding.h"
#include "lib/config.h"
#include "lib/config_lookup.h"
#include "lib/windows.h"

namespace zph_cfg {

struct Cfg {
  // Changed by the menus; only the save of the main menu writes it to disk.
  lib::Config_Record Config;
  // Where ZPH.CFG was looked for and found: the program works in its folder.
  lib::Config_Place Place;
  lib::Windows Win;
  host::Console* Screen = nullptr;
  // The character set of the user's locale. The folders are names on disk,
  // so their fields are shown and edited in it: UTF-8, or code page 437 (as
  // on DOS) in any other locale.
  host::Text_Encoding Locale = host::Text_Encoding::Cp437;
  // The tagline and the output folder when they were typed the Linux way and
  // are not there yet (absolute host paths; empty otherwise): the save makes
  // them.
  std::string New_Tag_Folder, New_Out_Folder;
  // The folders the save made, named on standard error once the screen is
  // gone.
  std::vector<std::string> Made_Folders;
};

}  // namespace zph_cfg
