/*
 * Holds all screen drawing in one Windows state and sends every cell through Poke and Peek. These
 * write and read either the full layout (and then the shown rows of video memory) or video memory
 * alone. Open_Window and Close_Window push and pop Window_Records that save the cells under a
 * rectangle, with the bounds and cursor in force before it. The text device writes at
 * Write_X/Write_Y inside those bounds. Each Screen_Part registers in Parts, so that after a resize
 * Redraw_Screen can drop the stack, run the base drawing and replay each live part in order.
 */
#include "lib/windows.h"

#include <algorithm>
#include <exception>

#include "host/cp437.h"

namespace lib {

namespace {

// An empty Layout (0 rows, as Start_Windows leaves it) means drawing goes straight to video
// memory.
bool Keeps_Layout(const Windows& w) { return w.Layout.Rows() > 0; }

// Cells are addressed as in a linear video buffer: a column past the right
// edge is the start of the next row. A layout keeps every cell; a row that
// the screen leaves out shows nowhere.
void Poke(Windows& w, int col, int row, host::Cell c) {
  // The offset is a long so that row * Cols does not overflow int. With 10 columns, (col 12, row
  // 0) gives offset 12, which lands at column 2 of row 1.
  long off = long(row) * w.Cols + col;
  if (off < 0 || off >= long(w.Rows) * w.Cols) return;
  const int r = int(off / w.Cols), x = int(off % w.Cols);
  // With a layout the cell is kept even on the left-out row, so Fit_Layout can show it later.
  if (Keeps_Layout(w)) w.Layout.Put(x, r, c);
  // Shown_Row gives -1 for the left-out row, and then video memory is not touched.
  int shown = Shown_Row(r, w.Left_Out_Row);
  if (shown >= 0) w.Video->Put(x, shown, c);
}

// The cell of a code page 437 byte: the character the PC drew for it.
host::Cell Cp437_Cell(uint8_t ch, uint8_t attr) { return host::Cell{host::Cp437_To_Unicode(ch), attr}; }

// Uses the same addressing as Poke; a cell out of range, or on a left-out row without a layout,
// reads as a default Cell.
host::Cell Peek(const Windows& w, int col, int row) {
  long off = long(row) * w.Cols + col;
  if (off < 0 || off >= long(w.Rows) * w.Cols) return host::Cell{};
  const int r = int(off / w.Cols), x = int(off % w.Cols);
  // Reads come from the layout when there is one, so a window opened over the left-out row saves
  // and later restores what was drawn there.
  if (Keeps_Layout(w)) return w.Layout.Get(x, r);
  int shown = Shown_Row(r, w.Left_Out_Row);
  return shown >= 0 ? w.Video->Get(x, shown) : host::Cell{};
}

// Video memory shows the layout: every row but the one left out, and the
// cursor where it is laid out.
void Show_Layout(Windows& w) {
  for (int r = 0; r < w.Layout.Rows(); ++r) {
    const int shown = Shown_Row(r, w.Left_Out_Row);
    // The left-out row is skipped and the rows below it land one row higher.
    if (shown < 0) continue;
    for (int c = 0; c < w.Layout.Cols(); ++c) w.Video->Put(c, shown, w.Layout.Get(c, r));
  }
  // Places the cursor again, because the row it shows on depends on the current Left_Out_Row.
  Set_Cursor(w, w.Cursor_Col, w.Cursor_Row);
}

}  // namespace

// Layout stays empty here, so drawing goes to video memory until Start_Layout_Windows fills it.
Windows Start_Windows(host::Video_Memory& video, host::Console* console) {
  Windows w;
  w.Video = &video;
  w.Console = console;
  w.Rows = video.Rows();
  w.Cols = video.Cols();
  w.Cursor_Col = video.Cursor_Col;
  w.Cursor_Row = video.Cursor_Row;
  w.Left = 0;
  w.Top = 0;
  w.Right = w.Cols - 1;
  w.Bottom = w.Rows - 1;
  w.Write_X = w.Cursor_Col;
  w.Write_Y = w.Cursor_Row;
  return w;
}

Windows Start_Windows(host::Console& console) { return Start_Windows(console.Video(), &console); }

// With left_out 3, rows 0..2 stay where they are, row 3 gives -1 and row 4 gives 3.
int Shown_Row(int row, int left_out) {
  if (left_out < 0 || row < left_out) return row;
  return row == left_out ? -1 : row - 1;
}

Windows Start_Layout_Windows(host::Console& console, int spare_row, int layout_rows) {
  host::Video_Memory& video = console.Video();
  // The terminal's size is read before the resize, because Fit_Layout needs it afterwards.
  const int terminal_rows = video.Rows();
  // Video memory takes the layout's size before Start_Windows runs, so w.Rows, w.Cols and the
  // bounds are the layout's. Fit_Layout then shrinks video memory to the terminal when the
  // terminal is shorter.
  video.Resize(layout_rows, video.Cols());
  Windows w = Start_Windows(console);
  w.Layout.Resize(layout_rows, video.Cols());
  w.Spare_Row = spare_row;
  Fit_Layout(w, terminal_rows);
  return w;
}

void Fit_Layout(Windows& w, int terminal_rows) {
  // A layout of 25 rows on a 24-row terminal gives 24 rows, and Spare_Row is left out. On 40 rows
  // the count stays 25 and no row is left out.
  const int rows = std::min(terminal_rows, w.Layout.Rows());
  if (rows != w.Video->Rows()) w.Video->Resize(rows, w.Layout.Cols());
  // Left_Out_Row must be set before Show_Layout, which maps every row through it.
  w.Left_Out_Row = rows < w.Layout.Rows() ? w.Spare_Row : -1;
  Show_Layout(w);
}

void Set_Spare_Row(Windows& w, int row) {
  w.Spare_Row = row;
  // Passing the current video rows keeps the screen's size and only remaps the rows.
  Fit_Layout(w, w.Video->Rows());
}

Screen_Part::Screen_Part(Windows& w, Redraw draw)
    : w_(w), draw_(std::move(draw)), windows_below_(w.Stack.size()), exceptions_(std::uncaught_exceptions()) {
  // If draw_ throws, the constructor never reaches the push, so Parts never holds this part.
  draw_();
  w_.Parts.push_back(this);
}

Screen_Part::~Screen_Part() {
  // More uncaught exceptions than at construction means this runs during unwinding. The part is
  // then dropped from Parts and marked ended, so End closes nothing.
  if (std::uncaught_exceptions() > exceptions_) {
    std::erase(w_.Parts, this);
    ended_ = true;
  }
  End();
}

void Screen_Part::End(Cells_Under cells) {
  // ended_ makes End run once, whether it was called explicitly, by the destructor, or both.
  if (ended_) return;
  ended_ = true;
  // Then pops windows until the stack is back at windows_below_. Redraw_Screen resets that depth
  // on each redraw.
  std::erase(w_.Parts, this);
  while (w_.Stack.size() > windows_below_) Close_Window(w_, cells);
}

void Redraw_Screen(Windows& w, const Redraw& base) {
  // Saved because the base and part drawings may change Text_Attr.
  const uint8_t attr = w.Text_Attr;
  // The old records hold cells of the old size, so they are dropped without restoring anything,
  // and handles start again from 0.
  w.Stack.clear();
  w.Handles.reset();
  // With a layout the row count stays the layout's, whatever video memory now has.
  w.Rows = Keeps_Layout(w) ? w.Layout.Rows() : w.Video->Rows();
  w.Cols = w.Video->Cols();
  Set_Bounds(w, 0, 0, w.Cols - 1, w.Rows - 1);
  base();
  for (Screen_Part* part : w.Parts) {
    // Each part's depth is reset just before it draws, so a later End closes the windows this
    // redraw opened.
    part->windows_below_ = w.Stack.size();
    part->draw_();
  }
  w.Text_Attr = attr;
}

int Open_Window(Windows& w, int left, int top, int right, int bottom) {
  // Fails before anything changes once the test limit or the 8-bit handle capacity is reached;
  // with 256 windows open, the next open returns -1.
  if (int(w.Stack.size()) >= w.Window_Limit || int(w.Stack.size()) >= Max_Open_Windows) return -1;
  // Takes the lowest clear bit, so a closed window's handle is the next one given out.
  int handle = 0;
  while (handle < Max_Handles && w.Handles.test(size_t(handle))) ++handle;
  if (handle == Max_Handles) return -1;

  Window_Record rec;
  rec.Left = left;
  rec.Top = top;
  rec.Right = right;
  rec.Bottom = bottom;
  rec.Prev_Left = w.Left;
  rec.Prev_Top = w.Top;
  rec.Prev_Right = w.Right;
  rec.Prev_Bottom = w.Bottom;
  rec.Cursor_Col = w.Cursor_Col;
  rec.Cursor_Row = w.Cursor_Row;
  // An inverted rectangle saves no cells, and Close_Window then restores none.
  if (right >= left && bottom >= top) {
    rec.Saved.reserve(size_t(right - left + 1) * size_t(bottom - top + 1));
    for (int r = top; r <= bottom; ++r)
      for (int c = left; c <= right; ++c) rec.Saved.push_back(Peek(w, c, r));
  }
  // At most 255 bits are set when an open gets this far, so the lowest free handle fits in 8 bits.
  rec.Handle = uint8_t(handle);
  w.Handles.set(size_t(handle));
  w.Stack.push_back(std::move(rec));
  Set_Bounds(w, left, top, right, bottom);
  return handle;
}

void Close_Window(Windows& w, Cells_Under cells) {
  if (w.Stack.empty()) return;
  // Only the top window can be taken off.
  Window_Record rec = std::move(w.Stack.back());
  w.Stack.pop_back();
  w.Handles.reset(rec.Handle);
  if (cells == Cells_Under::Restored) {
    // Cells go back in the order Open_Window saved them, row by row; the bound on i stops early if
    // fewer were saved.
    size_t i = 0;
    for (int r = rec.Top; r <= rec.Bottom; ++r)
      for (int c = rec.Left; c <= rec.Right && i < rec.Saved.size(); ++c) Poke(w, c, r, rec.Saved[i++]);
  }
  // Bounds and cursor come back in either mode, but the write position does not.
  Set_Bounds(w, rec.Prev_Left, rec.Prev_Top, rec.Prev_Right, rec.Prev_Bottom);
  Set_Cursor(w, rec.Cursor_Col, rec.Cursor_Row);
}

void Draw_Frame(Windows& w, int left, int top, int right, int bottom, int style, uint8_t attr) {
  // Styles outside 1..4 fall back to style 2, the double line.
  const uint8_t* f = Frame_Chars[(style >= 1 && style <= 4 ? style : 2) - 1];
  Put_Cell(w, left, top, f[0], attr);
  Put_Cell(w, right, top, f[1], attr);
  Put_Cell(w, left, bottom, f[2], attr);
  Put_Cell(w, right, bottom, f[3], attr);
  // The side loops skip the corners; with a width or height of 2 they draw no side cells.
  for (int c = left + 1; c <= right - 1; ++c) {
    Put_Cell(w, c, top, f[5], attr);
    Put_Cell(w, c, bottom, f[5], attr);
  }
  for (int r = top + 1; r <= bottom - 1; ++r) {
    Put_Cell(w, left, r, f[4], attr);
    Put_Cell(w, right, r, f[4], attr);
  }
}

void Fill_Box(Windows& w, int left, int top, int right, int bottom, uint8_t ch, uint8_t attr) {
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) Poke(w, c, r, Cp437_Cell(ch, attr));
}

