// Text windows: the one screen output layer of zph, zph_cfg and zphdupe.
//
// Everything draws straight into video memory at 0-based absolute screen
// positions; nothing is clipped or range-checked (a cell is addressed as
// row * columns + column, so a column past the right edge lands on the next
// row, and cells past the end of video memory are dropped).
//
// Pop-up windows stack: Open_Window saves the cells under a rectangle and
// makes it the current bounds, Close_Window puts the cells, the bounds and the
// cursor back. The text device Window_Output writes at a write position in
// Text_Attr, wrapping and scrolling inside the current bounds.
//
// The terminal can take a new size whenever the program waits. A screen that
// follows it is drawn anew for that size, as a start at that size would draw
// it (Redraw_Screen): first what lies under every pop-up, then the pop-ups
// open at that moment (each a Screen_Part), in the order they were opened.
// A screen laid out for a fixed number of rows keeps the whole layout, so
// that it can be shown with or without its spare row (Fit_Layout).
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/console.h"
#include "host/terminal_size.h"
#include "host/text_encoding.h"

namespace lib {

constexpr int Max_Handles = 512;
// A window record keeps its handle in 8 bits.
constexpr int Max_Open_Windows = 256;

// The frame styles, each top-left, top-right, bottom-left, bottom-right,
// vertical side, horizontal side (code page 437).
constexpr uint8_t Frame_Chars[4][6] = {
    {0xDA, 0xBF, 0xC0, 0xD9, 0xB3, 0xC4},  // 1: single line
    {0xC9, 0xBB, 0xC8, 0xBC, 0xBA, 0xCD},  // 2: double line
    {0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1},  // 3: medium shade
    {0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB},  // 4: full block
};

struct Window_Record {
  uint8_t Reserved = 0;
  uint8_t Handle = 0;  // low 8 bits of the handle given out
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  // The bounds in force before this window was opened.
  int Prev_Left = 0, Prev_Top = 0, Prev_Right = 0, Prev_Bottom = 0;
  // The recorded cursor when this window was opened.
  int Cursor_Col = 0, Cursor_Row = 0;
  // The cells under the rectangle, row by row from the top, left to right.
  std::vector<host::Cell> Saved;
};

class Screen_Part;

// What taking a window off does with the cells it covered.
enum class Cells_Under { Restored, Left_As_Drawn };

struct Windows {
  host::Video_Memory* Video = nullptr;
  // Where the bell sounds; without one the bell is silent.
  host::Console* Console = nullptr;

  int Rows = 25;
  int Cols = 80;

  uint8_t Text_Attr = 7;

  // Current window bounds (inclusive).
  int Left = 0, Top = 0, Right = 79, Bottom = 24;

  // Write position of the text device.
  int Write_X = 0, Write_Y = 0;

  // The hardware cursor as last placed by Set_Cursor (or found at start-up).
  int Cursor_Col = 0, Cursor_Row = 0;

  // Open windows, bottom first; the last one is the top window.
  std::vector<Window_Record> Stack;
  std::bitset<Max_Handles> Handles;

  // Open_Window fails (-1) once this many windows are open. Tests lower it to
  // make an open fail the way a short heap did.
  int Window_Limit = Max_Open_Windows;

  // A screen laid out for more rows than video memory may have
  // (Start_Layout_Windows) keeps the whole layout here, every row of it,
  // and shows it in video memory; for any other screen it is empty and
  // drawing goes straight to video memory.
  host::Video_Memory Layout{0, 0};
  // The row of the layout that a screen one row shorter than the layout
  // leaves out (Set_Spare_Row); -1 for none.
  int Spare_Row = -1;
  // The row of the layout that is not shown now: the spare row on a screen
  // one row short, else -1 (every row is shown where it is laid out).
  int Left_Out_Row = -1;

  // The pop-ups drawn so far that are drawn again at a new size, bottom
  // first.
  std::vector<Screen_Part*> Parts;
};

// Starts the module on a screen: rows and columns from video memory, the
// cursor found there as recorded cursor and write position, the whole screen
// as bounds, no windows, Text_Attr 7.
Windows Start_Windows(host::Video_Memory& video, host::Console* console = nullptr);
Windows Start_Windows(host::Console& console);

// Where row `row` of a layout shows on a screen that leaves out its row
// `left_out`: above it where it is, below it one row higher; -1 for the row
// left out. With `left_out` -1 every row shows where it is.
int Shown_Row(int row, int left_out);

// The windows of a program whose screens are laid out for `layout_rows`
// rows. On a console of fewer rows (a terminal of host::Min_Terminal_Rows)
// the layout leaves out `spare_row`, a row that holds only blanks and frame
// sides in every screen of the program; video memory of any other size is
// made the layout's size. All drawing keeps the layout's positions.
Windows Start_Layout_Windows(host::Console& console, int spare_row, int layout_rows = host::Layout_Rows);

// Lays the layout out again on a terminal of `terminal_rows` rows: video
// memory takes the layout's rows, or one fewer when the terminal has fewer,
// and shows the layout, leaving out the spare row when it is one row short.
void Fit_Layout(Windows& w, int terminal_rows);

// Makes `row` the row of the layout that a screen one row short leaves out
// (-1: none), and shows the layout so: what is drawn there then shows
// nowhere, and the rows below it (the cursor too) show one row higher.
void Set_Spare_Row(Windows& w, int row);

// What draws a part of the screen: opens its windows and fills them, for the
// screen's size at that moment.
using Redraw = std::function<void()>;

// A pop-up that is drawn again when the screen takes a new size: the
// windows `draw` opens and what it shows in them, from the state it shows
// (a captured reference sees what changes meanwhile). Parts end in the
// reverse order of their start.
class Screen_Part {
 public:
  // Draws the part and keeps it for Redraw_Screen until it ends.
  Screen_Part(Windows& w, Redraw draw);
  // Ends the part unless End did. While an exception unwinds, the part is
  // only forgotten: its windows stay as they are, as the end of a run leaves
  // them.
  ~Screen_Part();
  Screen_Part(const Screen_Part&) = delete;
  Screen_Part& operator=(const Screen_Part&) = delete;

