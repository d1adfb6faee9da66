/*
 * Screen-size choices and a small mouse layer over host::Console. Mouse_Reset decides whether a
 * mouse exists, and later calls check Mouse_Buttons, so before a reset readings are blank and the
 * pointer never shows. Mouse_State refreshes the shared Last reading that other code polls.
 */
#include "zph/screen_services.h"

namespace zph {

uint8_t Choose_Screen_Rows(int lines) {
  if (lines <= 0) return Default_Screen_Rows;
  // Values from 1 up to the cap pass unchanged, so a 1-line terminal yields 1 row.
  if (lines > host::Max_Screen_Rows) return host::Max_Screen_Rows;
  return uint8_t(lines);
}

uint8_t Choose_Screen_Cols() { return Default_Screen_Cols; }

void Mouse_Reset(Mouse_Services& mouse, host::Console& console) {
  mouse.Pointer_Shown = false;
  if (!console.Mouse_Present()) {
    mouse.Mouse_Buttons = 0;
    return;
  }
  console.Set_Mouse_Reporting(host::Switch::On);
  mouse.Mouse_Buttons = 3;
}

void Mouse_Show(Mouse_Services& mouse) {
  if (mouse.Mouse_Buttons != 0) mouse.Pointer_Shown = true;
}

void Mouse_Hide(Mouse_Services& mouse) { mouse.Pointer_Shown = false; }

Mouse_Reading Mouse_State(Mouse_Services& mouse, host::Console& console) {
  Mouse_Reading& r = mouse.Last;
  // Cleared first so that with no mouse the reading stays all zero, cell (1, 1) with no buttons.
  r = Mouse_Reading{};
  if (mouse.Mouse_Buttons == 0) return r;
  host::Mouse_Status s = console.Mouse();
  r.X = uint16_t(s.X);
  r.Y = uint16_t(s.Y);
  r.Buttons = uint16_t(s.Buttons);
  r.Releases = s.Releases;
  r.Motion_X = s.Motion_X;
  r.Motion_Y = s.Motion_Y;
  return r;
}

bool Mouse_In(const Mouse_Reading& state, int left, int top, int right, int bottom, int buttons) {
  // Pixel to cell counted from 1: x 639 gives 639 / 8 + 1 = 80, and x 640 gives 81.
  unsigned col = unsigned(state.X) / 8 + 1;
  unsigned row = unsigned(state.Y) / 8 + 1;
  return int(col) >= left && int(col) <= right && int(row) >= top && int(row) <= bottom &&
         int(state.Buttons) == buttons;
}

bool Mouse_In(Mouse_Services& mouse, host::Console& console, int left, int top, int right,
              int bottom, int buttons) {
  return Mouse_In(Mouse_State(mouse, console), left, top, right, bottom, buttons);
}

}  // namespace zph
