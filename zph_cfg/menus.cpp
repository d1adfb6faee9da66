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

void Done_Box(Cfg& c) {
  lib::Draw_Frame(c.Win, 26, 20, 53, 23, 2, White_On_Grey);
  lib::Fill_Box(c.Win, 27, 21, 52, 22, ' ', White_On_Grey);
  lib::Write_At(c.Win, 29, 21, Blue_On_Grey, "Procedure Executed OK.");
  lib::Write_At(c.Win, 27, 22, Blue_On_Grey, "Press any key to continue.");
  Read_Key(c);
}

std::string Read_Key(Cfg& c) { return lib::Read_Key_Name(*c.Screen, lib::Key_Variant::Zph_Cfg); }

void White_Fields(Cfg& c) {
  lib::Set_Fore(c.Win, 15);
  lib::Set_Back(c.Win, 0);
}

namespace {

void Draw_Menu(Cfg& c, const Menu& menu) {
  constexpr int First_Row = 8;
  int last_row = First_Row + int(menu.choices.size()) - 1;
  Titled_Frame(c, menu.title_col, menu.title);
  lib::Draw_Frame(c.Win, 10, First_Row - 1, 70, last_row + 1, 2, White_On_Grey);
  lib::Fill_Box(c.Win, 11, First_Row, 69, last_row, ' ', White_On_Grey);
  int row = First_Row;
  for (const Menu_Choice& choice : menu.choices) {
    lib::Write_At(c.Win, 12, row, White_On_Grey, choice.line);
    lib::Write_At(c.Win, 18, row, Blue_On_Grey, std::string(1, choice.key));
    ++row;
  }
  if (menu.show_values) menu.show_values(c);
}

}  // namespace

void Run_Menu(Cfg& c, const Menu& menu) {
  for (;;) {
    Draw_Menu(c, menu);
    std::string key = Read_Key(c);
    if (menu.fields == Field_Colour::White_On_Black) White_Fields(c);
    for (const Menu_Choice& choice : menu.choices) {
      if (key.size() != 1 || key[0] != choice.key) continue;
      if (choice.action) choice.action(c);
      if (choice.after == After::Leave) return;
      break;
    }
  }
}

}  // namespace zph_cfg