  // Takes the windows it opened off (the cells under them put back, or left
  // as drawn) and forgets it.
  void End(Cells_Under cells = Cells_Under::Restored);

 private:
  friend void Redraw_Screen(Windows& w, const Redraw& base);
  Windows& w_;
  Redraw draw_;
  size_t windows_below_;  // the windows open when it was drawn
  bool ended_ = false;
  int exceptions_;  // uncaught when it started
};

// Draws the whole screen again after video memory took a new size: forgets
// every window, runs `base` (which draws what lies under every pop-up and
// opens the windows that go with it), then each part that has not ended, in
// the order they started. Text_Attr stays as it was.
void Redraw_Screen(Windows& w, const Redraw& base);

// Opens a window on the rectangle: returns its handle, or -1 (nothing
// changed) when no more windows can be opened. Draws nothing.
int Open_Window(Windows& w, int left, int top, int right, int bottom);

// Takes the top window off: puts its saved cells back (unless they are to be
// left as drawn), and always the bounds and the cursor of the time it was
// opened. Does nothing when no window is open.
void Close_Window(Windows& w, Cells_Under cells = Cells_Under::Restored);

// Drawing on absolute positions; attributes are foreground + background * 16.
void Draw_Frame(Windows& w, int left, int top, int right, int bottom, int style, uint8_t attr);
void Fill_Box(Windows& w, int left, int top, int right, int bottom, uint8_t ch, uint8_t attr);
// A window as zph draws one: a double frame in `frame_attr`, one blank column
// in that attribute inside each side, and the rest of the inside blank in
// `inside_attr`.
void Draw_Framed_Box(Windows& w, int left, int top, int right, int bottom, uint8_t frame_attr,
                     uint8_t inside_attr);
// Writes up to Max_Write_Chars characters of the text rightwards from the
// cell at (col, row), one cell each (host::Screen_Char), each in the
// attribute; past the last column the text runs on into the next row. The
// first form writes code page 437.
constexpr int Max_Write_Chars = 255;
void Write_At(Windows& w, int col, int row, uint8_t attr, std::string_view text);
void Write_At(Windows& w, int col, int row, uint8_t attr, std::string_view text,
              host::Text_Encoding encoding);
void Put_Cell(Windows& w, int col, int row, uint8_t ch, uint8_t attr);
void Color_Box(Windows& w, int left, int top, int right, int bottom, uint8_t attr);
// Moves rows first..last of columns left..right up by `lines`; then, unless
// attr is 255, blanks the last `lines` rows of the range in attr.
void Scroll_Box(Windows& w, int left, int first, int right, int last, int lines, uint8_t attr);
std::string Repeat_Char(uint8_t ch, int count);

void Set_Cursor(Windows& w, int col, int row);
void Hide_Cursor(Windows& w);
void Set_Bounds(Windows& w, int left, int top, int right, int bottom);
uint8_t Abs_X(const Windows& w, int offset);
uint8_t Abs_Y(const Windows& w, int offset);
int Write_Row(const Windows& w);
void Set_Write_Pos(Windows& w, int col, int row);
void Set_Fore(Windows& w, int colour);
void Set_Back(Windows& w, int colour);
void Clear_Screen(Windows& w);

// The text device: one byte, or a run of bytes in order. 7 beeps, 8 steps
// back, 10 moves down (scrolling at the bottom), 13 goes to the left edge;
// every other byte is written in Text_Attr and advances, wrapping inside the
// bounds.
void Window_Output(Windows& w, uint8_t ch);
void Window_Output(Windows& w, std::string_view text);
// One character of a text: ASCII as the byte above (so that a control code
// acts as it does there), any other as one cell (host::Screen_Char).
void Window_Output_Char(Windows& w, char32_t c);
// A write, and a write that ends the line (13 then 10).
void Write(Windows& w, std::string_view text);
void Write_Line(Windows& w, std::string_view text = {});

}  // namespace lib
