#include "zph/mouse_menu.h"

#include "lib/key_names.h"
#include "lib/windows.h"
#include "zph/browser.h"
#include "zph/commands.h"
#include "zph/program_end.h"
#include "zph/screen_common.h"

namespace zph {

namespace {

namespace keys = lib::keys;

constexpr int Menu_Click_Left = 21;
// The menu's rows as laid out for 25 rows: its frame, and the blank row under
// its heading that a screen of 24 rows leaves out.
constexpr int Menu_Top = 5, Menu_Bottom = 24, Menu_Spare_Row = 7;

constexpr Menu_Entry Entries[] = {
    {8, "Save Tagline in B1FF Format.", 59, Menu_Result::Key, keys::Shift_F1},
    {9, "Save Tagline in Freaky Format.", 59, Menu_Result::Key, keys::Shift_F2},
    {10, "Save Tagline in Uppercase Format.", 59, Menu_Result::Key, keys::Shift_F3},
    {11, "Save Tagline in Lowercase Format.", 59, Menu_Result::Key, keys::Shift_F4},
    {12, "Save Tagline in Randomcase Format.", 59, Menu_Result::Key, keys::Shift_F5},
    {13, "Save Tagline in Backwards Format.", 59, Menu_Result::Key, keys::Shift_F6},
    {14, "Save Tagline in Switchedcase Format.", 59, Menu_Result::Key, keys::Shift_F7},
    {15, "Save Tagline in Propercase Format.", 59, Menu_Result::Key, keys::Shift_F8},
    {16, "Activate Boss Key.", 59, Menu_Result::Key, keys::F10},
    {17, "Select another Tagline File.", 59, Menu_Result::Key, keys::S},
    {18, "Find Word.", 59, Menu_Result::Key, keys::F},
    {19, "Add tagline to current Tagline file.", 59, Menu_Result::Key, keys::Ins},
    {20, "Delete current tagline.", 59, Menu_Result::Key, keys::Del},
    {21, "Edit Current Tagline.", 59, Menu_Result::Key, keys::E},
    {22, "Exit this menu.", 39, Menu_Result::Close, nullptr},
    {23, "Quit ZPH.", 59, Menu_Result::Quit, nullptr},
};

constexpr Paging_Spot Paging[] = {
    {Border::Bottom, 1, keys::Page_Down},
    {Border::Top, 1, keys::Page_Up},
    {Border::Bottom, 2, keys::Ctrl_End},
    {Border::Top, 2, keys::Ctrl_Home},
};

}  // namespace

std::span<const Menu_Entry> Mouse_Menu_Entries() { return Entries; }
std::span<const Paging_Spot> Paging_Spots() { return Paging; }

std::string Mouse_Menu(Zph& z) {
  lib::Windows& w = z.Win;
  auto row_of = [&z](int row) { return Popup_Row(z, row, Menu_Spare_Row); };
  Hide_Pointer(z);
  lib::Screen_Part menu(w, [&] {
    const uint8_t entry_attr = Attr(z, lib::Help_Window.Text);
    const int bottom = row_of(Menu_Bottom);
    Open_Window_Or_End(z, 20, Menu_Top, 60, bottom, "Mouse Pressed");
    lib::Draw_Framed_Box(w, 20, Menu_Top, 60, bottom, Attr(z, lib::Help_Window.Frame),
                         Attr(z, lib::Blank(lib::Help_Window.Text)));
    lib::Write_At(w, 35, 6, entry_attr, "Mouse Menu.");
    for (const Menu_Entry& e : Entries) lib::Write_At(w, 22, row_of(e.Row), entry_attr, e.Text);
  });
  Show_Pointer(z);
  Wait_Buttons_Released(z);

  std::string key_name;
  bool closed = false;
  while (key_name.empty() && !closed) {
    // A key closes the menu and is left for the main loop.
    z.Screen->Wait_Input();
    if (z.Screen->Key_Waiting()) break;
    Mouse_Reading m = Mouse_State(z.Mouse, *z.Screen);
    for (const Menu_Entry& e : Entries) {
      const int row = row_of(e.Row) + 1;  // the mouse counts rows from 1
      if (!Mouse_In(m, Menu_Click_Left, row, e.Right, row, 1)) continue;
      switch (e.Result) {
        case Menu_Result::Key: key_name = e.Key; break;
        case Menu_Result::Close: closed = true; break;
        case Menu_Result::Quit: Exit_Program(z, "", 0);
      }
    }
  }
  Hide_Pointer(z);
  menu.End();
  Wait_Buttons_Released(z);
  return key_name;
}

std::string Mouse_Command(Zph& z) {
  Tag_Store& s = z.Store;
  std::string key_name;

  Mouse_Reading m = Mouse_State(z.Mouse, *z.Screen);
  if (Mouse_In(m, z.Screen_Cols - 15, 4, z.Screen_Cols - 6, 4, 1)) {
    key_name = Mouse_Menu(z);
    m = z.Mouse.Last;
  }
  // The screen as it is after the menu (which may have seen it take
  // another size). The list's columns as the mouse counts them (from 1).
  const int cols = z.Screen_Cols, rows = z.Screen_Rows;
  const int list_left = s.File_Mode ? cols / 2 - 5 : 3;
  const int list_right = s.File_Mode ? cols / 2 + 6 : cols - 2;
  // A click on the highlighted row picks it.
  const int bar_row = Cur_Row(s) + 6;
  if (Mouse_In(m, list_left, bar_row, list_right, bar_row, 1)) {
    key_name = keys::Enter;
    if (s.File_Mode) {
      Wait_Buttons_Released(z);
      m = z.Mouse.Last;
    }
  }
  // A click on another row with an entry moves the bar there.
  if (Mouse_In(m, list_left, 7, list_right, rows - 1, 1)) {
    const int row = m.Y / 8 - 5;
    if (s.Page_Rows() * Cur_Screen(s) + row <= Cur_Count(s)) {
      Hide_Pointer(z);
      Bar_Off(z, Cur_Row(s));
      Cur_Row(s) = row;
      Bar_On(z, row);
      Show_Pointer(z);
      Wait_Buttons_Released(z);
      m = z.Mouse.Last;
    }
  }
  // The borders of the list page.
  const int border_left = s.File_Mode ? 34 : 3;
  const int border_right = s.File_Mode ? 47 : 78;
  for (const Paging_Spot& p : Paging) {
    const int row = p.Where == Border::Bottom ? rows : 6;
    if (Mouse_In(m, border_left, row, border_right, row, p.Button)) key_name = p.Key;
  }
  // The "F1=Help" label.
  if (Mouse_In(m, 8, 3, 14, 3, 1)) key_name = keys::F1;
  // The title box: back to the file list.
  if (!s.File_Mode && (Mouse_In(m, 22, 2, 60, 4, 2) || Mouse_In(m, 22, 2, 60, 4, 1))) key_name = keys::S;
  return key_name;
}

void Mouse_Poll(Zph& z) {
  const std::string key_name = Mouse_Command(z);
  Show_Pointer(z);
  if (key_name.empty()) return;
  In_key2(z, key_name);
  Wait_Buttons_Released(z);
}

}  // namespace zph
