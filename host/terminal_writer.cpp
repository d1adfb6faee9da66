/*
 * Renders video memory incrementally. The writer keeps a copy of the cells last sent, plus what it
 * knows of the terminal's colour, cursor position and cursor visibility. Each render compares
 * rows, then cells, and emits moves, SGR colour changes and characters only for cells that differ.
 * Move_To and Set_Attr update that knowledge as they emit, so each call builds on the one before.
 * A value of -1 means unknown and forces a full sequence. A full repaint clears the screen and
 * resets all of it.
 */
#include "host/terminal_writer.h"

#include <cstring>

#include "host/cp437.h"

namespace host {
namespace {

// A byte compare of equal cells could differ if padding bytes held different values; the assert
// rules padding out.
static_assert(sizeof(Cell) == 8, "rows are compared as raw bytes: no padding");

// Writes digits lowest first into the buffer, then appends them reversed; the do-while makes 0
// give "0".
void Append_Number(std::string& out, int n) {
  char buf[12];
  int len = 0;
  do {
    buf[len++] = char('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (len > 0) out += buf[--len];
}

// Counts 100 and above as three digits.
int Digits(int n) { return n >= 100 ? 3 : n >= 10 ? 2 : 1; }

}  // namespace

// Builds the sixteen foreground and background SGR parameters once, so Set_Attr only concatenates.
Terminal_Writer::Terminal_Writer(Text_Encoding locale, Colour_Mode colours) : locale_(locale) {
  for (int c = 0; c < 16; ++c) {
    fore_[size_t(c)] = Sgr_Colour(colours, Colour_Plane::Fore, c);
    back_[size_t(c)] = Sgr_Colour(colours, Colour_Plane::Back, c);
  }
}

void Terminal_Writer::Move_To(int col, int row, std::string& out) {
  if (row == row_ && col == col_) return;
  // Forward on the same row from a known column: one relative move with the count left out for 1,
  // so 6 to 40 gives "\x1b[34C". Otherwise an absolute move with a 1-based row, and the column
  // left out for column 0: (0, 8) gives "\x1b[9H".
  if (row == row_ && col_ >= 0 && col > col_) {
    out += "\x1b[";
    if (col - col_ > 1) Append_Number(out, col - col_);
    out += 'C';
  } else {
    out += "\x1b[";
    Append_Number(out, row + 1);
    if (col > 0) {
      out += ';';
      Append_Number(out, col + 1);
    }
    out += 'H';
  }
  col_ = col;
  row_ = row;
}

void Terminal_Writer::Set_Attr(uint8_t attr, std::string& out) {
  if (attr_ == attr) return;
  // The low nibble is the foreground and the high nibble the background: 0x1E gives foreground 14
  // on background 1.
  const int fore = attr & 15, back = attr >> 4;
  // With the colour unknown both halves are sent; otherwise only the half that changed, with ';'
  // only between two.
  const bool fore_changed = attr_ < 0 || (attr_ & 15) != fore;
  const bool back_changed = attr_ < 0 || (attr_ >> 4) != back;
  out += "\x1b[";
  if (fore_changed) out += fore_[size_t(fore)];
  if (fore_changed && back_changed) out += ';';
  if (back_changed) out += back_[size_t(back)];
  out += 'm';
  attr_ = attr;
}

void Terminal_Writer::Put_Char(char32_t c, std::string& out) const {
  // Printable ASCII goes out as itself without Screen_Char.
  if (c >= 0x20 && c < 0x7F) {
    out += char(c);
    return;
  }
  c = Screen_Char(c);
  if (locale_ == Text_Encoding::Utf8) {
    Append_Utf8(out, c);
    return;
  }
  // Outside UTF-8, a character found in code page 437 goes out as that byte's UTF-8 form; any
  // other becomes Cp437_Replacement.
  const int byte = Unicode_To_Cp437(c);
  if (byte >= 0) out += Cp437_Utf8(uint8_t(byte));
  else out += char(Cp437_Replacement);
}

int Terminal_Writer::Resend_Cost(const Video_Memory& video, int row, int from, int to) const {
  int cost = 0;
  for (int c = from; c < to; ++c) {
    Cell cell = video.Get(c, row);
    // A cell in another colour would need a colour change before it could be re-sent, so the run
    // is not re-sent.
    if (cell.Attr != attr_) return -1;
    if (cell.Ch >= 0x20 && cell.Ch < 0x7F) {
      ++cost;
      continue;
    }
    std::string bytes;
    Put_Char(cell.Ch, bytes);
    cost += int(bytes.size());
  }
  return cost;
}

void Terminal_Writer::Render(const Video_Memory& video, std::string& out) {
  // A repaint is needed on the first call, after Invalidate, or when the rows or columns differ.
  bool full = !valid_ || video.Rows() != rows_ || video.Cols() != cols_;
  if (full) {
    rows_ = video.Rows();
    cols_ = video.Cols();
    shown_.assign(video.Cells().size(), Cell{});
    // Default colours, autowrap off, clear; the cursor stays hidden while
    // the cells go out.
    out += "\x1b[0m\x1b[?7l\x1b[?25l\x1b[2J";
    // After the clear, nothing is known of colour or position, so the first cell gets an absolute
    // move and both colour halves.
    attr_ = -1;
    col_ = row_ = -1;
    cursor_shown_ = 0;
    valid_ = true;
  }
  const std::vector<Cell>& cells = video.Cells();
  for (int r = 0; r < rows_; ++r) {
    const size_t base = size_t(r) * size_t(cols_);
    // Most rows are unchanged between two updates: one compare skips them.
    if (!full && std::memcmp(&cells[base], &shown_[base], size_t(cols_) * sizeof(Cell)) == 0) continue;
    for (int c = 0; c < cols_; ++c) {
      const Cell cell = cells[base + size_t(c)];
      Cell& old = shown_[base + size_t(c)];
      if (!full && cell == old) continue;
      // The cursor stands left of this cell on the same row, so the cells between hold unchanged
      // content.
      if (row_ == r && col_ >= 0 && c > col_) {
        // A short run of unchanged cells in the current colour is cheaper
        // to send again than to skip.
        int gap = c - col_;
        // A relative move is "\x1b[C" (3 bytes) or 3 bytes plus the digits of the gap. For a
        // one-cell gap of a blank in the same colour, the resend cost is 1 and the move cost 3, so
        // the blank is sent again ("a c"). A gap of 34 costs 34 to resend but 5 to move, so the
        // cursor moves.
        int move_cost = gap == 1 ? 3 : 3 + Digits(gap);
        int resend = Resend_Cost(video, r, col_, c);
        if (resend >= 0 && resend <= move_cost) {
          for (int g = col_; g < c; ++g) Put_Char(cells[base + size_t(g)].Ch, out);
          // The cursor now stands on c, so the Move_To below emits nothing.
          col_ = c;
        }
      }
      Move_To(c, r, out);
      Set_Attr(cell.Attr, out);
      Put_Char(cell.Ch, out);
      old = cell;
      // At the last column the cursor stays put (autowrap off); treat it as
      // unknown so the next cell gets a full move.
      col_ = c + 1 < cols_ ? c + 1 : -1;
    }
  }
  // The cursor move starts from wherever the last cell left the cursor. The show sequence goes out
  // only when the cursor was hidden or its state unknown.
  if (video.Cursor_Visible()) {
    Move_To(video.Cursor_Col, video.Cursor_Row, out);
    if (cursor_shown_ != 1) out += "\x1b[?25h";
    cursor_shown_ = 1;
  } else if (cursor_shown_ != 0) {
    out += "\x1b[?25l";
    cursor_shown_ = 0;
  }
}

}  // namespace host
