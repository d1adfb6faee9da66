// Key 5 of the main menu: the menu of the installations into the mail
// readers (zph_cfg/install.h, and zph_cfg/golded.h for Golded).
#pragma once

#include "zph_cfg/cfg_state.h"

namespace zph_cfg {

// The installers' menu, until 0.
void Install_Menu(Cfg& c);

}  // namespace zph_cfg
