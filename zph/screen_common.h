// What every screen of zph draws and waits with: the colours of the
// configuration, the mouse pointer around drawing, the waits for a key or
// the mouse, the windows that cannot fail quietly, the small window of a
// message and the check window. It includes none of zph's screens, and
// every screen may include it.
#pragma once

#include <cstdint>
#include <string>

#include "lib/line_editor.h"
#include "lib/window_colors.h"
#include "zph/zph_state.h"

namespace zph {

// The attribute of a pair of colour slots in the configured colours.
uint8_t Attr(const Zph& z, lib::Slot_Pair pair);

// Hides / shows the mouse pointer around drawing when the mouse option is on.
void Hide_Pointer(Zph& z);
void Show_Pointer(Zph& z);

// True when the mouse option is on and a mouse was found.
bool Mouse_In_Use(const Zph& z);

// The key of a screen that also watches the mouse: without a mouse in use,
// waits for a key and returns its name; with one, waits for a key or a
// mouse report and returns the key's name, or "" when only the mouse spoke
// (the caller then looks at the mouse).
std::string Next_Key_Name(Zph& z);

// Waits until no mouse button is held, as the program last saw the mouse,
// or until a key is there (left for its reader), so that a terminal that
// never reports a release cannot hang the program. At once without a mouse
// in use.
void Wait_Buttons_Released(Zph& z);

// Where row `row` of a pop-up window laid out for 25 rows (the help pages,
// About, the mouse menu) shows: on a screen of 24 rows the window leaves out
// its blank row `spare_row`, the one under its heading, and its rows below
// that show one row higher; on any other screen where it is laid out.
int Popup_Row(const Zph& z, int row, int spare_row);

// Opens a window on the rectangle; one that cannot be opened ends the run
// naming `procedure` (Exit_Program kind 3).
void Open_Window_Or_End(Zph& z, int left, int top, int right, int bottom, const std::string& procedure);

// A small window on columns left..right of rows 10 to 14: a frame in the
// information border colours around one line of information text at column
// left + 2, row 12. A window that cannot be opened ends the run naming
// `procedure`. It is a part of the screen (drawn again at a new size) until
// the part ends.
[[nodiscard]] lib::Screen_Part Info_Window(Zph& z, int left, int right, std::string text,
                                           std::string procedure);

// A small information window with one line of text, closed by any key.
// A window that cannot be opened ends the run naming `procedure`.
void Show_Notice(Zph& z, const std::string& procedure, const std::string& text);

// What the line editor does with a typed character that a code page 437
// text cannot hold: says so in a notice (a window that cannot be opened
// ends the run naming `procedure`); the character is not taken.
lib::Refused_Char Refusal_Notice(Zph& z, const std::string& procedure);

// The row in the middle of the check window: half the screen's rows.
int Check_Window_Middle(const Zph& z);

// Opens the check window, the whole width of the screen on the rows h - 3 to
// h + 3 (h: Check_Window_Middle), framed and cleared in its colours, and
// returns h. A window that cannot be opened ends the run naming
// `procedure`. The caller closes it.
int Open_Check_Window(Zph& z, const std::string& procedure);

}  // namespace zph
