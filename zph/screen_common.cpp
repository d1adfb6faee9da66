#include "zph/screen_common.h"

#include "lib/key_names.h"
#include "zph/program_end.h"

namespace zph {

uint8_t Slot_Attr(const Zph& z, int fore_slot, int back_slot) {
  return lib::Slot_Attr(z.Config, fore_slot, back_slot);
}

void Hide_Pointer(Zph& z) {
  if (z.Config.Mouse_On != 0) Mouse_Hide(z.Mouse);
}

void Show_Pointer(Zph& z) {
  if (z.Config.Mouse_On != 0) Mouse_Show(z.Mouse);
}

bool Mouse_In_Use(const Zph& z) { return z.Config.Mouse_On != 0 && z.Mouse.Mouse_Buttons != 0; }

std::string Next_Key_Name(Zph& z) {
  if (Mouse_In_Use(z)) {
    z.Screen->Wait_Input();
    if (!z.Screen->Key_Waiting()) return {};
  }
  return lib::Read_Key_Name(*z.Screen, lib::Key_Variant::Zph);
}

void Wait_Buttons_Released(Zph& z) {
  if (!Mouse_In_Use(z)) return;
  while (z.Mouse.Last.Buttons != 0 && !z.Screen->Key_Waiting()) {
    z.Screen->Wait_Input();
    if (z.Screen->Key_Waiting()) return;
    Mouse_State(z.Mouse, *z.Screen);
  }
}

void Open_Window_Or_End(Zph& z, int left, int top, int right, int bottom, const std::string& procedure) {
  if (lib::Open_Window(z.Win, left, top, right, bottom) < 0) Exit_Program(z, procedure, 3);
}

void Open_Info_Window(Zph& z, int left, int right, const std::string& text, const std::string& procedure) {
  lib::Windows& w = z.Win;
  Open_Window_Or_End(z, left, 10, right, 14, procedure);
  lib::Draw_Frame(w, left, 10, right, 14, 2, Slot_Attr(z, 24, 25));
  lib::Fill_Box(w, left + 1, 11, right - 1, 13, ' ', Slot_Attr(z, 24, 25));
  lib::Fill_Box(w, left + 2, 11, right - 2, 13, ' ', Slot_Attr(z, 26, 27));
  lib::Write_At(w, left + 2, 12, Slot_Attr(z, 26, 27), text);
}

void Show_Notice(Zph& z, const std::string& procedure, const std::string& text) {
  // Centred, with a blank on either side of the text inside the frame.
  const int width = int(text.size()) + 6;
  const int left = (z.Screen_Cols - width) / 2;
  Hide_Pointer(z);
  Open_Info_Window(z, left, left + width - 1, " " + text, procedure);
  Show_Pointer(z);
  lib::Read_Key_Name(*z.Screen, lib::Key_Variant::Zph);
  Hide_Pointer(z);
  lib::Close_Window(z.Win);
  Show_Pointer(z);
}

int Open_Check_Window(Zph& z, const std::string& procedure) {
  lib::Windows& w = z.Win;
  const int h = z.Screen_Rows / 2, cols = z.Screen_Cols;
  Open_Window_Or_End(z, 0, h - 3, cols - 1, h + 3, procedure);
  lib::Fill_Box(w, 1, h - 3, cols - 2, h + 3, ' ', Slot_Attr(z, 14, 15));
  lib::Fill_Box(w, 2, h - 3, cols - 3, h + 3, ' ', Slot_Attr(z, 16, 17));
  lib::Draw_Frame(w, 0, h - 3, cols - 1, h + 3, 2, Slot_Attr(z, 14, 15));
  return h;
}

}  // namespace zph
