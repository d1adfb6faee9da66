// The screen size zph lays out for and the mouse services every screen of
// zph uses.
//
// A terminal has no mouse pointer of its own to draw, so showing and hiding
// the pointer only keeps a flag. Positions are those of the mouse driver's
// text-mode coordinates: 8 pixels per cell, pixel (0, 0) at the top-left
// corner of cell (1, 1).
#pragma once

#include <cstdint>

#include "host/console.h"
#include "host/terminal_size.h"

namespace zph {

constexpr int Default_Screen_Rows = 25;
constexpr int Default_Screen_Cols = 80;

// Screen_Rows for a terminal of `lines` lines: the terminal's lines, at most
// 60; a terminal that reports no size gets 25.
uint8_t Choose_Screen_Rows(int lines);
// Screen_Cols: zph always lays out for 80 columns.
uint8_t Choose_Screen_Cols();

// What Mouse_State reports: pixel position and buttons (bit 0 left, bit 1
// right), plus the release and motion counters that the console read (and
// cleared) with it.
struct Mouse_Reading {
  uint16_t X = 0;
  uint16_t Y = 0;
  uint16_t Buttons = 0;
  int Releases = 0;
  int Motion_X = 0;
  int Motion_Y = 0;
};

struct Mouse_Services {
  // Number of buttons found by Mouse_Reset; 0 means no mouse.
  uint8_t Mouse_Buttons = 0;
  // Whether the pointer is shown (between Mouse_Show and Mouse_Hide).
  bool Pointer_Shown = false;
  // What the latest Mouse_State reported: the mouse as the program last saw it.
  Mouse_Reading Last;
};

// Finds the mouse: without one Mouse_Buttons is 0, with one it is 3 and the
// console starts reporting it.
void Mouse_Reset(Mouse_Services& mouse, host::Console& console);
void Mouse_Show(Mouse_Services& mouse);
void Mouse_Hide(Mouse_Services& mouse);
// The pointer and buttons, the next state in the order the mouse reported
// them (kept in `mouse.Last`); with no mouse (or mouse reporting off) the
// pointer is in cell (1, 1) with no buttons.
Mouse_Reading Mouse_State(Mouse_Services& mouse, host::Console& console);
// True when the pointer's cell (counted from 1) lies within left..right and
// top..bottom and the button state equals `buttons` exactly.
bool Mouse_In(Mouse_Services& mouse, host::Console& console, int left, int top, int right,
              int bottom, int buttons);
// The same test on a reading already taken.
bool Mouse_In(const Mouse_Reading& state, int left, int top, int right, int bottom, int buttons);

}  // namespace zph