void Draw_Framed_Box(Windows& w, int left, int top, int right, int bottom, uint8_t frame_attr,
                     uint8_t inside_attr) {
  Draw_Frame(w, left, top, right, bottom, 2, frame_attr);
  // Paints the inner blank column on each side in frame_attr; the next fill overwrites all but
  // those two columns. With left 10 and right 20, columns 11 and 19 keep frame_attr and columns
  // 12..18 get inside_attr.
  Fill_Box(w, left + 1, top + 1, right - 1, bottom - 1, ' ', frame_attr);
  Fill_Box(w, left + 2, top + 1, right - 2, bottom - 1, ' ', inside_attr);
}

void Write_At(Windows& w, int col, int row, uint8_t attr, std::string_view text) {
  Write_At(w, col, row, attr, text, host::Text_Encoding::Cp437);
}

void Write_At(Windows& w, int col, int row, uint8_t attr, std::string_view text,
              host::Text_Encoding encoding) {
  int cells = 0;
  // at moves by each decoded character's byte length while cells counts screen cells, so a
  // multibyte character takes one cell.
  for (size_t at = 0; at < text.size() && cells < Max_Write_Chars; ++cells) {
    const host::Text_Char ch = host::Char_At(text, at, encoding);
    Poke(w, col + cells, row, host::Cell{host::Screen_Char(ch.Code), attr});
    at += ch.Length;
  }
}

