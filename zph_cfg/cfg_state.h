// What the configuration program works on: the configuration being edited
// and the screen it is edited on.
#pragma once

#include "host/console.h"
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
};

}  // namespace zph_cfg
