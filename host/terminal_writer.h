// Turns video memory into the bytes that show it on an xterm-style terminal.
//
// The writer remembers the frame it last sent, so each Render sends only the
// cells that changed since: a cursor move where the next changed cell is not
// where the terminal's cursor already stands, a colour change only when the
// colour differs from the last one sent, the cell's character as UTF-8. It
// ends with the hardware cursor (placed and shown, or hidden). It does no
// I/O; the console writes the result in one go.
//
// Every cell goes out as one column (host::Screen_Char), so nothing a cell
// holds can shift the screen. Where the user's locale is not UTF-8, the
// screen keeps to the characters of code page 437 (the PC's own) and shows
// any other as "?"; they still go out as UTF-8, which the screen has always
// needed for its frames.
//
// The colours go out in the writer's Colour_Mode (host/terminal_colours.h):
// the cell keeps the PC's attribute byte, and only here does it become the
// terminal's colours.
//
// The terminal is assumed to have autowrap off (the full repaint turns it
// off), so writing the last column never scrolls.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "host/console.h"
#include "host/terminal_colours.h"
#include "host/text_encoding.h"

namespace host {

class Terminal_Writer {
 public:
  // `locale`: the character set of the user's locale (Locale_Encoding);
  // `colours`: how the sixteen colours are sent.
  explicit Terminal_Writer(Text_Encoding locale = Text_Encoding::Utf8,
                           Colour_Mode colours = Colour_Mode::Ansi);

  // Appends to `out` the bytes that bring the terminal from the frame last
  // sent to `video`. Nothing is appended when nothing changed. The first
  // call, a call after Invalidate and a call with a new screen size clear the
  // terminal and send every cell.
  void Render(const Video_Memory& video, std::string& out);
  std::string Render(const Video_Memory& video) {
    std::string out;
    Render(video, out);
    return out;
  }

  // Forgets what the terminal shows (after a resize, after the program was
  // stopped and continued): the next Render repaints everything.
  void Invalidate() { valid_ = false; }

 private:
  void Move_To(int col, int row, std::string& out);
  void Set_Attr(uint8_t attr, std::string& out);
  // Appends what shows the cell's character.
  void Put_Char(char32_t c, std::string& out) const;
  // Cost in bytes of re-sending the unchanged cells [from, to) of a row
  // instead of moving over them; -1 when they cannot be (other colours).
  int Resend_Cost(const Video_Memory& video, int row, int from, int to) const;

  Text_Encoding locale_;
  // The SGR parameters of each colour as a foreground and as a background.
  std::array<std::string, 16> fore_, back_;
  bool valid_ = false;
  int rows_ = 0, cols_ = 0;
  std::vector<Cell> shown_;  // the frame the terminal shows
  int attr_ = -1;            // colours in force on the terminal, -1 unknown
  int col_ = -1, row_ = -1;  // the terminal's cursor, -1 unknown
  int cursor_shown_ = -1;    // 1 shown, 0 hidden, -1 unknown
};

}  // namespace host
