/*
 * Shared screen helpers built on the Zph state. Colours come from the configuration, and the
 * pointer flag changes only when the mouse option is on. Key waits also watch mouse reports when a
 * mouse is in use. A window that cannot be opened ends the run through Exit_Program kind 3, so
 * callers never see a failed open. Show_Notice draws through Info_Window's Screen_Part, so a
 * resize redraws the notice, and Refusal_Notice hands Show_Notice to the line editor.
 */
#include "zph/screen_common.h"

#include "host/terminal_size.h"
#include "lib/key_names.h"
#include "zph/program_end.h"

namespace zph {

uint8_t Attr(const Zph& z, lib::Slot_Pair pair) { return lib::Attr(z.Config, pair); }

void Hide_Pointer(Zph& z) {
  if (z.Config.Mouse_On != 0) Mouse_Hide(z.Mouse);
}

void Show_Pointer(Zph& z) {
  if (z.Config.Mouse_On != 0) Mouse_Show(z.Mouse);
}

bool Mouse_In_Use(const Zph& z) { return z.Config.Mouse_On != 0 && z.Mouse.Mouse_Buttons != 0; }

std::string Next_Key_Name(Zph& z) {
  if (Mouse_In_Use(z)) {
    // Wakes on either a key or a mouse report; the empty name returned when no key is there tells
    // the caller to read the mouse itself.
    z.Screen->Wait_Input();
    if (!z.Screen->Key_Waiting()) return {};
  }
  return lib::Read_Key_Name(*z.Screen, lib::Key_Variant::Zph);
}

void Wait_Buttons_Released(Zph& z) {
  if (!Mouse_In_Use(z)) return;
  // Polls the last reading, which Mouse_State refreshes on each pass; a waiting key stops the wait
  // without being read, so a terminal that never reports a release cannot hang here.
  while (z.Mouse.Last.Buttons != 0 && !z.Screen->Key_Waiting()) {
    z.Screen->Wait_Input();
    if (z.Screen->Key_Waiting()) return;
    Mouse_State(z.Mouse, *z.Screen);
  }
}

int Popup_Row(const Zph& z, int row, int spare_row) {
  // Only a screen shorter than the layout's rows remaps the row; any other screen keeps the row as
  // laid out.
  return z.Screen_Rows < host::Layout_Rows ? lib::Shown_Row(row, spare_row) : row;
}

void Open_Window_Or_End(Zph& z, int left, int top, int right, int bottom, const std::string& procedure) {
  if (lib::Open_Window(z.Win, left, top, right, bottom) < 0) Exit_Program(z, procedure, 3);
}

lib::Screen_Part Info_Window(Zph& z, int left, int right, std::string text, std::string procedure) {
  // z is captured by reference and text and procedure are moved into the lambda, so the part can
  // draw itself again later; z must outlive the part.
  return lib::Screen_Part(z.Win, [&z, left, right, text = std::move(text), procedure = std::move(procedure)] {
    lib::Windows& w = z.Win;
    Open_Window_Or_End(z, left, 10, right, 14, procedure);
    lib::Draw_Framed_Box(w, left, 10, right, 14, Attr(z, lib::Info_Window.Frame),
                         Attr(z, lib::Info_Window.Text));
    lib::Write_At(w, left + 2, 12, Attr(z, lib::Info_Window.Text), text);
  });
}

void Show_Notice(Zph& z, const std::string& procedure, const std::string& text) {
  // Centred, with a blank on either side of the text inside the frame.
  const int width = int(text.size()) + 6;
  // Example: text "abc" gives width 9, and on 80 columns left = (80 - 9) / 2 = 35 and right = 43;
  // the added leading space puts the text at column 38.
  const int left = (z.Screen_Cols - width) / 2;
  Hide_Pointer(z);
  lib::Screen_Part notice = Info_Window(z, left, left + width - 1, " " + text, procedure);
  // The pointer is shown only while the notice waits for its key, and is hidden around both the
  // drawing and the closing.
  Show_Pointer(z);
  lib::Read_Key_Name(*z.Screen, lib::Key_Variant::Zph);
  Hide_Pointer(z);
  notice.End();
  Show_Pointer(z);
}

lib::Refused_Char Refusal_Notice(Zph& z, const std::string& procedure) {
  // The refused character itself is ignored; procedure is copied so the callback stays valid after
  // the caller returns.
  return [&z, procedure](char32_t) { Show_Notice(z, procedure, "Code page 437 has no such character"); };
}

int Check_Window_Middle(const Zph& z) { return z.Screen_Rows / 2; }

int Open_Check_Window(Zph& z, const std::string& procedure) {
  lib::Windows& w = z.Win;
  // Example: 25 rows give h = 12 and a window on rows 9 to 15; 24 rows give the same h.
  const int h = Check_Window_Middle(z), cols = z.Screen_Cols;
  Open_Window_Or_End(z, 0, h - 3, cols - 1, h + 3, procedure);
  lib::Draw_Framed_Box(w, 0, h - 3, cols - 1, h + 3, Attr(z, lib::Check_Window.Frame),
                       Attr(z, lib::Check_Window.Text));
  return h;
}

}  // namespace zph
