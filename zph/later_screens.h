// Screens and services that the command keys reach but that come in a later
// step: the help pages, the About screen, the DOS shell and configuration
// launch, and the mouse poll of the main screen. For now they do nothing.
#pragma once

#include "zph/zph_state.h"

namespace zph {

// F1: the help pages. Comes later.
void Help(Zph& z);
// F2: the About screen. Comes later.
void About_ZPH(Zph& z);
// F10 (shell set) and ALT C (shell clear): another program run from inside
// zph, the screen put back afterwards. Comes later.
void Boss_Key(Zph& z, bool shell);
// ALT C: the configuration program, through Boss_Key.
void Run_Config(Zph& z);
// The mouse poll of the main screen: clicks on its hot spots become key
// names for In_key2. Comes later.
void Mouse_Poll(Zph& z);

}  // namespace zph
