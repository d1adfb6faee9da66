/*
 * Builds the installers' menu from a table of keys, texts and installers, and hands it to Run_Menu
 * under its title; keys 1 to 6 start an installation and 0 returns to the main menu.
 */
#include "zph_cfg/install_menu.h"

#include "zph_cfg/golded.h"
#include "zph_cfg/install.h"
#include "zph_cfg/menus.h"

namespace zph_cfg {

namespace {

// Key 0 has no installer: its After::Leave ends the menu.
constexpr Menu_Choice Install_Choices[] = {
    {'1', "Press   To Install Into BLUE WAVE.", Install_Blue_Wave},
    {'2', "Press   To Install Into Golded.", Install_Golded},
    {'3', "Press   To Install Into Speed Reader.", Install_Speed_Reader},
    {'4', "Press   To Install Into SLMR.", Install_Slmr},
    {'5', "Press   To Install Into Offline.", Install_Offline},
    {'6', "Press   To Install Into PPoint.", Install_PPoint},
    {'0', "Press   For Main Menu.", nullptr, After::Leave},
};

}  // namespace

// 26 is the column of the title on row 2.
void Install_Menu(Cfg& c) { Run_Menu(c, {26, "Install ZPH Into OLMR's Menu", Install_Choices}); }

}  // namespace zph_cfg
