// The screen pieces every menu of the configuration program shares: the
// blue background, the box that reports a finished action, and the menus
// themselves.
//
// A menu shows each choice as a line in white on grey at column 12 that
// begins with "Press" and three blanks; the key of the choice stands in blue
// on grey in the middle one of those blanks, at column 18.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "zph_cfg/cfg_state.h"

namespace zph_cfg {

// Attributes of the program's own screens.
constexpr uint8_t White_On_Blue = 0x1F;
constexpr uint8_t Green_On_Blue = 0x12;
constexpr uint8_t White_On_Grey = 0x7F;
constexpr uint8_t Blue_On_Grey = 0x71;
constexpr uint8_t White_On_Black = 0x0F;

// The row under the title, blank in every screen: on a terminal of 24 rows
// the screens are shown without it (lib::Start_Layout_Windows).
constexpr int Spare_Row = 3;

// The whole screen blue inside a double frame; wipes what was shown before.
void Screen_Frame(Cfg& c);

// Screen_Frame with a title on row 2 in green on blue.
void Titled_Frame(Cfg& c, int title_col, const char* title);

// The box of an input field on `row`: a double frame in white on blue from
// column `left` to `right` around that row, and the field's cells, one
// blank cell in from each side, in white on black.
void Input_Box(Cfg& c, int left, int right, int row);

// A short message (at most 26 characters) in a small grey box near the
// bottom, centred above "Press any key to continue.", then one key, which is
// taken and named. The box stays drawn until the next screen covers it.
std::string Notice_Box(Cfg& c, std::string_view message);

// The same box in a window: once the key is read, the screen under it is
// put back.
std::string Message_Box(Cfg& c, std::string_view message);

// "Procedure Executed OK." in the notice box.
void Done_Box(Cfg& c);

// Waits for one key and names it (the configuration program's key names).
std::string Read_Key(Cfg& c);

// Sets the text colour to white on black, the colour of the input fields.
void White_Fields(Cfg& c);

enum class After { Stay, Leave };
enum class Field_Colour { As_Before, White_On_Black };

struct Menu_Choice {
  char Key;
  const char* Line;           // "Press   ..."
  void (*Action)(Cfg&);       // none: the choice only leaves
  After Then = After::Stay;  // Leave: the menu returns after the action
};

struct Menu {
  int Title_Col;
  const char* Title;                     // on row 2, green on blue
  std::span<const Menu_Choice> Choices;  // one a row from row 8
  // The colour the actions' input fields are drawn in: White_On_Black sets
  // the text colour so once each key is read.
  Field_Colour Fields = Field_Colour::As_Before;
  // Draws what the menu shows beside its lines (the current values).
  void (*Show_Values)(Cfg&) = nullptr;
};

// Draws the menu and acts on one key at a time until a choice leaves it. A
// key that is no choice only draws the menu again; so does the return from
// any action.
void Run_Menu(Cfg& c, const Menu& menu);

}  // namespace zph_cfg