void Put_Cell(Windows& w, int col, int row, uint8_t ch, uint8_t attr) {
  Poke(w, col, row, Cp437_Cell(ch, attr));
}

void Color_Box(Windows& w, int left, int top, int right, int bottom, uint8_t attr) {
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) {
      // Each cell is read back and written again with only its attribute changed.
      host::Cell cell = Peek(w, c, r);
      cell.Attr = attr;
      Poke(w, c, r, cell);
    }
}

void Scroll_Box(Windows& w, int left, int first, int right, int last, int lines, uint8_t attr) {
  // Rows are copied from the top down, so each source row is read before the upward move writes
  // over it.
  for (int r = first; r <= last; ++r)
    for (int c = left; c <= right; ++c) Poke(w, c, r - lines, Peek(w, c, r));
  if (attr != 255) Fill_Box(w, left, last - lines + 1, right, last, ' ', attr);
}

std::string Repeat_Char(uint8_t ch, int count) {
  // The count is clamped to 0..255.
  if (count < 0) count = 0;
  if (count > 255) count = 255;
  return std::string(size_t(count), char(ch));
}

void Set_Cursor(Windows& w, int col, int row) {
  w.Cursor_Col = col;
  w.Cursor_Row = row;
  w.Video->Cursor_Col = col;
  // On a row left out the cursor is off the screen: hidden.
  w.Video->Cursor_Row = Shown_Row(row, w.Left_Out_Row);
}

