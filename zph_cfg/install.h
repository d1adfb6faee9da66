// Key 5 of the main menu: hooking zph into the mail readers.
#pragma once

#include "zph_cfg/cfg_state.h"

namespace zph_cfg {

// The installers' menu. Not built yet: returns at once, and the main menu
// is drawn again.
void Install_Menu(Cfg& c);

}  // namespace zph_cfg
