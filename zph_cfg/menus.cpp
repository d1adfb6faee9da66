/*
 * Draws the screens the configuration menus share and runs their key loop. Every screen starts
 * from Screen_Frame, which repaints the whole window blue; Draw_Menu adds the grey box of choices,
 * and Run_Menu redraws it before each key. Notice_Box draws straight onto the screen, while
 * Message_Box wraps it in a window so that the screen underneath comes back. All drawing goes
 * through c.Win and all keys through c.Screen, which Start_Screen sets first.
 */
#include "zph_cfg/menus.h"

#include "lib/key_names.h"

namespace zph_cfg {

void Screen_Frame(Cfg& c) {
  lib::Draw_Frame(c.Win, 0, 0, 79, 24, 2, White_On_Blue);
  lib::Fill_Box(c.Win, 1, 1, 78, 23, ' ', White_On_Blue);
}

void Titled_Frame(Cfg& c, int title_col, const char* title) {
  Screen_Frame(c);
  lib::Write_At(c.Win, title_col, 2, Green_On_Blue, title);
}

void Input_Box(Cfg& c, int left, int right, int row) {
  lib::Draw_Frame(c.Win, left, row - 1, right, row + 1, 2, White_On_Blue);
  lib::Fill_Box(c.Win, left + 2, row, right - 2, row, ' ', White_On_Black);
}

namespace {
constexpr int Box_Left = 26, Box_Top = 20, Box_Right = 53, Box_Bottom = 23;
}  // namespace

std::string Notice_Box(Cfg& c, std::string_view message) {
  constexpr int Inside = Box_Right - Box_Left - 1;
  lib::Draw_Frame(c.Win, Box_Left, Box_Top, Box_Right, Box_Bottom, 2, White_On_Grey);
  lib::Fill_Box(c.Win, Box_Left + 1, Box_Top + 1, Box_Right - 1, Box_Bottom - 1, ' ', White_On_Grey);
  // Centred in the 26 inner columns: "Procedure Executed OK." (22 characters) starts at column 27
  // + (26 - 22) / 2 = 29.
  int col = Box_Left + 1 + (Inside - int(message.size())) / 2;
  lib::Write_At(c.Win, col, Box_Top + 1, Blue_On_Grey, message);
  lib::Write_At(c.Win, Box_Left + 1, Box_Top + 2, Blue_On_Grey, "Press any key to continue.");
  return Read_Key(c);
}

std::string Message_Box(Cfg& c, std::string_view message) {
  // A negative result from Open_Window leaves nothing to close, so Close_Window is called only
  // after a success.
  bool opened = lib::Open_Window(c.Win, Box_Left, Box_Top, Box_Right, Box_Bottom) >= 0;
  std::string key = Notice_Box(c, message);
  if (opened) lib::Close_Window(c.Win);
  return key;
}

void Done_Box(Cfg& c) { Notice_Box(c, "Procedure Executed OK."); }

std::string Read_Key(Cfg& c) { return lib::Read_Key_Name(*c.Screen, lib::Key_Variant::Zph_Cfg); }

void White_Fields(Cfg& c) {
  lib::Set_Fore(c.Win, 15);
  lib::Set_Back(c.Win, 0);
}

namespace {

void Draw_Menu(Cfg& c, const Menu& menu) {
  constexpr int First_Row = 8;
  // The grey box grows with the choices: seven choices fill rows 8 to 14, with its frame on rows 7
  // and 15.
  int last_row = First_Row + int(menu.Choices.size()) - 1;
  Titled_Frame(c, menu.Title_Col, menu.Title);
  lib::Draw_Frame(c.Win, 10, First_Row - 1, 70, last_row + 1, 2, White_On_Grey);
  lib::Fill_Box(c.Win, 11, First_Row, 69, last_row, ' ', White_On_Grey);
  int row = First_Row;
  for (const Menu_Choice& choice : menu.Choices) {
    lib::Write_At(c.Win, 12, row, White_On_Grey, choice.Line);
    lib::Write_At(c.Win, 18, row, Blue_On_Grey, std::string(1, choice.Key));
    ++row;
  }
  if (menu.Show_Values) menu.Show_Values(c);
}

}  // namespace

void Run_Menu(Cfg& c, const Menu& menu) {
  for (;;) {
    Draw_Menu(c, menu);
    std::string key = Read_Key(c);
    // Set after the key is read and before any action runs, so each action starts with the fields'
    // colour whatever the drawing left set.
    if (menu.Fields == Field_Colour::White_On_Black) White_Fields(c);
    for (const Menu_Choice& choice : menu.Choices) {
      // Only a one-character key name can match, so named keys such as Enter or F1 match no choice
      // and the menu is drawn again.
      if (key.size() != 1 || key[0] != choice.Key) continue;
      if (choice.Action) choice.Action(c);
      // Otherwise break ends the scan, and the outer loop draws the whole menu again over whatever
      // the action left.
      if (choice.Then == After::Leave) return;
      break;
    }
  }
}

}  // namespace zph_cfg