// Row Rows + 1 lies below the screen, so the cursor does not show there.
void Hide_Cursor(Windows& w) { Set_Cursor(w, 0, w.Rows + 1); }

void Set_Bounds(Windows& w, int left, int top, int right, int bottom) {
  w.Left = left;
  w.Top = top;
  w.Right = right;
  w.Bottom = bottom;
}

// The sum is cut to 8 bits, so Left 200 plus 60 gives 4.
uint8_t Abs_X(const Windows& w, int offset) { return uint8_t(w.Left + offset); }
uint8_t Abs_Y(const Windows& w, int offset) { return uint8_t(w.Top + offset); }

int Write_Row(const Windows& w) { return w.Write_Y; }

void Set_Write_Pos(Windows& w, int col, int row) {
  w.Write_X = col;
  w.Write_Y = row;
}

// Keeps the background nibble: attribute 0x1E with colour 4 gives 0x14.
void Set_Fore(Windows& w, int colour) { w.Text_Attr = uint8_t((w.Text_Attr & 0xF0) | (colour & 0xFF)); }

// Keeps the foreground nibble: attribute 0x14 with colour 7 gives 0x74.
void Set_Back(Windows& w, int colour) { w.Text_Attr = uint8_t(((colour * 16) & 0xFF) | (w.Text_Attr & 0x0F)); }

// Always covers the whole screen, not the current bounds.
void Clear_Screen(Windows& w) { Fill_Box(w, 0, 0, w.Cols - 1, w.Rows - 1, ' ', w.Text_Attr); }

namespace {
// A line feed at the bottom of the bounds scrolls their contents up.
void Next_Line(Windows& w) {
  // On the bottom row the write row stays put. Rows Top+1..Bottom move up one, and the bottom row
  // is blanked in Text_Attr.
  if (w.Write_Y == w.Bottom)
    Scroll_Box(w, w.Left, w.Top + 1, w.Right, w.Bottom, 1, w.Text_Attr);
  else
    ++w.Write_Y;
}
}  // namespace

namespace {
// Writes the character at the write position and moves on, to the next row
// (scrolling at the bottom) past the right edge of the bounds.
void Output_Cell(Windows& w, char32_t shown) {
  Poke(w, w.Write_X, w.Write_Y, host::Cell{shown, w.Text_Attr});
  ++w.Write_X;
  // The wrap is checked after the write, so the cell at Right is drawn before moving to Left of
  // the next line.
  if (w.Write_X > w.Right) {
    w.Write_X = w.Left;
    Next_Line(w);
  }
}
}  // namespace

void Window_Output(Windows& w, uint8_t ch) {
  switch (ch) {
    case 7:
      // The bell moves nothing.
      if (w.Console) w.Console->Sound(880, 750);
      return;
    case 8:
      // At the left edge, a backspace goes to the right edge of the row above.
      if (w.Write_X == w.Left) {
        w.Write_X = w.Right;
        --w.Write_Y;
      } else {
        --w.Write_X;
      }
      return;
    case 10:
      Next_Line(w);
      return;
    case 13:
      w.Write_X = w.Left;
      return;
    // Every other byte, tab and escape included, is drawn as its code page 437 character.
    default: Output_Cell(w, host::Cp437_To_Unicode(ch));
  }
}

void Window_Output_Char(Windows& w, char32_t c) {
  if (c < 0x80) Window_Output(w, uint8_t(c));
  else Output_Cell(w, host::Screen_Char(c));
}

void Window_Output(Windows& w, std::string_view text) {
  for (char c : text) Window_Output(w, uint8_t(c));
}

void Write(Windows& w, std::string_view text) { Window_Output(w, text); }

void Write_Line(Windows& w, std::string_view text) {
  Window_Output(w, text);
  // The carriage return comes before the line feed, so the next write starts at the left edge of
  // the next row.
  Window_Output(w, uint8_t(13));
  Window_Output(w, uint8_t(10));
}

}  // namespace lib
