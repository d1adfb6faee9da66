// The mouse on the main screen: the poll that the browse loop runs on every
// pass, which turns clicks on the screen's hot spots into key names for the
// dispatcher exactly as if the key had been typed, and the mouse menu, a
// pop-up list of commands opened by clicking the "Mouse Menu" label.
#pragma once

#include <span>
#include <string>

#include "zph/zph_state.h"

namespace zph {

// One pass: takes the next mouse state and dispatches the key name of the
// hot spot clicked, then waits for the buttons to be let go.
void Mouse_Poll(Zph& z);

// The key name that the next mouse state gives on the main screen ("" for
// none), after what the click does by itself: the mouse menu opened from
// its label, the bar moved to the row clicked.
std::string Mouse_Command(Zph& z);

// The mouse menu: returns the key name of the entry clicked, or "" when it
// was closed by "Exit this menu." or by a key (which is left for the main
// loop). "Quit ZPH." ends the program.
std::string Mouse_Menu(Zph& z);

enum class Menu_Result { Key, Close, Quit };
struct Menu_Entry {
  int Row;  // the screen row of the entry, as laid out for 25 rows (Popup_Row)
  const char* Text;
  int Right;  // the click area: columns 21 to Right counted from 1, on the entry's row
  Menu_Result Result;
  const char* Key;   // for Menu_Result::Key
};
std::span<const Menu_Entry> Mouse_Menu_Entries();

// A click on the list frame that pages: on the bottom or top border, with
// the left or right button.
enum class Border { Top, Bottom };
struct Paging_Spot {
  Border Where;
  int Button;
  const char* Key;
};
std::span<const Paging_Spot> Paging_Spots();

}  // namespace zph
